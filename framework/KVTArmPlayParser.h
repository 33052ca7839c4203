// The media player parser "KVTArmPlayParser.dll": the unit's own player of
// the files on its storage cards. One object answers IKVTArmPlay and
// IKVTEventSource; it reports with WM_KVTARMPLAYINFO (wParam the item code,
// lParam a value, a text or a record, valid only while the handler runs).
// Operations in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {5D701EB4-DD4D-4F86-B125-3AB8D5927F19}
PLAT_GUID(CLSID_KVTArmPlay, 0x5D701EB4, 0xDD4D, 0x4F86, 0xB1, 0x25, 0x3A, 0xB8, 0xD5, 0x92, 0x7F, 0x19);
// {95141C6B-1B44-4DB3-882D-D722DBEC40B6}
PLAT_GUID(IID_IKVTArmPlay, 0x95141C6B, 0x1B44, 0x4DB3, 0x88, 0x2D, 0xD7, 0x22, 0xDB, 0xEC, 0x40, 0xB6);

#define KVT_ARMPLAY_DLL u"KVTArmPlayParser.dll"

// SendData commands.
#define ARMCMD_PLAYROW 18      // (row 0-5 of the list page shown, 0): play that entry
#define ARMCMD_SEEK 26         // (ARMTIME*, 0): play from that time
#define ARMCMD_VIDEORECT 52    // (RECT*, 0): the video window's rectangle on the screen
#define ARMCMD_BUTTON 53       // (1, 0)

struct IKVTArmPlay : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (255: every item; pages pass 0 as uParam); answered
    // later with WM_KVTARMPLAYINFO.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
    // A command (ARMCMD_*) with a value or a pointer to the caller's record;
    // pages pass 0 as lParam.
    virtual HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) = 0;
    // Asks for list page uPage (from 0); answered with WPARAM_ARMPLAY_LISTPAGE.
    virtual HRESULT RequestListPage(UINT uPage) = 0;
};

// Item codes of WM_KVTARMPLAYINFO.
#define WPARAM_ARMPLAY_PLAYSTATE 2     // ARMPLAYSTATE
#define WPARAM_ARMPLAY_PLAYINFO 4      // ARMPLAYINFO
#define WPARAM_ARMPLAY_FOLDER 5        // texts 5-10: the current file's folder, name and tags
#define WPARAM_ARMPLAY_FILENAME 6
#define WPARAM_ARMPLAY_ALBUM 7
#define WPARAM_ARMPLAY_ARTIST 8
#define WPARAM_ARMPLAY_SECTS 10
#define WPARAM_ARMPLAY_PLAYTIME 13     // ARMTIME: the elapsed time
#define WPARAM_ARMPLAY_LISTINFO 14     // ARMLISTINFO
#define WPARAM_ARMPLAY_LISTPAGE 16     // ARMLISTPAGE
#define WPARAM_ARMPLAY_KEYEVENT 17     // ARMKEYEVENT
#define WPARAM_ARMPLAY_LISTSTATE 19    // ARMLISTSTATE
#define WPARAM_ARMPLAY_PLAYINDEX 20    // value: absolute index of the entry played
#define WPARAM_ARMPLAY_MEDIASTATE 21   // ARMMEDIASTATE
#define WPARAM_ARMPLAY_MEDIAWINDOW 25  // value: non-zero while the video window is up
#define WPARAM_ARMPLAY_NUMBERINPUT 27  // value: the number typed so far, -1 none
#define WPARAM_ARMPLAY_BUTTONSTATE 35  // value
#define WPARAM_ARMPLAY_ALLITEMS 255    // request only: every item

#define ARM_LIST_ROWS 6                // rows of a list page
#define ARM_NAME_CHARS 262             // room for a row's name with its NUL

// WPARAM_ARMPLAY_PLAYSTATE.
struct ARMPLAYSTATE {
    int32_t nPlayState;      // 0-7 and 255
    int32_t m_iRepeateMode;  // 0 off, 1-3
    int32_t m_bRandom;       // 0 off, 1-2
    int32_t nReserved;
};
static_assert(offsetof(ARMPLAYSTATE, m_bRandom) == 8 && sizeof(ARMPLAYSTATE) == 16);

// A time of play (WPARAM_ARMPLAY_PLAYTIME, ARMCMD_SEEK).
struct ARMTIME {
    int32_t nHour;
    int32_t nMinute;
    int32_t nSecond;
};
static_assert(offsetof(ARMTIME, nSecond) == 8 && sizeof(ARMTIME) == 12);

// WPARAM_ARMPLAY_PLAYINFO.
struct ARMPLAYINFO {
    BYTE byReserved0[16];
    int32_t nCurFile;      // number of the current file
    int32_t nFileCount;
    BYTE byReserved1[20];
    ARMTIME tmElapsed;
    ARMTIME tmTotal;
    BYTE byReserved2[3156];
};
static_assert(offsetof(ARMPLAYINFO, nCurFile) == 16 && offsetof(ARMPLAYINFO, nFileCount) == 20);
static_assert(offsetof(ARMPLAYINFO, tmElapsed) == 44 && offsetof(ARMPLAYINFO, tmTotal) == 56);
static_assert(sizeof(ARMPLAYINFO) == 3224);

// WPARAM_ARMPLAY_LISTINFO.
struct ARMLISTINFO {
    BYTE byReserved0[28];
    int32_t nCount;        // entries in the list
    int32_t nReserved;
    int32_t nCurrent;      // index of the current entry; negative none
};
static_assert(offsetof(ARMLISTINFO, nCount) == 28 && offsetof(ARMLISTINFO, nCurrent) == 36);
static_assert(sizeof(ARMLISTINFO) == 40);

// One row of a list page.
struct ARMLISTROW {
    int32_t nIndex;        // absolute entry index
    int32_t nKind;         // 1-4 a row icon, else none
    int32_t bPlaying;      // non-zero: the entry being played
    WCHAR szName[ARM_NAME_CHARS];  // read to its NUL, never past the array
};
static_assert(offsetof(ARMLISTROW, szName) == 12 && sizeof(ARMLISTROW) == 536);

// WPARAM_ARMPLAY_LISTPAGE: nCount rows follow; a count below 0 reads as 0
// and rows beyond ARM_LIST_ROWS are not there.
struct ARMLISTPAGE {
    int32_t nPage;
    int32_t nCount;
    BYTE byReserved[8];
    ARMLISTROW rows[ARM_LIST_ROWS];
};
static_assert(offsetof(ARMLISTPAGE, nCount) == 4 && offsetof(ARMLISTPAGE, rows) == 16);
static_assert(sizeof(ARMLISTPAGE) == 16 + ARM_LIST_ROWS * 536);

// WPARAM_ARMPLAY_LISTSTATE.
struct ARMLISTSTATE {
    int32_t nFolders;
    int32_t nMusic;
    int32_t nVideo;
    int32_t nPictures;
    int32_t nCategory;     // 0 music, 1 video, 2 pictures, 3 folders
};
static_assert(offsetof(ARMLISTSTATE, nCategory) == 16 && sizeof(ARMLISTSTATE) == 20);

// WPARAM_ARMPLAY_MEDIASTATE.
struct ARMMEDIASTATE {
    BYTE byFlags[2];       // media flags of the spectrum page
    BYTE byMedia1;         // non-zero: a medium for sub page 1
    BYTE byMedia2;         // a bit per medium for sub page 2; 0 none
    BYTE byReserved[6];
};
static_assert(offsetof(ARMMEDIASTATE, byMedia1) == 2 && offsetof(ARMMEDIASTATE, byMedia2) == 3);
static_assert(sizeof(ARMMEDIASTATE) == 10);

// WPARAM_ARMPLAY_KEYEVENT.
struct ARMKEYEVENT {
    BYTE byKey;
    BYTE byState;          // 0 released, 1 pressed, 2 held
};
static_assert(offsetof(ARMKEYEVENT, byState) == 1 && sizeof(ARMKEYEVENT) == 2);

inline constexpr KVTItemDecl kArmPlayItemDecls[] = {
    {WPARAM_ARMPLAY_PLAYSTATE, KVTItemKind::Record, sizeof(ARMPLAYSTATE), "play state"},
    {WPARAM_ARMPLAY_PLAYINFO, KVTItemKind::Record, sizeof(ARMPLAYINFO), "play information"},
    {WPARAM_ARMPLAY_FOLDER, KVTItemKind::Text, 0, "folder"},
    {WPARAM_ARMPLAY_FILENAME, KVTItemKind::Text, 0, "file name"},
    {WPARAM_ARMPLAY_ALBUM, KVTItemKind::Text, 0, "album"},
    {WPARAM_ARMPLAY_ARTIST, KVTItemKind::Text, 0, "artist"},
    {WPARAM_ARMPLAY_SECTS, KVTItemKind::Text, 0, "genre"},
    {WPARAM_ARMPLAY_PLAYTIME, KVTItemKind::Record, sizeof(ARMTIME), "play time"},
    {WPARAM_ARMPLAY_LISTINFO, KVTItemKind::Record, sizeof(ARMLISTINFO), "list information"},
    {WPARAM_ARMPLAY_LISTPAGE, KVTItemKind::Record, sizeof(ARMLISTPAGE), "list page"},
    {WPARAM_ARMPLAY_KEYEVENT, KVTItemKind::Record, sizeof(ARMKEYEVENT), "key event"},
    {WPARAM_ARMPLAY_LISTSTATE, KVTItemKind::Record, sizeof(ARMLISTSTATE), "categories"},
    {WPARAM_ARMPLAY_PLAYINDEX, KVTItemKind::Value, 0, "entry played"},
    {WPARAM_ARMPLAY_MEDIASTATE, KVTItemKind::Record, sizeof(ARMMEDIASTATE), "media state"},
    {WPARAM_ARMPLAY_MEDIAWINDOW, KVTItemKind::Value, 0, "video window"},
    {WPARAM_ARMPLAY_NUMBERINPUT, KVTItemKind::Value, 0, "number typed"},
    {WPARAM_ARMPLAY_BUTTONSTATE, KVTItemKind::Value, 0, "button state"},
};
inline constexpr KVTItemTable kArmPlayItems{kArmPlayItemDecls};
