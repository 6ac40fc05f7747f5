#include "app/start_up_checks.h"

#include <QBackingStore>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGlobal>

namespace start_up_checks {

bool anyFontInstalled() {
    // With no font file at all Qt still lists fontconfig's generic names, but resolves them to no
    // face: its stand-in engine draws boxes and has no family.
    return !QFontInfo(QGuiApplication::font()).family().isEmpty();
}

namespace {

// Qt's own complaints about the scratch window (a visual it falls back from, a painter it cannot
// start) say nothing the answer does not.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

bool canPaintWindows() {
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    QSurfaceFormat format = window.format();
    format.setAlphaBufferSize(8);  // as a see-through widget asks
    window.setFormat(format);
    window.create();
    QBackingStore scratch(&window);
    scratch.resize(QSize(1, 1));
    const QRegion pixel(0, 0, 1, 1);
    scratch.beginPaint(pixel);
    const QPaintDevice* device = scratch.paintDevice();
    const bool paints = device && device->paintEngine();
    scratch.endPaint();
    qInstallMessageHandler(previous);
    return paints;
}

}  // namespace start_up_checks
