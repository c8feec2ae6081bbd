// Writes the saver's binary resources: the card bitmap, the wave and the icon. The same
// machine and fonts give the same bytes on every run, so the files can be checked in and
// checked again.
//
//   make-card-art DIRECTORY
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/card_art/card_art.h"

namespace {

using card_art::Canvas;

// Both file formats store their numbers least significant byte first.
void PutLittleEndian(std::string& file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        file += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 16-colour bitmap file: file header, 40-byte information header, the palette, then the
// rows bottom first, two pixels a byte with the left one in the high half, each row padded
// to four bytes.
std::string SixteenColourBitmap(const Canvas& image) {
    const int width = image.Width();
    const int height = image.Height();
    const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    const int offset = 14 + 40 + 16 * 4;
    std::string file;
    auto put16 = [&file](int value) {
        PutLittleEndian(file, static_cast<std::uint32_t>(value), 2);
    };
    auto put32 = [&file](int value) {
        PutLittleEndian(file, static_cast<std::uint32_t>(value), 4);
    };
    file += "BM";
    put32(offset + pixelBytes);
    put32(0);  // reserved
    put32(offset);
    put32(40);
    put32(width);
    put32(height);  // positive: bottom row first
    put16(1);       // planes
    put16(4);       // bits a pixel
    put32(0);       // not compressed
    put32(pixelBytes);
    put32(0);  // no preferred resolution
    put32(0);
    put32(16);  // colours used
    put32(0);   // all of them important
    for (const card_art::Rgb& colour : card_art::Palette) {
        file += static_cast<char>(colour.blue);
        file += static_cast<char>(colour.green);
        file += static_cast<char>(colour.red);
        file += '\0';
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const int index = image.At(x, y) & 0x0F;  // the card has no Clear pixel
            char& pair = row[static_cast<std::size_t>(x / 2)];
            pair = static_cast<char>(pair | (x % 2 == 0 ? index << 4 : index));
        }
        file += row;
    }
    return file;
}

// The chime: two decaying partials, each made by a damped two-pole resonator in integer
// arithmetic, y[n] = (c1 y[n-1] - c2 y[n-2]) / 2^30, which rings as A r^n sin(n w) when it
// starts from y[0] = 0 and y[1] = A r sin w. For a partial of frequency f and decay time
// tau at 11 025 samples a second: w = 2 pi f / 11025, r = exp(-1 / (tau 11025)),
// c1 = round(2^30 2 r cos w), c2 = round(2^30 r^2), y[1] = round(2^16 A r sin w), so that
// the samples are kept in 1/65536 steps. The constants below are those values, fixed here
// so that the wave does not depend on the machine's floating point.
struct Partial {
    std::int64_t c1;
    std::int64_t c2;
    std::int64_t first;
};
// clang-format off
constexpr Partial ChimePartials[] = {
    {1881965064, 1072525120, 1259555},  // 880 Hz, tau 0.16 s, A 40
    { 648448640, 1069853220,  872932},  // 2217 Hz, tau 0.05 s, A 14
};
// clang-format on
constexpr int WaveRate = 11025;
constexpr int WaveSamples = 5727;
// The last samples fade to silence (128), so that the wave ends without a click.
constexpr int FadeSamples = 1024;

std::string ChimeSamples() {
    std::string samples;
    std::int64_t previous[std::size(ChimePartials)] = {};
    std::int64_t current[std::size(ChimePartials)] = {};
    for (int n = 0; n < WaveSamples; ++n) {
        std::int64_t sum = 0;  // in 1/65536 steps
        for (std::size_t p = 0; p < std::size(ChimePartials); ++p) {
            const Partial& partial = ChimePartials[p];
            std::int64_t next = 0;
            if (n == 1) next = partial.first;
            if (n > 1) next = (partial.c1 * current[p] - partial.c2 * previous[p]) >> 30;
            previous[p] = current[p];
            current[p] = next;
            sum += next;
        }
        const int left = WaveSamples - n;  // [1, WaveSamples]
        if (left < FadeSamples) sum = sum * left / FadeSamples;
        const std::int64_t level = 128 + ((sum + 32768) >> 16);  // rounded to a step
        samples += static_cast<char>(level < 0 ? 0 : level > 255 ? 255 : level);
    }
    return samples;
}

// A RIFF wave: PCM, one channel, 8-bit unsigned samples. A chunk of odd length is followed
// by a pad byte, which the RIFF size counts and the data size does not.
std::string Wave(const std::string& samples) {
    const int size = static_cast<int>(samples.size());
    const int pad = size % 2;
    std::string file;
    auto put16 = [&file](int value) {
        PutLittleEndian(file, static_cast<std::uint32_t>(value), 2);
    };
    auto put32 = [&file](int value) {
        PutLittleEndian(file, static_cast<std::uint32_t>(value), 4);
    };
    file += "RIFF";
    put32(4 + (8 + 16) + (8 + size + pad));
    file += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // one channel
    put32(WaveRate);
    put32(WaveRate);  // bytes a second
    put16(1);         // bytes a sample frame
    put16(8);         // bits a sample
    file += "data";
    put32(size);
    file += samples;
    if (pad != 0) file += '\0';
    return file;
}

// The icon as a true-colour image with its clear pixels transparent.
QImage IconImage(const Canvas& icon) {
    QImage image(icon.Width(), icon.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            const card_art::Colour index = icon.At(x, y);
            if (index == card_art::Clear) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
            } else {
                const card_art::Rgb& c = card_art::Palette[index];
                image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
            }
        }
    }
    return image;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    file.close();
    if (file) return true;
    std::cerr << "make-card-art: cannot write " << path << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-card-art DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];
    // Fonts without a display: the card is drawn off the screen in any case, and the same
    // platform plug-in on every run keeps the letters the same.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    Canvas card(card_art::CardWidth, card_art::CardHeight, card_art::White);
    std::string error;
    if (!card_art::DrawCard(card, error)) {
        std::cerr << "make-card-art: " << error << "\n";
        return 1;
    }
    if (!WriteFile(directory + "/card.bmp", SixteenColourBitmap(card))) return 1;
    if (!WriteFile(directory + "/sound.wav", Wave(ChimeSamples()))) return 1;
    // The icon as drawn, 32 pixels, and the other sizes desktops look for: its pixels doubled
    // and quadrupled, and halved smoothly for the smallest.
    const QImage icon = IconImage(card_art::DrawIcon());
    const struct {
        const char* name;
        QImage image;
    } icons[] = {
        {"icon.png", icon},
        {"icon-16.png", icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
        {"icon-64.png", icon.scaled(64, 64)},
        {"icon-128.png", icon.scaled(128, 128)},
    };
    for (const auto& [name, image] : icons) {
        const std::string path = directory + "/" + name;
        if (!image.save(QString::fromStdString(path), "PNG")) {
            std::cerr << "make-card-art: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
