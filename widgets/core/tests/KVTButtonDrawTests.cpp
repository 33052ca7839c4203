// How a button draws its state images, overlay, composite and text into the
// page's back buffer, and how controls load skin images.
#include "KVTButton.h"
#include "KVTSkin.h"
#include "PlainCtrl.h"
#include "SkinnedCtrlTest.h"

namespace {

// A 100 x 40 button at (100, 100); its 40 x 20 images sit at x 130 to 170.
class ButtonDrawTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        m_pButton = MakeCtrl<CKVTButton>();
        Place(m_pButton.Get(), 1, {100, 100, 200, 140});
    }
    void TearDown() override {
        m_pButton.Reset();
        SkinnedCtrlTest::TearDown();
    }
    IKVTCtrlEvent* Events() { return m_pButton.Get(); }
    void UseTestFont() {
        LOGFONTW lf = TestFont();
        m_pButton->SetFonts(1, &lf);
    }
    void Redraw() {
        Clear();
        DrawCtrl(Events());
    }
    // The colour filling the image rectangle whose top-left is (x, y), or 0
    // when the rectangle is not filled with one colour with key colour around.
    WORD ImageAt(int x, int y, int cx = 40, int cy = 20) {
        WORD c = Pixel(x, y);
        bool bFilled = Pixel(x + cx - 1, y + cy - 1) == c && Pixel(x - 1, y) == kKey &&
                       Pixel(x + cx, y + cy - 1) == kKey && Pixel(x, y + cy) == kKey &&
                       (y == 0 || Pixel(x, y - 1) == kKey);
        return bFilled ? c : 0;
    }

    plat::ComPtr<CKVTButton> m_pButton;
};

TEST_F(ButtonDrawTest, DrawsTheImageOfEachStateCentred) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 4, 1, 2, 3, 4);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kRed);
    Events()->OnLButtonDown(0, {150, 120});
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kGreen);
    Events()->OnLButtonUp(0, {150, 120});
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kBlue);
    m_pButton->EnableWindow(FALSE);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kWhite);
    m_pButton->EnableWindow(TRUE);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kRed);
}

TEST_F(ButtonDrawTest, PaintAreaIsTheTargetsOrigin) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 1);
    Clear();
    DrawCtrl(Events(), {100, 50, 400, 300});
    EXPECT_EQ(ImageAt(30, 50), kRed);
    Clear();
    DrawCtrl(Events(), {300, 300, 400, 400});  // elsewhere: no image
    EXPECT_EQ(Pixel(0, 0), kKey);
}

TEST_F(ButtonDrawTest, PressedWithoutItsOwnImageShowsTheNormalOneShifted) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 1);
    Redraw();
    ClearLogs();
    Events()->OnLButtonDown(0, {150, 120});
    Redraw();
    EXPECT_EQ(ImageAt(132, 102), kRed);
    // Its redraws cover the 2 pixels it moves by, on every side.
    ASSERT_FALSE(Invalidated().empty());
    EXPECT_EQ(Invalidated().back(), (RECT{98, 98, 202, 142}));
    // Released: focused state, no image of its own either: record 0 unshifted.
    Events()->OnLButtonUp(0, {150, 120});
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kRed);
}

TEST_F(ButtonDrawTest, MissingStateImageFallsBackToTheNormalOne) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 3, 1, 2, 99);  // id 99 is not in the package
    Events()->OnSetFocus();
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kRed);
    Events()->OnLButtonDown(0, {150, 120});
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kGreen);  // has its own: not shifted
    ClearLogs();
    m_pButton->SetWindowText(u"x");
    EXPECT_EQ(Invalidated().front(), (RECT{100, 100, 200, 140}));
}

TEST_F(ButtonDrawTest, KeepPressedDrawsThePressedImage) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 2, 1, 2);
    m_pButton->BaseMsgEx(BTNCMD_KEEPPRESSED, 1, 0);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kGreen);
    m_pButton->BaseMsgEx(BTNCMD_KEEPPRESSED, 0, 0);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kRed);
}

TEST_F(ButtonDrawTest, OverlayOfTheStateAtItsOffset) {
    m_pButton->BaseMsgEx(BTNCMD_DRAWMODE, CKVTButton::DRAW_OVERLAY, 0);
    m_pButton->LoadImage(CTRL_TEST_SKIN, 6, 1, 2, 3, 4, 5, 6);
    m_pButton->BaseMsgEx(BTNCMD_OVERLAYOFFSET, 5, 7);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kRed);
    EXPECT_EQ(ImageAt(105, 107, 10, 10), kYellow);
    Events()->OnLButtonDown(0, {150, 120});
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kGreen);  // no shift in overlay mode
    EXPECT_EQ(ImageAt(105, 107, 10, 10), kCyan);
    m_pButton->BaseMsgEx(BTNCMD_OVERLAY, 0, 0);
    Redraw();
    EXPECT_EQ(Pixel(105, 107), kKey);
}

TEST_F(ButtonDrawTest, CompositeJoinsTwoRecordsOverTheControl) {
    m_pButton->BaseMsgEx(BTNCMD_DRAWMODE, CKVTButton::DRAW_COMPOSITE, 0);
    m_pButton->LoadImage(CTRL_TEST_SKIN, 2, 1, 2);
    Redraw();
    // The second record at the top of the right end.
    ExpectPixels({{100, 139, kRed}, {199, 139, kRed}, {160, 100, kGreen}, {199, 119, kGreen}, {159, 100, kRed},
                  {160, 120, kRed}, {99, 120, kKey}});
}

TEST_F(ButtonDrawTest, LargeImageFitsTheControlWhenAsked) {
    plat::ComPtr<IKVTImage> pLarge;
    ASSERT_EQ(m_pManager->LoadImage(CTRL_TEST_SKIN, 11, pLarge.Put()), S_OK);
    m_pButton->BaseMsgEx(BTNCMD_SETIMAGE, reinterpret_cast<WPARAM>(pLarge.Get()), 1);
    Redraw();
    ExpectPixels({{100, 100, kGreen}, {199, 139, kGreen}, {200, 140, kKey}, {99, 100, kKey}});
}

TEST_F(ButtonDrawTest, ImagesAreTurnedByTheHueWhenLoaded) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 1);
    m_pButton->SetDrawState(500 + 120);
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kGreen);
    m_pButton->SetDrawState(500);  // an image already loaded keeps its colours
    Redraw();
    EXPECT_EQ(ImageAt(130, 100), kGreen);
}

TEST_F(ButtonDrawTest, PixelHitModeTakesOnlyOpaquePixels) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 10);  // 20 x 20 at x 140: transparent left half
    m_pButton->BaseMsgEx(BTNCMD_HITMODE, CKVTButton::HIT_PIXELS, 0);
    Redraw();
    EXPECT_EQ(Events()->OnLButtonDown(0, {145, 110}), 0);
    EXPECT_EQ(Events()->OnLButtonDown(0, {155, 110}), 1);
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_PRESSED);
    Events()->OnMouseMove(0, {145, 110});
    EXPECT_EQ(m_pButton->GetState(), CKVTButton::STATE_FOCUSED);
    ClearLogs();
    Events()->OnLButtonUp(0, {155, 110});
    EXPECT_EQ(Notes().back(), Posted(WM_COMMAND, 1, 0));
}

TEST_F(ButtonDrawTest, ImageRectangleHitModeTakesTheImageAndCountsThreeTimesItsSize) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 1);  // 40 x 20 at (130, 100)
    m_pButton->BaseMsgEx(BTNCMD_HITMODE, CKVTButton::HIT_IMAGERECT, 0);
    Redraw();
    EXPECT_EQ(Events()->OnLButtonDown(0, {129, 110}), 0);  // in the control, beside the image
    // Moves and releases count in 120 x 60 centred on the control: (90, 90, 210, 150).
    struct Case {
        POINT pt;
        bool bOn;
    } cases[] = {
        {{150, 110}, true}, {{90, 90}, true},    {{209, 149}, true},  {{89, 120}, false},
        {{210, 120}, false}, {{150, 89}, false}, {{150, 150}, false},
    };
    for (const Case& c : cases) {
        PlatAdvanceClock(1000);
        ASSERT_EQ(Events()->OnLButtonDown(0, {130, 100}), 1);
        Events()->OnMouseMove(0, c.pt);
        EXPECT_EQ(m_pButton->GetState(), c.bOn ? CKVTButton::STATE_PRESSED : CKVTButton::STATE_FOCUSED)
            << c.pt.x << "," << c.pt.y;
        ClearLogs();
        Events()->OnLButtonUp(0, c.pt);
        std::vector<Note> expected;
        if (c.bOn) expected.push_back(Posted(WM_COMMAND, 1, 0));
        EXPECT_EQ(Notes(), expected) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(ButtonDrawTest, TextSitsBelowTheImageWithoutATextRectangle) {
    // A 200 x 80 button at (100, 100); its image 40 x 20. The text "ab" is
    // 20 x 20 and centred in the rectangle from 10 pixels below the image to
    // the control's bottom, (100, 130, 300, 180); in composite mode (whose
    // image is the control) in the rectangle reaching one control width
    // further left, (0, 100, 300, 180).
    struct Case {
        int nDrawMode;
        int x, y;         // top-left of the text
        WORD rightOfText;  // the composite image lies there
    } cases[] = {
        {CKVTButton::DRAW_PLAIN, 190, 145, kKey},
        {CKVTButton::DRAW_OVERLAY, 190, 145, kKey},
        {CKVTButton::DRAW_COMPOSITE, 90, 130, kRed},
    };
    for (const Case& c : cases) {
        m_pButton = MakeCtrl<CKVTButton>();
        Place(m_pButton.Get(), 1, {100, 100, 300, 180});
        UseTestFont();
        m_pButton->BaseMsgEx(BTNCMD_DRAWMODE, c.nDrawMode, 0);
        m_pButton->LoadImage(CTRL_TEST_SKIN, 2, 1, 2);
        m_pButton->SetWindowText(u"ab");
        Redraw();  // the first drawing: placed by the image it loads
        SCOPED_TRACE(c.nDrawMode);
        ExpectPixels({{c.x, c.y + 1, kWhite}, {c.x + 18, c.y + 19, kWhite}, {c.x - 1, c.y + 1, kKey},
                      {c.x + 20, c.y + 1, c.rightOfText}, {c.x, c.y - 1, kKey}});
    }
}

TEST_F(ButtonDrawTest, TooLongTextShortensOrWrapsByTextMode) {
    UseTestFont();
    m_pButton->SetWindowText(u"abc def ghi");
    m_pButton->SetTextRect(300, 100, 50, 60);
    m_pButton->BaseMsgEx(CTRLCMD_TEXTMODE, 1, 0);
    Redraw();
    // "a..." centred in 50: the 'a' at x 305, dots after it (at the bottom
    // of their cells), nothing past 345.
    ExpectPixels({{305, 125, kWhite}, {304, 125, kKey}, {315, 125, kKey}, {315, 139, kWhite}});
    for (int x = 345; x < 360; ++x) EXPECT_EQ(Pixel(x, 139), kKey) << x;

    m_pButton->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    Redraw();
    // Word-wrapped: "abc", "def", "ghi" centred on three lines.
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(Pixel(310, 101 + 20 * line), kWhite) << line;
        EXPECT_EQ(Pixel(309, 101 + 20 * line), kKey) << line;
    }
}

// Whether the caption fits its text rectangle is judged again after a change
// of the text, the format or the rectangle's width: a text that fits is one
// centred line, one that does not is word-wrapped from the top.
TEST_F(ButtonDrawTest, CaptionFitIsJudgedAgainAfterATextFormatOrWidthChange) {
    UseTestFont();
    auto expectThreeLines = [this] {
        for (int line = 0; line < 3; ++line) EXPECT_EQ(Pixel(310, 101 + 20 * line), kWhite) << line;
    };
    m_pButton->SetWindowText(u"abc");
    m_pButton->SetTextRect(300, 100, 50, 60);
    Redraw();
    ExpectPixels({{310, 125, kWhite}, {309, 125, kKey}});  // 30 wide: centred, one line
    m_pButton->SetWindowText(u"abc def ghi");
    Redraw();
    expectThreeLines();
    // Measured word-wrapped: three lines, as high as the rectangle.
    m_pButton->SetTextFormat(DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    Redraw();
    expectThreeLines();
    // 120 wide: one line of 110 fits, centred both ways.
    m_pButton->SetTextRect(300, 100, 120, 60);
    Redraw();
    ExpectPixels({{305, 125, kWhite}, {304, 125, kKey}, {355, 125, kWhite}, {300, 101, kKey}});
    // Two lines in 30 pixels: one line while single-line, too high once wrapped.
    m_pButton->SetTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    m_pButton->SetWindowText(u"ab\ncd");
    m_pButton->SetTextRect(300, 100, 120, 30);
    Redraw();
    m_pButton->SetTextFormat(DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    Redraw();
    ExpectPixels({{350, 101, kWhite}, {350, 121, kWhite}});
}

// A caption holding a line break is drawn on its lines, also where its one
// line, measured as such, would fit (the break is no glyph to draw).
TEST_F(ButtonDrawTest, ACaptionOfTwoLinesIsDrawnOnTwoLines) {
    UseTestFont();
    m_pButton->SetWindowText(u"ab\ncd");
    m_pButton->SetTextRect(300, 100, 120, 60);
    for (UINT format : {UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE), UINT(DT_CENTER | DT_VCENTER)}) {
        SCOPED_TRACE(format);
        m_pButton->SetTextFormat(format);
        Redraw();
        ExpectPixels({{350, 101, kWhite}, {350, 121, kWhite}, {349, 101, kKey}});
    }
}

TEST_F(ButtonDrawTest, NothingWithoutATarget) {
    m_pButton->LoadImage(CTRL_TEST_SKIN, 1, 1);
    m_pButton->SetWindowText(u"ab");
    Clear();
    Events()->Draw(m_hdc, nullptr, m_pBits, m_desc, {0, 0, 800, 480});
    for (int y = 100; y < 140; y += 3)
        for (int x = 100; x < 200; x += 3) ASSERT_EQ(Pixel(x, y), kKey);
}

TEST_F(ButtonDrawTest, BackgroundImageWidensToTheText) {
    UseTestFont();
    m_pButton->MoveWindow(100, 100, 200, 80);
    m_pButton->SetWindowText(u"ab");
    m_pButton->SetTextRect(100, 150, 200, 30);
    ASSERT_EQ(m_pButton->LoadBkImage(CTRL_TEST_SKIN, 1, 1), 0);  // 40 x 20
    Redraw();
    // A short text asks for 100 pixels; the image takes the text area's height
    // and sits centred over the control; the text over it.
    ExpectPixels({{150, 150, kRed}, {249, 179, kRed}, {149, 150, kKey}, {250, 179, kKey}, {200, 180, kKey},
                  {190, 156, kWhite}});
}

using SkinImageTest = SkinnedCtrlTest;

TEST_F(SkinImageTest, BitmapsForMemoryDrawingComeFromTheManager) {
    HBITMAP hBitmap = nullptr;
    void* pBits = nullptr;
    ASSERT_EQ(CreateSkinDIB(30, 10, &hBitmap, &pBits), S_OK);
    ASSERT_NE(hBitmap, nullptr);
    EXPECT_NE(pBits, nullptr);
    BITMAP bm{};
    GetObjectW(hBitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 30);
    EXPECT_EQ(bm.bmHeight, 10);
    DeleteObject(hBitmap);
}

TEST_F(SkinImageTest, TextColourTurnsByTheHueAndTheOldOneTurnsBack) {
    SetLibraryHue(120);
    HDC hdc = CreateCompatibleDC(nullptr);
    ::SetTextColor(hdc, RGB(0, 0, 255));
    EXPECT_EQ(SetHueTextColor(hdc, RGB(255, 0, 0)), RGB(0, 255, 0));  // blue turned back by 240
    EXPECT_EQ(GetTextColor(hdc), RGB(0, 255, 0));                    // red turned by 120
    DeleteDC(hdc);
}

TEST_F(SkinImageTest, BackgroundImageIsReleasedOnceWhenDropped) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pCtrl->LoadBkImage(CTRL_TEST_SKIN, 1, 1), 0);
    IKVTImage* pImage = pCtrl->BkImage();
    ASSERT_NE(pImage, nullptr);
    pImage->AddRef();
    EXPECT_EQ(pCtrl->SetBkImage(nullptr, 1), 1);
    EXPECT_EQ(pCtrl->BkImage(), nullptr);
    EXPECT_EQ(pImage->Release(), 0u);
    EXPECT_EQ(pCtrl->LoadBkImage(CTRL_TEST_SKIN, 1, 99), 1);
    EXPECT_EQ(pCtrl->LoadBkImage(CTRL_TEST_SKIN, 2, 1, 2), 1);
}

TEST_F(CtrlTest, WithoutASkinManagerOnlyTheTextIsDrawn) {
    // No skin manager is registered in this test world.
    IKVTImage* pImage = nullptr;
    EXPECT_EQ(LoadSkinImage(u"\\Any.KSkin", 1, &pImage), 1);
    EXPECT_EQ(pImage, nullptr);
    EXPECT_EQ(CreateSkinImage(&pImage, 10, 10), 1);
    HBITMAP hBitmap = nullptr;
    void* pBits = nullptr;
    EXPECT_EQ(CreateSkinDIB(10, 10, &hBitmap, &pBits), 1);
    EXPECT_EQ(TurnColorHue(RGB(1, 2, 3), 90), RGB(1, 2, 3));
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pCtrl->LoadBkImage(u"\\Any.KSkin", 1, 1), 1);
}

}  // namespace
