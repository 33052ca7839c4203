// The iPod parser "KVTIpodParser.dll". One object answers IKVTIPodNew and
// IKVTEventSource; it reports with WM_KVTIPODINFO (wParam the item code,
// lParam a value or a record, valid only while the handler runs). Operations
// in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {8A571CC7-1CCA-458A-B771-9CD6B1339A79}
PLAT_GUID(CLSID_KVTIPodNew, 0x8A571CC7, 0x1CCA, 0x458A, 0xB7, 0x71, 0x9C, 0xD6, 0xB1, 0x33, 0x9A, 0x79);
// {77A589F8-6EB5-4DA5-A729-A56FD4EC4AE8}
PLAT_GUID(IID_IKVTIPodNew, 0x77A589F8, 0x6EB5, 0x4DA5, 0xA7, 0x29, 0xA5, 0x6F, 0xD4, 0xEC, 0x4A, 0xE8);

#define KVT_IPOD_DLL u"KVTIpodParser.dll"

// SendCmd commands.
#define IPODCMD_NUMBER 261     // (number typed, 0)
#define IPODCMD_SEEK 264       // (position in seconds, the same again)

struct IKVTIPodNew : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Asks for item uCode (255: every item); answered later with
    // WM_KVTIPODINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
    // A command (IPODCMD_*) with two values.
    virtual HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) = 0;
    // The number of rows of a list page.
    virtual HRESULT SetListRows(int nRows) = 0;
    // The user chose this row of the list.
    virtual HRESULT PlayListItem(int nRow) = 0;
    virtual HRESULT Unused10() { return E_NOTIMPL; }
    // The list's first shown row: the parser sends the rows from there.
    virtual HRESULT SetListTop(int nRow) = 0;
};

// Item codes of WM_KVTIPODINFO.
#define WPARAM_IPOD_PLAYSTATE 2        // IPODPLAYSTATE
#define WPARAM_IPOD_PLAYINFO 3         // IPODPLAYINFO
#define WPARAM_IPOD_TRACKTEXT 4        // IPODTRACKTEXT
#define WPARAM_IPOD_LISTSIZE 5         // IPODLISTSIZE
#define WPARAM_IPOD_LISTITEM 6         // IPODLISTITEM
#define WPARAM_IPOD_PLAYROW 7          // a pointer to an int row (-1 none)
#define WPARAM_IPOD_MENU 8             // IPODMENU
#define WPARAM_IPOD_PLAYROWSCROLL 9    // a pointer to an int row (-1 none)
#define WPARAM_IPOD_RELAYOUT 19        // value
#define WPARAM_IPOD_MODE 32            // value: the mode
#define WPARAM_IPOD_CLEARLIST 33       // value, not used
#define WPARAM_IPOD_VIDEOWINDOW 34     // value: non-zero while the video window is shown
#define WPARAM_IPOD_MARKROW 35         // value: row
#define WPARAM_IPOD_ARTWORK 49         // value: the artwork's bitmap handle, 0 none
#define WPARAM_IPOD_ALLITEMS 255       // request only: every item

#define IPOD_MENU_TEXTS 64             // room for text numbers of a menu

// WPARAM_IPOD_PLAYSTATE.
struct IPODPLAYSTATE {
    BYTE byState;
    BYTE byRepeat;   // 0 off, 1, 2
    BYTE byShuffle;  // 0 off, 1, 2
};
static_assert(offsetof(IPODPLAYSTATE, byShuffle) == 2 && sizeof(IPODPLAYSTATE) == 3);

// WPARAM_IPOD_PLAYINFO.
#pragma pack(push, 1)
struct IPODPLAYINFO {
    int32_t nTrack;
    int32_t nTracks;
    BYTE byElapsedH, byElapsedM, byElapsedS;
    BYTE byTotalH, byTotalM, byTotalS;
};
#pragma pack(pop)
static_assert(offsetof(IPODPLAYINFO, nTracks) == 4 && offsetof(IPODPLAYINFO, byElapsedH) == 8);
static_assert(offsetof(IPODPLAYINFO, byElapsedM) == 9 && offsetof(IPODPLAYINFO, byElapsedS) == 10);
static_assert(offsetof(IPODPLAYINFO, byTotalH) == 11 && offsetof(IPODPLAYINFO, byTotalM) == 12);
static_assert(offsetof(IPODPLAYINFO, byTotalS) == 13 && sizeof(IPODPLAYINFO) == 14);

// WPARAM_IPOD_TRACKTEXT: three texts, each read to its NUL and at most 1024
// characters; a null one reads as empty.
struct IPODTRACKTEXT {
    int32_t nReserved[2];
    const WCHAR* pszText1;  // label 2068
    const WCHAR* pszText2;  // label 2069
    const WCHAR* pszText3;  // label 2067
};

// WPARAM_IPOD_LISTSIZE.
struct IPODLISTSIZE {
    int32_t nRows;
};
static_assert(sizeof(IPODLISTSIZE) == 4);

// WPARAM_IPOD_LISTITEM.
struct IPODLISTITEM {
    BYTE byKind;
    int32_t nRow;
    const WCHAR* pszText;   // read to its NUL and at most 1024 characters
};
static_assert(offsetof(IPODLISTITEM, nRow) == 4);

// WPARAM_IPOD_MENU: nCount text numbers of "iPod.lng" (from 1) follow; a
// count below 0 reads as 0 and numbers beyond IPOD_MENU_TEXTS are not there.
struct IPODMENU {
    int32_t nKind;          // 1 a menu of texts, 2 an empty list
    int32_t nCount;
    int32_t nCurrent;
    int32_t nTexts[IPOD_MENU_TEXTS];
};
static_assert(offsetof(IPODMENU, nCurrent) == 8 && offsetof(IPODMENU, nTexts) == 12);
static_assert(sizeof(IPODMENU) == 12 + 4 * IPOD_MENU_TEXTS);

inline constexpr KVTItemDecl kIpodItemDecls[] = {
    {WPARAM_IPOD_PLAYSTATE, KVTItemKind::Record, sizeof(IPODPLAYSTATE), "play state"},
    {WPARAM_IPOD_PLAYINFO, KVTItemKind::Record, sizeof(IPODPLAYINFO), "play information"},
    {WPARAM_IPOD_TRACKTEXT, KVTItemKind::Pointers, sizeof(IPODTRACKTEXT), "track texts"},
    {WPARAM_IPOD_LISTSIZE, KVTItemKind::Record, sizeof(IPODLISTSIZE), "list size"},
    {WPARAM_IPOD_LISTITEM, KVTItemKind::Pointers, sizeof(IPODLISTITEM), "list row"},
    {WPARAM_IPOD_PLAYROW, KVTItemKind::Record, sizeof(int32_t), "playing row"},
    {WPARAM_IPOD_MENU, KVTItemKind::Record, sizeof(IPODMENU), "menu"},
    {WPARAM_IPOD_PLAYROWSCROLL, KVTItemKind::Record, sizeof(int32_t), "playing row, scrolled"},
    {WPARAM_IPOD_RELAYOUT, KVTItemKind::Value, 0, "top buttons"},
    {WPARAM_IPOD_MODE, KVTItemKind::Value, 0, "mode"},
    {WPARAM_IPOD_CLEARLIST, KVTItemKind::Value, 0, "list cleared"},
    {WPARAM_IPOD_VIDEOWINDOW, KVTItemKind::Value, 0, "video window"},
    {WPARAM_IPOD_MARKROW, KVTItemKind::Value, 0, "marked row"},
    {WPARAM_IPOD_ARTWORK, KVTItemKind::Value, 0, "artwork"},
};
inline constexpr KVTItemTable kIpodItems{kIpodItemDecls};
