/*
 * Builds the calculator screen and moves it into a new window host, along with a callback that
 * reads the screen's outline on demand.
 */
#include "app/calculator_window.h"

#include <QString>

#include "calc/calculator.h"
#include "calc/metrics.h"

std::unique_ptr<WindowHost> makeCalculatorWindow(BinaryMessenger& messenger) {
    auto screen = std::make_unique<RPNCalculator>(messenger);
    // Taken before the move below leaves `screen` null; the outline callback keeps this plain
    // pointer, so it must not run once the widget is destroyed.
    const RPNCalculator* outlined = screen.get();  // owned by the host from here on
    return std::make_unique<WindowHost>(
        messenger, WindowHost::Screen{.widget = std::move(screen),
                                      .title = QString::fromUtf8(kCalculatorTitle),
                                      .titleBarHeight = metrics::title::kHeight,
                                      .outline = [outlined] { return outlined->bodyOutline(); }});
}
