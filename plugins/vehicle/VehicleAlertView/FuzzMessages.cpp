// The messages the vehicle alert page may get: tip requests (sent through the
// microcontroller parser's class, as the host's scripts send them), the
// reports of its four parsers, and the host's items.
#include "KVTCanBusSetDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommDouble.h"
#include "KVTItemTables.h"
#include "KVTMcuCommDouble.h"
#include "KVTSyncDouble.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTMcuCommDouble>(WM_KVTCANBUSTIPINFO, FuzzCodes(kCanBusTipItems)),
        FuzzParserMessage<CKVTMcuCommDouble>(WM_KVTMCUCOMMINFO, FuzzCodes(kMcuCommItems)),
        FuzzParserMessage<CKVTCanBusSetDouble>(WM_KVTCANBUSSETINFO, FuzzCodes(kCanBusSetItems)),
        FuzzParserMessage<CKVTCarBtDouble>(WM_KVTCARBTINFO, FuzzCodes(kCarBtItems)),
        FuzzParserMessage<CKVTSyncDouble>(WM_KVTSYNCINFO, FuzzCodes(kSyncItems)),
        FuzzParserMessage<CKVTCommDouble>(WM_KVTCOMMINFO, FuzzCodes(kCommItems)),
    };
    return messages;
}
