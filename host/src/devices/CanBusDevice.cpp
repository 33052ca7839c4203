// The vehicle-settings parser's simulated device (WM_KVTCANBUSSETINFO,
// "canbus"): funcs and funcs2 (item 255, the function bitmap's bits 0-31 and
// 32-38, a script's numbers being of 32 bits; every sub page offered at
// first). Its parser objects record the keys with their sub-page ids.
//
// The setting pages: each offers every row and starts with the values below;
// a row's minus key (0x100 + the value's offset in its record) and plus key
// (0x200 + offset) step the value within its range, a switch either key
// flips, and the new value record is sent.
#include <cstring>
#include <map>
#include <vector>

#include "DeviceParser.h"
#include "KVTCanBusSetDouble.h"

namespace {

// A setting page's codes, starting values and each value's largest (1: a
// switch; 0: no key changes it).
struct SettingValues {
    UINT uSubPageID, uSupportCode, uValueCode;
    std::vector<BYTE> start, largest;
};

const SettingValues kSettingPages[] = {
    {3, WPARAM_CANBUS_DOORLOCKFUNS, WPARAM_CANBUS_DOORLOCKINFO,
     {1, 0, 1, 1, 15, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2},
     {1, 1, 1, 2, 250, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 4}},
    {4, WPARAM_CANBUS_REMOTEFUNS, WPARAM_CANBUS_REMOTEINFO, {1, 2, 0, 1, 0, 1}, {1, 3, 2, 2, 1, 1}},
    {26, WPARAM_CANBUS_ESCFUNS, WPARAM_CANBUS_ESCINFO, {1}, {1}},
    {28, WPARAM_CANBUS_DRIVERFUNS, WPARAM_CANBUS_DRIVERINFO, {1, 1, 2, 0, 1, 1, 0, 1, 0}, {1, 2, 4, 1, 1, 1, 1, 1, 1}},
    {29, WPARAM_CANBUS_CARLIGHTFUNS, WPARAM_CANBUS_CARLIGHTINFO, {1, 1, 0, 0, 30, 50, 80, 30, 60},
     {2, 1, 1, 1, 100, 100, 100, 240, 240}},
    {31, WPARAM_CANBUS_WINDOORFUNS, WPARAM_CANBUS_WINDOORINFO, {1, 0, 2}, {2, 1, 2}},
    {32, WPARAM_CANBUS_MOREFUNCFUNS, WPARAM_CANBUS_MOREFUNCINFO, {1, 0, 1, 1, 0, 1, 0, 0, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {40, WPARAM_CANBUS_CARSETFUNS, WPARAM_CANBUS_CARSETINFO, {1, 0, 1}, {1, 1, 1}},
    // Climate and comfort, light, assistance, time and units, cluster, reset
    // (support bits only: its value code is asked for, never read).
    {2, WPARAM_CANBUS_AIRCTRLFUNS, WPARAM_CANBUS_AIRCTRLINFO, {1, 2, 1, 0, 1, 2, 1, 0}, {3, 3, 1, 1, 2, 2, 1, 1}},
    {7, WPARAM_CANBUS_COMFORTFUNS, WPARAM_CANBUS_COMFORTINFO, {1, 0, 1, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
    {30, WPARAM_CANBUS_MIRRORWIPERFUNS, WPARAM_CANBUS_MIRRORWIPERINFO, {1, 0, 1, 1, 0}, {1, 1, 1, 1, 1}},
    {38, WPARAM_CANBUS_WIPERSFUNS, WPARAM_CANBUS_WIPERSINFO, {1}, {1}},
    {39, WPARAM_CANBUS_AUDIOFUNS, WPARAM_CANBUS_AUDIOINFO, {1, 0, 3, 1, 0}, {1, 1, 6, 1, 1}},
    // Light: 30 s, a signed 75 s, 2.5 (the float's bytes 0x40200000).
    {5, WPARAM_CANBUS_LIGHTSETFUNS, WPARAM_CANBUS_LIGHTSETINFO, {30, 1, 0, 2, 75, 0, 0, 0, 0x00, 0x00, 0x20, 0x40},
     {240, 1, 1, 4, 240, 0, 0, 0, 0, 0, 0, 0}},
    {17, WPARAM_CANBUS_CARSETTINGFUNS, WPARAM_CANBUS_CARSETTINGINFO, {1, 0, 1, 0, 2}, {1, 1, 1, 1, 4}},
    {9, WPARAM_CANBUS_ASSISTSYSFUNS, WPARAM_CANBUS_ASSISTSYSINFO, {1, 0, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 1}},
    {10, WPARAM_CANBUS_PARKALARMFUNS, WPARAM_CANBUS_PARKALARMINFO, {1, 2, 0, 0, 5, 3, 4, 6}, {1, 3, 0, 0, 9, 9, 9, 9}},
    // Driver's personal: 45 s and 125 s, level 5 of 10.
    {23, WPARAM_CANBUS_DRIVESELFFUNS, WPARAM_CANBUS_DRIVESELFINFO, {1, 1, 0, 1, 0, 45, 125, 3, 1, 10, 5, 0},
     {1, 1, 1, 1, 1, 240, 240, 9, 3, 0, 10, 1}},
    {11, WPARAM_CANBUS_TIMESETFUNS, WPARAM_CANBUS_TIMESETINFO, {1, 0}, {1, 2}},
    {12, WPARAM_CANBUS_UNITFUNS, WPARAM_CANBUS_UNITINFO, {0, 1, 0, 1, 2, 0}, {2, 3, 1, 1, 4, 2}},
    // Cluster: on, 12.6 (0x4149999A), level 60.
    {14, WPARAM_CANBUS_CLUSTERFUNS, WPARAM_CANBUS_CLUSTERINFO, {1, 0, 0, 0, 0x9A, 0x99, 0x49, 0x41, 60, 0, 0, 0},
     {1, 0, 0, 0, 0, 0, 0, 0, 111, 0, 0, 0}},
    {8, WPARAM_CANBUS_FACTORYFUNS, WPARAM_CANBUS_FACTORYINFO, {}, {}},
};

// The minus and plus keys of a setting row: 0x100 or 0x200 + the offset.
constexpr UINT kMinusKeys = 0x100;
constexpr UINT kPlusKeys = 0x200;

// Bits 0-31 and 32-38 of the function bitmap: sub pages 2-33 and 34-40.
constexpr long long kAllFuncs = 0xFFFFFFFFLL;
constexpr long long kAllFuncs2 = 0x7F;

class CCanBusDevice final : public CParserDevice {
public:
    CCanBusDevice();
    IUnknown* NewParser() override;
    // A setting row's key pressed on a sub page: its value stepped, the
    // record sent.
    void Key(UINT uSubPageID, UINT uKeyID);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    std::map<UINT, std::vector<BYTE>> m_values;  // by value code
};

// Asks the device for every code requested, and hands it the keys pressed.
class CCanBusParser final : public CDeviceParser<CKVTCanBusSetDouble, CCanBusDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTCanBusSetDouble::RequestInfo(uCode, uParam);
        Ask(uCode);
        return S_OK;
    }
    HRESULT OnKeyDown(UINT uSubPageID, UINT uKeyID) override {
        CKVTCanBusSetDouble::OnKeyDown(uSubPageID, uKeyID);
        With([&](CCanBusDevice& device) { device.Key(uSubPageID, uKeyID); });
        return S_OK;
    }
};

CCanBusDevice::CCanBusDevice() : CParserDevice("canbus", CLSID_KVTCanBusSet, WM_KVTCANBUSSETINFO, kCanBusSetItems) {
    AddField("funcs", kAllFuncs, 0, kAllFuncs, {WPARAM_CANBUS_FUNCBITMAP});
    AddField("funcs2", kAllFuncs2, 0, kAllFuncs2, {WPARAM_CANBUS_FUNCBITMAP});
    for (const SettingValues& page : kSettingPages)
        if (!page.start.empty()) m_values[page.uValueCode] = page.start;
}

IUnknown* CCanBusDevice::NewParser() { return NewParserOf<CCanBusParser>(*this); }

void CCanBusDevice::Key(UINT uSubPageID, UINT uKeyID) {
    const UINT uOffset = uKeyID & 0xFF;
    const UINT uKind = uKeyID & ~0xFFu;
    for (const SettingValues& page : kSettingPages) {
        if (page.uSubPageID != uSubPageID || uOffset >= page.largest.size()) continue;
        if (uKind != kMinusKeys && uKind != kPlusKeys) return;
        BYTE& value = m_values[page.uValueCode][uOffset];
        const BYTE largest = page.largest[uOffset];
        if (largest == 1)
            value = value ? 0 : 1;
        else if (uKind == kPlusKeys && value < largest)
            ++value;
        else if (uKind == kMinusKeys && value > 0)
            --value;
        Request(page.uValueCode);
        return;
    }
}

bool CCanBusDevice::Answer(UINT code, KVTItem& item) {
    auto values = m_values.find(code);
    if (values != m_values.end()) {
        item = KVTItem::Bytes(values->second.data(), values->second.size());
        return true;
    }
    for (const SettingValues& page : kSettingPages) {
        if (page.uSupportCode != code) continue;
        CARSETSUBPAGEFUNS every;
        std::memset(every.byFuns, 0xFF, sizeof(every.byFuns));
        item = KVTItem::Record(every);
        return true;
    }
    if (code != WPARAM_CANBUS_FUNCBITMAP) return false;
    CARSETSUBPAGEFUNS funcs = {};
    const long long bits = Field("funcs") | Field("funcs2") << 32;
    for (UINT k = 0; k < 39; ++k)
        if (bits >> k & 1) funcs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    item = KVTItem::Record(funcs);
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCanBusDevice() { return std::make_shared<CCanBusDevice>(); }
