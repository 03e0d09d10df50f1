#include "number_rules.h"
