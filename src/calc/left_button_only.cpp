/*
 * Passes plain left-button and non-mouse events through, swallows other buttons' presses, releases
 * and double clicks, and replaces events showing extra held buttons with a cleaned copy.
 */
#include "calc/left_button_only.h"

#include <QCoreApplication>
#include <QMouseEvent>

bool LeftButtonOnly::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton) {
        // buttons() already includes the button going down, so equality means nothing else was
        // held.
        if (mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton &&
            mouse->buttons() == Qt::RightButton && onRightPress)
            onRightPress(mouse->position());
        return true;
    }
    const Qt::MouseButtons left = mouse->buttons() & Qt::LeftButton;
    // Also ends the recursion: the copy sent below re-enters this filter and passes here. A move
    // with left and right held is resent with left alone.
    if (left == mouse->buttons()) return false;
    QMouseEvent leftAlone(mouse->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                          mouse->button(), left, mouse->modifiers(), mouse->pointingDevice());
    leftAlone.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(watched, &leftAlone);
    // The sender sees only the original event, so it needs the copy's answer.
    mouse->setAccepted(leftAlone.isAccepted());
    return true;
}
