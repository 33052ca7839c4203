// The tyre-pressure parser "KVTTirePresParser.dll": the four tyres' pressures
// and temperatures, the alarm limits, the wheel sensors' ids and the assist
// function. One object answers IKVTTirePres and IKVTEventSource; it reports
// with WM_KVTTIREPRESINFO (wParam the item code, lParam a value or a record
// owned by the sender, valid only while the handler runs). Operations in
// their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {CF345F26-114C-4E6C-ACDB-FF7DC6DA9BA9}
PLAT_GUID(CLSID_KVTTirePresParser, 0xCF345F26, 0x114C, 0x4E6C, 0xAC, 0xDB, 0xFF, 0x7D, 0xC6, 0xDA, 0x9B, 0xA9);
// {604D61D8-A517-4675-8192-6A0BA8F265A0}
PLAT_GUID(IID_IKVTTirePres, 0x604D61D8, 0xA517, 0x4675, 0x81, 0x92, 0x6A, 0x0B, 0xA8, 0xF2, 0x65, 0xA0);

#define KVT_TIREPRES_DLL u"KVTTirePresParser.dll"

struct IKVTTirePres : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Asks for an item (uParam 0); the answer comes as WM_KVTTIREPRESINFO.
    virtual HRESULT RequestInfo(UINT uCode, UINT uParam) = 0;
};

// Item codes of WM_KVTTIREPRESINFO.
#define WPARAM_TIRE_PRESLIMIT 1      // TIREPRESLIMIT
#define WPARAM_TIRE_TEMPLIMIT 2      // TIRETEMPLIMIT
#define WPARAM_TIRE_SENSORID1 3      // the sensor id of tyre 1; tyres 2-5: codes 4-7
#define WPARAM_TIRE_SENSORID2 4
#define WPARAM_TIRE_SENSORID3 5
#define WPARAM_TIRE_SENSORID4 6
#define WPARAM_TIRE_SENSORID5 7
#define WPARAM_TIRE_ASSISTSTATE 8    // 0 off, non-zero on
#define WPARAM_TIRE_SENSORRESET 9    // the tyre to mark (1-5), 0: ids cleared
#define WPARAM_TIRE_WARNING 10       // warning kind
#define WPARAM_TIRE_RESULT 11        // result kind, for every page with a tip
#define WPARAM_TIRE_PRESRESULT 12    // result kinds of one page each: pressure limits,
#define WPARAM_TIRE_TEMPRESULT 13    // temperature limit,
#define WPARAM_TIRE_PAIRRESULT 14    // pairing,
#define WPARAM_TIRE_CHANGERESULT 15  // exchange,
#define WPARAM_TIRE_ASSISTRESULT 16  // assist
#define WPARAM_TIRE_ALLINFO 255      // CURALLTIREINFO

#define TIRE_PRES_UNIT_CHARS 21
#define TIRE_TEMP_UNIT_CHARS 23

#pragma pack(push, 1)
// WPARAM_TIRE_PRESLIMIT. Unit codes 0 and 2 show pressures with one decimal,
// the others without.
struct TIREPRESLIMIT {
    float fHighLimit;
    float fLowLimit;
    uint8_t byUnit;
    uint8_t byReserved;
    WCHAR szUnit[TIRE_PRES_UNIT_CHARS];
};
// WPARAM_TIRE_TEMPLIMIT: whole degrees.
struct TIRETEMPLIMIT {
    int32_t nHighLimit;
    uint8_t byReserved[2];
    WCHAR szUnit[TIRE_TEMP_UNIT_CHARS];
};
struct TIREVALUE {
    float fPressure;
    int32_t nTemperature;
    int32_t nReserved;
};
// WPARAM_TIRE_ALLINFO: limits, the four tyres and the warning kind.
struct CURALLTIREINFO {
    TIREPRESLIMIT presLimit;
    TIRETEMPLIMIT tempLimit;
    TIREVALUE tires[4];
    uint8_t byReserved[20];
    uint8_t byWarning;
    uint8_t byReserved2[3];
};
#pragma pack(pop)
static_assert(sizeof(TIREPRESLIMIT) == 52 && offsetof(TIREPRESLIMIT, byUnit) == 8 &&
              offsetof(TIREPRESLIMIT, szUnit) == 10);
static_assert(sizeof(TIRETEMPLIMIT) == 52 && offsetof(TIRETEMPLIMIT, szUnit) == 6);
static_assert(sizeof(CURALLTIREINFO) == 176 && offsetof(CURALLTIREINFO, tempLimit) == 52 &&
              offsetof(CURALLTIREINFO, tires) == 104 && offsetof(CURALLTIREINFO, byWarning) == 172);

inline constexpr KVTItemDecl kTirePresItemDecls[] = {
    {WPARAM_TIRE_PRESLIMIT, KVTItemKind::Record, sizeof(TIREPRESLIMIT), "pressure limits"},
    {WPARAM_TIRE_TEMPLIMIT, KVTItemKind::Record, sizeof(TIRETEMPLIMIT), "temperature limit"},
    {WPARAM_TIRE_SENSORID1, KVTItemKind::Value, 0, "sensor id 1"},
    {WPARAM_TIRE_SENSORID2, KVTItemKind::Value, 0, "sensor id 2"},
    {WPARAM_TIRE_SENSORID3, KVTItemKind::Value, 0, "sensor id 3"},
    {WPARAM_TIRE_SENSORID4, KVTItemKind::Value, 0, "sensor id 4"},
    {WPARAM_TIRE_SENSORID5, KVTItemKind::Value, 0, "sensor id 5"},
    {WPARAM_TIRE_ASSISTSTATE, KVTItemKind::Value, 0, "assist state"},
    {WPARAM_TIRE_SENSORRESET, KVTItemKind::Value, 0, "sensor reset"},
    {WPARAM_TIRE_WARNING, KVTItemKind::Value, 0, "warning"},
    {WPARAM_TIRE_RESULT, KVTItemKind::Value, 0, "result"},
    {WPARAM_TIRE_PRESRESULT, KVTItemKind::Value, 0, "pressure result"},
    {WPARAM_TIRE_TEMPRESULT, KVTItemKind::Value, 0, "temperature result"},
    {WPARAM_TIRE_PAIRRESULT, KVTItemKind::Value, 0, "pairing result"},
    {WPARAM_TIRE_CHANGERESULT, KVTItemKind::Value, 0, "exchange result"},
    {WPARAM_TIRE_ASSISTRESULT, KVTItemKind::Value, 0, "assist result"},
    {WPARAM_TIRE_ALLINFO, KVTItemKind::Record, sizeof(CURALLTIREINFO), "all tyres"},
};
inline constexpr KVTItemTable kTirePresItems{kTirePresItemDecls};
