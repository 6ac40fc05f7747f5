// A zoomed face is the natural face drawn smaller, so at every pixel ratio and zoom it must look
// like the natural face at the same device size: drawn at the ratio zoom × ratio where Qt draws
// that (1 and above), else drawn at ratio 2 and resampled to the zoomed size. Each ratio of the
// grid is an offscreen screen of that device pixel ratio. Before shadows were blurred at their
// zoomed size, up to 15 % of the blocks differed below zoom × ratio 1 (a hard box beside every
// key); a window drawn at ratio 0.75 differed in half its blocks.

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "calc/calculator.h"
#include "calc/metrics.h"
#include "channel/method_channel.h"
#include "image_difference.h"
#include "pump.h"

namespace {

// The column's height at zoom 1, which fixes each zoom's window height before any widget exists.
constexpr int kNaturalHeight = 569;

// A device pixel ratio as a fraction, which also names its screen.
struct Ratio {
    int numerator;
    int denominator;
    qreal value() const { return qreal(numerator) / denominator; }
};

const std::vector<Ratio> kRatios = {{3, 4}, {1, 1}, {5, 4}, {3, 2}, {2, 1}};
const std::vector<qreal> kZooms = {1, 0.9, 0.75, 0.6, 0.5};

// Qt cannot draw below 1, so the program draws a factor below 1 at 1 (its start-up raises it).
Ratio drawnRatio(Ratio asked) {
    return asked.value() < 1 ? Ratio{1, 1} : asked;
}

int heightAt(qreal zoom) {
    return qRound(kNaturalHeight * zoom);
}

// The natural face as large as the zoomed one: ratio × height / natural height.
Ratio naturalRatioFor(Ratio ratio, int height) {
    return {ratio.numerator * height, ratio.denominator * kNaturalHeight};
}

QString screenName(Ratio ratio) {
    return QStringLiteral("%1/%2").arg(ratio.numerator).arg(ratio.denominator);
}

// Every screen the grid draws on, side by side, the one at ratio 1 first (the primary).
std::vector<Ratio> gridScreens() {
    std::vector<Ratio> screens = {{1, 1}};
    const auto add = [&screens](Ratio ratio) {
        if (std::none_of(screens.begin(), screens.end(),
                         [ratio](Ratio known) { return screenName(known) == screenName(ratio); }))
            screens.push_back(ratio);
    };
    for (const Ratio ratio : kRatios) {
        add(drawnRatio(ratio));
        for (const qreal zoom : kZooms) add(naturalRatioFor(drawnRatio(ratio), heightAt(zoom)));
    }
    return screens;
}

// The offscreen platform reads its screens from a file named in QT_QPA_PLATFORM, before the
// application exists: this environment is set up before the one that builds it. The file lies in
// the working folder, named without a path, because the platform's options are split at colons.
class GridScreensEnvironment : public testing::Environment {
public:
    void SetUp() override {
        QJsonArray screens;
        int x = 0;
        for (const Ratio ratio : gridScreens()) {
            screens.append(QJsonObject{{"name", screenName(ratio)},
                                       {"x", x},
                                       {"y", 0},
                                       {"width", 4000},
                                       {"height", 4000},
                                       {"logicalDpi", 96},
                                       {"logicalBaseDpi", 96},
                                       {"dpr", ratio.value()}});
            x += 4000;
        }
        const QString file = QStringLiteral("zoom_grid_screens.json");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
        out.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLatin1());
    }
};

const testing::Environment* const kGridScreens =
    testing::AddGlobalTestEnvironment(new GridScreensEnvironment);

QScreen* screenAt(Ratio ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == screenName(ratio)) return screen;
    ADD_FAILURE() << "no screen " << screenName(ratio).toStdString();
    return QGuiApplication::primaryScreen();
}

// The whole window shown `size` large on `screen`, rendered at the ratio it is drawn at.
QImage renderFace(QScreen* screen, QSize size) {
    BinaryMessenger messenger;
    RPNCalculator face(messenger);
    face.setScreen(screen);
    face.move(screen->geometry().topLeft() + QPoint(40, 40));
    face.resize(size);
    face.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&face));
    pumpEvents();  // the display lays its lines out once shown
    EXPECT_EQ(face.screen(), screen);
    const qreal dpr = face.devicePixelRatioF();
    QImage image((QSizeF(face.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    face.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QSize naturalSize() {
    return {metrics::body::kMaxWidth, kNaturalHeight};
}

TEST(ZoomGridTest, ZoomedFacesLookLikeTheNaturalFaceAtTheSameDeviceSize) {
    {
        BinaryMessenger messenger;
        ASSERT_EQ(RPNCalculator(messenger).sizeHint(), naturalSize());
    }
    // Resampled from ratio 2, where edges and glyphs are finer than any zoom of the grid.
    const QImage naturalAtTwo = renderFace(screenAt({2, 1}), naturalSize());
    for (const Ratio ratio : kRatios) {
        const Ratio drawn = drawnRatio(ratio);
        QScreen* screen = screenAt(drawn);
        EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), drawn.value());
        for (const qreal zoom : kZooms) {
            const int height = heightAt(zoom);
            SCOPED_TRACE(testing::Message() << "ratio " << ratio.value() << ", zoom " << zoom);
            // As the window host opens it on a short screen: the width in proportion.
            const QSize size(qRound(qreal(metrics::body::kMaxWidth) * height / kNaturalHeight), height);
            const QImage zoomed = renderFace(screen, size);

            const Ratio natural = naturalRatioFor(drawn, height);
            const bool drawable = natural.value() >= 1;
            const QImage expected = drawable ? renderFace(screenAt(natural), naturalSize())
                                             : naturalAtTwo.scaled(zoomed.size(), Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation);
            const image_difference::Figures figures = image_difference::between(zoomed, expected);
            std::printf(
                "ratio %.2f zoom %.2f, natural face at %.3f %s: %.2f %% of blocks differ, worst %.1f\n",
                ratio.value(), zoom, natural.value(), drawable ? "drawn" : "resampled",
                figures.differingShare, figures.worstBlock);
            EXPECT_LE(figures.differingShare, image_difference::kShare);
        }
    }
}

}  // namespace
