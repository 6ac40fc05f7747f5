/*
 * Keeps the compositing flag in step with the reports of native_window::watchCompositor.
 * _setCompositing ignores repeats and stores the new value before emitting, so slots already read
 * it.
 */
#include "host/compositor.h"

#include "host/native_window.h"

CompositorWatch::CompositorWatch(QObject* parent)
    : QObject(parent),
      _listener(native_window::watchCompositor([this](bool compositing) { _setCompositing(compositing); },
                                               _compositing)) {}

CompositorWatch::~CompositorWatch() = default;

void CompositorWatch::_setCompositing(bool compositing) {
    if (compositing == _compositing) return;
    _compositing = compositing;
    emit compositingChanged(compositing);
}
