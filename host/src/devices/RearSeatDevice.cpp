// The rear-seat parser's simulated device (WM_KVTREARSEATINFO, "rearseat"):
// sources (item 3, the mask), second (3, byte 8), out1 and out2 (2), output
// (the output the page's tab chose: 1 AV OUT1, 2 AV OUT2). The tabs' keys 90
// and 98 choose the output (the host shows the page's sub page of it); a
// source's key routes that source to the output chosen, as the unit does;
// a key of a source the unit does not offer changes nothing.
#include <iterator>

#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTRearSeatDouble.h"

namespace {

class CRearSeatDevice final : public CParserDevice {
public:
    CRearSeatDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

using CRearSeatParser = CAskingKeyParser<CKVTRearSeatDouble, CRearSeatDevice>;

const UINT kOut1Key = 90, kOut2Key = 98;
// The key of the source each bit of the mask offers, from bit 0 (0: a bit
// without a source key).
const UINT kSourceKeys[] = {21, 10, 4, 11, 6, 7, 5, 3, 8, 12, 9, 13, 15, 86, 0, 0, 16, 99,
                            0,  0,  0, 166, 0, 0, 169, 165, 111};

// Seven sources (front screen, navigation, radio, disc, DVD, TV, digital TV)
// on two outputs: the radio on AV OUT1, the DVD on AV OUT2.
CRearSeatDevice::CRearSeatDevice()
    : CParserDevice("rearseat", CLSID_KVTRearSeat, WM_KVTREARSEATINFO, kRearSeatItems) {
    AddField("sources", 0x000210E5, 0, 0x07FFFFFF, {WPARAM_REARSEAT_SOURCEMASK});
    AddField("second", 1, 0, 1, {WPARAM_REARSEAT_SOURCEMASK});
    AddField("out1", 3, 0, 255, {WPARAM_REARSEAT_OUTSOURCE});
    AddField("out2", 7, 0, 255, {WPARAM_REARSEAT_OUTSOURCE});
    AddField("output", 1, 1, 2);
}

IUnknown* CRearSeatDevice::NewParser() { return NewParserOf<CRearSeatParser>(*this); }

void CRearSeatDevice::Key(UINT uKey) {
    if (uKey == kOut1Key || (uKey == kOut2Key && Field("second"))) {
        SetOrSay(*this, "output", uKey == kOut1Key ? 1 : 2);
        Request(WPARAM_REARSEAT_OUTSOURCE);
        return;
    }
    for (size_t bit = 0; bit < std::size(kSourceKeys); ++bit)
        if (uKey && kSourceKeys[bit] == uKey && (Field("sources") >> bit & 1)) {
            SetOrSay(*this, Field("output") == 2 ? "out2" : "out1", uKey);
            return;
        }
}

bool CRearSeatDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_REARSEAT_SOURCEMASK: {
        REARSEATSOURCEMASK mask = {};
        mask.dwMask = static_cast<uint32_t>(Field("sources"));
        mask.bySecondOutput = Byte(Field("second"));
        item = KVTItem::Record(mask);
        return true;
    }
    case WPARAM_REARSEAT_OUTSOURCE: {
        REARSEATOUTSOURCE out = {Byte(Field("out1")), Byte(Field("out2"))};
        item = KVTItem::Record(out);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeRearSeatDevice() { return std::make_shared<CRearSeatDevice>(); }
