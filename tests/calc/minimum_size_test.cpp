// The calculator at its minimum size, the smallest its window lets it be.

#include <QTest>
#include <QtMath>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "calc/calculator.h"
#include "calc/key_widget.h"
#include "calc/metrics.h"
#include "calc/zoom.h"
#include "calculator_widgets.h"
#include "pump.h"

namespace {

QRect geometryIn(const QWidget& window, const QWidget& child) {
    return {child.mapTo(&window, QPoint(0, 0)), child.size()};
}

TEST(MinimumSize, NothingOverlapsAndEveryCaptionFitsAtTheSmallestWindow) {
    BinaryMessenger messenger;
    RPNCalculator screen(messenger);
    const QSize minimum = screen.minimumSizeHint();
    EXPECT_LT(minimum.width(), metrics::body::kMaxWidth);
    // The column at the smallest zoom: the whole of it still shows.
    EXPECT_EQ(minimum.height(), qCeil(screen.sizeHint().height() * kMinZoom));
    screen.resize(minimum);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    pumpEvents();

    // The title bar's items lie side by side inside the body, apart from each other.
    const std::pair<const char*, const QWidget*> parts[] = {
        {"title", screen.findChild<QWidget*>(QStringLiteral("title"))},
        {"Minimize", findTitleButton(screen, QStringLiteral("Minimize"))},
        {"Close", findTitleButton(screen, QStringLiteral("Close"))},
    };
    std::vector<std::pair<const char*, QRect>> items;
    for (const auto& [name, item] : parts) {
        ASSERT_TRUE(item) << name;
        items.emplace_back(name, geometryIn(screen, *item));
    }
    const QRect body = screen.bodyOutline().boundingRect().toRect();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(body.contains(items[i].second)) << items[i].first;
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(items[i].second.intersects(items[j].second))
                << items[i].first << " and " << items[j].first;
    }

    // Every key shows its caption, shrunk where the key is narrow, and lies inside the body. How
    // far the longest captions shrink depends on the font (DejaVu Sans here, Tahoma under Wine):
    // none may shrink below a third of its size.
    const auto keys = screen.findChildren<KeyWidget*>();
    ASSERT_EQ(keys.size(), 22);
    for (const KeyWidget* key : keys) {
        EXPECT_GT(key->captionFit(), 1.0 / 3) << key->calculatorKey().label();
        EXPECT_TRUE(body.contains(geometryIn(screen, *key))) << key->calculatorKey().label();
    }
}

}  // namespace
