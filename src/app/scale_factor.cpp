#include "app/scale_factor.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>

namespace {

const char* const kScaleFactor = "QT_SCALE_FACTOR";
const char* const kScreenScaleFactors = "QT_SCREEN_SCALE_FACTORS";

// Read as Qt reads a factor: a number in the C locale, blanks around it allowed; Qt ignores any
// other text and any factor not above 0.
bool isBelowOne(const QByteArray& text) {
    bool ok = false;
    const double factor = text.toDouble(&ok);
    return ok && factor > 0 && factor < 1;
}

std::optional<std::string> environment(const char* name) {
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qgetenv(name).toStdString();
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
        qputenv(name, QByteArray::fromStdString(*value));
    else
        qunsetenv(name);
}

}  // namespace

RaisedScaleFactors raiseScaleFactorsBelowOne(const ScaleFactorSettings& asked) {
    RaisedScaleFactors raised{asked, {}};
    const auto refuse = [&raised](const std::string& what) {
        raised.refused += (raised.refused.empty() ? "" : ", ") + what;
    };
    // Unset, the global factor is 1.
    if (asked.scaleFactor && isBelowOne(QByteArray::fromStdString(*asked.scaleFactor))) {
        raised.settings.scaleFactor.reset();
        refuse(std::string(kScaleFactor) + "=" + *asked.scaleFactor);
    }
    // Entries split at ';', each a factor for the screen of its place or "name=factor" for the
    // screen of that name.
    if (asked.screenScaleFactors) {
        QList<QByteArray> entries = QByteArray::fromStdString(*asked.screenScaleFactors).split(';');
        bool changed = false;
        for (QByteArray& entry : entries) {
            const qsizetype equals = entry.lastIndexOf('=');
            const qsizetype start = equals > 0 ? equals + 1 : 0;
            if (!isBelowOne(entry.mid(start))) continue;
            refuse(std::string(kScreenScaleFactors) + " " + entry.toStdString());
            entry = entry.left(start) + "1";
            changed = true;
        }
        if (changed) raised.settings.screenScaleFactors = entries.join(';').toStdString();
    }
    return raised;
}

void keepScaleFactorsAtLeastOne() {
    const RaisedScaleFactors raised =
        raiseScaleFactorsBelowOne({environment(kScaleFactor), environment(kScreenScaleFactors)});
    if (raised.refused.empty()) return;
    setEnvironment(kScaleFactor, raised.settings.scaleFactor);
    setEnvironment(kScreenScaleFactors, raised.settings.screenScaleFactors);
    std::fprintf(stderr,
                 "rpn-calculator: drawing at scale factor 1 instead of %s: Qt cannot draw windows below 1\n",
                 raised.refused.c_str());
}
