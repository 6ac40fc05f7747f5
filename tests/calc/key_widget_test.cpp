// One key: its tap state machine (mouse and touch), the scale animation, caption sizes and
// what assistive technology reads.

#include "calc/key_widget.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointingDevice>
#include <QRegularExpression>
#include <QTest>
#include <QTouchEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/keypad.h"
#include "calc_test_support.h"

namespace {

constexpr int kKeyWidth = 84;

// Two keys side by side in a shown window, recording every key they report.
class KeyWidgetTest : public testing::Test {
protected:
    KeyWidgetTest() {
        const auto record = [this](const CalculatorKey& key) {
            calls.emplace_back(key.label);
            pressedDuringCall = seven->isPressed() || eight->isPressed();
        };
        seven = new KeyWidget(tableKey("7"), record, &window);
        eight = new KeyWidget(tableKey("8"), record, &window);
        seven->setGeometry(0, 0, kKeyWidth, KeyWidget::kSlotHeight);
        eight->setGeometry(kKeyWidth, 0, kKeyWidth, KeyWidget::kSlotHeight);
        window.resize(2 * kKeyWidth, KeyWidget::kSlotHeight);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPointF centre() const { return seven->bodyRect().center(); }

    QWidget window;
    KeyWidget* seven = nullptr;
    KeyWidget* eight = nullptr;
    std::vector<std::string> calls;
    bool pressedDuringCall = false;
};

TEST_F(KeyWidgetTest, TapShowsThePressedLookThenActsOnceOnRelease) {
    ManualAnimationClock clock;
    press(seven, centre());
    EXPECT_TRUE(seven->isPressed());
    EXPECT_TRUE(calls.empty());
    clock.advanceBy(KeyWidget::kScaleDurationMs);
    EXPECT_DOUBLE_EQ(seven->shownScale(), KeyWidget::kPressedScale);

    release(seven, centre());
    EXPECT_FALSE(seven->isPressed());
    EXPECT_EQ(calls, std::vector<std::string>{"7"});
    EXPECT_FALSE(pressedDuringCall);  // the released look comes first
    clock.advanceBy(KeyWidget::kScaleDurationMs);
    EXPECT_DOUBLE_EQ(seven->shownScale(), 1.0);
}

TEST_F(KeyWidgetTest, LongPressActsOnceAtRelease) {
    ManualAnimationClock clock;
    press(seven, centre());
    clock.advanceBy(10 * KeyWidget::kScaleDurationMs);  // long after the press has settled
    EXPECT_TRUE(seven->isPressed());
    EXPECT_TRUE(calls.empty());
    release(seven, centre());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(KeyWidgetTest, QuickSecondTapCountsToo) {
    press(seven, centre());
    release(seven, centre());
    sendMouse(seven, QEvent::MouseButtonDblClick, centre(), Qt::LeftButton, Qt::LeftButton);
    release(seven, centre());
    EXPECT_EQ(calls, (std::vector<std::string>{"7", "7"}));
}

TEST_F(KeyWidgetTest, SmallMoveStillTaps) {
    press(seven, centre());
    moveTo(seven, centre() + QPointF(1, 0));
    release(seven, centre() + QPointF(1, 0));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(KeyWidgetTest, PressMovedPastTheToleranceIsCancelled) {
    const QPointF away = centre() + QPointF(QApplication::startDragDistance() + 1, 0);
    press(seven, centre());
    moveTo(seven, away);
    EXPECT_FALSE(seven->isPressed());
    moveTo(seven, centre());  // coming back does not revive it
    release(seven, centre());
    EXPECT_FALSE(seven->isPressed());
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeyWidgetTest, OtherButtonsAndPressesBesideTheBodyDoNothing) {
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
        press(seven, centre(), button);
        EXPECT_FALSE(seven->isPressed());
        release(seven, centre(), button);
    }
    const QRectF body = seven->bodyRect();
    for (QPointF outside :
         {QPointF(body.center().x(), body.top() - 1), QPointF(body.left() - 1, body.center().y()),
          QPointF(body.center().x(), body.bottom() + 1)}) {
        press(seven, outside);
        EXPECT_FALSE(seven->isPressed());
        release(seven, outside);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeyWidgetTest, SecondaryButtonDuringAPressLeavesItAlone) {
    press(seven, centre());
    press(seven, centre(), Qt::RightButton);
    release(seven, centre(), Qt::RightButton);
    EXPECT_TRUE(seven->isPressed());
    release(seven, centre());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(KeyWidgetTest, HidingOrDisablingCancelsAPress) {
    press(seven, centre());
    seven->hide();
    EXPECT_FALSE(seven->isPressed());
    seven->show();
    release(seven, centre());

    press(seven, centre());
    seven->setEnabled(false);
    EXPECT_FALSE(seven->isPressed());
    seven->setEnabled(true);
    release(seven, centre());
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeyWidgetTest, ReversalAnimatesFromTheShownScaleOverTheFullDuration) {
    ManualAnimationClock clock;
    press(seven, centre());
    clock.advanceBy(30);
    const qreal midway = seven->shownScale();
    EXPECT_NEAR(midway, 0.98, 0.002);

    release(seven, centre());
    EXPECT_DOUBLE_EQ(seven->shownScale(), midway);  // no jump
    clock.advanceBy(30);
    EXPECT_NEAR(seven->shownScale(), (midway + 1.0) / 2, 0.002);
    EXPECT_TRUE(seven->isScaleAnimating());
    clock.advanceBy(30);
    EXPECT_DOUBLE_EQ(seven->shownScale(), 1.0);
    EXPECT_FALSE(seven->isScaleAnimating());
}

TEST_F(KeyWidgetTest, MissingCallbackIsHarmless) {
    KeyWidget mute(tableKey("7"), nullptr, &window);
    mute.setGeometry(0, 0, kKeyWidth, KeyWidget::kSlotHeight);
    press(&mute, mute.bodyRect().center());
    release(&mute, mute.bodyRect().center());
    EXPECT_FALSE(mute.isPressed());
    EXPECT_TRUE(calls.empty());
}

class KeyTouchTest : public KeyWidgetTest {
protected:
    std::unique_ptr<QPointingDevice> screen{QTest::createTouchDevice()};
    QPoint bodyCentre(KeyWidget* key) const { return key->bodyRect().center().toPoint(); }
};

TEST_F(KeyTouchTest, TouchTapActsOnceOnRelease) {
    QTest::touchEvent(&window, screen.get()).press(0, bodyCentre(seven), seven);
    EXPECT_TRUE(seven->isPressed());
    QTest::touchEvent(&window, screen.get()).release(0, bodyCentre(seven), seven);
    EXPECT_FALSE(seven->isPressed());
    EXPECT_EQ(calls, std::vector<std::string>{"7"});
}

TEST_F(KeyTouchTest, TwoFingersPressTwoKeysAndEachActsOnItsOwnRelease) {
    QTest::touchEvent(&window, screen.get()).press(0, bodyCentre(seven), seven);
    QTest::touchEvent(&window, screen.get()).stationary(0).press(1, bodyCentre(eight), eight);
    EXPECT_TRUE(seven->isPressed());
    EXPECT_TRUE(eight->isPressed());

    QTest::touchEvent(&window, screen.get()).stationary(0).release(1, bodyCentre(eight), eight);
    EXPECT_EQ(calls, std::vector<std::string>{"8"});
    EXPECT_TRUE(seven->isPressed());
    QTest::touchEvent(&window, screen.get()).release(0, bodyCentre(seven), seven);
    EXPECT_EQ(calls, (std::vector<std::string>{"8", "7"}));
}

TEST_F(KeyTouchTest, MovedTouchIsCancelled) {
    const QPoint away = bodyCentre(seven) + QPoint(QApplication::startDragDistance() + 1, 0);
    QTest::touchEvent(&window, screen.get()).press(0, bodyCentre(seven), seven);
    QTest::touchEvent(&window, screen.get()).move(0, away, seven);
    EXPECT_FALSE(seven->isPressed());
    QTest::touchEvent(&window, screen.get()).release(0, away, seven);
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeyTouchTest, MouseEventsMadeFromATouchDoNotActAgain) {
    const QPointF at = seven->bodyRect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, seven->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                          screen.get());
        QApplication::sendEvent(seven, &event);
        EXPECT_FALSE(seven->isPressed());
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeyTouchTest, CancelledTouchDoesNothing) {
    QTest::touchEvent(&window, screen.get()).press(0, bodyCentre(seven), seven);
    ASSERT_TRUE(seven->isPressed());
    QTouchEvent cancel(QEvent::TouchCancel, screen.get());
    QApplication::sendEvent(seven, &cancel);
    EXPECT_FALSE(seven->isPressed());
    QTest::touchEvent(&window, screen.get()).release(0, bodyCentre(seven), seven);
    EXPECT_TRUE(calls.empty());
}

// On the keypad at its natural width every caption fits its key as drawn, and the words are set
// smaller than the digits and symbols.
TEST(KeyCaption, EveryCaptionFitsAndWordsAreSmallerThanSymbols) {
    Keypad keypad(nullptr);
    keypad.resize(keypad.sizeHint());
    keypad.show();
    int largestWord = 0;
    int smallestSymbol = 1000;
    for (const KeyWidget* key : keypad.keys()) {
        const std::string_view label = key->calculatorKey().label;
        EXPECT_EQ(key->captionScale(), 1.0) << label;
        const bool word = label.size() > 1 && std::isupper(static_cast<unsigned char>(label[0]));
        const int size = KeyWidget::captionPixelSize(key->calculatorKey());
        if (word) {
            largestWord = std::max(largestWord, size);
        } else {
            smallestSymbol = std::min(smallestSymbol, size);
        }
    }
    EXPECT_GT(largestWord, 0);
    EXPECT_LT(largestWord, smallestSymbol);
}

TEST(KeyCaption, ShrinksToFitANarrowKeyAndNeverGrows) {
    KeyWidget clear(tableKey("CLEAR"), nullptr);
    clear.resize(300, KeyWidget::kSlotHeight);
    EXPECT_EQ(clear.captionScale(), 1.0);
    clear.resize(30, KeyWidget::kSlotHeight);
    EXPECT_GT(clear.captionScale(), 0.3);
    EXPECT_LT(clear.captionScale(), 1.0);
    clear.resize(2, KeyWidget::kSlotHeight);  // no room at all: nothing drawn, nothing breaks
    EXPECT_EQ(clear.captionScale(), 0.0);
    EXPECT_FALSE(clear.grab().isNull());
}

// Every key reads as a button with a name of its own that a screen reader can speak: plain words
// for the symbols, the digit itself for a digit. (Pressing keys by these names is a screen test.)
TEST(KeyAccessibility, KeysAreButtonsWithDistinctSpeakableNames) {
    std::set<QString> names;
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& entry : row) {
            KeyWidget key(entry, nullptr);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&key);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->role(), QAccessible::Button) << entry.label;
            const QString name = accessible->text(QAccessible::Name);
            EXPECT_TRUE(names.insert(name).second)
                << entry.label << " shares the name " << name.toStdString();
            const bool digit = entry.label.size() == 1 && entry.label[0] >= '0' && entry.label[0] <= '9';
            if (digit) {
                EXPECT_EQ(name, QString::fromLatin1(entry.label.data(), 1));
            } else {
                static const QRegularExpression kWords(QStringLiteral("^[A-Z][a-z]+( [a-z]+)*$"));
                EXPECT_TRUE(kWords.match(name).hasMatch())
                    << entry.label << " is named " << name.toStdString();
            }
        }
    }
    EXPECT_EQ(names.size(), 22u);
}

TEST(KeyAccessibility, PressActionTapsTheKey) {
    std::vector<std::string> calls;
    KeyWidget key(tableKey("\u00F7"), [&calls](const CalculatorKey& k) { calls.emplace_back(k.label); });
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&key);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(calls, std::vector<std::string>{"\u00F7"});
}

}  // namespace
