// What a key's press repaints on the whole screen: its animation's frames, a few, repaint that key alone
// (the body beneath it only within the key's rectangle), and its tap the display's line once: a
// digit typed repaints the bottom line's band alone, with the pixels a whole repaint gives.
// Paint events are seen as they reach each widget, the animation stepped by hand.

#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/metrics.h"
#include "calc_test_support.h"
#include "screen_fixture.h"

namespace {

// Every paint event of a window's widgets, each with the region it repaints in the window's
// coordinates.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& window) : _window(window) { qApp->installEventFilter(this); }

    struct Paint {
        QWidget* widget;
        QRegion region;
    };
    std::vector<Paint> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == &_window)
                paints.push_back({widget, static_cast<QPaintEvent*>(event)->region().translated(
                                              widget->mapTo(&_window, QPoint(0, 0)))});
        }
        return false;
    }

private:
    QWidget& _window;
};

class RepaintTest : public ScreenFixture {
protected:
    RepaintTest() { showScreen(); }

    // Runs the key's animation to its end, one frame at a time. The window asks for its repaint
    // on a timer of the screen's refresh: each frame waits for it.
    void runAnimation() {
        for (int ms = 0; ms <= metrics::key::kPressDurationMs; ms += kFrameMs) {
            clock.advanceBy(kFrameMs);
            QTest::qWait(kFrameMs + 4);
        }
    }

    static constexpr int kFrameMs = 16;

    ManualAnimationClock clock;
};

TEST_F(RepaintTest, AKeysFramesRepaintThatKeyAloneAndItsTapTheDisplayOnce) {
    for (const char* label : {"7", "ENTER", "+"}) {
        SCOPED_TRACE(label);
        KeyWidget* pressed = key(label);
        const QRegion keyArea(QRect(pressed->mapTo(&screen, QPoint(0, 0)), pressed->size()));
        const QRegion displayArea(display()->geometry());
        pumpEvents();
        for (const bool release : {false, true}) {
            SCOPED_TRACE(release ? "release" : "press");
            PaintLog log(screen);
            if (release) {
                QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(pressed));
            } else {
                QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(pressed));
            }
            runAnimation();
            int frames = 0;
            int displayPaints = 0;
            for (const auto& [widget, region] : log.paints) {
                if (widget == display() || display()->isAncestorOf(widget)) {
                    ++displayPaints;
                    continue;
                }
                frames += widget == pressed ? 1 : 0;
                EXPECT_TRUE(widget == pressed || widget->isAncestorOf(pressed))
                    << widget->metaObject()->className() << " repainted under a key's frame";
                // The tap's line is repainted in the same pass as the key's frame.
                EXPECT_TRUE((region - keyArea - (release ? displayArea : QRegion())).isEmpty())
                    << "repainted beyond the key";
            }
            // Its start, at least one step between, its end; no more than a frame every 30 ms.
            EXPECT_GE(frames, 3) << "the key's change is not animated";
            EXPECT_LE(frames, 1 + metrics::key::kPressDurationMs / metrics::key::kPressFrameMs)
                << "the key repaints more often than its frame interval";
            EXPECT_EQ(displayPaints, release ? 1 : 0) << "the display repaints for the tap's line alone";
        }
    }
}

// What the window shows: its backing store, as far as paint events have reached it.
QImage shown(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A digit typed changes the bottom line alone: the display repaints that line's band, and the
// window then shows what a whole repaint shows.
TEST_F(RepaintTest, ATypedDigitRepaintsItsLineAndLooksAsPaintedWhole) {
    tapKeys("1 2 ENTER 3 ENTER 4");
    runAnimation();
    const std::vector<DisplayPanel::LineLayout> lines = display()->lineLayouts();
    ASSERT_GE(lines.size(), 2u);
    // The display's band down to a little above the last line (at natural size, design units are
    // pixels), in the window's coordinates.
    const int lastLineTop = static_cast<int>(lines.back().box.top());
    const QRect above(display()->pos(), QSize(display()->width(), lastLineTop - 8));
    PaintLog log(screen);
    tap("5");
    runAnimation();
    QRegion displayRepaint;
    for (const auto& [widget, region] : log.paints)
        if (widget == display()) displayRepaint += region;
    ASSERT_FALSE(displayRepaint.isEmpty());
    EXPECT_TRUE((displayRepaint & above).isEmpty()) << "lines above the bottom one were repainted";

    // The display alone: this window is not translucent, so a whole repaint blends the body's
    // see-through corners over themselves.
    const QRect panel = display()->geometry();
    const QImage partly = shown(screen).copy(panel);
    screen.repaint();
    EXPECT_EQ(partly, shown(screen).copy(panel)) << "the repainted line differs from a whole repaint";
}

}  // namespace
