// The entry point and the application object.

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPalette>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "app/calculator_window.h"
#include "app/font_config_warm_up.h"
#include "app/native_start_up.h"
#include "app/scale_factor.h"
#include "app/start_up_checks.h"
#include "calc/frame_clock.h"
#include "calc/metrics.h"
#include "channel/method_channel.h"
#include "host/window_host.h"

namespace {

// Start-up frees much of what it allocated (font set-up, shadow rendering): once the first frame
// is painted, the free pages inside the heap go back to the system. Watches one window.
class TrimAfterFirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so that it runs once the paint has finished.
            QTimer::singleShot(0, native_start_up::releaseFreedHeap);
        }
        return false;
    }
};

// The application: its settings and its only screen, the calculator, inside the window host.
class OstrelApp {
public:
    OstrelApp() : _host(makeCalculatorWindow(_messenger)) {}

    int run() {
        _host->window().installEventFilter(&_trim);
        _host->show();
        return QApplication::exec();
    }

private:
    // Applied before any widget exists, so none has to take them up again.
    struct Settings {
        Settings() {
            QApplication::setApplicationDisplayName(QString::fromUtf8(kCalculatorTitle));
            QApplication::setDesktopFileName(QStringLiteral("rpn-calculator"));
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            // Neutral grey; every colour the screen shows is its own.
            QApplication::setPalette(QPalette(QColor(0x80, 0x80, 0x80)));
        }
    };

    Settings _settings;
    FrameClock _frames{metrics::key::kPressFrameMs};
    TrimAfterFirstFrame _trim;
    BinaryMessenger _messenger;
    std::unique_ptr<WindowHost> _host;
};

}  // namespace

int main(int argc, char* argv[]) {
    // The program takes no command line: Qt sees the program name only, so no argument can pick a
    // style sheet, a platform or anything else.
    int qtArgc = argc > 0 ? 1 : 0;
    // They may change the environment, so they go before any thread starts.
    keepScaleFactorsAtLeastOne();
    native_start_up::keepSessionBusFromAutolaunching();
    native_start_up::keepAccessibilityBridgeOn();
    native_start_up::tuneHeap();
    native_start_up::shrinkThreadReservations();
    native_start_up::ignoreBrokenPipes();
    FontConfigWarmUp fontConfig;
    QApplication app(qtArgc, argv);
    // Where Qt cannot paint, the window would open empty, with no word of why.
    if (!start_up_checks::canPaintWindows()) {
        std::fputs("rpn-calculator: cannot draw on this display (its colour depth is too low)\n", stderr);
        // Qt's font database goes with the application: fontconfig must have finished loading
        // on the other thread first, or part of the configuration it was building is lost.
        fontConfig.wait();
        return 1;
    }
    fontConfig.nameDefaultFamily();
    // The window still opens, at its natural size, but its text shows as boxes.
    if (!start_up_checks::anyFontInstalled())
        std::fputs("rpn-calculator: no font found; text shows as boxes\n", stderr);
    OstrelApp ostrel;
    return native_start_up::endAfterEventLoop(ostrel.run());
}
