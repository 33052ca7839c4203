// The microcontroller update parser's simulated device (WM_KVTMCUUPDATEINFO,
// "mcuupdate"): status (item 16) and targets (254); ask, set to 1, is the
// microcontroller asking for its update, which the host answers with the
// update page. A target's key (4-7 the controllers A-D, 8 the T123 chip, 9
// the 8836 chip) runs its update on the clock: the target (8, 1-4, 0 for a
// chip), status 2 (updating), the progress (227) ten more each second, at
// 100 status 3 (done) and a second later the finish (255). A key while an
// update runs does nothing.
#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTControllerUpdateDouble.h"

namespace {

class CMcuUpdateDevice final : public CParserDevice {
public:
    CMcuUpdateDevice();
    ~CMcuUpdateDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // One second of the update.
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    void Stop();
    UINT_PTR m_timer = 0;
};

const UINT kFirstTargetKey = 4, kLastTargetKey = 9, kControllerTargets = 4;
const int kUpdating = 2, kDone = 3;
const int kProgressStep = 10, kProgressEnd = 100;

using CMcuUpdateParser = CAskingKeyParser<CKVTControllerUpdateDouble, CMcuUpdateDevice>;

void CALLBACK McuUpdateTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_ControllerUpdate);
    if (auto* update = dynamic_cast<CMcuUpdateDevice*>(device.get())) update->Tick();
}

// Idle (status 0), offering all six targets.
CMcuUpdateDevice::CMcuUpdateDevice()
    : CParserDevice("mcuupdate", CLSID_ControllerUpdate, WM_KVTMCUUPDATEINFO, kMcuUpdateItems) {
    AddField("status", 0, 0, 255, {WPARAM_MCUUPDATE_MCUSTATUS});
    AddField("targets", 0x3F, 0, 0x3F, {WPARAM_MCUUPDATE_TARGETMASK});
    AddField("ask", 0, 0, 1);
    AddField("target", 0, 0, kControllerTargets, {WPARAM_MCUUPDATE_TARGET});
    AddField("progress", 0, 0, kProgressEnd, {WPARAM_MCUUPDATE_PROCESS2});
}

CMcuUpdateDevice::~CMcuUpdateDevice() { Stop(); }

IUnknown* CMcuUpdateDevice::NewParser() { return NewParserOf<CMcuUpdateParser>(*this); }

void CMcuUpdateDevice::Stop() {
    if (m_timer) KillTimer(nullptr, m_timer);
    m_timer = 0;
}

void CMcuUpdateDevice::Key(UINT uKey) {
    if (m_timer || uKey < kFirstTargetKey || uKey > kLastTargetKey) return;
    const UINT target = uKey - kFirstTargetKey + 1;
    SetOrSay(*this, "target", target <= kControllerTargets ? target : 0);
    SetOrSay(*this, "progress", 0);
    SetOrSay(*this, "status", kUpdating);
    m_timer = SetTimer(nullptr, 0, 1000, &McuUpdateTick);
}

void CMcuUpdateDevice::Tick() {
    if (Field("status") == kDone) {
        Stop();
        Announce(WPARAM_MCUUPDATE_FINISH, KVTItem::Value(static_cast<LPARAM>(Field("progress"))));
        return;
    }
    SetOrSay(*this, "progress", std::min<long long>(Field("progress") + kProgressStep, kProgressEnd));
    if (Field("progress") == kProgressEnd) SetOrSay(*this, "status", kDone);
}

bool CMcuUpdateDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_MCUUPDATE_MCUSTATUS    ? "status"
                        : code == WPARAM_MCUUPDATE_TARGETMASK ? "targets"
                        : code == WPARAM_MCUUPDATE_TARGET     ? "target"
                        : code == WPARAM_MCUUPDATE_PROCESS2   ? "progress"
                                                              : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeMcuUpdateDevice() { return std::make_shared<CMcuUpdateDevice>(); }
