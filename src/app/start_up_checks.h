#pragma once

// What the program checks of the machine once Qt is up and before its window shows: conditions
// under which it would show nothing useful, or show it in a way the user should hear about.

namespace start_up_checks {

// Whether the application's font resolves to an installed face. Without one Qt draws a box for
// every character.
bool anyFontInstalled();

// Whether Qt can paint into a see-through window such as the calculator's: on an X server whose
// visuals are 8 bits deep it cannot, and the window would show empty. Paints one pixel of a
// scratch window, never shown. After QApplication, before any widget.
bool canPaintWindows();

}  // namespace start_up_checks
