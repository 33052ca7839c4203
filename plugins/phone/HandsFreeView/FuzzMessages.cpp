// The messages the hands-free pages read: every item of the Bluetooth
// parser (list rows among them, and codes out of range), and of the host's
// items the skin colour, which ends the pages.
#include "KVTBluetoothDouble.h"
#include "KVTCommItems.h"
#include "KVTMessages.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTBluetoothDouble>(WM_KVTBLUETOOTHINFO, FuzzCodes(kBluetoothItems)),
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SKINCOLOR, FuzzCode::Value, 0}}},
    };
    return messages;
}
