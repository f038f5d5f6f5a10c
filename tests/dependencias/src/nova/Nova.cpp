#include "util/Texto.h"
