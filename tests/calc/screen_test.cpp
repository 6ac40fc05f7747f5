// The whole calculator screen tapped as a user taps it: pointer events go to the window and find
// their key as real ones do. What the display shows after a sequence, one engine step per tap,
// no window request from the display or the keypad, a press held on one key while others act,
// keys lined up with the display panel, and keys pressed by a screen reader.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "calc/display.h"
#include "calc/key_widget.h"
#include "calc/metrics.h"
#include "channel/window_channel.h"
#include "screen_fixture.h"

namespace {

// The display's lines joined by "|", top first: "|||||||15" is seven empty lines above "15".
std::string joined(const QStringList& lines) {
    return lines.join(QLatin1Char('|')).toStdString();
}

std::string joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list.push_back(QString::fromStdString(line));
    return joined(list);
}

class ScreenTest : public ScreenFixture {
protected:
    ScreenTest() {
        showScreen();
        MethodChannel(messenger, window_channel::kName).setMethodCallHandler([this](const auto& call) {
            sent.push_back(call.method);
            return method_codec::Reply::success();
        });
    }

    // Taps each key in turn; after every tap the display shows exactly the lines of an engine
    // given the same keys once each.
    void tapAndCompare(std::string_view sequence) {
        for (const std::string& label : keySequence(sequence)) {
            tap(label);
            expected.onKey(label);
            ASSERT_EQ(joined(display()->lines()), joined(expected.lines())) << "after " << label;
        }
    }

    // Requests are delivered from the event loop.
    std::vector<std::string> requestsSent() {
        pumpEvents();
        return sent;
    }

    std::vector<std::string> sent;
    CalculatorEngine expected;
};

TEST_F(ScreenTest, TappedSequencesShowTheirLines) {
    const struct {
        const char* keys;
        const char* lines;
    } cases[] = {
        {"", "|||||||0"},
        {"1 2 ENTER 3 +", "|||||||15"},
        {"4 2 ENTER 1 \u00B7 5", "||||||42|1.5"},  // an entry open above a value
        {"6 ENTER 0 \u00F7", "|||||||NaN"},
        {"1 ENTER 2 ENTER 3 ENTER 4 ENTER 5 ENTER 6 ENTER 7 ENTER 8 SWAP SWAP", "1|2|3|4|5|6|7|8"},
        {"5 \u00B1 ENTER 2 \u00D7", "|||||||-10"},
        {"1 2 3 4 5 6 7 ENTER 1 0 0 0 \u2212", "|||||||1,233,567"},
        {"1 2 3 \u25C4", "|||||||12"},
        {"1 ENTER 2 DROP", "|||||||1"},
        {"9 ENTER 4 C", "||||||9|0"},
        {"1 ENTER 2 ENTER 3 CLEAR", "|||||||0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        tapAndCompare("CLEAR");
        tapAndCompare(c.keys);
        EXPECT_EQ(joined(display()->lines()), c.lines);
    }
}

TEST_F(ScreenTest, EveryTapActsExactlyOnce) {
    for (int taps = 1; taps <= 12; ++taps) {
        tapAndCompare("CLEAR");
        for (int i = 0; i < taps; ++i) tapAndCompare("7");
    }
    // ENTER pushes the entry and opens a fresh "0" each time.
    tapAndCompare("CLEAR 1 ENTER ENTER ENTER");
    EXPECT_EQ(joined(display()->lines()), "||||1|0|0|0");
}

TEST_F(ScreenTest, DisplayAndKeypadNeverSendAWindowRequest) {
    KeyWidget* seven = key("7");
    KeyWidget* eight = key("8");
    const QPoint sevenBody = centreOf(seven);
    const QPoint keypadTop = seven->parentWidget()->mapTo(&screen, QPoint(0, 0));
    const struct {
        const char* where;
        QPoint at;
    } starts[] = {
        {"display panel", display()->mapTo(&screen, display()->rect().center())},
        {"display margin", display()->mapTo(&screen, QPoint(3, 3))},
        {"key body", sevenBody},
        {"ENTER", centreOf(key("ENTER"))},
        {"gap between keys",
         QPoint((seven->geometry().right() + eight->geometry().left()) / 2 + keypadTop.x() + 1,
                sevenBody.y())},
        {"band above a key", QPoint(sevenBody.x(), seven->mapTo(&screen, QPoint(0, 1)).y())},
        {"gap below a row", QPoint(sevenBody.x(), seven->mapTo(&screen, QPoint(0, seven->height() - 2)).y())},
        {"keypad side margin", QPoint(keypadTop.x() + 2, sevenBody.y())},
    };
    const QPoint far(screen.width() / 2, 10);  // up into the title bar, well past the drag distance
    for (const auto& start : starts) {
        SCOPED_TRACE(start.where);
        QTest::mouseClick(window(), Qt::LeftButton, {}, start.at);
        drag(start.at, {start.at + QPoint(6, 0), start.at + QPoint(20, -10), far});
        EXPECT_EQ(requestsSent(), std::vector<std::string>{});
    }
}

TEST_F(ScreenTest, KeysLeaveTheTitleBarAsItWas) {
    QWidget* titleBar = findTitleBar(screen);
    ASSERT_TRUE(titleBar);
    const QRect barBefore = titleBar->geometry();
    const QImage before = titleBar->grab().toImage();
    tapAndCompare("1 2 ENTER 3 \u00B7 5 \u00D7 CLEAR 9");
    EXPECT_EQ(titleBar->geometry(), barBefore);
    EXPECT_EQ(titleBar->grab().toImage(), before);
    EXPECT_EQ(requestsSent(), std::vector<std::string>{});
}

// A window taller than the screen's natural height (a compositor's forced maximize) shows the body
// at that height, at the top, the rest see-through: never a stretched body.
TEST_F(ScreenTest, BodyIsCentredAtMost380WideAndItsNaturalHeightUnderATitleBarAsWide) {
    const int natural = screen.sizeHint().height();
    ASSERT_LT(natural, 700);
    const struct {
        int windowWidth;
        QRect body;
    } cases[] = {{300, {0, 0, 300, natural}}, {380, {0, 0, 380, natural}}, {500, {60, 0, 380, natural}}};
    QWidget* titleBar = findTitleBar(screen);
    ASSERT_TRUE(titleBar);
    for (const auto& c : cases) {
        screen.resize(c.windowWidth, 700);
        pumpEvents();
        EXPECT_EQ(screen.bodyOutline().boundingRect(), c.body) << c.windowWidth;
        const QRect bar(titleBar->mapTo(&screen, QPoint(0, 0)), titleBar->size());
        EXPECT_EQ(bar.left(), c.body.left()) << c.windowWidth;
        EXPECT_EQ(bar.width(), c.body.width()) << c.windowWidth;
    }
}

// A window forced taller than the column, at any zoom, shows the body down to the column's end
// and no further: narrower than the title bar's natural width the whole column is smaller.
TEST_F(ScreenTest, BodyEndsWithTheColumnInAWindowForcedTaller) {
    for (const int width : {380, 200, screen.minimumSizeHint().width()}) {
        screen.resize(width, 900);
        pumpEvents();
        int columnBottom = 0;
        for (const QWidget* part : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part->isVisible()) columnBottom = std::max(columnBottom, part->geometry().bottom() + 1);
        const int bodyBottom = qRound(screen.bodyOutline().boundingRect().bottom());
        EXPECT_GE(bodyBottom, columnBottom) << width;
        EXPECT_LE(bodyBottom - columnBottom, metrics::body::kGapBelowKeypad) << width;
    }
}

// A key held down keeps its press while other keys act and the display changes under it, and
// acts once when it is let go: by a finger while the mouse taps, and by the mouse while a finger taps.
TEST_F(ScreenTest, HeldKeySurvivesOtherKeysActing) {
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    KeyWidget* five = key("5");

    QTest::touchEvent(&screen, touchScreen.get()).press(0, centreOf(five), &screen);
    ASSERT_TRUE(five->isPressed());
    tapAndCompare("1 2");
    EXPECT_TRUE(five->isPressed());
    EXPECT_EQ(display()->lines().back(), QStringLiteral("12"));
    QTest::touchEvent(&screen, touchScreen.get()).release(0, centreOf(five), &screen);
    EXPECT_FALSE(five->isPressed());
    EXPECT_EQ(display()->lines().back(), QStringLiteral("125"));

    QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(five));
    ASSERT_TRUE(five->isPressed());
    const QPoint plus = centreOf(key("+"));
    QTest::touchEvent(&screen, touchScreen.get()).press(1, plus, &screen);
    QTest::touchEvent(&screen, touchScreen.get()).release(1, plus, &screen);
    EXPECT_TRUE(five->isPressed());
    EXPECT_EQ(joined(display()->lines()), "|||||||125") << "the entry was pushed by +, which found one value";
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(five));
    EXPECT_FALSE(five->isPressed());
    EXPECT_EQ(display()->lines().back(), QStringLiteral("5"));
    EXPECT_EQ(requestsSent(), std::vector<std::string>{});
}

// The screen takes the left button only; another button held down, wherever it went down, keeps
// no left click from reaching the key or title-bar button under it.
TEST_F(ScreenTest, OtherButtonsHeldDownLeaveLeftClicksAlone) {
    const QPoint one = centreOf(key("1"));
    QPoint minimize;
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>())
        if (button->accessibleName() == QStringLiteral("Minimize"))
            minimize = button->mapTo(&screen, button->rect().center());
    for (const Qt::MouseButton held : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(held);
        QTest::mousePress(window(), held, {}, one);
        EXPECT_FALSE(key("1")->isPressed());
        tapAndCompare("CLEAR 5 +");
        QTest::mouseClick(window(), Qt::LeftButton, {}, minimize);
        QTest::mouseRelease(window(), held, {}, one);
        EXPECT_EQ(display()->lines().back(), QStringLiteral("5"));
        EXPECT_EQ(requestsSent(), std::vector<std::string>{window_channel::kMinimize});
        sent.clear();
    }
}

// The outer key bodies of every row line up with the display panel's left and right edges, at the
// natural width and narrower.
TEST_F(ScreenTest, KeyBodiesLineUpWithTheDisplayPanel) {
    for (const int width : {metrics::body::kMaxWidth, 353, 301}) {
        SCOPED_TRACE(width);
        screen.resize(width, screen.height());
        pumpEvents();
        const QRectF panel = display()->panelRect().translated(display()->mapTo(&screen, QPoint(0, 0)));
        std::vector<const KeyWidget*> row;
        const auto checkRow = [&] {
            const QRectF first =
                row.front()->bodyRect().translated(row.front()->mapTo(&screen, QPoint(0, 0)));
            const QRectF last = row.back()->bodyRect().translated(row.back()->mapTo(&screen, QPoint(0, 0)));
            EXPECT_EQ(first.left(), panel.left()) << row.front()->calculatorKey().label();
            EXPECT_EQ(last.right(), panel.right()) << row.back()->calculatorKey().label();
        };
        for (const KeyWidget* key : screen.findChildren<KeyWidget*>()) {
            if (!row.empty() && key->y() != row.front()->y()) {
                checkRow();
                row.clear();
            }
            row.push_back(key);
        }
        checkRow();
    }
}

// A screen reader finds each key by the name it speaks and presses it: the key acts as a tap.
TEST_F(ScreenTest, ScreenReaderPressesKeysByTheirNames) {
    const auto pressNamed = [&](const QString& name) {
        QAccessibleInterface* button = findAccessibleButton(screen, name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_NE(button->actionInterface(), nullptr) << name.toStdString();
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    for (const char* name : {"1", "2", "Enter", "3", "Decimal point", "5", "Multiply", "Change sign"})
        pressNamed(QString::fromLatin1(name));
    EXPECT_EQ(joined(display()->lines()), "|||||||-42");
    EXPECT_EQ(requestsSent(), std::vector<std::string>{});
}

}  // namespace
