#include <malloc.h>

#include "app/heap_tuning.h"

// glibc keeps a freed block in the heap once blocks that size have been freed before, and the
// heap only shrinks from its top. Fixing the mmap threshold sends every large block (the shadows'
// working images) back to the system when it is freed.
void tuneHeap() {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void releaseFreedHeap() {
    malloc_trim(0);
}
