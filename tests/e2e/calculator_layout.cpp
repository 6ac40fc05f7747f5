// Prints where the calculator's parts lie in its window, so end-to-end tests can aim at keys
// without any hook in the program. Lays out the real screen offscreen at its natural size, as
// the program opens it, and prints, in window coordinates:
//   window W H
//   display X Y W H        the display panel's framed rectangle
//   key LABEL X Y          the centre of each key's body, row by row (labels in UTF-8)

#include <QApplication>

#include <cstdio>
#include <string>

#include "calc/calculator.h"
#include "calc/display.h"
#include "calc/key_widget.h"
#include "host/method_channel.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BinaryMessenger messenger;
    RPNCalculator screen(messenger);
    screen.resize(screen.sizeHint());
    screen.show();
    QApplication::processEvents();

    std::printf("window %d %d\n", screen.width(), screen.height());
    const auto* display = screen.findChild<DisplayPanel*>();
    if (!display) {
        std::fprintf(stderr, "calculator_layout: no display panel\n");
        return 1;
    }
    const QRect panel =
        display->panelRect().toAlignedRect().translated(display->mapTo(&screen, QPoint(0, 0)));
    std::printf("display %d %d %d %d\n", panel.x(), panel.y(), panel.width(), panel.height());
    for (const KeyWidget* key : screen.findChildren<KeyWidget*>()) {
        const QPoint centre = key->mapTo(&screen, key->bodyRect().center().toPoint());
        std::printf("key %s %d %d\n", std::string(key->calculatorKey().label).c_str(), centre.x(),
                    centre.y());
    }
    return 0;
}
