// The communication parser's simulated device: the items of the unit that the
// status bar and the home launcher read. Date and time (item 6) from the
// clock at each request, the devices present (item 7), the video lock (item
// 8), the virtual disc's prompt (item 11, none at first) and the functions
// offered (item 160, every function on). Its fields: "devices" (item 7's
// flags), "mode" (item 7's mode), "hour24" (item 6's 24-hour flag, the
// unit's one clock form: kept alike with the settings device's timeformat),
// "videolock" (item 8) and "dvdvirtprompt" (item 11's prompt, in force: 0 none,
// 20 and 21 the delete prompt and its confirmation, 22 the recording prompt).
#pragma once

#include "KVTSimDevice.h"

class CCommDevice final : public CKVTSimDevice {
public:
    CCommDevice();

    // The host's communication object is the parser of the class.
    bool MakesParsers() const override { return false; }

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;
};
