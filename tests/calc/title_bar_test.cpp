// The screen's title bar and its window requests: the buttons tap, the bar drags, nothing else
// sends a request, a screen reader presses the buttons by name, and a request nobody answers
// leaves the calculator as it was.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/calculator.h"
#include "calc_test_support.h"
#include "calculator_widgets.h"
#include "channel/window_channel.h"
#include "pump.h"
#include "screen_fixture.h"
#include "warning_capture.h"

using method_codec::MethodCall;
using method_codec::Reply;

namespace {

class TitleBarTest : public ScreenFixture {
protected:
    // Room below the title bar for drags to travel.
    TitleBarTest() { showScreen({screen.sizeHint().width(), 700}); }

    // Records every request the screen sends, answering each with success.
    void recordRequests() {
        MethodChannel(messenger, window_channel::kName).setMethodCallHandler([this](const MethodCall& call) {
            sent.push_back(call.method);
            EXPECT_TRUE(std::holds_alternative<std::monostate>(call.arguments)) << call.method;
            return Reply::success();
        });
    }

    QAbstractButton* button(const char* name) { return findTitleButton(screen, QLatin1String(name)); }
    // The middle of a widget's whole rectangle, in the window's coordinates.
    QPoint middleOf(QWidget* widget) { return widget->mapTo(&screen, widget->rect().center()); }

    std::vector<std::string> sent;
};

using Requests = std::vector<std::string>;

}  // namespace

// A tap or drag sends its request at once and returns; the request arrives from the event loop.
TEST_F(TitleBarTest, RequestsCarryNullArgumentsAndArriveFromTheEventLoop) {
    recordRequests();
    // Sent straight to the widgets: the window's routing would turn the event loop.
    button("Minimize")->click();
    button("Close")->click();
    QWidget* bar = findTitleBar(screen);
    press(bar, QPointF(30, 16));
    moveTo(bar, QPointF(30, 60));
    release(bar, QPointF(30, 60));
    EXPECT_TRUE(sent.empty()) << "requests are delivered from the event loop";
    pumpEvents();
    EXPECT_EQ(sent, (Requests{"minimize", "close", "startDrag"}));
}

TEST_F(TitleBarTest, WindowButtonTapsSendOnlyTheirRequest) {
    recordRequests();
    const QPoint minimize = middleOf(button("Minimize"));
    const QPoint close = middleOf(button("Close"));
    const int slop = QApplication::startDragDistance();

    drag(minimize);
    EXPECT_EQ(sent, Requests{"minimize"});
    sent.clear();

    drag(close, {close + QPoint(slop / 3, 0)});  // a jitter below the drag distance is still a tap
    EXPECT_EQ(sent, Requests{"close"});
    sent.clear();

    // The hit area's empty corner reacts too.
    drag(button("Minimize")->mapTo(&screen, QPoint(0, 0)));
    drag(minimize);
    EXPECT_EQ(sent, (Requests{"minimize", "minimize"}));
}

TEST_F(TitleBarTest, EveryDragOnTheTitleBarSendsOneStartDragAndNoTap) {
    recordRequests();
    QWidget* title = screen.findChild<QWidget*>(QStringLiteral("title"));
    ASSERT_TRUE(title);
    const struct {
        const char* where;
        QPoint at;
    } starts[] = {
        {"minimize button", middleOf(button("Minimize"))},
        {"close button", middleOf(button("Close"))},
        {"empty left part", QPoint(40, 16)},
        {"title text", middleOf(title)},
        {"top-left margin", QPoint(3, 2)},
        {"right margin", QPoint(screen.width() - 3, 12)},
    };
    for (const auto& start : starts) {
        sent.clear();
        // Away, back, far and back again: one drag however far it goes, and no tap when it ends
        // where it began (a window that follows the pointer keeps the button under it).
        const int inward = start.at.x() < screen.width() / 2 ? 1 : -1;
        std::vector<QPoint> path;
        for (int step = 1; step <= 8; ++step) path.push_back(start.at + QPoint(inward * 6 * step, 4 * step));
        path.push_back(start.at);
        path.push_back(start.at + QPoint(inward * 150, 600));
        path.push_back(start.at);
        drag(start.at, path);
        EXPECT_EQ(sent, Requests{"startDrag"}) << start.where;
    }
}

TEST_F(TitleBarTest, PressesBelowTheTitleBarSendNothing) {
    recordRequests();
    const QPoint body(screen.width() / 2, screen.height() - 6);
    drag(body);
    drag(body, {body + QPoint(0, -40), body + QPoint(80, -80)});
    QTest::mousePress(screen.windowHandle(), Qt::RightButton, {}, QPoint(40, 16));
    QTest::mouseMove(screen.windowHandle(), QPoint(140, 60));
    QTest::mouseRelease(screen.windowHandle(), Qt::RightButton, {}, QPoint(140, 60));
    pumpEvents();
    EXPECT_TRUE(sent.empty());
}

TEST_F(TitleBarTest, UnansweredRequestsLogOnceEachAndLeaveTheCalculatorAsItWas) {
    tapKeys("1 2 ENTER 3 \u00B7 5");
    const QStringList before = display()->lines();
    ASSERT_EQ(before.join('|'), QStringLiteral("||||||12|3.5"));

    WarningCapture log;
    drag(middleOf(button("Minimize")));
    drag(QPoint(40, 16), {QPoint(40, 40), QPoint(90, 90)});
    EXPECT_EQ(log.warnings().size(), 2) << log.warnings().join('\n').toStdString();

    // An error reply from the host is no different.
    MethodChannel(messenger, window_channel::kName).setMethodCallHandler([](const MethodCall&) {
        return Reply::failure({"failed", "cannot", {}});
    });
    drag(middleOf(button("Close")));
    EXPECT_EQ(log.warnings().size(), 3);

    EXPECT_EQ(display()->lines(), before);
    EXPECT_TRUE(screen.isVisible());

    // Still usable: the entry is still open, so + adds it.
    tap("+");
    EXPECT_EQ(display()->lines().join('|'), QStringLiteral("|||||||15.5"));
}

// A screen reader finds each window button by the name it speaks; pressing it sends its request.
TEST_F(TitleBarTest, ScreenReaderPressesWindowButtonsByTheirNames) {
    recordRequests();
    for (const auto& [name, request] : {std::pair{"Minimize", "minimize"}, std::pair{"Close", "close"}}) {
        QAccessibleInterface* accessible = findAccessibleButton(screen, QLatin1String(name));
        ASSERT_TRUE(accessible) << name;
        ASSERT_TRUE(accessible->actionInterface()) << name;
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The button shows itself pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sent.empty(); })) << name;
        pumpEvents();
        EXPECT_EQ(sent, Requests{request}) << name;
        sent.clear();
    }
}
