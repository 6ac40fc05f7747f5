#include "host/window_shape.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

#include "host/outline_region.h"

namespace {

class WindowShapeTest : public testing::Test {
protected:
    QPainterPath outline() const {
        QPainterPath path;
        path.addRoundedRect(QRectF(window.rect()), 22, 22);
        return path;
    }
    QRegion cut() const { return deviceOutlineRegion(outline(), 1); }

    QWidget window;
    WindowShape::Outline outlineOfWindow = [this] { return outline(); };
};

}  // namespace

// Offscreen the cut is the widget's mask. The cut follows every refit while nothing composites,
// and goes once a compositor starts.
TEST_F(WindowShapeTest, CutToTheOutlineOnlyWhileNothingComposites) {
    window.resize(320, 240);
    WindowShape shape(window, outlineOfWindow, true);
    shape.refit();
    EXPECT_TRUE(window.mask().isEmpty());

    shape.setCompositing(false);
    EXPECT_EQ(window.mask(), cut());
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(window.mask().contains(QPoint(319, 239)));

    window.resize(300, 260);
    shape.refit();
    EXPECT_EQ(window.mask(), cut());
    EXPECT_TRUE(window.mask().contains(QPoint(150, 258)));

    shape.setCompositing(true);
    EXPECT_TRUE(window.mask().isEmpty());
    window.resize(320, 240);
    shape.refit();
    EXPECT_TRUE(window.mask().isEmpty());
}

// A window that starts where nothing composites is cut by its first fit, not before.
TEST_F(WindowShapeTest, StartingWithoutACompositorTheFirstFitCuts) {
    window.resize(320, 240);
    WindowShape shape(window, outlineOfWindow, false);
    EXPECT_TRUE(window.mask().isEmpty());
    shape.refit();
    EXPECT_EQ(window.mask(), cut());
}
