#pragma once

// Renderings compared byte for byte with reference PNGs. With RPN_UPDATE_IMAGES set, each
// rendering is written as its reference instead (scripts/update-images.sh).

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace reference_image {

// Whether this platform draws text as the references hold it (Linux's fonts); where it does not,
// renderings are made but not compared.
bool referencesApply();

// The widget and its children alone on a transparent background, at the widget's pixel ratio.
inline QImage render(QWidget& widget) {
    const qreal dpr = widget.devicePixelRatioF();
    QImage image((QSizeF(widget.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Compares with the PNG at `reference`; a differing rendering is saved under `actualDir`.
inline void expectMatchesFile(const QImage& image, const QString& reference, const QString& actualDir) {
    if (qEnvironmentVariableIsSet("RPN_UPDATE_IMAGES")) {
        QDir().mkpath(QFileInfo(reference).absolutePath());
        EXPECT_TRUE(image.save(reference)) << reference.toStdString();
        return;
    }
    if (!referencesApply()) return;
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference image " << reference.toStdString();
    if (expected.size() != image.size() || expected != image) {
        const QString actual = QDir(actualDir).filePath(QFileInfo(reference).fileName());
        QDir().mkpath(actualDir);
        image.save(actual);
        ADD_FAILURE() << "rendering differs from " << reference.toStdString() << "; it is in "
                      << actual.toStdString();
    }
}

// References are kept for pixel ratios 1 and 2 as `name@1x.png` and `name@2x.png`; at any other
// ratio there is nothing to compare.
inline void expectMatchesReference(const QImage& image, const QString& name, const QString& referenceDir,
                                   const QString& actualDir) {
    const qreal dpr = image.devicePixelRatio();
    if (dpr != 1.0 && dpr != 2.0) return;
    const QString file = QStringLiteral("%1@%2x.png").arg(name).arg(dpr);
    expectMatchesFile(image, QDir(referenceDir).filePath(file), actualDir);
}

}  // namespace reference_image
