#include "calc/key_widget.h"
