// The screen saver's resource table: its strings and dialogs, and the card, the wave and the
// icon, which Qt's resource compiler embeds; tools/card_art made them.
#include "resources/saver/saver_resources.h"

#include "resources/saver/dialogs.h"
#include "resources/saver/strings.h"

namespace vancal {
namespace {

constexpr platform::BitmapResource Bitmaps[] = {{"BounceDIB", ":/saver/card.bmp"}};
constexpr platform::IconResource Icons[] = {{100, ":/saver/icon.png"}};
constexpr platform::DataResource Data[] = {{"SOUND", ":/saver/sound.wav"}};

}  // namespace

const platform::ResourceTable SaverResources{SaverStringTable,
                                             SaverStringCount,
                                             Bitmaps,
                                             1,
                                             SaverDialogs,
                                             SaverDialogCount,
                                             nullptr,
                                             0,
                                             Icons,
                                             1,
                                             Data,
                                             1};

}  // namespace vancal
