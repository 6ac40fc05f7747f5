/*
 * Switches both standard streams to the C runtime's binary mode.
 */
#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "binary_stdio.h"

void useBinaryStdio() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
