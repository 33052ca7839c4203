// The settings parser's simulated device (WM_KVTSETTINGINFO, "settings"):
// the system switches switch0-switch16 (item 1, also ReadData's item 0;
// switch1, the status bar's clock, starts on) and the items the system page
// shows (item 32: every one, the hue slider too); the video values video1-3
// (0-100, item 2) and mode videomode (1-4, item 7); the tri-colour light's
// values light1-3 (0-100, item 3, ReadData's item 6) and palette cell
// lightcolumn, lightrow (0-7, column 255 none; item 10, ReadData's item 7);
// the date and time page's switches timeformat (the 24-hour display, starts
// on; item 11, ReadData's item 9; the unit's one clock form, kept alike with
// the communication device's hour24), timeswitch1 (item 8, ReadData's item 4),
// timeswitch2 (item 9, ReadData's item 3) and timeswitch3 (item 15), with
// item 16 (four switches) always 1.
// The GPS monitor (item 254, a record of strings): once a second the
// receiver's NMEA sentences (GGA with the clock's time and a fixed place,
// then GSV listing the satellites in view, each ended by its checksum and CR
// LF), the satellites gpssats (0-12, the first of the sky's table, GpsSky.h;
// all used in the fix) and the fix gpsfix (0 none, 2 2D, 3 3D; both shown at
// the next report). A report's strings stay alive until it was delivered.
// Requests are answered at the next pump, ReadData at once from the same
// fields; keys are recorded by the parser objects.
//
// The parser keys it answers (each change reported with its item):
//   1-5, 49      toggle switch 0, 1, 2, 4, 3 and 9
//   16-21        light rows 1-3 up (even) and down (odd) by one
//   30-35        video rows 1-3 down (even) and up (odd) by one
//   36-39        video modes 1-4
//   15, 14, 13   toggle timeformat, timeswitch1, timeswitch2
//   74           toggles timeswitch3
// and SendData 1-3 (video row values), 5 (LIGHTPOSINFO, the cell) and 4
// (TIMESETINFO: the platform's local time set to it, and the unit's date and
// time reported anew, comm item 6; a date that does not exist changes
// nothing).
// The steering-wheel keys: wheelkeys (bit i: key 24 + i holds a code; item 4,
// ReadData's item 5), wheelmode (0-2; item 5, ReadData's item 8) and
// wheelstate (the learning state 0-10, item 239); ReadData's item 10 is 0.
// The steering-wheel page's bindings are the parser objects that asked for
// or read those items (no other page does); learning is theirs alone:
//   22, 23       learning mode 1 (state 1), mode 0 (state 9)
//   24-29        in learning mode 1 a learning run: states 1 to 9 reported
//                in order, then state 10 and the key learned (item 4); in
//                the other modes they start learning mode 1 and run it for
//                the key
//   30-33        a learning run as 24-29 when they come through the
//                steering-wheel page's binding, in any mode; else (the
//                display page's rows) the video keys above
//   45           every key forgotten (state 8)
// The last of the steering-wheel page's bindings gone (its page left), a
// learning under way ends (mode 0) and the state line it said is cleared
// (state 0), so the page shown again shows what it shows after a restart.
// Learning is never kept.
// The factory settings page's unlock button, key 76, unlocks the factory
// settings device (its `unlock` 1), as the unit's settings parser does.
// The car-logo page: logos (bit j: built-in logo j offered, ten of the
// twelve from the start; item 14, the table) and logonotice (item 19, its
// value; 1 shows the page's notice).
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "DeviceParser.h"
#include "GpsSky.h"
#include "KVTCommItems.h"
#include "KVTSettingDouble.h"

namespace {

const int kSwitches = 17;
const int kRows = 3;
const int kValueMax = 100;
const int kCellMax = 7;

// The switch each key toggles.
struct SwitchKey {
    UINT uKey;
    int nSwitch;
};
const SwitchKey kSwitchKeys[] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {4, 4}, {49, 9}};
// The date and time page's switches: the key toggling each, the item
// reporting it (a pointer to the state, or the last one the state itself)
// and ReadData's item (-1 none).
struct TimeSwitch {
    const char* field;
    UINT uKey;
    UINT uCode;
    int nReadItem;
};
const TimeSwitch kTimeSwitches[] = {
    {"timeformat", 15, WPARAM_SETTING_TIMEFORMAT, SETTINGDATA_TIMEFORMAT},
    {"timeswitch1", 14, WPARAM_SETTING_TIMESWITCH1, SETTINGDATA_TIMESWITCH1},
    {"timeswitch2", 13, WPARAM_SETTING_TIMESWITCH2, SETTINGDATA_TIMESWITCH2},
    {"timeswitch3", 74, WPARAM_SETTING_TIMESWITCH3, -1},
};
const UINT kLightKeyFirst = 16, kVideoKeyFirst = 30, kVideoModeKeyFirst = 36;
// The steering-wheel keys' learning.
const UINT kWheelLearnKey = 22, kWheelStopKey = 23, kWheelClearKey = 45;
const BYTE kWheelStateStart = 1, kWheelStateCleared = 8, kWheelStateStopped = 9;
const UINT kFactoryUnlockKey = 76;
// The car logos: twelve emblems in the package, all but logos 2 and 8 offered.
const int kLogoCount = 12;
const long long kLogosAll = (1LL << kLogoCount) - 1, kLogosOffered = 0xEFB;

std::string Numbered(const char* name, int n) { return name + std::to_string(n); }

class CSettingDevice final : public CParserDevice {
public:
    CSettingDevice();
    IUnknown* NewParser() override;
    // ReadData: the item's bytes into the buffer (at most uSize); false for
    // an item the device has not.
    bool Read(UINT uCode, void* pBuffer, UINT uSize) const;
    // A key pressed through a binding (the parser object of one page).
    void Key(UINT uKey, const void* binding);
    // A binding asked for or read an item: one of the steering-wheel keys'
    // makes it the steering-wheel page's.
    void Asked(UINT uCode, bool bRead, const void* binding);
    // A binding went with its page: a learning run of the steering-wheel
    // page ends with the last of its bindings.
    void BindingGone(const void* binding);
    void Send(UINT uCode, LPARAM lParam);
    ~CSettingDevice() override;
    // Reports the GPS monitor; the oldest record goes once this report was
    // delivered (the task posted after it runs after the delivery).
    void ReportGps();

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;

private:
    SYSSWITCHINFO Switches() const;
    LIGHTRGBINFO LightValues() const;
    LIGHTPOSINFO LightCell() const;
    stFXPBtnsStatus WheelKeys() const;
    stFXPModeInfo WheelMode() const;
    // The steering-wheel keys' parser keys; whether the key was one (keys
    // 30-33 only through the steering-wheel page's binding while learning:
    // otherwise they are the video rows').
    bool WheelKey(UINT uKey, const void* binding);
    bool IsWheelBinding(const void* binding) const;
    // The field moved by nBy, kept in 0..kValueMax.
    void Step(const std::string& field, int nBy);
    // A new GPS monitor record, kept until a later report was delivered.
    const stGpsMonDatas& NewGpsRecord();

    std::deque<stGpsMonDatas> m_gps;  // the records of the reports not known delivered
    UINT_PTR m_gpsTimer = 0;
    mutable std::mutex m_bindingsLock;
    std::set<const void*> m_wheelBindings;  // the steering-wheel page's parser objects
};

const UINT kGpsReportMs = 1000;

// The receiver's sky: number, elevation, azimuth, signal.
const GpsSatellite kSky[kGpsSatellitesMax] = {
    {4, 62, 45, 44},  {5, 34, 290, 38},  {9, 21, 138, 35}, {12, 55, 220, 42}, {17, 12, 75, 31},  {20, 40, 330, 40},
    {24, 78, 160, 46}, {28, 27, 5, 36}, {2, 15, 250, 30}, {10, 48, 110, 41}, {15, 9, 190, 29}, {29, 33, 25, 37},
};

// "$" body "*" checksum CR LF: the checksum is the exclusive or of the body's
// characters, in two hexadecimal digits.
std::u16string NmeaSentence(const std::u16string& body) {
    unsigned nSum = 0;
    for (char16_t c : body) nSum ^= c & 0xFF;
    return u"$" + body + PlatFormat(u"*%02X\r\n", nSum);
}

void CALLBACK GpsTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTSetting);
    if (auto* pSettings = dynamic_cast<CSettingDevice*>(device.get())) pSettings->ReportGps();
}

class CSettingParser final : public CDeviceParser<CKVTSettingDouble, CSettingDevice> {
public:
    using CDeviceParser::CDeviceParser;
    ~CSettingParser() override {
        With([this](CSettingDevice& device) { device.BindingGone(this); });
    }
    HRESULT OnKeyDown(UINT uKeyID) override {
        CKVTSettingDouble::OnKeyDown(uKeyID);
        With([&](CSettingDevice& device) { PressDeviceKey(device, uKeyID, [&] { device.Key(uKeyID, this); }); });
        return S_OK;
    }
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTSettingDouble::RequestInfo(uCode, uParam);
        With([&](CSettingDevice& device) { device.Asked(uCode, false, this); });
        Ask(uCode);
        return S_OK;
    }
    BOOL ReadData(UINT uCode, void* pBuffer, UINT uSize) override {
        CKVTSettingDouble::ReadData(uCode, pBuffer, uSize);
        bool bRead = false;
        With([&](CSettingDevice& device) {
            device.Asked(uCode, true, this);
            bRead = device.Read(uCode, pBuffer, uSize);
        });
        return bRead;
    }
    HRESULT SendData(UINT uCode, WPARAM wParam, LPARAM lParam) override {
        CKVTSettingDouble::SendData(uCode, wParam, lParam);
        With([&](CSettingDevice& device) { device.Send(uCode, lParam); });
        return S_OK;
    }
};

CSettingDevice::CSettingDevice() : CParserDevice("settings", CLSID_KVTSetting, WM_KVTSETTINGINFO, kSettingItems) {
    for (int i = 0; i < kSwitches; ++i)
        AddField(Numbered("switch", i), i == SYSSWITCH_CLOCK ? 1 : 0, 0, 255, {WPARAM_SETTING_SYSSWITCHES});
    for (int i = 1; i <= kRows; ++i) {
        AddField(Numbered("video", i), 50, 0, kValueMax, {WPARAM_SETTING_VIDEO});
        AddField(Numbered("light", i), 50, 0, kValueMax, {WPARAM_SETTING_LIGHTRGB});
    }
    AddField("videomode", 1, 1, 4, {WPARAM_SETTING_VIDEO2});
    AddField("lightcolumn", 0, 0, LIGHTPOS_NOCELL, {WPARAM_SETTING_LIGHTPOS});
    AddField("lightrow", 0, 0, kCellMax, {WPARAM_SETTING_LIGHTPOS});
    for (const TimeSwitch& time : kTimeSwitches)
        AddField(time.field, time.uCode == WPARAM_SETTING_TIMEFORMAT ? 1 : 0, 0, 1, {time.uCode});
    AddField("wheelkeys", 0, 0, (1 << WHEELKEY_COUNT) - 1, {WPARAM_SETTING_WHEELKEYS});
    AddField("wheelmode", 0, 0, 2, {WPARAM_SETTING_WHEELMODE});
    AddField("wheelstate", 0, 0, WHEELLEARN_LAST, {WPARAM_SETTING_WHEELLEARN});
    AddField("gpssats", 8, 0, kGpsSatellitesMax, {});
    AddField("gpsfix", 3, 0, 3, {});
    AddField("logos", kLogosOffered, 0, kLogosAll, {WPARAM_SETTING_LOGOTABLE});
    AddField("logonotice", 0, 0, 1, {WPARAM_SETTING_LOGONOTICE});
    m_gpsTimer = SetTimer(nullptr, 0, kGpsReportMs, &GpsTick);
}

CSettingDevice::~CSettingDevice() {
    if (m_gpsTimer) KillTimer(nullptr, m_gpsTimer);
}

void CSettingDevice::ReportGps() {
    Request(WPARAM_SETTING_GPSMONITOR);
    kvtparsers::PostToUiThread([device = weak_from_this()] {
        std::shared_ptr<CParserDevice> live = device.lock();
        if (!live) return;
        std::deque<stGpsMonDatas>& records = static_cast<CSettingDevice&>(*live).m_gps;
        if (records.size() > 1) records.pop_front();
    });
}

const stGpsMonDatas& CSettingDevice::NewGpsRecord() {
    stGpsMonDatas& record = m_gps.emplace_back();
    SYSTEMTIME st = {};
    GetLocalTime(&st);
    const int nFix = static_cast<int>(Field("gpsfix"));
    const std::vector<GpsSatellite> sky = GpsSatellites(static_cast<int>(Field("gpssats")));
    const int nSats = static_cast<int>(sky.size());
    std::u16string text = NmeaSentence(PlatFormat(u"GPGGA,%02d%02d%02d,3113.824,N,12128.422,E,%d,%02d,0.9,12.0,M,9.0,M,,",
                                                  st.wHour, st.wMinute, st.wSecond, nFix ? 1 : 0, nSats));
    // Four satellites a GSV sentence; one without satellites when none is in view.
    const int nSentences = std::max(1, (nSats + 3) / 4);
    for (int n = 0; n < nSentences; ++n) {
        std::u16string gsv = PlatFormat(u"GPGSV,%d,%d,%02d", nSentences, n + 1, nSats);
        for (int i = 4 * n; i < std::min(nSats, 4 * n + 4); ++i)
            gsv += PlatFormat(u",%02d,%02d,%03d,%02d", sky[i].nPrn, sky[i].nElevation, sky[i].nAzimuth, sky[i].nSnr);
        text += NmeaSentence(gsv);
    }
    record.strMonitor = text.c_str();
    record.strValue[0].Format(u"%d", nSats);
    record.strValue[1] = nFix == 3 ? u"3D" : nFix == 2 ? u"2D" : u"none";
    record.strValue[2] = u"31.2304N";
    record.strValue[3] = u"121.4737E";
    return record;
}

IUnknown* CSettingDevice::NewParser() { return NewParserOf<CSettingParser>(*this); }

SYSSWITCHINFO CSettingDevice::Switches() const {
    SYSSWITCHINFO info = {};
    for (int i = 0; i < kSwitches; ++i) info.nState[i] = static_cast<int32_t>(Field(Numbered("switch", i)));
    return info;
}

LIGHTRGBINFO CSettingDevice::LightValues() const {
    LIGHTRGBINFO info = {};
    for (int i = 0; i < kRows; ++i) info.nValue[i] = static_cast<int32_t>(Field(Numbered("light", i + 1)));
    return info;
}

LIGHTPOSINFO CSettingDevice::LightCell() const {
    return LIGHTPOSINFO{static_cast<int32_t>(Field("lightcolumn")), static_cast<int32_t>(Field("lightrow"))};
}

stFXPBtnsStatus CSettingDevice::WheelKeys() const {
    stFXPBtnsStatus status = {};
    const long long keys = Field("wheelkeys");
    for (int i = 0; i < WHEELKEY_COUNT; ++i) status.nLearned[i] = (keys >> i) & 1;
    return status;
}

stFXPModeInfo CSettingDevice::WheelMode() const {
    stFXPModeInfo mode = {};
    mode.nMode = static_cast<int32_t>(Field("wheelmode"));
    return mode;
}

bool CSettingDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_SETTING_WHEELKEYS:
        item = KVTItem::Record(WheelKeys());
        return true;
    case WPARAM_SETTING_WHEELMODE:
        item = KVTItem::Record(WheelMode());
        return true;
    case WPARAM_SETTING_WHEELLEARN:
        item = KVTItem::Record(Byte(Field("wheelstate")));
        return true;
    case WPARAM_SETTING_SYSSWITCHES:
        item = KVTItem::Record(Switches());
        return true;
    case WPARAM_SETTING_SYSINFO: {
        SYSITEMINFO info = {};
        std::fill(std::begin(info.bShow), std::end(info.bShow), 1);
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_SETTING_VIDEO: {
        VIDEOSETINFO info = {};
        for (int i = 0; i < kRows; ++i) info.nValue[i] = static_cast<int32_t>(Field(Numbered("video", i + 1)));
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_SETTING_VIDEO2:
        item = KVTItem::Record(VIDEOMODEINFO{static_cast<int32_t>(Field("videomode"))});
        return true;
    case WPARAM_SETTING_LIGHTRGB:
        item = KVTItem::Record(LightValues());
        return true;
    case WPARAM_SETTING_LIGHTPOS:
        item = KVTItem::Record(LightCell());
        return true;
    case WPARAM_SETTING_TIMEZONE:
        item = KVTItem::Value(1);
        return true;
    case WPARAM_SETTING_GPSMONITOR: {
        const stGpsMonDatas& record = NewGpsRecord();
        item = KVTItem::Bytes(&record, sizeof record);
        return true;
    }
    case WPARAM_SETTING_LOGOTABLE: {
        LOGOTABLEINFO table = {};
        const long long offered = Field("logos");
        for (int j = 0; j < kLogoCount; ++j) table.nOffered[j] = (offered >> j) & 1;
        item = KVTItem::Record(table);
        return true;
    }
    case WPARAM_SETTING_LOGONOTICE:
        item = KVTItem::Value(Field("logonotice"));
        return true;
    default:
        for (const TimeSwitch& time : kTimeSwitches) {
            if (time.uCode != code) continue;
            const int32_t nState = static_cast<int32_t>(Field(time.field));
            item = time.nReadItem < 0 ? KVTItem::Value(nState) : KVTItem::Record(nState);
            return true;
        }
        return false;
    }
}

bool CSettingDevice::Read(UINT uCode, void* pBuffer, UINT uSize) const {
    if (!pBuffer) return false;
    auto copy = [&](const auto& record) {
        std::memcpy(pBuffer, &record, std::min<size_t>(uSize, sizeof record));
        return true;
    };
    switch (uCode) {
    case SETTINGDATA_SYSSWITCHES: return copy(Switches());
    case SETTINGDATA_LIGHTRGB: return copy(LightValues());
    case SETTINGDATA_LIGHTPOS: return copy(LightCell());
    case SETTINGDATA_WHEELKEYS: return copy(WheelKeys());
    case SETTINGDATA_WHEELMODE: return copy(WheelMode());
    case SETTINGDATA_WHEELEXTRA: return copy(int32_t{0});
    default:
        for (const TimeSwitch& time : kTimeSwitches)
            if (time.nReadItem == static_cast<int>(uCode)) return copy(static_cast<int32_t>(Field(time.field)));
        return false;
    }
}

void CSettingDevice::Step(const std::string& field, int nBy) {
    SetOrSay(*this, field.c_str(), std::clamp<long long>(Field(field) + nBy, 0, kValueMax));
}

void CSettingDevice::Key(UINT uKey, const void* binding) {
    if (WheelKey(uKey, binding)) return;
    if (uKey == kFactoryUnlockKey) KeepAlike("fsetting", "unlock", 1);
    for (const SwitchKey& key : kSwitchKeys)
        if (key.uKey == uKey) {
            const std::string field = Numbered("switch", key.nSwitch);
            SetOrSay(*this, field.c_str(), Field(field) ? 0 : 1);
        }
    if (uKey >= kLightKeyFirst && uKey < kLightKeyFirst + 2 * kRows) {
        const int n = static_cast<int>(uKey - kLightKeyFirst);
        Step(Numbered("light", n / 2 + 1), n % 2 ? -1 : 1);
    } else if (uKey >= kVideoKeyFirst && uKey < kVideoKeyFirst + 2 * kRows) {
        const int n = static_cast<int>(uKey - kVideoKeyFirst);
        Step(Numbered("video", n / 2 + 1), n % 2 ? 1 : -1);
    } else if (uKey >= kVideoModeKeyFirst && uKey < kVideoModeKeyFirst + 4) {
        SetOrSay(*this, "videomode", uKey - kVideoModeKeyFirst + 1);
    }
    for (const TimeSwitch& time : kTimeSwitches)
        if (time.uKey == uKey) SetOrSay(*this, time.field, Field(time.field) ? 0 : 1);
}

void CSettingDevice::Asked(UINT uCode, bool bRead, const void* binding) {
    const bool bWheelItem = bRead ? uCode == SETTINGDATA_WHEELKEYS || uCode == SETTINGDATA_WHEELMODE
                                  : uCode == WPARAM_SETTING_WHEELKEYS || uCode == WPARAM_SETTING_WHEELMODE ||
                                        uCode == WPARAM_SETTING_WHEELLEARN;
    if (!bWheelItem) return;
    std::lock_guard<std::mutex> lock(m_bindingsLock);
    m_wheelBindings.insert(binding);
}

bool CSettingDevice::IsWheelBinding(const void* binding) const {
    std::lock_guard<std::mutex> lock(m_bindingsLock);
    return m_wheelBindings.count(binding) != 0;
}

void CSettingDevice::BindingGone(const void* binding) {
    {
        std::lock_guard<std::mutex> lock(m_bindingsLock);
        if (!m_wheelBindings.erase(binding) || !m_wheelBindings.empty()) return;
    }
    if (Field("wheelmode") == 1) SetOrSay(*this, "wheelmode", 0);
    if (Field("wheelstate") != 0) SetOrSay(*this, "wheelstate", 0);
}

bool CSettingDevice::WheelKey(UINT uKey, const void* binding) {
    const bool bLearning = Field("wheelmode") == 1;
    if (uKey == kWheelLearnKey || uKey == kWheelStopKey) {
        SetOrSay(*this, "wheelmode", uKey == kWheelLearnKey ? 1 : 0);
        SetOrSay(*this, "wheelstate", uKey == kWheelLearnKey ? kWheelStateStart : kWheelStateStopped);
    } else if (uKey == kWheelClearKey) {
        SetOrSay(*this, "wheelkeys", 0);
        SetOrSay(*this, "wheelstate", kWheelStateCleared);
    } else if (uKey >= WHEELKEY_FIRST && uKey < WHEELKEY_FIRST + WHEELKEY_COUNT &&
               (uKey < kVideoKeyFirst || IsWheelBinding(binding))) {
        // Outside learning a key of the steering-wheel page starts learning
        // for itself. The run's states go out one by one; the field keeps
        // the last.
        if (!bLearning) SetOrSay(*this, "wheelmode", 1);
        for (BYTE byState = kWheelStateStart; byState < WHEELLEARN_LAST; ++byState)
            Announce(WPARAM_SETTING_WHEELLEARN, KVTItem::Record(byState));
        SetOrSay(*this, "wheelstate", WHEELLEARN_LAST);
        SetOrSay(*this, "wheelkeys", Field("wheelkeys") | (1LL << (uKey - WHEELKEY_FIRST)));
    } else {
        return false;
    }
    return true;
}

void CSettingDevice::Send(UINT uCode, LPARAM lParam) {
    if (uCode >= SETTINGSEND_VIDEO1 && uCode < SETTINGSEND_VIDEO1 + kRows) {
        SetOrSay(*this, Numbered("video", static_cast<int>(uCode - SETTINGSEND_VIDEO1) + 1).c_str(), lParam);
    } else if (uCode == SETTINGSEND_LIGHTPOS && lParam) {
        const LIGHTPOSINFO cell = *reinterpret_cast<const LIGHTPOSINFO*>(lParam);
        SetOrSay(*this, "lightcolumn", cell.nColumn);
        SetOrSay(*this, "lightrow", cell.nRow);
    } else if (uCode == SETTINGSEND_DATETIME && lParam) {
        const TIMESETINFO time = *reinterpret_cast<const TIMESETINFO*>(lParam);
        const auto word = [](int64_t n) { return static_cast<WORD>(n >= 0 && n <= 0xFFFF ? n : 0xFFFF); };
        SYSTEMTIME st = {};
        GetLocalTime(&st);
        st.wYear = word(int64_t{time.nYear} + 2000);
        st.wMonth = word(time.nMonth);
        st.wDay = word(time.nDay);
        st.wHour = word(time.nHour);
        st.wMinute = word(time.nMinute);
        st.wSecond = 0;
        st.wMilliseconds = 0;
        if (!SetLocalTime(&st)) {
            NKDbgPrintfW(u"KVTHost: settings: no such date and time; the clock stays\r\n");
            return;
        }
        // Every clock of the unit shows the time just set.
        if (std::shared_ptr<CKVTSimDevice> comm = kvtparsers::FindSimDevice("comm")) comm->Request(WPARAM_COMM_DATETIME);
    }
}

void CSettingDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "timeformat") KeepAlike("comm", "hour24", value);
}

}  // namespace

std::vector<GpsSatellite> GpsSatellites(int nCount) {
    return std::vector<GpsSatellite>(std::begin(kSky), std::begin(kSky) + std::clamp(nCount, 0, kGpsSatellitesMax));
}

std::vector<GpsSatellite> GpsSatellitesInView() {
    long long nCount = 0;
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTSetting);
    return device && device->GetField("gpssats", nCount) ? GpsSatellites(static_cast<int>(nCount)) : GpsSatellites(0);
}

std::shared_ptr<CKVTSimDevice> MakeSettingDevice() { return std::make_shared<CSettingDevice>(); }
