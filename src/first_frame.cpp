#include "first_frame.h"

#include <QCoreApplication>
#include <QWidget>

void paintFirstFrameNow(QWidget& window) {
    if (!window.isVisible() || window.testAttribute(Qt::WA_Mapped)) return;
    // Qt skips painting a top-level window that is not marked mapped yet; its first expose marks it
    // again, then finds nothing left to paint and only flushes.
    QCoreApplication::sendPostedEvents();
    window.setAttribute(Qt::WA_Mapped);
    window.repaint();
}
