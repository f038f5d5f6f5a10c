#pragma once
#include <string>
#include "util/Outro.h"
#include "efd/Linha.h"
