/*
 * Checks that scale factors below 1 are kept from Qt. The first test runs the rule on plain
 * settings from a table, comparing what is left of them and the text naming what was refused. The
 * second goes through the process environment and ends at a window's pixel ratio, so it has to
 * change the variables before it builds the QGuiApplication, which reads them.
 */
#include "app/scale_factor.h"

#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
    const char* name;
    ScaleFactorSettings asked;
    // A global factor below 1 ends up unset, but a screen's entry becomes 1 where it stands,
    // because unnamed entries count by position: "0.75;2;0.5" gives "1;2;1".
    ScaleFactorSettings drawn;
    std::string refused;
};

TEST(ScaleFactor, FactorsBelowOneAreRaisedToOneAndNamed) {
    const std::nullopt_t unset = std::nullopt;
    const Case cases[] = {
        {"nothing set", {unset, unset}, {unset, unset}, ""},
        {"factors of 1 and above", {"1", "1.25;2"}, {"1", "1.25;2"}, ""},
        {"a global factor below 1 is dropped", {"0.88", unset}, {unset, unset}, "QT_SCALE_FACTOR=0.88"},
        {"blanks around it, as Qt reads it", {" 0.75 ", unset}, {unset, unset}, "QT_SCALE_FACTOR= 0.75 "},
        {"what Qt ignores is left alone", {"0,5", "x=abc;0;-1"}, {"0,5", "x=abc;0;-1"}, ""},
        {"screens by place",
         {unset, "0.75;2;0.5"},
         {unset, "1;2;1"},
         "QT_SCREEN_SCALE_FACTORS 0.75, QT_SCREEN_SCALE_FACTORS 0.5"},
        {"screens by name",
         {unset, "DP-1=0.8;HDMI-1=2"},
         {unset, "DP-1=1;HDMI-1=2"},
         "QT_SCREEN_SCALE_FACTORS DP-1=0.8"},
        {"both at once", {"0.5", "eDP-1=1.5"}, {unset, "eDP-1=1.5"}, "QT_SCALE_FACTOR=0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaisedScaleFactors raised = raiseScaleFactorsBelowOne(c.asked);
        EXPECT_EQ(raised.settings, c.drawn);
        EXPECT_EQ(raised.refused, c.refused);
    }
}

// Raised before the application is built, the factor Qt draws at is 1, and standard error says
// why in one line.
TEST(ScaleFactor, TheApplicationDrawsAtOneWhenAFactorBelowOneIsSet) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "0.75");
    // A value inherited from the shell would otherwise scale the window too, or add to the
    // expected message.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    testing::internal::CaptureStderr();
    keepScaleFactorsAtLeastOne();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "rpn-calculator: drawing at scale factor 1 instead of QT_SCALE_FACTOR=0.75: Qt cannot draw "
              "windows below 1\n");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));

    // QGuiApplication keeps references to these, so they are declared before it and outlive it.
    int argc = 1;
    char name[] = "scale_factor_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QWindow window;
    window.resize(100, 100);
    window.show();
    EXPECT_EQ(window.devicePixelRatio(), 1.0);
}

}  // namespace
