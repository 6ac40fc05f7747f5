#include "app/heap_tuning.h"

// This C library's heap returns memory on its own terms.
void tuneHeap() {}

void releaseFreedHeap() {}
