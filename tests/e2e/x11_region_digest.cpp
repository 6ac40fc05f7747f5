// Prints a 64-bit FNV-1a digest of the colours in a rectangle of the X screen, as 16 hex digits:
// two regions showing the same pixels give the same digest.
// Usage: x11_region_digest X Y WIDTH HEIGHT   (root coordinates; the display comes from DISPLAY)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: x11_region_digest X Y WIDTH HEIGHT\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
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
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
