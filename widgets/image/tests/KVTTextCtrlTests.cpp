// The text control: its default font, the text centred and shortened, the
// device context left as found, the colour turned by the library hue.
#include "ImageCtrlTest.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"
#include "KVTTextCtrl.h"

namespace {

// The font selected in a device context.
HGDIOBJ CurrentFont(HDC hdc) {
    HGDIOBJ hFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SelectObject(hdc, hFont);
    return hFont;
}

class TextCtrlTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), 3, {100, 100, 200, 140});
        LOGFONTW lf = TestFont();
        m_pCtrl->SetFonts(1, &lf);
        m_pCtrl->SetTextColor(1, RGB(255, 255, 255));
    }
    // One character per column of the control: '#' white from top to bottom
    // of the text row, '.' white in its lower half only, ' ' none.
    std::string Columns(int nTop) const {
        std::string s;
        for (int x = 100; x < 200; ++x) {
            bool bTop = Pixel(x, nTop + 2) == kWhite, bBottom = Pixel(x, nTop + 19) == kWhite;
            s += bTop && bBottom ? '#' : bBottom ? '.' : ' ';
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    plat::ComPtr<CKVTTextCtrl> m_pCtrl = MakeCtrl<CKVTTextCtrl>();
};

TEST_F(TextCtrlTest, TheDefaultFontIsTahomaTwentyHigh) {
    struct CFontOf : CKVTTextCtrl {
        HFONT Font() const { return m_hFont; }
    };
    auto pFresh = MakeCtrl<CFontOf>();
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(pFresh->Font(), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
    EXPECT_EQ(pFresh->LoadImage(IMAGE_TEST_SKIN, 1, 1), 1);
}

// Centred both ways in the 100 x 40 control: the row starts 10 pixels down.
TEST_F(TextCtrlTest, TextIsCentredAndShortenedToTheControl) {
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"Abc", u"Abc"},
        {u"ABCDEFGHIJ", u"ABCDEFGHIJ"},  // exactly as wide as the control
        {u"ABCDEFGHIJKL", u"ABCDEF..."},
        {u"ABCDEFGHIJK:", u"ABCDE...:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        Clear();
        m_pCtrl->SetWindowText(c.text);
        DrawCtrl(m_pCtrl.Get());
        std::u16string shown = c.shown;
        int nWidth = 10 * static_cast<int>(shown.size());
        EXPECT_EQ(Columns(110), FaceColumns(shown, (100 - nWidth) / 2));
        EXPECT_FALSE(TouchedOutside({100, 100, 200, 140}));
    }
}

TEST_F(TextCtrlTest, AnEmptyTextDrawsNothingAndTheContextIsLeftAsFound) {
    DrawCtrl(m_pCtrl.Get());
    EXPECT_FALSE(TouchedOutside({0, 0, 0, 0}));

    m_pCtrl->SetWindowText(u"Hi");
    HGDIOBJ hFont = CurrentFont(m_hdc);
    ::SetTextColor(m_hdc, RGB(1, 2, 3));
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(CurrentFont(m_hdc), hFont);
    EXPECT_EQ(GetTextColor(m_hdc), RGB(1, 2, 3));
}

TEST_F(TextCtrlTest, TheTextColourIsTurnedByTheLibraryHue) {
    m_pCtrl->SetWindowText(u"W");
    m_pCtrl->SetTextColor(1, 0x0000FF);
    struct Case {
        int nHue;
        WORD ink;
    } cases[] = {{0, kRed}, {120, Turned(0x0000FF, 120)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHue);
        Clear();
        m_pCtrl->SetDrawState(CTRL_DRAWSTATE_HUE + c.nHue);
        DrawCtrl(m_pCtrl.Get());
        ExpectPixels({{146, 112, c.ink}, {153, 128, c.ink}});
    }
    EXPECT_NE(Turned(0x0000FF, 120), kRed);
}

// Without a font the device context's own font draws the text.
TEST_F(TextCtrlTest, WithoutAFontTheContextsFontIsUsed) {
    const LOGFONTW* pNone = nullptr;
    m_pCtrl->SetFonts(1, pNone);
    LOGFONTW lf = TestFont();
    HFONT hFont = CreateFontIndirectW(&lf);
    HGDIOBJ hOld = SelectObject(m_hdc, hFont);
    m_pCtrl->SetWindowText(u"Abc");
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(Columns(110), FaceColumns(u"Abc", 35));
    SelectObject(m_hdc, hOld);
    DeleteObject(hFont);
}

}  // namespace
