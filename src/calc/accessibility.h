#pragma once

// What assistive technology reads and does on the calculator: keys are buttons named by their
// action whose press action taps them, and the display panel reads as static text named by its
// bottom line. The widgets report their changes through the notify functions.

#include <QString>

class DisplayPanel;
class KeyWidget;

// Registers the key's and the display's accessible interfaces with Qt. Called once at start-up,
// before the first widget is shown; calling it again does nothing.
void installAccessibility();

// A key went down or came up.
void notifyKeyPressedChanged(KeyWidget* key);
// The display's lines changed; `bottomChanged` when the bottom line, its name, did too.
void notifyDisplayLinesChanged(DisplayPanel* display, bool bottomChanged);
