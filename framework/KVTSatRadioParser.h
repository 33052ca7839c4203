// The satellite radio parser "KVTSatRadioParser.dll". One object answers
// IKVTSatRadio and IKVTEventSource; it reports with WM_KVTSATRADIOINFO
// (wParam the item code, lParam a value or a record, valid only while the
// handler runs). Operations in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {15D3A8D7-B7DE-4778-BF2A-D43EC1B09D71}
PLAT_GUID(CLSID_KVTSatRadio, 0x15D3A8D7, 0xB7DE, 0x4778, 0xBF, 0x2A, 0xD4, 0x3E, 0xC1, 0xB0, 0x9D, 0x71);
// {12AFF6C7-002A-4AED-87B4-C9F8799189C1}
PLAT_GUID(IID_IKVTSatRadio, 0x12AFF6C7, 0x002A, 0x4AED, 0x87, 0xB4, 0xC9, 0xF8, 0x79, 0x91, 0x89, 0xC1);

#define KVT_SATRADIO_DLL u"KVTSatRadioParser.dll"

struct IKVTSatRadio : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // The page lets the receiver go (its destructor, before it unregisters).
    virtual HRESULT Detach() = 0;
    // Asks for item uCode (255: every item); answered later with
    // WM_KVTSATRADIOINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};

// Item codes of WM_KVTSATRADIOINFO.
#define WPARAM_SATRADIO_WORKSTATE 2     // value: receiver state
#define WPARAM_SATRADIO_CURCHANNEL 3    // SATRADIOINFO
#define WPARAM_SATRADIO_PRESETNAMES 4   // SATRADIOPRESETS
#define WPARAM_SATRADIO_ALLITEMS 255    // request only: every item

#define SATRADIO_PRESETS 6

// WPARAM_SATRADIO_CURCHANNEL.
struct SATRADIOINFO {
    int8_t nBand;           // from 0
    BYTE byPad[3];
    int32_t nPreset;        // 1-6, else none
    int32_t nChannel;
    const WCHAR* pszName;   // read to its NUL and at most 1024 characters; null: empty
};
static_assert(offsetof(SATRADIOINFO, nPreset) == 4 && offsetof(SATRADIOINFO, nChannel) == 8);

// WPARAM_SATRADIO_PRESETNAMES: the names of presets 1-6.
struct SATRADIOPRESETS {
    int32_t nReserved[2];
    struct {
        const WCHAR* pszName;  // read to its NUL and at most 1024 characters; null: empty
        int32_t nReserved;
    } presets[SATRADIO_PRESETS];
};

inline constexpr KVTItemDecl kSatRadioItemDecls[] = {
    {WPARAM_SATRADIO_WORKSTATE, KVTItemKind::Value, 0, "receiver state"},
    {WPARAM_SATRADIO_CURCHANNEL, KVTItemKind::Pointers, sizeof(SATRADIOINFO), "channel"},
    {WPARAM_SATRADIO_PRESETNAMES, KVTItemKind::Pointers, sizeof(SATRADIOPRESETS), "preset names"},
};
inline constexpr KVTItemTable kSatRadioItems{kSatRadioItemDecls};
