#include <QWidget>
#include <QWindow>

#include "host/system_move.h"

// Qt's own: it starts from where the pointer is when the system takes over.
bool startSystemMove(QWidget& window, QPoint) {
    QWindow* handle = window.windowHandle();
    return handle && handle->startSystemMove();
}
