// The car phone parser's simulated device (WM_KVTCARBTINFO, "carphone"):
// link (item 1280, byte 0), state (512, byte 0), levela (512, byte 6) and
// levelb (512, byte 5).
#include "DeviceParser.h"
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"

namespace {

class CCarBtDevice final : public CParserDevice {
public:
    CCarBtDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

using CCarBtParser = CAskingParamParser<CKVTCarBtDouble>;

CCarBtDevice::CCarBtDevice() : CParserDevice("carphone", CLSID_KVTCarBt, WM_KVTCARBTINFO, kCarBtItems) {
    AddField("link", 0, 0, 255, {WPARAM_CARBTNEW_CALLSTATE});
    AddField("state", 0, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levela", 5, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
    AddField("levelb", 4, 0, 255, {WPARAM_CARBTNEW_DIALSTATE});
}

IUnknown* CCarBtDevice::NewParser() { return NewParserOf<CCarBtParser>(*this); }

bool CCarBtDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CARBTNEW_CALLSTATE: {
        CARBTCALLSTATE call = {};
        call.byLinkState = Byte(Field("link"));
        call.byDevice = 255;
        item = KVTItem::Record(call);
        return true;
    }
    case WPARAM_CARBTNEW_DIALSTATE: {
        CARBTDIALSTATE phone = {};
        phone.byState = Byte(Field("state"));
        phone.byLevelA = Byte(Field("levela"));
        phone.byLevelB = Byte(Field("levelb"));
        item = KVTItem::Record(phone);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeCarBtDevice() { return std::make_shared<CCarBtDevice>(); }
