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
#include <string_view>
#include <utility>
#include <vector>

#include "app/calculator_window.h"
#include "calc/key_widget.h"
#include "channel/method_channel.h"
#include "full_stack.h"
#include "host/window_host.h"
#include "key_sequence.h"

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
            if (key->calculatorKey().label() == label) return *key;
        }
        std::fprintf(stderr, "window_bench: no key \"%s\"\n", label.c_str());
        std::abort();
    }

    void tap(const std::string& label) {
        KeyWidget& k = key(label);
        const QPoint centre = k.bodyRect().center().toPoint();
        QTest::mousePress(&k, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(&k, Qt::LeftButton, {}, centre);
    }

    void taps(std::string_view sequence) {
        for (const std::string& label : keySequence(sequence)) tap(label);
        QCoreApplication::processEvents();
    }

private:
    BinaryMessenger _messenger;
    std::unique_ptr<WindowHost> _host;
};

// Two keys tapped in turn, one per call, on a window showing eight long values.
class KeysInTurn {
public:
    explicit KeysInTurn(std::pair<std::string, std::string> keys) : _keys(std::move(keys)) {
        _window.taps(kFullStackKeys);
    }
    Window& window() { return _window; }
    void tapNext() {
        _window.tap(_first ? _keys.first : _keys.second);
        _first = !_first;
    }

private:
    Window _window;
    std::pair<std::string, std::string> _keys;
    bool _first = true;
};

// Drains what the key left queued (the window's own update, animation ticks) outside the timing,
// as the event loop would between two presses.
void settle(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

void BM_KeyToFrame(benchmark::State& state, std::pair<std::string, std::string> keys) {
    KeysInTurn turns(std::move(keys));
    for (auto _ : state) {
        turns.tapNext();
        QPixmap frame = turns.window().widget().grab();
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
    KeysInTurn turns(std::move(keys));
    for (auto _ : state) {
        turns.tapNext();
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_KeyToScreen, digit_then_backspace, std::pair<std::string, std::string>("7", "\u25C4"));
BENCHMARK_CAPTURE(BM_KeyToScreen, digit_then_multiply, std::pair<std::string, std::string>("9", "\u00D7"));

void BM_RepaintFrame(benchmark::State& state) {
    Window window;
    window.taps(kFullStackKeys);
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
    window.taps(kFullStackKeys);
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
