// The messages the older vehicle pages read: every item of the
// microcontroller communication parser, and the host's items.
#include "KVTCommItems.h"
#include "KVTMcuCommDouble.h"
#include "KVTMessages.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTMcuCommDouble>(WM_KVTMCUCOMMINFO, FuzzCodes(kMcuCommItems)),
        {WM_KVTCOMMINFO, nullptr, {}},
    };
    return messages;
}
