// Picture decoding and PNG encoding.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "plat/Testing.h"

namespace {

// Stores the low byte first, as BMP header fields and 16-bit pixels need whatever the host's byte
// order. The caller must have sized the vector to hold both bytes.
void Put16(std::vector<BYTE>& b, size_t at, uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void Put32(std::vector<BYTE>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A BMP of 2 x 2 pixels: top row red, blue; bottom row green, white.
std::vector<BYTE> MakeBmp(int bpp, bool topDown) {
    // Rows are padded to a multiple of four bytes: two pixels take 4 bytes at 16 bpp, 8 at 24 bpp
    // (6 of colour, 2 of padding) and 8 at 32 bpp.
    const int stride = ((2 * bpp + 31) / 32) * 4;
    std::vector<BYTE> b(54 + stride * 2, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    // Pixels start after the 14-byte file header and the 40-byte info header.
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, 2);
    // A negative height marks rows stored top first.
    Put32(b, 22, topDown ? static_cast<uint32_t>(-2) : 2u);
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint16_t>(bpp));
    const COLORREF rows[2][2] = {{RGB(255, 0, 0), RGB(0, 0, 255)}, {RGB(0, 255, 0), RGB(255, 255, 255)}};
    for (int y = 0; y < 2; ++y) {
        // A bottom-up file stores its last row first, so picture row 0 goes to the second stored
        // row, at 54 + stride.
        size_t row = 54 + stride * (topDown ? y : 1 - y);
        for (int x = 0; x < 2; ++x) {
            COLORREF c = rows[y][x];
            int r = GetRValue(c), g = GetGValue(c), bl = GetBValue(c);
            if (bpp == 16) {
                // Five bits a channel with red highest: pure red becomes 0x7C00, white 0x7FFF.
                Put16(b, row + 2 * x, static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3)));
            } else {
                // Bytes run blue, green, red. At 32 bpp the fourth stays 0, and the test still
                // expects plain colours, so that byte must not count as transparency.
                size_t p = row + x * (bpp / 8);
                b[p] = static_cast<BYTE>(bl);
                b[p + 1] = static_cast<BYTE>(g);
                b[p + 2] = static_cast<BYTE>(r);
            }
        }
    }
    return b;
}

// Reads a decoded bitmap's pixel values through a context.
std::vector<COLORREF> Pixels(HBITMAP bmp, int w, int h) {
    // Values come out row by row, so (x, y) is at index y * w + x. The context ends with this
    // call, before callers delete the bitmap.
    plat::MemoryDc dc(bmp);
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc.Get(), x, y));
    return out;
}

TEST(GdiPicture, BmpDepthsDecode) {
    const std::vector<COLORREF> want = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 255)};
    for (int bpp : {16, 24, 32}) {
        for (bool topDown : {false, true}) {
            auto file = MakeBmp(bpp, topDown);
            HBITMAP bmp = PlatDecodePicture(file.data(), file.size(), nullptr);
            ASSERT_NE(bmp, nullptr) << bpp;
            BITMAP bm{};
            GetObjectW(bmp, sizeof(bm), &bm);
            EXPECT_EQ(bm.bmWidth, 2);
            // Decoding gives 16 bits a pixel whatever the file's depth; channels of only 0 and 255
            // survive that exactly.
            EXPECT_EQ(bm.bmBitsPixel, 16);
            EXPECT_EQ(Pixels(bmp, 2, 2), want) << bpp << " top-down " << topDown;
            DeleteObject(bmp);
        }
    }
}

TEST(GdiPicture, DamagedDataGivesNothing) {
    auto file = MakeBmp(24, false);
    // The cuts leave nothing, part of the file header, one byte less than both headers, and 69 of
    // 70 bytes. The last lacks only a padding byte, yet is refused too.
    for (size_t cut : {size_t{0}, size_t{10}, size_t{53}, file.size() - 1}) {
        std::vector<BYTE> part(file.begin(), file.begin() + cut);
        EXPECT_EQ(PlatDecodePicture(part.data(), part.size(), nullptr), nullptr) << cut;
    }
    auto wide = file;
    // Offset 18 is the width: a row would now need 300,000 bytes.
    Put32(wide, 18, 100000);
    EXPECT_EQ(PlatDecodePicture(wide.data(), wide.size(), nullptr), nullptr);
    auto rle = file;
    // Offset 30 is the compression field, where 1 means run-length coding.
    Put32(rle, 30, 1);
    EXPECT_EQ(PlatDecodePicture(rle.data(), rle.size(), nullptr), nullptr);

    Canvas c(3, 3, RGB(255, 0, 0));
    auto png = PlatEncodePng(c.bitmap, nullptr);
    ASSERT_GT(png.size(), 20u);
    // Takes off the 12-byte end chunk and the last 8 bytes of the chunk before it.
    png.resize(png.size() - 20);
    EXPECT_EQ(PlatDecodePicture(png.data(), png.size(), nullptr), nullptr);
    EXPECT_EQ(PlatDecodePicture(nullptr, 0, nullptr), nullptr);
}

TEST(GdiPicture, PngRoundTripKeepsPixelsAndCoverage) {
    Canvas c(4, 3, RGB(0, 255, 0));
    SetPixel(c.dc, 1, 1, RGB(255, 0, 255));
    SetPixel(c.dc, 3, 2, RGB(255, 0, 0));
    // One coverage byte a pixel, in row order: index 5 is (1, 1), the pixel painted in the key
    // colour.
    std::vector<BYTE> alpha(12, 255);
    alpha[0] = 0;
    alpha[5] = 100;
    auto png = PlatEncodePng(c.bitmap, &alpha);
    std::vector<BYTE> back;
    HBITMAP bmp = PlatDecodePicture(png.data(), png.size(), &back);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(back, alpha);
    auto px = Pixels(bmp, 4, 3);
    EXPECT_EQ(px[0], RGB(255, 0, 255));  // fully transparent: the key colour
    EXPECT_EQ(px[11], RGB(255, 0, 0));
    EXPECT_EQ(px[2], RGB(0, 255, 0));
    DeleteObject(bmp);

    // Without partial coverage no alpha is kept; without a place for it,
    // coverage is rounded to the key colour.
    png = PlatEncodePng(c.bitmap, nullptr);
    bmp = PlatDecodePicture(png.data(), png.size(), &back);
    // The vector still held the first decode's 12 values, so the decoder has to empty it.
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(Pixels(bmp, 4, 3)[5], RGB(255, 0, 255));
    DeleteObject(bmp);
    alpha[5] = 50;
    // Pixels 6 and 7 are both green, so only the coverage, either side of half, can make them
    // differ.
    alpha[6] = 127;
    alpha[7] = 128;
    png = PlatEncodePng(c.bitmap, &alpha);
    bmp = PlatDecodePicture(png.data(), png.size(), nullptr);
    auto rounded = Pixels(bmp, 4, 3);
    EXPECT_EQ(rounded[5], RGB(255, 0, 255));
    EXPECT_EQ(rounded[0], RGB(255, 0, 255));
    EXPECT_EQ(rounded[6], RGB(255, 0, 255)) << "less than half covered";
    EXPECT_EQ(rounded[7], RGB(0, 255, 0)) << "at least half covered";
    DeleteObject(bmp);
}

TEST(GdiPicture, ScreenshotAndUnitFiles) {
    Canvas c(5, 5, RGB(0, 0, 255));
    std::string host = PlatGetRoot() + "/shot.png";
    ASSERT_TRUE(PlatSavePng(c.bitmap, host));
    // The unit's path, with its backslash, leads to the file just saved under the root by its host
    // path.
    HBITMAP bmp = PlatLoadPicture(u"\\shot.png", nullptr);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(Pixels(bmp, 5, 5)[24], RGB(0, 0, 255));
    DeleteObject(bmp);
    EXPECT_EQ(PlatLoadPicture(u"\\missing.png", nullptr), nullptr);
    EXPECT_FALSE(PlatSavePng(nullptr, host));
}

}  // namespace
