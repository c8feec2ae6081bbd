// The saver's committed card, wave and icon, read as the saver reads them: the card's file
// format, the colour of each region of its artwork, and the wave's header and samples.
// VANCAL_SAVER_RESOURCES is the folder that holds the committed files.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string ResourcePath(const char* name) {
    return std::string(VANCAL_SAVER_RESOURCES) + "/" + name;
}

QByteArray ReadResource(const char* name) {
    QFile file(QString::fromStdString(ResourcePath(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t LittleEndian(const QByteArray& bytes, int at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb DarkGreen = qRgb(0, 128, 0);
constexpr QRgb Grey = qRgb(128, 128, 128);
constexpr QRgb LightGrey = qRgb(192, 192, 192);
constexpr QRgb White = qRgb(255, 255, 255);

class CommittedCard : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(card.load(QString::fromStdString(ResourcePath("card.bmp")), "BMP"));
    }
    QRgb At(int x, int y) const { return card.pixel(x, y); }
    // Whether any pixel of the colour lies in the box, both edges included.
    bool Holds(int left, int top, int right, int bottom, QRgb colour) const {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (At(x, y) == colour) return true;
            }
        }
        return false;
    }

    QImage card;
};

TEST_F(CommittedCard, IsABottomUpSixteenColourBitmapWithTheStandardPalette) {
    const QByteArray file = ReadResource("card.bmp");
    ASSERT_GE(file.size(), 118);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(LittleEndian(file, 2, 4), static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(LittleEndian(file, 10, 4), 14u + 40u + 16u * 4u);  // pixels right after palette
    EXPECT_EQ(LittleEndian(file, 14, 4), 40u);                   // information header size
    EXPECT_EQ(LittleEndian(file, 18, 4), 264u);
    EXPECT_EQ(LittleEndian(file, 22, 4), 302u);  // positive: bottom row first
    EXPECT_EQ(LittleEndian(file, 28, 2), 4u);    // bits a pixel
    EXPECT_EQ(LittleEndian(file, 30, 4), 0u);    // not compressed

    ASSERT_EQ(card.size(), QSize(264, 302));
    EXPECT_EQ(card.format(), QImage::Format_Indexed8);
    const QList<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    EXPECT_EQ(card.colorTable(), standard);
}

TEST_F(CommittedCard, RegionsHaveTheirColours) {
    struct Case {
        const char* what;
        int x, y;
        QRgb colour;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"weekday frame, top",            130,   1, DarkGreen},
        {"weekday frame, left",            36,  24, DarkGreen},
        {"weekday inside",                 60,  24, White},
        {"weekday inside, by its foot",     60,  45, White},
        {"Gregorian outer frame",           3,  80, DarkGreen},
        {"Gregorian gap of the frame",      4,  80, White},
        {"Gregorian inner frame",           5,  80, DarkGreen},
        {"Gregorian band",                 40,  52, LightGrey},
        {"Gregorian band",                 40,  71, LightGrey},
        {"Gregorian rule",                 40,  72, DarkGreen},
        {"Gregorian below the rule",       40,  73, White},
        {"Gregorian bottom",               40, 104, DarkGreen},
        {"Hijri top",                     133,  36, DarkGreen},
        {"Hijri wedge near its foot",     163, 100, LightGrey},
        {"Hijri beside the wedge",        110,  90, White},
        {"Hijri day's place",             133,  50, White},
        {"zodiac band",                   220,  60, LightGrey},
        {"zodiac right frame",            260,  80, DarkGreen},
        {"clock band frame",                3, 130, DarkGreen},
        {"clock ellipse, left",             6, 129, DarkGreen},
        {"clock ellipse, top",            131, 107, DarkGreen},
        {"clock inside the ellipse",      131, 130, White},
        {"headings row",                    5, 157, LightGrey},
        {"headings divider",               48, 168, DarkGreen},
        {"times divider",                 216, 190, DarkGreen},
        {"times cell",                     30, 195, White},
        {"season frame",                    3, 230, DarkGreen},
        {"season middle divider",          90, 230, DarkGreen},
        {"bow tie, lower left",            92, 260, LightGrey},
        {"bow tie, upper right",          174, 209, LightGrey},
        {"season middle, upper left",     100, 215, White},
        {"season star cell",               40, 235, White},
        {"corner, upper right half",      262,   2, Black},
        {"corner, lower left half",       241,  22, White},
        {"corner frame",                  239,  12, Black},
        {"corner shadow",                 255,  26, Grey},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(c.x, c.y), c.colour) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(CommittedCard, TopEdgeIsDottedOnePixelInThree) {
    for (int x = 0; x < 239; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(x, 0), x % 3 == 0 ? Black : White);
    }
}

TEST_F(CommittedCard, PrayerNamesArePrintedInTheirCellsOnly) {
    constexpr int edges[] = {3, 48, 90, 132, 174, 216, 260};
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(Holds(edges[cell] + 1, 156, edges[cell + 1] - 1, 179, Black));
        EXPECT_FALSE(Holds(edges[cell] + 1, 181, edges[cell + 1] - 1, 204, Black));
    }
}

TEST_F(CommittedCard, ProverbStripIsPlainAndTheMakerLineStaysInItsPlace) {
    EXPECT_FALSE(Holds(0, 263, 263, 288, DarkGreen));
    EXPECT_FALSE(Holds(0, 263, 263, 288, Black));
    EXPECT_TRUE(Holds(2, 289, 61, 300, DarkGreen));
    EXPECT_FALSE(Holds(62, 289, 263, 301, DarkGreen));
    EXPECT_FALSE(Holds(0, 301, 263, 301, DarkGreen));
    EXPECT_FALSE(Holds(0, 289, 1, 301, DarkGreen));
}

TEST(CommittedWave, IsAnEightBitMonoPcmChimeOf5727Samples) {
    const QByteArray file = ReadResource("sound.wav");
    constexpr int Samples = 5727;
    ASSERT_EQ(file.size(), 44 + Samples + 1);  // the odd data chunk takes a pad byte
    EXPECT_EQ(file.mid(0, 4), "RIFF");
    EXPECT_EQ(LittleEndian(file, 4, 4), static_cast<std::uint32_t>(file.size() - 8));
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(file, 16, 4), 16u);
    EXPECT_EQ(LittleEndian(file, 20, 2), 1u);  // PCM
    EXPECT_EQ(LittleEndian(file, 22, 2), 1u);  // one channel
    EXPECT_EQ(LittleEndian(file, 24, 4), 11025u);
    EXPECT_EQ(LittleEndian(file, 28, 4), 11025u);  // bytes a second
    EXPECT_EQ(LittleEndian(file, 32, 2), 1u);      // bytes a sample frame
    EXPECT_EQ(LittleEndian(file, 34, 2), 8u);
    EXPECT_EQ(file.mid(36, 4), "data");
    EXPECT_EQ(LittleEndian(file, 40, 4), static_cast<std::uint32_t>(Samples));

    // A soft sound that starts and ends on silence (128) and never clips.
    const auto sample = [&file](int n) { return static_cast<unsigned char>(file[44 + n]); };
    EXPECT_EQ(sample(0), 128);
    EXPECT_EQ(sample(Samples - 1), 128);
    int loudest = 0;
    for (int n = 0; n < Samples; ++n)
        loudest = std::max(loudest, std::abs(sample(n) - 128));
    EXPECT_GE(loudest, 16);
    EXPECT_LE(loudest, 96);
}

TEST(CommittedIcon, IsASmallPageOnATransparentGround) {
    QImage icon;
    ASSERT_TRUE(icon.load(QString::fromStdString(ResourcePath("icon.png")), "PNG"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 31)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(31, 0)), 0);
    EXPECT_EQ(icon.pixel(6, 20) | 0xFF000000, White);
    EXPECT_EQ(icon.pixel(3, 20) | 0xFF000000, DarkGreen);
}

}  // namespace
