// What every control of this library shares: placement, text, invalidation
// with its own margins, scaling, fonts, colours, the background image and the
// one common command.
#include "ImageCtrlTest.h"
#include "KVTBaseCtrl.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"

namespace {

// A control of no class of its own: the base behaviour alone.
class CPlainCtrlEx : public CKVTBaseCtrl {
public:
    // Draws nothing and answers 0, so what the tests see in the invalidation log comes from the
    // inherited methods.
    int Draw(HDC, IKVTImage*, void*, void*, RECT) override { return 0; }
    HFONT Font() const { return m_hFont; }
    COLORREF TextColor() const { return m_crText; }
    // Lends the pointer without adding a reference; a test that wants to use the image after the
    // control lets go of it must call AddRef itself.
    IKVTImage* BkImage() const { return m_pBkImage.Get(); }
};

using ImageBaseTest = CtrlTest;

// Half scale turns {100, 100, 200, 150} into {50, 50, 100, 75}, and one pixel more on each side
// gives {49, 49, 101, 76}. With scaling off the rectangle is reported as placed, without that
// extra pixel.
TEST_F(ImageBaseTest, ScaledInvalidationWidensTheScaledRectangleByOne) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    Place(pCtrl.Get(), 1, {100, 100, 200, 150});
    RECT rcDesign = {0, 0, 800, 480}, rcScreen = {0, 0, 400, 240};
    pCtrl->SetScale(TRUE, &rcDesign, &rcScreen);
    ClearLogs();
    pCtrl->SetWindowText(u"x");
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{49, 49, 101, 76}}));

    pCtrl->SetScale(TRUE, &rcDesign, &rcDesign);  // equal rectangles: scaling off
    ClearLogs();
    pCtrl->SetWindowText(u"y");
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{100, 100, 200, 150}}));
}

// Uses Create directly instead of the Place helper, because Place also permits drawing. Each call
// below changes the control's state, so an empty log can only come from the missing permission.
TEST_F(ImageBaseTest, NothingIsInvalidatedWithoutDrawingPermission) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    RECT rc = {10, 10, 50, 50};
    ASSERT_TRUE(pCtrl->Create(m_hWnd, 1, &rc));
    pCtrl->ShowWindow(5);
    pCtrl->EnableWindow(FALSE);
    pCtrl->SetWindowText(u"text");
    pCtrl->MoveWindow(20, 20, 40, 40);
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(ImageBaseTest, ShowAndEnableInvalidateOnAChangeOnlyEvenWhenHidden) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    const RECT rc = {10, 10, 50, 50};
    Place(pCtrl.Get(), 1, rc);
    ClearLogs();
    // ShowWindow answers the value it was given and compares it with the stored one: 1 to 5 is a
    // change although both mean visible, while the repeated 5 is not.
    EXPECT_EQ(pCtrl->ShowWindow(5), 5);  // constructed with 1: a change
    EXPECT_EQ(pCtrl->ShowWindow(5), 5);
    EXPECT_EQ(pCtrl->ShowWindow(0), 0);
    EXPECT_EQ(pCtrl->EnableWindow(FALSE), FALSE);  // hidden, yet invalidated
    EXPECT_EQ(pCtrl->EnableWindow(FALSE), FALSE);
    EXPECT_EQ(pCtrl->SetWindowText(u"hidden"), 6);  // hidden and not forced
    // One rectangle each for the first show, the hide and the first disable; the repeated calls
    // and the text add none.
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{rc, rc, rc}));
}

TEST_F(ImageBaseTest, CreateStoresTheIdAndPlacesTheControl) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    RECT rc = {10, 20, 110, 70};
    // A null window or a null rectangle is refused before the id is stored, so the id still reads
    // as all bits set afterwards.
    EXPECT_FALSE(pCtrl->Create(nullptr, 4, &rc));
    EXPECT_FALSE(pCtrl->Create(m_hWnd, 4, nullptr));
    EXPECT_EQ(pCtrl->GetDlgCtrlID(), 0xFFFFFFFFu);
    EXPECT_TRUE(pCtrl->Create(m_hWnd, 4, &rc));
    RECT rcOut{}, rcClient{};
    pCtrl->GetWindowRect(&rcOut);
    pCtrl->GetClientRect(&rcClient);
    EXPECT_EQ(rcOut, rc);
    EXPECT_EQ(rcClient, (RECT{0, 0, 100, 50}));
    // The cast asks through the event interface, which must give the same id as was passed to
    // Create.
    EXPECT_EQ(static_cast<IKVTCtrlEvent*>(pCtrl.Get())->GetDlgCtrlID(), 4u);
}

// The size is compared signed: -1 is smaller than every length.
TEST_F(ImageBaseTest, GetWindowTextCopiesOnlyWhenTheSizeExceedsTheLength) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    pCtrl->SetWindowText(u"Hello");
    struct Case {
        int nSize;
        bool bCopied;
    } cases[] = {{-1, false}, {0, false}, {5, false}, {6, true}};
    for (const Case& c : cases) {
        // Seven marks and a terminator, so an untouched buffer still reads as a valid string. Size
        // 5 would hold the letters of "Hello" but not its terminator, so copying starts at 6.
        WCHAR buffer[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', 0};
        EXPECT_EQ(pCtrl->GetWindowText(buffer, c.nSize), 5) << c.nSize;
        EXPECT_EQ(std::u16string(buffer), c.bCopied ? u"Hello" : u"#######") << c.nSize;
    }
    // The length comes back whether or not anything is copied, so a null buffer can be used to ask
    // for it.
    EXPECT_EQ(pCtrl->GetWindowText(nullptr, 10), 5);
}

TEST_F(ImageBaseTest, TextColourChangesWithoutARedrawAndAlwaysGivesOne) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    Place(pCtrl.Get(), 1, {0, 0, 10, 10});
    ClearLogs();
    EXPECT_EQ(pCtrl->TextColor(), 0xFFFFFFu);
    EXPECT_EQ(pCtrl->SetTextColor(1, RGB(1, 2, 3)), 1);
    EXPECT_EQ(pCtrl->TextColor(), RGB(1, 2, 3));
    // The first argument tells how many colours follow. Given two, the control takes neither and
    // keeps the colour set by the single-colour call above.
    EXPECT_EQ(pCtrl->SetTextColor(2, RGB(4, 5, 6), RGB(7, 8, 9)), 1);
    EXPECT_EQ(pCtrl->SetTextColor(0), 1);
    EXPECT_EQ(pCtrl->TextColor(), RGB(1, 2, 3));
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(ImageBaseTest, TextRectangleFormatAndReservedAreAnsweredAndIgnored) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    Place(pCtrl.Get(), 1, {0, 0, 10, 10});
    ClearLogs();
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(pCtrl->SetTextRect(&rc), 0);
    EXPECT_EQ(pCtrl->SetTextRect(1, 2, 3, 4), 0);
    EXPECT_EQ(pCtrl->SetTextFormat(0), 0);
    EXPECT_EQ(pCtrl->Reserved(7), 0);
    // The base class has no images of its own to load, so it answers 1 here where the setters
    // above answer 0.
    EXPECT_EQ(pCtrl->LoadImage(u"Any.KSkin", 0), 1);
    EXPECT_TRUE(Invalidated().empty());
}

TEST_F(ImageBaseTest, OnlyTheActivityCommandIsCommon) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    struct Case {
        UINT uCmd;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT lResult;
        BOOL bActiveAfter;
    } cases[] = {
        {CTRLCMD_TEXTDIRECTION, 0, 1, 1, TRUE},
        {CTRLCMD_ACTIVE, 0, 1, 1, TRUE},
        {CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY, 0, FALSE},
        {CTRLCMD_ACTIVE, 1, CTRLCMD_ACTIVE_KEY, 0, TRUE},
        {0x1234, 0, 0, 1, TRUE},
    };
    // All rows run on one control, so their order matters: the third switches it off, and only
    // then can the fourth show that it is switched on again. The second row lacks the key in
    // lParam and must change nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(pCtrl->BaseMsgEx(c.uCmd, c.wParam, c.lParam), c.lResult) << std::hex << c.uCmd;
        EXPECT_EQ(pCtrl->IsActive(), c.bActiveAfter) << std::hex << c.uCmd;
    }
}

TEST_F(ImageBaseTest, ANullFontLeavesNoFontHandle) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    // A font exists from construction, so the first null call has a handle to drop and the second
    // finds none.
    EXPECT_NE(pCtrl->Font(), nullptr);
    const LOGFONTW* pNone = nullptr;
    EXPECT_EQ(pCtrl->SetFonts(1, pNone), 1);
    EXPECT_EQ(pCtrl->Font(), nullptr);
    EXPECT_EQ(pCtrl->SetFonts(1, pNone), 1);  // nothing deleted twice
    EXPECT_EQ(pCtrl->Font(), nullptr);
    LOGFONTW lf = TestFont();
    EXPECT_EQ(pCtrl->SetFonts(1, &lf), 1);
    EXPECT_NE(pCtrl->Font(), nullptr);
}

TEST_F(ImageBaseTest, TheDrawStateSetsPermissionOrThisLibrarysHue) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    auto pOther = MakeCtrl<CPlainCtrlEx>();
    EXPECT_EQ(pCtrl->SetDrawState(CTRL_DRAWSTATE_HUE + 30), 0);
    EXPECT_EQ(GetLibraryHue(), 30);
    // A plain state such as 1 concerns the control's drawing permission and leaves the shared hue
    // at 30. The last call resets the hue through a different control from the one that set it.
    EXPECT_EQ(pOther->SetDrawState(1), 0);
    EXPECT_EQ(GetLibraryHue(), 30);
    EXPECT_EQ(pOther->SetDrawState(CTRL_DRAWSTATE_HUE), 0);
    EXPECT_EQ(GetLibraryHue(), 0);
}

using ImageBkImageTest = ImageCtrlTest;

TEST_F(ImageBkImageTest, ANullSkinReleasesTheBackgroundImageOnceAndGivesOne) {
    auto pCtrl = MakeCtrl<CPlainCtrlEx>();
    EXPECT_EQ(pCtrl->LoadBkImage(IMAGE_TEST_SKIN, 1, 2), 0);
    IKVTImage* pOld = pCtrl->BkImage();
    ASSERT_NE(pOld, nullptr);
    // The test's own reference keeps the image alive past the control's release, so the count can
    // be read: two references, then one, then 0 from the final Release. A reference leaked by the
    // control would leave 1 there.
    pOld->AddRef();
    EXPECT_EQ(pCtrl->LoadBkImage(nullptr, 1, 2), 1);
    EXPECT_EQ(pCtrl->BkImage(), nullptr);
    EXPECT_EQ(pOld->Release(), 0u);  // the control's reference went exactly once
    // Exactly one id is accepted: two are refused even though id 2 loads on its own above.
    EXPECT_EQ(pCtrl->LoadBkImage(IMAGE_TEST_SKIN, 2, 2, 3), 1);
    EXPECT_EQ(pCtrl->LoadBkImage(IMAGE_TEST_SKIN, 1, 77), 1);  // no such id
}

}  // namespace
