// The messages the voice link's screens read: every item of the voice-link
// parser.
#include "KVTSyncDouble.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTSyncDouble>(WM_KVTSYNCINFO, FuzzCodes(kSyncItems)),
    };
    return messages;
}
