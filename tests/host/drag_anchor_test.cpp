#define QTEST_QPA_MOUSE_HANDLING  // route test mouse events through the window, as real ones are

#include "host/drag_anchor.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "pump.h"

// Only the left button's press counts, and only while it is held; the window's position is taken
// at the press, not when the drag is asked for.
TEST(DragAnchor, RemembersTheHeldLeftPressAndWhereTheWindowWasThen) {
    QWindow window;
    window.setGeometry(100, 120, 200, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DragAnchor anchor([&] { return window.position(); });
    anchor.watch(window);
    anchor.watch(window);  // watching twice sees each press once
    EXPECT_FALSE(anchor.heldPress());

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(30, 10));
    const QPoint pressed = window.mapToGlobal(QPoint(30, 10));
    window.setPosition(400, 300);  // the window moved on since, as it does while dragged
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(60, 40));
    pumpEvents();
    const auto press = anchor.heldPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->pointer, pressed);
    EXPECT_EQ(press->window, QPoint(100, 120));
    // The pressed point stays under the pointer wherever it has gone.
    EXPECT_EQ(press->windowUnder(pressed + QPoint(25, -7)), QPoint(125, 113));

    QTest::mouseRelease(&window, Qt::RightButton, {}, QPoint(60, 40));
    EXPECT_TRUE(anchor.heldPress());
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_FALSE(anchor.heldPress());
}
