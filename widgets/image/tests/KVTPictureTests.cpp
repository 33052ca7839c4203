// The picture: touches on opaque pixels only, the image handed over by a page
// and the reference it keeps, drawing at its own size, squeezed or turned.
#include <optional>
#include <vector>

#include "ImageCtrlTest.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"
#include "KVTPicture.h"

namespace {

class PictureTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), 7, {100, 100, 200, 200});
    }
    // An image of the test package with one reference held by the test.
    plat::ComPtr<IKVTImage> Image(int nId) {
        plat::ComPtr<IKVTImage> p;
        m_pManager->LoadImage(IMAGE_TEST_SKIN, nId, p.Put());
        return p;
    }
    // The reference count of an image, read by adding and dropping one.
    static ULONG Refs(IKVTImage* p) {
        p->AddRef();
        return p->Release();
    }

    plat::ComPtr<CKVTPicture> m_pCtrl = MakeCtrl<CKVTPicture>();
};

TEST_F(PictureTest, IsCreatedDisabledAndTheEnableCommandAnswersOne) {
    EXPECT_FALSE(m_pCtrl->IsWindowEnabled());
    EXPECT_EQ(m_pCtrl->GetClassFlag(), 0);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_ENABLE, 1, 0), 1);
    EXPECT_TRUE(m_pCtrl->IsWindowEnabled());
}

TEST_F(PictureTest, OnlyAPressOnAnOpaquePixelIsTaken) {
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {110, 110}), 0);  // no image
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 1);  // left half opaque
    struct Case {
        POINT ptDown;
        int nDown, nMove, nUp, nSecondUp;
    } cases[] = {
        {{130, 110}, 0, 0, 0, 0},  // a transparent pixel
        {{110, 110}, 1, 1, 1, 0},  // an opaque one
        {{150, 150}, 0, 0, 0, 0},  // beyond the image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ptDown.x);
        EXPECT_EQ(m_pCtrl->OnLButtonDown(0, c.ptDown), c.nDown);
        EXPECT_EQ(m_pCtrl->OnMouseMove(0, {300, 300}), c.nMove);
        EXPECT_EQ(m_pCtrl->OnLButtonUp(0, {300, 300}), c.nUp);
        EXPECT_EQ(m_pCtrl->OnLButtonUp(0, {300, 300}), c.nSecondUp);
    }
}

TEST_F(PictureTest, AHandedImageIsHeldWithAReferenceOfItsOwn) {
    plat::ComPtr<IKVTImage> pImage = Image(2);
    ASSERT_TRUE(pImage);
    ClearLogs();
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0), 1);
    EXPECT_EQ(Refs(pImage.Get()), 2u);
    EXPECT_EQ(Invalidated().size(), 1u);
    // The image already held, handed again: never touched after being freed.
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0), 1);
    EXPECT_EQ(Refs(pImage.Get()), 2u);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_SETIMAGE, 0, 0), 1);  // null without 1: kept
    EXPECT_EQ(Refs(pImage.Get()), 2u);
    ClearLogs();
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_SETIMAGE, 0, 1), 1);  // dropped, no redraw
    EXPECT_EQ(Refs(pImage.Get()), 1u);
    EXPECT_TRUE(Invalidated().empty());
    EXPECT_EQ(m_pCtrl->OnLButtonDown(0, {110, 110}), 0);

    m_pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0);
    m_pCtrl.Reset();  // destruction lets go of it
    EXPECT_EQ(Refs(pImage.Get()), 1u);
}

// The base answers every command first: the picture gives its result.
TEST_F(PictureTest, CommandsGiveTheBasesResults) {
    double dAngle = 45.0;
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_ANGLE, reinterpret_cast<WPARAM>(&dAngle), 0), 1);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(PICCMD_ANGLE, 0, 0), 1);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_FALSE(m_pCtrl->IsActive());
    EXPECT_EQ(m_pCtrl->BaseMsgEx(0x2F3, 0, 0), 1);
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 0), 0);
}

TEST_F(PictureTest, LoadImageShowsTheFirstOfSeveralIds) {
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 3, 2, 3, 4), 0);
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 100, kGreen}, {149, 149, kGreen}, {150, 150, kKey}});
}

TEST_F(PictureTest, ASmallImageStandsTopLeftAtItsOwnSize) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 2);  // 50 x 50 green
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 100, kGreen}, {149, 149, kGreen}, {150, 120, kKey}, {120, 150, kKey}, {99, 100, kKey}});
    EXPECT_FALSE(TouchedOutside({100, 100, 150, 150}));
}

TEST_F(PictureTest, ALargerImageIsSqueezedToTheControl) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 3);  // 200 x 100: red, then blue
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 100, kRed}, {149, 199, kRed}, {150, 100, kBlue}, {199, 199, kBlue}});
    EXPECT_FALSE(TouchedOutside({100, 100, 200, 200}));
}

// The squeezed copy follows the control's size and a new image.
TEST_F(PictureTest, TheSqueezedImageFollowsTheSizeAndANewImage) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 3);  // 200 x 100: red, then blue
    DrawCtrl(m_pCtrl.Get());
    m_pCtrl->MoveWindow(100, 100, 60, 100);
    Clear();
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 100, kRed}, {129, 199, kRed}, {130, 100, kBlue}, {159, 199, kBlue}});
    EXPECT_FALSE(TouchedOutside({100, 100, 160, 200}));

    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 5);  // 100 x 100: red, then green
    Clear();
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{129, 150, kRed}, {130, 150, kGreen}, {159, 150, kGreen}});
}

// A page may draw into the image it handed over: every drawing shows it as it is.
TEST_F(PictureTest, AHandedImageChangedByThePageIsDrawnAsItIsNow) {
    plat::ComPtr<IKVTImage> pImage = Image(3), pGreen = Image(2);
    ASSERT_TRUE(pImage && pGreen);
    m_pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0);
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 100, kRed}, {124, 149, kRed}});
    pGreen->DrawAt(0, 0, 50, 50, pImage.Get(), 0, 0, KVT_ROP_COPY);
    DrawCtrl(m_pCtrl.Get());
    ExpectPixels({{100, 100, kGreen}, {124, 149, kGreen}, {125, 100, kRed}, {100, 150, kRed}});
}

// Turned clockwise about the control's centre: the red left half goes to the top.
TEST_F(PictureTest, APositiveAngleTurnsTheImageClockwise) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 5);  // 100 x 100: red left, green right
    struct Case {
        double dAngle;
        WORD topRight, bottomLeft;
    } cases[] = {{90.0, kRed, kGreen}, {0.0, kGreen, kRed}, {-90.0, kGreen, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dAngle);
        Clear();
        m_pCtrl->BaseMsgEx(PICCMD_ANGLE, reinterpret_cast<WPARAM>(&c.dAngle), 0);
        DrawCtrl(m_pCtrl.Get());
        ExpectPixels({{180, 120, c.topRight}, {120, 180, c.bottomLeft}});
        EXPECT_FALSE(TouchedOutside({100, 100, 200, 200}));
    }
}

TEST_F(PictureTest, AnOffsetPaintAreaMovesTheDrawingAndClipsIt) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 2);
    DrawCtrl(m_pCtrl.Get(), {120, 130, 920, 610});
    ExpectPixels({{0, 0, kGreen}, {29, 19, kGreen}, {30, 0, kKey}, {0, 20, kKey}});
    EXPECT_FALSE(TouchedOutside({0, 0, 30, 20}));

    Clear();
    DrawCtrl(m_pCtrl.Get(), {300, 300, 400, 400});  // misses the control
    EXPECT_FALSE(TouchedOutside({0, 0, 0, 0}));
}

// The area a picture says it paints opaquely is painted wholly, key pixels
// and all, and nothing larger is claimed: the page draws nothing beneath it.
// One that says it may be drawn in parts lays, drawn in three, what one whole
// draw lays.
TEST_F(PictureTest, TheOpaqueAreaIsWhatTheImageCovers) {
    const COLORREF kUnpainted = 0x404040;
    const double dTurned = 90.0;
    struct Case {
        const char* name;
        int nImage;  // 0: none
        bool bHanded;
        const double* pAngle;
        std::optional<RECT> opaque;
        bool parts;
    } cases[] = {
        {"no image", 0, false, nullptr, std::nullopt, false},
        {"smaller, at its own size", 2, false, nullptr, RECT{100, 100, 150, 150}, true},
        {"half transparent", 1, false, nullptr, RECT{100, 100, 140, 140}, true},
        {"larger, squeezed", 3, false, nullptr, RECT{100, 100, 200, 200}, true},
        {"handed over, squeezed at every draw", 3, true, nullptr, RECT{100, 100, 200, 200}, false},
        {"handed over, at its own size", 2, true, nullptr, RECT{100, 100, 150, 150}, true},
        {"turned", 5, false, &dTurned, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ComPtr<CKVTPicture> pCtrl = MakeCtrl<CKVTPicture>();
        Place(pCtrl.Get(), 8, {100, 100, 200, 200});
        plat::ComPtr<IKVTImage> pImage = c.nImage ? Image(c.nImage) : nullptr;
        if (c.bHanded)
            pCtrl->BaseMsgEx(PICCMD_SETIMAGE, reinterpret_cast<WPARAM>(pImage.Get()), 0);
        else if (c.nImage)
            pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, c.nImage);
        if (c.pAngle) pCtrl->BaseMsgEx(PICCMD_ANGLE, reinterpret_cast<WPARAM>(c.pAngle), 0);
        plat::ComPtr<IKVTCtrlCover> pCover;
        ASSERT_EQ(pCtrl->QueryInterface(IID_IKVTCtrlCover, pCover.PutVoid()), S_OK);
        ASSERT_EQ(pCover->DrawsInParts() != FALSE, c.parts);
        if (c.parts) {
            plat::FillSolid(m_hdc, {0, 0, 800, 480}, kUnpainted);
            DrawCtrl(pCtrl.Get());
            std::vector<WORD> whole;
            for (LONG y = 100; y < 200; ++y)
                for (LONG x = 100; x < 200; ++x) whole.push_back(Pixel(x, y));
            plat::FillSolid(m_hdc, {0, 0, 800, 480}, kUnpainted);
            for (const RECT& part : {RECT{0, 0, 800, 117}, RECT{0, 117, 133, 480}, RECT{133, 117, 800, 480}}) {
                plat::DrawingLimit limit(Bitmap(), part);
                DrawCtrl(pCtrl.Get());
            }
            for (LONG y = 100; y < 200; ++y)
                for (LONG x = 100; x < 200; ++x)
                    ASSERT_EQ(Pixel(x, y), whole[(y - 100) * 100 + (x - 100)]) << "at (" << x << ", " << y << ")";
        }
        RECT rc{};
        const bool bOpaque = pCover->GetOpaqueRect(&rc);
        ASSERT_EQ(bOpaque, c.opaque.has_value());
        if (!bOpaque) continue;
        EXPECT_TRUE(EqualRect(&rc, &*c.opaque));
        plat::FillSolid(m_hdc, {0, 0, 800, 480}, kUnpainted);
        DrawCtrl(pCtrl.Get());
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x)
                ASSERT_NE(Pixel(x, y), PlatRgb555(kUnpainted)) << "at (" << x << ", " << y << ")";
    }
}

TEST_F(PictureTest, BadArgumentsDrawNothing) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 2);
    EXPECT_EQ(m_pCtrl->Draw(nullptr, m_pTarget.Get(), m_pBits, m_desc, {0, 0, 800, 480}), 0);
    EXPECT_EQ(m_pCtrl->Draw(m_hdc, m_pTarget.Get(), m_pBits, nullptr, {0, 0, 800, 480}), 0);
    EXPECT_FALSE(TouchedOutside({0, 0, 0, 0}));
}

}  // namespace
