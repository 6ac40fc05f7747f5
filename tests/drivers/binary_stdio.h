#pragma once

// Standard input and output carry bytes exactly as given: no CRLF translation, no end of input
// at Ctrl-Z, where the C runtime would otherwise do either.
void useBinaryStdio();
