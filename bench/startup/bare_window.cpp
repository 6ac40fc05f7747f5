// Qt's floor for bench/startup.sh: an empty Qt Widgets window of the calculator's size, started
// and shown as the calculator is, with nothing of the calculator in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 569);
    window.show();
    return QApplication::exec();
}
