// GoogleTest main for tests that need a QApplication. The application is created only when the
// tests run, so listing them at build time needs no display.

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "test_platform.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    QtApplicationEnvironment(int& argc, char** argv) : _argc(argc), _argv(argv) {}
    void SetUp() override { _app = std::make_unique<QApplication>(_argc, _argv); }
    void TearDown() override { _app.reset(); }

private:
    int& _argc;
    char** _argv;
    std::unique_ptr<QApplication> _app;
};

}  // namespace

int main(int argc, char** argv) {
    preparePlatformEnvironment();
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
