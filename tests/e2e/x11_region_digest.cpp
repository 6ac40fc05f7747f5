// Reads what a user would see on the X screen, in root coordinates (the display comes from DISPLAY):
//   x11_region_digest X Y WIDTH HEIGHT   a 64-bit FNV-1a digest of the rectangle's colours, as 16
//                                        hex digits: two regions showing the same pixels give the
//                                        same digest
//   x11_region_digest --pixel X Y        the colour of the 1x1 rectangle at X Y, as RRGGBB
//   x11_region_digest --find RRGGBB X Y WIDTH HEIGHT [TOLERANCE]
//                                        the smallest rectangle holding every pixel of that colour
//                                        in the rectangle (each channel within TOLERANCE of it, 0
//                                        by default), as "X Y WIDTH HEIGHT" in root coordinates,
//                                        or "none"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: x11_region_digest X Y WIDTH HEIGHT\n       x11_region_digest --pixel X Y\n"
                 "       x11_region_digest --find RRGGBB X Y WIDTH HEIGHT [TOLERANCE]\n");
    return 2;
}

// True when each of the two colours' channels differ by at most tolerance.
bool near(unsigned long rgb, unsigned long wanted, long tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const long difference =
            static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((wanted >> shift) & 0xFF);
        if (std::labs(difference) > tolerance) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool pixel = argc == 4 && std::strcmp(argv[1], "--pixel") == 0;
    const bool find = (argc == 7 || argc == 8) && std::strcmp(argv[1], "--find") == 0;
    if (!pixel && !find && argc != 5) return usage();
    const unsigned long wanted = find ? std::strtoul(argv[2], nullptr, 16) : 0;
    const long tolerance = find && argc == 8 ? std::atol(argv[7]) : 0;
    char** numbers = argv + (pixel ? 2 : find ? 3 : 1);
    const int x = std::atoi(numbers[0]);
    const int y = std::atoi(numbers[1]);
    const int width = pixel ? 1 : std::atoi(numbers[2]);
    const int height = pixel ? 1 : std::atoi(numbers[3]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "x11_region_digest: empty rectangle\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_region_digest: cannot open the display\n");
        return 1;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11_region_digest: no image of %dx%d at %d,%d\n", width, height, x, y);
        XCloseDisplay(display);
        return 1;
    }
    if (pixel) {
        std::printf("%06lX\n", XGetPixel(image, 0, 0) & 0xFFFFFF);
    } else if (find) {
        int left = width, top = height, right = -1, bottom = -1;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if (!near(XGetPixel(image, column, row) & 0xFFFFFF, wanted, tolerance)) continue;
                left = std::min(left, column), right = std::max(right, column);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
        }
        if (right < 0)
            std::printf("none\n");
        else
            std::printf("%d %d %d %d\n", x + left, y + top, right - left + 1, bottom - top + 1);
    } else {
        std::uint64_t digest = 0xcbf29ce484222325u;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned long rgb = XGetPixel(image, column, row) & 0xFFFFFF;
                for (int shift = 0; shift < 24; shift += 8) {
                    digest ^= (rgb >> shift) & 0xFF;
                    digest *= 0x100000001b3u;
                }
            }
        }
        std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
