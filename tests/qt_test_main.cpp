// GoogleTest main for tests that need a QApplication. The application is created only when the
// tests run, so listing them at build time needs no display; like the program, it installs the
// calculator's accessible interfaces first.

#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <memory>
#ifdef Q_OS_WIN
#include <stdlib.h>
#endif

#include "calc/accessibility.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    QtApplicationEnvironment(int& argc, char** argv) : _argc(argc), _argv(argv) {}
    void SetUp() override {
        _app = std::make_unique<QApplication>(_argc, _argv);
        installAccessibility();
    }
    void TearDown() override { _app.reset(); }

private:
    int& _argc;
    char** _argv;
    std::unique_ptr<QApplication> _app;
};

#ifdef Q_OS_WIN
// Qt reads some variables from the C runtime's narrow environment and some from its wide one:
// set both.
void setVariable(const QString& name, const QString& value) {
    qputenv(name.toLocal8Bit(), value.toLocal8Bit());
    _wputenv_s(reinterpret_cast<const wchar_t*>(name.utf16()),
               reinterpret_cast<const wchar_t*>(value.utf16()));
}
#endif

// On Windows the widget tests run offscreen as well. Wine hands no QT_ variable to the program:
// its test runner (cmake/toolchains/wine-run.sh) passes each as RPN_FORWARD_QT_..., restored
// here. The offscreen platform reads fonts from a folder only: the system's.
void prepareWindowsEnvironment() {
#ifdef Q_OS_WIN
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
#endif
}

}  // namespace

int main(int argc, char** argv) {
    prepareWindowsEnvironment();
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
