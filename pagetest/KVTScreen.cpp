#include "KVTScreen.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "plat/Testing.h"

namespace {

// The host path of a fresh screenshot; empty when none could be written.
std::string ScreenshotOf(CKVTHost& host) {
    std::string png = PlatGetRoot() + "/screen.png";
    return host.Screenshot(png) ? png : std::string();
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
    for (int j = y; m_dc && j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if ((At(i, j) & 0xC0C0C0) == 0xC0C0C0) return true;
    return false;
}
