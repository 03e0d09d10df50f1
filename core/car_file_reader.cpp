#include "car_file.h"
