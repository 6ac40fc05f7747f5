#include "host/compositor.h"

void CompositorWatch::setCompositing(bool compositing) {
    if (compositing == _compositing) return;
    _compositing = compositing;
    emit compositingChanged(compositing);
}
