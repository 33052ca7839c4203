// The messages the vehicle pages read: every item of the vehicle-settings
// parser, and the microcontroller's, which the root hands to its sub page.
#include "KVTCanBusSetDouble.h"
#include "KVTCommItems.h"
#include "KVTMcuCommDouble.h"
#include "KVTMessages.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTCanBusSetDouble>(WM_KVTCANBUSSETINFO, FuzzCodes(kCanBusSetItems)),
        FuzzParserMessage<CKVTMcuCommDouble>(WM_KVTMCUCOMMINFO, FuzzCodes(kMcuCommItems)),
    };
    return messages;
}
