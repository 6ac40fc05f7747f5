#pragma once

// What assistive technology reads and does on the calculator: keys are buttons named by their
// action whose press action taps them, and the display panel reads as static text named by its
// bottom line. The widgets report their changes through the notify functions.

#include <QString>

#include <string_view>

class DisplayPanel;
class KeyWidget;

// Registers the key's and the display's accessible interfaces with Qt. Called once at start-up,
// before the first widget is shown; calling it again does nothing.
void installAccessibility();

// What a key does, in words: "Divide", "Clear entry"; a digit is named by itself.
QString keyActionName(std::string_view label);

// A key went down or came up.
void notifyKeyPressedChanged(KeyWidget* key);
// The display's lines changed; `bottomChanged` when the bottom line, its name, did too.
void notifyDisplayLinesChanged(DisplayPanel* display, bool bottomChanged);
