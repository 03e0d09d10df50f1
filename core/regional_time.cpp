#include "regional_time.h"
