// The stability control (26), car setting (40) and more-function (32) pages:
// switch rows on tabs of the first paging ids; the more-function page's two
// restore buttons ask for a confirmation first.
#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"

using namespace canbus;

namespace {

const SettingPage kEscPage{
    .uSubPageID = 26,
    .uMenuBtn = 0xC128,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusEscPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"AirSet.lng",
    .uSupportCode = WPARAM_CANBUS_ESCFUNS,
    .uValueCode = WPARAM_CANBUS_ESCINFO,
    .uRecordSize = sizeof(CARESCINFO),
    .rows = {ValueRow(0xC800, 0)},
    .keys = PagingKeys::Turn,
    .values = {Texts(0, 0xC802, {10, 12})},
};

const SettingPage kCarSetPage{
    .uSubPageID = 40,
    .uMenuBtn = 0xC136,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusCarSetPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"AirSet.lng",
    .uSupportCode = WPARAM_CANBUS_CARSETFUNS,
    .uValueCode = WPARAM_CANBUS_CARSETINFO,
    .uRecordSize = sizeof(CARSETINFO),
    .rows = {ValueRow(0xCD00, 0), ValueRow(0xCD04, 1), ValueRow(0xCD08, 2)},
    .keys = PagingKeys::Turn,
    .values = {Switch(0, 0xCD02, 10, 12), Switch(1, 0xCD06, 10, 12), Switch(2, 0xCD0A, 10, 12)},
};

// The confirmation's style (emTipStyle) of each restore button, and the one
// it is hidden with: key 11 + style, text 15 + style.
enum emTipStyle { kFirstRestore = 0, kSecondRestore = 1, kTipHidden = 2 };

constexpr UINT kFirstRestoreBtn = 0xCB22;
constexpr UINT kSecondRestoreBtn = 0xCB26;

const SettingPage kMoreFuncPage{
    .uSubPageID = 32,
    .uMenuBtn = 0xC12E,
    .lpszSkin = u"CanBusMoreFuncPage.KSkin",
    .lpszLayout = u"CanBusMoreFuncPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"CarMoreFuncLang.lng",
    .uSupportCode = WPARAM_CANBUS_MOREFUNCFUNS,
    .uValueCode = WPARAM_CANBUS_MOREFUNCINFO,
    .uRecordSize = sizeof(CARMOREFUNCINFO),
    .rows = {ValueRow(0xCB00, 0), ValueRow(0xCB18, 1), ValueRow(0xCB04, 2), ValueRow(0xCB1C, 3), ValueRow(0xCB08, 4),
             ValueRow(0xCB14, 5), ValueRow(0xCB0C, 6), ValueRow(0xCB28, 7), ValueRow(0xCB10, 8), ValueRow(0xCB2C, 9),
             ButtonRow(0xCB20, 10), ButtonRow(0xCB24, 11)},
    .placing = Placing::B,
    .values = {Switch(0, 0xCB02, 11, 12), Switch(1, 0xCB1A, 11, 12), Switch(2, 0xCB06, 11, 12),
               Switch(3, 0xCB1E, 11, 12), Switch(4, 0xCB0A, 11, 12), Switch(5, 0xCB16, 11, 12),
               Switch(6, 0xCB0E, 11, 12), Switch(7, 0xCB2A, 11, 12), Switch(8, 0xCB12, 11, 12),
               Switch(9, 0xCB2E, 11, 12)},
    .confirmTip = {.uText = 0xC405,
                   .uConfirm = 0xC406,
                   .uCancel = 0xC407,
                   .nKeyBase = 11,
                   .nTextBase = 15,
                   .nTextStep = 1,
                   .nHiddenStyle = kTipHidden,
                   .lpszFile = u"CarMoreFuncLang.lng",
                   .triggers = {{kFirstRestoreBtn, kFirstRestore}, {kSecondRestoreBtn, kSecondRestore}}},
};

// A restore row's label, beside its button: x 200, width 244.
constexpr int kRestoreLabelX = 200;
constexpr int kRestoreLabelWidth = 244;

}  // namespace

using CKVTCanBusEscPage = CKVTSettingListPage<kEscPage>;
using CKVTCanBusCarSetPage = CKVTSettingListPage<kCarSetPage>;

class CKVTCanBusMoreFuncPage : public CKVTCanBusSettingPage {
public:
    CKVTCanBusMoreFuncPage() : CKVTCanBusSettingPage(kMoreFuncPage) {}

protected:
    // The rows as headings allow, then a restore row's label (a row with
    // label and button but no minus and plus) moved beside its button.
    void MoveSubCtrlFuns() override {
        CKVTCanBusSettingPage::MoveSubCtrlFuns();
        for (size_t i = 0; i < m_vecSubCtrls.size(); ++i) {
            const SettingRow& row = m_vecSubCtrls[i];
            if (!GetCtrl(row.uValue) || GetCtrl(row.uMinus) || GetCtrl(row.uPlus)) continue;
            const RECT& rc = m_rcLabel[i % static_cast<size_t>(m_nPerTabRows)];
            if (IKVTCtrlBase* pLabel = GetCtrl(row.uLabel)) {
                pLabel->MoveWindow(kRestoreLabelX, rc.top, kRestoreLabelWidth, rc.bottom - rc.top);
                pLabel->SetTextFormat(4);
            }
        }
    }
};

KVT_CANBUS_SUBPAGE(26, CKVTCanBusEscPage)
KVT_CANBUS_SUBPAGE(40, CKVTCanBusCarSetPage)
KVT_CANBUS_SUBPAGE(32, CKVTCanBusMoreFuncPage)
