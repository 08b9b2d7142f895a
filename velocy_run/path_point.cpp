#include "velocy_run/path_point.h"
