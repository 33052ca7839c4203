// The virtual disc's simulated device (WM_KVTDVDVIRTINFO, "dvdvirt"): six
// disc slots in the unit, slots (a bit per slot holding discs: an empty one
// lists no track and plays nothing); disc 1-6 (item 3; ReadData 1), track
// (3, 15), status (1; ReadData 11); keys 16-21 the six slots, 1 play or
// pause, 5 and 6 the track before and after; its track rows (SendCmd 3) and
// a row played (1). DELETE (28) asks to delete the slot's discs (the comm
// device's prompt 21), 29 deletes them (prompt 20 while deleting, two
// seconds, then none), 30 keeps them; 33, a touch on the prompt, does
// nothing. The record page's 31 records into the slot (status 7, the
// recording prompt 22 answered) and 32 declines it; 7 ends a recording,
// the slot then holding a disc.
#include <algorithm>
#include <string_view>
#include <vector>

#include "DeviceParser.h"
#include "KVTDvdVirtDouble.h"

namespace {

// Track names: short ones travel inline in the row, longer ones by pointer
// to these constant texts (valid through any delivery).
const char16_t* const kVirtTracks[] = {u"Intro",         u"Harbour Lights at Dawn", u"Sunrise",
                                       u"Coastal Road",  u"Night Drive",            u"Long Way Home Again",
                                       u"Outro",         u"Bonus Track: Live"};
const int kVirtTrackCount = sizeof(kVirtTracks) / sizeof(kVirtTracks[0]);

class CDvdVirtDevice final : public CParserDevice {
public:
    CDvdVirtDevice();
    ~CDvdVirtDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The track list of the disc: emptied, then a row per track.
    void SendRows();
    void PlayRow(int nRow);
    // Data item uItem as ReadData gives it; empty for an unknown item.
    std::vector<BYTE> Data(UINT uItem) const;
    // The slot's discs deleted: the end of prompt 20.
    void Deleted();
    // A second of the clock: the track playing runs on, into the next at its end.
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    bool SlotHolds() const { return Field("slots") >> (Field("disc") - 1) & 1; }
    int Tracks() const { return SlotHolds() ? kVirtTrackCount : 0; }
    void Prompt(int nMode) { KeepAlike("comm", "dvdvirtprompt", nMode); }
    UINT_PTR m_deleteTimer = 0;
    UINT_PTR m_clock = 0;
};

const int kVirtTrackSeconds = 200;
const UINT kDeleteMs = 2000;
// The comm device's prompt modes over the virtual disc.
const int kNoPrompt = 0, kDeleting = 20, kDeleteAsked = 21, kRecordAsked = 22;
const UINT kPlayKey = 1, kPrevKey = 5, kNextKey = 6, kRecordEndKey = 7, kDeleteKey = 28, kDeleteYesKey = 29,
           kDeleteNoKey = 30, kRecordYesKey = 31, kRecordNoKey = 32;

long long PromptMode() {
    std::shared_ptr<CKVTSimDevice> comm = kvtparsers::FindSimDevice("comm");
    long long mode = kNoPrompt;
    if (comm) comm->GetField("dvdvirtprompt", mode);
    return mode;
}

void CALLBACK VirtTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTDvdVirt);
    if (auto* virt = dynamic_cast<CDvdVirtDevice*>(device.get())) virt->Tick();
}

void CALLBACK DeleteDone(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTDvdVirt);
    if (auto* virt = dynamic_cast<CDvdVirtDevice*>(device.get())) virt->Deleted();
}

const int32_t kVirtItem0 = 0x5A;

class CDvdVirtParser final : public CKeyParser<CKVTDvdVirtDouble, CDvdVirtDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) override {
        CKVTDvdVirtDouble::SendCmd(uCmd, nValue1, nValue2);
        With([&](CDvdVirtDevice& device) {
            if (uCmd == DVDVIRTCMD_LISTUP) device.SendRows();
            if (uCmd == DVDVIRTCMD_PLAYROW) device.PlayRow(nValue1);
        });
        return S_OK;
    }
    HRESULT RequestInfo(UINT uCode) override {
        CKVTDvdVirtDouble::RequestInfo(uCode);
        With([&](CDvdVirtDevice& device) {
            if (uCode == WPARAM_DVDVIRT_TRACKROW) device.SendRows();
            else device.Request(uCode);
        });
        return S_OK;
    }
    BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) override {
        Record("ReadData", {uItem, uLength});
        std::vector<BYTE> data;
        With([&](CDvdVirtDevice& device) { data = device.Data(uItem); });
        if (data.empty() || !pBuffer) return FALSE;
        std::copy(data.begin(), data.begin() + std::min<size_t>(uLength, data.size()), static_cast<BYTE*>(pBuffer));
        return TRUE;
    }
};

CDvdVirtDevice::CDvdVirtDevice() : CParserDevice("dvdvirt", CLSID_KVTDvdVirt, WM_KVTDVDVIRTINFO, kDvdVirtItems) {
    AddField("slots", 0x3F, 0, 0x3F, {WPARAM_DVDVIRT_PROGRESS});
    AddField("disc", 1, 1, 6, {WPARAM_DVDVIRT_PROGRESS});
    AddField("track", 1, 1, kVirtTrackCount, {WPARAM_DVDVIRT_PROGRESS, WPARAM_DVDVIRT_ROWSELECT});
    AddField("status", 1, 0, 255, {WPARAM_DVDVIRT_WORKSTATUS});
    AddField("elapsed", 0, 0, kVirtTrackSeconds, {WPARAM_DVDVIRT_TIME});
    m_clock = SetTimer(nullptr, 0, 1000, &VirtTick);
}

CDvdVirtDevice::~CDvdVirtDevice() {
    if (m_deleteTimer) KillTimer(nullptr, m_deleteTimer);
    if (m_clock) KillTimer(nullptr, m_clock);
}

void CDvdVirtDevice::Tick() {
    if (Field("status") != 1 || !SlotHolds() || PromptMode() == kDeleting) return;
    if (Field("elapsed") + 1 < kVirtTrackSeconds) {
        SetOrSay(*this, "elapsed", Field("elapsed") + 1);
        return;
    }
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", Field("track") % kVirtTrackCount + 1);
}

IUnknown* CDvdVirtDevice::NewParser() { return NewParserOf<CDvdVirtParser>(*this); }

void CDvdVirtDevice::Key(UINT uKey) {
    const long long prompt = PromptMode();
    if (prompt == kDeleting) return;  // the slot is being deleted
    if (prompt == kDeleteAsked && (uKey == kDeleteYesKey || uKey == kDeleteNoKey)) {
        Prompt(uKey == kDeleteYesKey ? kDeleting : kNoPrompt);
        if (uKey == kDeleteYesKey) m_deleteTimer = SetTimer(nullptr, 0, kDeleteMs, &DeleteDone);
        return;
    }
    if (prompt == kRecordAsked && (uKey == kRecordYesKey || uKey == kRecordNoKey)) {
        Prompt(kNoPrompt);
        if (uKey == kRecordYesKey) SetOrSay(*this, "status", DVDVIRT_STATUS_RECORDING);
        return;
    }
    const long long status = Field("status");
    if (uKey == kRecordEndKey && status == DVDVIRT_STATUS_RECORDING) {
        SetOrSay(*this, "slots", Field("slots") | 1LL << (Field("disc") - 1));
        SetOrSay(*this, "status", 2);
        SendRows();
    }
    if (status == DVDVIRT_STATUS_RECORDING) return;
    if (uKey >= 16 && uKey <= 21) {
        SetOrSay(*this, "track", 1);
        SetOrSay(*this, "disc", uKey - 15);
        SendRows();
    }
    if (!SlotHolds()) return;  // nothing to play or delete
    if (uKey == kPlayKey) SetOrSay(*this, "status", status == 1 ? 2 : 1);
    if (uKey == kPrevKey || uKey == kNextKey) {
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "track", (Field("track") - 1 + (uKey == kNextKey ? 1 : kVirtTrackCount - 1)) % kVirtTrackCount + 1);
    }
    if (uKey == kDeleteKey) Prompt(kDeleteAsked);
}

void CDvdVirtDevice::Deleted() {
    m_deleteTimer = 0;
    SetOrSay(*this, "status", 0);
    SetOrSay(*this, "slots", Field("slots") & ~(1LL << (Field("disc") - 1)));
    SendRows();
    Prompt(kNoPrompt);
}

void CDvdVirtDevice::SendRows() {
    Announce(WPARAM_DVDVIRT_CLEARLIST, KVTItem::Value(0));
    for (int i = 0; i < Tracks(); ++i) {
        DVDVIRTTRACKROW row = {};
        row.nRow = i + 1;
        row.bCurrent = i + 1 == Field("track");
        std::u16string_view text = kVirtTracks[i];
        row.nLength = static_cast<int32_t>(text.size());
        if (text.size() < DVDVIRT_ROW_INLINE) {
            std::copy(text.begin(), text.end(), row.text.szInline);
            row.nCapacity = DVDVIRT_ROW_INLINE - 1;
        } else {
            row.text.pszText = kVirtTracks[i];
            row.nCapacity = static_cast<int32_t>(text.size()) | 15;
        }
        Announce(WPARAM_DVDVIRT_TRACKROW, KVTItem::Record(row));
    }
    Request(WPARAM_DVDVIRT_ROWSELECT);
}

void CDvdVirtDevice::PlayRow(int nRow) {
    if (nRow < 0 || nRow >= Tracks()) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", nRow + 1);
}

std::vector<BYTE> CDvdVirtDevice::Data(UINT uItem) const {
    auto bytes = [](const auto& value) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&value);
        return std::vector<BYTE>(p, p + sizeof(value));
    };
    switch (uItem) {
    case DVDVIRTDATA_ITEM0: return bytes(kVirtItem0);
    case DVDVIRTDATA_DISC: return bytes(static_cast<int32_t>(Field("disc")));
    case DVDVIRTDATA_WORKSTATUS: return bytes(DVDVIRTWORKSTATUS{static_cast<int32_t>(Field("status")), {0, 0}, 0});
    default: return {};
    }
}

bool CDvdVirtDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_DVDVIRT_WORKSTATUS:
        item = KVTItem::Record(DVDVIRTWORKSTATUS{static_cast<int32_t>(Field("status")), {0, 0}, 0});
        return true;
    case WPARAM_DVDVIRT_PROGRESS:
    case WPARAM_DVDVIRT_TIME: {
        // Each track's own length, as its time runs.
        int elapsed = static_cast<int>(Field("elapsed")), total = SlotHolds() ? kVirtTrackSeconds : 0;
        DVDVIRTPROGRESS progress = {SlotHolds() ? static_cast<int32_t>(Field("track")) : 0, Tracks(),
                                    static_cast<int32_t>(Field("disc")), total / 3600, total % 3600 / 60,
                                    total % 60, elapsed / 3600, elapsed % 3600 / 60, elapsed % 60};
        item = KVTItem::Record(progress);
        return true;
    }
    case WPARAM_DVDVIRT_ROWSELECT:
        item = KVTItem::Value(static_cast<LPARAM>(Field("track")));
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeDvdVirtDevice() { return std::make_shared<CDvdVirtDevice>(); }
