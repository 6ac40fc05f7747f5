#include <QApplication>
#include <QFont>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <system_error>

#include "app/font_config_warm_up.h"
#include "app/thread_locale.h"

namespace {

// Qt's name for the generic family when no desktop theme names a font.
constexpr char kGenericSans[] = "Sans Serif";

// The family fontconfig gives the generic name first, as Qt's own fallback search finds it: the
// same substitutions, and the locale's language.
std::string resolveFamily(const char* generic) {
    std::string family;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

}  // namespace

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        _thread = std::thread([this] {
            // Fontconfig parses numbers while QApplication's constructor sets the process's locale.
            const ThreadCLocale locale;
            if (!locale) return;
            FcInit();
            _sansFamily = resolveFamily(kGenericSans);
        });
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
