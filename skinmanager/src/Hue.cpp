/*
 * Turns the hue of single colours and builds lookup tables that do the same for RGB555 pixels.
 * HueTable runs TurnHue once over the 32768 pixel values for an angle and keeps the result, so
 * recolouring an image costs one lookup a pixel.
 */
#include "Hue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kskin {

namespace {

// The second remainder brings negative angles into 0 to 359: -30 becomes 330.
int Normalize(int hue) { return ((hue % 360) + 360) % 360; }

BYTE Channel(double v) { return static_cast<BYTE>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

COLORREF TurnHue(COLORREF colour, int hue) {
    const int turn = Normalize(hue);
    colour &= 0xFFFFFF;
    if (turn == 0) return colour;
    const double r = GetRValue(colour) / 255.0, g = GetGValue(colour) / 255.0, b = GetBValue(colour) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b}), chroma = max - min;
    if (chroma == 0) return colour;  // greys have no hue
    double h;
    if (max == r)
        h = std::fmod((g - b) / chroma, 6.0);
    else if (max == g)
        h = (b - r) / chroma + 2.0;
    else
        h = (r - g) / chroma + 4.0;
    // The hue so far may be as low as -1, or -60 degrees, so 360 is added before the remainder.
    // Red turned by 120 gives h = 2 and x = 0, which case 2 makes green.
    h = std::fmod(h * 60.0 + turn + 360.0, 360.0) / 60.0;
    const double x = chroma * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double rgb[3];
    switch (static_cast<int>(h)) {
        case 0: rgb[0] = chroma, rgb[1] = x, rgb[2] = 0; break;
        case 1: rgb[0] = x, rgb[1] = chroma, rgb[2] = 0; break;
        case 2: rgb[0] = 0, rgb[1] = chroma, rgb[2] = x; break;
        case 3: rgb[0] = 0, rgb[1] = x, rgb[2] = chroma; break;
        case 4: rgb[0] = x, rgb[1] = 0, rgb[2] = chroma; break;
        default: rgb[0] = chroma, rgb[1] = 0, rgb[2] = x; break;
    }
    return RGB(Channel(rgb[0] + min), Channel(rgb[1] + min), Channel(rgb[2] + min));
}

const uint16_t* HueTable(int hue) {
    static std::mutex lock;
    static std::map<int, std::unique_ptr<std::vector<uint16_t>>> tables;
    const int turn = Normalize(hue);
    // The lock is held while a table is built, so a second caller waits for the finished one.
    // Tables are not dropped, so the returned pointer stays good.
    std::lock_guard<std::mutex> g(lock);
    auto& table = tables[turn];
    if (!table) {
        table = std::make_unique<std::vector<uint16_t>>(32768);
        // Both scalings round to nearest, so 1 widens to 8 and comes back as 1.
        auto up = [](int v) { return (v * 255 + 15) / 31; };
        auto down = [](int c) { return (c * 31 + 127) / 255; };
        for (int v = 0; v < 32768; ++v) {
            COLORREF c = RGB(up((v >> 10) & 31), up((v >> 5) & 31), up(v & 31));
            COLORREF t = TurnHue(c, turn);
            (*table)[v] = t == c ? static_cast<uint16_t>(v)
                                 : static_cast<uint16_t>((down(GetRValue(t)) << 10) | (down(GetGValue(t)) << 5) |
                                                         down(GetBValue(t)));
        }
    }
    return table->data();
}

}  // namespace kskin
