// What a key's press repaints on the whole screen: its animation's frames repaint that key alone
// (the body beneath it only within the key's rectangle), and its tap the display's line once.
// Paint events are seen as they reach each widget, the animation stepped by hand.

#include <QPaintEvent>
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
            EXPECT_GE(frames, 1) << "the key shows its press";
            EXPECT_EQ(displayPaints, release ? 1 : 0) << "the display repaints for the tap's line alone";
        }
    }
}

}  // namespace
