// Reads the X display's screen, as a person looking at it would: how many pixels of a
// rectangle are not black, or the whole screen as a picture.
//
//   screen-probe count X Y WIDTH HEIGHT [RRGGBB]
//                                         prints the number of pixels that are not black,
//                                         or of that colour
//   screen-probe save FILE.png [X Y WIDTH HEIGHT]
//                                         writes the whole screen, or that rectangle of it
//   screen-probe find PICTURE.png [IN.png]
//                                         prints "X Y", where the picture lies pixel for
//                                         pixel on the screen (or in the picture IN.png)
//   screen-probe --in SHOT.png count|save|find ...
//                                         the same, on a picture taken of a screen (as a
//                                         Wayland compositor's screenshot) in place of X's
// Exit status 1 when no display can be reached or the screen cannot be read, or the picture
// is not found.
#include <xcb/xcb.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The first place, row by row, where `picture` lies in `image` pixel for pixel.
bool Find(const QImage& picture, const QImage& image, int& atX, int& atY) {
    const QImage small = picture.convertToFormat(QImage::Format_RGB32);
    const QImage big = image.convertToFormat(QImage::Format_RGB32);
    const int w = small.width(), h = small.height();
    if (w == 0 || h == 0) return false;
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y + h <= big.height(); ++y) {
        for (int x = 0; x + w <= big.width(); ++x) {
            bool same = true;
            for (int row = 0; row < h && same; ++row) {
                same = std::memcmp(big.constScanLine(y + row) + std::size_t{4} * x,
                                   small.constScanLine(row), rowBytes) == 0;
            }
            if (same) {
                atX = x;
                atY = y;
                return true;
            }
        }
    }
    return false;
}

int PrintWhere(const QImage& picture, const QImage& image) {
    int x = 0, y = 0;
    if (picture.isNull() || !Find(picture, image, x, y)) return 1;
    std::printf("%d %d\n", x, y);
    return 0;
}

}  // namespace

// The words after --in SHOT.png, on that picture.
int OnPicture(int argc, char** argv, const QImage& image);

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--in") == 0) {
        const QImage shot(QString::fromLocal8Bit(argv[2]));
        if (shot.isNull()) return 1;
        return OnPicture(argc - 2, argv + 2, shot.convertToFormat(QImage::Format_RGB32));
    }
    if (argc == 4 && std::strcmp(argv[1], "find") == 0) {
        return PrintWhere(QImage(QString::fromLocal8Bit(argv[2])),
                          QImage(QString::fromLocal8Bit(argv[3])));
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const int width = screen->width_in_pixels, height = screen->height_in_pixels;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
        nullptr);
    if (reply == nullptr || reply->depth < 24) return 1;
    // A 24-bit screen sends 32 bits a pixel, blue first.
    const QImage image(xcb_get_image_data(reply), width, height, qsizetype{width} * 4,
                       QImage::Format_RGB32);
    const int status = OnPicture(argc, argv, image);
    std::free(reply);
    xcb_disconnect(connection);
    return status;
}

int OnPicture(int argc, char** argv, const QImage& image) {
    const int width = image.width(), height = image.height();
    int status = 0;
    if ((argc == 6 || argc == 7) && std::strcmp(argv[1], "count") == 0) {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        const int w = std::atoi(argv[4]), h = std::atoi(argv[5]);
        const bool anyColour = argc == 6;
        const unsigned colour = anyColour ? 0 : std::strtoul(argv[6], nullptr, 16);
        long lit = 0;
        for (int row = std::max(0, y); row < std::min(height, y + h); ++row) {
            for (int column = std::max(0, x); column < std::min(width, x + w); ++column) {
                const unsigned pixel = image.pixel(column, row) & 0xFFFFFF;
                if (anyColour ? pixel != 0 : pixel == colour) ++lit;
            }
        }
        std::printf("%ld\n", lit);
    } else if (argc == 3 && std::strcmp(argv[1], "find") == 0) {
        status = PrintWhere(QImage(QString::fromLocal8Bit(argv[2])), image);
    } else if ((argc == 3 || argc == 7) && std::strcmp(argv[1], "save") == 0) {
        const QImage part = argc == 7 ? image.copy(std::atoi(argv[3]), std::atoi(argv[4]),
                                                   std::atoi(argv[5]), std::atoi(argv[6]))
                                      : image;
        status = part.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    } else {
        std::fprintf(
            stderr,
            "usage: screen-probe count X Y WIDTH HEIGHT [RRGGBB] | save FILE.png [X Y W H] | "
            "find PICTURE.png [IN.png]\n");
        status = 2;
    }
    return status;
}
