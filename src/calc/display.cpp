#include "calc/display.h"
