// The virtual disc's simulated device (WM_KVTDVDVIRTINFO, "dvdvirt"): six
// discs stored in the unit; disc 1-6 (item 3; ReadData 1), track (3, 15),
// status (1; ReadData 11); keys 16-21 the six discs; its track rows
// (SendCmd 3) and a row played (1).
#include <algorithm>
#include <string_view>
#include <vector>

#include "DeviceParser.h"
#include "KVTDvdVirtDouble.h"

namespace {

class CDvdVirtDevice final : public CParserDevice {
public:
    CDvdVirtDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The track list of the disc: emptied, then a row per track.
    void SendRows();
    void PlayRow(int nRow);
    // Data item uItem as ReadData gives it; empty for an unknown item.
    std::vector<BYTE> Data(UINT uItem) const;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

// Track names: short ones travel inline in the row, longer ones by pointer
// to these constant texts (valid through any delivery).
const char16_t* const kVirtTracks[] = {u"Intro",         u"Harbour Lights at Dawn", u"Sunrise",
                                       u"Coastal Road",  u"Night Drive",            u"Long Way Home Again",
                                       u"Outro",         u"Bonus Track: Live"};
const int kVirtTrackCount = sizeof(kVirtTracks) / sizeof(kVirtTracks[0]);
const int kVirtTrackSeconds = 200;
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
    AddField("disc", 1, 1, 6, {WPARAM_DVDVIRT_PROGRESS});
    AddField("track", 1, 1, kVirtTrackCount, {WPARAM_DVDVIRT_PROGRESS, WPARAM_DVDVIRT_ROWSELECT});
    AddField("status", 1, 0, 255, {WPARAM_DVDVIRT_WORKSTATUS});
    AddField("elapsed", 0, 0, kVirtTrackSeconds, {WPARAM_DVDVIRT_TIME});
}

IUnknown* CDvdVirtDevice::NewParser() { return NewParserOf<CDvdVirtParser>(*this); }

void CDvdVirtDevice::Key(UINT uKey) {
    if (uKey < 16 || uKey > 21) return;
    SetOrSay(*this, "track", 1);
    SetOrSay(*this, "disc", uKey - 15);
    SendRows();
}

void CDvdVirtDevice::SendRows() {
    Announce(WPARAM_DVDVIRT_CLEARLIST, KVTItem::Value(0));
    for (int i = 0; i < kVirtTrackCount; ++i) {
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
    if (nRow < 0 || nRow >= kVirtTrackCount) return;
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
        int elapsed = static_cast<int>(Field("elapsed")), total = kVirtTrackCount * kVirtTrackSeconds;
        DVDVIRTPROGRESS progress = {static_cast<int32_t>(Field("track")), kVirtTrackCount,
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
