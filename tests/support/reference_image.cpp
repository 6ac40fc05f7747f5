/*
 * Draws a widget into an image and checks an image against a stored PNG, or writes that PNG when
 * RPN_UPDATE_IMAGES is set. expectMatchesReference builds the file's path from a name and the
 * pixel ratio, then leaves the work to expectMatchesFile. Rendering and loaded PNG both end in
 * Format_ARGB32, so their formats agree when compared.
 */
#include "reference_image.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "test_platform.h"

namespace reference_image {

QImage render(QWidget& widget) {
    const qreal dpr = widget.devicePixelRatioF();
    QImage image((QSizeF(widget.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage's pixels are uninitialised, and DrawChildren without DrawWindowBackground
    // paints no backdrop over them.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

void expectMatchesFile(const QImage& image, const QString& reference, const QString& actualDir) {
    if (qEnvironmentVariableIsSet("RPN_UPDATE_IMAGES")) {
        QDir().mkpath(QFileInfo(reference).absolutePath());
        EXPECT_TRUE(image.save(reference)) << reference.toStdString();
        return;
    }
    // GTEST_SKIP returns from this function only; the calling test runs on.
    if (!referenceImagesApply())
        GTEST_SKIP() << "the references hold Linux's fonts; this platform draws its own";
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

void expectMatchesReference(const QImage& image, const char* name) {
    const qreal dpr = image.devicePixelRatio();
    if (dpr != 1.0 && dpr != 2.0) return;
    const QString file = QStringLiteral("%1@%2x.png").arg(QString::fromLatin1(name)).arg(dpr);
    expectMatchesFile(image, QDir(QStringLiteral(RPN_REFERENCE_IMAGES_DIR)).filePath(file),
                      QStringLiteral(RPN_ACTUAL_IMAGES_DIR));
}

}  // namespace reference_image
