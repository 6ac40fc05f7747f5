#pragma once

// Whether a compositing manager blends windows, so that a translucent window shows what lies
// beneath it. Only X11 can run without one (the _NET_WM_CM_S<screen> selection has no owner);
// everywhere else the answer is yes.
bool isCompositing();
