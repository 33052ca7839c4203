// The tyre pages: the tyre settings page (sub page 27), a setting-list page
// whose first slot is larger, with three dialogues (a two-step confirmation
// and the car's message), and the tyre view page (37): four tyre values with
// their unit and warning marks, and two panels.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCoveredButtons.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"

namespace {

using namespace canbus;

enum : UINT {
    kRow1Value = 0xC832,  // a button: opens dialogue 1
    kRow3Value = 0xC83A,
    kRow4Value = 0xC83E,
    kToDialogue2 = 0xC844,
    kMessagePanel = 0xC84B,  // dialogue 3: the car's message
    kMessage = 0xC84C,       // its text
};
// The rows' controls, of which the car's message hides those it meets.
constexpr UINT kFirstRowCtrl = 0xC830, kLastRowCtrl = 0xC83F;

// The dialogues' controls (1 to 3), and the buttons that close every one.
const std::initializer_list<UINT> kDialogues[] = {
    {0xC840, 0xC841, 0xC842, 0xC844, 0xC843},
    {0xC845, 0xC846, 0xC847, 0xC848, 0xC849, 0xC84A},
    {kMessagePanel, kMessage, 0xC84D},
};
const UINT kDialogueClose[] = {0xC842, 0xC843, 0xC84A, 0xC84D};

const SettingPage kTirePage{
    .uSubPageID = 27,
    .uMenuBtn = 0xC129,
    .lpszSkin = u"CanBusTirePage.KSkin",
    .lpszLayout = u"CanBusTirePage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"AirSet.lng",
    .uSupportCode = WPARAM_CANBUS_TIREFUNS,
    .uValueCode = WPARAM_CANBUS_TIREINFO,
    .uRecordSize = sizeof(CARTIREINFO),
    .rows = {Row(0xC830, 0, Tested::Label, Admit::KeepEnabled), Row(0xC834, 1, Tested::Label), ValueRow(0xC838, 2),
             ValueRow(0xC83C, 3)},
    .placing = Placing::B,
    .values = {Switch(offsetof(CARTIREINFO, byState), kRow3Value, 10, 12)},
};

// Group n (from 1) shown and the others hidden; 0 hides them all. The
// hidden first, so a control two groups share stays shown.
template <size_t N>
void ShowOnlyGroup(CKVTCanBusBassPage& page, const std::initializer_list<UINT> (&groups)[N], int n) {
    for (int g = 1; g <= static_cast<int>(N); ++g)
        if (g != n)
            for (UINT uCtrl : groups[g - 1]) page.ShowCtrlById(uCtrl, FALSE);
    if (n >= 1 && n <= static_cast<int>(N))
        for (UINT uCtrl : groups[n - 1]) page.ShowCtrlById(uCtrl, TRUE);
}

}  // namespace

class CKVTCanBusTirePage : public CKVTCanBusSettingPage {
public:
    CKVTCanBusTirePage() : CKVTCanBusSettingPage(kTirePage) {}

    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        ShowTipWnd(0);
        HighLightOneBtn(0xC129);
        QueryCommInfo();
        return TRUE;
    }

    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_COMMAND) {
            const UINT uCtrl = static_cast<UINT>(wParam);
            if (uCtrl == kRow1Value) ShowTipWnd(1);
            if (uCtrl == kToDialogue2) ShowTipWnd(2);
            if (std::find(std::begin(kDialogueClose), std::end(kDialogueClose), uCtrl) != std::end(kDialogueClose))
                ShowTipWnd(0);
        }
        return CKVTCanBusSettingPage::DefWindowProcW(uMsg, wParam, lParam);
    }

    // Dialogue nTip shown, the other two hidden; 0 hides all three. The
    // car's message lies beside the rows, in the place of what it meets (the
    // heading beside it), which comes back when it closes.
    void ShowTipWnd(int nTip) {
        ShowOnlyGroup(*this, kDialogues, nTip);
        m_covered.Cover(*this, nTip == 3, GetCtrl(kMessagePanel), {{kFirstRowCtrl, kLastRowCtrl}});
    }

protected:
    // Slot 0 has a taller label and a wider value than the pattern's.
    void SetSlotRects() override {
        CKVTCanBusSettingPage::SetSlotRects();
        SetRectXYWH(&m_rcLabel[0], 179, 74, 200, 85);
        SetRectXYWH(&m_rcValue[0], 475, 84, 185, 60);
    }

    void ShowValues(const BYTE* pRecord) override {
        CKVTCanBusSettingPage::ShowValues(pRecord);
        CARTIREINFO info;
        std::memcpy(&info, pRecord, sizeof(info));
        CKVTString text;
        text.Format(u"%d %s", info.nValue, info.byUnit == 0 ? GetLanguageFileText(u"Unit.lng", 18).c_str() : u"");
        kvtpage::SetCtrlWindowText(*this, kRow4Value, text.GetBuffer());
        if (!info.byShowTip) return;
        kvtpage::SetCtrlLanguageText(*this, kMessage, info.byTipText, u"TireTipLang.lng");
        ShowTipWnd(3);
    }

private:
    kvtpage::CoveredButtons m_covered;  // what the car's message hid
};
KVT_CANBUS_SUBPAGE(27, CKVTCanBusTirePage)

namespace {

enum : UINT {
    kState = 0xCC52,
    kOpenPanel1 = 0xCC53,
    kToPanel2 = 0xCC60,
};
// A tyre's warning mark and value, tyres 1 to 4.
const UINT kWarnMarks[] = {0xCC54, 0xCC56, 0xCC58, 0xCC5A};
const UINT kTyreValues[] = {0xCC55, 0xCC57, 0xCC59, 0xCC5B};
const std::initializer_list<UINT> kPanels[] = {
    {0xCC5C, 0xCC5D, 0xCC5E, 0xCC60, 0xCC5F},
    {0xCC61, 0xCC62, 0xCC63, 0xCC64, 0xCC65, 0xCC66},
};
const UINT kPanelClose[] = {0xCC5E, 0xCC5F, 0xCC66};
// Each panel's picture, which the tyres' marks and values it lies over hide
// behind while it shows.
const UINT kPanelBack[] = {0xCC5C, 0xCC61};
// The unit's text of "Unit.lng" by the record's byte 1.
const int kTyreUnits[] = {19, 7, 6};

}  // namespace

class CKVTCanBusLuntaiViewPage : public CKVTCanBusBassPage {
public:
    CKVTCanBusLuntaiViewPage() {
        SetSkinPath(u"CanBusLunTaiViewPage.KSkin");
        SetXMLPath(u"CanBusLuntaiViewPage.Xml");
    }

    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(0xC133);
        QueryCommInfo();
        TurnCurTab(0);
        return TRUE;
    }
    BOOL InitLanguage() override { return CKVTPage::InitLanguage(); }

    void QueryCommInfo() override {
        if (m_pIKVTCanBusSet) m_pIKVTCanBusSet->RequestInfo(WPARAM_CANBUS_TIREVIEWINFO, 0);
    }

    // Panel 1 or 2 shown, the other hidden; 0 hides both.
    void TurnCurTab(int nPanel) {
        m_nPanel = nPanel;
        ShowOnlyGroup(*this, kPanels, nPanel);
        CoverTyres();
    }

    // The tyres' marks and values an open panel lies over are hidden with
    // it, none left to show through or cut at its edges.
    void CoverTyres() {
        m_covered.Cover(*this, m_nPanel != 0, m_nPanel ? GetCtrl(kPanelBack[m_nPanel - 1]) : nullptr,
                        {{kWarnMarks[0], kTyreValues[3]}});
    }

    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_KVTCANBUSSETINFO && wParam == WPARAM_CANBUS_TIREVIEWINFO && lParam) {
            CARTIREVIEWINFO info;
            std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
            OnTireView(info);
        }
        return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
    }

    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_COMMAND) {
            const UINT uCtrl = static_cast<UINT>(wParam);
            if (uCtrl == kOpenPanel1) TurnCurTab(1);
            if (uCtrl == kToPanel2) TurnCurTab(2);
            if (std::find(std::begin(kPanelClose), std::end(kPanelClose), uCtrl) != std::end(kPanelClose))
                TurnCurTab(0);
        }
        return CKVTCanBusBassPage::DefWindowProcW(uMsg, wParam, lParam);
    }

private:
    void OnTireView(const CARTIREVIEWINFO& info) {
        m_covered.Cover(*this, false, nullptr, {});
        SetCtrlText(u"LuntaiViewLang.lng", kState, info.byState ? 2 : 1);
        for (size_t k = 0; k < 4; ++k) ShowCtrlById(kWarnMarks[k], info.byWarn[k] != 0);
        CKVTString unit;
        if (info.byUnit < std::size(kTyreUnits))
            unit.Format(u"%s", GetLanguageFileText(u"Unit.lng", kTyreUnits[info.byUnit]).c_str());
        for (size_t k = 0; k < 4; ++k) {
            const float fValue = info.fValue[k];
            if (!(fValue >= 0.0f)) {
                ShowCtrlById(kTyreValues[k], FALSE);
                continue;
            }
            CKVTString text;
            text.Format(u"%0.0f %s", static_cast<double>(fValue), unit.GetBuffer());
            kvtpage::SetCtrlWindowText(*this, kTyreValues[k], text.GetBuffer());
            ShowCtrlById(kTyreValues[k], TRUE);
        }
        CoverTyres();
    }

    int m_nPanel = 0;                  // the panel shown, 0 for none
    kvtpage::CoveredButtons m_covered;  // the marks and values it hid
};
KVT_CANBUS_SUBPAGE(37, CKVTCanBusLuntaiViewPage)
