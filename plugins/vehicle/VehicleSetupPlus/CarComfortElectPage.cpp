// The comfort electronics page (sub page 35): two setting rows on the
// setting-list engine, chosen by their own support bits (nothing moved or
// disabled, no paging), and a list of the active comfort messages behind a
// button, filled as the record pages fill theirs.
#include <cmath>
#include <cstring>
#include <limits>

#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTRecList.h"

namespace {

using namespace canbus;

enum : UINT {
    kRow1Label = 0xCC01,
    kLevelLabel = 0xCC05,
    kLevelBar = 0xCC06,
    kLevelUnit = 0xCC07,
    kLevelFourth = 0xCC08,
    kRow1Fraction = 0xCC0A,  // "1/4"
    kRow1Extra = 0xCC0B,
    kRow1Zero = 0xCC0C,      // "0"
    kPanel = 0xCC0D,         // the list panel: 0xCC0D to 0xCC12
    kList = 0xCC0E,
    kListUp = 0xCC0F,
    kListBar = 0xCC10,
    kListDown = 0xCC11,
    kListClose = 0xCC12,
    kListOpen = 0xCC13,
};

// The level's unit: texts of "Unit.lng" by the record's byte 0.
const int kUnitTexts[] = {8, 9, 10, 11, 12, 20};

// Row 1 is tested on its label; the level row on its bar, which stands in
// the value place of the row so that the engine tests it there.
const SettingPage kComfortElectPage{
    .uSubPageID = 35,
    .uMenuBtn = 0xC131,
    .lpszSkin = u"CarComfortElectPage.KSkin",
    .lpszLayout = u"CarComfortElectPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"Unit.lng",
    .uSupportCode = WPARAM_CANBUS_COMFORTELECTFUNS,
    .uValueCode = WPARAM_CANBUS_COMFORTELECTINFO,
    .uRecordSize = sizeof(CARCOMFORTELECTINFO),
    .rows = {Row(kRow1Label, 1, Tested::Label, Admit::KeepEnabled),
             {kLevelLabel, kLevelFourth, kLevelBar, kLevelUnit, 2, Tested::Value, Admit::KeepEnabled}},
    .placing = Placing::C,
    .paging = Paging{0, 0, 0},
    .keys = PagingKeys::None,
};

// A level in tenths, truncated; false when it has none (not finite, or its
// tenfold beyond 32 bits).
bool Tenths(float fValue, int& nTenths) {
    const double dTenfold = static_cast<double>(fValue) * 10.0;
    if (!std::isfinite(dTenfold) || dTenfold <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0 ||
        dTenfold >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
        return false;
    nTenths = static_cast<int>(dTenfold);
    return true;
}

}  // namespace

class CarComfortElectPage : public CKVTCanBusSettingPage {
public:
    CarComfortElectPage() : CKVTCanBusSettingPage(kComfortElectPage) { std::memset(m_byLastFuns, 0, sizeof(m_byLastFuns)); }

    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        kvtvehicle::SetUpRecScrollBar(*this, kListBar);
        kvtvehicle::SetUpRecList(*this, kList);
        kvtvehicle::BindRecScrollBar(*this, kList, kListBar);
        kvtpage::EnableCtrl(*this, kLevelBar, FALSE);
        ShowList(FALSE);
        HighLightOneBtn(0xC131);
        QueryCommInfo();
        return TRUE;
    }

    BOOL InitLanguage() override {
        CKVTPage::InitLanguage();
        kvtpage::SetCtrlWindowText(*this, kRow1Fraction, u"1/4");
        kvtpage::SetCtrlWindowText(*this, kRow1Zero, u"0");
        return TRUE;
    }

    void QueryCommInfo() override {
        CKVTCanBusSettingPage::QueryCommInfo();
        if (m_pIKVTCanBusSet) m_pIKVTCanBusSet->RequestInfo(WPARAM_CANBUS_COMFORTELECTREC, 0);
    }

    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg != WM_KVTCANBUSSETINFO || !lParam) return CKVTCanBusSettingPage::WindowProc(uMsg, wParam, lParam);
        const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
        if (wParam == WPARAM_CANBUS_COMFORTELECTFUNS) {
            // Only a change in the first 4 bytes (or the first record) rebuilds the rows.
            if (m_bFunsReceived && std::memcmp(m_byLastFuns, pRecord, kComparedFuns) == 0)
                return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
            m_bFunsReceived = TRUE;
            std::memcpy(m_byLastFuns, pRecord, kComparedFuns);
            const LRESULT lResult = CKVTCanBusSettingPage::WindowProc(uMsg, wParam, lParam);
            AfterRows();
            return lResult;
        }
        if (wParam == WPARAM_CANBUS_COMFORTELECTREC) {
            CARSETEX_STRUCT_CARINFOREC rec;
            std::memcpy(&rec, pRecord, sizeof(rec));
            kvtvehicle::FillRecList(*this, kList, kvtvehicle::RecFileName(u"CarComfotInfoRec%d.lng", rec.byTableIndex),
                                    kvtvehicle::CollectRecords(rec.byBitmap, 0));
        }
        return CKVTCanBusSettingPage::WindowProc(uMsg, wParam, lParam);
    }

    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_COMMAND) {
            const UINT uCtrl = static_cast<UINT>(wParam);
            if (uCtrl == kListUp || uCtrl == kListDown) kvtpage::SendCtrlCmd(*this, kList, LSTCMD_PAGE, uCtrl == kListDown);
            if (uCtrl == kListOpen) ShowList(TRUE);
            if (uCtrl == kListClose) ShowList(FALSE);
        }
        if (uMsg == WM_VSCROLL) kvtvehicle::OnRecScroll(*this, kListBar, wParam);
        return CKVTCanBusSettingPage::DefWindowProcW(uMsg, wParam, lParam);
    }

    // The list panel opened (the rows and its button hidden) or closed
    // (all of 0xCC01-0xCC0C shown, those of a row the car does not offer too,
    // as the unit's page does).
    void ShowList(BOOL bShow) {
        m_bShowList = bShow;
        for (UINT uCtrl = kRow1Label; uCtrl <= kRow1Zero; ++uCtrl) ShowCtrlById(uCtrl, !bShow);
        for (UINT uCtrl = kPanel; uCtrl <= kListClose; ++uCtrl) ShowCtrlById(uCtrl, bShow);
        ShowCtrlById(kListOpen, !bShow);
    }

protected:
    void ShowValues(const BYTE* pRecord) override {
        CARCOMFORTELECTINFO info;
        std::memcpy(&info, pRecord, sizeof(info));
        const bool bUnit = info.byUnit < std::size(kUnitTexts);
        kvtpage::SetCtrlWindowText(*this, kLevelUnit,
                                   bUnit ? GetLanguageFileText(u"Unit.lng", kUnitTexts[info.byUnit]).c_str() : u"");
        int nMax = 0, nLevel = 0;
        if (!Tenths(info.fLevelMax, nMax) || !Tenths(info.fLevel, nLevel)) return;
        kvtpage::WithCtrl(*this, kLevelBar, [&](IKVTCtrlBase& bar) {
            bar.BaseMsgEx(SLDCMD_SETRANGE, 0, nMax);
            bar.BaseMsgEx(SLDCMD_SETPOS, static_cast<WPARAM>(nLevel), 0);
        });
    }

private:
    static constexpr size_t kComparedFuns = 4;

    // What the engine's rows do not say: row 1's three further controls go
    // with it, and an open list keeps the rows hidden.
    void AfterRows() {
        bool bRow1 = false;
        for (const SettingRow& row : m_vecSubCtrls) bRow1 = bRow1 || row.uLabel == kRow1Label;
        if (!bRow1)
            for (UINT uCtrl : {kRow1Fraction, kRow1Zero, kRow1Extra}) ShowCtrlById(uCtrl, FALSE);
        if (m_bShowList)
            for (const SettingRow& row : m_vecSubCtrls)
                for (UINT uCtrl : {row.uLabel, row.uMinus, row.uValue, row.uPlus}) ShowCtrlById(uCtrl, FALSE);
    }

    BYTE m_byLastFuns[16];
    BOOL m_bFunsReceived = FALSE;
    BOOL m_bShowList = FALSE;
};
KVT_CANBUS_SUBPAGE(35, CarComfortElectPage)
