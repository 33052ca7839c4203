// The messages the voice assistant page reads: every item of the Bluetooth
// parser.
#include "KVTBluetoothDouble.h"
#include "KVTCommItems.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTBluetoothDouble>(WM_KVTBLUETOOTHINFO, FuzzCodes(kBluetoothItems)),
    };
    return messages;
}
