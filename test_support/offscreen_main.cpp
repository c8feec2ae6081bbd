// The main of the test programs that drive windows: Qt on its off-screen platform, so that
// they need no display (unless QT_QPA_PLATFORM names another), and the desktop started before
// the tests run. Each suite of tests starts from a fresh desktop: no windows, classes or
// objects but the stock ones.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/ui/objects.h"
#include "platform/ui/ui.h"

namespace {

class FreshDesktop : public testing::EmptyTestEventListener {
    void OnTestSuiteStart(const testing::TestSuite&) override { platform::detail::ResetDesktop(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    if (!platform::StartDesktop(argc, argv)) return 1;
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDesktop);
    return RUN_ALL_TESTS();
}
