// AT-SPI (Linux, X11 and Wayland). Orca speaks nothing of a name, description or text change of an
// element without focus, and nothing in the calculator takes focus; it does speak a notification
// as it is shown. So each announcement hides a notification the size of one pixel inside the
// source, names it with the text and shows it again. It paints nothing.
// Qt's bridge passes on no change of the pressed state: that event is sent here on the bridge's
// own connection to the accessibility bus, as the bridge would send it.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

#include "calc/screen_reader.h"

namespace {

class Notification : public QWidget {
    Q_OBJECT

public:
    explicit Notification(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("screen_reader_notification"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
};

QAccessibleInterface* notificationAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(Notification::staticMetaObject.className())) return nullptr;
    auto* widget = qobject_cast<Notification*>(object);
    return widget ? new QAccessibleWidget(widget, QAccessible::Notification) : nullptr;
}

// An element on the accessibility bus: the connection's name and the element's path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace screen_reader {

Bridge platformBridge() {
    return Bridge::AtSpi;
}

void announce(QWidget& source, const QString& text) {
    // Shown with its window, a notification made before would speak at that moment.
    if (!QAccessible::isActive() || !source.isVisible()) return;
    // A notification for each of the last few announcements, the oldest used again: Orca reads a
    // notification's name as it gets to its event, which may be seconds late on a busy machine, and
    // drops an event that a newer one from the same element follows.
    constexpr qsizetype kNotifications = 8;
    const QList<Notification*> made =
        source.findChildren<Notification*>(QString(), Qt::FindDirectChildrenOnly);
    Notification* notification = nullptr;
    if (made.size() < kNotifications) {
        // Qt keeps one copy of a factory, and forgets it with the application.
        QAccessible::installFactory(notificationAccessibleFactory);
        notification = new Notification(&source);
    } else {
        notification = made.front();
    }
    notification->hide();
    notification->setAccessibleName(text);
    notification->show();
    notification->raise();  // last among the children: the oldest is first
}

void reportPressed(QWidget& key, bool pressed) {
    // The connection Qt's bridge opened to the accessibility bus, by the name the bridge gives it.
    QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&key);
    if (!bus.isConnected() || !accessible) return;
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    Q_UNUSED(registered);
    QDBusMessage event = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    const ObjectReference application{bus.baseService(),
                                      QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    event << QStringLiteral("pressed") << int(pressed) << 0 << QVariant::fromValue(QDBusVariant(0))
          << QVariant::fromValue(application);
    bus.send(event);
}

}  // namespace screen_reader

#include "screen_reader_atspi.moc"
