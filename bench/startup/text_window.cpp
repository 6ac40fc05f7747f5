// Qt's floor for a window that shows text, for bench/startup.sh: the bare window of the
// calculator's size with one line in the application's font drawn on it. Drawing any text costs
// what the bare window never pays: fontconfig's configuration, Qt's font database, a font engine
// and its glyphs.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("RPN CALCULATOR"));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TextWindow window;
    window.resize(320, 569);
    window.show();
    return QApplication::exec();
}
