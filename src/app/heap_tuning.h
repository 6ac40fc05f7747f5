#pragma once

// Keeps the heap from holding on to memory the program no longer uses, where the C library lets
// the program say so; elsewhere both do nothing.

// Before anything is allocated: large blocks go back to the system as soon as they are freed.
void tuneHeap();
// Gives the free pages inside the heap back to the system.
void releaseFreedHeap();
