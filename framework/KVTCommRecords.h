// The item codes of the host's communication object (WM_KVTCOMMINFO) and of
// the device parsers' messages that the shell pages read, and the records they
// carry, each record's layout fixed by its offsets. Pages read them from
// lParam, valid only while the handler runs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTMessages.h"
#include "KVTString.h"
#include "Platform.h"

#define WPARAM_COMM_READY 0            // value: 1 once the unit is ready
#define WPARAM_COMM_CURPAGE 3          // CURPAGEINFO: the page on screen changed
#define WPARAM_COMM_STATUSICONS 4      // STATUSICONINFO
#define WPARAM_COMM_DATETIME 6         // DATETIMEINFO
#define WPARAM_COMM_DEVICESTATE 7      // DEVICESTATEINFO
#define WPARAM_COMM_VIDEOLOCK 8        // value: non-zero while video must not be shown (driving)
#define WPARAM_COMM_DVDVIRTSTATE 11    // DVDVIRTMCUSTATE
#define WPARAM_COMM_KEYPADTEXT 14      // text: what the keypad overlay has typed
#define WPARAM_COMM_LANGUAGE 16        // value: language
#define WPARAM_COMM_CURSOURCE 17       // value: current source id in the low byte
#define WPARAM_COMM_SOURCELABEL 21     // value: the source whose label to show, in the low byte
#define WPARAM_COMM_FUNCINFO 160       // FUNCENABLEINFO
#define WPARAM_COMM_FUNSORDER 162      // FUNSORDER
#define WPARAM_COMM_UUID 244           // text: the device identity
#define WPARAM_COMM_CURPAGE2 248       // CURPAGEINFO: the page on screen, when asked
#define WPARAM_COMM_SHOTCUPSTATE 249   // SHOTCUPSTATE
#define WPARAM_COMM_SKINCOLOR 250      // value: skin colour
#define WPARAM_COMM_SKINHUE 192        // value: skin hue in degrees
#define WPARAM_COMM_AUDIOSTATE 255     // AUDIOSTATEINFO
#define WPARAM_COMM_LOGOCHANGED 256    // value: index of the car logo chosen
#define WPARAM_COMM_3GCONNCECT 257     // value: non-zero while 3G is connected
#define WPARAM_COMM_UUID2 3905         // text: the second line of the device identity
// The navigation and system information page's items.
#define WPARAM_COMM_MCUVERSION 2       // text: the microcontroller's version
#define WPARAM_COMM_TCONVERSION 50     // text: the display controller's version
#define WPARAM_COMM_MEDIAVERSION 51    // text: the media version
#define WPARAM_COMM_SERIALNUMBER 251   // text: the unit's serial number
#define WPARAM_COMM_NAVISTATE 253      // NAVISTATEINFO

// Commands of IKVTCommNew::SendCommCmd that the host answers.
#define COMMCMD_SHOTCUPSTATE 13        // (SHOTCUPSTATE*, 0): the shortcut row proposed
#define COMMCMD_LOGOCHOSEN 14          // (index, index): a car logo was chosen
#define COMMCMD_SKINHUE 16             // (hue, hue): the skin colour's hue, 0-360
#define COMMCMD_REQUESTINFO 0xA717     // (code, 0): report item `code`

// Date and time (WPARAM_COMM_DATETIME).
struct DATETIMEINFO {
    int32_t nYear;
    int32_t nMonth;   // 1-12
    int32_t nDay;     // 1-31
    int32_t nHour;    // 0-23
    int32_t nMinute;
    int32_t nSecond;
    BYTE b24Hour;   // non-zero: 24-hour display
    BYTE byReserved[3];
};
static_assert(offsetof(DATETIMEINFO, nMonth) == 4 && offsetof(DATETIMEINFO, nDay) == 8);
static_assert(offsetof(DATETIMEINFO, nHour) == 12 && offsetof(DATETIMEINFO, nMinute) == 16);
static_assert(offsetof(DATETIMEINFO, b24Hour) == 24 && sizeof(DATETIMEINFO) == 28);

// Devices present (WPARAM_COMM_DEVICESTATE): byte 0 bits 7 to 2 flag the
// three disc devices, the iPod, the CD changer and tyre pressure; byte 1 the
// mode (1: enable their launcher buttons by the flags, 2: tip on a press of a
// missing device's button).
struct DEVICESTATEINFO {
    BYTE byDevices;
    BYTE byMode;
};
static_assert(offsetof(DEVICESTATEINFO, byMode) == 1 && sizeof(DEVICESTATEINFO) == 2);

// The navigation program's state (WPARAM_COMM_NAVISTATE): in state
// NAVISTATE_PATHSET the text is the program's path, to its NUL within the
// field.
#define NAVISTATE_PATHSET 6
struct NAVISTATEINFO {
    int32_t nState;
    BYTE byReserved[530];
    WCHAR szPath[260];
};
static_assert(offsetof(NAVISTATEINFO, szPath) == 534 && sizeof(NAVISTATEINFO) == 1056);

// Functions the unit offers (WPARAM_COMM_FUNCINFO): a feature word, four bytes
// of further feature bits and a valid byte.
#pragma pack(push, 1)
struct FUNCENABLEINFO {
    DWORD dwFunc;
    BYTE byFunc[4];
    BYTE bValid;  // non-zero: the bytes before are valid
};
#pragma pack(pop)
static_assert(offsetof(FUNCENABLEINFO, byFunc) == 4 && offsetof(FUNCENABLEINFO, bValid) == 8);
static_assert(sizeof(FUNCENABLEINFO) == 9);

// The launcher's order (WPARAM_COMM_FUNSORDER): key ids in launcher order,
// 0xFF ending the list.
#define FUNSORDER_KEYS 46
#define FUNSORDER_END 0xFF
struct FUNSORDER {
    BYTE byKeys[FUNSORDER_KEYS];
    BYTE byReserved[26];
};
static_assert(offsetof(FUNSORDER, byReserved) == 46 && sizeof(FUNSORDER) == 72);

// The page on screen (WPARAM_COMM_CURPAGE, WPARAM_COMM_CURPAGE2).
struct CURPAGEINFO {
    int32_t nPageID;
    int32_t nSubPageID;
};
static_assert(offsetof(CURPAGEINFO, nSubPageID) == 4 && sizeof(CURPAGEINFO) == 8);

// The status icons (WPARAM_COMM_STATUSICONS): bytes 0-7 show (non-zero) or
// hide eight icons of the status bar; bytes 8-15 are not read.
#define STATUSICON_COUNT 8
struct STATUSICONINFO {
    BYTE byIcons[STATUSICON_COUNT];
    BYTE byReserved[8];
};
static_assert(offsetof(STATUSICONINFO, byReserved) == 8 && sizeof(STATUSICONINFO) == 16);

// The virtual disc's prompt state (WPARAM_COMM_DVDVIRTSTATE).
#define DVDVIRT_MODE_DELETEPROMPT 20
#define DVDVIRT_MODE_DELETECONFIRM 21
#define DVDVIRT_MODE_RECORDPROMPT 22
struct DVDVIRTMCUSTATE {
    int32_t nReserved0;
    int32_t bActive;       // 1: the mode is in force
    int32_t nReserved1[2];
    int32_t nMode;         // DVDVIRT_MODE_*; others no prompt
};
static_assert(offsetof(DVDVIRTMCUSTATE, bActive) == 4 && offsetof(DVDVIRTMCUSTATE, nMode) == 16);
static_assert(sizeof(DVDVIRTMCUSTATE) == 20);

// The audio state (WPARAM_COMM_AUDIOSTATE): byte 3 is the volume's maximum;
// the other bytes are not read.
struct AUDIOSTATEINFO {
    BYTE byReserved0[3];
    BYTE byVolumeMax;
};
static_assert(offsetof(AUDIOSTATEINFO, byVolumeMax) == 3 && sizeof(AUDIOSTATEINFO) == 4);

// The overlays the host asks the overlay page for (WM_KVTTIPINFO, lParam):
// per tip slot a shown flag (non-zero: shown) and an overlay type. Code 1
// asks for every slot; code 0 builds the slot being built again.
#define WPARAM_TIP_REBUILD 0
#define WPARAM_TIP_SHOW 1
#define TIP_SLOTS 3
struct TIPSHOWINFO {
    int32_t m_bShow[TIP_SLOTS];
    int32_t m_nType[TIP_SLOTS];
};
static_assert(offsetof(TIPSHOWINFO, m_nType) == 12 && sizeof(TIPSHOWINFO) == 24);

// The shortcut row (WPARAM_COMM_SHOTCUPSTATE, and the data of command
// COMMCMD_SHOTCUPSTATE): the number of buttons, then their key ids left to
// right; positions from the count on are not used.
#define SHOTCUP_MAX 30
struct SHOTCUPSTATE {
    BYTE byCount;
    BYTE byKeys[SHOTCUP_MAX];
};
static_assert(offsetof(SHOTCUPSTATE, byKeys) == 1 && sizeof(SHOTCUPSTATE) == 31);

// ---- The audio parser (WM_KVTSETAUDIOINFO). Codes 0-17 double as the
// numbers of the sound settings that IKVTSetAudio::SetValue takes.
#define WPARAM_AUDIO_LEVEL0 0          // values: levels of settings 0-3
#define WPARAM_AUDIO_LEVEL1 1
#define WPARAM_AUDIO_LEVEL2 2
#define WPARAM_AUDIO_LEVEL3 3
#define WPARAM_AUDIO_SWITCH4 4         // value: on/off setting 4
#define WPARAM_AUDIO_EQPRESET 5        // value: effect preset 1-5, else none
#define WPARAM_AUDIO_LEVEL6 6          // values: levels of settings 6-11
#define WPARAM_AUDIO_LEVEL7 7
#define WPARAM_AUDIO_LEVEL8 8
#define WPARAM_AUDIO_LEVEL9 9
#define WPARAM_AUDIO_LEVEL10 10
#define WPARAM_AUDIO_LEVEL11 11
#define WPARAM_AUDIO_BALANCE 12        // value: row on the balance/fader grid
#define WPARAM_AUDIO_FADER 13          // value: column on the balance/fader grid
#define WPARAM_AUDIO_VOLUME 14         // value: the volume
#define WPARAM_AUDIO_LEVEL15 15
#define WPARAM_AUDIO_LEVEL16 16
#define WPARAM_AUDIO_SWITCH17 17       // value: on/off setting 17
#define WPARAM_AUDIO_SPECTRUM 223      // 13 bytes: a level per band
#define WPARAM_AUDIO_ALLATBU 224       // STAUDIOATBU
#define WPARAM_AUDIO_CURSOURCE 225     // value: the current audio source
#define WPARAM_AUDIO_SOURCEINFO1 226   // texts: three lines of source information
#define WPARAM_AUDIO_SOURCEINFO2 227
#define WPARAM_AUDIO_SOURCEINFO3 228
#define WPARAM_AUDIO_PINPUSHOWSOURCEINFO 229  // value: 0 the parser composes the lines
#define WPARAM_AUDIO_SPECTRUMSTYLE 230 // value: spectrum style 0-7
#define WPARAM_AUDIO_ALLITEMS 255      // request only: every item
#define WPARAM_AUDIO_ALLATBUEX 0xE001  // STAUDIOATBUEX
#define AUDIO_SPECTRUM_BANDS 13

// The sound processor's capabilities (WPARAM_AUDIO_ALLATBU): fourteen words.
struct STAUDIOATBU {
    BYTE byLevel6Max;      // maximum of settings 6-11
    BYTE byLevelMax;       // maximum of settings 0-2
    BYTE byVolumeMax;      // the volume's maximum
    BYTE byReserved0;
    BYTE byGridSize;       // n: n + 1 positions per axis of the balance/fader grid
    BYTE byLevel3Max;      // maximum of setting 3
    BYTE byReserved1[2];
    int32_t bSetting[4];   // non-zero: settings 0-3 exist
    int32_t bSwitch4;
    int32_t bSwitch17;
    int32_t bEqPreset;     // the effect preset (setting 5)
    int32_t bSetting6;
    int32_t bSetting7;
    int32_t bHasGrid;      // non-zero: the grid (12, 13) and not settings 8-11
    int32_t bKeepTab;
    int32_t nReserved;
};
static_assert(offsetof(STAUDIOATBU, byVolumeMax) == 2 && offsetof(STAUDIOATBU, byGridSize) == 4);
static_assert(offsetof(STAUDIOATBU, bSetting) == 8 && offsetof(STAUDIOATBU, bSwitch4) == 24);
static_assert(offsetof(STAUDIOATBU, bEqPreset) == 32 && offsetof(STAUDIOATBU, bHasGrid) == 44);
static_assert(offsetof(STAUDIOATBU, bKeepTab) == 48 && sizeof(STAUDIOATBU) == 56);

// The extended capabilities (WPARAM_AUDIO_ALLATBUEX): twelve words, of which
// the pages read the extra switch's two.
struct STAUDIOATBUEX {
    int32_t bExtraSwitch;    // non-zero: the sound field's extra switch exists
    int32_t bExtraSwitchOn;  // non-zero: it is on
    int32_t nWords[10];      // read by no page
};
static_assert(offsetof(STAUDIOATBUEX, bExtraSwitch) == 0 && offsetof(STAUDIOATBUEX, bExtraSwitchOn) == 4);
static_assert(sizeof(STAUDIOATBUEX) == 48);

// Audio sources of WPARAM_AUDIO_CURSOURCE.
#define AUDIO_SOURCE_RADIO 0
#define AUDIO_SOURCE_DISC1 1           // the disc player's three media: 1-3
#define AUDIO_SOURCE_DISC3 3
#define AUDIO_SOURCE_CHANGER 4
#define AUDIO_SOURCE_DVDVIRT 5
#define AUDIO_SOURCE_SATRADIO 6
#define AUDIO_SOURCE_IPOD 7
#define AUDIO_SOURCE_BTMUSIC 10
#define AUDIO_SOURCE_CARUSB 14
#define AUDIO_SOURCE_CARBTMUSIC 15
#define AUDIO_SOURCE_ARMPLAY1 21       // the unit's own media player, first and second medium
#define AUDIO_SOURCE_ARMPLAY2 22

// ---- The microcontroller communication parser (WM_KVTMCUCOMMINFO).
#define WPARAM_MCUCOMM_OUTTEMP 546     // MCUOUTTEMPINFO
#define WPARAM_CARUSB_STATE 8          // CARUSB_STATE
#define WPARAM_CARUSB_PLAYINFO 9       // CARUSB_PlayInfo
#define WPARAM_CARUSB_PLAYTIME 10      // CARUSB_PlayInfo: times and progress
#define WPARAM_CARUSB_ID3 11           // CARUSB_PlayInfo: texts
#define WPARAM_CARUSB_INITQUERY 25     // request only
#define WPARAM_CARUSB_KEYSHOW 523      // CARMEDIAKEYSTATE
// The car's own Bluetooth music, in the car player's records.
#define WPARAM_CARBTMUSIC_STATE 27     // CARUSB_STATE
#define WPARAM_CARBTMUSIC_PLAYINFO 12  // CARUSB_PlayInfo
#define WPARAM_CARBTMUSIC_PLAYTIME 39  // CARUSB_PlayInfo: times and progress
// The car phone's music page's own codes.
#define WPARAM_CARBTMUSIC_ICON 6         // a record of 10 bytes or more: byte 9 picks the call icon's image
#define WPARAM_CARBTMUSIC_DEVICENAME 40  // CARBTDEVICENAME
#define WPARAM_CARBTMUSIC_ID3 267        // CARUSB_PlayInfo: texts
#define WPARAM_CARBTMUSIC_KEYSHOW 282    // CARMEDIAKEYSTATE
#define CARBTMUSIC_ICON_SIZE 10
#define MCUCMD_CARBTMUSICKEY 26          // SendData: (key id, key state 1 pressed, 2 held, 0 released)

// The vehicle alert page's requests of the microcontroller parser (the codes
// its tips read; their records follow AIRSYSTEMSTU below).
#define WPARAM_MCUCOMM_AIRINFO 2        // climate
#define WPARAM_MCUCOMM_UINTTEMP 5       // the temperature unit (request only)
#define WPARAM_MCUCOMM_DOORINFO 23      // doors
#define WPARAM_MCUCOMM_TIPINIT 244      // the alert tips set up again (request; answered with a value)
#define WPARAM_MCUCOMM_VOLSTYLE 249     // volume style
#define WPARAM_MCUCOMM_TIRETIP 250      // tyres
#define WPARAM_MCUCOMM_GASSTATION 251   // gas-station buttons
#define WPARAM_MCUCOMM_MCUCTROLTEXT 252 // the microcontroller's text
#define WPARAM_MCUCOMM_WARNINGTIP 500   // warning texts and images

// SendData commands.
#define MCUCMD_KEY 11                  // (key id, key state 1 pressed, 2 held, 0 released)

// The outside temperature (WPARAM_MCUCOMM_OUTTEMP): 255.0 means no reading.
#define MCU_OUTTEMP_NONE 255.0f
struct MCUOUTTEMPINFO {
    BYTE byReserved0[20];
    float fTemperature;
    BYTE byReserved1[28];
    int32_t bFahrenheit;   // non-zero: degrees Fahrenheit
};
static_assert(offsetof(MCUOUTTEMPINFO, fTemperature) == 20 && offsetof(MCUOUTTEMPINFO, bFahrenheit) == 52);
static_assert(sizeof(MCUOUTTEMPINFO) == 56);

// The climate record (WPARAM_MCUCOMM_AIRINFO). Temperatures carry the
// climate controller's codes 253 LOW, 254 HIGH and 255 no value, halved in
// Celsius (126.5, 127.0, 127.5): KVTClimate.h of the vehicle plug-ins reads
// them. The unit alone comes with WPARAM_MCUCOMM_UINTTEMP as the value (0
// Celsius).
struct AIRSYSTEMSTU {
    int32_t nPower;         // 0: the climate system is off
    int32_t nAC;
    int32_t nMax;
    int32_t nMode;          // 0, 1, 2, 3 or 255
    int32_t nModeDetail;
    float fTemp1;
    float fTemp2;
    float fTemp3;
    int32_t nLevel1Max;     // the fan's levels
    int32_t nLevel1;
    BYTE byLevel2Max;
    BYTE byLevel2;
    BYTE byReserved42[10];
    int32_t nFahrenheit;    // 0: Celsius
    int32_t nIndicatorA;
    int32_t nIndicatorB;
    BYTE byModeText;        // selector of a mode text
    BYTE byAuto;            // 0 off, 1-3
    BYTE byReserved66;
    BYTE byIndicatorC;      // airflow flags 67-71
    BYTE byIndicatorD;
    BYTE byIndicatorE;
    BYTE byIndicatorF;
    BYTE byAirflow71;
    BYTE byReserved72[2];
    BYTE byDual;
    BYTE byReserved75[5];
};
static_assert(offsetof(AIRSYSTEMSTU, fTemp1) == 20 && offsetof(AIRSYSTEMSTU, nLevel1Max) == 32 &&
              offsetof(AIRSYSTEMSTU, byLevel2Max) == 40 && offsetof(AIRSYSTEMSTU, nFahrenheit) == 52 &&
              offsetof(AIRSYSTEMSTU, byModeText) == 64 && offsetof(AIRSYSTEMSTU, byIndicatorC) == 67 &&
              offsetof(AIRSYSTEMSTU, byDual) == 74);
static_assert(sizeof(AIRSYSTEMSTU) == 80);

// ---- The vehicle alert page's tip records (WM_KVTMCUCOMMINFO).
// Doors (WPARAM_MCUCOMM_DOORINFO): six pairs of words, one per door; the
// bytes after them are not read by the tips.
#define CARDOOR_PAIRS 6
struct CARDOORPAIR {
    int32_t nFirst;
    int32_t nSecond;
};
struct CARALLDOORINFO {
    CARDOORPAIR pairs[CARDOOR_PAIRS];
    BYTE byReserved[88];
};
static_assert(offsetof(CARALLDOORINFO, pairs[2].nSecond) == 20 && offsetof(CARALLDOORINFO, byReserved) == 48);
static_assert(sizeof(CARALLDOORINFO) == 136);

#pragma pack(push, 1)
// Tyres (WPARAM_MCUCOMM_TIRETIP): a byte pair per tyre (both non-zero: no
// tip for it; a 0: the first picture; a non-zero and b 0: the second).
#define CARTIRE_TYRES 4
struct CARTIRETIPINFO {
    BYTE byTyre[CARTIRE_TYRES][2];
    BYTE byReserved[26];
};
// The volume style (WPARAM_MCUCOMM_VOLSTYLE), received and sent back whole
// (SendData(WPARAM_MCUCOMM_VOLSTYLE, record, 12)): bytes 0-3 the four
// options' states, the rest returned as received.
#define CARVOLSTYLE_OPTIONS 4
struct CARVOLSTYLE {
    BYTE byOption[CARVOLSTYLE_OPTIONS];
    BYTE byReserved[8];
};
// A tip's warning texts and pictures (WPARAM_MCUCOMM_WARNINGTIP): the kind it
// is for, texts of "TipWarning<N>.lng" and images of "TipWarning<M>.KSkin".
struct CARWARNINGTIPINFO {
    BYTE byKind;            // 6-25
    BYTE byReserved[3];
    int32_t nImage;         // image number
    int32_t nLanguageFile;  // N
    int32_t nText;          // text index
    int32_t nSkinFile;      // M
    BYTE byImage2;          // second image (parking tips)
    BYTE byText2;           // second text (parking tips)
};
#pragma pack(pop)
static_assert(offsetof(CARTIRETIPINFO, byReserved) == 8 && sizeof(CARTIRETIPINFO) == 34);
static_assert(offsetof(CARVOLSTYLE, byReserved) == 4 && sizeof(CARVOLSTYLE) == 12);
static_assert(offsetof(CARWARNINGTIPINFO, nImage) == 4 && offsetof(CARWARNINGTIPINFO, nLanguageFile) == 8 &&
              offsetof(CARWARNINGTIPINFO, nText) == 12 && offsetof(CARWARNINGTIPINFO, nSkinFile) == 16 &&
              offsetof(CARWARNINGTIPINFO, byImage2) == 20 && offsetof(CARWARNINGTIPINFO, byText2) == 21);
static_assert(sizeof(CARWARNINGTIPINFO) == 22);

// The gas-station tip's buttons (WPARAM_MCUCOMM_GASSTATION): the list
// button offered and enabled; the bytes between are not read by the tips.
struct CARGASSTATIONINFO {
    int32_t bListOffered;
    BYTE byReserved[28];
    int32_t bListEnabled;
};
static_assert(offsetof(CARGASSTATIONINFO, bListEnabled) == 32 && sizeof(CARGASSTATIONINFO) == 36);

// A time of the car's player: hours 255 = none.
struct PLAYTIME {
    BYTE byHour;
    BYTE byMinute;
    BYTE bySecond;
};
static_assert(offsetof(PLAYTIME, bySecond) == 2 && sizeof(PLAYTIME) == 3);

// The car's player state (WPARAM_CARUSB_STATE).
#pragma pack(push, 1)
struct CARUSB_STATE {
    int32_t nPlayState;    // 0-7
    BYTE m_byRepeat;       // 0-3
    BYTE byShuffle;        // 0-2
    BYTE byPad[2];
    int32_t nDevice;       // 1 USB, 2 iPod, else none
    BYTE bySecondState;    // 1 or 2, else none
};
#pragma pack(pop)
static_assert(offsetof(CARUSB_STATE, m_byRepeat) == 4 && offsetof(CARUSB_STATE, byShuffle) == 5);
static_assert(offsetof(CARUSB_STATE, nDevice) == 8 && offsetof(CARUSB_STATE, bySecondState) == 12);
static_assert(sizeof(CARUSB_STATE) == 13);

// The car's player's title (WPARAM_CARUSB_PLAYINFO, PLAYTIME, ID3). Texts
// are read to their NUL, never past their arrays.
#define CARUSB_NONE 0xFFFF             // no track, count or file number
#define CARUSB_TEXT_CHARS 260
struct CARUSB_PlayInfo {
    int32_t nTrack;
    int32_t nTracks;       // 0 or CARUSB_NONE: none
    int32_t nFile;
    int32_t nProgress;     // 0-100
    int32_t nReserved;
    PLAYTIME tmCurrent;
    PLAYTIME tmTotal;
    WCHAR szText1[CARUSB_TEXT_CHARS];
    WCHAR szText2[CARUSB_TEXT_CHARS];
    WCHAR szText3[CARUSB_TEXT_CHARS];
    WCHAR szName[CARUSB_TEXT_CHARS];
    BYTE byPad[2];
};
static_assert(offsetof(CARUSB_PlayInfo, nProgress) == 12 && offsetof(CARUSB_PlayInfo, tmCurrent) == 20);
static_assert(offsetof(CARUSB_PlayInfo, tmTotal) == 23 && offsetof(CARUSB_PlayInfo, szText1) == 26);
static_assert(offsetof(CARUSB_PlayInfo, szText2) == 546 && offsetof(CARUSB_PlayInfo, szText3) == 1066);
static_assert(offsetof(CARUSB_PlayInfo, szName) == 1586 && sizeof(CARUSB_PlayInfo) == 2108);

// The transport keys offered (WPARAM_CARUSB_KEYSHOW): a flag per key.
#define CARMEDIA_KEYS 17
struct CARMEDIAKEYSTATE {
    BYTE byKeys[CARMEDIA_KEYS];
    BYTE byReserved[6];
};
static_assert(offsetof(CARMEDIAKEYSTATE, byReserved) == 17 && sizeof(CARMEDIAKEYSTATE) == 23);

// ---- The car's own Bluetooth phone (WM_KVTCARBTINFO): a code is
// command << 8 | sub-command.
#define WPARAM_CARBTNEW_SPEEDDIALSTATE 254
#define WPARAM_CARBTNEW_DIALSTATE 512   // CARBTDIALSTATE
#define WPARAM_CARBTNEW_FEATURES 768
#define WPARAM_CARBTNEW_CALLSTATE 1280  // CARBTCALLSTATE
#define WPARAM_CARBTNEW_A2DPSTATE 1536  // CARBTA2DPSTATE
#define WPARAM_CARBTNEW_PAIRING 1792    // CARBTPAIRSTATE
#define WPARAM_CARBTNEW_CALLTIME 2048
#define WPARAM_CARBTNEW_PINCODE 2304    // CARBTPINCODE
#define WPARAM_CARBTNEW_DEVICEINFO 2560  // CARBTDEVICEINFO
#define WPARAM_CARBTNEW_DIALINFO 2816
#define WPARAM_CARBTNEW_DIALNUMBYAPP 3073  // text
#define WPARAM_CARBTNEW_LISTITEM1 3585
#define WPARAM_CARBTNEW_LISTITEM2 3586
#define WPARAM_CARBTNEW_LISTITEM3 3587
#define WPARAM_CARBTNEW_LISTITEM4 3588
#define WPARAM_CARBTNEW_LISTITEM5 3589
#define WPARAM_CARBTNEW_LISTITEM6 3590
#define WPARAM_CARBTNEW_SPEEDDIAL 4064
#define WPARAM_CARBTNEW_VOLUME 4096
#define WPARAM_CARBTNEW_LISTCOUNT0 5120    // values: row counts of lists 0-3
#define WPARAM_CARBTNEW_LISTCOUNT1 5121
#define WPARAM_CARBTNEW_LISTCOUNT2 5122
#define WPARAM_CARBTNEW_LISTCOUNT3 5123
#define WPARAM_CARBTNEW_LISTCOUNT4 5124
#define WPARAM_CARBTNEW_LISTCOUNT5 5125
#define WPARAM_CARBTNEW_PBSYNC 5632
#define WPARAM_CARBTNEW_CONNECTINFO 5888
#define WPARAM_CARBTNEW_SETTINGS 6154
#define WPARAM_CARBTNEW_SYNCNOTICE 6155    // value: bit 0 the sync notice is on

// The hands-free link and the calls (WPARAM_CARBTNEW_CALLSTATE).
#define CARBT_LINK_CONNECTED 2
struct CARBTCALLSTATE {
    BYTE byLinkState;      // 2: connected
    BYTE byDevice;         // 1-based number of the connected paired device; 255 none
    BYTE byCallState1;     // 0 no call, 3 talking, 255 not reported yet
    BYTE byCallState2;
    int32_t bInCall;       // non-zero while a call is in progress
    BYTE byReserved[20];
};
static_assert(offsetof(CARBTCALLSTATE, byCallState2) == 3 && offsetof(CARBTCALLSTATE, bInCall) == 4);
static_assert(sizeof(CARBTCALLSTATE) == 28);

// The phone's state and levels (WPARAM_CARBTNEW_DIALSTATE).
struct CARBTDIALSTATE {
    BYTE byState;          // 2: connected
    BYTE byReserved0;
    BYTE byDialing;        // zero or non-zero: which call button the dial page shows
    BYTE byReserved1[2];
    BYTE byLevelB;         // 0-4
    BYTE byLevelA;         // 0-5
    BYTE byReserved2;
};
static_assert(offsetof(CARBTDIALSTATE, byDialing) == 2 && offsetof(CARBTDIALSTATE, byLevelB) == 5);
static_assert(offsetof(CARBTDIALSTATE, byLevelA) == 6 && sizeof(CARBTDIALSTATE) == 8);

// The car phone's tabs (WPARAM_CARBTNEW_FEATURES): a bit per tab.
struct CARBTFEATURES {
    BYTE byMask;
    BYTE byReserved;
};
static_assert(sizeof(CARBTFEATURES) == 2);

// The phonebook's synchronisation (WPARAM_CARBTNEW_PBSYNC): 0-2 a text,
// a larger value no notice.
struct CARBTPBSYNC {
    BYTE m_byPBSyn;
};
static_assert(sizeof(CARBTPBSYNC) == 1);

// A connect notice (WPARAM_CARBTNEW_CONNECTINFO).
struct CARBTCONNECTINFO {
    BYTE byShow;           // non-zero: shown
    BYTE byKind;           // 0, or 1-4; another value: the report is ignored
    BYTE byReserved[2];
    int32_t nText;         // 0-6: the notice's text
};
static_assert(offsetof(CARBTCONNECTINFO, nText) == 4 && sizeof(CARBTCONNECTINFO) == 8);

// The talk times of both calls (WPARAM_CARBTNEW_CALLTIME).
struct CARBTCALLTIME {
    BYTE byReserved1[3];
    BYTE byHour1, byMinute1, bySecond1;
    BYTE byReserved2[3];
    BYTE byHour2, byMinute2, bySecond2;
};
static_assert(offsetof(CARBTCALLTIME, byHour1) == 3 && offsetof(CARBTCALLTIME, byHour2) == 9);
static_assert(sizeof(CARBTCALLTIME) == 12);

// Names and numbers of both calls (WPARAM_CARBTNEW_DIALINFO).
#define CARBT_TEXT_MAX 260
struct CARBTDIALINFO {
    WCHAR szName1[CARBT_TEXT_MAX];
    WCHAR szName2[CARBT_TEXT_MAX];
    WCHAR szNumber1[CARBT_TEXT_MAX];
    WCHAR szNumber2[CARBT_TEXT_MAX];
};
static_assert(offsetof(CARBTDIALINFO, szName2) == 520 && offsetof(CARBTDIALINFO, szNumber1) == 1040);
static_assert(offsetof(CARBTDIALINFO, szNumber2) == 1560 && sizeof(CARBTDIALINFO) == 2080);

// One speed-dial entry: used when its name or its number is not empty.
struct CARBTSPEEDDIALENTRY {
    WCHAR szName[CARBT_TEXT_MAX];
    WCHAR szNumber[CARBT_TEXT_MAX];
};
static_assert(offsetof(CARBTSPEEDDIALENTRY, szNumber) == 520 && sizeof(CARBTSPEEDDIALENTRY) == 1040);

// The speed-dial table (WPARAM_CARBTNEW_SPEEDDIAL): entries 1-16;
// WPARAM_CARBTNEW_SPEEDDIALSTATE carries the eight of the tab shown.
#define CARBT_SPEEDDIAL_ENTRIES 16
#define CARBT_SPEEDDIAL_TAB 8
struct CARBTSPEEDDIAL {
    CARBTSPEEDDIALENTRY entries[CARBT_SPEEDDIAL_ENTRIES];
};
static_assert(sizeof(CARBTSPEEDDIAL) == 16640);

// The devices connected to the car phone (WPARAM_CARBTMUSIC_DEVICENAME): ten
// texts of CARBT_TEXT_MAX, of which the first two are read.
struct CARBTDEVICENAME {
    WCHAR szMusicName[CARBT_TEXT_MAX];      // for music
    WCHAR szHandsFreeName[CARBT_TEXT_MAX];  // for calls
    WCHAR szOther[8][CARBT_TEXT_MAX];
};
static_assert(offsetof(CARBTDEVICENAME, szHandsFreeName) == 520 && sizeof(CARBTDEVICENAME) == 5200);

// A row of the phonebook or of a call list (WPARAM_CARBTNEW_LISTITEM1-4),
// or a contact's details (WPARAM_CARBTNEW_LISTITEM6): five texts and, on a
// call list, the call's date and time.
#define CARBT_LIST_TEXTS 5
#pragma pack(push, 1)
struct CARBTLISTITEM {
    int32_t nReserved;
    int32_t nRow;
    WCHAR szText[CARBT_LIST_TEXTS][CARBT_TEXT_MAX];  // the name, then numbers or other texts
    BYTE byReserved;
    BYTE byMonth;     // 1-12
    BYTE byDay;
    BYTE byHour;
    BYTE byMinute;
    BYTE bySecond;
};
#pragma pack(pop)
static_assert(offsetof(CARBTLISTITEM, nRow) == 4 && offsetof(CARBTLISTITEM, szText) == 8);
static_assert(offsetof(CARBTLISTITEM, szText[1]) == 528 && offsetof(CARBTLISTITEM, szText[4]) == 2088);
static_assert(offsetof(CARBTLISTITEM, byMonth) == 2609 && offsetof(CARBTLISTITEM, bySecond) == 2613);
static_assert(sizeof(CARBTLISTITEM) == 2614);

// The phonebook's letter index (WPARAM_CARBTNEW_LISTCOUNT5): groups 0-25 the
// letters A-Z, 26 and 27 the two after; 28 and 29 unused.
#define CARBT_PB_GROUPS 30
struct CARBTPBINDEX {
    int32_t nCount[CARBT_PB_GROUPS];  // contacts in the group
    int32_t nFirst[CARBT_PB_GROUPS];  // the list row of its first contact
};
static_assert(offsetof(CARBTPBINDEX, nFirst) == 120 && sizeof(CARBTPBINDEX) == 240);
// ---- The car phone's pairing, settings and volume items.
// The paired devices and the car (WPARAM_CARBTNEW_DEVICEINFO): names of the
// devices 1-7 (empty: a free slot), the car's own Bluetooth name; the other
// texts are not read.
#define CARBT_PAIRED_DEVICES 7
struct CARBTDEVICEINFO {
    WCHAR szDevice[CARBT_PAIRED_DEVICES][CARBT_TEXT_MAX];
    WCHAR szCarName[CARBT_TEXT_MAX];
    WCHAR szReserved[10][CARBT_TEXT_MAX];
};
static_assert(offsetof(CARBTDEVICEINFO, szCarName) == 3640 && sizeof(CARBTDEVICEINFO) == 9360);

// The music link (WPARAM_CARBTNEW_A2DPSTATE), as the call state's first two
// bytes are the hands-free link.
struct CARBTA2DPSTATE {
    BYTE byLinkState;      // 2: connected
    BYTE byDevice;         // 1-based number of the connected paired device
};
static_assert(sizeof(CARBTA2DPSTATE) == 2);

// A pairing in progress (WPARAM_CARBTNEW_PAIRING): 0 none, 1-4 under way,
// 5 waiting for the user's confirmation, 6 paired, 7 failed.
struct CARBTPAIRSTATE {
    BYTE byState;
};
static_assert(sizeof(CARBTPAIRSTATE) == 1);

// The car's PIN and a pairing's confirmation code (WPARAM_CARBTNEW_PINCODE):
// a digit 0-9 per byte.
struct CARBTPINCODE {
    BYTE byPin[4];
    BYTE byReserved[4];
    BYTE byConfirm[6];
};
static_assert(offsetof(CARBTPINCODE, byConfirm) == 8 && sizeof(CARBTPINCODE) == 14);

// The car phone's settings (WPARAM_CARBTNEW_SETTINGS): a flag per settings
// button, and whether the car offers music (A2DP).
struct CARBTSETTINGS {
    BYTE byButton1;        // 22988
    BYTE byButton2;        // 22989
    BYTE byButton3;        // 22986
    BYTE byButton4;        // 22987
    BYTE byA2DP;
};
static_assert(offsetof(CARBTSETTINGS, byA2DP) == 4 && sizeof(CARBTSETTINGS) == 5);

// The car phone's volume lines (WPARAM_CARBTNEW_VOLUME): a text each.
#define CARBT_VOLUME_LINES 12
#define CARBT_VOLUME_TEXT_MAX 261
struct CARBTVOLUMEENTRY {
    BYTE byReserved[2];
    WCHAR szText[CARBT_VOLUME_TEXT_MAX];
};
static_assert(offsetof(CARBTVOLUMEENTRY, szText) == 2 && sizeof(CARBTVOLUMEENTRY) == 524);
struct CARBTVOLUMEINFO {
    CARBTVOLUMEENTRY entries[CARBT_VOLUME_LINES];
};
static_assert(sizeof(CARBTVOLUMEINFO) == 6288);

// Sent with SendData: connect a paired device's profiles (command 3, with
// its length), a new PIN (command 1, sent with length 0); command 4 deletes
// a pairing, the device number as the value.
#define CARBT_CMD_SETPIN 1
#define CARBT_CMD_CONNECT 3
#define CARBT_CMD_DELETE 4
struct CARBTCONNECTREQ {
    BYTE byDevice;         // 1-7
    BYTE byReserved0[3];
    int32_t bHFP;
    int32_t bA2DP;
    BYTE byReserved1[8];
};
static_assert(offsetof(CARBTCONNECTREQ, bHFP) == 4 && offsetof(CARBTCONNECTREQ, bA2DP) == 8);
static_assert(sizeof(CARBTCONNECTREQ) == 20);
struct CARBTSETPIN {
    BYTE byPin[4];
    BYTE byReserved[12];
};
static_assert(sizeof(CARBTSETPIN) == 16);

// ---- The unit's Bluetooth module (WM_KVTBLUETOOTHINFO).
#define WPARAM_BT_STATE 2              // value: 0 none, 1 connecting, 2 connected, 3-4 call set up, 5 call
#define WPARAM_BT_CALLTEXT1 3          // text
#define WPARAM_BT_DAILNUM 4            // text
#define WPARAM_BT_DEVICENAME 5         // text
#define WPARAM_BT_PINCODE 6            // text
#define WPARAM_BT_CALLTEXT2 7          // text
#define WPARAM_BT_CALLTIME 8           // value: seconds
#define WPARAM_BT_LISTITEM 9
#define WPARAM_BT_SHOWKEYBD 10
#define WPARAM_BT_AUTOCONNECT 11
#define WPARAM_BT_SETTINGSWITCH2 12
#define WPARAM_BT_PAIRPROGRESS 13
#define WPARAM_BT_A2DPSTATE 14
#define WPARAM_BT_DIALSWITCH 16
#define WPARAM_BT_DIALTOGGLE 17
#define WPARAM_BT_CAPSLOCK 18
#define WPARAM_BT_LISTCOUNT 19
#define WPARAM_BT_CURPAIRINDEX 20
#define WPARAM_BT_PAIRDONE 21
#define WPARAM_BT_LISTEND 25
#define WPARAM_BT_MODULETEXT 26        // text
#define WPARAM_BT_CLEARLIST 27
#define WPARAM_BT_SETTINGSWITCH3 29
#define WPARAM_BT_MODULETYPE 32
#define WPARAM_BT_INQUIRYSTATE 33
#define WPARAM_BT_INQUIRYITEM 34
#define WPARAM_BT_LISTLOADSTART 36
#define WPARAM_BT_SPEEDDIALLIST 37
#define WPARAM_BT_SPEEDDIALCALL 38     // SendCmdEx commands only
#define WPARAM_BT_SPEEDDIALDEL 39
#define WPARAM_BT_SPEEDDIALADD 40
#define WPARAM_BT_PHONELEVELA 48       // value: 0-5
#define WPARAM_BT_PHONELEVELB 49       // value: 0-5
#define WPARAM_BT_PHONELOADSTATE 53
#define WPARAM_BT_SERVICENOTICE 63     // value: a text number of "TelSoTipInfo.lng"
#define WPARAM_BT_PHONEBOOKBATCH 64
#define WPARAM_BT_VOICEASSIST 65        // value: the voice assistant's state
#define WPARAM_BT_IVT_MORECALLINFO 96
#define WPARAM_BT_COMMCLOSE 240      // SendCmdEx(WM_KVTBLUETOOTHINFO, 240, 0): give up the module's serial port
#define WPARAM_BT_MICROGAIN 241
#define WPARAM_BT_COMMCCLOSE 242     // value: the module's serial port is released
#define WPARAM_BT_MORECALLINFO 245
#define WPARAM_BT_VERSION 30           // text: the Bluetooth module's version

// The calls the phone holds, for the dial page's call panel, in two forms
// (WPARAM_BT_MORECALLINFO: two entries; WPARAM_BT_IVT_MORECALLINFO: five).
// A count below 1 means no call panel; the party texts are read within their
// fields (ReadBoundedField).
#define MORECALL_TEXT_CHARS 260
#define MORECALL_ENTRIES 2
#define IVT_MORECALL_ENTRIES 5
struct MORECALLENTRY {
    int32_t nMark;     // non-zero: the slot is marked (disabled)
    int32_t nPresent;  // non-zero: the slot is in use
    WCHAR szParty2[MORECALL_TEXT_CHARS];  // shown when the first is empty
    WCHAR szParty1[MORECALL_TEXT_CHARS];
};
struct MORECALLINFO {
    BYTE byReserved[8];
    int32_t nCalls;
    MORECALLENTRY entries[MORECALL_ENTRIES];
};
static_assert(offsetof(MORECALLENTRY, szParty2) == 8 && offsetof(MORECALLENTRY, szParty1) == 528);
static_assert(sizeof(MORECALLENTRY) == 1048);
static_assert(offsetof(MORECALLINFO, nCalls) == 8 && offsetof(MORECALLINFO, entries) == 12);
static_assert(sizeof(MORECALLINFO) == 12 + 2 * 1048);

struct IVT_MORECALLENTRY {
    BYTE byReserved[4];
    int32_t nState;  // the call's state 0-5
    BYTE byMark;     // non-zero: the slot is marked (disabled)
    BYTE byInUse;    // non-zero: the entry is a call
    WCHAR szParty1[MORECALL_TEXT_CHARS];
    WCHAR szParty2[MORECALL_TEXT_CHARS];  // shown when the first is empty
};
struct IVT_MORECALLINFO {
    int32_t nCalls;
    IVT_MORECALLENTRY entries[IVT_MORECALL_ENTRIES];
};
static_assert(offsetof(IVT_MORECALLENTRY, nState) == 4 && offsetof(IVT_MORECALLENTRY, byMark) == 8);
static_assert(offsetof(IVT_MORECALLENTRY, byInUse) == 9 && offsetof(IVT_MORECALLENTRY, szParty1) == 10);
static_assert(offsetof(IVT_MORECALLENTRY, szParty2) == 530 && sizeof(IVT_MORECALLENTRY) == 1052);
static_assert(offsetof(IVT_MORECALLINFO, entries) == 4 && sizeof(IVT_MORECALLINFO) == 4 + 5 * 1052);

// A row of a list the Bluetooth parser fills (WPARAM_BT_LISTITEM: paired
// devices, contacts, calls; WPARAM_BT_INQUIRYITEM: devices found). Texts are
// read within their fields, up to the first NUL (ReadBoundedText).
#define BT_LIST_PAIRED 0      // m_CurList: paired devices
#define BT_LIST_CONTACTS1 1   //   the two contacts lists
#define BT_LIST_CONTACTS2 2
#define BT_LIST_CALLS1 3      //   the three call lists
#define BT_LIST_CALLS2 4
#define BT_LIST_CALLS3 5
#define BT_LIST_FOUND 6       //   device search results
#define BT_DEVICENAME_CHARS 66
#define BT_NUMBER_CHARS 132
#define BT_NAME_CHARS 132
struct BtListItem {
    int32_t m_CurList;
    BYTE byReserved0[4];
    uint32_t m_uIndex;      // the row, from 1: appended past the list's end, else row m_uIndex - 1 replaced
    int32_t m_nEntryKind;   // the call log and phonebook take a row of kind 4 only
    BYTE byReserved1[4];
    WCHAR m_szDeviceName[BT_DEVICENAME_CHARS];  // lists 0 and 6
    WCHAR m_szNumber[BT_NUMBER_CHARS];          // contacts and call lists
    WCHAR m_szName[BT_NAME_CHARS];              // contacts and call lists; empty: the number shows
};
static_assert(offsetof(BtListItem, m_uIndex) == 8 && offsetof(BtListItem, m_nEntryKind) == 12);
static_assert(offsetof(BtListItem, m_szDeviceName) == 20 && offsetof(BtListItem, m_szNumber) == 152);
static_assert(offsetof(BtListItem, m_szName) == 416 && sizeof(BtListItem) == 680);

// One entry of the speed-dial table (16 in a row with WPARAM_BT_SPEEDDIALLIST;
// one handed with SendCmdEx(WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALADD, entry)).
// Empty when both texts are.
#define SPEEDDIAL_TEXT_CHARS 260
#define SPEEDDIAL_ENTRIES 16
struct SPEEDDIALENTRY {
    WCHAR szName[SPEEDDIAL_TEXT_CHARS] = {};
    WCHAR szNumber[SPEEDDIAL_TEXT_CHARS] = {};
};
static_assert(offsetof(SPEEDDIALENTRY, szNumber) == 520 && sizeof(SPEEDDIALENTRY) == 1040);

// The speed-dial table (WPARAM_BT_SPEEDDIALLIST): entry i is position i.
struct SPEEDDIALTABLE {
    SPEEDDIALENTRY entries[SPEEDDIAL_ENTRIES];
};
static_assert(sizeof(SPEEDDIALTABLE) == 16640);

// A batch of contacts (WPARAM_BT_PHONEBOOKBATCH): m_uCount entries of 528
// bytes from byte 4, a record sized by its count (declared counted: what a
// sender hands holds every entry counted). Texts are read within their
// fields, up to the first NUL.
#define PHONEBOOK_NUMBER_CHARS 132
#define PHONEBOOK_NAME_CHARS 64
struct PHONEBOOKENTRY {
    BYTE byReserved[136];
    WCHAR szNumber[PHONEBOOK_NUMBER_CHARS];
    WCHAR szName[PHONEBOOK_NAME_CHARS];
};
static_assert(offsetof(PHONEBOOKENTRY, szNumber) == 136 && offsetof(PHONEBOOKENTRY, szName) == 400);
static_assert(sizeof(PHONEBOOKENTRY) == 528);
struct PHONEBOOKBATCH {
    uint32_t m_uCount;
    // Entry n < m_uCount, right after the count.
    const PHONEBOOKENTRY& Entry(uint32_t n) const { return reinterpret_cast<const PHONEBOOKENTRY*>(this + 1)[n]; }
    PHONEBOOKENTRY& Entry(uint32_t n) { return reinterpret_cast<PHONEBOOKENTRY*>(this + 1)[n]; }
    // The bytes of a batch of n entries.
    static size_t SizeFor(uint32_t n) { return sizeof(PHONEBOOKBATCH) + size_t(n) * sizeof(PHONEBOOKENTRY); }
};
static_assert(sizeof(PHONEBOOKBATCH) == 4);

// ---- Wi-Fi (WM_KVTWIFIINFO).
#define WPARAM_WIFI_CARDSTATE 1        // value
#define WPARAM_WIFI_CONNECTSTATE 2     // value: non-zero while connected
#define WPARAM_WIFI_WIFIINFO 3         // asked by the Wi-Fi page; not handled
#define WPARAM_WIFI_NEADKEYINFO 4      // asked by the Wi-Fi page; not handled
#define WPARAM_WIFI_CURCONNECTINDEX 5  // value: the connected network's row
#define WPARAM_WIFI_CONNECTING 6       // value: connect state 0, 1 (connected) or 2 (in progress)
#define WPARAM_WIFI_DISCONNECTING 7    // value: disconnect state 0, 1 (done) or 2 (in progress)
#define WPARAM_WIFI_LISTITEM 16        // record LISTWIFIITEMINFO: a network added or updated
#define WPARAM_WIFI_DELLIST 17         // record LISTWIFIITEMINFO: that network gone; 0: every one
// The Wi-Fi parser's commands (IKVTWifiInfo::SendCmd(WM_KVTWIFIINFO, code, data)).
#define WIFICMD_CONNECT 1     // the network's record (its key in tchKey when it needs one)
#define WIFICMD_COMMAND2 2    // 0
#define WIFICMD_COMMAND5 5    // a saved network's record
#define WIFICMD_PAGESHOWN 6   // 1 shown, 0 hidden
#define WIFI_TEXT_CHARS 260
// One network. The parser owns it and keeps a listed one at one address
// until it reports it gone (code 17): it names an update by sending the same
// address again, and takes the address back in commands. A page writes only
// tchKey.
struct LISTWIFIITEMINFO {
    int32_t nIndex;                  // the row the network was added at
    WCHAR tchName[WIFI_TEXT_CHARS];  // zero-terminated
    WCHAR tchKey[WIFI_TEXT_CHARS];   // the key a page writes before connecting
    int32_t bSaved;                  // non-zero: the key is known
    int32_t nAuthMode;               // 0 open, 1 shared, 3 WPA, 4 WPA PSK, 5 WPA None, 6 WPA2, 7 WPA2 PSK
    int32_t nEncryption;             // 0 WEP, 1 none, other: the WPA family
    int32_t nSignal;                 // dBm
};
static_assert(offsetof(LISTWIFIITEMINFO, tchName) == 4 && offsetof(LISTWIFIITEMINFO, tchKey) == 524);
static_assert(offsetof(LISTWIFIITEMINFO, bSaved) == 1044 && offsetof(LISTWIFIITEMINFO, nAuthMode) == 1048);
static_assert(offsetof(LISTWIFIITEMINFO, nEncryption) == 1052 && offsetof(LISTWIFIITEMINFO, nSignal) == 1056);
static_assert(sizeof(LISTWIFIITEMINFO) == 1060);

// ---- The rear-seat parser (WM_KVTREARSEATINFO).
#define WPARAM_REARSEAT_OUTSOURCE 2    // record REARSEATOUTSOURCE
#define WPARAM_REARSEAT_SOURCEMASK 3   // record REARSEATSOURCEMASK
// The key ids of the sources on AV OUT1 and AV OUT2 (0: none).
struct REARSEATOUTSOURCE {
    BYTE byOut1Key;
    BYTE byOut2Key;
};
static_assert(offsetof(REARSEATOUTSOURCE, byOut2Key) == 1 && sizeof(REARSEATOUTSOURCE) == 2);
// The sources the unit offers (bit i: the source of the i-th row of the
// page's mask list) and whether it has AV OUT2.
struct REARSEATSOURCEMASK {
    uint32_t dwMask;
    BYTE byReserved[4];
    BYTE bySecondOutput;  // 0: AV OUT1 only
    BYTE byPad[3];
};
static_assert(offsetof(REARSEATSOURCEMASK, bySecondOutput) == 8 && sizeof(REARSEATSOURCEMASK) == 12);

// ---- The microcontroller update parser (WM_KVTMCUUPDATEINFO): plain values.
#define WPARAM_MCUUPDATE_TARGET 8        // target being updated, 1-4 for A-D
#define WPARAM_MCUUPDATE_MCUSTATUS 16    // 2 updating, 3 done, 4-8 and 255 results, 9 T123 step, 10 8836 step
#define WPARAM_MCUUPDATE_ERRORMASK 18    // bits 0-3; with bit 3 the target in bits 8 and up
#define WPARAM_MCUUPDATE_T123STATE 224   // T123 step number
#define WPARAM_MCUUPDATE_T123PROCESS 225 // progress 0-100
#define WPARAM_MCUUPDATE_8836STATE 226   // 8836 step number; 6 may be retried
#define WPARAM_MCUUPDATE_PROCESS2 227    // progress 0-100
#define WPARAM_MCUUPDATE_PROCESS3 228    // progress 0-100
#define WPARAM_MCUUPDATE_TARGETMASK 254  // bit i (0-5): target i is offered
#define WPARAM_MCUUPDATE_FINISH 255      // final progress

// ---- The settings parser (WM_KVTSETTINGINFO).
#define WPARAM_SETTING_SYSSWITCHES 1   // SYSSWITCHINFO
#define WPARAM_SETTING_VIDEO 2         // video settings
#define WPARAM_SETTING_LIGHTRGB 3      // light colour values
#define WPARAM_SETTING_WHEELKEYS 4     // steering-wheel key states
#define WPARAM_SETTING_WHEELMODE 5     // steering-wheel learning mode
#define WPARAM_SETTING_VIDEO2 7        // video mode
#define WPARAM_SETTING_TIMESWITCH1 8   // date and time switch
#define WPARAM_SETTING_TIMESWITCH2 9   // date and time switch
#define WPARAM_SETTING_LIGHTPOS 10     // light colour position
#define WPARAM_SETTING_TIMEFORMAT 11   // 24-hour flag
#define WPARAM_SETTING_LOGOTABLE 14    // car-logo table
#define WPARAM_SETTING_TIMESWITCH3 15  // date and time switch (the flag itself)
#define WPARAM_SETTING_TIMEZONE 16     // date and time switch layout (the flag itself)
#define WPARAM_SETTING_LOGONOTICE 19   // custom logo notice
#define WPARAM_SETTING_SYSINFO 32      // system information record
#define WPARAM_SETTING_WHEELLEARN 239  // steering-wheel learning progress
#define WPARAM_SETTING_GPSMONITOR 254  // GPS monitor data

// The system switches (WPARAM_SETTING_SYSSWITCHES, and ReadData item 0).
#define SYSSWITCH_CLOCK 1              // non-zero: the status bar shows the clock
struct SYSSWITCHINFO {
    int32_t nState[17];
};
static_assert(sizeof(SYSSWITCHINFO) == 68);

// Which items the system page shows (WPARAM_SETTING_SYSINFO): non-zero
// shown. bShow[0-9] the switch rows of SYSSWITCHINFO's states 0-9,
// bShow[11-14] the four colour presets, bShow[15] the hue slider group.
struct SYSITEMINFO {
    int32_t bShow[16];
    BYTE byReserved[4];
};
static_assert(sizeof(SYSITEMINFO) == 68 && offsetof(SYSITEMINFO, byReserved) == 64);
// ReadData's items, numbered apart from the message's codes.
#define SETTINGDATA_SYSSWITCHES 0      // SYSSWITCHINFO
#define SETTINGDATA_LIGHTRGB 6         // LIGHTRGBINFO
#define SETTINGDATA_LIGHTPOS 7         // LIGHTPOSINFO
// SendData's items.
#define SETTINGSEND_VIDEO1 1           // value of video row 1 (2, 3: rows 2, 3)
#define SETTINGSEND_LIGHTPOS 5         // pointer to LIGHTPOSINFO: the palette cell picked
// A value a row leaves as it is (VIDEOSETINFO, LIGHTRGBINFO, LIGHTPOSINFO).
#define SETTING_VALUE_NONE (-1)

// The video picture values (WPARAM_SETTING_VIDEO): rows 1-3, 0-100.
struct VIDEOSETINFO {
    int32_t nReserved;
    int32_t nValue[3];
};
static_assert(sizeof(VIDEOSETINFO) == 16 && offsetof(VIDEOSETINFO, nValue) == 4);
// The video mode (WPARAM_SETTING_VIDEO2): 1-4, other values none.
struct VIDEOMODEINFO {
    int32_t nMode;
};
static_assert(sizeof(VIDEOMODEINFO) == 4);
// The tri-colour light's values (WPARAM_SETTING_LIGHTRGB): rows 1-3, 0-100.
struct LIGHTRGBINFO {
    int32_t nValue[3];
};
static_assert(sizeof(LIGHTRGBINFO) == 12);
// The light's palette cell (WPARAM_SETTING_LIGHTPOS): column and row 0-7;
// column LIGHTPOS_NOCELL hides the marker.
#define LIGHTPOS_NOCELL 255
struct LIGHTPOSINFO {
    int32_t nColumn;
    int32_t nRow;
};
static_assert(sizeof(LIGHTPOSINFO) == 8 && offsetof(LIGHTPOSINFO, nRow) == 4);

// The date and time page: its switch states (WPARAM_SETTING_TIMESWITCH1,
// TIMESWITCH2 and TIMEFORMAT carry a pointer to an int32, non-zero on;
// TIMESWITCH3 and TIMEZONE the flag itself), the same states read at once,
// and the date and time or the time zone set.
#define SETTINGDATA_TIMESWITCH2 3      // int32: the state code 9 reports
#define SETTINGDATA_TIMESWITCH1 4      // int32: the state code 8 reports
#define SETTINGDATA_TIMEFORMAT 9       // int32: non-zero 24-hour display
#define SETTINGSEND_DATETIME 4         // (0, TIMESETINFO*): the date and time set
#define SETTINGSEND_TIMEZONE 6         // (offset, offset): the zone's place in the UTC offset table
struct TIMESETINFO {
    int32_t nYear;      // years since 2000
    int32_t nMonth;     // 1-12
    int32_t nDay;       // 1-31
    int32_t nHour;      // 0-23
    int32_t nMinute;    // 0-59
    int32_t nReserved;  // -1
};
static_assert(offsetof(TIMESETINFO, nMonth) == 4 && offsetof(TIMESETINFO, nDay) == 8);
static_assert(offsetof(TIMESETINFO, nHour) == 12 && offsetof(TIMESETINFO, nMinute) == 16);
static_assert(offsetof(TIMESETINFO, nReserved) == 20 && sizeof(TIMESETINFO) == 24);

// ---- The older vehicle page set's items of the microcontroller parser
// (WM_KVTMCUCOMMINFO, page 87).
#define WPARAM_MCUCOMM_UINTMILE 3       // the distance unit, a value: 0 km, 1 miles
#define WPARAM_MCUCOMM_UINTFUEL 4       // the consumption unit, a value: 0 L/100km, 1 mpg(US), 2 mpg(UK), 3 km/L
#define WPARAM_MCUCOMM_OILINFO 20       // CAROILROADLICHENGINFO
#define WPARAM_MCUCOMM_WARNREC 245      // STRUCT_CARINFOREC, a bit per warning
#define WPARAM_MCUCOMM_STATEREC 246     // STRUCT_CARINFOREC, two bits per state
#define WPARAM_MCUCOMM_FUNCFLAGS 247    // MCUCOMM_FUNCFLAGS_SIZE bytes: bit i of byte 0 offers sub page i + 2
#define WPARAM_CARCONTRLSYSINFO 248     // QORC4CARSETINFO
#define MCUCOMM_FUNCFLAGS_SIZE 8

// Fuel and trip (WPARAM_MCUCOMM_OILINFO): eight values shown as they come,
// and the trip memory shown (0, 1 or 2).
struct CAROILROADLICHENGINFO {
    int32_t nValue0;
    int32_t nValue4;
    int32_t nValue8;
    float fValue12;
    float fValue16;
    float fValue20;
    int32_t nUnused24;
    int32_t nValue28;
    int32_t nValue32;
    BYTE byTripMemory;
    BYTE byUnused37[43];
};
static_assert(offsetof(CAROILROADLICHENGINFO, fValue12) == 12 && offsetof(CAROILROADLICHENGINFO, nValue28) == 28 &&
              offsetof(CAROILROADLICHENGINFO, byTripMemory) == 36);
static_assert(sizeof(CAROILROADLICHENGINFO) == 80);

// The car's control-system settings (WPARAM_CARCONTRLSYSINFO): one byte a
// field (switch states, three-way choices 1-3, on/off images, small numbers).
#define QORC4CARSET_SIZE 42
struct QORC4CARSETINFO {
    BYTE byValue[QORC4CARSET_SIZE];
};
static_assert(sizeof(QORC4CARSETINFO) == 42);

// Active warnings or states (WPARAM_MCUCOMM_WARNREC, WPARAM_MCUCOMM_STATEREC):
// a bitmap, bit k of byte j being (byte >> k) & 1.
#define CARINFOREC_BYTES 50
struct STRUCT_CARINFOREC {
    BYTE byBitmap[CARINFOREC_BYTES];
};
static_assert(sizeof(STRUCT_CARINFOREC) == 50);

// The steering-wheel key page: which keys hold a learned code
// (WPARAM_SETTING_WHEELKEYS, ReadData's item SETTINGDATA_WHEELKEYS), the
// learning mode (WPARAM_SETTING_WHEELMODE, SETTINGDATA_WHEELMODE) and the
// learning progress (WPARAM_SETTING_WHEELLEARN: a pointer to one byte, 0-10).
#define SETTINGDATA_WHEELKEYS 5        // stFXPBtnsStatus
#define SETTINGDATA_WHEELMODE 8        // stFXPModeInfo
#define SETTINGDATA_WHEELEXTRA 10      // int32, not shown
#define WHEELKEY_FIRST 24              // the key of stFXPBtnsStatus' first field
#define WHEELKEY_COUNT 10              // keys 24-33
struct stFXPBtnsStatus {
    int32_t nLearned[WHEELKEY_COUNT];  // field i: key 24 + i holds a code (non-zero)
    int32_t nExtra;                    // handed to the command button, not shown
};
static_assert(offsetof(stFXPBtnsStatus, nExtra) == 40 && sizeof(stFXPBtnsStatus) == 44);
// The mode record: 28 bytes the page never reads, then the mode (0, 1, 2).
struct stFXPModeInfo {
    BYTE byOpaque[28];
    int32_t nMode;
};
static_assert(offsetof(stFXPModeInfo, nMode) == 28 && sizeof(stFXPModeInfo) == 32);
#define WHEELLEARN_LAST 10             // the learning progress' last state

// The GPS monitor's data (WPARAM_SETTING_GPSMONITOR): six strings of the
// parser (a record with pointers: only a device or a test makes one), each
// read to its NUL and at most KVT_TEXT_MAX characters.
struct stGpsMonDatas {
    CKVTString strMonitor;    // the receiver's monitor text
    CKVTString strReserved;   // shown nowhere
    CKVTString strValue[4];   // the four values, each after its caption
};

// The car-logo table (WPARAM_SETTING_LOGOTABLE): entry j non-zero when
// built-in logo j is offered. The notice (WPARAM_SETTING_LOGONOTICE) is a
// value: its low byte 1 shows it, any other hides it.
#define LOGOTABLE_ENTRIES 108
struct LOGOTABLEINFO {
    int32_t nOffered[LOGOTABLE_ENTRIES];
};
static_assert(sizeof(LOGOTABLEINFO) == 432);
