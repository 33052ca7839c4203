// The lighting (29) and driver (28) setting pages: section headings among
// their rows, tabs of the first paging ids.
#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"

using namespace canbus;

namespace {

// A value control's id is its row's first id plus 2: row 0xC8E4 has its value in 0xC8E6. The
// second number of a row does not follow the listing order (1, 4, 2, 0 under the first heading),
// so a row that is moved must keep its own number. Choice takes a first text and a count: 12, 3
// covers texts 12 to 14, and the next Choice starts at 15.
const SettingPage kCarLightPage{
    .uSubPageID = 29,
    .uMenuBtn = 0xC12B,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusCarLightPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"CarLightLang.lng",
    .uSupportCode = WPARAM_CANBUS_CARLIGHTFUNS,
    .uValueCode = WPARAM_CANBUS_CARLIGHTINFO,
    .uRecordSize = sizeof(CARLIGHTINFO),
    .rows = {HeadingRow(0xC8E0, 0), ValueRow(0xC8E4, 1), ValueRow(0xC8E8, 4), ValueRow(0xC8EC, 2), ValueRow(0xC8F0, 0),
             HeadingRow(0xC8F4, 5), ValueRow(0xC8F8, 6), ValueRow(0xC8FC, 7), HeadingRow(0xC900, 8),
             ValueRow(0xC904, 9), ValueRow(0xC908, 10), ValueRow(0xC90C, 11)},
    .placing = Placing::B,
    .values = {Choice(0, 0xC8E6, 12, 3), Choice(3, 0xC8EA, 15, 2), Switch(1, 0xC8EE, 17, 18), Switch(2, 0xC8F2, 17, 18),
               Formatted(7, 0xC8FA, u"%d s"), Formatted(8, 0xC8FE, u"%d s"), Percent(4, 0xC906), Percent(5, 0xC90A),
               Percent(6, 0xC90E)},
};

// The same id scheme holds here: row 0xC890 has its value in 0xC892. The two Choice values use
// texts 11 to 13 and 14 to 18; every Switch shares 19 and 20, so a change to either text shows in
// all those rows.
const SettingPage kDriverPage{
    .uSubPageID = 28,
    .uMenuBtn = 0xC12A,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusDriverPage.Xml",
    .lpszLanguage = nullptr,
    .lpszValueTexts = u"CarDriverSystem.lng",
    .uSupportCode = WPARAM_CANBUS_DRIVERFUNS,
    .uValueCode = WPARAM_CANBUS_DRIVERINFO,
    .uRecordSize = sizeof(CARDRIVERINFO),
    .rows = {ValueRow(0xC890, 0), HeadingRow(0xC894, 1), ValueRow(0xC898, 2), ValueRow(0xC89C, 3),
             HeadingRow(0xC8A0, 4), ValueRow(0xC8A4, 5), ValueRow(0xC8A8, 6), ValueRow(0xC8AC, 7),
             HeadingRow(0xC8B0, 10), ValueRow(0xC8B4, 11), ValueRow(0xC8B8, 12), HeadingRow(0xC8BC, 8),
             ValueRow(0xC8C0, 9)},
    .placing = Placing::B,
    .values = {Choice(1, 0xC892, 11, 3), Switch(0, 0xC89A, 19, 20), Choice(2, 0xC89E, 14, 5), Switch(3, 0xC8A6, 19, 20),
               Switch(4, 0xC8AA, 19, 20), Switch(5, 0xC8AE, 19, 20), Switch(6, 0xC8B6, 19, 20),
               Switch(7, 0xC8BA, 19, 20), Switch(8, 0xC8C2, 19, 20)},
};

}  // namespace

using CKVTCanBusCarLightPage = CKVTSettingListPage<kCarLightPage>;
using CKVTCanBusDriverPage = CKVTSettingListPage<kDriverPage>;

// The number registered repeats the uSubPageID of the page's table, 29 here and 28 below; keep the
// two equal.
KVT_CANBUS_SUBPAGE(29, CKVTCanBusCarLightPage)
KVT_CANBUS_SUBPAGE(28, CKVTCanBusDriverPage)
