// convert's entry: the desktop connection, the converter's resources, and its main window.
#include <cstdio>

#include "convert/converter.h"
#include "platform/ui/ui.h"
#include "resources/convert/convert_resources.h"

namespace {

constexpr int NoDisplayStatus = 3;  // apart from 1, a main window that could not be made

}  // namespace

int main(int argc, char** argv) {
    if (!platform::StartDesktop(argc, argv, platform::DesktopNeeds::PlainWindows)) {
        std::fprintf(stderr, "convert: %s\n", platform::DesktopProblemText().c_str());
        return platform::WhyDesktopDidNotStart() == platform::DesktopProblem::NoDisplay
                   ? NoDisplayStatus
                   : 1;
    }
    const platform::HINSTANCE instance = platform::RegisterModule(&vancal::ConverterResources);
    return vancal::ConverterMain(instance, platform::HINSTANCE{}, argc > 1 ? argv[1] : "",
                                 platform::SW_SHOWNORMAL);
}
