// The messages the parking radar may get: the radar parser's reports, sent by
// its double (the page asks it for IKVTRadarInfo), and the host's items.
#include "KVTMessages.h"
#include "KVTRadarDouble.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTRadarDouble>(WM_KVTRADARINFO, FuzzCodes(kRadarItems)),
        {WM_KVTCOMMINFO, nullptr, {}},
    };
    return messages;
}
