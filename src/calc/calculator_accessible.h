#pragma once

// The calculator reads to screen readers as a window (a frame to AT-SPI) named by its window
// title, so that a screen reader's "read title" and "where am I" say what the program is. Qt
// would make a plain widget's top level a filler (a client area), which has no title.
void installCalculatorAccessible();
