#pragma once

// The whole calculator screen shown in an offscreen window, with helpers that press its keys and
// drag across it through the window, where real pointer events arrive and find their widget.

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "calc/display.h"
#include "calc/key_widget.h"
#include "calculator_widgets.h"
#include "channel/method_channel.h"
#include "key_sequence.h"
#include "pump.h"

class ScreenFixture : public testing::Test {
protected:
    // At its natural size unless told otherwise.
    void showScreen(QSize size = {}) {
        screen.resize(size.isValid() ? size : screen.sizeHint());
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }

    QWindow* window() { return screen.windowHandle(); }

    DisplayPanel* display() { return screen.findChild<DisplayPanel*>(); }

    KeyWidget* key(std::string_view label) { return findKey(screen, label); }

    // The centre of a key's body, where a tap lands, in the window's coordinates.
    QPoint centreOf(KeyWidget* key) { return key->mapTo(&screen, key->bodyRect().center().toPoint()); }

    void tap(std::string_view label) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(key(label)));
    }

    void tapKeys(std::string_view sequence) {
        for (const std::string& label : keySequence(sequence)) tap(label);
    }

    // Presses at `from`, moves through `path` with the button held, and releases at its end (a
    // tap when `path` is empty); then lets the requests it sent, if any, be delivered.
    void drag(QPoint from, const std::vector<QPoint>& path = {}) {
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QPoint at = from;
        for (const QPoint to : path) QTest::mouseMove(window(), at = to);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
        pumpEvents();
    }

    BinaryMessenger messenger;
    RPNCalculator screen{messenger};
};
