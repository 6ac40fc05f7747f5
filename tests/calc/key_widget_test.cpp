// One key: mouse and touch events routed to it through its window as taps or cancels, the scale
// animation, caption sizes and what assistive technology reads.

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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/keypad.h"
#include "calc/metrics.h"
#include "calc_test_support.h"
#include "calculator_widgets.h"

namespace {

// Both keys are 84 pixels wide, so the second starts at x = 84 and the window is 168 across with
// no gap between the slots.
constexpr int kKeyWidth = 84;

// Two keys side by side in a shown window, recording every key they report.
struct TwoKeys {
    // The callback given to both keys captures `this` and reads `seven` and `eight`. It runs only
    // when a key reports, by which time both pointers are set. The keys are children of `window`,
    // which deletes them, so the pointers are never freed here. The window has to be shown before
    // a test sends pointer events, because these go through its native window handle. The wait is
    // checked with EXPECT because googletest's ASSERT macros return from the function, which a
    // constructor does not allow.
    TwoKeys() {
        const auto record = [this](const CalculatorKey& key) {
            calls.emplace_back(key.label());
            // Overwritten by each call, so after several taps it tells only about the last one.
            pressedDuringCall = seven->isPressed() || eight->isPressed();
        };
        seven = new KeyWidget(tableKey("7"), record, &window);
        eight = new KeyWidget(tableKey("8"), record, &window);
        seven->setGeometry(0, 0, kKeyWidth, metrics::key::kSlotHeight);
        eight->setGeometry(kKeyWidth, 0, kKeyWidth, metrics::key::kSlotHeight);
        window.resize(2 * kKeyWidth, metrics::key::kSlotHeight);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Lists the keys from left to right, not in the order they were pressed: 8 held before 7 still
    // gives {"7", "8"}.
    std::vector<std::string> held() const {
        std::vector<std::string> keys;
        for (const KeyWidget* key : {seven, eight})
            if (key->isPressed()) keys.emplace_back(key->calculatorKey().label());
        return keys;
    }

    QWidget window;
    KeyWidget* seven = nullptr;
    KeyWidget* eight = nullptr;
    std::vector<std::string> calls;
    bool pressedDuringCall = false;
};

class KeyWidgetTest : public testing::Test, protected TwoKeys {
protected:
    // In the coordinates of `seven`. That key lies at the window's origin, so the same point also
    // holds for the window.
    QPointF centre() const { return seven->bodyRect().center(); }
};

TEST_F(KeyWidgetTest, TapShowsThePressedLookThenActsOnceOnRelease) {
    // Made before the press, so that it already governs the animation the press starts.
    ManualAnimationClock clock;
    press(seven, centre());
    EXPECT_TRUE(seven->isPressed());
    EXPECT_TRUE(calls.empty());
    clock.advanceBy(metrics::key::kPressDurationMs);
    EXPECT_DOUBLE_EQ(seven->pressScale(), metrics::key::kPressedScale);

    release(seven, centre());
    EXPECT_FALSE(seven->isPressed());
    EXPECT_EQ(calls, std::vector<std::string>{"7"});
    EXPECT_FALSE(pressedDuringCall);  // the released look comes first
    clock.advanceBy(metrics::key::kPressDurationMs);
    EXPECT_DOUBLE_EQ(seven->pressScale(), 1.0);
}

TEST_F(KeyWidgetTest, LongPressActsOnceAtRelease) {
    ManualAnimationClock clock;
    press(seven, centre());
    // Ten durations pass with the key held, so a key that repeated or acted on a timeout would
    // have filled `calls` by now.
    clock.advanceBy(10 * metrics::key::kPressDurationMs);  // long after the press has settled
    EXPECT_TRUE(seven->isPressed());
    EXPECT_TRUE(calls.empty());
    release(seven, centre());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(KeyWidgetTest, HidingOrDisablingCancelsAPress) {
    press(seven, centre());
    seven->hide();
    EXPECT_FALSE(seven->isPressed());
    seven->show();
    // This release comes with the key visible and enabled again. If hiding had only suspended the
    // press, it would complete a tap and report "7". The check of `calls` at the end covers this
    // release and the one after disabling.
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
    const qreal midway = seven->pressScale();
    // Half of a 60 ms press from 1.0 to 0.96 is 0.98.
    EXPECT_NEAR(midway, 0.98, 0.002);

    release(seven, centre());
    EXPECT_DOUBLE_EQ(seven->pressScale(), midway);  // no jump
    clock.advanceBy(30);
    // The way back starts at about 0.98 and again takes the full 60 ms, so 30 ms in it stands at
    // (0.98 + 1.0) / 2 = 0.99. A way back shortened to match the distance left would already have
    // reached 1.0 here.
    EXPECT_NEAR(seven->pressScale(), (midway + 1.0) / 2, 0.002);
    clock.advanceBy(30);
    EXPECT_DOUBLE_EQ(seven->pressScale(), 1.0);
    clock.advanceBy(90);  // over: the key stays at rest, nothing starts again
    EXPECT_DOUBLE_EQ(seven->pressScale(), 1.0);
}

TEST_F(KeyWidgetTest, MissingCallbackIsHarmless) {
    // A local child of the fixture's window: it is destroyed first and takes itself off the
    // parent's list, so the window does not delete it again.
    KeyWidget mute(tableKey("7"), nullptr, &window);
    mute.setGeometry(0, 0, kKeyWidth, metrics::key::kSlotHeight);
    press(&mute, mute.bodyRect().center());
    ASSERT_TRUE(mute.isPressed());  // so the release below is a tap, which finds no callback
    release(&mute, mute.bodyRect().center());
    EXPECT_FALSE(mute.isPressed());
}

// Mouse events made from a touch, by Qt or by the platform, neither press nor release a key: the
// touch itself does.
TEST_F(KeyWidgetTest, MouseEventsMadeFromATouchDoNotAct) {
    // The caller owns the device QTest creates, hence the unique_ptr.
    const std::unique_ptr<QPointingDevice> screen{QTest::createTouchDevice()};
    const QPointF at = centre();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Position and buttons are those of an ordinary left click; only the device, a touch
        // screen instead of a mouse, tells the key where the event came from. On release `buttons`
        // is empty, since it gives the state after the event.
        QMouseEvent event(type, at, at, seven->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                          screen.get());
        QApplication::sendEvent(seven, &event);
        // Checked after the press too, since a key that went down and came up without acting would
        // pass a check made only at the end.
        EXPECT_FALSE(seven->isPressed());
    }
    EXPECT_TRUE(calls.empty());
}

// Pointer events as a user makes them, sent to the window so that Qt routes them to the keys:
// the mouse grab, touch points found by position, mouse events Qt makes from unwanted touches.
enum class Pointer { Mouse, Touch };
// Not every action suits both pointers: a mouse Cancel and a touch DoubleClick change nothing.
enum class Action { Press, Move, Release, DoubleClick, Cancel };

// Mouse steps use `button` and ignore `touchId`; touch steps do the reverse. The helpers below
// fill in whichever half applies.
struct PointerStep {
    Pointer pointer;
    Action action;
    QPoint at;  // in the window
    Qt::MouseButton button = Qt::LeftButton;
    int touchId = 0;
};

PointerStep mouse(Action action, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    return {Pointer::Mouse, action, at, button};
}
// The position may be left out for Cancel, which takes back the touches as a whole and reads
// neither the id nor the place.
PointerStep touch(Action action, int id, QPoint at = {}) {
    return {Pointer::Touch, action, at, Qt::NoButton, id};
}

// Sends steps to a window through QTest, as the platform would, and lets go of every button and
// touch point still down when it is done, so that no case leaves Qt's pointer state to the next.
class PointerDriver {
public:
    // The `false` turns off automatic committing, so points gather in `_touches` until sendTouch()
    // commits them as one event.
    PointerDriver(QWindow* window, QPointingDevice* screen)
        : _window(window), _screen(screen), _touches(QTest::touchEvent(window, screen, false)) {}
    // A copy would let go of the same buttons and touch points a second time when destroyed.
    PointerDriver(const PointerDriver&) = delete;
    PointerDriver& operator=(const PointerDriver&) = delete;

    // Needs the window and the screen to be alive still, so both must be declared before the
    // driver. Only the four buttons listed are let go; a case that presses another one must add it
    // here.
    ~PointerDriver() {
        for (const Qt::MouseButton button :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton})
            if (_buttons.testFlag(button)) QTest::mouseRelease(_window, button, {}, _mouseAt);
        // Iterates over a copy, because each Release sent erases its point from `_touching`, which
        // would invalidate the loop's iterator.
        const std::map<int, QPoint> touching = _touching;
        for (const auto& [id, at] : touching) send(touch(Action::Release, id, at));
    }

    void send(const PointerStep& step) {
        if (step.pointer == Pointer::Mouse) {
            sendMouse(step);
        } else if (step.action == Action::Cancel) {
            // The system takes the touches back: the window hears it and tells the keys.
            QTouchEvent cancel(QEvent::TouchCancel, _screen);
            // `_touching` keeps the cancelled points, so a later Release step, or the destructor,
            // still sends their release. The case of a cancelled touch that must not tap relies on
            // this.
            QApplication::sendEvent(_window, &cancel);
        } else {
            sendTouch(step);
        }
    }

private:
    void sendMouse(const PointerStep& step) {
        // Remembered for every mouse step, so that the destructor releases buttons where the mouse
        // was last.
        _mouseAt = step.at;
        switch (step.action) {
            case Action::Press:
                QTest::mousePress(_window, step.button, {}, step.at);
                _buttons |= step.button;
                break;
            case Action::Move:
                QTest::mouseMove(_window, step.at);
                break;
            case Action::Release:
                QTest::mouseRelease(_window, step.button, {}, step.at);
                // Clears this button's bit alone: with left and right down, releasing right leaves
                // left recorded.
                _buttons &= ~Qt::MouseButtons(step.button);
                break;
            case Action::DoubleClick:
                // QTest sends both clicks whole, presses and releases, so no button stays down and
                // `_buttons` needs no change.
                QTest::mouseDClick(_window, step.button, {}, step.at);
                break;
            case Action::Cancel:
                break;
        }
    }

    // Every touch point still down is part of each touch event, as on a real screen.
    void sendTouch(const PointerStep& step) {
        // The step's own point is left out, as the switch below adds it with its new state. With
        // finger 0 down, pressing finger 1 gives one event holding 0 as stationary and 1 as
        // pressed.
        for (const auto& [id, at] : _touching)
            if (id != step.touchId) _touches.stationary(id);
        switch (step.action) {
            case Action::Press:
                _touches.press(step.touchId, step.at);
                _touching[step.touchId] = step.at;
                break;
            case Action::Move:
                _touches.move(step.touchId, step.at);
                _touching[step.touchId] = step.at;
                break;
            case Action::Release:
                _touches.release(step.touchId, step.at);
                // The release is still part of this event; from the next one on the point is gone.
                _touching.erase(step.touchId);
                break;
            case Action::DoubleClick:
            case Action::Cancel:
                break;
        }
        _touches.commit();
    }

    QWindow* _window;
    QPointingDevice* _screen;
    // One sequence serves the driver's whole life, because stationary() takes a point's place from
    // the event committed before.
    QTest::QTouchEventSequence _touches;
    // The points now down, by touch id, each with its last position in the window.
    std::map<int, QPoint> _touching;
    Qt::MouseButtons _buttons;
    QPoint _mouseAt;
};

struct PointerCase {
    const char* name;
    std::vector<PointerStep> steps;
    std::vector<std::string> calls;  // the keys reported, in order
    std::vector<std::string> held;   // the keys still held down at the end
};

// Each case plays its steps in a window of its own and compares both the keys reported and the
// keys still down. Checking `held` as well separates a press that was dropped from one still
// waiting for its release, as both leave `calls` empty.
TEST(KeyPointerEvents, ThroughTheWindow) {
    using enum Action;
    const TwoKeys layout;  // where the keys lie, the same in every case's window
    const QPoint seven = layout.seven->bodyRect().center().toPoint();
    // The second key's body is in its own coordinates; mapToParent() adds its offset, 84 in x, to
    // give a point in the window.
    const QPoint eight = layout.eight->mapToParent(layout.eight->bodyRect().center().toPoint());
    const QRect body = layout.seven->bodyRect().toRect();
    const QPoint above(seven.x(), body.top() - 1);
    const QPoint beside(body.left() - 1, seven.y());
    // QRect::bottom() is the last row inside the rectangle, so + 1 would be the first row outside
    // and + 2 is one further. For a body from y = 4 with 40 rows, bottom() is 43 and this point
    // lies at 45.
    const QPoint below(seven.x(), body.bottom() + 2);
    const QPoint nudged = seven + QPoint(1, 1);
    // One pixel beyond the drag distance. With a distance of 10 this is 11 to the right of the
    // centre, still inside the 84-pixel slot, so it is the distance moved and not leaving the key
    // that ends the press.
    const QPoint away = seven + QPoint(QApplication::startDragDistance() + 1, 0);

    const PointerCase cases[] = {
        {"click", {mouse(Press, seven), mouse(Release, seven)}, {"7"}, {}},
        {"press alone holds the key", {mouse(Press, seven)}, {}, {"7"}},
        {"small move still taps",
         {mouse(Press, seven), mouse(Move, nudged), mouse(Release, nudged)},
         {"7"},
         {}},
        {"move past the tolerance lets go at once", {mouse(Press, seven), mouse(Move, away)}, {}, {}},
        {"coming back does not revive it",
         {mouse(Press, seven), mouse(Move, away), mouse(Move, seven), mouse(Release, seven)},
         {},
         {}},
        {"released on the other key", {mouse(Press, seven), mouse(Release, eight)}, {}, {}},
        {"dragged onto the other key",
         {mouse(Press, seven), mouse(Move, eight), mouse(Release, eight)},
         {},
         {}},
        {"double click taps twice", {mouse(DoubleClick, seven)}, {"7", "7"}, {}},
        {"clicks on two keys",
         {mouse(Press, seven), mouse(Release, seven), mouse(Press, eight), mouse(Release, eight)},
         {"7", "8"},
         {}},
        {"other buttons do nothing",
         {mouse(Press, seven, Qt::RightButton), mouse(Release, seven, Qt::RightButton),
          mouse(Press, seven, Qt::MiddleButton), mouse(Release, seven, Qt::MiddleButton),
          mouse(Press, seven, Qt::BackButton), mouse(Release, seven, Qt::BackButton)},
         {},
         {}},
        {"presses beside the body do nothing",
         {mouse(Press, above), mouse(Release, above), mouse(Press, beside), mouse(Release, beside),
          mouse(Press, below), mouse(Release, below)},
         {},
         {}},
        {"another button during a press leaves it alone",
         {mouse(Press, seven), mouse(Press, seven, Qt::RightButton), mouse(Release, seven, Qt::RightButton),
          mouse(Release, seven)},
         {"7"},
         {}},
        {"touch tap", {touch(Press, 0, seven), touch(Release, 0, seven)}, {"7"}, {}},
        {"touch alone holds the key", {touch(Press, 0, seven)}, {}, {"7"}},
        {"small touch move still taps",
         {touch(Press, 0, seven), touch(Move, 0, nudged), touch(Release, 0, nudged)},
         {"7"},
         {}},
        {"moved touch lets go", {touch(Press, 0, seven), touch(Move, 0, away)}, {}, {}},
        {"moved touch does not tap",
         {touch(Press, 0, seven), touch(Move, 0, away), touch(Release, 0, away)},
         {},
         {}},
        {"two fingers hold two keys", {touch(Press, 0, seven), touch(Press, 1, eight)}, {}, {"7", "8"}},
        {"two fingers, each key acts on its own release",
         {touch(Press, 0, seven), touch(Press, 1, eight), touch(Release, 1, eight), touch(Release, 0, seven)},
         {"8", "7"},
         {}},
        {"a second finger cannot take the key",
         {touch(Press, 0, seven), touch(Press, 1, seven), touch(Release, 1, seven)},
         {},
         {"7"}},
        {"cancelled touch lets go", {touch(Press, 0, seven), touch(Cancel, 0)}, {}, {}},
        {"cancelled touch does not tap",
         {touch(Press, 0, seven), touch(Cancel, 0), touch(Release, 0, seven)},
         {},
         {}},
        {"touch beside the body does nothing", {touch(Press, 0, above), touch(Release, 0, above)}, {}, {}},
        {"a touch does not release the mouse's press",
         {mouse(Press, seven), touch(Press, 0, seven), touch(Release, 0, seven)},
         {},
         {"7"}},
        {"the mouse does not release a touch's press",
         {touch(Press, 0, seven), mouse(Press, seven), mouse(Release, seven)},
         {},
         {"7"}},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New keys, screen and driver for each case, declared in the order they depend on each
        // other: the driver goes first at the end of the round and can still send its releases.
        TwoKeys keys;
        const std::unique_ptr<QPointingDevice> screen{QTest::createTouchDevice()};
        PointerDriver driver(keys.window.windowHandle(), screen.get());
        for (const PointerStep& step : c.steps) driver.send(step);
        // Compared while the driver still holds what the case left down. Its destructor's releases
        // may make a held key report, which comes too late to alter these results.
        EXPECT_EQ(keys.calls, c.calls);
        EXPECT_EQ(keys.held(), c.held);
    }
}

// On the keypad at its natural width every caption fits its key as drawn, and the words are set
// smaller than the digits and symbols.
TEST(KeyCaption, EveryCaptionFitsAndWordsAreSmallerThanSymbols) {
    Keypad keypad(nullptr);
    keypad.resize(keypad.sizeHint());
    keypad.show();
    // Starting values that the first word and the first symbol replace.
    int largestWord = 0;
    int smallestSymbol = 1000;
    for (const KeyWidget* key : keysOf(keypad)) {
        const std::string_view label = key->calculatorKey().label();
        EXPECT_EQ(key->captionFit(), 1.0) << label;
        // Length alone is not enough: "÷" is one character but two bytes in UTF-8. The first byte
        // must also be a capital letter. The cast matters because std::isupper is undefined for
        // negative values, which such bytes have where char is signed.
        const bool word = label.size() > 1 && std::isupper(static_cast<unsigned char>(label[0]));
        const int size = KeyWidget::captionPixelSize(key->calculatorKey());
        if (word) {
            largestWord = std::max(largestWord, size);
        } else {
            smallestSymbol = std::min(smallestSymbol, size);
        }
    }
    // Without this, finding no word at all would leave 0, and the comparison below would pass
    // without testing anything.
    EXPECT_GT(largestWord, 0);
    EXPECT_LT(largestWord, smallestSymbol);
}

TEST(KeyCaption, ShrinksToFitANarrowKeyAndNeverGrows) {
    KeyWidget clear(tableKey("CLEAR"), nullptr);
    clear.resize(300, metrics::key::kSlotHeight);
    // Far more room than the caption needs, yet the factor stops at 1.0.
    EXPECT_EQ(clear.captionFit(), 1.0);
    clear.resize(30, metrics::key::kSlotHeight);
    EXPECT_GT(clear.captionFit(), 0.3);
    EXPECT_LT(clear.captionFit(), 1.0);
    clear.resize(2, metrics::key::kSlotHeight);  // no room at all: nothing drawn, nothing breaks
    EXPECT_EQ(clear.captionFit(), 0.0);
    // grab() runs the painting code with a fit of 0.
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
            // ASSERT, not EXPECT: the lines below dereference the pointer, so the test must stop
            // here if it is null.
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->role(), QAccessible::Button) << entry.label();
            const QString name = accessible->text(QAccessible::Name);
            // insert() returns false in `second` when the name is already in the set, so the
            // message names the second of two keys that clash.
            EXPECT_TRUE(names.insert(name).second)
                << entry.label() << " shares the name " << name.toStdString();
            const bool digit =
                entry.label().size() == 1 && entry.label()[0] >= '0' && entry.label()[0] <= '9';
            if (digit) {
                // The length is passed because a string_view need not end in a null character.
                EXPECT_EQ(name, QString::fromLatin1(entry.label().data(), 1));
            } else {
                // A capitalised word, then any number of lower-case words: "Change sign" would
                // match, while "CLEAR" or a bare symbol would not. Static, so the pattern is built
                // once for all keys.
                static const QRegularExpression kWords(QStringLiteral("^[A-Z][a-z]+( [a-z]+)*$"));
                EXPECT_TRUE(kWords.match(name).hasMatch())
                    << entry.label() << " is named " << name.toStdString();
            }
        }
    }
    // Pins the size of the key table as well: adding or removing a key means changing this number.
    EXPECT_EQ(names.size(), 22u);
}

TEST(KeyAccessibility, PressActionTapsTheKey) {
    std::vector<std::string> calls;
    KeyWidget key(tableKey("\u00F7"), [&calls](const CalculatorKey& k) { calls.emplace_back(k.label()); });
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&key);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Read straight after doAction() with no event loop in between, so the action has to report
    // the key before it returns.
    EXPECT_EQ(calls, std::vector<std::string>{"\u00F7"});
}

}  // namespace
