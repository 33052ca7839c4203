// Items of the host's communication object (WM_KVTCOMMINFO), of its overlay
// request (WM_KVTTIPINFO) and of the device parsers' messages: the tables
// that declare each item's kind and size (codes and records:
// KVTCommRecords.h).
#pragma once

#include "KVTCommRecords.h"
#include "KVTItems.h"

// Gives each item of nine window messages a kind, a byte size and a label, so that code handling a
// message can tell what its lParam holds before reading it. Codes repeat between messages, so the
// message picks the table and only then does wParam pick the entry. Value and Text entries carry
// size 0; the other kinds carry the size of the record pointed to, and most take it from the
// struct itself, so a layout change in KVTCommRecords.h follows through here. All of it is
// constant data, with each table built from the declaration array just before it.
inline constexpr KVTItemDecl kCommItemDecls[] = {
    {WPARAM_COMM_READY, KVTItemKind::Value, 0, "ready"},
    {WPARAM_COMM_CURPAGE, KVTItemKind::Record, sizeof(CURPAGEINFO), "page changed"},
    {WPARAM_COMM_STATUSICONS, KVTItemKind::Record, sizeof(STATUSICONINFO), "status icons"},
    {WPARAM_COMM_DATETIME, KVTItemKind::Record, sizeof(DATETIMEINFO), "date and time"},
    {WPARAM_COMM_DEVICESTATE, KVTItemKind::Record, sizeof(DEVICESTATEINFO), "device state"},
    {WPARAM_COMM_VIDEOLOCK, KVTItemKind::Value, 0, "driving video lock"},
    {WPARAM_COMM_DVDVIRTSTATE, KVTItemKind::Record, sizeof(DVDVIRTMCUSTATE), "virtual disc prompt"},
    {WPARAM_COMM_KEYPADTEXT, KVTItemKind::Text, 0, "keypad text"},
    {WPARAM_COMM_LANGUAGE, KVTItemKind::Value, 0, "language"},
    {WPARAM_COMM_CURSOURCE, KVTItemKind::Value, 0, "current source"},
    {WPARAM_COMM_SOURCELABEL, KVTItemKind::Value, 0, "source label"},
    {WPARAM_COMM_FUNCINFO, KVTItemKind::Record, sizeof(FUNCENABLEINFO), "function enable"},
    {WPARAM_COMM_FUNSORDER, KVTItemKind::Record, sizeof(FUNSORDER), "function order"},
    {WPARAM_COMM_UUID, KVTItemKind::Text, 0, "device identity"},
    {WPARAM_COMM_CURPAGE2, KVTItemKind::Record, sizeof(CURPAGEINFO), "page on screen"},
    {WPARAM_COMM_SHOTCUPSTATE, KVTItemKind::Record, sizeof(SHOTCUPSTATE), "shortcut row"},
    {WPARAM_COMM_SKINCOLOR, KVTItemKind::Value, 0, "skin colour"},
    {WPARAM_COMM_SKINHUE, KVTItemKind::Value, 0, "skin hue"},
    {WPARAM_COMM_AUDIOSTATE, KVTItemKind::Record, sizeof(AUDIOSTATEINFO), "audio state"},
    {WPARAM_COMM_LOGOCHANGED, KVTItemKind::Value, 0, "logo changed"},
    {WPARAM_COMM_3GCONNCECT, KVTItemKind::Value, 0, "3G connected"},
    {WPARAM_COMM_UUID2, KVTItemKind::Text, 0, "device identity, second line"},
    // The navigation and system information page's.
    {WPARAM_COMM_MCUVERSION, KVTItemKind::Text, 0, "microcontroller version"},
    {WPARAM_COMM_TCONVERSION, KVTItemKind::Text, 0, "display controller version"},
    {WPARAM_COMM_MEDIAVERSION, KVTItemKind::Text, 0, "media version"},
    {WPARAM_COMM_SERIALNUMBER, KVTItemKind::Text, 0, "serial number"},
    {WPARAM_COMM_NAVISTATE, KVTItemKind::Record, sizeof(NAVISTATEINFO), "navigation program state"},
};
// The entries follow no numeric order: hue 192 comes after colour 250, and the version texts 2, 50
// and 51 stand near the end, so a search must not assume sorted codes. Code 2 is a text here but
// the phone state in kBluetoothItems and the climate record in kMcuCommItems, so a lookup in the
// wrong table can succeed with the wrong kind. FUNCENABLEINFO is packed and declares 4 + 4 + 1 = 9
// bytes; with ordinary alignment it would be 12.
inline constexpr KVTItemTable kCommItems{kCommItemDecls};

// WM_KVTTIPINFO: both codes carry the tip slots.
inline constexpr KVTItemDecl kTipItemDecls[] = {
    {WPARAM_TIP_REBUILD, KVTItemKind::Record, sizeof(TIPSHOWINFO), "tip slot built again"},
    {WPARAM_TIP_SHOW, KVTItemKind::Record, sizeof(TIPSHOWINFO), "tip slots"},
};
// Both codes declare the full 24 bytes, three shown flags and then three types of 4 bytes each,
// although code 0 builds a single slot. The two arrays run in parallel: slot 1 has its flag at
// offset 4 and its type at offset 12 + 4 = 16. Code 0 is an ordinary item in this table, so a zero
// wParam must not be taken for "no item".
inline constexpr KVTItemTable kTipItems{kTipItemDecls};

// WM_KVTCANBUSTIPINFO: both modes carry the three alert positions.
#define WPARAM_CANBUSTIP_CURRENT 0  // the position being updated only
// Only 0 and 1 have an entry in the declarations below, so 1 is the number to send for all
// positions; a mode such as 2 would find no declared kind or size.
#define WPARAM_CANBUSTIP_ALL 1      // (any other mode) all three positions
// The alerts borrow TIPSHOWINFO because their three positions match TIP_SLOTS. That ties the two
// messages together: changing TIP_SLOTS for the overlays resizes the alert record as well, and the
// 24-byte assertion on the struct stops the build until both uses have been considered. The mode
// changes which positions are acted on, not the layout, hence the same size twice.
inline constexpr KVTItemDecl kCanBusTipItemDecls[] = {
    {WPARAM_CANBUSTIP_CURRENT, KVTItemKind::Record, sizeof(TIPSHOWINFO), "alert at the current position"},
    {WPARAM_CANBUSTIP_ALL, KVTItemKind::Record, sizeof(TIPSHOWINFO), "alerts at every position"},
};
// Codes, kinds and sizes equal those of kTipItems, so a mix-up of the two tables would show only
// in the labels. They stay apart because the message decides whether slots or alert positions are
// meant.
inline constexpr KVTItemTable kCanBusTipItems{kCanBusTipItemDecls};

// WM_KVTSETAUDIOINFO.
inline constexpr KVTItemDecl kSetAudioItemDecls[] = {
    {0, KVTItemKind::Value, 0, "level 0"},
    {WPARAM_AUDIO_LEVEL1, KVTItemKind::Value, 0, "level 1"},
    {WPARAM_AUDIO_LEVEL2, KVTItemKind::Value, 0, "level 2"},
    {WPARAM_AUDIO_LEVEL3, KVTItemKind::Value, 0, "level 3"},
    {WPARAM_AUDIO_SWITCH4, KVTItemKind::Value, 0, "switch 4"},
    {WPARAM_AUDIO_EQPRESET, KVTItemKind::Value, 0, "effect preset"},
    {WPARAM_AUDIO_LEVEL6, KVTItemKind::Value, 0, "level 6"},
    {WPARAM_AUDIO_LEVEL7, KVTItemKind::Value, 0, "level 7"},
    {WPARAM_AUDIO_LEVEL8, KVTItemKind::Value, 0, "level 8"},
    {WPARAM_AUDIO_LEVEL9, KVTItemKind::Value, 0, "level 9"},
    {WPARAM_AUDIO_LEVEL10, KVTItemKind::Value, 0, "level 10"},
    {WPARAM_AUDIO_LEVEL11, KVTItemKind::Value, 0, "level 11"},
    {WPARAM_AUDIO_BALANCE, KVTItemKind::Value, 0, "balance"},
    {WPARAM_AUDIO_FADER, KVTItemKind::Value, 0, "fader"},
    {WPARAM_AUDIO_VOLUME, KVTItemKind::Value, 0, "volume"},
    {WPARAM_AUDIO_LEVEL15, KVTItemKind::Value, 0, "level 15"},
    {WPARAM_AUDIO_LEVEL16, KVTItemKind::Value, 0, "level 16"},
    {WPARAM_AUDIO_SWITCH17, KVTItemKind::Value, 0, "switch 17"},
    {WPARAM_AUDIO_SPECTRUM, KVTItemKind::Record, AUDIO_SPECTRUM_BANDS, "spectrum"},
    {WPARAM_AUDIO_ALLATBU, KVTItemKind::Record, sizeof(STAUDIOATBU), "capabilities"},
    {WPARAM_AUDIO_CURSOURCE, KVTItemKind::Value, 0, "audio source"},
    {WPARAM_AUDIO_SOURCEINFO1, KVTItemKind::Text, 0, "source line 1"},
    {WPARAM_AUDIO_SOURCEINFO2, KVTItemKind::Text, 0, "source line 2"},
    {WPARAM_AUDIO_SOURCEINFO3, KVTItemKind::Text, 0, "source line 3"},
    {WPARAM_AUDIO_PINPUSHOWSOURCEINFO, KVTItemKind::Value, 0, "source lines by pages"},
    {WPARAM_AUDIO_SPECTRUMSTYLE, KVTItemKind::Value, 0, "spectrum style"},
    {WPARAM_AUDIO_ALLATBUEX, KVTItemKind::Record, sizeof(STAUDIOATBUEX), "extended capabilities"},
};
// The literal 0 of the first entry is WPARAM_AUDIO_LEVEL0. Codes 0-17 are all plain values and are
// also the setting numbers given to SetValue, so renumbering one changes the command along with
// the report. The spectrum has no struct: its size is the band count, 13 levels of one byte.
// WPARAM_AUDIO_ALLITEMS (255) has no entry because it is only ever requested. The last code,
// 0xE001, is 57345, which a signed 16-bit variable can't hold.
inline constexpr KVTItemTable kSetAudioItems{kSetAudioItemDecls};

// WM_KVTMCUCOMMINFO.
inline constexpr KVTItemDecl kMcuCommItemDecls[] = {
    {WPARAM_CARUSB_STATE, KVTItemKind::Record, sizeof(CARUSB_STATE), "car player state"},
    {WPARAM_CARUSB_PLAYINFO, KVTItemKind::Record, sizeof(CARUSB_PlayInfo), "car player title"},
    {WPARAM_CARUSB_PLAYTIME, KVTItemKind::Record, sizeof(CARUSB_PlayInfo), "car player time"},
    {WPARAM_CARUSB_ID3, KVTItemKind::Record, sizeof(CARUSB_PlayInfo), "car player texts"},
    {WPARAM_CARUSB_KEYSHOW, KVTItemKind::Record, sizeof(CARMEDIAKEYSTATE), "car player keys"},
    {WPARAM_MCUCOMM_OUTTEMP, KVTItemKind::Record, sizeof(MCUOUTTEMPINFO), "outside temperature"},
    {WPARAM_MCUCOMM_TIPINIT, KVTItemKind::Value, 0, "alert tips set up"},
    // The car phone's music.
    {WPARAM_CARBTMUSIC_ICON, KVTItemKind::Record, CARBTMUSIC_ICON_SIZE, "car phone call icon"},
    {WPARAM_CARBTMUSIC_PLAYINFO, KVTItemKind::Record, sizeof(CARUSB_PlayInfo), "car phone music title"},
    {WPARAM_CARBTMUSIC_STATE, KVTItemKind::Record, sizeof(CARUSB_STATE), "car phone music state"},
    {WPARAM_CARBTMUSIC_PLAYTIME, KVTItemKind::Record, sizeof(CARUSB_PlayInfo), "car phone music time"},
    {WPARAM_CARBTMUSIC_DEVICENAME, KVTItemKind::Record, sizeof(CARBTDEVICENAME), "car phone devices"},
    {WPARAM_CARBTMUSIC_ID3, KVTItemKind::Record, sizeof(CARUSB_PlayInfo), "car phone music texts"},
    {WPARAM_CARBTMUSIC_KEYSHOW, KVTItemKind::Record, sizeof(CARMEDIAKEYSTATE), "car phone music keys"},
    // The climate record and its unit (0 Celsius).
    {WPARAM_MCUCOMM_AIRINFO, KVTItemKind::Record, sizeof(AIRSYSTEMSTU), "climate"},
    {WPARAM_MCUCOMM_UINTTEMP, KVTItemKind::Value, 0, "temperature unit"},
    // The vehicle alert tips' records and text.
    {WPARAM_MCUCOMM_DOORINFO, KVTItemKind::Record, sizeof(CARALLDOORINFO), "doors"},
    {WPARAM_MCUCOMM_VOLSTYLE, KVTItemKind::Record, sizeof(CARVOLSTYLE), "volume style"},
    {WPARAM_MCUCOMM_TIRETIP, KVTItemKind::Record, sizeof(CARTIRETIPINFO), "tyre tip"},
    {WPARAM_MCUCOMM_GASSTATION, KVTItemKind::Record, sizeof(CARGASSTATIONINFO), "gas-station buttons"},
    {WPARAM_MCUCOMM_MCUCTROLTEXT, KVTItemKind::Text, 0, "microcontroller text"},
    {WPARAM_MCUCOMM_WARNINGTIP, KVTItemKind::Record, sizeof(CARWARNINGTIPINFO), "warning tip"},
    // The older vehicle page set.
    {WPARAM_MCUCOMM_FUNCFLAGS, KVTItemKind::Record, MCUCOMM_FUNCFLAGS_SIZE, "vehicle functions"},
    {WPARAM_MCUCOMM_UINTMILE, KVTItemKind::Value, 0, "distance unit"},
    {WPARAM_MCUCOMM_UINTFUEL, KVTItemKind::Value, 0, "consumption unit"},
    {WPARAM_MCUCOMM_OILINFO, KVTItemKind::Record, sizeof(CAROILROADLICHENGINFO), "fuel and trip"},
    {WPARAM_CARCONTRLSYSINFO, KVTItemKind::Record, sizeof(QORC4CARSETINFO), "control system"},
    {WPARAM_MCUCOMM_WARNREC, KVTItemKind::Record, sizeof(STRUCT_CARINFOREC), "warning records"},
    {WPARAM_MCUCOMM_STATEREC, KVTItemKind::Record, sizeof(STRUCT_CARINFOREC), "state records"},
};
// Title, time and text reports of the car player and of the car phone's music, six codes, each
// declare the whole CARUSB_PlayInfo: 20 + 6 + 4 * 520 + 2 = 2108 bytes, even when only the times
// matter. The call icon has no struct; 10 bytes is the least that contains byte 9, the one that is
// read. Warnings and states share one 50-byte bitmap but not its reading: one bit each gives room
// for 400 warnings, two bits each for 200 states.
inline constexpr KVTItemTable kMcuCommItems{kMcuCommItemDecls};

// WM_KVTCARBTINFO.
inline constexpr KVTItemDecl kCarBtItemDecls[] = {
    {WPARAM_CARBTNEW_DIALSTATE, KVTItemKind::Record, sizeof(CARBTDIALSTATE), "phone state"},
    {WPARAM_CARBTNEW_CALLSTATE, KVTItemKind::Record, sizeof(CARBTCALLSTATE), "call state"},
    {WPARAM_CARBTNEW_DIALNUMBYAPP, KVTItemKind::Text, 0, "number to dial"},
    {WPARAM_CARBTNEW_LISTCOUNT0, KVTItemKind::Value, 0, "phonebook rows"},
    {WPARAM_CARBTNEW_LISTCOUNT1, KVTItemKind::Value, 0, "call list 1 rows"},
    {WPARAM_CARBTNEW_LISTCOUNT2, KVTItemKind::Value, 0, "call list 2 rows"},
    {WPARAM_CARBTNEW_LISTCOUNT3, KVTItemKind::Value, 0, "call list 3 rows"},
    {WPARAM_CARBTNEW_SYNCNOTICE, KVTItemKind::Value, 0, "sync notice"},
    {WPARAM_CARBTNEW_FEATURES, KVTItemKind::Record, sizeof(CARBTFEATURES), "car phone tabs"},
    {WPARAM_CARBTNEW_PBSYNC, KVTItemKind::Record, sizeof(CARBTPBSYNC), "phonebook sync"},
    {WPARAM_CARBTNEW_CONNECTINFO, KVTItemKind::Record, sizeof(CARBTCONNECTINFO), "connect notice"},
    {WPARAM_CARBTNEW_CALLTIME, KVTItemKind::Record, sizeof(CARBTCALLTIME), "talk times"},
    {WPARAM_CARBTNEW_DIALINFO, KVTItemKind::Record, sizeof(CARBTDIALINFO), "call names"},
    {WPARAM_CARBTNEW_SPEEDDIAL, KVTItemKind::Record, sizeof(CARBTSPEEDDIAL), "speed dial"},
    {WPARAM_CARBTNEW_SPEEDDIALSTATE, KVTItemKind::Record, CARBT_SPEEDDIAL_TAB * sizeof(CARBTSPEEDDIALENTRY),
     "speed dial tab"},
    // The phonebook and the call lists.
    {WPARAM_CARBTNEW_LISTITEM1, KVTItemKind::Record, sizeof(CARBTLISTITEM), "phonebook row"},
    {WPARAM_CARBTNEW_LISTITEM2, KVTItemKind::Record, sizeof(CARBTLISTITEM), "call list 1 row"},
    {WPARAM_CARBTNEW_LISTITEM3, KVTItemKind::Record, sizeof(CARBTLISTITEM), "call list 2 row"},
    {WPARAM_CARBTNEW_LISTITEM4, KVTItemKind::Record, sizeof(CARBTLISTITEM), "call list 3 row"},
    {WPARAM_CARBTNEW_LISTITEM6, KVTItemKind::Record, sizeof(CARBTLISTITEM), "contact details"},
    {WPARAM_CARBTNEW_LISTCOUNT5, KVTItemKind::Record, sizeof(CARBTPBINDEX), "phonebook letter index"},
    {WPARAM_CARBTNEW_DEVICEINFO, KVTItemKind::Record, sizeof(CARBTDEVICEINFO), "paired devices"},
    {WPARAM_CARBTNEW_A2DPSTATE, KVTItemKind::Record, sizeof(CARBTA2DPSTATE), "music link"},
    {WPARAM_CARBTNEW_PAIRING, KVTItemKind::Record, sizeof(CARBTPAIRSTATE), "pairing state"},
    {WPARAM_CARBTNEW_PINCODE, KVTItemKind::Record, sizeof(CARBTPINCODE), "PIN"},
    {WPARAM_CARBTNEW_SETTINGS, KVTItemKind::Record, sizeof(CARBTSETTINGS), "car phone settings"},
    {WPARAM_CARBTNEW_VOLUME, KVTItemKind::Record, sizeof(CARBTVOLUMEINFO), "volume lines"},
};
// Row and count codes are numbered one apart: LISTITEM2 (3586 = 14 << 8 | 2) brings a row of call
// list 1, whose length comes with LISTCOUNT1 (5121 = 20 << 8 | 1). LISTCOUNT5 breaks the pattern
// of the other counts: it is a record, the 240-byte letter index, and taking its lParam as a
// number would yield a pointer. The speed-dial tab declares 8 * 1040 = 8320 bytes, half of the
// full table's 16640.
inline constexpr KVTItemTable kCarBtItems{kCarBtItemDecls};

// WM_KVTBLUETOOTHINFO: its plain values, texts and list rows.
inline constexpr KVTItemDecl kBluetoothItemDecls[] = {
    {WPARAM_BT_STATE, KVTItemKind::Value, 0, "phone state"},
    {WPARAM_BT_CALLTEXT1, KVTItemKind::Text, 0, "call party"},
    {WPARAM_BT_DAILNUM, KVTItemKind::Text, 0, "number dialled"},
    {WPARAM_BT_DEVICENAME, KVTItemKind::Text, 0, "device name"},
    {WPARAM_BT_PINCODE, KVTItemKind::Text, 0, "PIN code"},
    {WPARAM_BT_CALLTEXT2, KVTItemKind::Text, 0, "call party, second line"},
    {WPARAM_BT_CALLTIME, KVTItemKind::Value, 0, "call time"},
    {WPARAM_BT_SHOWKEYBD, KVTItemKind::Value, 0, "keyboard shown"},
    {WPARAM_BT_AUTOCONNECT, KVTItemKind::Value, 0, "auto connect"},
    {WPARAM_BT_SETTINGSWITCH2, KVTItemKind::Value, 0, "setting switch 2"},
    {WPARAM_BT_PAIRPROGRESS, KVTItemKind::Value, 0, "pairing progress"},
    {WPARAM_BT_A2DPSTATE, KVTItemKind::Value, 0, "music state"},
    {WPARAM_BT_DIALSWITCH, KVTItemKind::Value, 0, "dial switch"},
    {WPARAM_BT_DIALTOGGLE, KVTItemKind::Value, 0, "dial toggle"},
    {WPARAM_BT_CAPSLOCK, KVTItemKind::Value, 0, "caps lock"},
    {WPARAM_BT_LISTCOUNT, KVTItemKind::Value, 0, "list rows"},
    {WPARAM_BT_CURPAIRINDEX, KVTItemKind::Value, 0, "connected device row"},
    {WPARAM_BT_PAIRDONE, KVTItemKind::Value, 0, "pairing done"},
    {WPARAM_BT_LISTEND, KVTItemKind::Value, 0, "list end"},
    {WPARAM_BT_MODULETEXT, KVTItemKind::Text, 0, "module text"},
    {WPARAM_BT_CLEARLIST, KVTItemKind::Value, 0, "list cleared"},
    {WPARAM_BT_SETTINGSWITCH3, KVTItemKind::Value, 0, "setting switch 3"},
    {WPARAM_BT_MODULETYPE, KVTItemKind::Value, 0, "module type"},
    {WPARAM_BT_INQUIRYSTATE, KVTItemKind::Value, 0, "search running"},
    {WPARAM_BT_LISTLOADSTART, KVTItemKind::Value, 0, "list loading"},
    {WPARAM_BT_SPEEDDIALADD, KVTItemKind::Value, 0, "speed dial added"},
    {WPARAM_BT_PHONELEVELA, KVTItemKind::Value, 0, "phone level"},
    {WPARAM_BT_PHONELEVELB, KVTItemKind::Value, 0, "second phone level"},
    {WPARAM_BT_PHONELOADSTATE, KVTItemKind::Value, 0, "phonebook loading"},
    {WPARAM_BT_SERVICENOTICE, KVTItemKind::Value, 0, "service notice"},
    {WPARAM_BT_VOICEASSIST, KVTItemKind::Value, 0, "voice assistant state"},
    {WPARAM_BT_MICROGAIN, KVTItemKind::Value, 0, "microphone gain"},
    {WPARAM_BT_COMMCCLOSE, KVTItemKind::Value, 0, "serial port released"},
    {WPARAM_BT_LISTITEM, KVTItemKind::Record, sizeof(BtListItem), "list row"},
    {WPARAM_BT_INQUIRYITEM, KVTItemKind::Record, sizeof(BtListItem), "device found"},
    {WPARAM_BT_MORECALLINFO, KVTItemKind::Record, sizeof(MORECALLINFO), "calls, two entries"},
    {WPARAM_BT_IVT_MORECALLINFO, KVTItemKind::Record, sizeof(IVT_MORECALLINFO), "calls, five entries"},
    {WPARAM_BT_SPEEDDIALLIST, KVTItemKind::Record, sizeof(SPEEDDIALTABLE), "speed-dial table"},
    {WPARAM_BT_PHONEBOOKBATCH, KVTItemKind::Counted, sizeof(PHONEBOOKBATCH), "contacts batch", sizeof(PHONEBOOKENTRY)},
    {WPARAM_BT_VERSION, KVTItemKind::Text, 0, "module version"},
};
// The contacts batch is the one counted item, and the one that fills the fifth field: 4 bytes of
// count, then 528 for each entry. Three contacts take 4 + 3 * 528 = 1588 bytes, as
// PHONEBOOKBATCH::SizeFor(3) computes, and an empty batch takes 4. Code 40 is a plain value when
// reported here, yet SendCmdEx takes a SPEEDDIALENTRY with the same code, so these kinds describe
// reports and not commands. WPARAM_BT_COMMCCLOSE (242) is the report; COMMCLOSE (240), one letter
// shorter, is the command and has no entry.
inline constexpr KVTItemTable kBluetoothItems{kBluetoothItemDecls};

// WM_KVTWIFIINFO.
inline constexpr KVTItemDecl kWifiItemDecls[] = {
    {WPARAM_WIFI_CARDSTATE, KVTItemKind::Value, 0, "card state"},
    {WPARAM_WIFI_CONNECTSTATE, KVTItemKind::Value, 0, "connected"},
    {WPARAM_WIFI_WIFIINFO, KVTItemKind::Value, 0, "Wi-Fi information"},
    {WPARAM_WIFI_NEADKEYINFO, KVTItemKind::Value, 0, "key needed"},
    {WPARAM_WIFI_CURCONNECTINDEX, KVTItemKind::Value, 0, "connected row"},
    {WPARAM_WIFI_CONNECTING, KVTItemKind::Value, 0, "connect state"},
    {WPARAM_WIFI_DISCONNECTING, KVTItemKind::Value, 0, "disconnect state"},
    {WPARAM_WIFI_LISTITEM, KVTItemKind::Kept, sizeof(LISTWIFIITEMINFO), "network"},
    {WPARAM_WIFI_DELLIST, KVTItemKind::Record, sizeof(LISTWIFIITEMINFO), "network gone"},
};
// A listed network is declared Kept and not Record because its address is its identity: the same
// address again means an update, and commands hand it back to the parser. A copy would match
// neither. The address stays good until code 17 names it, so a page must drop its pointer then.
// With code 17 a null lParam is meaningful: every network is gone and every kept pointer with it.
inline constexpr KVTItemTable kWifiItems{kWifiItemDecls};

// WM_KVTREARSEATINFO.
inline constexpr KVTItemDecl kRearSeatItemDecls[] = {
    {WPARAM_REARSEAT_OUTSOURCE, KVTItemKind::Record, sizeof(REARSEATOUTSOURCE), "output sources"},
    {WPARAM_REARSEAT_SOURCEMASK, KVTItemKind::Record, sizeof(REARSEATSOURCEMASK), "source mask"},
};
// The mask is tested by row: a dwMask of 5 (bits 0 and 2) offers the sources of rows 0 and 2 of
// the page's list. A zero in bySecondOutput means there is no AV OUT2, whatever byOut2Key holds.
inline constexpr KVTItemTable kRearSeatItems{kRearSeatItemDecls};

// WM_KVTMCUUPDATEINFO.
inline constexpr KVTItemDecl kMcuUpdateItemDecls[] = {
    {WPARAM_MCUUPDATE_TARGET, KVTItemKind::Value, 0, "target"},
    {WPARAM_MCUUPDATE_MCUSTATUS, KVTItemKind::Value, 0, "status"},
    {WPARAM_MCUUPDATE_ERRORMASK, KVTItemKind::Value, 0, "errors"},
    {WPARAM_MCUUPDATE_T123STATE, KVTItemKind::Value, 0, "T123 step"},
    {WPARAM_MCUUPDATE_T123PROCESS, KVTItemKind::Value, 0, "T123 progress"},
    {WPARAM_MCUUPDATE_8836STATE, KVTItemKind::Value, 0, "8836 step"},
    {WPARAM_MCUUPDATE_PROCESS2, KVTItemKind::Value, 0, "progress 2"},
    {WPARAM_MCUUPDATE_PROCESS3, KVTItemKind::Value, 0, "progress 3"},
    {WPARAM_MCUUPDATE_TARGETMASK, KVTItemKind::Value, 0, "targets"},
    {WPARAM_MCUUPDATE_FINISH, KVTItemKind::Value, 0, "finish"},
};
// Nothing here points to memory, so a handler may keep what it receives. Some values are packed
// and must be split by the reader: an error value of 0x208 has bit 3 set, so its upper part, 0x208
// >> 8 = 2, is the target. Targets are counted in two ways, from 1 in WPARAM_MCUUPDATE_TARGET and
// from bit 0 in the target mask.
inline constexpr KVTItemTable kMcuUpdateItems{kMcuUpdateItemDecls};

// WM_KVTSETTINGINFO: the settings pages declare here the items they read
// (an undeclared item is refused).
inline constexpr KVTItemDecl kSettingItemDecls[] = {
    {WPARAM_SETTING_SYSSWITCHES, KVTItemKind::Record, sizeof(SYSSWITCHINFO), "system switches"},
    {WPARAM_SETTING_SYSINFO, KVTItemKind::Record, sizeof(SYSITEMINFO), "system items shown"},
    {WPARAM_SETTING_VIDEO, KVTItemKind::Record, sizeof(VIDEOSETINFO), "video values"},
    {WPARAM_SETTING_VIDEO2, KVTItemKind::Record, sizeof(VIDEOMODEINFO), "video mode"},
    {WPARAM_SETTING_LIGHTRGB, KVTItemKind::Record, sizeof(LIGHTRGBINFO), "light values"},
    {WPARAM_SETTING_LIGHTPOS, KVTItemKind::Record, sizeof(LIGHTPOSINFO), "light cell"},
    {WPARAM_SETTING_TIMESWITCH1, KVTItemKind::Record, sizeof(int32_t), "time switch 2"},
    {WPARAM_SETTING_TIMESWITCH2, KVTItemKind::Record, sizeof(int32_t), "time switch 3"},
    {WPARAM_SETTING_TIMEFORMAT, KVTItemKind::Record, sizeof(int32_t), "24-hour display"},
    {WPARAM_SETTING_TIMESWITCH3, KVTItemKind::Value, 0, "time switch 4"},
    {WPARAM_SETTING_TIMEZONE, KVTItemKind::Value, 0, "four time switches"},
    // The steering-wheel key page.
    {WPARAM_SETTING_WHEELKEYS, KVTItemKind::Record, sizeof(stFXPBtnsStatus), "wheel keys learned"},
    {WPARAM_SETTING_WHEELMODE, KVTItemKind::Record, sizeof(stFXPModeInfo), "wheel learning mode"},
    {WPARAM_SETTING_WHEELLEARN, KVTItemKind::Record, sizeof(BYTE), "wheel learning state"},
    // The GPS monitor's strings.
    {WPARAM_SETTING_GPSMONITOR, KVTItemKind::Pointers, sizeof(stGpsMonDatas), "GPS monitor"},
    // The car-logo page's table and notice.
    {WPARAM_SETTING_LOGOTABLE, KVTItemKind::Record, sizeof(LOGOTABLEINFO), "car logos offered"},
    {WPARAM_SETTING_LOGONOTICE, KVTItemKind::Value, 0, "car logo notice"},
};
// The time switches come in two forms: codes 8, 9 and 11 point to an int32, while 15 and 16 are
// the flag itself, so reading 15 as a record would follow the address 1. Their labels run one
// ahead of the macro names, so go by the code. ReadData numbers its items separately: 7 is the
// video mode here but the palette cell there. The GPS record holds string objects, and a byte copy
// of it would not carry the texts, hence its own kind.
inline constexpr KVTItemTable kSettingItems{kSettingItemDecls};
