// The touch-panel, video and tri-colour light pages, the creation table's
// rows of the settings pages, and bad reports on every one of them.
#include <climits>
#include <cstdio>

#include "KVTCommRecords.h"
#include "SettingTestKit.h"
#include "SystemSetPage.h"
#include "TpSetPage.h"
#include "TriColorLightSetPage.h"
#include "VedioSetPage.h"

namespace {

// The rectangle the light marker is expected to report while it marks no cell.
const Box kNowhere{0, 0, 0, 0};

// Copies the record's bytes as they lie in memory, so it suits only plain data without pointers.
// The same bytes serve as a canned answer for the parser double and as the expected payload of
// SendData.
template <class Record>
std::vector<BYTE> Bytes(const Record& record) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof record);
}

class SettingPageTest : public SettingTest {
protected:
    // A failed assertion here returns from Open() only; the calling test goes on, with a null root
    // if the load failed.
    void Open(UINT uSubPageID) { ASSERT_NE(Load(u"SystemSetupView.dll", uSubPageID), nullptr); }
    // The slider writes its position through the pointer passed as WPARAM. A control that isn't
    // shown leaves -1, which can't be mistaken for a slider standing at 0.
    static int SliderPos(UINT uSliderID) {
        int nPos = -1;
        if (IKVTCtrlBase* pSlider = Shown(uSliderID)) pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
        return nPos;
    }
    static std::u16string TextOf(UINT uCtrlID) { return CKVTPageKit::TextOf(Shown(uCtrlID)); }
    template <class Record>
    void Report(UINT uCode, const Record& record) {
        // The record travels by address, and one built in the call's argument lives only until the
        // call ends, so the page has to take what it needs while it handles the message.
        root->WindowProc(WM_KVTSETTINGINFO, uCode, reinterpret_cast<LPARAM>(&record));
    }
};

// ---- The creation table

TEST_F(SettingPageTest, EachSubPageIdMakesItsPageWhichHighlightsItsMenuButton) {
    // Ids 1 and 2 both lead to the page that calls itself 2; the other ids keep their own number.
    const struct {
        UINT uSubPageID;
        UINT uPageSubPageID;
        UINT uCtrlID;  // a control only that page has
        UINT uMenuBtn;
    } cases[] = {
        {1, 2, IDC_SYSSET_SWITCH1, IDC_SETMENU_SYSTEM},   {2, 2, IDC_SYSSET_SWITCH1, IDC_SETMENU_SYSTEM},
        {4, 4, IDC_VEDIOSET_SLIDER1, IDC_SETMENU_VIDEO},  {10, 10, IDC_LIGHTSET_MARKER, IDC_SETMENU_LIGHT},
        {14, 14, IDC_TPSET_OK, IDC_SETMENU_TOUCHPANEL},
    };
    Open(1);
    for (const auto& c : cases) {
        Switch(c.uSubPageID);
        // SubPage() goes by the newest settings double, so this also shows that the switch made a
        // page which registered its own callback; otherwise the page before it would be found.
        EXPECT_EQ(SubPage()->m_uSubPageID, c.uPageSubPageID) << c.uSubPageID;
        EXPECT_NE(Shown(c.uCtrlID), nullptr) << c.uSubPageID;
        // The highlight is the disabled state: the current page's menu button can't be pressed
        // again but stays visible.
        EXPECT_FALSE(Enabled(Shown(c.uMenuBtn))) << c.uSubPageID;
        EXPECT_TRUE(Visible(Shown(c.uMenuBtn))) << c.uSubPageID;
    }
}

// Closing a sub page only hides it: the root keeps it and deletes it later.
TEST_F(SettingPageTest, ClosingASubPageHidesItAndKeepsIt) {
    Open(1);
    for (UINT uSubPageID : {2u, 4u, 10u, 14u}) {
        Switch(uSubPageID);
        CKVTPage* page = SubPage();
        ASSERT_NE(page, nullptr) << uSubPageID;
        ASSERT_TRUE(page->m_bShowPage) << uSubPageID;
        // False is the expected answer for a page that is hidden and not destroyed. The checks
        // after it still use the pointer, which is valid only because closing doesn't delete the
        // page.
        EXPECT_FALSE(page->ClosePage()) << uSubPageID;
        EXPECT_EQ(SubPage(), page) << uSubPageID;
        EXPECT_FALSE(page->m_bShowPage) << uSubPageID;
    }
}

// ---- Touch panel

TEST_F(SettingPageTest, TouchPanelOkIsHostKey22PressedHeldAndReleased) {
    Open(14);
    EXPECT_EQ(BoxOf(Shown(IDC_TPSET_OK)), (Box{432, 271, 119, 65}));
    EXPECT_EQ(TextOf(IDC_TPSET_OK), u"OK");
    EXPECT_FALSE(TextOf(IDC_TPSET_TEXT).empty());
    kit.Host().Comm().ClearCalls();
    for (LPARAM lState : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_HELD, BTNSTATE_RELEASED}) Press(IDC_TPSET_OK, lState);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {22}}, {"OnKeyHold", {22}}, {"OnKeyHold", {22}},
                                                       {"OnKeyUp", {22}}}));
    // Looks at every settings double made so far, the menu's as well as the sub page's: the key
    // must go to the host and to none of them.
    for (CKVTSettingDouble* setting : Settings()) {
        EXPECT_TRUE(setting->Calls("OnKeyDown").empty());
        EXPECT_TRUE(setting->Calls("SendData").empty());
    }
}

TEST_F(SettingPageTest, TouchPanelWithoutAParserObjectSendsNoKey) {
    // Replaces the factory that SetUp() registered. It has to come before Open(), because the page
    // asks for its parser object while it is being built.
    kvtparsers::RegisterParserDouble(CLSID_KVTSetting, []() -> IUnknown* { return nullptr; });
    Open(14);
    kit.Host().Comm().ClearCalls();
    EXPECT_EQ(Press(IDC_TPSET_OK), 1);
    Press(IDC_TPSET_OK, BTNSTATE_RELEASED);
    EXPECT_TRUE(kit.KeyCalls().empty());
}

TEST_F(SettingPageTest, TouchPanelIgnoresEverySettingsReport) {
    Open(14);
    const std::u16string text = TextOf(IDC_TPSET_TEXT);
    const LIGHTPOSINFO record = {3, 3};
    // One and the same record goes out under every code, so a page that acted on any of them would
    // change its text, button or picture.
    for (UINT uCode : {1u, 2u, 3u, 7u, 10u, 32u, 99u}) Report(uCode, record);
    EXPECT_EQ(TextOf(IDC_TPSET_TEXT), text);
    EXPECT_EQ(BoxOf(Shown(IDC_TPSET_OK)), (Box{432, 271, 119, 65}));
    EXPECT_TRUE(Visible(Shown(IDC_TPSET_PICTURE)));
}

// ---- Video

TEST_F(SettingPageTest, VideoSlidersOnlyShowValuesAndTheValuesAndModeAreAsked) {
    Open(4);
    for (UINT uSlider : {IDC_VEDIOSET_SLIDER1, IDC_VEDIOSET_SLIDER2, IDC_VEDIOSET_SLIDER3}) {
        IKVTCtrlBase* pSlider = Shown(uSlider);
        ASSERT_NE(pSlider, nullptr) << uSlider;
        EXPECT_FALSE(Enabled(pSlider)) << uSlider;
        // Starting at -1 makes a query the slider doesn't answer fail, as none of the expected
        // values is -1.
        int nMin = -1, nMax = -1, nStep = -1;
        pSlider->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
        pSlider->BaseMsgEx(SLDCMD_GETLINESTEP, reinterpret_cast<WPARAM>(&nStep), 0);
        EXPECT_EQ(nMin, 0);
        EXPECT_EQ(nMax, 100);
        EXPECT_EQ(nStep, 1);
    }
    // Compares the whole list of calls, so each request must be made exactly once, in this order,
    // as the page opens.
    EXPECT_EQ(SubPageSetting()->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {WPARAM_SETTING_VIDEO, 0}}, {"RequestInfo", {WPARAM_SETTING_VIDEO2, 0}}}));
}

TEST_F(SettingPageTest, VideoValuesMoveSlidersAndNumbersAndMinusOneLeavesARow) {
    Open(4);
    Report(WPARAM_SETTING_VIDEO, VIDEOSETINFO{0, {10, 30, 60}});
    // The -1 keeps the second row at the 30 of the report before, while rows one and three move to
    // 50 and 100. The leading 7 in place of 0 changes nothing in the rows.
    Report(WPARAM_SETTING_VIDEO, VIDEOSETINFO{7, {50, -1, 100}});
    EXPECT_EQ(SliderPos(IDC_VEDIOSET_SLIDER1), 50);
    EXPECT_EQ(TextOf(IDC_VEDIOSET_NUMBER1), u"50");
    EXPECT_EQ(SliderPos(IDC_VEDIOSET_SLIDER2), 30);
    EXPECT_EQ(TextOf(IDC_VEDIOSET_NUMBER2), u"30");
    EXPECT_EQ(SliderPos(IDC_VEDIOSET_SLIDER3), 100);
    EXPECT_EQ(TextOf(IDC_VEDIOSET_NUMBER3), u"100");
    // Out of the slider's range: the number shows it, the slider stays.
    Report(WPARAM_SETTING_VIDEO, VIDEOSETINFO{0, {150, -1, -1}});
    EXPECT_EQ(TextOf(IDC_VEDIOSET_NUMBER1), u"150");
    EXPECT_EQ(SliderPos(IDC_VEDIOSET_SLIDER1), 50);
}

TEST_F(SettingPageTest, VideoModeDisablesItsButtonOnlyAndNoModeEnablesAll) {
    Open(4);
    const struct {
        int nMode;
        UINT uDisabled;  // 0: none
    } cases[] = {{3, IDC_VEDIOSET_MODE1 + 2}, {0, 0}, {1, IDC_VEDIOSET_MODE1}, {5, 0}, {4, IDC_VEDIOSET_MODE1 + 3}, {-1, 0}};
    // The reports follow each other on one page, so a mode must also enable the button the last
    // one disabled. Mode n disables button n of four: 3 gives IDC_VEDIOSET_MODE1 + 2, while 0, 5
    // and -1 match no button.
    for (const auto& c : cases) {
        Report(WPARAM_SETTING_VIDEO2, VIDEOMODEINFO{c.nMode});
        for (UINT uID = IDC_VEDIOSET_MODE1; uID < IDC_VEDIOSET_MODE1 + 4; ++uID)
            EXPECT_EQ(Enabled(Shown(uID)), uID != c.uDisabled) << "mode " << c.nMode << ", button " << uID;
    }
}

TEST_F(SettingPageTest, VideoSliderScrollSendsItsRowsItemAndButtonsAreParserKeys) {
    Open(4);
    Report(WPARAM_SETTING_VIDEO, VIDEOSETINFO{0, {10, 40, 70}});
    CKVTSettingDouble* setting = SubPageSetting();
    const struct {
        UINT uSlider;
        UINT uCode;
        long long nValue;
    } cases[] = {{IDC_VEDIOSET_SLIDER1, 1, 10}, {IDC_VEDIOSET_SLIDER2, 2, 40}, {IDC_VEDIOSET_SLIDER3, 3, 70}};
    for (const auto& c : cases) {
        setting->ClearCalls();
        // The message names the slider in its high word and carries no position, so the value sent
        // has to come from the slider itself: the 10, 40 or 70 reported above.
        root->DefWindowProcW(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, c.uSlider), 0);
        EXPECT_EQ(setting->Calls("SendData"), (std::vector<ParserCall>{{"SendData", {c.uCode, 0, c.nValue}}}));
    }
    setting->ClearCalls();
    root->DefWindowProcW(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, IDC_VEDIOSET_MODE1), 0);
    EXPECT_TRUE(setting->Calls("SendData").empty()) << "not a slider of the page";
    // The layout binds the row buttons and the modes as parser keys.
    kit.Host().Comm().ClearCalls();
    Press(IDC_VEDIOSET_MODE1 + 1);
    Press(1582);
    // These keys go to the page's own settings parser, unlike the touch panel's OK, which is a
    // host key.
    EXPECT_EQ(setting->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {37}}, {"OnKeyDown", {31}}}));
    EXPECT_TRUE(kit.KeyCalls().empty());
}

// ---- Tri-colour light

class LightTest : public SettingPageTest {
protected:
    static Box Marker() { return BoxOf(Shown(IDC_LIGHTSET_MARKER)); }
};

TEST_F(LightTest, ATouchOnThePalettePicksItsCellAndPressesHostKey255) {
    Open(10);
    // Cells are 35 pixels wide and high, counted from 495, 126: x 529 gives (529 - 495) / 35 = 0
    // and x 530 gives 1. The first column and row of pixels (x 495, y 126) take the press but pick
    // no cell; x 775 and y 406 are already outside.
    const struct {
        int x, y;
        bool bPress;  // host key 255 on the press
        bool bPick;   // a cell picked, and key 255 again on the release
        int nColumn, nRow;
    } cases[] = {
        {496, 127, true, true, 0, 0},  {774, 405, true, true, 7, 7},   {529, 160, true, true, 0, 0},
        {530, 161, true, true, 1, 1},  {495, 200, true, false, 0, 0},  {775, 200, false, false, 0, 0},
        {600, 126, true, false, 0, 0}, {600, 406, false, false, 0, 0}, {300, 300, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Hides the marker first, so a touch that picks nothing is seen to leave it hidden and not
        // where the last case put it.
        Report(WPARAM_SETTING_LIGHTPOS, LIGHTPOSINFO{LIGHTPOS_NOCELL, 0});
        CKVTSettingDouble* setting = SubPageSetting();
        setting->ClearCalls();
        kit.Host().Comm().ClearCalls();
        kit.Host().TouchDown(c.x, c.y);
        const size_t nPressKeys = kit.KeyCalls().size();
        EXPECT_EQ(nPressKeys, c.bPress ? 2u : 0u);
        kit.Host().TouchUp(c.x, c.y);
        const std::vector<ParserCall> keys = kit.KeyCalls();
        // Everything recorded after the press count belongs to the release, which keeps the two
        // halves of the touch apart.
        const std::vector<ParserCall> releaseKeys(keys.begin() + nPressKeys, keys.end());
        if (c.bPick) {
            EXPECT_EQ(releaseKeys, (std::vector<ParserCall>{{"OnKeyDown", {255}}, {"OnKeyUp", {255}}}));
            // The 37-pixel marker frames its 35-pixel cell by one pixel on each side: column 7
            // starts at 740, its marker at 494 + 245 = 739.
            EXPECT_EQ(Marker(), (Box{494 + 35 * c.nColumn, 125 + 35 * c.nRow, 37, 37}));
            EXPECT_EQ(setting->Calls("SendData"),
                      (std::vector<ParserCall>{{"SendData", {SETTINGSEND_LIGHTPOS, 0},
                                                {Bytes(LIGHTPOSINFO{c.nColumn, c.nRow})}}}));
        } else {
            EXPECT_TRUE(releaseKeys.empty());
            EXPECT_EQ(Marker(), kNowhere);
            EXPECT_TRUE(setting->Calls("SendData").empty());
        }
    }
}

TEST_F(LightTest, TheParserPlacesOrHidesTheMarkerWithoutRangeChecksOrOverflow) {
    Open(10);
    // A reported cell is placed even off the palette: {9, -1} gives 494 + 315 = 809 and 125 - 35 =
    // 90. At the ends of int the position stops at the limit and the box has no size, where plain
    // int arithmetic would overflow.
    const struct {
        LIGHTPOSINFO cell;
        Box marker;
    } cases[] = {
        {{2, 5}, {564, 300, 37, 37}},
        {{LIGHTPOS_NOCELL, 3}, kNowhere},
        {{9, -1}, {809, 90, 37, 37}},
        {{INT_MAX, INT_MIN}, {INT_MAX, INT_MIN, 0, 0}},
        {{INT_MIN, INT_MAX}, {INT_MIN, INT_MAX, 0, 0}},
    };
    for (const auto& c : cases) {
        Report(WPARAM_SETTING_LIGHTPOS, c.cell);
        EXPECT_EQ(Marker(), c.marker) << c.cell.nColumn << ", " << c.cell.nRow;
    }
}

TEST_F(LightTest, ValuesAndCellReadAsThePageIsBuiltAndReportedLater) {
    // The answers must be set before Open(), as the page reads them while it is built. The -1
    // leaves the second number empty, there being no earlier value to keep.
    answers->SetReadData(SETTINGDATA_LIGHTRGB, Bytes(LIGHTRGBINFO{{30, -1, 90}}));
    answers->SetReadData(SETTINGDATA_LIGHTPOS, Bytes(LIGHTPOSINFO{1, 2}));
    Open(10);
    EXPECT_EQ(TextOf(IDC_LIGHTSET_NUMBER1), u"30");
    EXPECT_EQ(TextOf(IDC_LIGHTSET_NUMBER2), u"");
    EXPECT_EQ(SliderPos(IDC_LIGHTSET_SLIDER3), 90);
    EXPECT_EQ(Marker(), (Box{529, 195, 37, 37}));
    EXPECT_FALSE(Enabled(Shown(IDC_LIGHTSET_SLIDER1))) << "the sliders only show";

    Report(WPARAM_SETTING_LIGHTRGB, LIGHTRGBINFO{{20, -1, 100}});
    EXPECT_EQ(SliderPos(IDC_LIGHTSET_SLIDER1), 20);
    EXPECT_EQ(TextOf(IDC_LIGHTSET_NUMBER1), u"20");
    EXPECT_EQ(TextOf(IDC_LIGHTSET_NUMBER2), u"");
    EXPECT_EQ(SliderPos(IDC_LIGHTSET_SLIDER3), 100);
    EXPECT_EQ(TextOf(IDC_LIGHTSET_NUMBER3), u"100");
    // The rows' buttons are parser keys.
    Press(1722);
    Press(1727);
    EXPECT_EQ(SubPageSetting()->Calls("OnKeyDown"), (std::vector<ParserCall>{{"OnKeyDown", {16}}, {"OnKeyDown", {21}}}));
}

TEST_F(LightTest, AnUnreadCellLeavesNoMarkerAndWithoutTheParserNumbersStayEmpty) {
    // A row of -1 in the cell read at the start means no marker, although the same -1 in a later
    // report is placed like any other number.
    answers->SetReadData(SETTINGDATA_LIGHTPOS, Bytes(LIGHTPOSINFO{3, -1}));
    Open(10);
    EXPECT_EQ(Marker(), kNowhere);

    // The null factory affects only parser objects made from now on, so the page is switched to
    // again to be built without one.
    kvtparsers::RegisterParserDouble(CLSID_KVTSetting, []() -> IUnknown* { return nullptr; });
    Switch(10);
    EXPECT_EQ(Marker(), kNowhere);
    for (UINT uID : {IDC_LIGHTSET_NUMBER1, IDC_LIGHTSET_NUMBER2, IDC_LIGHTSET_NUMBER3}) EXPECT_EQ(TextOf(uID), u"") << uID;
    // A pick still moves the marker, with no parser to tell.
    kit.Host().TouchDown(600, 200);
    kit.Host().TouchUp(600, 200);
    // The touch falls in column (600 - 495) / 35 = 3 and row (200 - 126) / 35 = 2, so the marker
    // stands at 494 + 105 and 125 + 70.
    EXPECT_EQ(Marker(), (Box{599, 195, 37, 37}));
}

// ---- Bad reports

TEST_F(SettingPageTest, NullRecordsUnknownCodesAndMissingControlsDoNoHarm) {
    Open(1);
    for (UINT uSubPageID : {1u, 4u, 10u, 14u}) {
        Switch(uSubPageID);
        // The zero LPARAM is a null record. Codes a page knows and codes it doesn't must both
        // return 1.
        for (UINT uCode : {1u, 2u, 3u, 7u, 10u, 32u, 0u, 99u, 0xFFFFFFFFu})
            EXPECT_EQ(root->WindowProc(WM_KVTSETTINGINFO, uCode, 0), 1) << uSubPageID << ": " << uCode;
        root->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_SKINHUE, INT_MIN);
        // A release with no press before it, at a point whose two halves are both 0xFFFF, or -1 as
        // signed coordinates.
        root->DefWindowProcW(WM_LBUTTONUP, 0, 0xFFFFFFFF);
    }
    // The video page without its layout: no control to drive.
    std::remove(CKVTPageKit::HostPathOf(u"SettingVedio.xml").c_str());
    // The switch has to follow the removal, since the layout is read as the page is built. SetUp()
    // installs the files again for the next test.
    Switch(4);
    EXPECT_EQ(Shown(IDC_VEDIOSET_SLIDER1), nullptr);
    Report(WPARAM_SETTING_VIDEO, VIDEOSETINFO{0, {1, 2, 3}});
    Report(WPARAM_SETTING_VIDEO2, VIDEOMODEINFO{2});
    root->DefWindowProcW(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, IDC_VEDIOSET_SLIDER1), 0);
    // With no slider to read a position from, the scroll must send nothing.
    EXPECT_TRUE(SubPageSetting()->Calls("SendData").empty());
}

}  // namespace
