#pragma once

// The clock of Qt's animations in the calculator: one tick per frame interval instead of Qt's
// 16-ms timer. The only animation is a key's 60-ms press, which moves the drawing by 4 % of the
// key: a frame every 30 ms shows it as smoothly, and the program wakes only when it paints.
// Installed for the thread that builds it while it exists; the time it reports moves in whole
// frames, so a press on time always shows the same three scales.

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>

class FrameClock : public QAnimationDriver {
public:
    explicit FrameClock(int frameMs);
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // Milliseconds since the animations started running, rounded to whole frames.
    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    const int _frameMs;
    QBasicTimer _ticks;
    QElapsedTimer _sinceStart;
};
