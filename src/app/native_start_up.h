#pragma once

// What start-up asks of the platform beyond Qt: the program's one seam there. A platform
// implements all of it in one place (native_start_up_linux.cpp); any other gets
// native_start_up_fallback.cpp, where each does nothing. The build picks one (cmake/platform.cmake).

#include <string>

namespace native_start_up {

// Where Qt reaches screen readers over D-Bus, keeps libdbus from autolaunching a session bus
// (app/session_bus.h). Call first thing in main, before any thread starts: it may change the
// environment.
void keepSessionBusFromAutolaunching();

// Keeps Qt's accessibility bridge on whether or not a screen reader runs yet, so that one started
// after the program finds it: Qt reads the screen reader's presence once, at start, and would
// otherwise stay off the accessibility bus for good. Before QApplication: it sets the environment.
void keepAccessibilityBridgeOn();

// Makes a write to a connection that the other side closed (the display server's, when it goes
// away) fail with an error that Qt reports, ending the program with its message and status 1,
// where the signal for it would kill the program without a word.
void ignoreBrokenPipes();

// Keeps the heap from holding on to memory the program no longer uses, where the C library lets
// the program say so. Before anything is allocated: large blocks go back to the system as soon as
// they are freed.
void tuneHeap();
// Gives the free pages inside the heap back to the system.
void releaseFreedHeap();

// Whether Qt reads a font configuration of the system's, which is worth loading early.
bool hasFontConfiguration();
// Whether the process runs under a limit on its address space or data: a second thread reserves
// its own stack and heap arena there, tens of megabytes that may be all that is left.
bool memoryIsLimited();
// Under such a limit, makes every thread started from now on (Qt's among them) reserve less: one
// heap arena shared by all threads, and small stacks. Before any thread starts.
void shrinkThreadReservations();
// Ends the program with `status` once its event loop has returned, or returns `status` for main
// to return. Qt 6.4's Wayland client frees a window while its frame-callback thread may still be
// handling that window's callback (a crash at exit, now and then): there the process ends at once,
// without taking the window and the connection down itself. Nothing is left to save, and the
// system closes the connection, which takes the window with it.
int endAfterEventLoop(int status);

// Loads that configuration and returns the family it resolves the generic family `generic` to
// (empty when it cannot). Safe to run on a second thread while QApplication is constructed.
std::string loadFontConfiguration(const char* generic);

}  // namespace native_start_up
