#include <QDir>
#include <QProcessEnvironment>
#include <QString>

#include <stdlib.h>

#include "test_platform.h"

namespace {

// Qt reads some variables from the C runtime's narrow environment and some from its wide one:
// set both.
void setVariable(const QString& name, const QString& value) {
    qputenv(name.toLocal8Bit(), value.toLocal8Bit());
    _wputenv_s(reinterpret_cast<const wchar_t*>(name.utf16()),
               reinterpret_cast<const wchar_t*>(value.utf16()));
}

}  // namespace

// On Windows the widget tests run offscreen as well. Wine hands no QT_ variable to the program:
// its test runner (cmake/toolchains/wine-run.sh) passes each as RPN_FORWARD_QT_..., restored
// here. The offscreen platform reads fonts from a folder only: the system's.
void preparePlatformEnvironment() {
    const QString forwarded = QStringLiteral("RPN_FORWARD_");
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(forwarded)) setVariable(name.mid(forwarded.size()), environment.value(name));
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR")) {
        const QString fonts = QDir(qEnvironmentVariable("WINDIR")).filePath(QStringLiteral("Fonts"));
        setVariable(QStringLiteral("QT_QPA_FONTDIR"), QDir::toNativeSeparators(fonts));
    }
}

// Windows draws text with its own fonts.
bool referenceImagesApply() {
    return false;
}
