// The door-lock (3), remote-key (4) and window-and-door (31) setting pages.
#include <vector>

#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"

using namespace canbus;

namespace {

// The door-lock value display of row k.
constexpr UINT DoorLockValue(UINT k) { return 0xC2E3 + 4 * k; }

// Runs once, while kDoorLockPage is initialized. Each rule carries its own offset and control, so
// the order of the vector need not follow the rows.
std::vector<ValueRule> DoorLockValues() {
    std::vector<ValueRule> rules;
    // Offsets 3, 4 and 5 are left out because they get their own rules below. Row 6, for example,
    // is shown at 0xC2E3 + 24 = 0xC2FB.
    for (UINT k : {0u, 1u, 2u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u}) rules.push_back(Switch(k, DoorLockValue(k), 27, 28));
    rules.push_back(Texts(3, DoorLockValue(3), {5, 6, 7}));
    rules.push_back(NumberAndText(4, DoorLockValue(4), 29));
    rules.push_back(Texts(5, DoorLockValue(5), {5, 19, 20}, 21));
    // Row 15 breaks the pattern of offset k for row k: its value comes from offset 22 and is shown
    // at 0xC2E3 + 60 = 0xC31F. The two lists run in parallel, one entry for each value, so they
    // must keep the same length.
    rules.push_back(FontAndText(22, DoorLockValue(15), {28, 22, 20, 18, 18}, {5, 23, 24, 25, 26}));
    return rules;
}

// The door-lock language file and its value texts are one file,
// "CtrlLockLang.lng" (also asked for as "CtrllockLang.lng": lookups ignore
// case). Every text is read under the file's own spelling: another case costs
// a search of the folder at every text.
const SettingPage kDoorLockPage{
    .uSubPageID = 3,
    .uMenuBtn = 0xC10C,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusCtrlLockPage.Xml",
    .lpszLanguage = u"CtrlLockLang.lng",
    .lpszValueTexts = u"CtrlLockLang.lng",
    .uSupportCode = WPARAM_CANBUS_DOORLOCKFUNS,
    .uValueCode = WPARAM_CANBUS_DOORLOCKINFO,
    .uRecordSize = sizeof(CARDOORLOCKINFO),
    .rows = BitRows(0xC2E1, 16),
    .paging = kTabIds2,
    .values = DoorLockValues(),
};

// A text may stand for more than one value: at offsets 2 and 3 the values 1 and 2 both show text
// 7. The switch at offset 4 pairs text 15 with 10, not with 14 as the other two switches do.
const SettingPage kRemotePage{
    .uSubPageID = 4,
    .uMenuBtn = 0xC10D,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusRemotePage.Xml",
    .lpszLanguage = u"CtrlRemoteLang.lng",
    .lpszValueTexts = u"CtrlRemoteLang.lng",
    .uSupportCode = WPARAM_CANBUS_REMOTEFUNS,
    .uValueCode = WPARAM_CANBUS_REMOTEINFO,
    .uRecordSize = sizeof(CARREMOTEINFO),
    .rows = BitRows(0xC341, 6),
    .paging = kTabIds2,
    .values = {Switch(0, 0xC343, 14, 15), Texts(1, 0xC347, {5, 8, 9, 10}), Texts(2, 0xC34B, {6, 7, 7}),
               Texts(3, 0xC34F, {6, 7, 7}), Switch(4, 0xC353, 10, 15), Switch(5, 0xC357, 14, 15)},
};

// Labels rise in list order but the bits don't: the first row, 0xC970, is bit 2, and its display
// 0xC972 is fed by offset 2. The paging ids start right after the last row's four, 0xC978 to
// 0xC97B.
const SettingPage kWinAndDoorPage{
    .uSubPageID = 31,
    .uMenuBtn = 0xC12D,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CarWinAndDoorPage.Xml",
    .lpszLanguage = u"CarWinAndDoor.lng",
    .lpszValueTexts = u"CarWinAndDoor.lng",
    .uSupportCode = WPARAM_CANBUS_WINDOORFUNS,
    .uValueCode = WPARAM_CANBUS_WINDOORINFO,
    .uRecordSize = sizeof(CARWINDOORINFO),
    .rows = {LabelRow(0xC970, 2), LabelRow(0xC974, 0), LabelRow(0xC978, 1)},
    .placing = Placing::B,
    .paging = {0xC97C, 0xC97D, 0xC97E},
    .values = {Texts(0, 0xC976, {6, 7, 8}), Switch(1, 0xC97A, 9, 10), Texts(2, 0xC972, {3, 4, 5})},
};

}  // namespace

using CKVTDoorLockSetPage = CKVTSettingListPage<kDoorLockPage>;
using CKVTRemoteSetPage = CKVTSettingListPage<kRemotePage>;
using CKVTCarWinAndDoorPage = CKVTSettingListPage<kWinAndDoorPage>;

// Registering stores only a pointer to the maker; no page is constructed until MakeSubPage calls
// it.
KVT_CANBUS_SUBPAGE(3, CKVTDoorLockSetPage)
KVT_CANBUS_SUBPAGE(4, CKVTRemoteSetPage)
KVT_CANBUS_SUBPAGE(31, CKVTCarWinAndDoorPage)
