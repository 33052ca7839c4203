// The microcontroller update parser's simulated device (WM_KVTMCUUPDATEINFO,
// "mcuupdate"): status (item 16) and targets (254); ask, set to 1, is the
// microcontroller asking for its update, which the host answers with the
// update page. A target's key runs its update on the clock, its progress ten
// more each second: a controller's (keys 4-7, A-D) reports the target (8,
// 1-4), status 2 (updating) and the progress (227), at 100 status 3 (done)
// and a second later the finish (255); a chip's reports target 0 and its
// step status (9 the T123, key 8; 10 the 8836, key 9), then each second its
// progress (225; 228) and its step (224; 226), at 100 status 3 (done). Done,
// the unit shows it until it starts again (the controller restarts after its
// update). A key while an update runs does nothing.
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
    // What an update updates.
    enum class Run { None, Controller, T123, Chip8836 };
    // The step of a chip's update at the progress.
    int Step() const;
    void Stop();
    UINT_PTR m_timer = 0;
    Run m_run = Run::None;
};

const UINT kFirstTargetKey = 4, kT123Key = 8, k8836Key = 9, kControllerTargets = 4;
const int kUpdating = 2, kDone = 3, kT123Steps = 9, k8836Steps = 10;
const int kProgressStep = 10, kProgressEnd = 100;
// The chips' steps as the progress goes: the T123 from preparing (0) to
// done (6), the 8836 from erasing (2) to restarting (5).
const int kT123Done = 6, k8836First = 2, k8836Last = 5;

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
    AddField("progress", 0, 0, kProgressEnd);
}

CMcuUpdateDevice::~CMcuUpdateDevice() { Stop(); }

IUnknown* CMcuUpdateDevice::NewParser() { return NewParserOf<CMcuUpdateParser>(*this); }

void CMcuUpdateDevice::Stop() {
    if (m_timer) KillTimer(nullptr, m_timer);
    m_timer = 0;
}

int CMcuUpdateDevice::Step() const {
    const int progress = static_cast<int>(Field("progress"));
    if (m_run == Run::T123) return progress == kProgressEnd ? kT123Done : progress * kT123Done / kProgressEnd;
    return k8836First + progress * (k8836Last - k8836First) / kProgressEnd;
}

void CMcuUpdateDevice::Key(UINT uKey) {
    if (m_timer || uKey < kFirstTargetKey || uKey > k8836Key) return;
    m_run = uKey == kT123Key ? Run::T123 : uKey == k8836Key ? Run::Chip8836 : Run::Controller;
    SetOrSay(*this, "target", m_run == Run::Controller ? uKey - kFirstTargetKey + 1 : 0);
    SetOrSay(*this, "progress", 0);
    if (m_run == Run::Controller) Request(WPARAM_MCUUPDATE_PROCESS2);
    SetOrSay(*this, "status", m_run == Run::T123 ? kT123Steps : m_run == Run::Chip8836 ? k8836Steps : kUpdating);
    m_timer = SetTimer(nullptr, 0, 1000, &McuUpdateTick);
}

void CMcuUpdateDevice::Tick() {
    if (m_run == Run::Controller && Field("status") == kDone) {
        Stop();
        Announce(WPARAM_MCUUPDATE_FINISH, KVTItem::Value(static_cast<LPARAM>(Field("progress"))));
        return;
    }
    SetOrSay(*this, "progress", std::min<long long>(Field("progress") + kProgressStep, kProgressEnd));
    const bool end = Field("progress") == kProgressEnd;
    switch (m_run) {
    case Run::Controller:
        Request(WPARAM_MCUUPDATE_PROCESS2);
        if (end) SetOrSay(*this, "status", kDone);
        return;
    case Run::T123:
        // The progress first: the step's text stands over the progress's.
        Request(WPARAM_MCUUPDATE_T123PROCESS);
        Request(WPARAM_MCUUPDATE_T123STATE);
        break;
    case Run::Chip8836:
        Request(WPARAM_MCUUPDATE_PROCESS3);
        Request(WPARAM_MCUUPDATE_8836STATE);
        break;
    case Run::None: break;
    }
    if (!end) return;
    Stop();
    SetOrSay(*this, "status", kDone);
}

bool CMcuUpdateDevice::Answer(UINT code, KVTItem& item) {
    LPARAM value = 0;
    switch (code) {
    case WPARAM_MCUUPDATE_MCUSTATUS: value = static_cast<LPARAM>(Field("status")); break;
    case WPARAM_MCUUPDATE_TARGETMASK: value = static_cast<LPARAM>(Field("targets")); break;
    case WPARAM_MCUUPDATE_TARGET: value = static_cast<LPARAM>(Field("target")); break;
    case WPARAM_MCUUPDATE_PROCESS2: value = static_cast<LPARAM>(Field("progress")); break;
    // A chip's progress and step only while its update is the last one run.
    case WPARAM_MCUUPDATE_T123PROCESS:
    case WPARAM_MCUUPDATE_T123STATE:
        if (m_run != Run::T123) return false;
        value = code == WPARAM_MCUUPDATE_T123STATE ? Step() : static_cast<LPARAM>(Field("progress"));
        break;
    case WPARAM_MCUUPDATE_PROCESS3:
    case WPARAM_MCUUPDATE_8836STATE:
        if (m_run != Run::Chip8836) return false;
        value = code == WPARAM_MCUUPDATE_8836STATE ? Step() : static_cast<LPARAM>(Field("progress"));
        break;
    default: return false;
    }
    item = KVTItem::Value(value);
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeMcuUpdateDevice() { return std::make_shared<CMcuUpdateDevice>(); }
