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
    // Under a memory limit the thread's reservations could leave Qt itself short (its own
    // threads failing to start, fontconfig failing mid-parse): Qt then loads the configuration
    // on the main thread, as any Qt program does.
    if (!native_start_up::hasFontConfiguration() || native_start_up::memoryIsLimited()) return;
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
