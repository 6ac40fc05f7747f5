#pragma once

// What screen readers hear of the calculator beyond what Qt's accessibility bridge passes on by
// itself: the one place where the platforms differ for the calculator's widgets. Each platform has
// its own source file (screen_reader_<platform>.cpp, chosen in cmake/platform.cmake).

#include <QString>

class QWidget;

namespace screen_reader {

// The bridges between Qt and screen readers pass on different events. Qt's Windows UI Automation
// bridge passes on a name change only for combo boxes; it does pass on a value change that carries
// text. AT-SPI passes on the name change, and warns of a value change from an element without a
// numeric value interface.
enum class Bridge { UiAutomation, AtSpi };

// The bridge Qt uses on this platform.
Bridge platformBridge();

// Has `text` spoken now for the window holding `source`, whatever has focus, through the
// platform's own way of announcing (a notification). Never blocks and never reports anything:
// without a screen reader, or where the platform lacks the means, it does nothing.
void announce(QWidget& source, const QString& text);

// Tells screen readers that `key` is now held down or no longer, where Qt's bridge does not.
// Called only while Qt's accessibility is active.
void reportPressed(QWidget& key, bool pressed);

}  // namespace screen_reader
