// The voice-link parser "CKVTSyncParser.dll": the car's outside voice and
// phone system, whose menus, soft keys, lists, call screen and media screen
// the voice link page mirrors (the vehicle alert page reads its tips). One
// object answers IKVTSync and IKVTEventSource; it reports with
// WM_KVTSYNCINFO (wParam the item code, lParam a record below). Operations
// in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {09AE7244-6A69-4C7C-BED9-650932C278B7}
PLAT_GUID(CLSID_CKVTSyncParser, 0x09AE7244, 0x6A69, 0x4C7C, 0xBE, 0xD9, 0x65, 0x09, 0x32, 0xC2, 0x78, 0xB7);
// {18CA0D37-47B3-461A-A264-7E8FD2807449}
PLAT_GUID(IID_IKVTSync, 0x18CA0D37, 0x47B3, 0x461A, 0xA2, 0x64, 0x7E, 0x8F, 0xD2, 0x80, 0x74, 0x49);

#define KVT_SYNC_DLL u"CKVTSyncParser.dll"

struct IKVTSync : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // A record for the parser: (WM_KVTSYNCINFO, WPARAM_SYNC_LIST, a
    // SYNCLISTINFO) tells it which row of which list the user touched.
    virtual HRESULT SendData(UINT uMsg, UINT uCode, LPARAM lRecord) = 0;
    // Asks for item uCode of message uMsg (WM_KVTSYNCINFO); uParam selects
    // the list for WPARAM_SYNC_LIST (SYNC_LIST_*) and is 0 otherwise.
    // Answered later with that message and code.
    virtual HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) = 0;
};

// Item codes of WM_KVTSYNCINFO.
#define WPARAM_SYNC_LIST 2         // SYNCLISTINFO
#define WPARAM_SYNC_STATE 3        // SYNCSOFTKEYS: the key row of the USB, phone and call history screens
#define WPARAM_SYNC_TEXTLINES 4    // SYNCTEXTLINES
#define WPARAM_SYNC_SCREEN 5       // SYNCSCREENINFO
#define WPARAM_SYNC_PHONESCREEN 6  // SYNCPHONEINFO
#define WPARAM_SYNC_TIPINFO 7      // SYNCTIPWINDOWINFO: the vehicle alert page's tip
#define WPARAM_SYNC_SOFTKEYS 8     // SYNCSOFTKEYS: the menu's keys

// The list kinds of SYNCLISTINFO (and RequestInfo's uParam for its code).
#define SYNC_LIST_CALLHISTORY 1
#define SYNC_LIST_VOICE 2

#define SYNC_TEXT_LEN 260  // every text array, its terminating zero within
#define SYNC_KEY_COUNT 8
#define SYNC_LINE_COUNT 6
#define SYNC_ROW_COUNT 8

// A row of up to eight soft keys (codes 3 and 8).
struct SYNCSOFTKEYS {
    BYTE bIcon[SYNC_KEY_COUNT];    // non-zero: the key shows an icon, else its label
    BYTE bActive[SYNC_KEY_COUNT];  // non-zero: the key is drawn active
    int32_t nIcon[SYNC_KEY_COUNT];  // icon number per key
    WCHAR szLabel[SYNC_KEY_COUNT][SYNC_TEXT_LEN];
    BYTE bShow;  // non-zero: the key row is shown
};
static_assert(offsetof(SYNCSOFTKEYS, bActive) == 8, "SYNCSOFTKEYS layout");
static_assert(offsetof(SYNCSOFTKEYS, nIcon) == 16, "SYNCSOFTKEYS layout");
static_assert(offsetof(SYNCSOFTKEYS, szLabel) == 48, "SYNCSOFTKEYS layout");
static_assert(offsetof(SYNCSOFTKEYS, bShow) == 4208, "SYNCSOFTKEYS layout");

// Six text lines (code 4): line 0 the page title, the others per screen.
struct SYNCTEXTLINES {
    WCHAR szLine[SYNC_LINE_COUNT][SYNC_TEXT_LEN];
};
static_assert(sizeof(SYNCTEXTLINES) == 3120, "SYNCTEXTLINES layout");

// The screens' pictures (code 5): image numbers of "Sync_USBIpod.KSkin" and
// "Sync_Voice.KSkin".
struct SYNCSCREENINFO {
    int32_t nUSBPicture;
    int32_t nVoicePicture;
};
static_assert(sizeof(SYNCSCREENINFO) == 8, "SYNCSCREENINFO layout");

// The call screen (code 6): call state (0 no call; 1-3 the call picture)
// and the call timer.
struct SYNCPHONEINFO {
    int32_t nState;
    int32_t nHour;
    int32_t nMinute;
    int32_t nSecond;
};
static_assert(sizeof(SYNCPHONEINFO) == 16, "SYNCPHONEINFO layout");

// A row of a list: empty text, no row.
struct SYNCLISTROW {
    int32_t nRow;
    WCHAR szText[SYNC_TEXT_LEN];
    int32_t nIcon1;
    int32_t nIcon2;
    BYTE reserved[32];
};
static_assert(sizeof(SYNCLISTROW) == 564, "SYNCLISTROW layout");

// A list (code 2) from the parser, or the row the user touched from a screen
// (SendData).
struct SYNCLISTINFO {
    int32_t nKind;         // SYNC_LIST_*
    int32_t nRow;          // from the parser the row to select; from a screen the row touched
    int32_t nScrollRange;  // the call history's scroll bar runs from 0 to this
    int32_t nScrollPos;
    SYNCLISTROW rows[SYNC_ROW_COUNT];
    int32_t nUnused;
    int32_t bReselect;  // 1: the touched row is the one the parser last selected (call history)
};
static_assert(offsetof(SYNCLISTINFO, rows) == 16, "SYNCLISTINFO layout");
static_assert(offsetof(SYNCLISTINFO, nUnused) == 4528, "SYNCLISTINFO layout");
static_assert(offsetof(SYNCLISTINFO, bReselect) == 4532, "SYNCLISTINFO layout");
static_assert(sizeof(SYNCLISTINFO) == 4536, "SYNCLISTINFO layout");

// The vehicle alert page's voice-link tip (code 7): five texts (controls
// 0xC0C7-0xC0CB) and the shown flags of its four soft keys.
#define SYNC_TIP_TEXTS 5
#define SYNC_TIP_KEYS 4
struct SYNCTIPWINDOWINFO {
    BYTE byReserved0[8];
    WCHAR szText[SYNC_TIP_TEXTS][SYNC_TEXT_LEN];
    BYTE byReserved1[1560];
    BYTE bShowKey[SYNC_TIP_KEYS];
};
static_assert(offsetof(SYNCTIPWINDOWINFO, szText) == 8, "SYNCTIPWINDOWINFO layout");
static_assert(offsetof(SYNCTIPWINDOWINFO, bShowKey) == 4168, "SYNCTIPWINDOWINFO layout");
static_assert(sizeof(SYNCTIPWINDOWINFO) == 4172, "SYNCTIPWINDOWINFO layout");

inline constexpr KVTItemDecl kSyncItemDecls[] = {
    {WPARAM_SYNC_LIST, KVTItemKind::Record, sizeof(SYNCLISTINFO), "list"},
    {WPARAM_SYNC_STATE, KVTItemKind::Record, sizeof(SYNCSOFTKEYS), "key row"},
    {WPARAM_SYNC_TEXTLINES, KVTItemKind::Record, sizeof(SYNCTEXTLINES), "text lines"},
    {WPARAM_SYNC_SCREEN, KVTItemKind::Record, sizeof(SYNCSCREENINFO), "screen pictures"},
    {WPARAM_SYNC_PHONESCREEN, KVTItemKind::Record, sizeof(SYNCPHONEINFO), "call screen"},
    {WPARAM_SYNC_SOFTKEYS, KVTItemKind::Record, sizeof(SYNCSOFTKEYS), "menu keys"},
    {WPARAM_SYNC_TIPINFO, KVTItemKind::Record, sizeof(SYNCTIPWINDOWINFO), "alert tip"},
};
inline constexpr KVTItemTable kSyncItems{kSyncItemDecls};
