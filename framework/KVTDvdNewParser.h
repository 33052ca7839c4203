// The disc parser "KVTDVDNEWParser.dll": the unit's disc player (DVD, CD and
// files on disc). One object answers IKVTDvdNew and IKVTEventSource; it
// reports with WM_KVTDVDINFO (wParam the item code, lParam a value, a text or
// a record, valid only while the handler runs). Operations in their fixed
// slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {29A459B3-63F0-488D-A250-3DE8C4CDAD33}
PLAT_GUID(CLSID_KVTDvdNew, 0x29A459B3, 0x63F0, 0x488D, 0xA2, 0x50, 0x3D, 0xE8, 0xC4, 0xCD, 0xAD, 0x33);
// {F626F284-67F8-40FB-B934-99BA2ECC4DD7}
PLAT_GUID(IID_IKVTDvdNew, 0xF626F284, 0x67F8, 0x40FB, 0xB9, 0x34, 0x99, 0xBA, 0x2E, 0xCC, 0x4D, 0xD7);

#define KVT_DVDNEW_DLL u"KVTDVDNEWParser.dll"

// SendData commands.
#define DVDCMD_SEEK 13      // (DVDTIME*, 0): play from that time
#define DVDCMD_ROWCLICK1 17 // (row 0-5 of the list page shown, 0): first of a row click
#define DVDCMD_ROWCLICK2 18 // (the same row, 0): second of a row click

struct IKVTDvdNew : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTDVDINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
    // A command (DVDCMD_*) with a value or a pointer to the caller's record;
    // pages pass 0 as lParam.
    virtual HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) = 0;
    // The list page (from 0) the page now shows.
    virtual HRESULT RequestListPage(UINT uPage) = 0;
    // The page of the tab strip (from 0) the page now shows.
    virtual HRESULT SetTabPage(UINT uPage) = 0;
};

// Item codes of WM_KVTDVDINFO.
#define WPARAM_DVD_PLAYSTATE 2     // DVDPLAYSTATE
#define WPARAM_DVD_MEDIATYPE 3     // value: media type
#define WPARAM_DVD_PLAYINFO 4      // DVDPLAYINFO
#define WPARAM_DVD_FOLDER 5        // texts 5-12: the current file's folder, name and tags
#define WPARAM_DVD_FILENAME 6
#define WPARAM_DVD_ALBUM 7
#define WPARAM_DVD_ARTIST 8
#define WPARAM_DVD_TITLE 9
#define WPARAM_DVD_SECTS 10
#define WPARAM_DVD_NOTE 11
#define WPARAM_DVD_YEAR 12
#define WPARAM_DVD_LISTCOUNT 14    // DVDLISTCOUNT
#define WPARAM_DVD_LISTITEM 16     // DVDLISTITEM
#define WPARAM_DVD_PLAYINDEX 17    // value: absolute index of the entry played
#define WPARAM_DVD_LISTSTATE 19    // DVDLISTSTATE
#define WPARAM_DVD_LISTPAGE 20     // value: absolute entry index; the list page is index / 6
#define WPARAM_DVD_HIGHLIGHT 21    // value: absolute entry index of the playing row
#define WPARAM_DVD_CATEGORY 27     // value: category 0-3
#define WPARAM_DVD_FLAG32 32       // a pointer to an int
#define WPARAM_DVD_TABPAGE 224     // value: page of the tab strip
#define WPARAM_DVD_START 1         // request only: what a page shows when it starts

#define DVD_LIST_ROWS 6            // rows of a list page
#define DVD_NAME_CHARS 260         // room for a list entry's name with its NUL

// A time of play.
struct DVDTIME {
    int32_t nHour;
    int32_t nMinute;
    int32_t nSecond;
};
static_assert(offsetof(DVDTIME, nMinute) == 4 && offsetof(DVDTIME, nSecond) == 8 && sizeof(DVDTIME) == 12);

// WPARAM_DVD_PLAYSTATE.
struct DVDPLAYSTATE {
    int32_t nState;   // 0-13
    int32_t nRepeat;  // 0-3, else no repeat image
    int32_t nRandom;  // non-zero: random play
    int32_t nSpeed;   // multiplier of states 3 and 4; 0 none
};
static_assert(offsetof(DVDPLAYSTATE, nRepeat) == 4 && offsetof(DVDPLAYSTATE, nRandom) == 8);
static_assert(offsetof(DVDPLAYSTATE, nSpeed) == 12 && sizeof(DVDPLAYSTATE) == 16);

// WPARAM_DVD_PLAYINFO.
struct DVDPLAYINFO {
    int32_t nCurrent;  // current track or chapter
    int32_t nTotal;    // tracks or chapters; 0 none reported
    DVDTIME tmTotal;   // all 0: no total time
    DVDTIME tmElapsed;
};
static_assert(offsetof(DVDPLAYINFO, nTotal) == 4 && offsetof(DVDPLAYINFO, tmTotal) == 8);
static_assert(offsetof(DVDPLAYINFO, tmElapsed) == 20 && sizeof(DVDPLAYINFO) == 32);

// WPARAM_DVD_LISTCOUNT.
struct DVDLISTCOUNT {
    int32_t nCount;
    int32_t nReserved;
    int32_t nCurrent;  // absolute index of the current entry; negative none
};
static_assert(offsetof(DVDLISTCOUNT, nCurrent) == 8 && sizeof(DVDLISTCOUNT) == 12);

// WPARAM_DVD_LISTITEM: entry n is row n mod 6 of list page n / 6.
struct DVDLISTITEM {
    int32_t nIndex;
    int32_t nFileType;  // file type number
    int32_t bSelected;  // non-zero: the entry being played
    WCHAR szName[DVD_NAME_CHARS];  // read to its NUL, never past the array
};
static_assert(offsetof(DVDLISTITEM, nFileType) == 4 && offsetof(DVDLISTITEM, bSelected) == 8);
static_assert(offsetof(DVDLISTITEM, szName) == 12 && sizeof(DVDLISTITEM) == 12 + 2 * DVD_NAME_CHARS);

// WPARAM_DVD_LISTSTATE: the categories offered and the current one.
struct DVDLISTSTATE {
    int32_t bFolders;
    int32_t bMusic;
    int32_t bVideo;
    int32_t bPictures;
    int32_t nCategory;  // 0 music, 1 video, 2 pictures, 3 folders
};
static_assert(offsetof(DVDLISTSTATE, bPictures) == 12 && offsetof(DVDLISTSTATE, nCategory) == 16);
static_assert(sizeof(DVDLISTSTATE) == 20);

inline constexpr KVTItemDecl kDvdItemDecls[] = {
    {WPARAM_DVD_PLAYSTATE, KVTItemKind::Record, sizeof(DVDPLAYSTATE), "play state"},
    {WPARAM_DVD_MEDIATYPE, KVTItemKind::Value, 0, "media type"},
    {WPARAM_DVD_PLAYINFO, KVTItemKind::Record, sizeof(DVDPLAYINFO), "play information"},
    {WPARAM_DVD_FOLDER, KVTItemKind::Text, 0, "folder"},
    {WPARAM_DVD_FILENAME, KVTItemKind::Text, 0, "file name"},
    {WPARAM_DVD_ALBUM, KVTItemKind::Text, 0, "album"},
    {WPARAM_DVD_ARTIST, KVTItemKind::Text, 0, "artist"},
    {WPARAM_DVD_TITLE, KVTItemKind::Text, 0, "title"},
    {WPARAM_DVD_SECTS, KVTItemKind::Text, 0, "genre"},
    {WPARAM_DVD_NOTE, KVTItemKind::Text, 0, "note"},
    {WPARAM_DVD_YEAR, KVTItemKind::Text, 0, "year"},
    {WPARAM_DVD_LISTCOUNT, KVTItemKind::Record, sizeof(DVDLISTCOUNT), "list count"},
    {WPARAM_DVD_LISTITEM, KVTItemKind::Record, sizeof(DVDLISTITEM), "list entry"},
    {WPARAM_DVD_PLAYINDEX, KVTItemKind::Value, 0, "entry played"},
    {WPARAM_DVD_LISTSTATE, KVTItemKind::Record, sizeof(DVDLISTSTATE), "categories"},
    {WPARAM_DVD_LISTPAGE, KVTItemKind::Value, 0, "list page"},
    {WPARAM_DVD_HIGHLIGHT, KVTItemKind::Value, 0, "playing row"},
    {WPARAM_DVD_CATEGORY, KVTItemKind::Value, 0, "category"},
    {WPARAM_DVD_FLAG32, KVTItemKind::Record, sizeof(int32_t), "flag 32"},
    {WPARAM_DVD_TABPAGE, KVTItemKind::Value, 0, "tab page"},
};
inline constexpr KVTItemTable kDvdItems{kDvdItemDecls};
