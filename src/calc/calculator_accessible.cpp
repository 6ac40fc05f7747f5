#include "calc/calculator_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "calc/calculator.h"

namespace {

QAccessibleInterface* calculatorAccessibleFactory(const QString& className, QObject* object) {
    // The calculator has no meta-object of its own: Qt asks for it as a QWidget.
    if (className != QLatin1String("QWidget")) return nullptr;
    auto* calculator = dynamic_cast<RPNCalculator*>(object);
    // Qt names a window by its title.
    return calculator ? new QAccessibleWidget(calculator, QAccessible::Window) : nullptr;
}

}  // namespace

void installCalculatorAccessible() {
    // Qt keeps one copy of a factory, and forgets it with the application.
    QAccessible::installFactory(calculatorAccessibleFactory);
}
