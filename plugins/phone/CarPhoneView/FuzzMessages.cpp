// The messages the car phone's pages read: every item of the car phone's
// parser and of the microcontroller's (the music page's; codes out of range
// among them), records of their declared sizes.
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"
#include "KVTMcuCommDouble.h"
#include "KVTMessages.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTCarBtDouble>(WM_KVTCARBTINFO, FuzzCodes(kCarBtItems)),
        FuzzParserMessage<CKVTMcuCommDouble>(WM_KVTMCUCOMMINFO, FuzzCodes(kMcuCommItems)),
    };
    return messages;
}
