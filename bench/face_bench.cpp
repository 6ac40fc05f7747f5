// Time from a key press to the repainted window, and of a repaint alone, on the real calculator
// screen inside the window host, rendered offscreen. A frame is the whole window grabbed; the
// window's own repaint after a key, which covers only what changed, is timed as well.
//
// A key is pressed and released with mouse events on its body, which runs the key's whole path
// (pressed look, tap, engine, display lines), and then the whole window is grabbed. Keys come in
// pairs pressed in turn so that the state stays the same from one pair to the next; every
// iteration is one key.

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/key_widget.h"
#include "calculator_window.h"
#include "channel/method_channel.h"
#include "host/window_host.h"

namespace {

// The screen in its window, shown, as the program has it.
class Window {
public:
    Window() : _host(makeCalculatorWindow(_messenger)) {
        _host->show();
        QCoreApplication::processEvents();
    }

    QWidget& widget() { return _host->window(); }

    KeyWidget& key(const std::string& label) {
        for (KeyWidget* key : widget().findChildren<KeyWidget*>()) {
            if (key->calculatorKey().label == label) return *key;
        }
        std::fprintf(stderr, "face_bench: no key \"%s\"\n", label.c_str());
        std::abort();
    }

    void tap(const std::string& label) {
        KeyWidget& k = key(label);
        const QPoint centre = k.bodyRect().center().toPoint();
        QTest::mousePress(&k, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(&k, Qt::LeftButton, {}, centre);
    }

    void taps(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) tap(label);
        QCoreApplication::processEvents();
    }

private:
    BinaryMessenger _messenger;
    std::unique_ptr<WindowHost> _host;
};

// Eight values with long texts on the display, and no entry open.
const std::vector<std::string> kFullStack = {
    "1", "\u00B7", "2", "5", "ENTER", "7", "\u00F7", "2", "\u00B7", "2", "5", "ENTER", "7", "\u00F7",
    "3", "\u00B7", "2", "5", "ENTER", "7", "\u00F7", "4", "\u00B7", "2", "5", "ENTER", "7", "\u00F7",
    "5", "\u00B7", "2", "5", "ENTER", "7", "\u00F7", "6", "\u00B7", "2", "5", "ENTER", "7", "\u00F7",
    "7", "\u00B7", "2", "5", "ENTER", "7", "\u00F7", "8", "\u00B7", "2", "5", "ENTER", "7", "\u00F7"};

// Drains what the key left queued (the window's own update, animation ticks) outside the timing,
// as the event loop would between two presses.
void settle(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

void BM_KeyToFrame(benchmark::State& state, std::pair<std::string, std::string> keys) {
    Window window;
    window.taps(kFullStack);
    bool first = true;
    for (auto _ : state) {
        window.tap(first ? keys.first : keys.second);
        first = !first;
        QPixmap frame = window.widget().grab();
        benchmark::DoNotOptimize(frame);
        settle(state);
    }
}
// Typing a digit and taking it back, on a full display.
BENCHMARK_CAPTURE(BM_KeyToFrame, digit_then_backspace, std::pair<std::string, std::string>("7", "\u25C4"));
// A digit opens an entry that the operation pushes before multiplying.
BENCHMARK_CAPTURE(BM_KeyToFrame, digit_then_multiply, std::pair<std::string, std::string>("9", "\u00D7"));
BENCHMARK_CAPTURE(BM_KeyToFrame, enter_on_full_stack, std::pair<std::string, std::string>("ENTER", "ENTER"));

// The same keys, but what follows each is the window's own repaint of what the key changed (the
// key and the display) into its backing store, as the event loop does it.
void BM_KeyToScreen(benchmark::State& state, std::pair<std::string, std::string> keys) {
    Window window;
    window.taps(kFullStack);
    bool first = true;
    for (auto _ : state) {
        window.tap(first ? keys.first : keys.second);
        first = !first;
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_KeyToScreen, digit_then_backspace, std::pair<std::string, std::string>("7", "\u25C4"));
BENCHMARK_CAPTURE(BM_KeyToScreen, digit_then_multiply, std::pair<std::string, std::string>("9", "\u00D7"));

void BM_RepaintFrame(benchmark::State& state) {
    Window window;
    window.taps(kFullStack);
    for (auto _ : state) {
        QPixmap frame = window.widget().grab();
        benchmark::DoNotOptimize(frame);
        settle(state);
    }
}
BENCHMARK(BM_RepaintFrame);

// The window's own repaint into its backing store, as the event loop does it after a key.
void BM_RepaintInPlace(benchmark::State& state) {
    Window window;
    window.taps(kFullStack);
    for (auto _ : state) window.widget().repaint();
}
BENCHMARK(BM_RepaintInPlace);

}  // namespace

int main(int argc, char** argv) {
    // Rendered offscreen: no display is needed, and the figures do not depend on one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
