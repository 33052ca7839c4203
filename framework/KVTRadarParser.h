// The parking radar parser "KVTRadarParser.dll": the car's front and rear
// parking sensors. One object answers IKVTRadar, IKVTRadarInfo and
// IKVTEventSource; it reports with WM_KVTRADARINFO (wParam the item code,
// lParam a RADARINFO owned by the sender, valid only while the handler runs).
// Operations in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {31EBD167-9D38-4ABB-AE75-5CEB05A041D3}
PLAT_GUID(CLSID_KVTRadarParser, 0x31EBD167, 0x9D38, 0x4ABB, 0xAE, 0x75, 0x5C, 0xEB, 0x05, 0xA0, 0x41, 0xD3);
// {BABBEF32-C37E-4A1A-BF88-77FAD119A95F}
PLAT_GUID(IID_IKVTRadar, 0xBABBEF32, 0xC37E, 0x4A1A, 0xBF, 0x88, 0x77, 0xFA, 0xD1, 0x19, 0xA9, 0x5F);
// {01036984-5324-481A-B99C-6520763FB51C}
PLAT_GUID(IID_IKVTRadarInfo, 0x01036984, 0x5324, 0x481A, 0xB9, 0x9C, 0x65, 0x20, 0x76, 0x3F, 0xB5, 0x1C);

#define KVT_RADAR_DLL u"KVTRadarParser.dll"

struct IKVTRadar : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
};

// Asked from IKVTRadar with QueryInterface.
struct IKVTRadarInfo : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    // Start(1): the parser begins reporting WM_KVTRADARINFO.
    virtual HRESULT Start(int nStart) = 0;
};

// Item codes of WM_KVTRADARINFO.
#define WPARAM_RADAR_INFO 1  // RADARINFO

// A sensor level: 0 nothing seen, 1-7 the distance steps (1 the nearest);
// RADAR_LEVEL_FAULT and negative levels a faulty sensor.
#define RADAR_LEVEL_FAULT 15
// A distance of none.
#define RADAR_NO_DISTANCE (-1)

// The display states of a distance text.
enum : int32_t {
    RADAR_STATE_READY = 0,
    RADAR_STATE_FAULT = 1,
    RADAR_STATE_ACTIVE = 2,
    RADAR_STATE_DISTANCE = 3,  // shows the distance
    RADAR_STATE_BLANK = 4,     // front only: nothing
};

// Where each value lies in a RADARINFO (r[0] to r[17]).
enum RadarField : int {
    RADAR_FRONT_ACTIVE = 0,     // non-zero: the front radar works
    RADAR_REAR_ACTIVE = 1,
    RADAR_FRONT_A = 2,          // front sensor levels A-D: 2-5
    RADAR_FRONT_B = 3,
    RADAR_FRONT_C = 4,
    RADAR_FRONT_D = 5,
    RADAR_REAR_A = 6,           // rear sensor levels A-D: 6-9
    RADAR_REAR_B = 7,
    RADAR_REAR_C = 8,
    RADAR_REAR_D = 9,
    RADAR_FRONT_DISTANCE = 10,  // centimetres; RADAR_NO_DISTANCE none
    RADAR_REAR_DISTANCE = 11,
    RADAR_FRONT_STATE = 12,     // RADAR_STATE_*
    RADAR_REAR_STATE = 13,      // RADAR_STATE_READY to RADAR_STATE_DISTANCE
    RADAR_FRONT_E = 14,
    RADAR_FRONT_F = 15,
    RADAR_REAR_E = 16,
    RADAR_REAR_F = 17,
    RADAR_FIELDS = 18,
};

// WPARAM_RADAR_INFO: eighteen int32 in the order of RadarField.
struct RADARINFO {
    int32_t r[RADAR_FIELDS];
};
static_assert(offsetof(RADARINFO, r) == 0 && sizeof(RADARINFO) == 72);
static_assert(RADAR_FRONT_DISTANCE * sizeof(int32_t) == 40 && RADAR_FRONT_STATE * sizeof(int32_t) == 48 &&
              RADAR_FRONT_E * sizeof(int32_t) == 56 && RADAR_REAR_F * sizeof(int32_t) == 68);

inline constexpr KVTItemDecl kRadarItemDecls[] = {
    {WPARAM_RADAR_INFO, KVTItemKind::Record, sizeof(RADARINFO), "radar info"},
};
inline constexpr KVTItemTable kRadarItems{kRadarItemDecls};
