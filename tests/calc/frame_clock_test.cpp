#include "calc/frame_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFrameMs = 30;

// Counts the timer events an object receives: each is one wake-up of the program.
class TickCounter : public QObject {
public:
    int ticks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++ticks;
        return false;
    }
};

// Runs `animation` to its end on the clock of the test.
void runToEnd(QVariantAnimation& animation) {
    QSignalSpy finished(&animation, &QAbstractAnimation::finished);
    animation.start();
    ASSERT_TRUE(finished.wait(5000));
}

// A key's press as the program animates it: 60 ms from 1.0 to 0.96.
TEST(FrameClockTest, APressShowsItsStartAFrameBetweenAndItsEnd) {
    const FrameClock clock(kFrameMs);
    QVariantAnimation press;
    press.setDuration(60);
    press.setStartValue(1.0);
    press.setEndValue(0.96);
    std::vector<qreal> shown;
    std::vector<qint64> at;
    QObject::connect(&press, &QVariantAnimation::valueChanged, [&](const QVariant& value) {
        shown.push_back(value.toReal());
        at.push_back(clock.elapsed());
    });
    runToEnd(press);

    // A late tick only drops the frame between.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_LE(shown.size(), 3u);
    EXPECT_DOUBLE_EQ(shown.back(), 0.96);
    for (qint64 time : at) EXPECT_EQ(time % kFrameMs, 0) << "a frame off the clock's beat at " << time;
}

TEST(FrameClockTest, WakesOnceAFrameWhileAnythingAnimatesAndNeverOnceNothingDoes) {
    FrameClock clock(kFrameMs);
    TickCounter wakeUps;
    clock.installEventFilter(&wakeUps);
    QVariantAnimation animation;
    animation.setDuration(10 * kFrameMs);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    runToEnd(animation);

    // Late ticks make fewer; Qt's own 16-ms timer would make about twice as many.
    EXPECT_LE(wakeUps.ticks, 10 + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!clock.isRunning(), 1000);
    const int afterwards = wakeUps.ticks;
    QTest::qWait(3 * kFrameMs);
    EXPECT_EQ(wakeUps.ticks, afterwards);
}

}  // namespace
