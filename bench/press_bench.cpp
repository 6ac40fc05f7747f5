// What one press and release of a key costs the calculator in its window host, rendered
// offscreen, as the event loop runs it: the key's animation in real time, its frames, what they
// repaint and the CPU they take. The whole program's CPU time (every thread) is read before and
// after each press; every paint event is seen by a filter on the application.
//
//     press_bench [PRESSES] [LABEL]
//
// prints per press: frames of the pressed key, paint events of every other widget, the area the
// window repainted in device pixels against the key's own area, and CPU microseconds (median).
// Exits non-zero when a frame repaints more than the pressed key, or a press more than its key
// and the display line it changed. Under callgrind (scripts/bench.sh --callgrind) the
// instructions per press repeat from run to run where times do not.

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/calculator_window.h"
#include "calc/display.h"
#include "calc/frame_clock.h"
#include "calc/key_widget.h"
#include "calc/metrics.h"
#include "channel/method_channel.h"
#include "host/window_host.h"

namespace {

// Longer than the key's animation, so that each press and release has run its course.
constexpr int kSettleMs = 150;

double cpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

qint64 deviceArea(const QRegion& region, qreal dpr) {
    qint64 area = 0;
    for (const QRect& rect : region) area += qint64(rect.width()) * rect.height();
    return qRound64(double(area) * dpr * dpr);
}

// Every paint event of the window's widgets during one press.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : _window(window) { qApp->installEventFilter(this); }

    void reset() {
        events.clear();
        windowArea = 0;
        displayArea = 0;
    }

    std::map<QWidget*, int> events;  // paint events per widget
    qint64 windowArea = 0;           // device pixels repainted, the window's regions summed
    qint64 displayArea = 0;          // of which the display's
    QWidget* display = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == &_window) {
                ++events[widget];
                const qint64 area =
                    deviceArea(static_cast<QPaintEvent*>(event)->region(), widget->devicePixelRatioF());
                if (widget == &_window) windowArea += area;
                if (widget == display) displayArea += area;
            }
        }
        return false;
    }

private:
    QWidget& _window;
};

// Returns the key's frames while it was held. Not inlined: callgrind collects this function alone.
[[gnu::noinline]] int pressAndRelease(KeyWidget& key, QPoint at, PaintCounter& counter) {
    QTest::mousePress(&key, Qt::LeftButton, {}, at);
    QTest::qWait(kSettleMs);
    const int pressed = counter.events[&key];
    QTest::mouseRelease(&key, Qt::LeftButton, {}, at);
    QTest::qWait(kSettleMs);
    return pressed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const FrameClock clock(metrics::key::kPressFrameMs);  // the program's clock of animations
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string label = argc > 2 ? argv[2] : "7";

    BinaryMessenger messenger;
    std::unique_ptr<WindowHost> host = makeCalculatorWindow(messenger);
    QWidget& window = host->window();
    host->show();
    if (!QTest::qWaitForWindowExposed(&window)) return 2;
    QTest::qWait(kSettleMs);

    KeyWidget* key = nullptr;
    for (KeyWidget* candidate : window.findChildren<KeyWidget*>())
        if (candidate->calculatorKey().label() == label) key = candidate;
    if (key == nullptr) {
        std::fprintf(stderr, "press_bench: no key \"%s\"\n", label.c_str());
        return 2;
    }
    auto* display = window.findChild<DisplayPanel*>();
    const QPoint centre = key->bodyRect().center().toPoint();
    const qint64 keyArea = deviceArea(QRegion(key->rect()), key->devicePixelRatioF());

    PaintCounter counter(window);
    counter.display = display;
    std::vector<double> cpu, pressFrames, releaseFrames, others, area, displayArea;
    bool onlyTheKey = true;
    for (int i = 0; i < presses; ++i) {
        counter.reset();
        const double start = cpuMicroseconds();
        const int pressed = pressAndRelease(*key, centre, counter);
        cpu.push_back(cpuMicroseconds() - start);
        pressFrames.push_back(pressed);
        releaseFrames.push_back(counter.events[key] - pressed);
        int elsewhere = 0;
        for (const auto& [widget, count] : counter.events) {
            const bool inKey = widget == key || key->isAncestorOf(widget);
            if (inKey || widget == &window || widget->isAncestorOf(key)) continue;
            // The display repaints for the line the tap changed, once.
            const bool allowed = (widget == display || display->isAncestorOf(widget)) && count <= 1;
            if (!allowed) onlyTheKey = false;
            elsewhere += count;
        }
        others.push_back(elsewhere);
        area.push_back(double(counter.windowArea - counter.displayArea));
        displayArea.push_back(double(counter.displayArea));
    }

    const double frames = median(pressFrames) + median(releaseFrames);
    std::printf("key \"%s\", %d presses, pixel ratio %.2f\n", label.c_str(), presses,
                key->devicePixelRatioF());
    std::printf("frames of the key per press / release:   %.0f / %.0f\n", median(pressFrames),
                median(releaseFrames));
    std::printf("paint events of other widgets per press:  %.0f (the display's line: at most 1)\n",
                median(others));
    std::printf(
        "device pixels repainted per press:        %.0f beside the display's %.0f (the key: %lld x %.0f "
        "frames = %.0f)\n",
        median(area), median(displayArea), static_cast<long long>(keyArea), frames, double(keyArea) * frames);
    std::printf("CPU per press and release (median):       %.0f us\n", median(cpu));
    if (!onlyTheKey) std::printf("MISSED: a press repainted widgets other than its key and the display\n");
    return onlyTheKey ? 0 : 1;
}
