// The time format (11), unit (12) and instrument cluster (14) pages.
#include <iterator>

#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"

using namespace canbus;

namespace {

// The time format page: each editable row (listed when its value display
// exists, whatever the bits) has a display-only row beside it that shares
// its label, offered by bit 0 (clock) or 1 (date) unless bit 2 or 3 is set.
constexpr UINT kClockValue = 0xC522, kClockShown = 0xC530;
constexpr UINT kDateValue = 0xC526, kDateShown = 0xC531;
constexpr UINT kBitsToHiding = 2;  // bit 0's row hidden by bit 2, bit 1's by bit 3
const SettingPage kTimeSetPage{
    .uSubPageID = 11,
    .uMenuBtn = 0xC108,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusTimePage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = nullptr,
    .uSupportCode = WPARAM_CANBUS_TIMESETFUNS,
    .uValueCode = WPARAM_CANBUS_TIMESETINFO,
    .uRecordSize = sizeof(CARTIMESETINFO),
    .rows = {Row(0xC520, 0), {0xC520, 0, kClockShown, 0, 0, Tested::Value, Admit::KeepEnabled}, Row(0xC524, 1),
             {0xC524, 0, kDateShown, 0, 1, Tested::Value, Admit::KeepEnabled}},
    .paging = {0, 0, 0},
    .keys = PagingKeys::None,
};

const SettingPage kUnitSetPage{
    .uSubPageID = 12,
    .uMenuBtn = 0xC115,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusUintPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"Unit.lng",
    .uSupportCode = WPARAM_CANBUS_UNITFUNS,
    .uValueCode = WPARAM_CANBUS_UNITINFO,
    .uRecordSize = sizeof(CARUNITINFO),
    .rows = BitRows(0xC550, 6),
    .values = {Texts(0, 0xC552, {0, 1, 16}), Texts(1, 0xC556, {2, 3, 17, 2}), Texts(2, 0xC55A, {4, 5}),
               Texts(3, 0xC55E, {6, 7}), Texts(4, 0xC562, {8, 9, 10, 11, 12}), Texts(5, 0xC566, {13, 14, 15})},
    .bDisablePrevOnSupport = true,
};

// The cluster row: a state image in the minus place; the level bar beside.
constexpr UINT kStateImage = 0xC3F2;
constexpr UINT kLevelBar = 0xC3F7;
constexpr int kLevelMin = -11, kLevelMax = 111;
const SettingPage kZuheyibiaoPage{
    .uSubPageID = 14,
    .uMenuBtn = 0xC119,
    .lpszSkin = u"ZuheyibiaoPage.KSkin",
    .lpszLayout = u"CanBusZuheyibiao.Xml",
    .lpszLanguage = u"ZuheyibiaoLang.lng",
    .lpszValueTexts = u"ZuheyibiaoLang.lng",
    .uSupportCode = WPARAM_CANBUS_CLUSTERFUNS,
    .uValueCode = WPARAM_CANBUS_CLUSTERINFO,
    .uRecordSize = sizeof(CARCLUSTERINFO),
    .rows = {ValueRow(0xC3F1, 0)},
    .paging = kTabIds2,
    .values = {Formatted(4, 0xC3F3, u"%0.0f", Field::Float)},
    .bDisablePrevOnSupport = true,
};

}  // namespace

class CKVTCanBusTimeSetPage : public CKVTCanBusSettingPage {
public:
    CKVTCanBusTimeSetPage() : CKVTCanBusSettingPage(kTimeSetPage) {}

protected:
    bool RowOffered(const SettingRow& row, const CARSETSUBPAGEFUNS& funs) override {
        if (row.uMinus) return true;
        return CanBusBitSet(funs.byFuns, row.uBit) && !CanBusBitSet(funs.byFuns, row.uBit + kBitsToHiding);
    }
    // "12H" or "24H"; "YMD", "DMY" or "MDY" (another order leaves both).
    void ShowValues(const BYTE* pRecord) override {
        const auto& info = *reinterpret_cast<const CARTIMESETINFO*>(pRecord);
        LPCWSTR lpszClock = info.byClock ? u"24H" : u"12H";
        for (UINT uCtrl : {kClockValue, kClockShown}) kvtpage::SetCtrlWindowText(*this, uCtrl, lpszClock);
        static const LPCWSTR kOrders[] = {u"YMD", u"DMY", u"MDY"};
        if (info.byDateOrder >= std::size(kOrders)) return;
        for (UINT uCtrl : {kDateValue, kDateShown}) kvtpage::SetCtrlWindowText(*this, uCtrl, kOrders[info.byDateOrder]);
    }
};

using CKVTCanBusUintSetPage = CKVTSettingListPage<kUnitSetPage>;

class CKVTCarZuheyibiaoPage : public CKVTCanBusSettingPage {
public:
    CKVTCarZuheyibiaoPage() : CKVTCanBusSettingPage(kZuheyibiaoPage) {}

protected:
    // The level bar's range, once; it stays disabled.
    void PrepareCtrls() override {
        kvtpage::WithCtrl(*this, kLevelBar, [](IKVTCtrlBase& c) {
            c.BaseMsgEx(SLDCMD_SETRANGE, static_cast<WPARAM>(kLevelMin), kLevelMax);
            c.EnableWindow(FALSE);
        });
    }
    // The state's image (1 on, 2 off, both images of the control), the
    // level on the bar (which keeps it in its range), the value's text.
    void ShowValues(const BYTE* pRecord) override {
        const auto& info = *reinterpret_cast<const CARCLUSTERINFO*>(pRecord);
        const int nImage = info.byState ? 1 : 2;
        kvtpage::WithCtrl(*this, kStateImage, [&](IKVTCtrlBase& c) { c.LoadImage(m_szSkinPath, 2, nImage, nImage); });
        kvtpage::WithCtrl(*this, kLevelBar, [&](IKVTCtrlBase& c) {
            c.EnableWindow(FALSE);
            c.BaseMsgEx(SLDCMD_SETPOSNOW, info.byLevel, 0);
        });
        CKVTCanBusSettingPage::ShowValues(pRecord);
    }
};

KVT_CANBUS_SUBPAGE(11, CKVTCanBusTimeSetPage)
KVT_CANBUS_SUBPAGE(12, CKVTCanBusUintSetPage)
KVT_CANBUS_SUBPAGE(14, CKVTCarZuheyibiaoPage)
