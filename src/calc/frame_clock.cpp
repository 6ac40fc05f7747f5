/*
 * Drives Qt's animations from a precise timer, each tick advancing them to a time in whole frames.
 */
#include "calc/frame_clock.h"

#include <QTimerEvent>

// At least 1, since elapsed() divides by it.
FrameClock::FrameClock(int frameMs) : _frameMs(frameMs > 0 ? frameMs : 1) {
    install();
}

// With 30 ms frames, 44 ms reads as 30 and 45 ms as 60.
qint64 FrameClock::elapsed() const {
    if (!_sinceStart.isValid()) return 0;
    // A tick a millisecond early or late still lands on its frame.
    return (_sinceStart.elapsed() + _frameMs / 2) / _frameMs * _frameMs;
}

void FrameClock::start() {
    _sinceStart.start();
    _ticks.start(_frameMs, Qt::PreciseTimer, this);
    QAnimationDriver::start();
}

void FrameClock::stop() {
    _ticks.stop();
    _sinceStart.invalidate();
    QAnimationDriver::stop();
}

void FrameClock::timerEvent(QTimerEvent* event) {
    if (event->timerId() == _ticks.timerId()) {
        advance();
        return;
    }
    QAnimationDriver::timerEvent(event);
}
