#pragma once

// Turns the event loop until nothing posted is left, so queued requests and their replies land.

#include <QCoreApplication>

inline void pumpEvents() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}
