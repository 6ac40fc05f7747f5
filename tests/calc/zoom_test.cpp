// The screen in a window shorter than its column: everything is drawn smaller by one factor, so
// the whole column, every key included, fits (below half size too, where the window's minimum
// allows it); at the natural height or taller nothing changes.

#include "calc/zoom.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calc/calculator.h"
#include "calc/display.h"
#include "calc/key_widget.h"
#include "calc/metrics.h"
#include "screen_fixture.h"

namespace {

// Where the parts of a screen lie in its window: key bodies by label, the title-bar buttons by
// name, the display panel.
std::map<std::string, QRectF> partsOf(RPNCalculator& screen) {
    std::map<std::string, QRectF> parts;
    for (const KeyWidget* key : screen.findChildren<KeyWidget*>())
        parts[std::string(key->calculatorKey().label())] =
            key->bodyRect().translated(key->mapTo(&screen, QPoint()));
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>())
        parts[button->accessibleName().toStdString()] =
            QRectF(button->geometry().translated(button->parentWidget()->mapTo(&screen, QPoint())));
    const DisplayPanel* display = screen.findChild<DisplayPanel*>();
    parts["display"] = display->panelRect().translated(display->mapTo(&screen, QPoint()));
    return parts;
}

class ZoomTest : public ScreenFixture {
protected:
    ZoomTest() {
        showScreen();
        natural = partsOf(screen);
    }

    // As the window host opens it on an area `height` tall: the width in proportion; on an area
    // shorter than the screen's minimum, the host lowers the window's minimum to the area's height.
    void fitTo(int height) {
        if (height < screen.minimumSizeHint().height()) screen.setMinimumHeight(height);
        const QSize size = screen.sizeHint();
        screen.resize(qRound(qreal(size.width()) * height / size.height()), height);
        pumpEvents();
    }

    std::map<std::string, QRectF> natural;
};

}  // namespace

TEST_F(ZoomTest, ShortWindowsDrawTheWholeColumnSmallerByOneFactor) {
    ASSERT_EQ(screen.sizeHint().height(), 569);
    for (const int height : {480, 400, 320, 240}) {
        SCOPED_TRACE(height);
        fitTo(height);
        const qreal zoom = screen.zoom();
        EXPECT_NEAR(zoom, height / 569.0, 1e-9);
        EXPECT_EQ(screen.bodyOutline().boundingRect(), QRectF(screen.rect()));

        // Every part where it lies at natural size, times the zoom, within rounding; and inside
        // the window, the bottom keys included. Each edge is rounded to a pixel once or twice;
        // a key's edges also move by the whole pixels its row shares out between its gaps.
        for (const auto& [name, rect] : partsOf(screen)) {
            const QRectF expected(natural[name].topLeft() * zoom, natural[name].size() * zoom);
            const qreal slack = name != "display" && name != "Minimize" && name != "Close" ? 2.5 : 1.5;
            EXPECT_NEAR(rect.left(), expected.left(), slack) << name;
            EXPECT_NEAR(rect.top(), expected.top(), 1.5) << name;
            EXPECT_NEAR(rect.right(), expected.right(), slack) << name;
            EXPECT_NEAR(rect.bottom(), expected.bottom(), 1.5) << name;
            EXPECT_TRUE(QRectF(screen.rect()).contains(rect)) << name;
        }
        // Captions keep their size relative to their key.
        for (const KeyWidget* key : screen.findChildren<KeyWidget*>())
            EXPECT_DOUBLE_EQ(key->captionFit(), 1.0) << key->calculatorKey().label();

        tapKeys("CLEAR 1 2 ENTER 3 +");
        EXPECT_EQ(display()->lines().back(), QStringLiteral("15"));
    }
}

TEST_F(ZoomTest, AtTheNaturalHeightOrTallerNothingChanges) {
    for (const int height : {569, 800}) {
        SCOPED_TRACE(height);
        fitTo(400);  // leaves a zoom behind
        screen.resize(screen.sizeHint().width(), height);
        pumpEvents();
        EXPECT_EQ(screen.zoom(), 1.0);
        EXPECT_EQ(partsOf(screen), natural);
    }
}

// Narrower than the title bar needs, the screen is drawn smaller too, so that its items never
// overlap; never below half its size however small the window.
TEST_F(ZoomTest, NarrowWindowsZoomToFitTheTitleBarDownToHalfSize) {
    const int narrowest = screen.minimumSizeHint().width();
    screen.resize(narrowest * 3 / 2, 700);
    pumpEvents();
    EXPECT_NEAR(screen.zoom(), 0.75, 0.01);
    screen.resize(40, 40);
    pumpEvents();
    EXPECT_EQ(screen.zoom(), kMinZoom);
}
