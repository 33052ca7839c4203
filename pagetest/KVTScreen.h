// The host's screen in a test: a screenshot read back once, its pixels
// checked by rectangle.
//
//   CKVTScreen screen(kit.Host());
//   EXPECT_TRUE(screen.InkIn(375, 428, 150, 20, RGB(255, 255, 255)));  // white text there
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KVTHost.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

// The host's screen, read back once from a screenshot.
class CKVTScreen {
public:
    explicit CKVTScreen(CKVTHost& host) {
        std::string png = PlatGetRoot() + "/screen.png";
        if (!host.Screenshot(png)) return;
        std::ifstream in(png, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (HBITMAP bitmap = PlatDecodePicture(bytes.data(), bytes.size(), nullptr))
            m_dc = std::make_unique<plat::MemoryDc>(bitmap, plat::MemoryDc::kTakeBitmap);
    }
    // Whether a pixel of the rectangle (x, y, width, height) lies within 8
    // of the colour in each channel.
    bool InkIn(int x, int y, int w, int h, COLORREF c) const {
        auto close = [](int p, int q) { return std::abs(p - q) <= 8; };
        for (int j = y; m_dc && j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                COLORREF got = GetPixel(m_dc->Get(), i, j);
                if (close(GetRValue(got), GetRValue(c)) && close(GetGValue(got), GetGValue(c)) &&
                    close(GetBValue(got), GetBValue(c)))
                    return true;
            }
        return false;
    }

private:
    std::unique_ptr<plat::MemoryDc> m_dc;
};
