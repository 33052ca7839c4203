// A memory device context over a 16-bit bitmap, read back from its memory.
#pragma once

#include <cstring>

#include "Platform.h"

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = 0xFFFFFF) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 16;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(dc, bitmap);
        Fill(fill);
    }
    ~Canvas() {
        SelectObject(dc, m_old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT rc{0, 0, m_width, m_height};
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
    }
    int Stride() const { return ((m_width * 16 + 31) / 32) * 4; }
    // The stored value of a pixel; rows are kept bottom-up.
    WORD Raw(int x, int y) const {
        WORD v;
        std::memcpy(&v, static_cast<const BYTE*>(bits) + (m_height - 1 - y) * Stride() + 2 * x, 2);
        return v;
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

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    void* bits = nullptr;

private:
    int m_width;
    int m_height;
    HGDIOBJ m_old = nullptr;
    DWORD m_description[4] = {};
};

constexpr WORD kWhite555 = 0x7FFF;
constexpr WORD kRed555 = 0x7C00;
constexpr WORD kGreen555 = 0x03E0;
constexpr WORD kBlue555 = 0x001F;
constexpr WORD kKey555 = 0x7C1F;
