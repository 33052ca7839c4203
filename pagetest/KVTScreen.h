// The host's screen in a test: a screenshot read back once, its pixels
// checked by point or by rectangle.
//
//   CKVTScreen screen(kit.Host());
//   ASSERT_TRUE(screen.Read());
//   EXPECT_TRUE(screen.Near(20, 20, RGB(0x12, 0x1A, 0x24)));             // the background there
//   EXPECT_TRUE(screen.InkIn(375, 428, 150, 20, RGB(255, 255, 255)));  // white text there
#pragma once

#include <memory>
#include <string>

#include "KVTHost.h"
#include "KVTPageChecks.h"
#include "plat/Gdi.h"

class CKVTScreen {
public:
    // The host's screen as it is now.
    explicit CKVTScreen(CKVTHost& host);
    // A PNG file (a screenshot written before).
    explicit CKVTScreen(const std::string& pngHostPath);

    // Whether the picture could be read; every check fails when not.
    bool Read() const { return m_dc != nullptr; }
    // The pixel's colour; CLR_INVALID when nothing was read.
    COLORREF At(int x, int y) const { return m_dc ? GetPixel(m_dc->Get(), x, y) : CLR_INVALID; }
    // Whether the pixel lies within 8 of the colour in each channel.
    bool Near(int x, int y, COLORREF c) const { return m_dc && NearColour(At(x, y), c); }
    // Whether a pixel of the rectangle (x, y, width, height) is near the
    // colour: text or a picture drawn there.
    bool InkIn(int x, int y, int w, int h, COLORREF c) const;
    // Whether a pixel of the rectangle is not near the colour.
    bool OtherThan(int x, int y, int w, int h, COLORREF c) const;
    // Whether a pixel of the rectangle is light, 0xC0 or more in every
    // channel: light text drawn there, whatever its exact colour.
    bool LightIn(int x, int y, int w, int h) const;
    // The highest contrast ratio (1 to 21, as for text on a ground: the
    // lighter colour's relative luminance + 0.05 over the darker's) of a
    // pixel of the rectangle with the ground colour: text drawn there reads
    // at that ratio at best. 1 when nothing was read.
    double ContrastIn(int x, int y, int w, int h, COLORREF ground) const;

    // The contrast ratio of two colours (1 to 21).
    static double Contrast(COLORREF a, COLORREF b);

private:
    std::unique_ptr<plat::MemoryDc> m_dc;
};
