// The microcontroller update parser's simulated device (WM_KVTMCUUPDATEINFO,
// "mcuupdate"): status (item 16) and targets (254); ask, set to 1, is the
// microcontroller asking for its update, which the host answers with the
// update page.
#include "DeviceParser.h"
#include "KVTCommItems.h"
#include "KVTControllerUpdateDouble.h"

namespace {

class CMcuUpdateDevice final : public CParserDevice {
public:
    CMcuUpdateDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

using CMcuUpdateParser = CAskingParser<CKVTControllerUpdateDouble>;

// Idle (status 0), offering all six targets.
CMcuUpdateDevice::CMcuUpdateDevice()
    : CParserDevice("mcuupdate", CLSID_ControllerUpdate, WM_KVTMCUUPDATEINFO, kMcuUpdateItems) {
    AddField("status", 0, 0, 255, {WPARAM_MCUUPDATE_MCUSTATUS});
    AddField("targets", 0x3F, 0, 0x3F, {WPARAM_MCUUPDATE_TARGETMASK});
    AddField("ask", 0, 0, 1);
}

IUnknown* CMcuUpdateDevice::NewParser() { return NewParserOf<CMcuUpdateParser>(*this); }

bool CMcuUpdateDevice::Answer(UINT code, KVTItem& item) {
    const char* field = code == WPARAM_MCUUPDATE_MCUSTATUS    ? "status"
                        : code == WPARAM_MCUUPDATE_TARGETMASK ? "targets"
                                                              : nullptr;
    if (!field) return false;
    item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
    return true;
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeMcuUpdateDevice() { return std::make_shared<CMcuUpdateDevice>(); }
