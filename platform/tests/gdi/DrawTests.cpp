// Device contexts, objects, shapes and blits over 16-bit bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace {

// Red goes in through FillRect and is read back three ways: as raw bytes, through Canvas::Raw and
// through GetPixel. A mistake in Raw's own row arithmetic would therefore show up here rather than
// spoil the later tests that rely on it.
TEST(GdiPixels, ColoursAreRgb555StoredBottomUp) {
    Canvas c(8, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT top{0, 0, 8, 1};
    FillRect(c.dc, &top, red);
    DeleteObject(red);
    // Screen row 0 is the last row in memory.
    const BYTE* last = static_cast<const BYTE*>(c.bits) + 3 * c.Stride();
    // The bytes are joined low one first, as the 16-bit value lies in memory: 0x7C00 is stored as
    // 00 then 7C.
    EXPECT_EQ(last[0] | (last[1] << 8), kRed555);
    EXPECT_EQ(c.Raw(0, 1), kWhite555);
    EXPECT_EQ(GetPixel(c.dc, 7, 0), RGB(255, 0, 0));

    // Eight-bit levels become five-bit ones by scaling and cutting off, not by dropping three
    // bits. 128 * 31 / 255 is 15.56 and gives 15, where a shift would give 16; 8 * 31 / 255 is
    // 0.97 and gives 0, where a shift would give 1.
    struct Case {
        COLORREF colour;
        WORD raw;
    } cases[] = {{RGB(0, 255, 0), kGreen555}, {RGB(0, 0, 255), kBlue555}, {RGB(255, 0, 255), kKey555},
                 {RGB(128, 128, 128), (15 << 10) | (15 << 5) | 15}, {RGB(8, 8, 8), 0}};
    // Each case overwrites the same pixel, so a channel left standing from the case before would
    // fail the next one.
    for (const auto& k : cases) {
        SetPixel(c.dc, 1, 2, k.colour);
        EXPECT_EQ(c.Raw(1, 2), k.raw) << std::hex << k.colour;
    }
}

// The text and blend paths lean on the mix's ends: full coverage gives the
// colour laid on and none the one under, for every pair of levels.
TEST(GdiPixels, MixAtFullAndNoCoverageGivesEitherSide) {
    // All 1024 pairs of levels are tried, and in each of the three channels, because each channel
    // runs through its own 32 levels on both sides.
    for (int under = 0; under < 32; ++under) {
        for (int over = 0; over < 32; ++over) {
            // One channel runs against the other two, in green here and in blue below, so a carry
            // or a mask that lets one channel leak into its neighbour changes the result. With
            // both levels 0 the pair is 0x03E0 under and 0x001F over.
            const WORD u = static_cast<WORD>(under << 10 | (31 - under) << 5 | under);
            const WORD o = static_cast<WORD>(over << 10 | over << 5 | (31 - over));
            ASSERT_EQ(PlatMix555(u, o, 255), o) << under << "," << over;
            ASSERT_EQ(PlatMix555(u, o, 0), u) << under << "," << over;
        }
    }
}

// Every five-bit level of every channel reads back as a colour that writes
// the same level again, also through a PNG file (screenshots load back as
// they were drawn).
TEST(GdiPixels, EveryLevelSurvivesReadingBack) {
    // One row for each channel and one column for each level: row 0 holds blue, the lowest five
    // bits, then green, then red.
    Canvas c(32, 3);
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 32; ++v) c.SetRaw(v, channel, static_cast<WORD>(v << (5 * channel)));
    // The file is made from the raw values before the loop below writes any pixel back, so it
    // records what SetRaw stored.
    std::vector<BYTE> png = PlatEncodePng(c.bitmap, nullptr);
    plat::MemoryDc decoded(PlatDecodePicture(png.data(), png.size(), nullptr), plat::MemoryDc::kTakeBitmap);
    // Stops here when encoding or decoding failed; the context then holds no bitmap to read from.
    ASSERT_NE(decoded.Bitmap(), nullptr);
    for (int channel = 0; channel < 3; ++channel) {
        for (int v = 0; v < 32; ++v) {
            const WORD raw = static_cast<WORD>(v << (5 * channel));
            // Writing cuts off, so the colour read must be high enough to come back to its level.
            // Level 1 has to read as at least 9, since 9 * 31 / 255 is 1.09 while 8 already falls
            // to 0.
            SetPixel(c.dc, v, channel, GetPixel(c.dc, v, channel));
            EXPECT_EQ(c.Raw(v, channel), raw) << channel << " " << v;
            // Compared as colours and not as raw values, so the decoded bitmap's own pixel format
            // does not matter.
            EXPECT_EQ(GetPixel(decoded.Get(), v, channel), GetPixel(c.dc, v, channel)) << channel << " " << v;
        }
    }
}

// The pixels of axis-aligned lines drawn from a to b, leaving out b.
std::set<std::pair<int, int>> LinePixels(const std::vector<std::pair<POINT, POINT>>& lines) {
    // A set, so that a pixel shared by two lines counts once.
    std::set<std::pair<int, int>> out;
    for (const auto& [a, b] : lines) {
        // Each step is -1, 0 or 1, the sign of the way from a to b. The walk stops only on meeting
        // b exactly, so a line that is neither axis-aligned nor at 45 degrees might run past it
        // and never end. With a equal to b nothing is added, as befits a line without its end.
        int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
        for (POINT p = a; p.x != b.x || p.y != b.y; p.x += dx, p.y += dy) out.insert({p.x, p.y});
    }
    return out;
}

TEST(GdiLines, SevenSegmentLinesLandOnExactPixels) {
    Canvas c(60, 60);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // Digit '8' of height 40 at (10, 10): every segment as two parallel lines.
    const int x = 10, y = 10, h = 40, w = h * 8 / 16, m = (h - 3) / 2, b1 = y + h - 1, b2 = y + h - 2;
    // With these numbers w is 20, m is 18, b1 is 49 and b2 is 48. The top segment runs from (11,
    // 10) to (30, 10) and so covers columns 11 to 29. The last pair, the middle bar, is drawn from
    // right to left, from (29, 29) to (10, 29), so there the pixel left out is the left one,
    // column 10.
    std::vector<std::pair<POINT, POINT>> lines = {
        {{x + 1, y}, {x + w, y}},                 {{x + 2, y + 1}, {x + w - 1, y + 1}},
        {{x + w, y + 1}, {x + w, y + m + 1}},     {{x + w - 1, y + 2}, {x + w - 1, y + m}},
        {{x + w, y + m + 2}, {x + w, b1}},        {{x + w - 1, y + m + 3}, {x + w - 1, b2}},
        {{x + 1, b1}, {x + w, b1}},               {{x + 2, b2}, {x + w - 1, b2}},
        {{x, y + m + 2}, {x, b1}},                {{x + 1, y + m + 3}, {x + 1, b2}},
        {{x, y + 1}, {x, y + m + 1}},             {{x + 1, y + 2}, {x + 1, y + m}},
        {{x + w - 1, y + m + 1}, {x, y + m + 1}}, {{x + w - 2, y + m}, {x + 1, y + m}},
    };
    // MoveToEx sets the start afresh for each line, since LineTo would otherwise go on from the
    // end of the one before.
    for (const auto& [a, b] : lines) {
        MoveToEx(c.dc, a.x, a.y, nullptr);
        LineTo(c.dc, b.x, b.y);
    }
    // The old pen goes back first, so that the new one is no longer selected when it is deleted.
    SelectObject(c.dc, old);
    DeleteObject(pen);

    // The whole canvas is compared, not just the lines, so a stray pixel fails as well as a
    // missing one.
    auto expected = LinePixels(lines);
    for (int py = 0; py < 60; ++py)
        for (int px = 0; px < 60; ++px)
            EXPECT_EQ(c.Raw(px, py), expected.count({px, py}) ? kBlue555 : kWhite555) << px << "," << py;
}

TEST(GdiLines, DiagonalLineLeavesOutItsEndAndMovesThePosition) {
    Canvas c(10, 10);
    // No pen is selected, so the line comes out in the context's initial black one, whose raw
    // value is 0.
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 5, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.Raw(i, i), 0) << i;
    EXPECT_EQ(c.Raw(5, 5), kWhite555);
    // Exactly (0, 0) to (4, 4) changed: the diagonal is one pixel thick, with no extra pixels at
    // its steps.
    EXPECT_EQ(c.CountNot({0, 0, 10, 10}, kWhite555), 5);
    POINT previous;
    // The position handed back is the end point (5, 5), though that pixel was not drawn. Lines can
    // thus be chained without drawing their joints twice.
    MoveToEx(c.dc, 1, 1, &previous);
    EXPECT_EQ(previous.x, 5);
    EXPECT_EQ(previous.y, 5);
}

TEST(GdiShapes, RectangleFillsWithBrushAndOutlinesWithPen) {
    Canvas c(12, 12);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ oldBrush = SelectObject(c.dc, green);
    HGDIOBJ oldPen = SelectObject(c.dc, GetStockObject(BLACK_PEN));
    // Right and bottom are exclusive for the outline too: the figure takes columns 2 to 7 and rows
    // 2 to 5, with the one-pixel border inside that area.
    Rectangle(c.dc, 2, 2, 8, 6);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 2 && x < 8 && y >= 2 && y < 6;
            bool border = inside && (x == 2 || x == 7 || y == 2 || y == 5);
            WORD want = border ? 0 : inside ? kGreen555 : kWhite555;
            EXPECT_EQ(c.Raw(x, y), want) << x << "," << y;
        }
    }
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(green);
}

TEST(GdiShapes, PolygonFillsItsInside) {
    Canvas c(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(c.dc, red);
    // Without a pen the figure is the brush's area alone, which makes the count below exact: 10 by
    // 10 pixels, with the right and bottom edges at 14 left out.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    POINT square[] = {{4, 4}, {14, 4}, {14, 14}, {4, 14}};
    Polygon(c.dc, square, 4);
    EXPECT_EQ(c.CountNot({4, 4, 14, 14}, kRed555), 0);
    EXPECT_EQ(c.CountNot({0, 0, 20, 20}, kWhite555), 100);
    c.Fill(0xFFFFFF);
    // The corners at 20 lie just past the canvas. The points checked are well away from the
    // slanted edge x + y = 20, so the test does not settle how pixels on that edge are rounded.
    POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    Polygon(c.dc, triangle, 3);
    EXPECT_EQ(c.Raw(1, 1), kRed555);
    EXPECT_EQ(c.Raw(18, 18), kWhite555);
    // The previous brush was not kept, so a stock one takes its place to release the red brush
    // before it is deleted.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiShapes, FocusRectangleInvertsAndRestores) {
    Canvas c(10, 10);
    RECT rc{1, 1, 9, 9};
    DrawFocusRect(c.dc, &rc);
    // The 8 by 8 frame has 28 pixels on its edge. The loose bound lets it be solid or dotted:
    // every second pixel would be 14.
    EXPECT_GT(c.CountNot({0, 0, 10, 10}, kWhite555), 10);
    // Everything inside the edge is untouched, so the frame is one pixel thick.
    EXPECT_EQ(c.CountNot({2, 2, 8, 8}, kWhite555), 0);
    // The frame is inverted rather than painted, so drawing it again at the same place takes it
    // away. Callers need the same rectangle both times.
    DrawFocusRect(c.dc, &rc);
    EXPECT_EQ(c.CountNot({0, 0, 10, 10}, kWhite555), 0);
}

TEST(GdiClip, ClipRegionBoundsEveryDrawing) {
    Canvas c(20, 20);
    HRGN rgn = CreateRectRgn(5, 5, 10, 10);
    EXPECT_EQ(SelectClipRgn(c.dc, rgn), SIMPLEREGION);
    DeleteObject(rgn);  // the context keeps its own copy
    // The fill asks for the whole canvas, but just the region's 5 by 5 pixels turn red.
    // Canvas::Fill goes through the context and so obeys its clip, unlike SetRaw, which writes to
    // memory.
    c.Fill(RGB(255, 0, 0));
    EXPECT_EQ(c.CountNot({0, 0, 20, 20}, kWhite555), 25);
    EXPECT_EQ(c.CountNot({5, 5, 10, 10}, kRed555), 0);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    // The clip bounds reading by GetPixel too: a pixel outside it gives CLR_INVALID, not its
    // colour.
    EXPECT_EQ(GetPixel(c.dc, 0, 0), CLR_INVALID);
    // A null region lifts the clip, and the next fill reaches all 400 pixels again.
    SelectClipRgn(c.dc, nullptr);
    c.Fill(RGB(0, 0, 255));
    EXPECT_EQ(c.CountNot({0, 0, 20, 20}, kBlue555), 0);
}

// A drawing limit on a bitmap cuts every drawing through any context on it
// at its edges: inside, each gives what it gives unlimited, pixel for pixel;
// outside, nothing changes, even for a context that lifts its own clip.
TEST(GdiClip, DrawingLimitOnABitmapBoundsEveryContextAndEveryDrawing) {
    // The limit leaves a margin on all four sides of the 36 by 26 canvas, so drawings that cover
    // the canvas are cut at each of its edges.
    const RECT kLimit{9, 7, 27, 19};
    Canvas source(36, 26);
    // Every fourth diagonal is the key; the rest are greys. 0x0421 is one level in each channel,
    // so multiplying it by 0 to 30 gives equal channels, which can never equal the key with its
    // full red and blue and no green.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 36; ++x)
            source.SetRaw(x, y, (x + y) % 4 ? static_cast<WORD>(0x0421 * ((x * y) % 31)) : kKey555);
    std::vector<BYTE> alpha(36 * 26);
    // 37 is odd, so the values pass through all 256 coverages before repeating, including 0 and
    // 255; the 936 pixels cover the cycle more than three times.
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<BYTE>(i * 37);
    // These spans are built from the key alone, without coverage, to match the case that passes no
    // coverage with them.
    std::shared_ptr<const PlatKeySpans> spans = PlatFindKeySpans(source.bitmap, RGB(255, 0, 255), nullptr);
    // Selects the brush and also hands it over, because FillRect takes its brush as an argument
    // while Rectangle and Polygon use the selected one. The old brush returns before the deletion,
    // so each case leaves the context's brush as it was.
    auto withBrush = [](HDC dc, COLORREF colour, auto draw) {
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ old = SelectObject(dc, brush);
        draw(brush);
        SelectObject(dc, old);
        DeleteObject(brush);
    };
    // The source laid over with its key left out, by coverage or by its spans.
    auto blendAt = [&](HDC dc, int x, int y, const BYTE* coverage, const PlatKeySpans* cut) {
        PlatBlend blend;
        blend.key = RGB(255, 0, 255);
        blend.alpha = coverage;
        blend.spans = cut;
        PlatBlendBlt(dc, x, y, 36, 26, source.dc, 0, 0, 36, 26, blend);
    };
    // A drawing gets nothing but a context, so the same function can run once on the free bitmap
    // and once on the limited one.
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
    };
    const Case cases[] = {
        {"FillRect",
         [&](HDC dc) {
             const RECT rc{-5, 2, 30, 40};
             withBrush(dc, RGB(255, 0, 0), [&](HBRUSH b) { FillRect(dc, &rc, b); });
         }},
        {"RectangleWithAWidePen",
         [&](HDC dc) {
             // Even three pixels wide, the outline falls wholly outside the limit. Inside it the
             // green fill alone may show, and outside it the blue must be held back.
             HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
             HGDIOBJ old = SelectObject(dc, pen);
             withBrush(dc, RGB(0, 255, 0), [&](HBRUSH) { Rectangle(dc, 4, 3, 31, 23); });
             SelectObject(dc, old);
             DeleteObject(pen);
         }},
        {"PolygonAndLines",
         [&](HDC dc) {
             POINT pts[] = {{0, 0}, {35, 10}, {5, 25}};
             withBrush(dc, RGB(255, 0, 0), [&](HBRUSH) { Polygon(dc, pts, 3); });
             // The line starts outside the limit, crosses it and leaves again. Its pixels inside
             // must be those of the uncut line, so it may not be stepped afresh from the point
             // where it enters.
             MoveToEx(dc, 35, 0, nullptr);
             LineTo(dc, 0, 25);
         }},
        {"Pixels",
         [](HDC dc) {
             // Steps from (0, 0) to (35, 24); the points with i from 11 to 26 fall inside the
             // limit, the first being (11, 7).
             for (int i = 0; i < 36; ++i) SetPixel(dc, i, i * 25 / 36, RGB(0, 0, 255));
         }},
        {"FocusRectangle", [](HDC dc) { RECT rc{3, 2, 33, 24}; DrawFocusRect(dc, &rc); }},
        {"Copy", [&](HDC dc) { BitBlt(dc, -3, 2, 36, 26, source.dc, 0, 0, SRCCOPY); }},
        {"Invert", [](HDC dc) { BitBlt(dc, 0, 0, 36, 26, nullptr, 0, 0, DSTINVERT); }},
        {"Stretch", [&](HDC dc) { StretchBlt(dc, 1, 1, 34, 24, source.dc, 0, 0, 13, 9, SRCCOPY); }},
        {"Transparent",
         [&](HDC dc) { TransparentBlt(dc, 2, -1, 30, 26, source.dc, 0, 0, 30, 26, RGB(255, 0, 255)); }},
        {"BlendWithCoverage", [&](HDC dc) { blendAt(dc, 0, 0, alpha.data(), nullptr); }},
        {"BlendBySpans", [&](HDC dc) { blendAt(dc, 2, 3, nullptr, spans.get()); }},
        {"Text",
         [](HDC dc) {
             SetTextColor(dc, RGB(0, 0, 128));
             SetBkColor(dc, RGB(255, 255, 0));
             ExtTextOutW(dc, 2, 4, 0, nullptr, u"Wm", 2, nullptr);
             // The first text was drawn with its yellow background, this one without, so both ways
             // of laying text are cut.
             SetBkMode(dc, TRANSPARENT);
             RECT rc{0, 0, 36, 26};
             DrawTextW(dc, u"limit", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
         }},
        {"OwnClipLifted",
         [&](HDC dc) {
             // The context is given a clip as large as the bitmap and then loses it. Neither may
             // widen the limit, which belongs to the bitmap and not to the context.
             HRGN rgn = CreateRectRgn(0, 0, 36, 26);
             SelectClipRgn(dc, rgn);
             DeleteObject(rgn);
             SelectClipRgn(dc, nullptr);
             const RECT rc{0, 0, 36, 26};
             withBrush(dc, RGB(0, 255, 0), [&](HBRUSH b) { FillRect(dc, &rc, b); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas unlimited(36, 26, RGB(40, 80, 120)), limited(36, 26, RGB(40, 80, 120));
        // Taken from the canvas rather than worked out, so the check below needs no knowledge of
        // how the fill colour is converted.
        const WORD before = limited.Raw(0, 0);
        // The reference: the same drawing with no limit, for comparison pixel by pixel.
        c.draw(unlimited.dc);
        {
            // Holds for this block, so it has been lifted by the time the pixels are compared.
            plat::DrawingLimit limit(limited.bitmap, kLimit);
            // A second context on the bitmap is limited alike.
            plat::MemoryDc other(limited.bitmap);
            RECT box;
            // The limit shows as the clip box although this context never had a clip of its own
            // selected.
            EXPECT_EQ(GetClipBox(other.Get(), &box), SIMPLEREGION);
            EXPECT_TRUE(EqualRect(&box, &kLimit));
            c.draw(other.Get());
        }
        // A drawing that did nothing would pass the comparison below without proving anything.
        ASSERT_GT(unlimited.CountNot({0, 0, 36, 26}, before), 0);
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 36; ++x) {
                const POINT p{x, y};
                ASSERT_EQ(limited.Raw(x, y), PtInRect(&kLimit, p) ? unlimited.Raw(x, y) : before) << x << "," << y;
            }
        }
    }
}

// The limit reaches GetDC's contexts while the bitmap is the screen, leaves
// reading from it whole, lasts until lifted, and refuses what is no bitmap.
TEST(GdiClip, DrawingLimitHoldsOnTheScreenUntilLifted) {
    Canvas screen(40, 30, RGB(0, 0, 0));
    // From here until the screen is set back to null, GetDC(nullptr) gives contexts on this
    // canvas's bitmap.
    ASSERT_TRUE(PlatSetScreenBitmap(screen.bitmap));
    const RECT area{10, 5, 20, 15};
    ASSERT_TRUE(PlatLimitDrawing(screen.bitmap, &area));
    HDC dc = GetDC(nullptr);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_TRUE(EqualRect(&box, &area));
    plat::FillSolid(dc, {0, 0, 40, 30}, RGB(255, 0, 0));
    // The 10 by 10 area is all that changed, though the fill covered the whole screen.
    EXPECT_EQ(screen.CountNot({0, 0, 40, 30}, 0), 100);
    EXPECT_EQ(screen.CountNot(area, kRed555), 0);
    // As with a clip, GetPixel refuses a point outside the limit, while the blit below can still
    // take that point as a source.
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    Canvas copy(40, 30, RGB(0, 255, 0));  // a blit from the limited bitmap reads it whole
    BitBlt(copy.dc, 0, 0, 40, 30, dc, 0, 0, SRCCOPY);
    // The copy starts green, so a source pixel left out because of the limit would stay green and
    // be counted. Exactly 100 means that the black surroundings were copied as well.
    EXPECT_EQ(copy.CountNot({0, 0, 40, 30}, 0), 100);
    EXPECT_EQ(copy.CountNot(area, kRed555), 0);
    // A null rectangle lifts the limit. The context fetched while it held draws everywhere at
    // once, so it need not be fetched again.
    ASSERT_TRUE(PlatLimitDrawing(screen.bitmap, nullptr));
    plat::FillSolid(dc, {0, 0, 40, 30}, RGB(0, 0, 255));
    EXPECT_EQ(screen.CountNot({0, 0, 40, 30}, kBlue555), 0);
    ReleaseDC(nullptr, dc);
    // The canvas must stop being the screen before it is destroyed at the end of the test.
    PlatSetScreenBitmap(nullptr);
    // A handle of another kind is refused, and so is a null bitmap, even when the call asks to
    // lift a limit.
    EXPECT_FALSE(PlatLimitDrawing(reinterpret_cast<HBITMAP>(dc), &area));
    EXPECT_FALSE(PlatLimitDrawing(nullptr, nullptr));
    EXPECT_FALSE(PlatGetDrawingLimit(nullptr, &box));
}

// A limit set within another reaches only where both hold, and gives the
// outer one back when it ends; the outermost lifts the limit.
TEST(GdiClip, DrawingLimitsNest) {
    Canvas c(40, 30, RGB(0, 0, 0));
    // The limits overlap in columns 20 to 29 and rows 5 to 9, which is 50 pixels; the last
    // rectangle touches neither of them.
    const RECT outer{10, 5, 30, 25}, inner{20, 0, 40, 10}, both{20, 5, 30, 10}, apart{0, 0, 5, 5};
    RECT now{};
    EXPECT_FALSE(PlatGetDrawingLimit(c.bitmap, &now));
    {
        plat::DrawingLimit first(c.bitmap, outer);
        {
            plat::DrawingLimit second(c.bitmap, inner);
            // The limit reported is the overlap, not the rectangle that was asked for.
            ASSERT_TRUE(PlatGetDrawingLimit(c.bitmap, &now));
            EXPECT_TRUE(EqualRect(&now, &both));
            plat::FillSolid(c.dc, {0, 0, 40, 30}, RGB(255, 0, 0));
            EXPECT_EQ(c.CountNot({0, 0, 40, 30}, 0), 50);
            EXPECT_EQ(c.CountNot(both, kRed555), 0);
        }
        {
            // An empty overlap must let nothing through and not pass for having no limit: the
            // count stays at the 50 pixels drawn before.
            plat::DrawingLimit outside(c.bitmap, apart);  // meets nothing of the outer one
            plat::FillSolid(c.dc, {0, 0, 40, 30}, RGB(0, 0, 255));
            EXPECT_EQ(c.CountNot({0, 0, 40, 30}, 0), 50);
        }
        // Ending both inner limits, one after the other, has brought back the outer rectangle
        // itself and not a narrowed one.
        ASSERT_TRUE(PlatGetDrawingLimit(c.bitmap, &now));
        EXPECT_TRUE(EqualRect(&now, &outer));
    }
    EXPECT_FALSE(PlatGetDrawingLimit(c.bitmap, &now));
    plat::FillSolid(c.dc, {0, 0, 40, 30}, RGB(0, 0, 255));
    EXPECT_EQ(c.CountNot({0, 0, 40, 30}, kBlue555), 0);
}

TEST(GdiObjects, SelectReturnsThePreviousObjectOfItsKind) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ oldPen = SelectObject(c.dc, pen);
    HGDIOBJ oldBrush = SelectObject(c.dc, brush);
    // A new context starts with the stock black pen and white brush; other tests here draw with
    // that pen without selecting it.
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
    // Pens and brushes have separate places in the context, so putting the pen back returns the
    // pen and leaves the brush selected.
    EXPECT_EQ(SelectObject(c.dc, oldPen), pen);
    EXPECT_EQ(SelectObject(c.dc, oldBrush), brush);

    LOGPEN lp;
    // GetObjectW returns the number of bytes it filled in, and 0 for a handle that no longer
    // exists, as checked further down.
    EXPECT_EQ(GetObjectW(pen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(c.dc), static_cast<DWORD>(OBJ_MEMDC));

    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));  // already gone
    // Selecting a deleted pen returns null and changes nothing that the test relies on afterwards.
    EXPECT_EQ(SelectObject(c.dc, pen), nullptr);
    EXPECT_EQ(GetObjectW(pen, sizeof(lp), &lp), 0);
    // Deleting a stock object reports success but has no effect, so callers need not tell stock
    // objects from their own.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    DeleteObject(brush);
    // A context is not deleted as an object. The refusal matters here, because the canvas still
    // owns this one.
    EXPECT_FALSE(DeleteObject(c.dc));
}

// A thread keeps its last look-ups: a handle deleted on another thread is
// gone for it too.
TEST(GdiObjects, HandleDeletedOnAnotherThreadIsGoneThere) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The two promises fix the order: the thread looks the brush up, this thread deletes it, then
    // the thread looks again. Without them the deletion could come before the first look-up, and
    // nothing kept would be put to the test.
    std::promise<void> looked, deleted;
    DWORD before = 0, after = 0;
    std::thread user([&] {
        before = GetObjectType(brush);
        looked.set_value();
        deleted.get_future().wait();
        after = GetObjectType(brush);
    });
    looked.get_future().wait();
    EXPECT_TRUE(DeleteObject(brush));
    deleted.set_value();
    user.join();
    // Checked after the join, so neither value is read while the thread may still write it.
    EXPECT_EQ(before, static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(after, 0u);
}

TEST(GdiObjects, DeletedBitmapStaysUsableWhileSelected) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A bitmap compatible with a fresh memory context has 16 bits a pixel here, where Windows
    // would give a monochrome one. Its rows take 6 * 2 = 12 bytes, which needs no padding.
    HBITMAP bmp = CreateCompatibleBitmap(dc, 6, 6);
    BITMAP bm{};
    EXPECT_EQ(GetObjectW(bmp, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmHeight, 6);
    EXPECT_EQ(bm.bmBitsPixel, 16);
    EXPECT_EQ(bm.bmWidthBytes, 12);
    HGDIOBJ old = SelectObject(dc, bmp);
    // The context keeps the bitmap alive past its deletion, as the pixel written and read next
    // shows.
    DeleteObject(bmp);
    EXPECT_EQ(SetPixel(dc, 5, 5, RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteDC(dc));
    // A deleted context is recognised as such: deleting it again fails, and setting its text
    // colour gives CLR_INVALID.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST(GdiObjects, TextColourAndBackgroundReturnPreviousValues) {
    Canvas c(2, 2);
    EXPECT_EQ(SetTextColor(c.dc, RGB(255, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(c.dc, RGB(0, 255, 0)), RGB(255, 0, 0));
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    // An unknown mode is refused with 0 and leaves the earlier one in force, as the next line
    // checks.
    EXPECT_EQ(SetBkMode(c.dc, 7), 0);
    EXPECT_EQ(GetBkMode(c.dc), TRANSPARENT);
    EXPECT_EQ(SetBkColor(c.dc, RGB(1, 1, 1)), RGB(255, 255, 255));
}

TEST(GdiObjects, DibSectionRefusesWhatItCannotMake) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    // A negative height puts the top row first in memory, the reverse of the bottom-up rows of
    // Canvas.
    info.bmiHeader.biHeight = -3;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bmp);
    SetPixel(dc, 1, 0, RGB(10, 20, 30));
    // Three bytes in is the second pixel of the row. Its bytes lie as blue, green, red, so RGB(10,
    // 20, 30) reads as 30, 20, 10.
    const BYTE* p = static_cast<const BYTE*>(bits) + 3;  // first row in memory is the top one
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
    DeleteDC(dc);
    DeleteObject(bmp);

    // A refused depth returns no bitmap and also clears the caller's pointer, which until now held
    // the address of the deleted bitmap's memory.
    for (int bpp : {1, 8, 64}) {
        info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << bpp;
        EXPECT_EQ(bits, nullptr);
    }
    // The depth is a valid one again, so the zero width alone is the reason for this refusal.
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biWidth = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiObjects, MemoryDcSelectsForItsLifeAndDeletesOnlyATakenBitmap) {
    void* bits = nullptr;
    HBITMAP bmp = PlatCreateDib16(5, 3, &bits);
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(bmp, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, 16);
    EXPECT_EQ(bm.bmWidthBytes, PlatDibStride(5, 16));
    // Rows are padded to a multiple of four bytes: 5 pixels take 10 bytes, rounded up to 12.
    EXPECT_EQ(PlatDibStride(5, 16), 12);
    EXPECT_EQ(bm.bmBits, bits);
    {
        plat::MemoryDc dc(bmp);
        EXPECT_EQ(dc.Bitmap(), bmp);
        SetPixel(dc.Get(), 0, 2, RGB(255, 0, 0));
        EXPECT_EQ(static_cast<const WORD*>(bits)[0], kRed555) << "rows bottom-up";
    }
    EXPECT_EQ(GetObjectW(bmp, sizeof(bm), &bm), static_cast<int>(sizeof(bm))) << "a borrowed bitmap stays";
    {
        // The pixel written through the first context is still there, since both contexts work on
        // the same memory. This one takes the bitmap over, so the caller must not delete it
        // afterwards.
        plat::MemoryDc dc(bmp, plat::MemoryDc::kTakeBitmap);
        EXPECT_EQ(GetPixel(dc.Get(), 0, 2), RGB(255, 0, 0));
    }
    EXPECT_EQ(GetObjectW(bmp, sizeof(bm), &bm), 0) << "a taken bitmap is deleted";

    // Any non-null value will do; it makes visible that the failed call clears the pointer.
    bits = &bits;
    EXPECT_EQ(PlatCreateDib16(0, 3, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
    // A context may be built on a failed creation: it holds no bitmap, and Bitmap() returning null
    // is how a caller finds out.
    plat::MemoryDc none(nullptr, plat::MemoryDc::kTakeBitmap);
    EXPECT_EQ(none.Bitmap(), nullptr);
}

// A source with a red 4 x 4 square on the key colour, for the blits.
struct Sprite : Canvas {
    // The key colour fills the canvas first and the square is laid over it, leaving a border of
    // key two pixels wide on every side.
    Sprite() : Canvas(8, 8, RGB(255, 0, 255)) {
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT rc{2, 2, 6, 6};
        FillRect(dc, &rc, red);
        DeleteObject(red);
    }
};

TEST(GdiBlit, CopyIsClippedToTargetAndSource) {
    Sprite src;
    Canvas dst(10, 10);
    EXPECT_TRUE(BitBlt(dst.dc, 6, -2, 8, 8, src.dc, 0, 0, SRCCOPY));
    // Source (2..5, 2..5) lands at (8..11, 0..3): columns 8, 9 and rows 0-3 stay inside.
    EXPECT_EQ(dst.Raw(8, 0), kRed555);
    EXPECT_EQ(dst.Raw(9, 3), kRed555);
    // Column 7 takes source column 1, which is key colour: a plain copy gives the key no special
    // treatment. Column 5 lies left of the blit and row 6 below it, so both stay white.
    EXPECT_EQ(dst.Raw(7, 0), kKey555);
    EXPECT_EQ(dst.Raw(5, 0), kWhite555);
    EXPECT_EQ(dst.Raw(9, 6), kWhite555);
    // A source rectangle reaching past the source leaves the rest untouched.
    dst.Fill(0xFFFFFF);
    BitBlt(dst.dc, 0, 0, 10, 10, src.dc, 4, 4, SRCCOPY);
    EXPECT_EQ(dst.Raw(0, 0), kRed555);
    // From (4, 4) the source has 4 by 4 pixels left, so 16 change: 4 red and 12 of the key colour.
    EXPECT_EQ(dst.CountNot({0, 0, 10, 10}, kWhite555), 16);
}

TEST(GdiBlit, TransparentBlitLeavesKeyPixelsOut) {
    Sprite src;
    Canvas dst(8, 8, RGB(0, 0, 255));
    EXPECT_TRUE(TransparentBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 8, 8, RGB(255, 0, 255)));
    EXPECT_EQ(dst.CountNot({2, 2, 6, 6}, kRed555), 0);
    // The red square's 16 pixels are all that changed, so no key pixel was laid down.
    EXPECT_EQ(dst.CountNot({0, 0, 8, 8}, kBlue555), 16);
}

// Unscaled rows of any width, each cut at both ends: keyed ones leave the
// key out, unkeyed ones copy every pixel.
TEST(GdiBlit, UnscaledRowsOfEveryWidthKeepOrLeaveTheKey) {
    // The widths lie at and beside 8, 16 and 64, so a copy that works in blocks of such sizes is
    // tried with no remainder, with a remainder of one and one short of a full block.
    for (int width : {1, 7, 8, 9, 16, 17, 63, 64, 65, 130}) {
        SCOPED_TRACE(width);
        // The source is one column wider on each side than the part taken from it, so a copy that
        // strays past either end brings in a wrong pixel.
        Canvas src(width + 2, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width + 2; ++x)
                src.SetRaw(x, y, (x * 3 + y) % 4 == 0 ? kKey555 : static_cast<WORD>(0x0421 * ((x + y) % 31) + 1));
        for (bool keyed : {true, false}) {
            Canvas dst(width + 4, 5, RGB(0, 60, 120));
            const WORD under = dst.Raw(0, 0);
            // Without a key the blend copies every pixel, those of the key colour included.
            PlatBlend blend;
            if (keyed) blend.key = RGB(255, 0, 255);
            ASSERT_TRUE(PlatBlendBlt(dst.dc, 2, 1, width, 3, src.dc, 1, 0, width, 3, blend));
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < width + 4; ++x) {
                    const bool inside = x >= 2 && x < width + 2 && y >= 1 && y < 4;
                    // The blit takes source (1, 0) to target (2, 1), so a target pixel comes from
                    // one column left and one row up.
                    const WORD from = inside ? src.Raw(x - 1, y - 1) : under;
                    ASSERT_EQ(dst.Raw(x, y), inside && keyed && from == kKey555 ? under : from)
                        << (keyed ? "keyed " : "") << x << "," << y;
                }
            }
        }
    }
}

TEST(GdiBlit, StretchSamplesNearestPixel) {
    Sprite src;
    Canvas dst(16, 16);
    // At double size each target pixel shows the source at half its position: columns 4 to 11 come
    // from 2 to 5, the red square, while 3 comes from 1 and 12 from 6, both key.
    EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 16, 16, src.dc, 0, 0, 8, 8, SRCCOPY));
    EXPECT_EQ(dst.CountNot({4, 4, 12, 12}, kRed555), 0);
    EXPECT_EQ(dst.Raw(3, 3), kKey555);
    EXPECT_EQ(dst.Raw(12, 12), kKey555);
    // Shrinking by half keeps every second pixel.
    Canvas small(4, 4);
    StretchBlt(small.dc, 0, 0, 4, 4, src.dc, 0, 0, 8, 8, SRCCOPY);
    // Whichever pixel of each pair is kept, targets 1 and 2 come from source columns 2 to 5 and
    // are red, and target 0 comes from the key border.
    EXPECT_EQ(small.CountNot({1, 1, 3, 3}, kRed555), 0);
    EXPECT_EQ(small.Raw(0, 0), kKey555);
}

// 16-bit stretches take a path of their own: whatever the scale and however
// either bitmap's edges cut them, copies and keyed blends give the colours
// the same stretch gives into a 32-bit bitmap.
TEST(GdiBlit, StretchBetween16BitBitmapsMatchesTheGeneralStretch) {
    Canvas src(12, 6);
    std::vector<BYTE> alpha(12 * 6, 255);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            src.SetRaw(x, y, (x + 2 * y) % 7 == 0 ? kKey555 : static_cast<WORD>(0x0421 * ((x * 5 + y * 3) % 31)));
            // Coverage is either none or full, never between, so no colours are mixed. A mix would
            // be rounded differently in five bits than in eight, and the two bitmaps could not be
            // expected to agree.
            if (x % 5 == 2) alpha[y * 12 + x] = 0;
        }
    // The target rectangle comes first, then the source one. The cases enlarge and shrink, start
    // left of or above the target, run past its right and bottom edges, and reach before and
    // beyond the source.
    struct Case {
        int x, y, w, h, sx, sy, sw, sh;
    } cases[] = {{0, 0, 24, 12, 0, 0, 12, 6},  {0, 0, 5, 4, 0, 0, 12, 6},   {-3, 2, 17, 9, 1, 0, 10, 6},
                 {4, -2, 9, 13, -2, -1, 12, 6}, {10, 5, 11, 7, 3, 2, 8, 5}, {2, 1, 3, 3, 0, 0, 12, 6}};
    for (bool bBlend : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(bBlend) + ": " + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
                         std::to_string(c.w) + "x" + std::to_string(c.h));
            // Both targets start alike, every pixel of its own colour.
            Canvas fast(16, 10);
            BITMAPINFO info{};
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, 10, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            plat::MemoryDc general(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0),
                                   plat::MemoryDc::kTakeBitmap);
            std::vector<COLORREF> before;
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 16; ++x) {
                    SetPixel(fast.dc, x, y, RGB(x * 16, y * 24, 120));
                    // Both bitmaps get the colour as 16 bits can hold it. A green of 24 falls to
                    // level 2 there; written straight to the 32-bit bitmap it would stay 24, and
                    // pixels that the blit never touched would differ.
                    before.push_back(GetPixel(fast.dc, x, y));
                    SetPixel(general.Get(), x, y, before.back());
                }
            if (bBlend) {
                PlatBlend blend;
                blend.key = RGB(255, 0, 255);
                blend.alpha = alpha.data();
                ASSERT_TRUE(PlatBlendBlt(fast.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.sw, c.sh, blend));
                ASSERT_TRUE(PlatBlendBlt(general.Get(), c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.sw, c.sh, blend));
            } else {
                ASSERT_TRUE(StretchBlt(fast.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
                ASSERT_TRUE(StretchBlt(general.Get(), c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
            }
            int nChanged = 0;
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 16; ++x) {
                    ASSERT_EQ(GetPixel(fast.dc, x, y), GetPixel(general.Get(), x, y)) << x << "," << y;
                    nChanged += GetPixel(fast.dc, x, y) != before[y * 16 + x];
                }
            EXPECT_GT(nChanged, 0);  // the case draws something
        }
    }
}

TEST(GdiBlit, RasterOperationsAndBadArguments) {
    Sprite src;
    Canvas dst(8, 8, RGB(0, 0, 255));
    // SRCPAINT joins source and target with OR, so red on blue gives 0x7C1F.
    BitBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(dst.Raw(3, 3), kRed555 | kBlue555);
    // This operation and the inversion below use no source, so a null source context is accepted;
    // SRCCOPY with the same null fails.
    BitBlt(dst.dc, 0, 0, 8, 8, nullptr, 0, 0, BLACKNESS);
    EXPECT_EQ(dst.CountNot({0, 0, 8, 8}, 0), 0);
    BitBlt(dst.dc, 0, 0, 8, 8, nullptr, 0, 0, DSTINVERT);
    EXPECT_EQ(dst.CountNot({0, 0, 8, 8}, kWhite555), 0);
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 8, 8, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 0x12345678));
    // A negative width is refused here; it does not mirror the picture as it does on Windows.
    EXPECT_FALSE(StretchBlt(dst.dc, 0, 0, -1, 8, src.dc, 0, 0, 8, 8, SRCCOPY));
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmap) {
    Canvas c(10, 1);
    for (int x = 0; x < 10; ++x) SetPixel(c.dc, x, 0, RGB(x * 20, 0, 0));
    // The source columns 0 to 7 overlap the target columns 2 to 9. Copied plainly from left to
    // right, column 4 would take column 2 after it had been overwritten with column 0.
    BitBlt(c.dc, 2, 0, 8, 1, c.dc, 0, 0, SRCCOPY);
    // A second canvas keeps the row as it was before the shift, for comparison.
    Canvas ref(10, 1);
    for (int x = 0; x < 10; ++x) SetPixel(ref.dc, x, 0, RGB(x * 20, 0, 0));
    for (int x = 2; x < 10; ++x) EXPECT_EQ(c.Raw(x, 0), ref.Raw(x - 2, 0)) << x;
}

TEST(GdiBlit, BlendMixesByCoverageAndLevel) {
    Sprite src;
    Canvas dst(8, 8, RGB(0, 0, 0));
    // One byte for each source pixel, row by row, so pixel (x, y) is at y * 8 + x.
    std::vector<BYTE> alpha(64, 255);
    alpha[3 * 8 + 3] = 0;    // (3, 3) invisible
    alpha[4 * 8 + 4] = 128;  // (4, 4) half
    PlatBlend blend;
    blend.key = RGB(255, 0, 255);
    blend.alpha = alpha.data();
    EXPECT_TRUE(PlatBlendBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 8, 8, blend));
    EXPECT_EQ(dst.Raw(2, 2), kRed555);
    EXPECT_EQ(dst.Raw(3, 3), 0);
    EXPECT_EQ(dst.Raw(4, 4), 16 << 10);  // 31 levels at 128 of 255: 15.56, rounded
    EXPECT_EQ(dst.Raw(0, 0), 0);  // key

    // Faint coverage leaves a target of any level as it was; nearly full
    // coverage reaches the source.
    Canvas grey(8, 8, RGB(124, 124, 124));
    const WORD mid = (15 << 10) | (15 << 5) | 15;
    ASSERT_EQ(grey.Raw(0, 0), mid);
    // Coverage 1 moves a channel by at most 16 / 255 of a level here, which rounds to nothing.
    std::fill(alpha.begin(), alpha.end(), 1);
    PlatBlendBlt(grey.dc, 0, 0, 8, 8, src.dc, 0, 0, 8, 8, blend);
    EXPECT_EQ(grey.CountNot({0, 0, 8, 8}, mid), 0);
    // At 254 red comes to (31 * 254 + 15) / 255 = 30.94, rounded to 31, and the others to 15 /
    // 255, rounded to 0. Cutting off instead of rounding would stop red at 30.
    std::fill(alpha.begin(), alpha.end(), 254);
    PlatBlendBlt(grey.dc, 0, 0, 8, 8, src.dc, 0, 0, 8, 8, blend);
    EXPECT_EQ(grey.CountNot({2, 2, 6, 6}, kRed555), 0);

    dst.Fill(RGB(0, 0, 0));
    PlatBlend level;
    // This blend has neither key nor coverage, so the level of 0 alone keeps the picture from
    // showing.
    level.level = 0;
    PlatBlendBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 8, 8, level);
    EXPECT_EQ(dst.CountNot({0, 0, 8, 8}, 0), 0);
}

// A picture's spans skip its key and copy its opaque runs whole: wherever it
// is laid and however it is cut by either bitmap's edges, the result is the
// pixel-by-pixel blend's, for rows each cut differently and for runs of rows
// cut alike.
TEST(GdiBlit, BlendWithSpansMatchesThePixelByPixelBlend) {
    for (int run : {1, 2, 4}) {
        SCOPED_TRACE("rows alike in runs of " + std::to_string(run));
        Canvas src(12, 6);
        std::vector<BYTE> alpha(12 * 6, 255);
        for (int y = 0; y < 6; ++y) {
            // The key pattern shifts by one column each time this grows. With run 1 each row is
            // cut differently; with run 4, rows 0 to 3 are alike and rows 4 and 5 form a shorter
            // group.
            const int cut = y / run;
            for (int x = 0; x < 12; ++x) {
                const int i = y * 12 + x;
                src.SetRaw(x, y, (x + cut) % 5 == 0 ? kKey555 : static_cast<WORD>(0x0421 * (i % 31)));
                if (x % 7 == 3) alpha[i] = static_cast<BYTE>(40 * (y + 1));  // a column mixed
                // Must follow the line above, which also hits column 10 and gives it a partial
                // coverage. Column 3 stays mixed, from 40 in the top row to 240 in the bottom one.
                if (x == 10) alpha[i] = 0;
            }
        }
        // The spans take in key and coverage together, so they fit a blend only with this bitmap,
        // this key and this coverage.
        std::shared_ptr<const PlatKeySpans> spans = PlatFindKeySpans(src.bitmap, RGB(255, 0, 255), alpha.data());
        ASSERT_NE(spans, nullptr);
        // The table has one entry more than the picture has rows.
        EXPECT_EQ(spans->rows.size(), 7u);
        struct Case {
            int x, y, sx, sy, w, h;
        } cases[] = {{0, 0, 0, 0, 12, 6}, {3, 2, 0, 0, 12, 6}, {-4, -1, 0, 0, 12, 6}, {1, 1, 2, 1, 7, 4},
                     {5, 0, -3, -2, 12, 6}, {14, 4, 0, 0, 12, 6}, {0, 0, 9, 0, 6, 6},  {2, 1, 0, 3, 12, 2}};
        // The cases lay the picture whole, cut it at the target's edges, start before the source
        // or run past its right side. The last starts at row 3, in the middle of a run of alike
        // rows.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " from " + std::to_string(c.sx) + "," +
                         std::to_string(c.sy));
            Canvas plain(16, 8, RGB(0, 60, 120)), fast(16, 8, RGB(0, 60, 120));
            PlatBlend blend;
            blend.key = RGB(255, 0, 255);
            blend.alpha = alpha.data();
            ASSERT_TRUE(PlatBlendBlt(plain.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.w, c.h, blend));
            // The same blend is used again with just the spans added, so any difference between
            // the two canvases comes from them.
            blend.spans = spans.get();
            ASSERT_TRUE(PlatBlendBlt(fast.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, c.w, c.h, blend));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 16; ++x) ASSERT_EQ(fast.Raw(x, y), plain.Raw(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(PlatFindKeySpans(nullptr, RGB(255, 0, 255), nullptr), nullptr);
}

TEST(GdiBlit, BitmapOverCallerMemory) {
    std::vector<WORD> pixels(4 * 3, 0);
    // Width, height, bytes in a row and bits a pixel, in the order Canvas::Description fills them
    // in.
    DWORD description[4] = {4, 3, 8, 16};
    HBITMAP bmp = PlatCreateBitmapOver(pixels.data(), description);
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bmp);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    // The drawing lands directly in the caller's vector, which therefore has to outlive the
    // bitmap. Row 2 starts at element 2 * 4.
    EXPECT_EQ(pixels[2 * 4], kRed555);  // top row is the last one in memory
    DeleteDC(dc);
    DeleteObject(bmp);
    // Rows of 2 bytes cannot hold four pixels of 2 bytes each, so the description is refused. The
    // next one has rows long enough but a depth of 8 bits, which is refused too.
    DWORD bad[4] = {4, 3, 2, 16};
    EXPECT_EQ(PlatCreateBitmapOver(pixels.data(), bad), nullptr);
    DWORD depth[4] = {4, 3, 8, 8};
    EXPECT_EQ(PlatCreateBitmapOver(pixels.data(), depth), nullptr);
}

TEST(GdiRects, HelpersFollowHalfOpenRectangles) {
    RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    RECT want{5, 5, 10, 10};
    EXPECT_TRUE(EqualRect(&out, &want));
    RECT far{20, 20, 30, 30};
    // Rectangles that do not meet give false and also an emptied result, so nothing is left of the
    // earlier intersection.
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &far));
    EXPECT_EQ(out.right, 30);
    RECT empty{};
    // An empty rectangle adds nothing to a union. Taken as a point at the origin it would have
    // stretched the result to {0, 0, 15, 15}.
    EXPECT_TRUE(UnionRect(&out, &empty, &b));
    EXPECT_TRUE(EqualRect(&out, &b));

    struct Case {
        POINT pt;
        bool in;
    } cases[] = {{{0, 0}, true}, {{9, 9}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 0}, false}};
    // PtInRect returns a BOOL, compared with 0 first so that any non-zero answer counts as true.
    for (const auto& k : cases) EXPECT_EQ(PtInRect(&a, k.pt) != 0, k.in) << k.pt.x << "," << k.pt.y;

    RECT r;
    SetRect(&r, 1, 2, 3, 4);
    OffsetRect(&r, 10, 20);
    // Inflating moves each side outwards: {11, 22, 13, 24} after the offset becomes {10, 20, 14,
    // 26}, wider by 2 and higher by 4.
    InflateRect(&r, 1, 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 14);
    EXPECT_EQ(r.bottom, 26);
    SetRectEmpty(&r);
    EXPECT_TRUE(IsRectEmpty(&r));
}

}  // namespace

namespace {

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(hwnd, msg, wParam, lParam); }

TEST(GdiWindow, PaintContextDrawsOnTheWindowsPartOfTheScreen) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = u"GdiTestWindow";
    ASSERT_NE(RegisterClassW(&wc), 0);
    // A popup has no frame or caption, so the whole window can be painted: screen columns 100 to
    // 139 and rows 50 to 69.
    HWND hwnd = CreateWindowW(u"GdiTestWindow", u"", WS_POPUP | WS_VISIBLE, 100, 50, 40, 20, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ASSERT_NE(dc, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Coordinates count from the window's corner, and the window bounds the fill. What remains is
    // its top five rows in full width, screen rows 50 to 54.
    RECT rc{-10, -10, 100, 5};  // reaches past the window on three sides
    FillRect(dc, &rc, red);
    DeleteObject(red);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EndPaint(hwnd, &ps);

    HDC screen = GetDC(nullptr);
    // The first two points are opposite corners of the painted strip. The next four lie one pixel
    // outside it on each side, so a paint that spilled over or was shifted would show.
    EXPECT_EQ(GetPixel(screen, 100, 50), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 139, 54), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(screen, 140, 50), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 99, 50), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 100, 49), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 100, 55), RGB(0, 0, 0));
    // The screen is 800 by 480: this is its last pixel, and column 800 is already outside.
    EXPECT_EQ(GetPixel(screen, 799, 479), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(screen, 800, 0), CLR_INVALID);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // A context can be released once; the second call finds nothing to release and returns 0.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    DestroyWindow(hwnd);
    // The handle of a destroyed window yields no context.
    EXPECT_EQ(GetDC(hwnd), nullptr);
}

}  // namespace
