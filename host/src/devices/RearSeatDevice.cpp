// The rear-seat parser's simulated device (WM_KVTREARSEATINFO, "rearseat"):
// sources (item 3, the mask), second (3, byte 8), out1 and out2 (2).
#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTRearSeatDouble.h"

namespace {

class CRearSeatDevice final : public CParserDevice {
public:
    CRearSeatDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

using CRearSeatParser = CAskingParser<CKVTRearSeatDouble>;

// Seven sources (front screen, navigation, radio, disc, DVD, TV, digital TV)
// on two outputs: the radio on AV OUT1, the DVD on AV OUT2.
CRearSeatDevice::CRearSeatDevice()
    : CParserDevice("rearseat", CLSID_KVTRearSeat, WM_KVTREARSEATINFO, kRearSeatItems) {
    AddField("sources", 0x000210E5, 0, 0x07FFFFFF, {WPARAM_REARSEAT_SOURCEMASK});
    AddField("second", 1, 0, 1, {WPARAM_REARSEAT_SOURCEMASK});
    AddField("out1", 3, 0, 255, {WPARAM_REARSEAT_OUTSOURCE});
    AddField("out2", 7, 0, 255, {WPARAM_REARSEAT_OUTSOURCE});
}

IUnknown* CRearSeatDevice::NewParser() { return NewParserOf<CRearSeatParser>(*this); }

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
