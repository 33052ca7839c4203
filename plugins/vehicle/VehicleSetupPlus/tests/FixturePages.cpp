// The setting-list engine's fixture pages, registered in place of the real
// pages (tests only). They run over the door-lock and lighting layouts and a
// tip layout the tests write ("FixtureTipPage.Xml"):
//   2: the door-lock rows listed from bit 15 down, keys that set the paging
//      buttons again (tab ids 2);
//   5: the same rows, keys that only turn the tab;
//   7: the lighting rows placed without headings;
//   9: a timed tip shown by 0xC3E2 or 0xC3E4 on a page of three rows;
//  11: the value rules of wider fields and computed texts on the door-lock
//      value displays (a record of kRuleRecordSize bytes, code 4).
#include "../CanBusSettingPage.h"
#include "../KVTCanBusSubPages.h"

using namespace canbus;

namespace {

std::vector<SettingRow> DoorLockRowsFromBit15() {
    std::vector<SettingRow> rows;
    for (UINT k = 16; k-- > 0;) rows.push_back(ValueRow(0xC2E1 + 4 * k, k));
    return rows;
}

// A page over the door-lock layout: its rows from bit 15 down, tab ids 2,
// support code 5, value code 4.
SettingPage DoorLockFixture(UINT uSubPageID, UINT uMenuBtn, PagingKeys keys, size_t uRecordSize,
                            std::vector<ValueRule> values) {
    return {.uSubPageID = uSubPageID,
            .uMenuBtn = uMenuBtn,
            .lpszSkin = u"CanBusAirCtrlPage.KSkin",
            .lpszLayout = u"CanBusCtrlLockPage.Xml",
            .lpszLanguage = nullptr,
            .lpszValueTexts = u"CtrlLockLang.lng",
            .uSupportCode = 5,
            .uValueCode = 4,
            .uRecordSize = uRecordSize,
            .rows = DoorLockRowsFromBit15(),
            .paging = kTabIds2,
            .keys = keys,
            .values = std::move(values)};
}

const SettingPage kTurnAndEnable =
    DoorLockFixture(2, 0xC10B, PagingKeys::TurnAndEnable, 1, {Switch(0, 0xC2E3, 27, 28)});
const SettingPage kTurnOnly = DoorLockFixture(5, 0xC10E, PagingKeys::Turn, 1, {});

const SettingPage kHeadingsInSlots{
    .uSubPageID = 7,
    .uMenuBtn = 0xC10F,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusCarLightPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"CarLightLang.lng",
    .uSupportCode = 47,
    .uValueCode = 46,
    .uRecordSize = 1,
    .rows = {HeadingRow(0xC8E0, 0), ValueRow(0xC8E4, 1)},
};

const SettingPage kTimedTip{
    .uSubPageID = 9,
    .uMenuBtn = 0xC112,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"FixtureTipPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"CtrlLockLang.lng",
    .uSupportCode = 5,
    .uValueCode = 4,
    .uRecordSize = 1,
    .rows = {ValueRow(0xC2E1, 0), ValueRow(0xC2E5, 1), ValueRow(0xC2E9, 2)},
    .paging = kTabIds2,
    .bHideTipOnSupport = true,
    .timedTip = {.uBackground = kTipBackground, .uText = kTipText, .triggers = {0xC3E2, 0xC3E4}},
};

// The door-lock value display of row k.
constexpr UINT LockValue(UINT k) { return 0xC2E3 + 4 * k; }

const SettingPage kValueRules = DoorLockFixture(
    11, 0xC108, PagingKeys::TurnAndEnable, 24,
    {Percent(0, LockValue(0)), Duration(1, LockValue(1), 19, 20, 21), Duration(4, LockValue(2), 19, 20, 21, Field::Int32),
     Level(8, 9, LockValue(3)), Digit(10, LockValue(4), 4), NumberAndText(12, LockValue(5), 29, u"%0.1f %s", Field::Float),
     Formatted(16, LockValue(6), u"%0.0f", Field::Float), Duration(21, LockValue(7), 19, 20, 21, Field::Int32),
     Level(20, 24, LockValue(8))});

using CTurnAndEnablePage = CKVTSettingListPage<kTurnAndEnable>;
using CTurnOnlyPage = CKVTSettingListPage<kTurnOnly>;
using CHeadingsInSlotsPage = CKVTSettingListPage<kHeadingsInSlots>;
using CTimedTipPage = CKVTSettingListPage<kTimedTip>;
using CValueRulesPage = CKVTSettingListPage<kValueRules>;

}  // namespace

KVT_CANBUS_SUBPAGE(2, CTurnAndEnablePage)
KVT_CANBUS_SUBPAGE(5, CTurnOnlyPage)
KVT_CANBUS_SUBPAGE(7, CHeadingsInSlotsPage)
KVT_CANBUS_SUBPAGE(9, CTimedTipPage)
KVT_CANBUS_SUBPAGE(11, CValueRulesPage)
