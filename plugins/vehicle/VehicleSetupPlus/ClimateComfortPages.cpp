// The air-conditioning (2), comfort (7), mirror and wiper (30), wiper (38)
// and audio (39) setting pages: each disables its previous button on a
// support record; comfort, wiper and audio show the 3000 ms tip when 0xC3E2
// or 0xC3E4 is pressed and hide it on a support record.
#include <vector>

#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"

using namespace canbus;

namespace {

// The comfort, wiper and audio tables all carry this one tip and set bHideTipOnSupport, so a
// change to its triggers or controls reaches all three pages. The two trigger ids lie on either
// side of 0xC3E3, the value display of the comfort row labelled 0xC3E1.
const TimedTip kPressTip{.uBackground = kTipBackground, .uText = kTipText, .triggers = {0xC3E2, 0xC3E4}};

// Each row owns four consecutive ids with its value display at label + 2, so offset k is shown at
// 0xC253 + 4k: offset 5 goes to 0xC267. A Texts list is indexed by the record's byte, so a 1 at
// offset 1 shows text 12 of AirCtrlLang.lng. The order of a list therefore follows the values the
// record can hold, not the order of the texts in the file.
const SettingPage kAirCtrlPage{
    .uSubPageID = 2,
    .uMenuBtn = 0xC10B,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusAirCtrlPage.Xml",
    .lpszLanguage = u"AirCtrlLang.lng",
    .lpszValueTexts = u"AirCtrlLang.lng",
    .uSupportCode = WPARAM_CANBUS_AIRCTRLFUNS,
    .uValueCode = WPARAM_CANBUS_AIRCTRLINFO,
    .uRecordSize = sizeof(CARAIRCTRLINFO),
    .rows = BitRows(0xC251, 8),
    .paging = kTabIds2,
    .values = {Texts(0, 0xC253, {5, 6, 7, 8}), Texts(1, 0xC257, {5, 12, 7, 13}), Switch(2, 0xC25B, 20, 21),
               Switch(3, 0xC25F, 20, 21), Texts(4, 0xC263, {9, 10, 11}), Texts(5, 0xC267, {20, 21, 11}),
               Switch(6, 0xC26B, 20, 21), Switch(7, 0xC26F, 20, 21)},
    .bDisablePrevOnSupport = true,
};

// Offset 3 is the wiper page's switch (0xCCB3, not in this layout); offset
// 4 reads the other way round.
const SettingPage kComfortPage{
    .uSubPageID = 7,
    .uMenuBtn = 0xC10F,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusComfortPage.Xml",
    .lpszLanguage = u"CarComfortSetLang.lng",
    .lpszValueTexts = u"CarComfortSetLang.lng",
    .uSupportCode = WPARAM_CANBUS_COMFORTFUNS,
    .uValueCode = WPARAM_CANBUS_COMFORTINFO,
    .uRecordSize = sizeof(CARCOMFORTINFO),
    .rows = {ValueRow(0xC3D1, 0), ValueRow(0xC3D5, 1), ValueRow(0xC3D9, 2), ValueRow(0xC3E1, 4), ValueRow(0xC700, 5),
             ValueRow(0xC704, 6), ValueRow(0xC708, 7)},
    .paging = kTabIds2,
    .values = {Switch(0, 0xC3D3, 14, 15), Texts(1, 0xC3D7, {2, 3}), Switch(2, 0xC3DB, 14, 15),
               Switch(3, 0xCCB3, 14, 15), Switch(4, 0xC3E3, 15, 14), Switch(5, 0xC702, 14, 15),
               Switch(6, 0xC706, 14, 15), Switch(7, 0xC70A, 14, 15)},
    .bDisablePrevOnSupport = true,
    .bHideTipOnSupport = true,
    .timedTip = kPressTip,
};

// Bits 0 and 5 are headings (no value text); bit 4 has no row.
const SettingPage kRearSeeAndYushuaPage{
    .uSubPageID = 30,
    .uMenuBtn = 0xC12C,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CarRearYushuaPage.Xml",
    .lpszLanguage = u"CarRearYushua.lng",
    .lpszValueTexts = u"AirSet.lng",
    .uSupportCode = WPARAM_CANBUS_MIRRORWIPERFUNS,
    .uValueCode = WPARAM_CANBUS_MIRRORWIPERINFO,
    .uRecordSize = sizeof(CARMIRRORWIPERINFO),
    .rows = {LabelRow(0xC930, 0), LabelRow(0xC934, 1), LabelRow(0xC938, 2), LabelRow(0xC93C, 3), LabelRow(0xC940, 5),
             LabelRow(0xC944, 6), LabelRow(0xC948, 7)},
    .placing = Placing::B,
    .paging = {0xC94C, 0xC94D, 0xC94E},
    .values = {Switch(0, 0xC936, 10, 12), Switch(1, 0xC93A, 10, 12), Switch(2, 0xC93E, 10, 12),
               Switch(3, 0xC946, 10, 12), Switch(4, 0xC94A, 10, 12)},
    .bDisablePrevOnSupport = true,
};

const SettingPage kWipersPage{
    .uSubPageID = 38,
    .uMenuBtn = 0xC134,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusWipersPage.Xml",
    .lpszLanguage = u"CarComfortSetLang.lng",
    .lpszValueTexts = u"AirSet.lng",
    .uSupportCode = WPARAM_CANBUS_WIPERSFUNS,
    .uValueCode = WPARAM_CANBUS_WIPERSINFO,
    .uRecordSize = sizeof(CARWIPERSINFO),
    .rows = {ValueRow(0xCCB1, 0)},
    .paging = kTabIds2,
    .values = {Switch(0, 0xCCB3, 16, 17)},
    .bDisablePrevOnSupport = true,
    .bHideTipOnSupport = true,
    .timedTip = kPressTip,
};

// The audio rows in screen order; offset 2 is the page's own.
constexpr UINT kAudioLevelValue = 0xCC87;
// The order of the rows is the order on screen, which follows the bits and not the ids: bit 0 is
// label 0xCC89, while the lowest label, 0xCC81, is bit 1. Every rule writes to its row's label +
// 2, so offset 0 goes to 0xCC8B. When a row is moved or added, its bit, label and offset have to
// stay matched. The rule for offset 2 has texts for the values 0 and 1 only.
const SettingPage kSoundPage{
    .uSubPageID = 39,
    .uMenuBtn = 0xC135,
    .lpszSkin = u"CanBusAirCtrlPage.KSkin",
    .lpszLayout = u"CanBusSoundView.Xml",
    .lpszLanguage = u"CarComfortSetLang.lng",
    .lpszValueTexts = u"CarComfortSetLang.lng",
    .uSupportCode = WPARAM_CANBUS_AUDIOFUNS,
    .uValueCode = WPARAM_CANBUS_AUDIOINFO,
    .uRecordSize = sizeof(CARAUDIOINFO),
    .rows = {ValueRow(0xCC89, 0), ValueRow(0xCC81, 1), ValueRow(0xCC85, 2), ValueRow(0xCC8D, 3), ValueRow(0xCC91, 4)},
    .paging = kTabIds2,
    .values = {Switch(0, 0xCC8B, 14, 15), Switch(1, 0xCC83, 14, 15), Texts(2, kAudioLevelValue, {14, 15}),
               Switch(3, 0xCC8F, 14, 15), Switch(4, 0xCC93, 14, 15)},
    .bDisablePrevOnSupport = true,
    .bHideTipOnSupport = true,
    .timedTip = kPressTip,
};

}  // namespace

using CKVTAirCtrlSetPage = CKVTSettingListPage<kAirCtrlPage>;
using CKVTCarComfortSetPage = CKVTSettingListPage<kComfortPage>;
using CKVTCarRearSeeAndYushuaPage = CKVTSettingListPage<kRearSeeAndYushuaPage>;
using CKVTCanBusWipersPage = CKVTSettingListPage<kWipersPage>;

// The level needs a text put together from a word and a number, which a fixed list of texts can't
// give, so this page derives from the engine's class where the four above are plain instances of
// the template.
class CKVTCanBusSoundView : public CKVTCanBusSettingPage {
public:
    CKVTCanBusSoundView() : CKVTCanBusSettingPage(kSoundPage) {}

protected:
    // The table's texts; a level of 2 and above: text 16, a space and the
    // value less 1.
    void ShowValues(const BYTE* pRecord) override {
        // The table's rules run first and the composed level is written over their result. In the
        // opposite order the rule for offset 2 would run last on the same display.
        CKVTCanBusSettingPage::ShowValues(pRecord);
        // The cast relies on a record of at least sizeof(CARAUDIOINFO) bytes, the size the table
        // gives as uRecordSize. Index 2 is the same byte that the Texts rule for offset 2 reads.
        const int nLevel = reinterpret_cast<const CARAUDIOINFO*>(pRecord)->byValue[2];
        // Levels 0 and 1 keep text 14 or 15, already written by the table's rule.
        if (nLevel < 2) return;
        CKVTString text;
        // Level 2 gives text 16 followed by 1, and level 5 gives it followed by 4.
        text.Format(u"%s %d", GetLanguageFileText(m_page.lpszValueTexts, 16).c_str(), nLevel - 1);
        kvtpage::SetCtrlWindowText(*this, kAudioLevelValue, text.GetBuffer());
    }
};

// The macro pastes the class name into the name of a static variable, so it needs a single
// identifier; that is why the template instances above have aliases. Registration checks that the
// id is in the sub-page table but doesn't compare the class with the name given there.
KVT_CANBUS_SUBPAGE(2, CKVTAirCtrlSetPage)
KVT_CANBUS_SUBPAGE(7, CKVTCarComfortSetPage)
KVT_CANBUS_SUBPAGE(30, CKVTCarRearSeeAndYushuaPage)
KVT_CANBUS_SUBPAGE(38, CKVTCanBusWipersPage)
KVT_CANBUS_SUBPAGE(39, CKVTCanBusSoundView)
