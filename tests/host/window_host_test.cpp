#define QTEST_QPA_MOUSE_HANDLING  // route test mouse events through the window, as real ones are

#include "host/window_host.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "host/window_channel.h"
#include "pump.h"
#include "warning_capture.h"

namespace {

class SizedScreen : public QWidget {
public:
    QSize sizeHint() const override { return {320, 240}; }
};

class WindowHostTest : public testing::Test {
protected:
    WindowHostTest()
        : host(messenger, std::make_unique<SizedScreen>(), [] { return QRegion(0, 0, 320, 240); }) {
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host.window()));
    }

    // The program's side of the channel.
    PendingResult request(const char* method) {
        return MethodChannel(messenger, window_channel::kName).invokeMethod(method);
    }

    QWindow* handle() { return host.window().windowHandle(); }
    // Moves the pointer with the left button held to a point on the screen.
    void dragPointerTo(QPoint global) {
        QTest::mouseMove(handle(), handle()->mapFromGlobal(global));
        pumpEvents();
    }

    BinaryMessenger messenger;
    WindowHost host;
};

}  // namespace

TEST_F(WindowHostTest, OpensFramelessTranslucentAtNaturalSizeCentred) {
    QWidget& window = host.window();
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("RPN Calculator"));
    EXPECT_EQ(window.size(), QSize(320, 240));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((window.geometry().center() - centre).manhattanLength(), 2);
}

TEST_F(WindowHostTest, MinimizeAndCloseActOnTheWindow) {
    request(window_channel::kMinimize);
    pumpEvents();
    EXPECT_TRUE(host.window().isMinimized());

    request(window_channel::kClose);
    pumpEvents();
    EXPECT_FALSE(host.window().isVisible());
}

TEST_F(WindowHostTest, UnknownMethodGetsAnErrorNamingIt) {
    PendingResult pending = request("maximize");
    std::optional<method_codec::MethodError> error;
    pending.catchError([&](const method_codec::MethodError& e) { error = e; });
    pumpEvents();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, "unknown_method");
    EXPECT_NE(error->message.find("maximize"), std::string::npos);
    EXPECT_TRUE(host.window().isVisible());
}

// The offscreen platform has no system move, like X11 without a window manager: the host must
// follow the pointer itself until the button is released.
TEST_F(WindowHostTest, WithoutSystemMoveTheWindowFollowsThePointerUntilRelease) {
    const QPoint start = host.window().pos();
    const QPoint grab = handle()->mapToGlobal(QPoint(40, 10));
    QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(40, 10));
    dragPointerTo(grab + QPoint(12, 0));    // the screen decides a drag began and asks for it
    QCursor::setPos(grab + QPoint(12, 0));  // test events leave the offscreen cursor behind
    request(window_channel::kStartDrag);
    pumpEvents();

    dragPointerTo(grab + QPoint(20, 5));
    dragPointerTo(grab + QPoint(62, 35));
    EXPECT_EQ(host.window().pos(), start + QPoint(50, 35));

    QTest::mouseRelease(handle(), Qt::LeftButton, {}, handle()->mapFromGlobal(grab + QPoint(62, 35)));
    pumpEvents();
    QTest::mouseMove(handle(), QPoint(5, 5));
    pumpEvents();
    EXPECT_EQ(host.window().pos(), start + QPoint(50, 35));
}

TEST_F(WindowHostTest, DragRequestAfterTheButtonIsReleasedMovesNothing) {
    const QPoint start = host.window().pos();
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(40, 10));
    request(window_channel::kStartDrag);
    pumpEvents();
    QTest::mouseMove(handle(), QPoint(90, 60));
    pumpEvents();
    EXPECT_EQ(host.window().pos(), start);
}
