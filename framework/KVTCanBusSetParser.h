// The vehicle-settings parser "KVTCanBusSetParser.dll": what the car reports
// over its CAN bus and the car's own settings. One object answers
// IKVTCanBusSet and IKVTEventSource; it reports with WM_KVTCANBUSSETINFO
// (wParam the item code, lParam the item's record, valid during the handler).
// Operations in their fixed slot order after IUnknown's three.
//
// Items come in pairs, one pair per vehicle sub page: the page's support bits
// (CARSETSUBPAGEFUNS) and its value record. Sub pages 2-35 have the support
// bits on the odd code and the values on the even code below it; 38-40 the
// other way round. Code 255 is the function bitmap: bit i set = sub page
// i + 2 exists in this car.
#pragma once

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {DD0281F2-FE26-452A-B82B-5006DEB3D036}
PLAT_GUID(CLSID_KVTCanBusSet, 0xDD0281F2, 0xFE26, 0x452A, 0xB8, 0x2B, 0x50, 0x06, 0xDE, 0xB3, 0xD0, 0x36);
// {ADF84BBB-FF08-4221-A878-D177AA261825}
PLAT_GUID(IID_IKVTCanBusSet, 0xADF84BBB, 0xFF08, 0x4221, 0xA8, 0x78, 0xD1, 0x77, 0xAA, 0x26, 0x18, 0x25);

#define KVT_CANBUSSET_DLL u"KVTCanBusSetParser.dll"

struct IKVTCanBusSet : IUnknown {
    // A control's key bound as a parser key on a sub page: pressed, held,
    // released.
    virtual HRESULT OnKeyDown(UINT uSubPageID, UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uSubPageID, UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uSubPageID, UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for item uCode (pages pass 0 as uParam); answered later with
    // WM_KVTCANBUSSETINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
};

// Item codes of WM_KVTCANBUSSETINFO.
#define WPARAM_CANBUS_FUNCBITMAP 255  // CARSETSUBPAGEFUNS: bit i = sub page i + 2 offered
// The vehicle alert page's fuel tip (records declared with its handlers).
#define WPARAM_CANBUS_OILINFO 30      // fuel and trip values
#define WPARAM_CANBUS_OILTIME 71      // fuel tip time
#define WPARAM_CANBUS_OILSHOW 72      // fuel tip layout

// 128 bits, bit k = bit (k mod 8) of byte (k div 8): the function bitmap
// (code 255), or a sub page's support bits (one bit per row or group of rows).
struct CARSETSUBPAGEFUNS {
    BYTE byFuns[16];
};
static_assert(sizeof(CARSETSUBPAGEFUNS) == 16, "CARSETSUBPAGEFUNS is 16 bytes");

// Whether bit k of a 16-byte bitmap is set; false beyond bit 127.
inline bool CanBusBitSet(const BYTE (&bits)[16], UINT k) { return k < 128 && (bits[k / 8] >> (k % 8)) & 1; }

// The support bits of each sub page that has them, by code.
inline constexpr KVTItemDecl kCanBusSetItemDecls[] = {
    {WPARAM_CANBUS_FUNCBITMAP, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "function bitmap"},
    {3, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 2"},
    {5, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 3"},
    {7, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 4"},
    {9, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 5"},
    {25, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 6"},
    {11, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 7"},
    {13, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 8"},
    {15, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 9"},
    {17, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 10"},
    {19, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 11"},
    {21, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 12"},
    {23, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 13"},
    {39, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 14"},
    {29, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 17"},
    {27, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 18"},
    {31, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 19"},
    {33, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 20"},
    {37, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 23"},
    {41, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 26"},
    {43, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 27"},
    {45, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 28"},
    {47, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 29"},
    {49, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 30"},
    {51, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 31"},
    {53, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 32"},
    {55, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 33"},
    {57, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 34"},
    {59, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 35"},
    {66, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 38"},
    {68, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 39"},
    {70, KVTItemKind::Record, sizeof(CARSETSUBPAGEFUNS), "support bits of sub page 40"},
};
inline constexpr KVTItemTable kCanBusSetItems{kCanBusSetItemDecls};
