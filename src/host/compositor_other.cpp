#include "host/compositor.h"

// Nothing to hear: the platform always composites.
class CompositorWatch::Listener {};

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {}

CompositorWatch::~CompositorWatch() = default;
