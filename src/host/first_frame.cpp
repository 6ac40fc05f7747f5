#include "host/first_frame.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

void paintAhead(QWidget& window) {
    const qreal dpr = window.devicePixelRatio();
    QImage scratch(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull()) return;
    scratch.setDevicePixelRatio(dpr);
    scratch.fill(Qt::transparent);
    window.render(&scratch);
}

void paintFirstFrameNow(QWidget& window) {
    if (!window.isVisible() || window.testAttribute(Qt::WA_Mapped)) return;
    // Layout and polish events posted while the window was built and shown go first: delivered after
    // the paint, they would mark every widget dirty and have it painted a second time.
    QCoreApplication::sendPostedEvents();
    // Qt skips painting a top-level window that is not marked mapped yet; its first expose marks it
    // again, then finds nothing left to paint and only flushes.
    window.setAttribute(Qt::WA_Mapped);
    window.repaint();
}
