#include "file_errors.h"
