#pragma once

// Qt's X11 connection, where the program runs on X11; shared by the parts of the host that speak
// to the X server directly (compositor watch, window shape).

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// The X11 side of the application when Qt runs on xcb with a live connection, else null.
inline const QNativeInterface::QX11Application* x11Application() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() ? x11 : nullptr;
}
