#include <QWidget>
#include "export/Exportacao.h"
#include "erpdata/Banco.h"
#include "util/Texto.h"
