// Writes the test program's binary resources, which Qt's resource compiler then embeds:
// a 16-colour bitmap and a short wave.
//
//   make-test-resources DIRECTORY
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Both file formats store their numbers least significant byte first.
void PutLittleEndian(std::string& file, int value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        file += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 16-colour bitmap file, stored bottom row first as such files are: the top half of the
// image in palette colour 2 (dark green), the bottom half in colour 15 (white).
std::string SixteenColourBitmap(int width, int height) {
    const int rowBytes = ((width + 1) / 2 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    const int offset = 14 + 40 + 16 * 4;
    std::string file;
    auto put16 = [&file](int value) { PutLittleEndian(file, value, 2); };
    auto put32 = [&file](int value) { PutLittleEndian(file, value, 4); };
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

// A RIFF wave: PCM, one channel, 11 025 samples a second, 8 bits a sample, of silence.
std::string SilentWave(int samples) {
    std::string file;
    auto put16 = [&file](int value) { PutLittleEndian(file, value, 2); };
    auto put32 = [&file](int value) { PutLittleEndian(file, value, 4); };
    file += "RIFF";
    put32(36 + samples);
    file += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(11025);
    put32(11025);
    put16(1);
    put16(8);
    file += "data";
    put32(samples);
    file += std::string(static_cast<std::size_t>(samples), static_cast<char>(0x80));
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-test-resources DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];
    std::ofstream(directory + "/card.bmp", std::ios::binary) << SixteenColourBitmap(11, 8);
    std::ofstream(directory + "/sound.wav", std::ios::binary) << SilentWave(100);
    return 0;
}
