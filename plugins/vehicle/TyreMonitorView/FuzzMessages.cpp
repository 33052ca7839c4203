// The messages the tyre monitor reads: every item of the tyre-pressure
// parser, and the host's items.
#include "KVTMessages.h"
#include "KVTTirePresDouble.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTTirePresDouble>(WM_KVTTIREPRESINFO, FuzzCodes(kTirePresItems)),
        {WM_KVTCOMMINFO, nullptr, {}},
    };
    return messages;
}
