// Pixel work of the skin manager's images on back buffers and other images.
#include <cmath>
#include <functional>
#include <optional>

#include "SkinKit.h"

namespace {

// A 16-bit back buffer as the page framework keeps one: an image with its
// bitmap selected into a memory device context.
class BackBuffer {
public:
    BackBuffer(IKSkinMager* manager, int width, int height) {
        HBITMAP bitmap = nullptr;
        EXPECT_EQ(manager->CreateDIBImage(width, height, &bitmap, image.Put(), &bits), S_OK);
        m_surface.emplace(bitmap);
        dc = m_surface->Get();
        plat::FillSolid(dc, {0, 0, width, height}, 0xFFFFFF);
        image->GetBits(&bits, description);
    }
    plat::ComPtr<IKVTImage> image;
    HDC dc = nullptr;
    void* bits = nullptr;
    DWORD description[4] = {};

private:
    std::optional<plat::MemoryDc> m_surface;  // let go before the image that owns the bitmap
};

class SkinImageTest : public SkinManagerTest {
protected:
    // The first row of a black back buffer after image was drawn on it with
    // transparency at (0, 0).
    std::vector<WORD> RowOverBlack(IKVTImage* image, int width) {
        BackBuffer back(manager.Get(), width, 1);
        Paint(back.image.Get(), {0, 0, width, 1}, RGB(0, 0, 0));
        RECT dst{0, 0, width, 1};
        image->Draw(&dst, back.image.Get(), nullptr, KVT_ROP_TRANSPARENT);
        std::vector<WORD> row;
        for (int x = 0; x < width; ++x) row.push_back(Pixel(back.image.Get(), x, 0));
        return row;
    }
};

// What a back buffer holds after the sprite was drawn with transparency at
// (x, y): its green square clipped to the buffer, white elsewhere.
void ExpectSpriteAt(IKVTImage* buffer, int width, int height, int x, int y) {
    int wrong = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            bool green = px >= x + 2 && px < x + 8 && py >= y + 2 && py < y + 8;
            wrong += SkinManagerTest::Pixel(buffer, px, py) != (green ? kGreen : kWhite);
        }
    EXPECT_EQ(wrong, 0) << "sprite at " << x << "," << y;
}

TEST_F(SkinImageTest, KeyedImageDrawsClippedOntoTheBackBuffer) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    // Into the target image, partly outside on the right and bottom.
    {
        BackBuffer back(manager.Get(), 20, 15);
        RECT dst{15, 10, 25, 20};
        EXPECT_EQ(sprite->Draw(&dst, back.image.Get(), nullptr, KVT_ROP_TRANSPARENT), S_OK);
        ExpectSpriteAt(back.image.Get(), 20, 15, 15, 10);
    }
    // Through the device context, partly outside on the left and top.
    {
        BackBuffer back(manager.Get(), 20, 15);
        RECT dst{-4, -3, 6, 7}, src{0, 0, 10, 10};
        EXPECT_EQ(sprite->DrawToDC(&dst, back.dc, back.bits, back.description, &src, KVT_ROP_TRANSPARENT), S_OK);
        ExpectSpriteAt(back.image.Get(), 20, 15, -4, -3);
    }
    // Without a context: into the pixel memory the description gives.
    {
        BackBuffer back(manager.Get(), 20, 15);
        RECT dst{5, 5, 15, 15};
        EXPECT_EQ(sprite->DrawToDC(&dst, nullptr, back.bits, back.description, nullptr, KVT_ROP_TRANSPARENT), S_OK);
        ExpectSpriteAt(back.image.Get(), 20, 15, 5, 5);
    }
    // The destination's size bounds the part drawn; DrawAt takes a source offset.
    {
        BackBuffer back(manager.Get(), 20, 15);
        RECT dst{0, 0, 4, 4};
        sprite->Draw(&dst, back.image.Get(), nullptr, KVT_ROP_TRANSPARENT);
        EXPECT_EQ(CountNot(back.image.Get(), {0, 0, 20, 15}, kWhite), 4);
        sprite->DrawAt(10, 0, 10, 10, back.image.Get(), 2, 2, KVT_ROP_TRANSPARENT);
        EXPECT_EQ(CountNot(back.image.Get(), {10, 0, 16, 6}, kGreen), 0);
    }
}

TEST_F(SkinImageTest, CopyKeepsKeyPixels) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    BackBuffer back(manager.Get(), 20, 15);
    RECT dst{0, 0, 10, 10};
    sprite->Draw(&dst, back.image.Get(), nullptr, KVT_ROP_COPY);
    EXPECT_EQ(Pixel(back.image.Get(), 0, 0), kKey);
    EXPECT_EQ(Pixel(back.image.Get(), 5, 5), kGreen);
    EXPECT_EQ(sprite->Draw(&dst, nullptr, nullptr, KVT_ROP_COPY), E_INVALIDARG);
}

TEST_F(SkinImageTest, StretchesDoubleTheSprite) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    plat::ComPtr<IKVTImage> big = Blank(20, 20);
    EXPECT_EQ(sprite->StretchDraw(0, 0, 20, 20, big.Get(), 0, 0, 10, 10, 1, 0, KVT_ROP_COPY), S_OK);
    EXPECT_EQ(CountNot(big.Get(), {4, 4, 16, 16}, kGreen), 0);
    EXPECT_EQ(CountNot(big.Get(), {0, 0, 20, 20}, kKey), 144);

    BackBuffer back(manager.Get(), 30, 30);
    EXPECT_EQ(sprite->StretchToDC(5, 5, 20, 20, back.dc, back.bits, 30, 30, 0, 0, 10, 10, 1, 0, KVT_ROP_TRANSPARENT),
              S_OK);
    EXPECT_EQ(CountNot(back.image.Get(), {9, 9, 21, 21}, kGreen), 0);
    EXPECT_EQ(CountNot(back.image.Get(), {0, 0, 30, 30}, kWhite), 144);
    BackBuffer raw(manager.Get(), 30, 30);
    EXPECT_EQ(sprite->StretchToDC(5, 5, 20, 20, nullptr, raw.bits, 30, 30, 0, 0, 10, 10, 1, 0, KVT_ROP_TRANSPARENT),
              S_OK);
    EXPECT_EQ(CountNot(raw.image.Get(), {9, 9, 21, 21}, kGreen), 0);

    plat::ComPtr<IKVTImage> resized;
    ASSERT_EQ(sprite->CreateResizedCopy(5, 5, resized.Put(), 1), S_OK);
    SIZE size{};
    resized->GetSize(&size);
    EXPECT_EQ(size.cx, 5);
    EXPECT_EQ(CountNot(resized.Get(), {1, 1, 4, 4}, kGreen), 0);
    EXPECT_EQ(Pixel(resized.Get(), 0, 0), kKey);
    EXPECT_EQ(Pixel(resized.Get(), 4, 4), kKey);
    EXPECT_EQ(sprite->CreateResizedCopy(0, 5, resized.Put(), 1), E_INVALIDARG);
    EXPECT_FALSE(resized);

    // The settings pages' name for the same operation.
    plat::ComPtr<IKVTImage> thumb = Blank(5, 5);
    EXPECT_EQ(sprite->StretchToImage(0, 0, 5, 5, thumb.Get(), 0, 0, 10, 10, KVT_ROP_COPY, 0, KVT_ROP_COPY), S_OK);
    EXPECT_EQ(Pixel(thumb.Get(), 2, 2), kGreen);
}

TEST_F(SkinImageTest, HitTestFindsOpaquePixels) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{5, 5, true}, {2, 2, true}, {7, 7, true}, {1, 5, false}, {8, 8, false}, {-1, 5, false}, {10, 5, false}};
    for (const auto& k : cases) EXPECT_EQ(sprite->HitTestPixel(k.x, k.y) != 0, k.hit) << k.x << "," << k.y;
}

TEST_F(SkinImageTest, HueTurnKeepsTheKeyColour) {
    plat::ComPtr<IKVTImage> image = Blank(4, 4);
    Paint(image.Get(), {0, 0, 2, 4}, RGB(255, 0, 0));
    Paint(image.Get(), {2, 0, 3, 4}, RGB(128, 128, 128));
    plat::ComPtr<IImageColorChanger> changer;
    ASSERT_EQ(image->QueryInterface(IID_IImageColorChanger, changer.PutVoid()), S_OK);
    const WORD grey = Pixel(image.Get(), 2, 0);
    EXPECT_EQ(changer->ChangeHue(0), S_OK);
    EXPECT_EQ(Pixel(image.Get(), 0, 0), kRed);
    EXPECT_EQ(changer->ChangeHue(120), S_OK);
    EXPECT_EQ(CountNot(image.Get(), {0, 0, 2, 4}, kGreen), 0);
    EXPECT_EQ(Pixel(image.Get(), 2, 3), grey);
    EXPECT_EQ(CountNot(image.Get(), {3, 0, 4, 4}, kKey), 0);
    changer->ChangeHue(120);
    EXPECT_EQ(Pixel(image.Get(), 1, 1), kBlue);
    // Blue turned by 60 degrees is the key colour itself: it stays visible,
    // one blue step away from it.
    changer->ChangeHue(60);
    EXPECT_EQ(Pixel(image.Get(), 1, 1), kKey ^ 1);
    EXPECT_TRUE(image->HitTestPixel(1, 1));
    EXPECT_FALSE(image->HitTestPixel(3, 1));
}

TEST_F(SkinImageTest, CopyFromImageModes) {
    // A 4 x 1 source of four colours.
    plat::ComPtr<IKVTImage> source = Blank(4, 1);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    const WORD raw[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) Paint(source.Get(), {i, 0, i + 1, 1}, colours[i]);
    auto row = [](IKVTImage* image, int width) {
        std::vector<WORD> out;
        for (int x = 0; x < width; ++x) out.push_back(Pixel(image, x, 0));
        return out;
    };
    struct Case {
        int width;
        int mode;
        std::vector<int> picks;  // source index per target pixel
    } cases[] = {
        {8, 0, {0, 1, 2, 2, 2, 2, 2, 3}},  // edges kept, middle stretched
        {2, 0, {0, 3}},
        {4, 0, {0, 1, 2, 3}},
        {8, 2, {0, 0, 1, 1, 2, 2, 3, 3}},  // stretched
        {6, 1, {0, 1, 2, 2, 2, 3}},        // a slider's vertical style fills its control too
        {5, 7, {0, 1, 2, 2, 3}},           // unknown modes keep the edges
    };
    for (const auto& k : cases) {
        plat::ComPtr<IKVTImage> target = Blank(k.width, 1);
        EXPECT_EQ(target->CopyFromImage(source.Get(), k.mode), S_OK);
        std::vector<WORD> want;
        for (int p : k.picks) want.push_back(raw[p]);
        EXPECT_EQ(row(target.Get(), k.width), want) << k.width << " mode " << k.mode;
    }

    // Two images: the second lies over the right end of the first.
    plat::ComPtr<IKVTImage> cap = Blank(2, 1);
    Paint(cap.Get(), {1, 0, 2, 1}, RGB(0, 0, 255));
    plat::ComPtr<IKVTImage> both = Blank(8, 1);
    EXPECT_EQ(both->CopyFromImages(source.Get(), cap.Get(), 0), S_OK);
    EXPECT_EQ(row(both.Get(), 8), (std::vector<WORD>{kRed, kGreen, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue}));
    EXPECT_EQ(both->CopyFromImage(nullptr, 0), E_INVALIDARG);
}

TEST_F(SkinImageTest, LevelLightensTowardWhite) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    BackBuffer back(manager.Get(), 10, 10);
    Paint(back.image.Get(), {0, 0, 10, 10}, RGB(0, 0, 0));
    sprite->DrawWithLevel(0, 0, 10, 10, back.image.Get(), 0, 0, 0, KVT_ROP_TRANSPARENT);
    EXPECT_EQ(Pixel(back.image.Get(), 5, 5), kGreen);
    EXPECT_EQ(Pixel(back.image.Get(), 0, 0), 0);
    sprite->DrawWithLevel(0, 0, 10, 10, back.image.Get(), 0, 0, 50, KVT_ROP_TRANSPARENT);
    EXPECT_EQ(Pixel(back.image.Get(), 5, 5), (15 << 10) | (31 << 5) | 15);
    sprite->DrawWithLevel(0, 0, 10, 10, back.image.Get(), 0, 0, 100, KVT_ROP_TRANSPARENT);
    EXPECT_EQ(Pixel(back.image.Get(), 5, 5), kWhite);
    EXPECT_EQ(Pixel(back.image.Get(), 0, 0), 0);
    EXPECT_EQ(Pixel(sprite.Get(), 5, 5), kGreen);  // the image itself is unchanged
}

TEST_F(SkinImageTest, RotatedDrawingTurnsClockwiseAboutThePivot) {
    // 10 x 4 with a red right end: turned by 90 degrees the end points down.
    plat::ComPtr<IKVTImage> needle = Solid(10, 4, RGB(0, 0, 255));
    Paint(needle.Get(), {8, 0, 10, 4}, RGB(255, 0, 0));
    BackBuffer back(manager.Get(), 40, 40);
    EXPECT_EQ(needle->DrawRotated(back.image.Get(), 90.0, 5, 2, 20, 20, 0, 3), S_OK);
    EXPECT_EQ(Pixel(back.image.Get(), 19, 24), kRed);
    EXPECT_EQ(Pixel(back.image.Get(), 19, 16), kBlue);
    EXPECT_EQ(Pixel(back.image.Get(), 24, 20), kWhite);
    EXPECT_EQ(CountNot(back.image.Get(), {0, 0, 40, 40}, kWhite), 40);
    // Angle 0 is the image as it is, at the pivot's place; clipped at the edges.
    BackBuffer plain(manager.Get(), 40, 40);
    needle->DrawRotated(plain.image.Get(), 0.0, 5, 2, 2, 2, 0, 3);
    EXPECT_EQ(Pixel(plain.image.Get(), 4, 0), kBlue);
    EXPECT_EQ(Pixel(plain.image.Get(), 5, 0), kRed);
    EXPECT_EQ(CountNot(plain.image.Get(), {0, 0, 40, 40}, kWhite), 7 * 4);
    EXPECT_EQ(needle->DrawRotated(nullptr, 90.0, 5, 2, 20, 20, 0, 3), E_INVALIDARG);
    EXPECT_EQ(needle->DrawRotated(back.image.Get(), std::nan(""), 5, 2, 20, 20, 0, 3), E_INVALIDARG);
}

// A back buffer whose bitmap is limited to an area (a repaint cut to a
// region of the screen) gets, by every operation drawing into it, what it
// gets unlimited inside the area, and nothing outside.
TEST_F(SkinImageTest, DrawingIntoALimitedBackBufferKeepsWithinTheLimit) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    plat::ComPtr<IKVTImage> needle = Solid(16, 4, RGB(0, 0, 255));
    Paint(needle.Get(), {12, 0, 16, 4}, RGB(255, 0, 0));
    const RECT kLimit{6, 4, 14, 12};
    struct Case {
        const char* name;
        std::function<void(BackBuffer&)> draw;
    };
    const Case cases[] = {
        {"Draw",
         [&](BackBuffer& b) {
             const RECT d{3, 3, 13, 13};
             sprite->Draw(&d, b.image.Get(), nullptr, KVT_ROP_TRANSPARENT);
         }},
        {"DrawAtCopying", [&](BackBuffer& b) { sprite->DrawAt(1, 2, 10, 10, b.image.Get(), 0, 0, KVT_ROP_COPY); }},
        {"DrawWithLevel",
         [&](BackBuffer& b) { sprite->DrawWithLevel(5, 0, 10, 10, b.image.Get(), 0, 0, 40, KVT_ROP_TRANSPARENT); }},
        {"StretchDraw",
         [&](BackBuffer& b) { sprite->StretchDraw(0, 0, 20, 16, b.image.Get(), 0, 0, 10, 10, 1, 0, KVT_ROP_COPY); }},
        {"DrawRotated", [&](BackBuffer& b) { needle->DrawRotated(b.image.Get(), 30.0, 8, 2, 10, 8, 0, 3); }},
        {"DrawToDC",
         [&](BackBuffer& b) {
             const RECT d{4, 1, 20, 16};
             sprite->DrawToDC(&d, b.dc, b.bits, b.description, nullptr, KVT_ROP_TRANSPARENT);
         }},
        {"StretchToDC",
         [&](BackBuffer& b) {
             sprite->StretchToDC(0, 0, 20, 16, b.dc, b.bits, 20, 16, 0, 0, 10, 10, 1, 0, KVT_ROP_COPY);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackBuffer unlimited(manager.Get(), 20, 16), limited(manager.Get(), 20, 16);
        c.draw(unlimited);
        HBITMAP bitmap = nullptr;
        ASSERT_EQ(limited.image->GetBitmap(&bitmap), S_OK);
        {
            plat::DrawingLimit limit(bitmap, kLimit);
            c.draw(limited);
        }
        // The drawing reaches outside the limit, where it is cut away.
        ASSERT_GT(CountNot(unlimited.image.Get(), {0, 0, 20, 16}, kWhite),
                  CountNot(unlimited.image.Get(), kLimit, kWhite));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = PtInRect(&kLimit, POINT{x, y});
                ASSERT_EQ(Pixel(limited.image.Get(), x, y), inside ? Pixel(unlimited.image.Get(), x, y) : kWhite)
                    << x << "," << y;
            }
        }
    }
}

TEST_F(SkinImageTest, PartialCoverageBlendsAndTravelsWithCopies) {
    // A 2 x 1 red picture: left pixel half covered, right one fully.
    plat::ComPtr<IKVTImage> red = Solid(2, 1, RGB(255, 0, 0));
    HBITMAP bitmap;
    red->GetBitmap(&bitmap);
    std::vector<BYTE> alpha = {128, 255};
    const std::u16string file = PutFile("Half.png", PlatEncodePng(bitmap, &alpha));
    plat::ComPtr<IKVTImage> half;
    ASSERT_EQ(manager->LoadImage(file.c_str(), 0, half.Put()), S_OK);
    EXPECT_TRUE(half->HitTestPixel(0, 0));

    // 31 red levels at coverage 128 of 255: 15.56, rounded to 16.
    const WORD halfRed = 16 << 10;
    EXPECT_EQ(RowOverBlack(half.Get(), 2), (std::vector<WORD>{halfRed, kRed}));

    // A copy made with mode 2 (as a control fits its background) keeps the coverage.
    plat::ComPtr<IKVTImage> copy = Blank(4, 1);
    copy->CopyFromImage(half.Get(), 2);
    EXPECT_EQ(RowOverBlack(copy.Get(), 4), (std::vector<WORD>{halfRed, halfRed, kRed, kRed}));
}

// A copy into an image with another key colour, or none (as the item strip
// makes its cells), keeps the source's transparent pixels transparent.
TEST_F(SkinImageTest, CopyKeepsTransparencyUnderAnotherKey) {
    plat::ComPtr<IKVTImage> sprite = Sprite();
    for (BOOL useKey : {FALSE, TRUE}) {
        plat::ComPtr<IKVTImage> cell;
        ASSERT_EQ(manager->CreateImage(cell.Put(), 10, 10, 16, useKey, 0x0000FF, TRUE, 32, TRUE), S_OK);
        EXPECT_EQ(cell->CopyFromImage(sprite.Get(), 0), S_OK);
        EXPECT_FALSE(cell->HitTestPixel(0, 0)) << useKey;
        EXPECT_TRUE(cell->HitTestPixel(5, 5)) << useKey;
        BackBuffer back(manager.Get(), 10, 10);
        RECT dst{0, 0, 10, 10};
        cell->Draw(&dst, back.image.Get(), nullptr, KVT_ROP_TRANSPARENT);
        ExpectSpriteAt(back.image.Get(), 10, 10, 0, 0);
    }
}

TEST_F(SkinImageTest, BackBufferScreenshot) {
    BackBuffer back(manager.Get(), 16, 8);
    plat::ComPtr<IKVTImage> sprite = Sprite();
    RECT dst{3, -1, 13, 9};
    sprite->DrawToDC(&dst, back.dc, back.bits, back.description, nullptr, KVT_ROP_TRANSPARENT);
    HBITMAP bitmap;
    back.image->GetBitmap(&bitmap);
    const std::string path = PlatGetRoot() + "/shot.png";
    ASSERT_TRUE(PlatSavePng(bitmap, path));
    plat::ComPtr<IKVTImage> shot;
    ASSERT_EQ(manager->LoadImage(u"\\shot.png", 0, shot.Put()), S_OK);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(shot.Get(), x, y), Pixel(back.image.Get(), x, y));
}

}  // namespace
