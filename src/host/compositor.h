#pragma once

// Whether a compositing manager blends windows, so that a translucent window shows what lies
// beneath it. Only X11 can run without one (the _NET_WM_CM_S<screen> selection has no owner);
// everywhere else the answer is always yes.

#include <QObject>

#include <memory>

// Follows the compositing manager as it starts and stops: on X11 the server reports each change
// of the selection's owner (XFixes), so nothing is polled. Elsewhere it never changes.
class CompositorWatch : public QObject {
    Q_OBJECT

public:
    explicit CompositorWatch(QObject* parent = nullptr);
    ~CompositorWatch() override;

    bool isCompositing() const { return _compositing; }

signals:
    void compositingChanged(bool compositing);

private:
    // Where the news arrives.
    void _setCompositing(bool compositing);

    bool _compositing = true;
    // Hears the platform's news, where it sends any.
    std::unique_ptr<QObject> _listener;
};
