// Runs the desktop tests on Qt's off-screen platform, so that they need no display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    if (!platform::StartDesktop(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
