// A memory device context over a 16-bit bitmap, read back from its memory.
#pragma once

#include <cstring>

#include "Platform.h"

class Canvas {
    // First: the bitmap's creation sets m_bits.
    void* m_bits = nullptr;
    plat::MemoryDc m_surface;
    int m_width;
    int m_height;
    DWORD m_description[4] = {};

public:
    Canvas(int width, int height, COLORREF fill = 0xFFFFFF)
        : m_surface(PlatCreateDib16(width, height, &m_bits), plat::MemoryDc::kTakeBitmap),
          m_width(width),
          m_height(height),
          dc(m_surface.Get()),
          bitmap(m_surface.Bitmap()),
          bits(m_bits) {
        Fill(fill);
    }

    void Fill(COLORREF colour) { plat::FillSolid(dc, {0, 0, m_width, m_height}, colour); }
    int Stride() const { return PlatDibStride(m_width, 16); }
    // The stored value of a pixel; rows are kept bottom-up.
    WORD Raw(int x, int y) const {
        WORD v;
        std::memcpy(&v, static_cast<const BYTE*>(bits) + (m_height - 1 - y) * Stride() + 2 * x, 2);
        return v;
    }
    void SetRaw(int x, int y, WORD v) {
        std::memcpy(static_cast<BYTE*>(bits) + (m_height - 1 - y) * Stride() + 2 * x, &v, 2);
    }
    // Pixels of a rectangle that differ from a value.
    int CountNot(const RECT& rc, WORD value) const {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += Raw(x, y) != value;
        return n;
    }
    DWORD* Description() {
        m_description[0] = m_width;
        m_description[1] = m_height;
        m_description[2] = Stride();
        m_description[3] = 16;
        return m_description;
    }

    const HDC dc;
    const HBITMAP bitmap;
    void* const bits;
};

constexpr WORD kWhite555 = 0x7FFF;
constexpr WORD kRed555 = 0x7C00;
constexpr WORD kGreen555 = 0x03E0;
constexpr WORD kBlue555 = 0x001F;
constexpr WORD kKey555 = 0x7C1F;
