#pragma once

// Renderings compared byte for byte with reference PNGs. With RPN_UPDATE_IMAGES set, each
// rendering is written as its reference instead (scripts/update-images.sh).

#include <QImage>
#include <QString>
#include <QWidget>

namespace reference_image {

// The widget and its children alone on a transparent background, at the widget's pixel ratio.
QImage render(QWidget& widget);

// Compares with the PNG at `reference`; a differing rendering is saved under `actualDir`. Where
// the platform draws text unlike the references, the test is reported as skipped.
void expectMatchesFile(const QImage& image, const QString& reference, const QString& actualDir);

// Compares with `name@1x.png` or `name@2x.png` in the test program's reference folder
// (RPN_REFERENCE_IMAGES_DIR), saving a differing rendering in RPN_ACTUAL_IMAGES_DIR; at any other
// pixel ratio there is nothing to compare.
void expectMatchesReference(const QImage& image, const char* name);

}  // namespace reference_image
