// GoogleTest main for widget tests: the application object is created only when tests run,
// so listing the tests needs no display.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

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
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
