// The main of the test programs that drive windows: Qt on its off-screen platform, so that
// they need no display, and the desktop started before the tests run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    if (!platform::StartDesktop(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
