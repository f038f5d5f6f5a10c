#pragma once
// Registers of block P: the payroll-substitute contribution on gross revenue.
// The structs come from the layout table and the writer's table (escrita/bloco_P.txt).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "efd/ArquivoTXT.h"
#include "efd/RegistroList.h"
#include "util/Currency.h"
#include "util/Data.h"

#include "efd/EFDBloco_P_Registros.h"
