#include "app/calculator_window.h"

#include "calc/calculator.h"

std::unique_ptr<WindowHost> makeCalculatorWindow(BinaryMessenger& messenger) {
    auto screen = std::make_unique<RPNCalculator>(messenger);
    const RPNCalculator* outlined = screen.get();  // owned by the host from here on
    return std::make_unique<WindowHost>(messenger, std::move(screen),
                                        [outlined] { return outlined->bodyOutline(); });
}
