// Platforms without a way of their own to announce: screen readers hear what Qt's bridge passes on.
#include "calc/screen_reader.h"

namespace screen_reader {

Bridge platformBridge() {
    return Bridge::AtSpi;
}

void announce(QWidget&, const QString&) {}

void reportPressed(QWidget&, bool) {}

}  // namespace screen_reader
