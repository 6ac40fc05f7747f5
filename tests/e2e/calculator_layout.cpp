// Prints where the calculator's parts lie in its window, so end-to-end tests can aim at keys and
// title-bar buttons without any hook in the program. Lays out the real screen inside its window
// host offscreen, as the program opens it: at its natural size, or, given the available area's
// logical width and height, at the size it opens at there. Prints, in window coordinates:
//   window W H
//   zoom Z                 how much smaller than its design the screen is drawn (1 at natural size)
//   display X Y W H        the display panel's framed rectangle
//   key LABEL X Y          the centre of each key's body, row by row (labels in UTF-8)
//   button NAME X Y        the centre of each title-bar button, by its accessible name
// Readers skip the kinds of line they do not know, so new kinds may be added.
//   calculator_layout --digest PNG X Y W H
// prints instead the digest of the image's rectangle, in x11_region_digest's form, so that a
// screen region can be compared with a reference image; it fails unless every pixel there is
// opaque, since the screen shows a translucent one blended with what lies beneath.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/calculator_window.h"
#include "calc/calculator.h"
#include "calc/display.h"
#include "calc/key_widget.h"
#include "channel/method_channel.h"
#include "host/window_host.h"
#include "host/window_placement.h"

namespace {

QPoint centreIn(const QWidget& window, const QWidget& part, const QRectF& rect) {
    return part.mapTo(&window, rect.center().toPoint());
}

// The 64-bit FNV-1a digest of the rectangle's colours, each as blue, green, red, as
// x11_region_digest reads a 24-bit screen.
int printImageDigest(const char* file, const QRect& rect) {
    const QImage image = QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || !image.rect().contains(rect) || rect.isEmpty()) {
        std::fprintf(stderr, "calculator_layout: no %dx%d rectangle at %d,%d in %s\n", rect.width(),
                     rect.height(), rect.x(), rect.y(), file);
        return 1;
    }
    std::uint64_t digest = 0xcbf29ce484222325u;
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
        for (int column = rect.left(); column <= rect.right(); ++column) {
            const QRgb pixel = image.pixel(column, row);
            if (qAlpha(pixel) != 255) {
                std::fprintf(stderr, "calculator_layout: %s is not opaque at %d,%d\n", file, column, row);
                return 1;
            }
            for (int shift = 0; shift < 24; shift += 8) {
                digest ^= (pixel >> shift) & 0xFF;
                digest *= 0x100000001b3u;
            }
        }
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--digest") == 0)
        return printImageDigest(
            argv[2], QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    BinaryMessenger messenger;
    const auto host = makeCalculatorWindow(messenger);
    host->show();
    QWidget& window = host->window();
    if (argc == 3) {
        const QRect available(0, 0, std::atoi(argv[1]), std::atoi(argv[2]));
        window.setMinimumSize(minimumOnArea(available, window.minimumSizeHint()));
        window.resize(openingSize(available, window.sizeHint(), window.minimumSize()));
    }
    QApplication::processEvents();

    std::printf("window %d %d\n", window.width(), window.height());
    if (const auto* screen = dynamic_cast<const RPNCalculator*>(&window))
        std::printf("zoom %.4f\n", screen->zoom());
    const auto* display = window.findChild<DisplayPanel*>();
    if (!display) {
        std::fprintf(stderr, "calculator_layout: no display panel\n");
        return 1;
    }
    const QRect panel =
        display->panelRect().toAlignedRect().translated(display->mapTo(&window, QPoint(0, 0)));
    std::printf("display %d %d %d %d\n", panel.x(), panel.y(), panel.width(), panel.height());
    for (const KeyWidget* key : window.findChildren<KeyWidget*>()) {
        const QPoint centre = centreIn(window, *key, key->bodyRect());
        std::printf("key %s %d %d\n", std::string(key->calculatorKey().label()).c_str(), centre.x(),
                    centre.y());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The centre of the whole hit area, as a real value: a 22-pixel button's is 11 from its left.
        const QPoint centre = centreIn(window, *button, QRectF(button->rect()));
        std::printf("button %s %d %d\n", button->accessibleName().toStdString().c_str(), centre.x(),
                    centre.y());
    }
    return 0;
}
