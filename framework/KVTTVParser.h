// The TV parser "KVTTVParser.dll": the TV tuner. One object answers IKVTTV
// and IKVTEventSource; it reports with WM_KVTTVINFO (wParam the item code,
// lParam a value, a text or a record, valid only while the handler runs).
// Operations in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {CAC744B0-64BA-4B0F-981C-675C38C12948}
PLAT_GUID(CLSID_KVTTV, 0xCAC744B0, 0x64BA, 0x4B0F, 0x98, 0x1C, 0x67, 0x5C, 0x38, 0xC1, 0x29, 0x48);
// {664E2837-D862-49AE-8455-45007815022B}
PLAT_GUID(IID_IKVTTV, 0x664E2837, 0xD862, 0x49AE, 0x84, 0x55, 0x45, 0x00, 0x78, 0x15, 0x02, 0x2B);

#define KVT_TV_DLL u"KVTTVParser.dll"

struct IKVTTV : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for the parser's items (pages pass 1 and 0 once their controls
    // exist); answered later with WM_KVTTVINFO.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
    // The page of the button column (from 0) the page now shows.
    virtual HRESULT SetTabPage(UINT uPage) = 0;
};

// Item codes of WM_KVTTVINFO.
#define WPARAM_TV_STATE 2          // value: tuner state
#define WPARAM_TV_CHANNEL 3        // value: channel number
#define WPARAM_TV_NAME 4           // text: channel name
#define WPARAM_TV_BUTTONLAYOUT 5   // STTVCTRL
#define WPARAM_TV_ALLITEMS 1       // request only: every item

#define TV_LAYOUT_CODES 50

// WPARAM_TV_BUTTONLAYOUT: the button codes of each sub page, a 0 ending
// each list, and whether the direction pad replaces codes 9 to 13.
struct STTVCTRL {
    BYTE byCodes1[TV_LAYOUT_CODES];
    BYTE byCodes2[TV_LAYOUT_CODES];
    int32_t bFxp1;
    int32_t bFxp2;
};
static_assert(offsetof(STTVCTRL, byCodes2) == 50 && offsetof(STTVCTRL, bFxp1) == 100);
static_assert(offsetof(STTVCTRL, bFxp2) == 104 && sizeof(STTVCTRL) == 108);

inline constexpr KVTItemDecl kTvItemDecls[] = {
    {WPARAM_TV_STATE, KVTItemKind::Value, 0, "tuner state"},
    {WPARAM_TV_CHANNEL, KVTItemKind::Value, 0, "channel"},
    {WPARAM_TV_NAME, KVTItemKind::Text, 0, "channel name"},
    {WPARAM_TV_BUTTONLAYOUT, KVTItemKind::Record, sizeof(STTVCTRL), "button layout"},
};
inline constexpr KVTItemTable kTvItems{kTvItemDecls};
