#pragma once

// Turns the event loop until a turn delivers no event at all, so that queued requests, their
// replies and whatever those post in turn have all landed. Something that never settles (a
// running animation, say) is cut off after kMaxTurns turns.

#include <QCoreApplication>
#include <QObject>

namespace pump_detail {

// Counts every event the application delivers, whatever its receiver.
class EventCounter : public QObject {
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};

}  // namespace pump_detail

inline void pumpEvents() {
    constexpr int kMaxTurns = 100;
    pump_detail::EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        counter.delivered = 0;
        QCoreApplication::processEvents();
        if (counter.delivered == 0) break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}
