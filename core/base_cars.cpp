#include "base_cars.h"
