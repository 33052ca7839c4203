/*
 * Maps each pair of page id and control id to a key and its comm flag, in one table for the whole
 * process. Each operation takes the table's mutex for its full length, so calls from several
 * threads do not mix.
 */
#include "KeyTable.h"

#include <map>
#include <mutex>
#include <utility>

namespace kvtframe {

namespace {

struct Binding {
    UINT key;
    bool comm;
};

struct Keys {
    std::mutex mutex;
    std::map<std::pair<UINT, UINT>, Binding> bindings;  // (page id, control id)
};

Keys& State() {
    static Keys keys;
    return keys;
}

}  // namespace

void SetCtrlKey(UINT pageId, UINT ctrlId, UINT keyId, bool comm) {
    Keys& keys = State();
    std::lock_guard<std::mutex> lock(keys.mutex);
    // Key 0 is not stored, so a 0 from GetCtrlKey means that there is no binding.
    if (keyId == 0)
        keys.bindings.erase({pageId, ctrlId});
    else
        keys.bindings[{pageId, ctrlId}] = Binding{keyId, comm};
}

UINT GetCtrlKey(UINT pageId, UINT ctrlId, bool& comm) {
    Keys& keys = State();
    std::lock_guard<std::mutex> lock(keys.mutex);
    auto it = keys.bindings.find({pageId, ctrlId});
    // Written in either case, so a caller's old value does not survive a failed lookup.
    comm = it != keys.bindings.end() && it->second.comm;
    return it != keys.bindings.end() ? it->second.key : 0;
}

void ClearCtrlKeys() {
    Keys& keys = State();
    std::lock_guard<std::mutex> lock(keys.mutex);
    keys.bindings.clear();
}

}  // namespace kvtframe
