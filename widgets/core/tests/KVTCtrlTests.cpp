// The behaviour every control shares: interfaces and reference counting,
// placement, text, invalidation and scaling, the common commands.
#include "CtrlTestKit.h"
#include "KVTSkin.h"
#include "PlainCtrl.h"

namespace {

using BaseCtrlTest = CtrlTest;

// The object starts with a count of zero, so the raw pointer from new owns nothing. Three
// successful queries add one reference each, and the releases at the end, made through three
// different interface pointers, must count 2, 1, 0 on one counter.
TEST_F(BaseCtrlTest, BothInterfacesShareOneReferenceCount) {
    CPlainCtrl* pCtrl = new CPlainCtrl;
    IKVTCtrlBase* pBase = nullptr;
    ASSERT_EQ(pCtrl->QueryInterface(IID_IKVTCtrlBase, reinterpret_cast<void**>(&pBase)), S_OK);
    EXPECT_EQ(pBase, static_cast<IKVTCtrlBase*>(pCtrl));

    IKVTCtrlEvent* pEvent = nullptr;
    ASSERT_EQ(pBase->QueryInterface(IID_IKVTCtrlEvent, reinterpret_cast<void**>(&pEvent)), S_OK);
    EXPECT_EQ(pEvent, static_cast<IKVTCtrlEvent*>(pCtrl));
    EXPECT_NE(static_cast<void*>(pEvent), static_cast<void*>(pBase));

    // COM identity wants the same IUnknown address whichever interface is asked, and here that
    // address is the IKVTCtrlBase one.
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(pEvent->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)), S_OK);
    EXPECT_EQ(static_cast<void*>(pUnknown), static_cast<void*>(pBase));

    // The non-null start value shows that a refused query really writes null to the output.
    void* pOther = reinterpret_cast<void*>(1);
    EXPECT_EQ(pBase->QueryInterface(IID_IClassFactory, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);

    EXPECT_EQ(pUnknown->Release(), 2u);
    EXPECT_EQ(pEvent->Release(), 1u);
    EXPECT_EQ(pBase->Release(), 0u);  // deleted here; ASan reports a leak or a double free otherwise
}

// A refused Create must leave no trace: the id stays 0xFFFFFFFF and the rectangle empty until a
// call brings both a window and a rectangle.
TEST_F(BaseCtrlTest, CreateNeedsAWindowAndARectangle) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    IKVTCtrlEvent* pEvent = pCtrl.Get();
    RECT rc = {10, 20, 110, 70};
    EXPECT_EQ(pCtrl->GetDlgCtrlID(), 0xFFFFFFFFu);
    EXPECT_EQ(pEvent->GetDlgCtrlID(), 0xFFFFFFFFu);

    EXPECT_FALSE(pCtrl->Create(nullptr, 7, &rc));
    EXPECT_FALSE(pCtrl->Create(m_hWnd, 7, nullptr));
    RECT rcNow{1, 1, 1, 1};
    pCtrl->GetWindowRect(&rcNow);
    EXPECT_EQ(rcNow, (RECT{0, 0, 0, 0}));
    EXPECT_EQ(pEvent->GetDlgCtrlID(), 0xFFFFFFFFu);

    EXPECT_TRUE(pCtrl->Create(m_hWnd, 7, &rc));
    EXPECT_EQ(pCtrl->GetDlgCtrlID(), 7u);
    EXPECT_EQ(pEvent->GetDlgCtrlID(), 7u);
    pCtrl->GetWindowRect(&rcNow);
    EXPECT_EQ(rcNow, rc);
    pCtrl->GetClientRect(&rcNow);
    EXPECT_EQ(rcNow, (RECT{0, 0, 100, 50}));
    EXPECT_FALSE(pCtrl->GetClientRect(nullptr));
    EXPECT_TRUE(pCtrl->HitTest({10, 20}));
    EXPECT_FALSE(pCtrl->HitTest({110, 20}));
}

TEST_F(BaseCtrlTest, VisibleWhenShownAndOnTheScreen) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    // Only a corner of 10 x 10 pixels lies on the 800 x 480 screen, which is enough to count as
    // visible.
    Place(pCtrl.Get(), 1, {790, 470, 850, 500});
    EXPECT_TRUE(pCtrl->IsWindowVisible());
    EXPECT_EQ(pCtrl->ShowWindow(0), 0);
    EXPECT_FALSE(pCtrl->IsWindowVisible());
    EXPECT_EQ(pCtrl->ShowWindow(5), 5);
    pCtrl->MoveWindow(800, 0, 50, 50);  // just right of the screen
    EXPECT_FALSE(pCtrl->IsWindowVisible());
}

TEST_F(BaseCtrlTest, NothingIsInvalidatedWithoutDrawingPermission) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    RECT rc = {10, 10, 60, 60};
    // The control is created directly and never gets SetDrawState(1), so the changes below must
    // not reach the invalidation log, whatever they alter.
    pCtrl->Create(m_hWnd, 1, &rc);
    pCtrl->ShowWindow(0);
    pCtrl->EnableWindow(FALSE);
    pCtrl->SetWindowText(u"text");
    pCtrl->MoveWindow(20, 20, 50, 50);
    pCtrl->SetTextRect(0, 0, 5, 5);
    pCtrl->SetTextFormat(0);
    pCtrl->SetTextColor(1, RGB(1, 2, 3));
    RECT rcPart = {0, 0, 1, 1};
    pCtrl->InvalidatePart(&rcPart);
    EXPECT_TRUE(Invalidated().empty());
}

// Hiding has to repaint the area the control leaves, so ShowWindow and EnableWindow invalidate
// without asking whether the control is visible, while SetWindowText does ask. The log is not
// cleared between the steps, so the expected counts add up: 1, 1, 2, 3, 3.
TEST_F(BaseCtrlTest, ShowAndEnableInvalidateOnChangeEvenWhenHidden) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Place(pCtrl.Get(), 1, {10, 10, 60, 60});
    ClearLogs();
    EXPECT_EQ(pCtrl->ShowWindow(5), 5);  // 1 before: a change
    EXPECT_EQ(Invalidated().size(), 1u);
    EXPECT_EQ(pCtrl->ShowWindow(5), 5);
    EXPECT_EQ(Invalidated().size(), 1u);
    pCtrl->ShowWindow(0);
    EXPECT_EQ(Invalidated().size(), 2u);
    EXPECT_FALSE(pCtrl->EnableWindow(FALSE));  // hidden, still invalidated
    EXPECT_EQ(Invalidated().size(), 3u);
    pCtrl->SetWindowText(u"hidden");  // a plain change of a hidden control: nothing
    EXPECT_EQ(Invalidated().size(), 3u);
    EXPECT_EQ(Invalidated().back(), (RECT{10, 10, 60, 60}));
}

TEST_F(BaseCtrlTest, MoveCarriesTheTextRectangleOnlyWhenFollowing) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Place(pCtrl.Get(), 1, {10, 10, 60, 60});
    pCtrl->SetTextRect(15, 15, 20, 10);
    pCtrl->MoveWindow(20, 30, 50, 50);
    EXPECT_EQ(pCtrl->TextRect(), (RECT{15, 15, 35, 25}));
    pCtrl->SetTextFollow(TRUE);
    ClearLogs();
    // The place goes from (20, 30) to (25, 20), an offset of (5, -10). The text rectangle takes
    // the same offset and keeps its 20 x 10 size, even though the control itself shrinks.
    pCtrl->MoveWindow(25, 20, 10, 10);
    EXPECT_EQ(pCtrl->TextRect(), (RECT{20, 5, 40, 15}));
    // Old and new areas, each with the text rectangle of its time.
    std::vector<RECT> expected = {{20, 30, 70, 80}, {15, 15, 35, 25}, {25, 20, 35, 30}, {20, 5, 40, 15}};
    EXPECT_EQ(Invalidated(), expected);
    ClearLogs();
    pCtrl->MoveWindow(25, 20, 10, 10);  // unchanged: nothing
    EXPECT_EQ(pCtrl->MoveWindow(nullptr), 0);
    EXPECT_TRUE(Invalidated().empty());
}

// Every area whose pixels a change of the text rectangle or of the place
// may touch is invalidated once: the control's, the old text rectangle and
// the new one.
TEST_F(BaseCtrlTest, TextRectangleAndMoveInvalidateEachTouchedAreaOnce) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Place(pCtrl.Get(), 1, {10, 10, 60, 60});
    ClearLogs();
    pCtrl->SetTextRect(15, 15, 20, 10);
    // The old text rectangle is still empty at this first call and adds no entry, so two areas are
    // logged here and three after the next call.
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{10, 10, 60, 60}, {15, 15, 35, 25}}));
    ClearLogs();
    pCtrl->SetTextRect(100, 100, 20, 10);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{10, 10, 60, 60}, {15, 15, 35, 25}, {100, 100, 120, 110}}));
    ClearLogs();
    pCtrl->MoveWindow(20, 20, 50, 50);  // the text rectangle stays
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{10, 10, 60, 60}, {100, 100, 120, 110}, {20, 20, 70, 70}}));
}

TEST_F(BaseCtrlTest, ScaledInvalidationWidensTheScaledRectangles) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Place(pCtrl.Get(), 1, {100, 100, 200, 150});
    // Mapping 800 x 480 onto 400 x 240 halves every coordinate. The control (100, 100, 200, 150)
    // becomes (50, 50, 100, 75), and a margin of 1 at the left and top and 2 at the right and
    // bottom makes it (49, 49, 102, 77).
    RECT rcDesign = {0, 0, 800, 480}, rcScreen = {0, 0, 400, 240};
    pCtrl->SetScale(TRUE, &rcDesign, &rcScreen);
    ClearLogs();
    pCtrl->Invalidate(FALSE, FALSE);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{49, 49, 102, 77}}));

    pCtrl->SetTextRect(10, 20, 30, 40);  // (10, 20, 40, 60): scaled (5, 10, 20, 30)
    ClearLogs();
    pCtrl->Invalidate(FALSE, FALSE);
    std::vector<RECT> expected = {{49, 49, 102, 77}, {4, 9, 21, 31}};
    EXPECT_EQ(Invalidated(), expected);

    ClearLogs();
    // The control's own area passed as a part gets 3 at the right and bottom instead of 2, while
    // the text rectangle above gets 1 on every side. The three margins are separate rules.
    RECT rcPart = {100, 100, 200, 150};
    EXPECT_EQ(pCtrl->InvalidatePart(&rcPart), 1);
    EXPECT_EQ(Invalidated(), (std::vector<RECT>{{49, 49, 103, 78}}));
}

TEST_F(BaseCtrlTest, ScalingStaysOffForEqualEmptyOrMissingRectangles) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Place(pCtrl.Get(), 1, {100, 100, 200, 150});
    RECT rcDesign = {0, 0, 800, 480}, rcEmpty = {0, 0, 0, 240};
    struct Case {
        const RECT* pDesign;
        const RECT* pScreen;
    } cases[] = {{&rcDesign, &rcDesign}, {&rcDesign, &rcEmpty}, {&rcEmpty, &rcDesign}, {nullptr, &rcDesign},
                 {&rcDesign, nullptr}};
    for (const Case& c : cases) {
        // SetScale answers 0 although TRUE was asked for, and the area is then neither scaled nor
        // widened. One zero dimension is enough for this, as rcEmpty is empty in width alone.
        EXPECT_EQ(pCtrl->SetScale(TRUE, c.pDesign, c.pScreen), 0);
        ClearLogs();
        pCtrl->Invalidate(FALSE, FALSE);
        EXPECT_EQ(Invalidated(), (std::vector<RECT>{{100, 100, 200, 150}}));
    }
}

TEST_F(BaseCtrlTest, GetWindowTextCopiesOnlyWhenItFits) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pCtrl->SetWindowText(u"hello"), 5);
    // The size counts the terminator, so the five characters of hello need 6. A refused call still
    // returns the length and leaves the buffer as it was, so a caller can ask for the length with
    // a null buffer. Minus one lifts the limit, but -2 copies nothing.
    WCHAR buf[8] = u"xxxxxxx";
    EXPECT_EQ(pCtrl->GetWindowText(buf, 5), 5);
    EXPECT_EQ(std::u16string(buf), u"xxxxxxx");
    EXPECT_EQ(pCtrl->GetWindowText(nullptr, 6), 5);
    EXPECT_EQ(pCtrl->GetWindowText(buf, -2), 5);
    EXPECT_EQ(std::u16string(buf), u"xxxxxxx");
    EXPECT_EQ(pCtrl->GetWindowText(buf, 6), 5);
    EXPECT_EQ(std::u16string(buf), u"hello");
    WCHAR exact[6] = u"yyyyy";
    EXPECT_EQ(pCtrl->GetWindowText(exact, -1), 5);  // the caller guarantees room
    EXPECT_EQ(std::u16string(exact), u"hello");
}

TEST_F(BaseCtrlTest, SetWindowTextInvalidatesOnlyOnAChange) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    Place(pCtrl.Get(), 1, {0, 0, 10, 10});
    ClearLogs();
    EXPECT_EQ(pCtrl->SetWindowText(u"Abc"), 3);
    EXPECT_EQ(pCtrl->SetWindowText(u"Abc"), 3);
    EXPECT_EQ(Invalidated().size(), 1u);
    EXPECT_EQ(pCtrl->SetWindowText(u"abc"), 3);  // case counts
    EXPECT_EQ(Invalidated().size(), 2u);
    EXPECT_EQ(pCtrl->SetWindowText(nullptr), 0);
    EXPECT_EQ(pCtrl->SetWindowText(nullptr), 0);
    EXPECT_EQ(Invalidated().size(), 3u);
    // The list form accepts exactly one text. The length 3 read back must come from this call, as
    // the text was emptied just before; two texts or none are refused with 1.
    EXPECT_EQ(pCtrl->SetWindowTexts(1, u"one"), 0);
    EXPECT_EQ(pCtrl->GetWindowText(nullptr, 0), 3);
    EXPECT_EQ(pCtrl->SetWindowTexts(2, u"one", u"two"), 1);
    EXPECT_EQ(pCtrl->SetWindowTexts(0), 1);
}

// For colours and formats 0 means that the value was taken and 1 that it was not. SetFonts answers
// 1 for no font and for one font alike, so its result does not tell whether the font was taken.
TEST_F(BaseCtrlTest, ListOperationsTakeExactlyOneValue) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pCtrl->SetTextColor(0), 1);
    EXPECT_EQ(pCtrl->SetTextColor(1, RGB(255, 0, 0)), 0);
    EXPECT_EQ(pCtrl->SetTextColor(2, RGB(255, 0, 0), RGB(0, 0, 255)), 1);
    LOGFONTW lf{};
    lf.lfHeight = 12;
    EXPECT_EQ(pCtrl->SetFonts(0), 1);
    EXPECT_EQ(pCtrl->SetFonts(1, &lf), 1);
    EXPECT_EQ(pCtrl->LoadImage(u"Any.KSkin", 2, 1, 2), 1);
    EXPECT_EQ(pCtrl->LoadBkImage(u"Any.KSkin", 2, 1, 2), 1);
    EXPECT_EQ(pCtrl->SetTextFormat(37), 1);  // the initial format
    EXPECT_EQ(pCtrl->SetTextFormat(0), 0);
    EXPECT_EQ(pCtrl->Reserved(5), 0);
}

LOGFONTW FontOfHeight(LONG nHeight) {
    LOGFONTW lf = TestFont();
    lf.lfHeight = nHeight;
    return lf;
}

TEST_F(BaseCtrlTest, ControlsOfOneFontShareOneObjectKeptForTheNextControl) {
    auto pFirst = MakeCtrl<CPlainCtrl>();
    auto pSecond = MakeCtrl<CPlainCtrl>();
    const HFONT hDefault = pFirst->Font();
    EXPECT_EQ(pSecond->Font(), hDefault);  // the default font is one object too
    LOGFONTW lfWritten{};
    ASSERT_EQ(GetObjectW(hDefault, sizeof lfWritten, &lfWritten), static_cast<int>(sizeof lfWritten));
    EXPECT_EQ(lfWritten.lfHeight, 25);
    EXPECT_EQ(std::u16string(lfWritten.lfFaceName), u"Tahoma");

    LOGFONTW lf = TestFont(), lfTaller = FontOfHeight(lf.lfHeight + 1);
    pFirst->SetFonts(1, &lf);
    pSecond->SetFonts(1, &lfTaller);
    const HFONT hTest = pFirst->Font();
    EXPECT_NE(hTest, hDefault);
    EXPECT_NE(pSecond->Font(), hTest);
    EXPECT_EQ(GetObjectW(hTest, sizeof lfWritten, &lfWritten), static_cast<int>(sizeof lfWritten));
    EXPECT_EQ(lfWritten.lfHeight, lf.lfHeight);

    // Held by no control, the fonts wait for the next control that asks.
    pFirst.Reset();
    pSecond.Reset();
    auto pThird = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pThird->Font(), hDefault);
    pThird->SetFonts(1, &lf);
    EXPECT_EQ(pThird->Font(), hTest);

    // A font the drawing layer lost is made anew.
    DeleteObject(hDefault);
    // The third control has moved on to the test font, so no control holds the default font when
    // it is deleted. The kept handle must be checked for life before it is handed out again.
    auto pFourth = MakeCtrl<CPlainCtrl>();
    EXPECT_NE(pFourth->Font(), hDefault);
    EXPECT_EQ(GetObjectType(pFourth->Font()), static_cast<DWORD>(OBJ_FONT));
}

TEST_F(BaseCtrlTest, OnlySixteenFontsNoControlHoldsAreKept) {
    auto pHolder = MakeCtrl<CPlainCtrl>();
    LOGFONTW lfHeld = FontOfHeight(100);
    // This font is older than those made in the loop, so dropping fonts by age alone would delete
    // it. Being held must protect it.
    pHolder->SetFonts(1, &lfHeld);
    const HFONT hHeld = pHolder->Font();
    std::vector<HFONT> released;
    for (LONG nHeight = 101; nHeight < 141; ++nHeight) {
        auto pCtrl = MakeCtrl<CPlainCtrl>();
        LOGFONTW lf = FontOfHeight(nHeight);
        pCtrl->SetFonts(1, &lf);
        released.push_back(pCtrl->Font());
    }
    // A deleted handle no longer reports OBJ_FONT, so the sum counts the fonts still kept out of
    // the forty made. The last one is released after the last trimming, hence 17 as the upper
    // bound.
    int alive = 0;
    for (HFONT h : released) alive += GetObjectType(h) == OBJ_FONT;
    // Sixteen kept when the last control asked for its font, and that font.
    EXPECT_GE(alive, 16);
    EXPECT_LE(alive, 17);
    EXPECT_EQ(GetObjectType(hHeld), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(pHolder->Font(), hHeld);
}

TEST_F(BaseCtrlTest, CommonCommands) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, 1), 1);
    EXPECT_TRUE(pCtrl->IsActive());
    EXPECT_EQ(pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_FALSE(pCtrl->IsActive());
    EXPECT_EQ(pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 1, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_TRUE(pCtrl->IsActive());
    // The answer 1 is the same as for the unknown command below, yet the direction is set, and for
    // the whole library rather than for this control.
    EXPECT_EQ(pCtrl->BaseMsgEx(CTRLCMD_TEXTDIRECTION, 0, 2), 1);
    EXPECT_EQ(GetTextDirection(), 2);
    EXPECT_EQ(pCtrl->BaseMsgEx(0x1234, 0, 0), 1);
}

TEST_F(BaseCtrlTest, DrawStateSetsPermissionOrTheLibraryHue) {
    auto pA = MakeCtrl<CPlainCtrl>();
    auto pB = MakeCtrl<CPlainCtrl>();
    EXPECT_EQ(pA->SetDrawState(1), 0);
    EXPECT_TRUE(pA->DrawEnabled());
    // 530 carries a hue of 530 - 500 = 30 for the whole library and leaves the control's own
    // drawing permission as it was.
    EXPECT_EQ(pA->SetDrawState(530), 0);
    EXPECT_TRUE(pA->DrawEnabled());
    EXPECT_EQ(GetLibraryHue(), 30);
    EXPECT_EQ(pB->SetDrawState(530), 0);
    EXPECT_EQ(GetLibraryHue(), 30);
    // 500 gives hue 0. This control never received the value 1, so it must still lack permission:
    // setting a hue grants none.
    pB->SetDrawState(500);
    EXPECT_EQ(GetLibraryHue(), 0);
    EXPECT_FALSE(pB->DrawEnabled());
}

TEST_F(BaseCtrlTest, TouchAndFocusDefaults) {
    auto pCtrl = MakeCtrl<CPlainCtrl>();
    IKVTCtrlEvent* pEvent = pCtrl.Get();
    EXPECT_EQ(pEvent->OnLButtonDown(0, {1, 1}), 1);
    EXPECT_EQ(pEvent->OnMouseMove(0, {1, 1}), 1);
    EXPECT_EQ(pEvent->OnLButtonUp(0, {1, 1}), 1);
    EXPECT_EQ(pEvent->OnSetFocus(), 1);
    EXPECT_EQ(pEvent->OnKillFocus(), 1);
    EXPECT_EQ(pEvent->OnKeyInput(VK_RETURN, 0), 1);
    EXPECT_EQ(pEvent->OnReserved1(1, 2, 3), 1);
    EXPECT_EQ(pEvent->OnReserved2(1, 2, 3), 1);
}

TEST(TextFormat, FollowsTheLibraryTextDirection) {
    // Direction 1 adds DT_RIGHT to a format without horizontal alignment, so 0 becomes 2.
    // Direction 2 removes DT_RIGHT, so 6 becomes 4, and direction 0 changes nothing. 37 is 32 + 4
    // + 1 and holds DT_CENTER, so it comes back unchanged in all three.
    struct Case {
        int nDirection;
        UINT uIn, uOut;
    } cases[] = {
        {0, 0, 0},
        {1, 0, DT_RIGHT},
        {1, 37, 37},
        {1, DT_RIGHT, DT_RIGHT},
        {2, 0, 0},
        {2, DT_RIGHT | DT_VCENTER, DT_VCENTER},
        {2, 37, 37},
        {0, 37, 37},
    };
    for (const Case& c : cases) {
        SetTextDirection(c.nDirection);
        EXPECT_EQ(AdjustTextFormat(c.uIn), c.uOut) << c.nDirection << " " << c.uIn;
    }
    // There is no fixture here to undo the direction set above, which belongs to the whole library
    // and outlives the test.
    ResetSkinState();
}

}  // namespace
