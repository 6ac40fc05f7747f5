#include "binary_stdio.h"

// Streams are bytes already.
void useBinaryStdio() {}
