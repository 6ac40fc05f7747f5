#include "app/font_config_warm_up.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include <system_error>

#include "app/native_start_up.h"

namespace {

// Qt's name for the generic family when no desktop theme names a font.
constexpr char kGenericSans[] = "Sans Serif";

}  // namespace

FontConfigWarmUp::FontConfigWarmUp() {
    if (!native_start_up::hasFontConfiguration()) return;
    try {
        _thread = std::thread([this] { _sansFamily = native_start_up::loadFontConfiguration(kGenericSans); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself when it first needs a font.
    }
}

void FontConfigWarmUp::nameDefaultFamily() {
    wait();
    QFont font = QApplication::font();
    if (_sansFamily.empty() || font.families() != QStringList{QString::fromLatin1(kGenericSans)}) return;
    font.setFamilies({QString::fromStdString(_sansFamily)});
    QApplication::setFont(font);
}
