#pragma once

// Reaches the calculator screen's engine and its window requests, which it keeps private: the
// one class the screen names as a friend.

#include "calc/calculator.h"
#include "channel/method_channel.h"
#include "engine/engine.h"

class CalculatorProbe {
public:
    explicit CalculatorProbe(RPNCalculator& screen) : _screen(screen) {}
    CalculatorEngine& engine() { return _screen._engine; }
    PendingResult minimizeWindow() { return _screen._minimizeWindow(); }
    PendingResult closeWindow() { return _screen._closeWindow(); }
    void startWindowDrag() { _screen._startWindowDrag(); }
    void showWindowMenu() { _screen._showWindowMenu(); }

private:
    RPNCalculator& _screen;
};
