// The messages the disc player's pages read: every item of the disc parser,
// and of the host's items the video lock, the list emptied and the functions
// the unit offers.
#include "KVTCommRecords.h"
#include "KVTDvdNewDouble.h"
#include "KVTMessages.h"
#include "PageFuzz.h"

namespace {

const WPARAM kCommClearList = 13;  // value 1: the list is emptied

}  // namespace

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTDvdNewDouble>(WM_KVTDVDINFO, FuzzCodes(kDvdItems)),
        {WM_KVTCOMMINFO,
         nullptr,
         {{WPARAM_COMM_VIDEOLOCK, FuzzCode::Value, 0},
          {kCommClearList, FuzzCode::Value, 0},
          {WPARAM_COMM_FUNCINFO, FuzzCode::Record, sizeof(FUNCENABLEINFO)}}},
    };
    return messages;
}
