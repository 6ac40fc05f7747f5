// The entry point and the application object.

#include "calc/calculator.h"
#include "host/method_channel.h"
#include "host/window_host.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

#include <memory>

namespace {

// The application: its settings and its only screen, the calculator, inside the window host.
// Qt Widgets has no theme-change animation, no screen orientation to request on the desktop and no
// debug banner, so those settings have nothing to apply to here.
class OstrelApp {
public:
    OstrelApp() : _host(_messenger, makeScreen(), [this] { return _screen->bodyOutline(); }) {}

    int run() {
        _host.show();
        return QApplication::exec();
    }

private:
    // Applied before any widget exists, so none has to take them up again.
    struct Settings {
        Settings() {
            QApplication::setApplicationDisplayName(QStringLiteral("RPN Calculator"));
            QApplication::setDesktopFileName(QStringLiteral("rpn-calculator"));
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            // Neutral grey; every colour the screen shows is its own.
            QApplication::setPalette(QPalette(QColor(0x80, 0x80, 0x80)));
        }
    };

    std::unique_ptr<QWidget> makeScreen() {
        auto screen = std::make_unique<RPNCalculator>(_messenger);
        _screen = screen.get();
        return screen;
    }

    Settings _settings;
    BinaryMessenger _messenger;
    RPNCalculator* _screen = nullptr;
    WindowHost _host;
};

} // namespace

int main(int argc, char* argv[]) {
    // The program takes no command line: Qt sees the program name only, so no argument can pick a
    // style sheet, a platform or anything else.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    OstrelApp ostrel;
    return ostrel.run();
}
