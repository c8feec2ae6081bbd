// What vancal hands the screen-saver library.
#include "saver/program.h"

#include "platform/base/cp1256.h"
#include "resources/saver/dialogs.h"
#include "resources/saver/saver_resources.h"
#include "saver/configure.h"
#include "saver/saver.h"

namespace vancal {
namespace {

// vancal registers no classes of its own for its dialogs.
bool ConfigureDialogClasses(platform::HINSTANCE) {
    return true;
}

}  // namespace

const platform::ScreenSaverProgram Program{&SaverResources, SCREENSAVERPROC,
                                           SCREENSAVERCONFIGUREDIALOG, ConfigureDialogClasses,
                                           SaverTitle.c_str()};

}  // namespace vancal
