#define QTEST_QPA_MOUSE_HANDLING  // route test mouse events through the window, as real ones are

#include "host/window_host.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "channel/window_channel.h"
#include "pump.h"

namespace {

class SizedScreen : public QWidget {
public:
    explicit SizedScreen(QSize natural = {320, 240}) : _natural(natural) {}
    QSize sizeHint() const override { return _natural; }
    // A quarter of the natural size: a screen that draws itself smaller in a smaller window.
    QSize minimumSizeHint() const override { return _natural / 4; }

private:
    QSize _natural;
};

// The screen as the program hands it to the host, with its title and the height of its title bar.
WindowHost::Screen screenOf(
    std::unique_ptr<QWidget> widget, int titleBarHeight = 30,
    WindowHost::Outline outline = [] { return QPainterPath(); }) {
    return {.widget = std::move(widget),
            .title = QStringLiteral("Sized screen"),
            .titleBarHeight = titleBarHeight,
            .outline = std::move(outline)};
}

class WindowHostTest : public testing::Test {
protected:
    WindowHostTest()
        : host(messenger, screenOf(std::make_unique<SizedScreen>(), 30, [this] { return outline(); })) {
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host.window()));
    }

    QPainterPath outline() {
        QPainterPath path;
        path.addRoundedRect(QRectF(host.window().rect()), 22, 22);
        return path;
    }

    // The program's side of the channel.
    PendingResult request(const char* method) {
        return MethodChannel(messenger, window_channel::kName).invokeMethod(method);
    }

    QWindow* handle() { return host.window().windowHandle(); }
    // Moves the pointer with the left button held to a point in global (desktop) coordinates.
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
    // What the native window is made with: the title bar's own buttons, no maximize.
    const Qt::WindowFlags flags = handle()->flags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(
        flags.testFlags(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sized screen"));
    EXPECT_EQ(window.size(), QSize(320, 240));
    // The only size the native window has: Wayland compositors then neither maximize nor tile it.
    EXPECT_EQ(handle()->minimumSize(), QSize(320, 240));
    EXPECT_EQ(handle()->maximumSize(), QSize(320, 240));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((window.geometry().center() - centre).manhattanLength(), 2);
}

TEST_F(WindowHostTest, NeverSmallerThanTheScreensMinimum) {
    host.window().resize(1, 1);
    pumpEvents();
    EXPECT_EQ(host.window().size(), QSize(80, 60));
}

// Taller than the available area: the window opens as tall as the area, as much narrower as the
// screen draws itself smaller, centred across it.
TEST(WindowHostPlacement, TallWindowOpensAtTheAvailableHeight) {
    BinaryMessenger messenger;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize natural(320, area.height() * 2);
    WindowHost host(messenger, screenOf(std::make_unique<SizedScreen>(natural)));
    host.show();
    EXPECT_EQ(host.window().size(), QSize(160, area.height()));
    EXPECT_EQ(host.window().windowHandle()->maximumSize(), host.window().size());
    EXPECT_EQ(host.window().windowHandle()->minimumSize(), host.window().size());
    EXPECT_EQ(host.window().y(), area.top());
    EXPECT_EQ(host.window().geometry().center().x(), area.center().x());
}

// When the monitor's available area changes, a window that has left it comes wholly back, and a
// screen grown taller than the area gets the area's height.
TEST_F(WindowHostTest, MonitorChangesBringTheWindowBackAndFitIt) {
    QScreen* monitor = QGuiApplication::primaryScreen();
    const QRect area = monitor->availableGeometry();
    QWidget& window = host.window();
    window.move(area.right() + 200, area.bottom() + 100);
    pumpEvents();
    emit monitor->availableGeometryChanged(area);
    pumpEvents();
    EXPECT_EQ(window.geometry(), QRect(area.right() + 1 - 320, area.bottom() + 1 - 240, 320, 240));

    // Any change of the monitor, also one that leaves its available area as it was, fits the
    // window again at the size it opens at.
    window.setGeometry(QRect(area.topLeft() - QPoint(500, 500), QSize(200, 100)));
    pumpEvents();
    emit monitor->geometryChanged(monitor->geometry());
    pumpEvents();
    EXPECT_EQ(window.geometry(), QRect(area.topLeft(), QSize(320, 240)));
    EXPECT_EQ(handle()->maximumSize(), QSize(320, 240));
}

// The band that must stay on an available area is the title bar's height as the program hands it
// over: a window whose top 40 px are on the area keeps its place with a 30 px title bar, and comes
// wholly back with a 45 px one.
TEST(WindowHostPlacement, TheTitleBarsHeightIsTheBandKeptOnTheArea) {
    QScreen* monitor = QGuiApplication::primaryScreen();
    const QRect area = monitor->availableGeometry();
    for (const int titleBarHeight : {30, 45}) {
        BinaryMessenger messenger;
        WindowHost host(messenger, screenOf(std::make_unique<SizedScreen>(), titleBarHeight));
        host.show();
        QWidget& window = host.window();
        const QPoint topOnArea(area.left() + 10, area.bottom() + 1 - 40);
        window.move(topOnArea);
        pumpEvents();
        emit window.windowHandle()->screenChanged(monitor);
        pumpEvents();
        const QPoint expected =
            titleBarHeight <= 40 ? topOnArea : QPoint(topOnArea.x(), area.bottom() + 1 - window.height());
        EXPECT_EQ(window.pos(), expected) << titleBarHeight;
    }
}

// Moving to another monitor (as a drag across monitors does) leaves a window whose title bar is on an
// available area where it is; one whose title bar is off every area comes wholly back.
TEST_F(WindowHostTest, AnotherMonitorMovesTheWindowOnlyWhenItsTitleBarIsOff) {
    QScreen* monitor = QGuiApplication::primaryScreen();
    const QRect area = monitor->availableGeometry();
    QWidget& window = host.window();
    const QPoint bodyBelow(area.left() + 10, area.bottom() - 100);
    window.move(bodyBelow);
    pumpEvents();
    emit handle()->screenChanged(monitor);
    pumpEvents();
    EXPECT_EQ(window.pos(), bodyBelow);

    window.move(area.left() + 10, area.bottom() + 50);
    pumpEvents();
    emit handle()->screenChanged(monitor);
    pumpEvents();
    EXPECT_EQ(window.pos(), QPoint(area.left() + 10, area.bottom() + 1 - 240));
}

TEST_F(WindowHostTest, MinimizeAndCloseActOnTheWindow) {
    // Offscreen has no window menu: the request is known and does nothing.
    std::optional<method_codec::MethodError> menuError;
    request(window_channel::kShowWindowMenu).catchError([&](const auto& e) { menuError = e; });
    pumpEvents();
    EXPECT_FALSE(menuError);
    EXPECT_TRUE(host.window().isVisible());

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
// follow the pointer itself until the button is released. The drag is asked for once the pointer
// has gone past the drag distance, a turn later: the window catches up at once, and from then on
// the pressed point stays under the pointer.
TEST_F(WindowHostTest, WithoutSystemMoveThePressedPointStaysUnderThePointerUntilRelease) {
    const QPoint start = host.window().pos();
    const QPoint grab = handle()->mapToGlobal(QPoint(40, 10));
    QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(40, 10));
    dragPointerTo(grab + QPoint(12, 0));  // the screen decides a drag began and asks for it
    dragPointerTo(grab + QPoint(15, 2));
    QCursor::setPos(grab + QPoint(15, 2));  // test events leave the offscreen cursor behind
    request(window_channel::kStartDrag);
    pumpEvents();
    EXPECT_EQ(host.window().pos(), start + QPoint(15, 2));

    dragPointerTo(grab + QPoint(20, 5));
    dragPointerTo(grab + QPoint(62, 35));
    EXPECT_EQ(host.window().pos(), start + QPoint(62, 35));

    QTest::mouseRelease(handle(), Qt::LeftButton, {}, handle()->mapFromGlobal(grab + QPoint(62, 35)));
    pumpEvents();
    QTest::mouseMove(handle(), QPoint(5, 5));
    pumpEvents();
    EXPECT_EQ(host.window().pos(), start + QPoint(62, 35));
}

// Asked for with the press, the drag waits until the pointer travels the drag distance, so that a
// click stays a click; from then on it is as above.
TEST_F(WindowHostTest, DragAskedWithThePressStartsOnlyPastTheDragDistance) {
    const QPoint start = host.window().pos();
    const QPoint grab = handle()->mapToGlobal(QPoint(40, 10));
    QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(40, 10));
    QCursor::setPos(grab);
    request(window_channel::kStartDrag);
    pumpEvents();
    dragPointerTo(grab + QPoint(3, 2));
    EXPECT_EQ(host.window().pos(), start);
    dragPointerTo(grab + QPoint(30, 12));
    EXPECT_EQ(host.window().pos(), start + QPoint(30, 12));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, handle()->mapFromGlobal(grab + QPoint(30, 12)));
    pumpEvents();

    // Released short of the distance: nothing moves, then or later.
    const QPoint clickedAt = host.window().pos();
    QTest::mousePress(handle(), Qt::LeftButton, {}, QPoint(40, 10));
    QCursor::setPos(handle()->mapToGlobal(QPoint(40, 10)));
    request(window_channel::kStartDrag);
    pumpEvents();
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, QPoint(41, 10));
    pumpEvents();
    dragPointerTo(handle()->mapToGlobal(QPoint(90, 60)));
    EXPECT_EQ(host.window().pos(), clickedAt);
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
