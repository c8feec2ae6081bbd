// The main of the test programs whose texts are shown in the user's language: they read the
// default face, Arabic, whatever language the machine that runs them speaks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "texts/translation.h"

int main(int argc, char** argv) {
    setenv("LANGUAGE", "ar", 1);
    vancal::StartTranslation();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
