// Qt's floor for a click, for bench/press_probe.sh: a Qt Widgets window of the calculator's size
// in which a press and a release each repaint a key-sized rectangle with a caption around the
// pointer, once, with no animation. What a click costs any Qt Widgets program beyond what it draws:
// the event reader thread, event delivery, the repaint and its flush to the display server.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class PressFloor : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0x30, 0x30, 0x30));
        if (_key.isNull()) return;
        painter.setBrush(_pressed ? QColor(0x50, 0x50, 0x50) : QColor(0x40, 0x40, 0x40));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(_key.adjusted(4, 4, -4, -4), 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(_key, Qt::AlignCenter, QStringLiteral("7"));
    }
    void mousePressEvent(QMouseEvent* event) override { _show(event->position().toPoint(), true); }
    void mouseReleaseEvent(QMouseEvent*) override { _show(_key.center(), false); }

private:
    void _show(QPoint at, bool pressed) {
        update(_key);
        _key = QRect(at - QPoint(45, 23), QSize(91, 46));
        _pressed = pressed;
        update(_key);
    }

    QRect _key;
    bool _pressed = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PressFloor window;
    window.setWindowTitle(QStringLiteral("press floor"));
    window.resize(380, 600);
    window.show();
    return QApplication::exec();
}
