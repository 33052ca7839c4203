// The microcontroller parser's simulated device (WM_KVTMCUCOMMINFO, "mcu"):
// the outside temperature in tenths of a degree (temperature, item 546; 2550
// is no reading) and its unit (fahrenheit); the car's player: usbstate and
// usbdevice (8; states 0 loading, 1 play, 2 pause, 3 FF, 4 REW, 7 standby;
// device 0 none, 1 a USB stick, 2 an iPod), usbrepeat and usbshuffle (8),
// usbtrack (9-11), usbtime (10, seconds, ticking every second while it plays,
// the next title after the last), usbkeys (523, a bit per key), usbview and
// usblistpage (11: the player's own list shown in the title lines, three
// rows a page); its page's keys (SendData(MCUCMD_KEY, key, 1 pressed, 2
// held, 0 released)): 1 TITLE the first title, 2 and 3 the previous and next
// title, 4 play, 5 pause, 6 stop (standby at the title's start), 7 and 8
// the first title of the previous and next folder, 10 and 11 rewind and
// fast forward 10 s at the press and at each repeat while held (REW, FF),
// playing again once released, 12 and 13 the next repeat and shuffle mode,
// 14 MENU and 15 LIST the folders' and the titles' list (again: the title
// playing), 16 LEFT and 17 RIGHT the list's page before and after (with no
// list shown: the titles' list at the title playing); with nothing in the
// player it offers no key, reports no title (its first line says "No USB
// stick or iPod") and answers none; the alert
// tips set up (244) answered with 1. The car phone's
// music: btstate (27; 0 stopped, 1 playing, 2 paused), bttrack (12, 39, 267;
// of twelve titles), bttime (39, seconds, ticking every second while
// playing), btkeys (282, a bit per byte of the key set; eight keys at first)
// and the device names (40); its transport keys (SendData 26, the layout's
// parser key 120 + the key's byte) change the state and the title; all of
// it only while the car phone holds a phone (btphone, kept alike by the car
// phone's device): without one the records are empty (standby, no title, no
// keys, no names), the time stands and the keys do nothing. The
// climate (2) and its unit (5): airpower, airmode, airtemp1-3 (tenths of a
// degree; halved codes in Celsius: 1265 LOW, 1270 HIGH, 1275 none), airunit
// (1 Fahrenheit), airlevel (of 7).
// The vehicle alert tips: doors (23, a bit per door or lid open), the tyre
// tip (250, tyrelow and tyrehigh: a bit per tyre), the volume style (249, a
// bit per option; the page's SendData(249, record, 12) sets it) and a warning
// tip (500, of table 1, "TipWarning1.lng" and "TipWarning1.KSkin"): the
// device keeps the kinds its parsers' last tip request shows and answers 500
// with a record for each of them that has texts (warnkind's with warnimage
// and warntext, the others from a table of their own); with none of them
// shown, warnkind's record. The gas-station buttons (251, the list offered
// and enabled) and the microcontroller's text (252). The car alone takes a
// tip down: the keys of the tips that ask the driver (OK 1 and Cancel 2 of
// the gas stations, questions and messages; the gas stations' list 65,
// which the debug output tells) hide the tip on top of those showing a kind
// that takes the key (the last position showing one), with a tip request of
// every position; a tip it covered stays and shows. The fuel tips' trip keys
// (49-51, kinds 1 and 17) choose the trip the car bus's fuel record shows
// (triptab, kept alike with the car bus's). A key a shown tip takes is the
// tip's, before the control system's key of the same id. Every key, from a
// page, the car's player or the car phone's music, goes by one table of
// rows: where it comes from, the keys, the state the row holds in, what the
// car does and reports (kKeyRows).
// The older vehicle pages (page 87): funcflags (247, byte 0: the six sub
// pages offered), the fuel and trip record (20; tripmemory 0-2) and its
// units distunit (3) and fuelunit (4), the control-system record (248:
// autolock byte 0, wiperlevel byte 8, relock byte 19), the warning and state
// bitmaps (245: warnings, bits of bytes 0-3; 246: states, bits of bytes 1-4).
// Every key of the control system's page (parser keys 50-76) changes its
// field: a switch flips it (autolock byte 0, mirrorfold 1, easyentry 3,
// seatmemory 4, daylights 5, welcomelight 6, wipers 7, interior 9,
// rainsensor 11, the five items' states lightsoffon-wiperson 12-16), a
// choice sets it (wiperlevel byte 8 and interiorlevel byte 10 to 1-3, the
// units airunit, fuelunit and distunit); its menu's control system and car
// key buttons (41, 42) are the host's device key rows.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <mutex>

#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTMcuCommDouble.h"

namespace {

// Where a key comes from: a page's parser key (the tips' and the control
// system's), a key of the car's player (pressed, held or released), a
// transport key of the car phone's music.
enum class McuKeyFrom { Page, CarPlayer, PhoneMusic };
struct McuKeyRow;

class CMcuCommDevice final : public CParserDevice {
public:
    CMcuCommDevice();
    IUnknown* NewParser() override;
    ~CMcuCommDevice() override;
    // A key pressed (lState 1), held (2) or released (0): what its row of
    // the key table does in the device's state.
    void Key(McuKeyFrom from, UINT uKey, LPARAM lState);
    // The tip on top of those showing a kind of the bits hidden, with a tip
    // request of every position; false when none shows.
    bool HideTopTip(uint32_t kinds);

    // The key table's actions.
    void TakeTipDown(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void GasStationList(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void ChooseTrip(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void ControlSystem(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarTitle(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarFolder(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarPlayState(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarWind(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarPlayMode(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarList(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void CarListPage(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void PhoneMusic(const McuKeyRow& row, UINT uKey, LPARAM lState);
    void Nothing(const McuKeyRow& row, UINT uKey, LPARAM lState);

    // One second of the car phone's music playing.
    void Tick();
    // The volume style a page sent.
    void VolStyle(const CARVOLSTYLE& style);
    // A tip request the parsers sent: the kinds shown (every position, or
    // mode 0's one position added).
    void TipsShown(UINT uMode, const TIPSHOWINFO& tips);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    // The warning tip record of a kind; false for a kind without texts.
    bool WarningOf(int nKind, CARWARNINGTIPINFO& warning) const;

    // Bit k: a position shows kind k.
    uint32_t TipKinds() const;
    // Whether the row holds in the device's state.
    bool Holds(const McuKeyRow& row) const;
    // The last position showing a kind of the bits (the tip on top of
    // them), -1 for none.
    int TopTipOf(uint32_t kinds) const;

    UINT_PTR m_timer = 0;
    mutable std::mutex m_tipLock;
    TIPSHOWINFO m_tips = {};  // what each position shows, as the tip requests said
};

// The kinds of a tip, a bit each.
constexpr uint32_t KindBits(std::initializer_list<int> kinds) {
    uint32_t bits = 0;
    for (int kind : kinds) bits |= uint32_t(1) << kind;
    return bits;
}

// The warning tips' texts of table 1 by kind: image, text, and the parking
// tips' second image and text. Kinds without a row have no texts. The tyre
// tip (kind 6) says its text only while a tyre is low or high, else the
// tyres' own all-clear text.
struct WarningRow {
    int nKind, nImage, nText;
    BYTE byImage2, byText2;
};
constexpr int kTyresFineText = 14, kLastWarningText = 14;
constexpr int kTyreTipKind = 6;
const WarningRow kWarningRows[] = {
    {6, 1, 3, 0, 0},   {7, 1, 0, 0, 0},   {13, 2, 4, 0, 0},  {14, 3, 5, 0, 0},  {15, 4, 6, 0, 0},
    {16, 3, 8, 3, 10}, {19, 3, 8, 3, 9}, {20, 2, 4, 0, 0},  {21, 2, 11, 0, 0}, {22, 3, 7, 0, 0},
    {24, 1, 12, 0, 0}, {25, 1, 13, 0, 0},
};

// The car phone's music: twelve titles of 4:00; its keys (120 + the key's
// byte of the key set): 124 play, 125 pause, 122 stop, 133 play or pause,
// 126 the previous title, 127 the next.
const int kPhoneTitles = 12;
const int kPhoneTitleSeconds = 240;
const UINT kPhoneKeyBase = 120;
const long long kPhoneKeys = 0x1C075;  // bytes 0, 2, 4, 5, 6, 14, 15, 16
// A play mode the page knows no picture of: none shown.
const BYTE kNoPlayMode = 255;

// A title's play information: track of nTracks, nSeconds into a title of
// nLength seconds, its three texts.
CARUSB_PlayInfo PlayInfo(int nTrack, int nTracks, int nSeconds, int nLength, const std::u16string (&texts)[3]) {
    CARUSB_PlayInfo info = {};
    info.nTrack = nTrack;
    info.nTracks = nTracks;
    info.nProgress = nSeconds * 100 / nLength;
    info.tmCurrent = PLAYTIME{0, Byte(nSeconds / 60), Byte(nSeconds % 60)};
    info.tmTotal = PLAYTIME{0, Byte(nLength / 60), Byte(nLength % 60)};
    CopyText(info.szText1, texts[0]);
    CopyText(info.szText2, texts[1]);
    CopyText(info.szText3, texts[2]);
    return info;
}

// No title: no track, count or times, no texts.
CARUSB_PlayInfo NoTitle() {
    CARUSB_PlayInfo info = {};
    info.nTrack = info.nFile = CARUSB_NONE;
    info.tmCurrent = info.tmTotal = PLAYTIME{255, 0, 0};
    return info;
}

// A key set of a bit per key.
CARMEDIAKEYSTATE KeySet(long long mask) {
    CARMEDIAKEYSTATE keys = {};
    for (int key = 0; key < CARMEDIA_KEYS; ++key) keys.byKeys[key] = (mask >> key) & 1;
    return keys;
}

void CALLBACK McuTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTMcuComm);
    if (auto* mcu = dynamic_cast<CMcuCommDevice*>(device.get())) mcu->Tick();
}

// The climate's fan levels.
const int kAirLevels = 7;

// The car's player: a USB stick of ten titles of 3:20 in four folders,
// playing title 1.
const int kCarTitles = 10;
const int kCarTitleSeconds = 200;
const long long kCarWindSeconds = 10;
enum emCarKey : UINT {
    kCarTitle = 1, kCarPrevious, kCarNext, kCarPlayKey, kCarPauseKey, kCarStopKey, kCarFolderDown, kCarFolderUp,
    kCarRewind = 10, kCarForward, kCarRepeat, kCarShuffle, kCarMenu, kCarListKey, kCarLeft, kCarRight
};
enum emCarState { kCarPlay = 1, kCarPause = 2, kCarFastForward = 3, kCarRewinding = 4, kCarStandby = 7 };
const int kCarRepeatModes = 4, kCarShuffleModes = 3;
// The stick's folders: each its name and first title.
const struct {
    const char16_t* name;
    int nFirst;
} kCarFolders[] = {{u"Road Trip", 1}, {u"Evening Drive", 4}, {u"Classics", 7}, {u"Live", 9}};
const int kCarFolderCount = static_cast<int>(std::size(kCarFolders));
// What the player's screen shows: the title playing, or a list of its
// folders or titles, three rows a page.
enum emCarView { kCarPlaying, kCarFolderList, kCarTitleList };
const int kCarListRows = 3;
// The folder (from 0) holding a title.
int CarFolderOf(int nTitle) {
    int nFolder = 0;
    while (nFolder + 1 < kCarFolderCount && kCarFolders[nFolder + 1].nFirst <= nTitle) ++nFolder;
    return nFolder;
}
int CarListEntries(long long view) { return view == kCarFolderList ? kCarFolderCount : kCarTitles; }
int CarListPages(long long view) { return (CarListEntries(view) + kCarListRows - 1) / kCarListRows; }

// The control system's keys (page 87, sub page 4): each switch flips its
// field, each choice sets its field to its value; the fields are the
// control-system record's bytes (248) and the units (3, 4, 5).
enum class ConSysAction { Flip, Set };
struct ConSysKey {
    UINT uKey;
    const char* field;
    ConSysAction action;
    long long value;  // of Set
};
const ConSysKey kConSysKeys[] = {
    {50, "autolock", ConSysAction::Flip, 0},      {51, "daylights", ConSysAction::Flip, 0},
    {52, "welcomelight", ConSysAction::Flip, 0},  {53, "mirrorfold", ConSysAction::Flip, 0},
    {54, "easyentry", ConSysAction::Flip, 0},     {55, "seatmemory", ConSysAction::Flip, 0},
    {56, "wipers", ConSysAction::Flip, 0},        {57, "wiperlevel", ConSysAction::Set, 1},
    {58, "wiperlevel", ConSysAction::Set, 2},     {59, "wiperlevel", ConSysAction::Set, 3},
    {60, "interior", ConSysAction::Flip, 0},      {61, "interiorlevel", ConSysAction::Set, 1},
    {62, "interiorlevel", ConSysAction::Set, 2},  {63, "interiorlevel", ConSysAction::Set, 3},
    {64, "rainsensor", ConSysAction::Flip, 0},    {65, "lightsoffon", ConSysAction::Flip, 0},
    {66, "unlockon", ConSysAction::Flip, 0},      {67, "relockon", ConSysAction::Flip, 0},
    {68, "hornon", ConSysAction::Flip, 0},        {69, "wiperson", ConSysAction::Flip, 0},
    {70, "airunit", ConSysAction::Set, 0},        {71, "airunit", ConSysAction::Set, 1},
    {72, "fuelunit", ConSysAction::Set, 0},       {73, "fuelunit", ConSysAction::Set, 1},
    {74, "fuelunit", ConSysAction::Set, 3},       {75, "distunit", ConSysAction::Set, 0},
    {76, "distunit", ConSysAction::Set, 1},
};
// The control-system record's bytes each field holds (the numbers 17-21 but
// relock the car's own: 5, 10, relock, 2, 3).
const struct {
    size_t uByte;
    const char* field;
} kConSysBytes[] = {
    {0, "autolock"},       {1, "mirrorfold"}, {3, "easyentry"},   {4, "seatmemory"}, {5, "daylights"},
    {6, "welcomelight"},   {7, "wipers"},     {8, "wiperlevel"},  {9, "interior"},   {10, "interiorlevel"},
    {11, "rainsensor"},    {12, "lightsoffon"}, {13, "unlockon"}, {14, "relockon"},  {15, "hornon"},
    {16, "wiperson"},      {19, "relock"},
};

// The car's keys, one row a kind: where they come from, the keys, the
// state the row holds in, what the car does and reports, and the action. A
// key takes the first row that holds: a key a shown tip takes is the tip's,
// before the control system's key of the same id (the parser takes a key by
// its id alone).
enum class McuState {
    Any,
    TipShown,   // a tip of the row's kinds shows: the key is the tip on top of them
    PhoneHeld,  // the car phone holds a phone
    NoPhone,    // it holds none
    NoMedium,   // nothing in the car's player
};
struct McuKeyRow {
    McuKeyFrom from;
    UINT uFirstKey, uLastKey;
    McuState state;
    uint32_t tipKinds;  // of TipShown
    const char* lpszWhat;
    void (CMcuCommDevice::*pfnPress)(const McuKeyRow& row, UINT uKey, LPARAM lState);
};
constexpr UINT kOkKey = 1, kCancelKey = 2, kGasStationListKey = 65;
constexpr UINT kFirstTripKey = 49, kLastTripKey = 51;
constexpr UINT kFirstConSysKey = 50, kLastConSysKey = 76;
const McuKeyRow kKeyRows[] = {
    {McuKeyFrom::Page, kOkKey, kOkKey, McuState::TipShown, KindBits({20, 21, 22, 24, 25}),
     "OK: takes the tip on top of those asking the driver down; a tip request of every position",
     &CMcuCommDevice::TakeTipDown},
    {McuKeyFrom::Page, kCancelKey, kCancelKey, McuState::TipShown, KindBits({21, 24}),
     "Cancel: takes the question on top down; a tip request of every position", &CMcuCommDevice::TakeTipDown},
    {McuKeyFrom::Page, kGasStationListKey, kGasStationListKey, McuState::TipShown, KindBits({20}),
     "shows its gas-station list on its own screen (said in the debug output) and takes the tip down",
     &CMcuCommDevice::GasStationList},
    {McuKeyFrom::Page, kFirstTripKey, kLastTripKey, McuState::TipShown, KindBits({1, 17}),
     "the fuel tip's tab: the car bus's fuel record of that trip (triptab)", &CMcuCommDevice::ChooseTrip},
    {McuKeyFrom::Page, kFirstConSysKey, kLastConSysKey, McuState::Any, 0,
     "the control system's setting: a switch flips, a choice sets; its record", &CMcuCommDevice::ControlSystem},
    {McuKeyFrom::Page, kOkKey, kCancelKey, McuState::Any, 0,
     "nothing: no tip that asks the driver shows", &CMcuCommDevice::Nothing},
    {McuKeyFrom::Page, kFirstTripKey, kFirstTripKey, McuState::Any, 0,
     "nothing: no fuel tip shows", &CMcuCommDevice::Nothing},
    {McuKeyFrom::CarPlayer, kCarTitle, kCarRight, McuState::NoMedium, 0,
     "nothing: no stick or iPod in the car's player, which offers no key", &CMcuCommDevice::Nothing},
    {McuKeyFrom::CarPlayer, kCarTitle, kCarNext, McuState::Any, 0,
     "the first, previous or next title from its start (at the press)", &CMcuCommDevice::CarTitle},
    {McuKeyFrom::CarPlayer, kCarPlayKey, kCarStopKey, McuState::Any, 0,
     "plays, pauses, or stops at the title's start (standby; at the press)", &CMcuCommDevice::CarPlayState},
    {McuKeyFrom::CarPlayer, kCarFolderDown, kCarFolderUp, McuState::Any, 0,
     "the first title of the previous or next folder (round), from its start (at the press)",
     &CMcuCommDevice::CarFolder},
    {McuKeyFrom::CarPlayer, kCarRewind, kCarForward, McuState::Any, 0,
     "winds 10 s back or on at the press and each hold (REW, FF), plays again once released",
     &CMcuCommDevice::CarWind},
    {McuKeyFrom::CarPlayer, kCarRepeat, kCarShuffle, McuState::Any, 0,
     "the next repeat or shuffle mode, round (at the press)", &CMcuCommDevice::CarPlayMode},
    {McuKeyFrom::CarPlayer, kCarMenu, kCarListKey, McuState::Any, 0,
     "shows the folders' or the titles' list at the entry playing; again: the title playing (at the press)",
     &CMcuCommDevice::CarList},
    {McuKeyFrom::CarPlayer, kCarLeft, kCarRight, McuState::Any, 0,
     "the list's page before or after (round); with no list shown, the titles' list at the title playing",
     &CMcuCommDevice::CarListPage},
    {McuKeyFrom::PhoneMusic, kPhoneKeyBase, kPhoneKeyBase + CARMEDIA_KEYS - 1, McuState::PhoneHeld, 0,
     "plays, pauses, stops, plays or pauses, or the previous or next title", &CMcuCommDevice::PhoneMusic},
    {McuKeyFrom::PhoneMusic, kPhoneKeyBase, kPhoneKeyBase + CARMEDIA_KEYS - 1, McuState::NoPhone, 0,
     "nothing: the car phone holds no phone, its music stands", &CMcuCommDevice::Nothing},
};

class CMcuCommParser final : public CDeviceParser<CKVTMcuCommDouble, CMcuCommDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTMcuCommDouble::RequestInfo(uCode);
        if (uCode == WPARAM_CARUSB_INITQUERY)
            for (UINT code : {WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_KEYSHOW}) Ask(code);
        else
            Ask(uCode);
        return S_OK;
    }
    // The tip requests this parser sends tell the device what is shown.
    int SendEvent(UINT msg, UINT wParam, LPARAM lParam) override {
        if (msg == WM_KVTCANBUSTIPINFO && lParam)
            With([&](CMcuCommDevice& device) { device.TipsShown(wParam, *reinterpret_cast<const TIPSHOWINFO*>(lParam)); });
        return CKVTMcuCommDouble::SendEvent(msg, wParam, lParam);
    }
    // The tips' keys and the control system's switches, pressed.
    HRESULT OnKeyDown(UINT uKeyID) override {
        CKVTMcuCommDouble::OnKeyDown(uKeyID);
        With([&](CMcuCommDevice& device) {
            PressDeviceKey(device, uKeyID, [&] { device.Key(McuKeyFrom::Page, uKeyID, 1); });
        });
        return S_OK;
    }
    // Keys of the car's player.
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTMcuCommDouble::SendData(uCmd, wParam, lParam);
        if (uCmd == MCUCMD_KEY)
            With([&](CMcuCommDevice& device) { device.Key(McuKeyFrom::CarPlayer, static_cast<UINT>(wParam), lParam); });
        if (uCmd == MCUCMD_CARBTMUSICKEY && lParam == 1)
            With([&](CMcuCommDevice& device) { device.Key(McuKeyFrom::PhoneMusic, static_cast<UINT>(wParam), 1); });
        if (uCmd == WPARAM_MCUCOMM_VOLSTYLE && wParam && lParam == sizeof(CARVOLSTYLE))
            With([&](CMcuCommDevice& device) { device.VolStyle(*reinterpret_cast<const CARVOLSTYLE*>(wParam)); });
        return S_OK;
    }
};

CMcuCommDevice::CMcuCommDevice() : CParserDevice("mcu", CLSID_KVTMcuComm, WM_KVTMCUCOMMINFO, kMcuCommItems) {
    AddField("temperature", 215, -999, 2550, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("fahrenheit", 0, 0, 1, {WPARAM_MCUCOMM_OUTTEMP});
    AddField("usbstate", 1, 0, 7, {WPARAM_CARUSB_STATE});
    AddField("usbdevice", 1, 0, 2,
             {WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_ID3, WPARAM_CARUSB_KEYSHOW});
    AddField("usbrepeat", 0, 0, kCarRepeatModes - 1, {WPARAM_CARUSB_STATE});
    AddField("usbshuffle", 0, 0, kCarShuffleModes - 1, {WPARAM_CARUSB_STATE});
    AddField("usbtrack", 1, 1, kCarTitles, {WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_ID3});
    AddField("usbtime", 0, 0, kCarTitleSeconds, {WPARAM_CARUSB_PLAYTIME});
    AddField("usbkeys", 0x1FFFF, 0, 0x1FFFF, {WPARAM_CARUSB_KEYSHOW});
    AddField("usbview", kCarPlaying, kCarPlaying, kCarTitleList, {WPARAM_CARUSB_ID3});
    AddField("usblistpage", 0, 0, CarListPages(kCarTitleList) - 1, {WPARAM_CARUSB_ID3});
    AddField("btstate", 1, 0, 7, {WPARAM_CARBTMUSIC_STATE});
    AddField("bttrack", 1, 1, kPhoneTitles, {WPARAM_CARBTMUSIC_PLAYINFO, WPARAM_CARBTMUSIC_ID3});
    AddField("bttime", 0, 0, kPhoneTitleSeconds, {WPARAM_CARBTMUSIC_PLAYTIME});
    AddField("btkeys", kPhoneKeys, 0, 0x1FFFF, {WPARAM_CARBTMUSIC_KEYSHOW});
    // Whether the car phone holds a phone (its link up and a device connected
    // for calls, which the car phone's device keeps alike): without one every
    // music record is empty.
    AddField("btphone", 0, 0, 1,
             {WPARAM_CARBTMUSIC_STATE, WPARAM_CARBTMUSIC_PLAYINFO, WPARAM_CARBTMUSIC_ID3, WPARAM_CARBTMUSIC_KEYSHOW,
              WPARAM_CARBTMUSIC_DEVICENAME});
    // The climate: on, mode 1 (detail 3), 22.5, 23.0 and 21.5 degrees Celsius, level 3.
    AddField("airpower", 1, 0, 1, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airmode", 1, 0, 255, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airtemp1", 225, -999, 2550, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airtemp2", 230, -999, 2550, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airtemp3", 215, -999, 2550, {WPARAM_MCUCOMM_AIRINFO});
    AddField("airunit", 0, 0, 1, {WPARAM_MCUCOMM_AIRINFO, WPARAM_MCUCOMM_UINTTEMP});
    AddField("airlevel", 3, 0, kAirLevels, {WPARAM_MCUCOMM_AIRINFO});
    // The alert tips: the driver's door open, tyre 1 low, options 0 and 2 on,
    // the tyre pressure warning.
    AddField("doors", 0x01, 0, (1 << CARDOOR_PAIRS) - 1, {WPARAM_MCUCOMM_DOORINFO});
    AddField("tyrelow", 0x2, 0, (1 << CARTIRE_TYRES) - 1, {WPARAM_MCUCOMM_TIRETIP, WPARAM_MCUCOMM_WARNINGTIP});
    AddField("tyrehigh", 0, 0, (1 << CARTIRE_TYRES) - 1, {WPARAM_MCUCOMM_TIRETIP, WPARAM_MCUCOMM_WARNINGTIP});
    AddField("volstyle", 0x5, 0, (1 << CARVOLSTYLE_OPTIONS) - 1, {WPARAM_MCUCOMM_VOLSTYLE});
    AddField("warnkind", 13, 6, 25, {WPARAM_MCUCOMM_WARNINGTIP});
    AddField("warnimage", 1, 1, 4, {WPARAM_MCUCOMM_WARNINGTIP});
    AddField("warntext", 3, 0, kLastWarningText, {WPARAM_MCUCOMM_WARNINGTIP});
    // The trip the fuel tip shows (the car bus's fuel record's tab), kept
    // alike with the car bus's.
    AddField("triptab", 0, 0, 2);
    // The older vehicle pages: all six offered, trip 1 in km and L/100km,
    // three warnings and two states active.
    AddField("funcflags", 0x3F, 0, 0xFF, {WPARAM_MCUCOMM_FUNCFLAGS});
    AddField("tripmemory", 0, 0, 2, {WPARAM_MCUCOMM_OILINFO});
    AddField("distunit", 0, 0, 1, {WPARAM_MCUCOMM_UINTMILE});
    AddField("fuelunit", 0, 0, 3, {WPARAM_MCUCOMM_UINTFUEL});
    // The control system: its switches (on, off), the wipers' and interior
    // light's levels (1-3), the relock time and the five items' states.
    const struct {
        const char* field;
        long long start, largest;
    } conSys[] = {
        {"autolock", 1, 1},      {"mirrorfold", 0, 1},  {"easyentry", 0, 1},   {"seatmemory", 0, 1},
        {"daylights", 1, 1},     {"welcomelight", 0, 1}, {"wipers", 1, 1},     {"wiperlevel", 2, 3},
        {"interior", 0, 1},      {"interiorlevel", 1, 3}, {"rainsensor", 0, 1}, {"lightsoffon", 0, 1},
        {"unlockon", 1, 1},      {"relockon", 0, 1},    {"hornon", 1, 1},      {"wiperson", 0, 1},
        {"relock", 30, 255},
    };
    for (const auto& field : conSys) AddField(field.field, field.start, 0, field.largest, {WPARAM_CARCONTRLSYSINFO});
    AddField("warnings", 0x10406, 0, 0xFFFFFFFF, {WPARAM_MCUCOMM_WARNREC});
    AddField("states", 0x010C, 0, 0xFFFFFFFF, {WPARAM_MCUCOMM_STATEREC});
    m_timer = SetTimer(nullptr, 0, 1000, &McuTick);
}

CMcuCommDevice::~CMcuCommDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CMcuCommDevice::NewParser() { return NewParserOf<CMcuCommParser>(*this); }

void CMcuCommDevice::Tick() {
    // The car's player: its time ticks while it plays, the next title after the last second.
    if (Field("usbstate") == kCarPlay) {
        if (Field("usbtime") < kCarTitleSeconds) SetOrSay(*this, "usbtime", Field("usbtime") + 1);
        else {
            SetOrSay(*this, "usbtime", 0);
            SetOrSay(*this, "usbtrack", Field("usbtrack") % kCarTitles + 1);
        }
    }
    if (Field("btstate") != 1 || !Field("btphone")) return;
    if (Field("bttime") < kPhoneTitleSeconds) {
        SetOrSay(*this, "bttime", Field("bttime") + 1);
        return;
    }
    SetOrSay(*this, "bttime", 0);
    SetOrSay(*this, "bttrack", Field("bttrack") % kPhoneTitles + 1);
}

void CMcuCommDevice::VolStyle(const CARVOLSTYLE& style) {
    long long mask = 0;
    for (int k = 0; k < CARVOLSTYLE_OPTIONS; ++k) mask |= (style.byOption[k] ? 1LL : 0LL) << k;
    SetOrSay(*this, "volstyle", mask);
}

void CMcuCommDevice::TipsShown(UINT uMode, const TIPSHOWINFO& tips) {
    std::lock_guard<std::mutex> lock(m_tipLock);
    // A request of the current position adds what it shows.
    for (int pos = 0; pos < TIP_SLOTS; ++pos) {
        if (uMode == WPARAM_CANBUSTIP_CURRENT && !tips.m_bShow[pos]) continue;
        m_tips.m_bShow[pos] = tips.m_bShow[pos];
        m_tips.m_nType[pos] = tips.m_nType[pos];
    }
}

uint32_t CMcuCommDevice::TipKinds() const {
    std::lock_guard<std::mutex> lock(m_tipLock);
    uint32_t kinds = 0;
    for (int pos = 0; pos < TIP_SLOTS; ++pos)
        if (m_tips.m_bShow[pos] && m_tips.m_nType[pos] > 0 && m_tips.m_nType[pos] < 32)
            kinds |= uint32_t(1) << m_tips.m_nType[pos];
    return kinds;
}

bool CMcuCommDevice::WarningOf(int nKind, CARWARNINGTIPINFO& warning) const {
    warning = {};
    warning.byKind = Byte(nKind);
    warning.nLanguageFile = warning.nSkinFile = 1;
    if (nKind == Field("warnkind")) {
        warning.nImage = static_cast<int32_t>(Field("warnimage"));
        warning.nText = static_cast<int32_t>(Field("warntext"));
        return true;
    }
    for (const WarningRow& row : kWarningRows) {
        if (row.nKind != nKind) continue;
        warning.nImage = row.nImage;
        warning.nText = row.nText;
        warning.byImage2 = row.byImage2;
        warning.byText2 = row.byText2;
        if (nKind == kTyreTipKind && Field("tyrelow") == 0 && Field("tyrehigh") == 0) warning.nText = kTyresFineText;
        return true;
    }
    return false;
}

void CMcuCommDevice::Key(McuKeyFrom from, UINT uKey, LPARAM lState) {
    for (const McuKeyRow& row : kKeyRows)
        if (row.from == from && uKey >= row.uFirstKey && uKey <= row.uLastKey && Holds(row))
            return (this->*row.pfnPress)(row, uKey, lState);
}

bool CMcuCommDevice::Holds(const McuKeyRow& row) const {
    switch (row.state) {
    case McuState::TipShown: return TopTipOf(row.tipKinds) >= 0;
    case McuState::PhoneHeld: return Field("btphone") != 0;
    case McuState::NoPhone: return Field("btphone") == 0;
    case McuState::NoMedium: return Field("usbdevice") == 0;
    default: return true;
    }
}

int CMcuCommDevice::TopTipOf(uint32_t kinds) const {
    std::lock_guard<std::mutex> lock(m_tipLock);
    for (int pos = TIP_SLOTS - 1; pos >= 0; --pos) {
        const int nKind = m_tips.m_nType[pos];
        if (m_tips.m_bShow[pos] && nKind > 0 && nKind < 32 && (kinds >> nKind & 1)) return pos;
    }
    return -1;
}

bool CMcuCommDevice::HideTopTip(uint32_t kinds) {
    // The tip pressed is the one on top. A tip it covers stays, and shows
    // once it goes.
    const int pos = TopTipOf(kinds);
    if (pos < 0) return false;
    TIPSHOWINFO tips;
    {
        std::lock_guard<std::mutex> lock(m_tipLock);
        tips = m_tips;
    }
    tips.m_bShow[pos] = 0;
    // Every parser object tells its pages; the device hears it as they do.
    kvtparsers::PostClassEvent(CLSID_KVTMcuComm, WM_KVTCANBUSTIPINFO, WPARAM_CANBUSTIP_ALL, KVTItem::Record(tips));
    return true;
}

void CMcuCommDevice::TakeTipDown(const McuKeyRow& row, UINT, LPARAM) { HideTopTip(row.tipKinds); }

void CMcuCommDevice::GasStationList(const McuKeyRow& row, UINT, LPARAM) {
    NKDbgPrintfW(u"KVTHost: the car shows its gas-station list\r\n");
    HideTopTip(row.tipKinds);
}

void CMcuCommDevice::ChooseTrip(const McuKeyRow&, UINT uKey, LPARAM) {
    const long long tab = uKey - kFirstTripKey;
    SetOrSay(*this, "triptab", tab);
    KeepAlike("canbus", "triptab", tab);
}

void CMcuCommDevice::ControlSystem(const McuKeyRow&, UINT uKey, LPARAM) {
    for (const ConSysKey& key : kConSysKeys)
        if (key.uKey == uKey)
            return SetOrSay(*this, key.field, key.action == ConSysAction::Flip ? !Field(key.field) : key.value);
}

void CMcuCommDevice::CarTitle(const McuKeyRow&, UINT uKey, LPARAM lState) {
    if (lState != 1) return;
    const long long track = Field("usbtrack");
    SetOrSay(*this, "usbtime", 0);
    SetOrSay(*this, "usbtrack",
             uKey == kCarTitle ? 1 : (track + (uKey == kCarNext ? 0 : kCarTitles - 2)) % kCarTitles + 1);
}

void CMcuCommDevice::CarFolder(const McuKeyRow&, UINT uKey, LPARAM lState) {
    if (lState != 1) return;
    const int nFolder = CarFolderOf(static_cast<int>(Field("usbtrack")));
    const int nTo = (nFolder + (uKey == kCarFolderUp ? 1 : kCarFolderCount - 1)) % kCarFolderCount;
    SetOrSay(*this, "usbtime", 0);
    SetOrSay(*this, "usbtrack", kCarFolders[nTo].nFirst);
}

void CMcuCommDevice::CarPlayMode(const McuKeyRow&, UINT uKey, LPARAM lState) {
    if (lState != 1) return;
    if (uKey == kCarRepeat) SetOrSay(*this, "usbrepeat", (Field("usbrepeat") + 1) % kCarRepeatModes);
    else SetOrSay(*this, "usbshuffle", (Field("usbshuffle") + 1) % kCarShuffleModes);
}

void CMcuCommDevice::CarList(const McuKeyRow&, UINT uKey, LPARAM lState) {
    if (lState != 1) return;
    const long long view = uKey == kCarMenu ? kCarFolderList : kCarTitleList;
    if (Field("usbview") == view) return SetOrSay(*this, "usbview", kCarPlaying);
    // The list opens at the page of the entry playing.
    const int nTitle = static_cast<int>(Field("usbtrack"));
    const int nEntry = view == kCarFolderList ? CarFolderOf(nTitle) : nTitle - 1;
    SetOrSay(*this, "usblistpage", nEntry / kCarListRows);
    SetOrSay(*this, "usbview", view);
}

void CMcuCommDevice::CarListPage(const McuKeyRow& row, UINT uKey, LPARAM lState) {
    if (lState != 1) return;
    if (Field("usbview") == kCarPlaying) return CarList(row, kCarListKey, lState);
    const long long pages = CarListPages(Field("usbview"));
    SetOrSay(*this, "usblistpage", (Field("usblistpage") + (uKey == kCarRight ? 1 : pages - 1)) % pages);
}

void CMcuCommDevice::CarPlayState(const McuKeyRow&, UINT uKey, LPARAM lState) {
    if (lState != 1) return;
    if (uKey == kCarStopKey) SetOrSay(*this, "usbtime", 0);
    SetOrSay(*this, "usbstate", uKey == kCarPlayKey ? kCarPlay : uKey == kCarPauseKey ? kCarPause : kCarStandby);
}

void CMcuCommDevice::CarWind(const McuKeyRow&, UINT uKey, LPARAM lState) {
    // Winds while held, from the press on; plays again once released.
    if (lState == 0) return SetOrSay(*this, "usbstate", kCarPlay);
    const long long step = uKey == kCarForward ? kCarWindSeconds : -kCarWindSeconds;
    SetOrSay(*this, "usbtime", std::clamp(Field("usbtime") + step, 0LL, static_cast<long long>(kCarTitleSeconds)));
    if (lState == 1) SetOrSay(*this, "usbstate", uKey == kCarForward ? kCarFastForward : kCarRewinding);
}

void CMcuCommDevice::PhoneMusic(const McuKeyRow&, UINT uKey, LPARAM) {
    const long long track = Field("bttrack");
    switch (uKey) {
    case kPhoneKeyBase + 4: SetOrSay(*this, "btstate", 1); break;
    case kPhoneKeyBase + 5: SetOrSay(*this, "btstate", 2); break;
    case kPhoneKeyBase + 2: SetOrSay(*this, "btstate", 0); SetOrSay(*this, "bttime", 0); break;
    case kPhoneKeyBase + 13: SetOrSay(*this, "btstate", Field("btstate") == 1 ? 2 : 1); break;
    case kPhoneKeyBase + 6:
    case kPhoneKeyBase + 7:
        SetOrSay(*this, "bttime", 0);
        SetOrSay(*this, "bttrack", (track + (uKey == kPhoneKeyBase + 7 ? 0 : kPhoneTitles - 2)) % kPhoneTitles + 1);
        break;
    default: break;
    }
}

void CMcuCommDevice::Nothing(const McuKeyRow& row, UINT uKey, LPARAM) {
    NKDbgPrintfW(u"KVTHost: device mcu: key %u does %S\r\n", uKey, row.lpszWhat);
}

bool CMcuCommDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_MCUCOMM_OUTTEMP: {
        MCUOUTTEMPINFO temperature = {};
        temperature.fTemperature = static_cast<float>(Field("temperature")) / 10.0f;
        temperature.bFahrenheit = static_cast<int32_t>(Field("fahrenheit"));
        item = KVTItem::Record(temperature);
        return true;
    }
    case WPARAM_CARUSB_STATE: {
        // Nothing in the player: standby, connected to nothing.
        CARUSB_STATE state = {};
        state.nPlayState = kCarStandby;
        if (Field("usbdevice")) {
            state.nPlayState = static_cast<int32_t>(Field("usbstate"));
            state.nDevice = static_cast<int32_t>(Field("usbdevice"));
            state.m_byRepeat = Byte(Field("usbrepeat"));
            state.byShuffle = Byte(Field("usbshuffle"));
            state.bySecondState = 1;
        }
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_CARUSB_PLAYINFO:
    case WPARAM_CARUSB_PLAYTIME:
    case WPARAM_CARUSB_ID3: {
        if (!Field("usbdevice")) {
            // No title; the player's first line says why.
            CARUSB_PlayInfo info = NoTitle();
            if (code == WPARAM_CARUSB_ID3) CopyText(info.szText1, u"No USB stick or iPod");
            item = KVTItem::Record(info);
            return true;
        }
        const int track = static_cast<int>(Field("usbtrack"));
        auto titleName = [](int nTitle) { return u"Title " + PlatFromUtf8(std::to_string(nTitle)); };
        CARUSB_PlayInfo info = PlayInfo(track, kCarTitles, static_cast<int>(Field("usbtime")), kCarTitleSeconds,
                                        {titleName(track), u"Car Stereo Band", kCarFolders[CarFolderOf(track)].name});
        info.nFile = track;
        CopyText(info.szName, titleName(track) + u".mp3");
        const long long view = Field("usbview");
        if (code == WPARAM_CARUSB_ID3 && view != kCarPlaying) {
            // The list's rows in the three title lines, numbered as the
            // player counts them; a row past the list's end is empty.
            WCHAR (*lines[])[CARUSB_TEXT_CHARS] = {&info.szText1, &info.szText2, &info.szText3};
            for (int row = 0; row < kCarListRows; ++row) {
                const int nEntry = static_cast<int>(Field("usblistpage")) * kCarListRows + row;
                std::u16string text;
                if (nEntry < CarListEntries(view))
                    text = PlatFromUtf8(std::to_string(nEntry + 1) + ". ") +
                           (view == kCarFolderList ? std::u16string(kCarFolders[nEntry].name) : titleName(nEntry + 1));
                CopyText(*lines[row], text);
            }
        }
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARUSB_KEYSHOW:
        item = KVTItem::Record(KeySet(Field("usbdevice") ? Field("usbkeys") : 0));
        return true;
    case WPARAM_MCUCOMM_AIRINFO: {
        AIRSYSTEMSTU air = {};
        air.nPower = static_cast<int32_t>(Field("airpower"));
        air.nAC = 1;
        air.nMode = static_cast<int32_t>(Field("airmode"));
        air.nModeDetail = 3;
        air.fTemp1 = static_cast<float>(Field("airtemp1")) / 10.0f;
        air.fTemp2 = static_cast<float>(Field("airtemp2")) / 10.0f;
        air.fTemp3 = static_cast<float>(Field("airtemp3")) / 10.0f;
        air.nFahrenheit = static_cast<int32_t>(Field("airunit"));
        air.nLevel1Max = kAirLevels;
        air.nLevel1 = static_cast<int32_t>(Field("airlevel"));
        air.byLevel2Max = kAirLevels;
        air.byLevel2 = 2;
        air.byAuto = 2;
        air.byDual = 1;
        air.byIndicatorC = air.byIndicatorE = 1;
        air.nIndicatorB = 1;
        item = KVTItem::Record(air);
        return true;
    }
    case WPARAM_MCUCOMM_UINTTEMP:
        item = KVTItem::Value(static_cast<LPARAM>(Field("airunit")));
        return true;
    case WPARAM_MCUCOMM_TIPINIT:
        item = KVTItem::Value(1);
        return true;
    case WPARAM_MCUCOMM_DOORINFO: {
        CARALLDOORINFO doors = {};
        for (int i = 0; i < CARDOOR_PAIRS; ++i) {
            const int32_t open = (Field("doors") >> i) & 1;
            doors.pairs[i] = CARDOORPAIR{open, open};
        }
        item = KVTItem::Record(doors);
        return true;
    }
    case WPARAM_MCUCOMM_TIRETIP: {
        // A tyre low (0, 0), high (1, 0), or fine (1, 1).
        CARTIRETIPINFO tyres = {};
        for (int t = 0; t < CARTIRE_TYRES; ++t) {
            const bool low = (Field("tyrelow") >> t) & 1, high = (Field("tyrehigh") >> t) & 1;
            tyres.byTyre[t][0] = low ? 0 : 1;
            tyres.byTyre[t][1] = low || high ? 0 : 1;
        }
        item = KVTItem::Record(tyres);
        return true;
    }
    case WPARAM_MCUCOMM_VOLSTYLE: {
        CARVOLSTYLE style = {};
        for (int k = 0; k < CARVOLSTYLE_OPTIONS; ++k) style.byOption[k] = (Field("volstyle") >> k) & 1;
        item = KVTItem::Record(style);
        return true;
    }
    case WPARAM_MCUCOMM_WARNINGTIP: {
        // The first kind shown is the answer; the others follow it.
        CARWARNINGTIPINFO warning = {};
        bool bAnswered = false;
        const uint32_t kinds = TipKinds();
        for (int nKind = 0; nKind < 32; ++nKind) {
            if (!(kinds >> nKind & 1) || !WarningOf(nKind, warning)) continue;
            if (bAnswered) {
                Announce(code, KVTItem::Record(warning));
            } else {
                item = KVTItem::Record(warning);
                bAnswered = true;
            }
        }
        if (!bAnswered) {
            WarningOf(static_cast<int>(Field("warnkind")), warning);
            item = KVTItem::Record(warning);
        }
        return true;
    }
    case WPARAM_MCUCOMM_GASSTATION: {
        CARGASSTATIONINFO gas = {};
        gas.bListOffered = gas.bListEnabled = 1;
        item = KVTItem::Record(gas);
        return true;
    }
    case WPARAM_MCUCOMM_MCUCTROLTEXT:
        item = KVTItem::Text(u"Please fasten your seat belt");
        return true;
    case WPARAM_MCUCOMM_FUNCFLAGS: {
        const BYTE flags[MCUCOMM_FUNCFLAGS_SIZE] = {Byte(Field("funcflags"))};
        item = KVTItem::Bytes(flags, sizeof(flags));
        return true;
    }
    case WPARAM_MCUCOMM_UINTMILE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("distunit")));
        return true;
    case WPARAM_MCUCOMM_UINTFUEL:
        item = KVTItem::Value(static_cast<LPARAM>(Field("fuelunit")));
        return true;
    case WPARAM_MCUCOMM_OILINFO: {
        CAROILROADLICHENGINFO info = {};
        // Each trip's consumption, distance and average speed where page 87
        // shows them.
        info.nValue0 = 523;
        info.nValue4 = 1204;
        info.nValue8 = 61;
        info.fValue12 = 7.8f;
        info.fValue16 = 6.9f;
        info.fValue20 = 8.4f;
        info.nValue28 = 48;
        info.nValue32 = 87;
        info.byTripMemory = Byte(Field("tripmemory"));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARCONTRLSYSINFO: {
        QORC4CARSETINFO info = {};
        const BYTE numbers[] = {5, 10, 0, 2, 3};
        std::copy(std::begin(numbers), std::end(numbers), info.byValue + 17);
        for (const auto& byte : kConSysBytes) info.byValue[byte.uByte] = Byte(Field(byte.field));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_MCUCOMM_WARNREC:
    case WPARAM_MCUCOMM_STATEREC: {
        const bool bWarnings = code == WPARAM_MCUCOMM_WARNREC;
        const unsigned long long bits = static_cast<unsigned long long>(Field(bWarnings ? "warnings" : "states"));
        STRUCT_CARINFOREC rec = {};
        for (int i = 0; i < 4; ++i) rec.byBitmap[i + (bWarnings ? 0 : 1)] = static_cast<BYTE>(bits >> (8 * i));
        item = KVTItem::Record(rec);
        return true;
    }
    case WPARAM_CARBTMUSIC_STATE: {
        // No phone: standby, neither playing nor loading, with no play
        // modes.
        CARUSB_STATE state = {};
        state.nPlayState = kCarStandby;
        state.m_byRepeat = kNoPlayMode;
        if (Field("btphone")) {
            state.nPlayState = static_cast<int32_t>(Field("btstate"));
            state.m_byRepeat = 1;
            state.byShuffle = 1;
        }
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_CARBTMUSIC_PLAYINFO:
    case WPARAM_CARBTMUSIC_PLAYTIME:
    case WPARAM_CARBTMUSIC_ID3: {
        if (!Field("btphone")) {
            item = KVTItem::Record(NoTitle());
            return true;
        }
        const int track = static_cast<int>(Field("bttrack"));
        CARUSB_PlayInfo info =
            PlayInfo(track, kPhoneTitles, static_cast<int>(Field("bttime")), kPhoneTitleSeconds,
                     {u"Phone Song " + PlatFromUtf8(std::to_string(track)), u"The Handset Trio", u"Calls and Replies"});
        info.nFile = CARUSB_NONE;
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_CARBTMUSIC_KEYSHOW:
        item = KVTItem::Record(KeySet(Field("btphone") ? Field("btkeys") : 0));
        return true;
    case WPARAM_CARBTMUSIC_DEVICENAME: {
        CARBTDEVICENAME names = {};
        if (Field("btphone")) {
            CopyText(names.szMusicName, u"My Phone");
            CopyText(names.szHandsFreeName, u"My Phone");
        }
        item = KVTItem::Record(names);
        return true;
    }
    case WPARAM_CARBTMUSIC_ICON: {
        const BYTE icon[CARBTMUSIC_ICON_SIZE] = {};
        item = KVTItem::Bytes(icon, sizeof(icon));
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeMcuCommDevice() { return std::make_shared<CMcuCommDevice>(); }

bool TakeCarTipDown(int nKind) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTMcuComm);
    auto* mcu = dynamic_cast<CMcuCommDevice*>(device.get());
    return mcu && mcu->HideTopTip(KindBits({nKind}));
}
