// The messages the screen-saver page may get: the host's items, of which it
// handles none.
#include "KVTMessages.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {{WM_KVTCOMMINFO, nullptr, {}}};
    return messages;
}
