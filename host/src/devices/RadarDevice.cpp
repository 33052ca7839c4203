// The parking radar parser's simulated device (WM_KVTRADARINFO, "radar"):
// Start(1) begins the reports, a RADARINFO (item 1) at the next pump and
// then every 100 ms, Start(0) ends them. Its fields: the ends' active flags
// (front, rear), the sensor levels (fronta-frontf, reara-rearf), the
// distances in centimetres (frontcm, rearcm) and the display states
// (frontstate, rearstate). At first an obstacle 0.85 m behind the car.
#include "DeviceParser.h"
#include "KVTRadarDouble.h"

namespace {

class CRadarDevice final : public CParserDevice {
public:
    CRadarDevice();
    ~CRadarDevice() override;
    IUnknown* NewParser() override;
    void Start(int nStart);

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    UINT_PTR m_timer = 0;
};

const UINT kReportMs = 100;

// Each field and the record index it fills.
const struct {
    const char* name;
    int nField;
    long long initial, min, max;
} kFields[] = {
    {"front", RADAR_FRONT_ACTIVE, 1, 0, 1},
    {"rear", RADAR_REAR_ACTIVE, 1, 0, 1},
    {"fronta", RADAR_FRONT_A, 0, INT32_MIN, INT32_MAX},
    {"frontb", RADAR_FRONT_B, 0, INT32_MIN, INT32_MAX},
    {"frontc", RADAR_FRONT_C, 0, INT32_MIN, INT32_MAX},
    {"frontd", RADAR_FRONT_D, 0, INT32_MIN, INT32_MAX},
    {"fronte", RADAR_FRONT_E, 0, INT32_MIN, INT32_MAX},
    {"frontf", RADAR_FRONT_F, 0, INT32_MIN, INT32_MAX},
    {"reara", RADAR_REAR_A, 0, INT32_MIN, INT32_MAX},
    {"rearb", RADAR_REAR_B, 3, INT32_MIN, INT32_MAX},
    {"rearc", RADAR_REAR_C, 4, INT32_MIN, INT32_MAX},
    {"reard", RADAR_REAR_D, 0, INT32_MIN, INT32_MAX},
    {"reare", RADAR_REAR_E, 0, INT32_MIN, INT32_MAX},
    {"rearf", RADAR_REAR_F, 0, INT32_MIN, INT32_MAX},
    {"frontcm", RADAR_FRONT_DISTANCE, RADAR_NO_DISTANCE, INT32_MIN, INT32_MAX},
    {"rearcm", RADAR_REAR_DISTANCE, 85, INT32_MIN, INT32_MAX},
    {"frontstate", RADAR_FRONT_STATE, RADAR_STATE_READY, INT32_MIN, INT32_MAX},
    {"rearstate", RADAR_REAR_STATE, RADAR_STATE_DISTANCE, INT32_MIN, INT32_MAX},
};

class CRadarParser final : public CDeviceParser<CKVTRadarDouble, CRadarDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT Start(int nStart) override {
        CKVTRadarDouble::Start(nStart);
        With([&](CRadarDevice& device) { device.Start(nStart); });
        return S_OK;
    }
};

void CALLBACK RadarTick(HWND, UINT, UINT_PTR, DWORD) {
    if (std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTRadarParser))
        device->Request(WPARAM_RADAR_INFO);
}

CRadarDevice::CRadarDevice() : CParserDevice("radar", CLSID_KVTRadarParser, WM_KVTRADARINFO, kRadarItems) {
    for (const auto& f : kFields) AddField(f.name, f.initial, f.min, f.max, {WPARAM_RADAR_INFO});
}

CRadarDevice::~CRadarDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CRadarDevice::NewParser() { return NewParserOf<CRadarParser>(*this); }

void CRadarDevice::Start(int nStart) {
    if (!nStart) {
        if (m_timer) KillTimer(nullptr, m_timer);
        m_timer = 0;
        return;
    }
    Request(WPARAM_RADAR_INFO);
    if (!m_timer) m_timer = SetTimer(nullptr, 0, kReportMs, &RadarTick);
}

bool CRadarDevice::Answer(UINT code, KVTItem& item) {
    if (code != WPARAM_RADAR_INFO) return false;
    RADARINFO info = {};
    for (const auto& f : kFields) info.r[f.nField] = static_cast<int32_t>(Field(f.name));
    item = KVTItem::Record(info);
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeRadarDevice() { return std::make_shared<CRadarDevice>(); }
