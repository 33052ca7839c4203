/*
 * Takes a screenshot to a PNG file, decodes it once into a memory bitmap and answers the checks
 * from there. The rectangle checks scan row by row, the yes-or-no ones stopping at the first pixel
 * that decides.
 */
#include "KVTScreen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "plat/Testing.h"

namespace {

// The host path of a fresh screenshot; empty when none could be written.
std::string ScreenshotOf(CKVTHost& host) {
    // The path is the same each time under one root; an earlier CKVTScreen keeps its own decoded
    // pixels when the file is overwritten.
    std::string png = PlatGetRoot() + "/screen.png";
    return host.Screenshot(png) ? png : std::string();
}

// The relative luminance of a colour (sRGB channels made linear).
double Luminance(COLORREF c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

}  // namespace

CKVTScreen::CKVTScreen(CKVTHost& host) : CKVTScreen(ScreenshotOf(host)) {}

CKVTScreen::CKVTScreen(const std::string& pngHostPath) {
    std::ifstream in(pngHostPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (HBITMAP bitmap = PlatDecodePicture(bytes.data(), bytes.size(), nullptr))
        m_dc = std::make_unique<plat::MemoryDc>(bitmap, plat::MemoryDc::kTakeBitmap);
}

bool CKVTScreen::InkIn(int x, int y, int w, int h, COLORREF c) const {
    // Testing m_dc in the loop condition makes an unread picture, like an empty rectangle, give
    // false.
    for (int j = y; m_dc && j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (Near(i, j, c)) return true;
    return false;
}

bool CKVTScreen::OtherThan(int x, int y, int w, int h, COLORREF c) const {
    for (int j = y; m_dc && j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (!Near(i, j, c)) return true;
    return false;
}

bool CKVTScreen::LightIn(int x, int y, int w, int h) const {
    // The mask keeps the top two bits of each channel, both set only from 0xC0 up: 0xBF in one
    // channel fails.
    for (int j = y; m_dc && j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if ((At(i, j) & 0xC0C0C0) == 0xC0C0C0) return true;
    return false;
}

double CKVTScreen::Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21, equal colours 1; the order of the
    // arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double CKVTScreen::ContrastIn(int x, int y, int w, int h, COLORREF ground) const {
    double best = 1;
    for (int j = y; m_dc && j < y + h; ++j)
        for (int i = x; i < x + w; ++i) best = std::max(best, Contrast(At(i, j), ground));
    return best;
}
