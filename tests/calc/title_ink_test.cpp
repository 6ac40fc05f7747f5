// The title drawn whole at the pixel ratio the test runs at (1, 1.5 and 2), in every installed
// font: italic letters may lean past their advance, as some Windows fonts' do at 144 and 192 DPI,
// and none of their ink may fall outside the size the title takes in the title bar.

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "calc/calculator.h"
#include "channel/method_channel.h"

namespace {

// The pixels of `image` that carry any ink, as one bounding rectangle.
QRect inkIn(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

TEST(TitleInk, AllOfItLiesInsideTheTitlesSize) {
    const QFont applicationFont = QApplication::font();
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        QApplication::setFont(QFont(family));
        BinaryMessenger messenger;
        RPNCalculator screen(messenger);
        QWidget* title = screen.findChild<QWidget*>(QStringLiteral("title"));
        ASSERT_TRUE(title);
        const QSize size = title->size();
        // Painted on a larger canvas, nothing it draws is cut away.
        title->setFixedSize(size + QSize(40, 20));
        const QImage image = title->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        const QRect ink = inkIn(image);
        const std::string name = family.toStdString();
        ASSERT_FALSE(ink.isEmpty()) << name;
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size) * dpr).contains(QRectF(ink)))
            << name << ": ink " << ink.right() + 1 << " device pixels wide, the title " << size.width() * dpr;
    }
    QApplication::setFont(applicationFont);
}
