// The light (5), vehicle settings (17), assistance (9), park alarm (10) and
// driver's personal (23) setting pages: durations split at 60, a number
// with one decimal, a digit, numbers and a level in percent.
#include <vector>

#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"

using namespace canbus;

namespace {

// Bits and offsets are numbered differently here, so follow the control ids: the row 0xC39A is bit
// 4, but its display 0xC39C is fed by offset 2. The Int32 duration at offset 4 takes up bytes 4 to
// 7, which is why the float that follows is at 8. That float is shown with one decimal and text 3,
// so 2.5 reads as 2.5, a space and the text.
const SettingPage kLightSetPage{
    .uSubPageID = 5,
    .uMenuBtn = 0xC10E,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusLightPage.Xml",
    .lpszLanguage = u"CarLightSysLang.lng",
    .lpszValueTexts = u"CarLightSysLang.lng",
    .uSupportCode = WPARAM_CANBUS_LIGHTSETFUNS,
    .uValueCode = WPARAM_CANBUS_LIGHTSETINFO,
    .uRecordSize = sizeof(CARLIGHTSETINFO),
    .rows = {ValueRow(0xC396, 1), ValueRow(0xC392, 0), ValueRow(0xC39A, 4), ValueRow(0xC39E, 5), ValueRow(0xC3A2, 2),
             ValueRow(0xC3A6, 3)},
    .paging = kTabIds2,
    .values = {Duration(0, 0xC394, 2, 3, 14), Switch(1, 0xC398, 14, 15), Switch(2, 0xC39C, 14, 15),
               Choice(3, 0xC3A0, 8, 5), Duration(4, 0xC3A4, 2, 3, 14, Field::Int32),
               NumberAndText(8, 0xC3A8, 3, u"%0.1f %s", Field::Float)},
};

// Five rows of four ids fill 0xC4C1 to 0xC4D4 and the paging controls follow at 0xC4D5, so a sixth
// row from BitRows would collide with them. The switch texts count in AirSet.lng, not in the
// page's own language file.
const SettingPage kCarSettingPage{
    .uSubPageID = 17,
    .uMenuBtn = 0xC11C,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"OriCarSetPage.Xml",
    .lpszLanguage = u"OriCarSetLang.lng",
    .lpszValueTexts = u"AirSet.lng",
    .uSupportCode = WPARAM_CANBUS_CARSETTINGFUNS,
    .uValueCode = WPARAM_CANBUS_CARSETTINGINFO,
    .uRecordSize = sizeof(CARSETTINGINFO),
    .rows = BitRows(0xC4C1, 5),
    .paging = {0xC4D5, 0xC4D6, 0xC4D7},
    .values = {Switch(0, 0xC4C3, 10, 12), Switch(1, 0xC4C7, 10, 12), Switch(2, 0xC4CB, 10, 12),
               Switch(3, 0xC4CF, 10, 12), Digit(4, 0xC4D3, 4)},
};

// The labels come in two blocks, 0xC442 to 0xC44A and 0xC70C to 0xC718, so the rows are written
// out where BitRows would need one unbroken run. Bit and offset agree in every row, and the
// display is label + 2: bit 3 is label 0xC70C and display 0xC70E. Offsets 3 and 4 have their own
// pairs of texts, while the other five share 12 and 13.
const SettingPage kAssistSysPage{
    .uSubPageID = 9,
    .uMenuBtn = 0xC112,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CarAssistSysPage.Xml",
    .lpszLanguage = u"CarAssistSys.lng",
    .lpszValueTexts = u"CarAssistSys.lng",
    .uSupportCode = WPARAM_CANBUS_ASSISTSYSFUNS,
    .uValueCode = WPARAM_CANBUS_ASSISTSYSINFO,
    .uRecordSize = sizeof(CARASSISTSYSINFO),
    .rows = {ValueRow(0xC442, 0), ValueRow(0xC446, 1), ValueRow(0xC44A, 2), ValueRow(0xC70C, 3), ValueRow(0xC710, 4),
             ValueRow(0xC714, 5), ValueRow(0xC718, 6)},
    .paging = kTabIds2,
    .values = {Switch(0, 0xC444, 12, 13), Switch(1, 0xC448, 12, 13), Switch(2, 0xC44C, 12, 13), Switch(3, 0xC70E, 7, 8),
               Switch(4, 0xC712, 9, 10), Switch(5, 0xC716, 12, 13), Switch(6, 0xC71A, 12, 13)},
};

// Row 6 is listed on its label and keeps everything enabled; offsets 5 and
// 6 feed rows 4 and 3.
std::vector<SettingRow> ParkAlarmRows() {
    // Gives bits 0 to 5 the labels 0xC4E1 to 0xC4F5, four ids apart.
    std::vector<SettingRow> rows = BitRows(0xC4E1, 6);
    // The label continues the same step, 0xC4E1 + 24, but the row is added by hand because its
    // test and its admission differ from those of the six before it. Being last in the vector, it
    // is also last in the list.
    rows.push_back(Row(0xC4F9, 6, Tested::Label, Admit::KeepEnabled));
    return rows;
}
// Offsets 2 and 3 have no rule, so from row 2 on the offset no longer equals the row: row 2 shows
// offset 4 at 0xC4EB and row 5 shows offset 7 at 0xC4F7. The row on bit 6 has no value rule at
// all.
const SettingPage kParkAlarmPage{
    .uSubPageID = 10,
    .uMenuBtn = 0xC114,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"ParkAlarmPage.Xml",
    .lpszLanguage = u"ParkAlarmLang.lng",
    .lpszValueTexts = u"ParkAlarmLang.lng",
    .uSupportCode = WPARAM_CANBUS_PARKALARMFUNS,
    .uValueCode = WPARAM_CANBUS_PARKALARMINFO,
    .uRecordSize = sizeof(CARPARKALARMINFO),
    .rows = ParkAlarmRows(),
    .paging = {0xC4FD, 0xC4FE, 0xC4FF},
    .values = {Switch(0, 0xC4E3, 11, 12), Texts(1, 0xC4E7, {7, 8, 9, 10}), Formatted(4, 0xC4EB, u"%d"),
               Formatted(5, 0xC4F3, u"%d"), Formatted(6, 0xC4EF, u"%d"), Formatted(7, 0xC4F7, u"%d")},
};

// Rows in list order; offsets 7 and 8 feed the rows of bits 8 and 7.
const SettingPage kDriverSelfPage{
    .uSubPageID = 23,
    .uMenuBtn = 0xC11E,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusDriSelfSetPage.Xml",
    .lpszLanguage = u"DriverSelfSetLang.lng",
    .lpszValueTexts = u"DriverSelfSetLang.lng",
    .uSupportCode = WPARAM_CANBUS_DRIVESELFFUNS,
    .uValueCode = WPARAM_CANBUS_DRIVESELFINFO,
    .uRecordSize = sizeof(CARDRIVESELFINFO),
    .rows = {ValueRow(0xC5B1, 0), ValueRow(0xC5B9, 2), ValueRow(0xC5BD, 3), ValueRow(0xC5C1, 4), ValueRow(0xC5B5, 1),
             ValueRow(0xC5C5, 5), ValueRow(0xC5C9, 6), ValueRow(0xC5CD, 7), ValueRow(0xC5D1, 8), ValueRow(0xC5D5, 9),
             ValueRow(0xC5D9, 10)},
    .placing = Placing::B,
    .paging = kTabIds2,
    .values = {Switch(0, 0xC5B3, 16, 17), Switch(1, 0xC5B7, 19, 18), Switch(2, 0xC5BB, 16, 17),
               Switch(3, 0xC5BF, 16, 17), Switch(4, 0xC5C3, 16, 17), Duration(5, 0xC5C7, 20, 21, 16),
               Duration(6, 0xC5CB, 20, 21, 16), Formatted(7, 0xC5D3, u"%d"), Texts(8, 0xC5CF, {12, 13, 14, 15}),
               Level(9, 10, 0xC5D7), Texts(11, 0xC5DB, {24, 25})},
};

}  // namespace

using CKVTCarLightSetPage = CKVTSettingListPage<kLightSetPage>;
using CKVTCarSettingPage = CKVTSettingListPage<kCarSettingPage>;
using CKVTCarAssistSysPage = CKVTSettingListPage<kAssistSysPage>;
using CKVTCarParkAlarmPage = CKVTSettingListPage<kParkAlarmPage>;
using CKVTDriverSelfSetPage = CKVTSettingListPage<kDriverSelfPage>;

// The order of these lines doesn't matter, since each one fills only the slot of its own id. An id
// must not be used for two pages, because the later registration would replace the earlier one.
KVT_CANBUS_SUBPAGE(5, CKVTCarLightSetPage)
KVT_CANBUS_SUBPAGE(17, CKVTCarSettingPage)
KVT_CANBUS_SUBPAGE(9, CKVTCarAssistSysPage)
KVT_CANBUS_SUBPAGE(10, CKVTCarParkAlarmPage)
KVT_CANBUS_SUBPAGE(23, CKVTDriverSelfSetPage)
