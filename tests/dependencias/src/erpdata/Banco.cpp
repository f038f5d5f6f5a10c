#include <QSqlDatabase>
#include "util/Texto.h"
#include "export/Exportacao.h"
