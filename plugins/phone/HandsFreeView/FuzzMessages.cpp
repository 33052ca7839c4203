// The messages the hands-free pages read: every item of the Bluetooth
// parser (list rows and both forms of the call records among them, and
// codes out of range), and of the host's items the skin colour, which ends
// the pages. The sub pages switched to are every one: dial (1 and 2),
// pairing (3), paired devices (4), phonebook (5), call log (6), settings
// (7), music (8), device search (9), speed dial (10), and none (11).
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
