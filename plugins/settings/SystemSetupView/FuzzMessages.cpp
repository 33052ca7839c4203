// The messages the settings pages read: every declared item of the settings
// parser, and of the host's items the functions the unit offers (the menu's
// buttons), the skin hue and colour the system page's slider follows, the
// shortcut bar and the date and time, the factory settings parser's items,
// and any other code.
#include "KVTCommItems.h"
#include "KVTFSettingDouble.h"
#include "KVTMessages.h"
#include "KVTSettingDouble.h"
#include "PageFuzz.h"

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTSettingDouble>(WM_KVTSETTINGINFO, FuzzCodes(kSettingItems)),
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_FUNCINFO, FuzzCode::Record, sizeof(FUNCENABLEINFO)}}},
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SKINHUE, FuzzCode::Value, 0}}},
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SKINCOLOR, FuzzCode::Value, 0}}},
        // The shortcut-key page's bar and the date and time page's date and time.
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SHOTCUPSTATE, FuzzCode::Record, sizeof(SHOTCUPSTATE)}}},
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_DATETIME, FuzzCode::Record, sizeof(DATETIMEINFO)}}},
        // The factory settings page's parser (its toggle record holds a
        // pointer: only a device or a test makes one).
        FuzzParserMessage<CKVTFSettingDouble>(WM_KVTFSETTINGINFO, FuzzCodes(kFSettingItems)),
    };
    return messages;
}
