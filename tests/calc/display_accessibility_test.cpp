// The display's change announcements as Qt hands them to a screen-reader bridge, recorded where
// Qt's accessibility is live (X11 with the accessibility bus; see accessibility_session.sh), and
// checked against what each bridge passes on: Qt's Windows UI Automation bridge turns a value
// change whose value is text into a change of the element's value, and reads that value from the
// element's value text unless its role is static text; AT-SPI reads a name change.

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/display.h"

namespace {

using Bridge = DisplayPanel::ScreenReaderBridge;

// One event as the bridge receives it: the value travels only with a value change.
struct Recorded {
    QAccessible::Event type;
    QObject* object;
    QVariant value;
};

// Filled by the handler, which Qt takes as a plain function.
std::vector<Recorded> recorded;

void record(QAccessibleEvent* event) {
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    recorded.push_back({event->type(), event->object(), value});
}

// Records every accessibility event instead of the platform's bridge while it lives.
class AccessibilityRecorder {
public:
    AccessibilityRecorder() : _previous(QAccessible::installUpdateHandler(record)) { recorded.clear(); }
    ~AccessibilityRecorder() { QAccessible::installUpdateHandler(_previous); }
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    // The events of this type that came from `object`.
    std::vector<Recorded> of(QAccessible::Event type, const QObject* object) const {
        std::vector<Recorded> found;
        for (const Recorded& event : recorded)
            if (event.type == type && event.object == object) found.push_back(event);
        return found;
    }

private:
    QAccessible::UpdateHandler _previous;
};

class DisplayAccessibilityLive : public testing::Test {
protected:
    void SetUp() override {
        // The bridge turns active once it has reached the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility did not turn active: run under accessibility_session.sh";
    }
};

// Lines shown one after the other, and whether the bottom line changed at each.
struct Step {
    std::vector<std::string> lines;
    bool bottomChanged;
};

const std::vector<Step> kSteps = {
    {{"", "", "7"}, true},      // an entry
    {{"", "7", "7"}, false},    // ENTER: the same bottom line, the stack above it changed
    {{"", "", "14"}, true},     // a result
    {{"", "", "Error"}, true},  // a message
    {{"", "", ""}, true},       // cleared
};

TEST_F(DisplayAccessibilityLive, UiAutomationHearsEachNewBottomLineAsAValueChange) {
    DisplayPanel display(nullptr, Bridge::UiAutomation);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
    ASSERT_NE(accessible, nullptr);
    // Qt's bridge offers the value pattern to every role but static text.
    EXPECT_NE(accessible->role(), QAccessible::StaticText);
    for (const Step& step : kSteps) {
        const QString bottom = QString::fromStdString(step.lines.back());
        SCOPED_TRACE(bottom.toStdString());
        AccessibilityRecorder recorder;
        display.setLines(step.lines);
        const std::vector<Recorded> changes = recorder.of(QAccessible::ValueChanged, &display);
        if (!step.bottomChanged) {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].value.typeId(), QMetaType::QString);
        EXPECT_EQ(changes[0].value.toString(), bottom);
        // What a client then reads through the value pattern.
        EXPECT_EQ(accessible->text(QAccessible::Value), bottom);
    }
}

TEST_F(DisplayAccessibilityLive, AtSpiHearsEachNewBottomLineAsANameChangeAndNoValueChange) {
    DisplayPanel display(nullptr, Bridge::AtSpi);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
    ASSERT_NE(accessible, nullptr);
    // AT-SPI warns of a value change from an element without a numeric value interface.
    ASSERT_EQ(accessible->valueInterface(), nullptr);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.lines.back());
        AccessibilityRecorder recorder;
        display.setLines(step.lines);
        EXPECT_EQ(recorder.of(QAccessible::NameChanged, &display).size(), step.bottomChanged ? 1u : 0u);
        EXPECT_TRUE(recorder.of(QAccessible::ValueChanged, &display).empty());
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromStdString(step.lines.back()));
    }
}

// On AT-SPI, Orca speaks a notification as it is shown, whatever has focus: each new bottom line of
// a shown panel shows one named with it, and a change above the bottom line shows none.
TEST_F(DisplayAccessibilityLive, AtSpiShowsANotificationNamedWithEachNewBottomLine) {
    if (screen_reader::platformBridge() != Bridge::AtSpi) GTEST_SKIP() << "AT-SPI only";
    DisplayPanel display;
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    for (const Step& step : kSteps) {
        const QString bottom = QString::fromStdString(step.lines.back());
        SCOPED_TRACE(bottom.toStdString());
        AccessibilityRecorder recorder;
        display.setLines(step.lines);
        std::vector<QString> shown;
        for (const Recorded& event : recorded) {
            if (event.type != QAccessible::ObjectShow) continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(event.object);
            ASSERT_NE(accessible, nullptr);
            if (accessible->role() == QAccessible::Notification)
                shown.push_back(accessible->text(QAccessible::Name));
        }
        EXPECT_EQ(shown, step.bottomChanged ? std::vector<QString>{bottom} : std::vector<QString>{});
    }
}

}  // namespace
