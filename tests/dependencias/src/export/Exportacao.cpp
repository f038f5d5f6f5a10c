#include "efd/Linha.h"
#include "erpdata/Banco.h"
#include "../app/Janela.h"
