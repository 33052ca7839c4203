// The radio parser "KVTRadioParser.dll": the AM/FM tuner with RDS. One object
// answers IKVTRadio and IKVTEventSource; it reports with WM_KVTRADIOINFO
// (wParam the item code, lParam a value, a text or a record, valid only while
// the handler runs). Operations in their fixed slot order after IUnknown's
// three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {F215F3A7-FE66-483F-B948-C1384BC36ED7}
PLAT_GUID(CLSID_KVTRadio, 0xF215F3A7, 0xFE66, 0x483F, 0xB9, 0x48, 0xC1, 0x38, 0x4B, 0xC3, 0x6E, 0xD7);
// {2E5C384F-4BC0-49B1-8189-28B8F685A312}
PLAT_GUID(IID_IKVTRadio, 0x2E5C384F, 0x4BC0, 0x49B1, 0x81, 0x89, 0x28, 0xB8, 0xF6, 0x85, 0xA3, 0x12);

#define KVT_RADIO_DLL u"KVTRadioParser.dll"

struct IKVTRadio : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Tunes to a frequency in kHz, as the tuner scale reports it.
    virtual HRESULT SetFrequency(UINT uKHz) = 0;
    // A programme type chosen in the PTY list: its row and the list's id.
    virtual HRESULT SendCmd(UINT uRow, UINT uCtrlID) = 0;
    // Asks for item uCode (255: every item); answered later with
    // WM_KVTRADIOINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};

// Item codes of WM_KVTRADIOINFO.
#define WPARAM_RADIO_STATE 2        // value: status number
#define WPARAM_RADIO_CURSTATION 3   // RADIOSTATIONINFO
#define WPARAM_RADIO_PRESETLIST 5   // six RADIOPRESETINFO in a row
#define WPARAM_RADIO_BAND 6         // value: band index
#define WPARAM_RADIO_STEREO 7       // value: flag
#define WPARAM_RADIO_LOCAL 8        // value: flag
#define WPARAM_RADIO_RDSFLAGS 9     // RADIORDSFLAGS
#define WPARAM_RADIO_PTY 10         // value: programme type 0-32
#define WPARAM_RADIO_REGION 11      // value: region code
#define WPARAM_RADIO_PTYFOCUS 12    // value: row 0-32 of the PTY list
#define WPARAM_RADIO_RANGES 13      // RADIORANGES
#define WPARAM_RADIO_RADIOTEXT 14   // text
#define WPARAM_RADIO_ALLITEMS 255   // request only: every item

#define RADIO_BAND_FM 0
#define RADIO_BAND_AM 1
#define RADIO_BAND_FMLOW 2
#define RADIO_PRESETS 6
#define RADIO_PS_CHARS 9            // programme service name with its NUL
#define RADIO_PRESET_CHARS 6        // preset name with its NUL

// WPARAM_RADIO_CURSTATION.
struct RADIOSTATIONINFO {
    int8_t nBandKind;      // RADIO_BAND_*; others show no frequency
    BYTE byPad0[3];
    int32_t nBand;         // band number within the kind, from 1
    int32_t nPreset;       // 1-6, else none
    float fFrequency;      // MHz for FM and FM-low, kHz for AM
    WCHAR szName[RADIO_PS_CHARS];  // programme service name; read to its NUL, never past the array
    BYTE byDisplayMode;    // 0-3
    BYTE byPad1;
};
static_assert(offsetof(RADIOSTATIONINFO, nBand) == 4 && offsetof(RADIOSTATIONINFO, nPreset) == 8);
static_assert(offsetof(RADIOSTATIONINFO, fFrequency) == 12 && offsetof(RADIOSTATIONINFO, szName) == 16);
static_assert(offsetof(RADIOSTATIONINFO, byDisplayMode) == 34 && sizeof(RADIOSTATIONINFO) == 36);

// One of the six records of WPARAM_RADIO_PRESETLIST.
struct RADIOPRESETINFO {
    int8_t nBandKind;
    BYTE byPad[3];
    int32_t nBand;
    int32_t nPreset;
    float fFrequency;
    WCHAR szName[RADIO_PRESET_CHARS];  // empty: show the frequency
};
static_assert(offsetof(RADIOPRESETINFO, nPreset) == 8 && offsetof(RADIOPRESETINFO, fFrequency) == 12);
static_assert(offsetof(RADIOPRESETINFO, szName) == 16 && sizeof(RADIOPRESETINFO) == 28);

// WPARAM_RADIO_RDSFLAGS: non-zero = on.
struct RADIORDSFLAGS {
    BYTE byAF;
    BYTE byTA;
    BYTE byPtySwitch;
    BYTE byRdsShown;
};
static_assert(offsetof(RADIORDSFLAGS, byRdsShown) == 3 && sizeof(RADIORDSFLAGS) == 4);

// WPARAM_RADIO_RANGES: FM and FM-low bounds in units of 10 kHz, AM bounds
// and every step in kHz.
struct RADIORANGES {
    int32_t nFmUpper;
    int32_t nFmLower;
    int32_t nFmStep;
    int32_t nFmLowUpper;
    int32_t nFmLowLower;
    int32_t nFmLowStep;
    int32_t nAmUpper;
    int32_t nAmLower;
    int32_t nAmStep;
};
static_assert(offsetof(RADIORANGES, nFmLowUpper) == 12 && offsetof(RADIORANGES, nAmUpper) == 24);
static_assert(offsetof(RADIORANGES, nAmStep) == 32 && sizeof(RADIORANGES) == 36);

inline constexpr KVTItemDecl kRadioItemDecls[] = {
    {WPARAM_RADIO_STATE, KVTItemKind::Value, 0, "status"},
    {WPARAM_RADIO_CURSTATION, KVTItemKind::Record, sizeof(RADIOSTATIONINFO), "station"},
    {WPARAM_RADIO_PRESETLIST, KVTItemKind::Record, RADIO_PRESETS * sizeof(RADIOPRESETINFO), "presets"},
    {WPARAM_RADIO_BAND, KVTItemKind::Value, 0, "band"},
    {WPARAM_RADIO_STEREO, KVTItemKind::Value, 0, "stereo"},
    {WPARAM_RADIO_LOCAL, KVTItemKind::Value, 0, "local"},
    {WPARAM_RADIO_RDSFLAGS, KVTItemKind::Record, sizeof(RADIORDSFLAGS), "RDS flags"},
    {WPARAM_RADIO_PTY, KVTItemKind::Value, 0, "programme type"},
    {WPARAM_RADIO_REGION, KVTItemKind::Value, 0, "region"},
    {WPARAM_RADIO_PTYFOCUS, KVTItemKind::Value, 0, "PTY row"},
    {WPARAM_RADIO_RANGES, KVTItemKind::Record, sizeof(RADIORANGES), "ranges"},
    {WPARAM_RADIO_RADIOTEXT, KVTItemKind::Text, 0, "radio text"},
};
inline constexpr KVTItemTable kRadioItems{kRadioItemDecls};
