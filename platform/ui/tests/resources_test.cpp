// A program's string table and bitmaps, by number and by name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/ui.h"

namespace platform {
namespace {

// A 16-colour bitmap file, stored bottom row first as such files are: the top half of the
// image in palette colour 2 (dark green), the bottom half in colour 15 (white).
std::string SixteenColourBitmap(int width, int height) {
    const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    const int offset = 14 + 40 + 16 * 4;
    std::string file;
    auto put16 = [&file](int value) {
        file += static_cast<char>(value & 0xFF);
        file += static_cast<char>((value >> 8) & 0xFF);
    };
    auto put32 = [&](int value) {
        put16(value & 0xFFFF);
        put16((value >> 16) & 0xFFFF);
    };
    file += "BM";
    put32(offset + pixelBytes);
    put32(0);
    put32(offset);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(4);
    put32(0);
    put32(pixelBytes);
    put32(0);
    put32(0);
    put32(16);
    put32(0);
    const unsigned char palette[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (const auto& colour : palette) {
        file += static_cast<char>(colour[2]);  // blue, green, red, reserved
        file += static_cast<char>(colour[1]);
        file += static_cast<char>(colour[0]);
        file += '\0';
    }
    for (int row = 0; row < height; ++row) {  // bottom row first
        const bool topHalf = row >= height / 2;
        const char twoPixels = static_cast<char>(topHalf ? 0x22 : 0xFF);
        file += std::string(static_cast<std::size_t>((width + 1) / 2), twoPixels);
        file += std::string(static_cast<std::size_t>(rowBytes - (width + 1) / 2), '\0');
    }
    return file;
}

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vancal-resources-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        bitmapPath_ = (directory_ / "card.bmp").string();
        std::ofstream(bitmapPath_, std::ios::binary) << SixteenColourBitmap(11, 8);
        bitmaps_[0] = {"BounceDIB", bitmapPath_.c_str()};
        bitmaps_[1] = {7000, bitmapPath_.c_str()};
        bitmaps_[2] = {"Broken", "/nonexistent/card.bmp"};
        table_ = {Strings, 3, bitmaps_, 3};
        instance_ = RegisterModule(&table_);
        ASSERT_TRUE(instance_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    static constexpr StringResource Strings[] = {
        {1001, "control.ini"}, {1007, "ScreenSaver.VanCal"}, {1005, "\xCA\xDB\xED\xD1"}};
    std::filesystem::path directory_;
    std::string bitmapPath_;
    BitmapResource bitmaps_[3] = {{"", ""}, {"", ""}, {"", ""}};
    ResourceTable table_{};
    HINSTANCE instance_;
};

TEST_F(ResourcesTest, StringsAreCutToTheBufferAndAlwaysTerminated) {
    struct Case {
        UINT id;
        int size;
        const char* text;
        int length;
    };
    const Case cases[] = {
        {1001, 13, "control.ini", 11},
        {1001, 12, "control.ini", 11},
        {1001, 11, "control.in", 10},
        {1007, 40, "ScreenSaver.VanCal", 18},
        {1005, 30, "\xCA\xDB\xED\xD1", 4},
        {1001, 1, "", 0},
        {1002, 10, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " into " << c.size);
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(instance_, c.id, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], 'x');  // nothing written past the buffer
    }
    char untouched = 'x';
    EXPECT_EQ(LoadString(instance_, 1001, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    char buffer[8];
    EXPECT_EQ(LoadString(HINSTANCE{}, 1001, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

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

}  // namespace
}  // namespace platform
