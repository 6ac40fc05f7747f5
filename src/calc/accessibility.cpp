/*
 * Connects the key and display widgets to Qt's accessibility layer. Qt asks the factory for an
 * interface when one is needed, and that interface reads the live widget on each query, keeping no
 * copy of its state. The notify functions only announce that something changed; a client then
 * queries the interface, so a widget must update itself before it calls them.
 */
#include "calc/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "calc/display.h"
#include "calc/key_widget.h"

namespace {

// A key reads as a button named by its action; pressing it through assistive technology taps it.
class KeyAccessible : public QAccessibleWidget {
public:
    explicit KeyAccessible(KeyWidget* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        // A name set on the widget itself wins; the calculator key's own name is the fallback.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString::fromLatin1(key()->calculatorKey().accessibleName);
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = key()->isPressed();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // Takes the widget's own activation path, so no mouse event is simulated.
            key()->activate();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because the factory builds this class only after qobject_cast has confirmed a
    // KeyWidget.
    KeyWidget* key() const { return static_cast<KeyWidget*>(widget()); }
};

// Reads the panel as static text: the name is the bottom line, the value all lines top first.
class DisplayAccessible : public QAccessibleWidget {
public:
    explicit DisplayAccessible(DisplayPanel* display) : QAccessibleWidget(display, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto* display = static_cast<const DisplayPanel*>(widget());
        const QStringList lines = display->lines();
        switch (kind) {
            case QAccessible::Name:
                if (!display->accessibleName().isEmpty()) return display->accessibleName();
                // With lines "3" and "4" the name is "4" and the value is "3", a line break, then
                // "4". No lines give an empty name.
                return lines.isEmpty() ? QString() : lines.back();
            case QAccessible::Value:
            case QAccessible::Description:
                return lines.join(QLatin1Char('\n'));
            default:
                return QAccessibleWidget::text(kind);
        }
    }
};

// Qt tries the object's class name first and then its base classes' names, so exact comparison is
// enough. Null means this factory has no interface for that name, and Qt goes on looking.
QAccessibleInterface* calculatorAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(KeyWidget::staticMetaObject.className())) {
        if (auto* key = qobject_cast<KeyWidget*>(object)) return new KeyAccessible(key);
    } else if (className == QLatin1String(DisplayPanel::staticMetaObject.className())) {
        if (auto* display = qobject_cast<DisplayPanel*>(object)) return new DisplayAccessible(display);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(calculatorAccessibleFactory);  // Qt keeps one copy of a factory
}

void notifyKeyPressedChanged(KeyWidget* key) {
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    // Marks which state changed, not its new value, so it is true on release too; the new value
    // comes from state().
    changed.pressed = true;
    QAccessibleStateChangeEvent stateChanged(key, changed);
    QAccessible::updateAccessibility(&stateChanged);
}

void notifyDisplayLinesChanged(DisplayPanel* display, bool bottomChanged) {
    // Screen readers hear the bottom line (the accessible name) whenever it changes.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent linesChanged(display, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&linesChanged);
    if (bottomChanged) {
        QAccessibleEvent bottomChangedEvent(display, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&bottomChangedEvent);
    }
}
