#include "efd/Linha.h"
#include "util/Texto.h"
#include "leiaute/Tabela.h"
#include <vector>
#include <QString>
