#include "calc/calculator.h"
