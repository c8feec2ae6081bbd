// A program's bitmaps, icons and data, by number and by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/cp1256.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

// The bitmap and the wave are embedded in this test program by Qt's resource compiler.
constexpr StringResource Strings[] = {{1001, "control.ini"}};
constexpr BitmapResource Bitmaps[] = {
    {"BounceDIB", ":/test/card.bmp"}, {7000, ":/test/card.bmp"}, {"Broken", ":/test/none.bmp"}};
constexpr IconResource Icons[] = {{100, ":/test/card.bmp"}};
constexpr DataResource Data[] = {{"SOUND", ":/test/sound.wav"}};
const ResourceTable Table{Strings, 1, Bitmaps, 3, nullptr, 0, nullptr, 0, Icons, 1, Data, 1};

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        instance_ = RegisterModule(&Table);
        ASSERT_TRUE(instance_);
    }
    HINSTANCE instance_;
};

TEST_F(ResourcesTest, BitmapsLoadByNameWhateverTheCaseAndByNumber) {
    for (const ResourceId id :
         {ResourceId("BounceDIB"), ResourceId("bouncedib"), ResourceId(7000)}) {
        const HBITMAP bitmap = LoadBitmap(instance_, id);
        ASSERT_TRUE(bitmap);
        BITMAP size{};
        ASSERT_EQ(GetObject(bitmap, sizeof size, &size), static_cast<int>(sizeof size));
        EXPECT_EQ(size.width, 11);
        EXPECT_EQ(size.height, 8);
        // Drawn through a context, the 16 colours come out as true colours, top row on top.
        const HDC memory = CreateCompatibleDC(HDC{});
        const HBITMAP previous = SelectObject(memory, bitmap);
        EXPECT_EQ(GetPixel(memory, 0, 0), 0x008000u);   // dark green
        EXPECT_EQ(GetPixel(memory, 10, 7), 0xFFFFFFu);  // white
        const RECT corner{0, 0, 1, 1};
        EXPECT_EQ(FillRect(memory, &corner, GetStockBrush(BLACK_BRUSH)), 1);  // and can be drawn on
        EXPECT_EQ(GetPixel(memory, 0, 0), 0x000000u);
        SelectObject(memory, previous);
        DeleteDC(memory);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    EXPECT_FALSE(LoadBitmap(instance_, "NoSuchBitmap"));
    EXPECT_FALSE(LoadBitmap(instance_, 7001));
    EXPECT_FALSE(LoadBitmap(instance_, "Broken"));
    EXPECT_FALSE(LoadBitmap(HINSTANCE{}, "BounceDIB"));
}

TEST_F(ResourcesTest, IconsCursorsAndDataComeFromTheProgramOrTheDesktop) {
    EXPECT_TRUE(LoadIcon(instance_, 100));
    EXPECT_FALSE(LoadIcon(instance_, 101));
    EXPECT_TRUE(LoadIcon(HINSTANCE{}, IDI_EXCLAMATION));
    EXPECT_TRUE(LoadIcon(HINSTANCE{}, IDI_HAND));
    EXPECT_TRUE(LoadCursor(HINSTANCE{}, IDC_ARROW));
    EXPECT_FALSE(LoadCursor(instance_, IDC_ARROW));

    const ResourceBytes wave = LoadResourceData(instance_, "sound");
    ASSERT_EQ(wave.size, 144u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave.data), 4), "RIFF");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave.data) + 8, 4), "WAVE");
    EXPECT_EQ(LoadResourceData(instance_, "SOUND").data, wave.data);  // read once
    EXPECT_EQ(LoadResourceData(instance_, "NOISE").size, 0u);
    EXPECT_TRUE(sndPlaySound(nullptr, 0));  // stopping is all that is offered
    EXPECT_FALSE(sndPlaySound("SOUND", 0));
}

}  // namespace
}  // namespace platform
