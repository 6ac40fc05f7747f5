#pragma once

// Qt 6.4 cannot draw a window at a device pixel ratio below 1: QPainter takes any ratio under 1
// as 1, so every widget is painted too large for its window and cut off, and images meant for
// the smaller size come out empty. A screen's own DPI never gives Qt a factor below 1; the
// factors a user sets (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) can. The program raises those to
// 1 before the application is built and says so once on standard error.

#include <optional>
#include <string>

struct ScaleFactorSettings {
    std::optional<std::string> scaleFactor;         // QT_SCALE_FACTOR, nothing when unset
    std::optional<std::string> screenScaleFactors;  // QT_SCREEN_SCALE_FACTORS: "1.5;2" or "DP-1=2;HDMI-1=1"
    bool operator==(const ScaleFactorSettings&) const = default;
};

struct RaisedScaleFactors {
    ScaleFactorSettings settings;  // what Qt must read instead
    std::string refused;           // the factors below 1 as they were set, or empty when none was
};

// Each factor that Qt would take and that lies below 1 becomes 1; everything else stays as it is.
RaisedScaleFactors raiseScaleFactorsBelowOne(const ScaleFactorSettings& asked);

// Applies the above to the environment and prints one line on standard error when it raised a
// factor. Call first thing in main, before any thread starts: it may change the environment.
void keepScaleFactorsAtLeastOne();
