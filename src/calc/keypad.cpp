#include "calc/keypad.h"
