// The messages the settings pages read: every declared item of the settings
// parser, and of the host's items the functions the unit offers (the menu's
// buttons), the skin hue and colour the system page's slider follows, the
// shortcut bar and the date and time, the Wi-Fi parser's reports, and any
// other code.
#include "KVTCommItems.h"
#include "KVTMessages.h"
#include "KVTSettingDouble.h"
#include "KVTWifiDouble.h"
#include "PageFuzz.h"

namespace {

std::vector<FuzzCode> WifiCodes() {
    std::vector<FuzzCode> codes = FuzzCodes(kWifiItems);
    for (FuzzCode& c : codes) c.kept = c.code == WPARAM_WIFI_LISTITEM;
    return codes;
}

}  // namespace

const std::vector<FuzzMessage>& FuzzPageMessages() {
    static const std::vector<FuzzMessage> messages = {
        FuzzParserMessage<CKVTSettingDouble>(WM_KVTSETTINGINFO, FuzzCodes(kSettingItems)),
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_FUNCINFO, FuzzCode::Record, sizeof(FUNCENABLEINFO)}}},
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SKINHUE, FuzzCode::Value, 0}}},
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SKINCOLOR, FuzzCode::Value, 0}}},
        // The shortcut-key page's bar and the date and time page's date and time.
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_SHOTCUPSTATE, FuzzCode::Record, sizeof(SHOTCUPSTATE)}}},
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_DATETIME, FuzzCode::Record, sizeof(DATETIMEINFO)}}},
        // The Wi-Fi page's reports; it keeps a listed network's address.
        FuzzParserMessage<CKVTWifiDouble>(WM_KVTWIFIINFO, WifiCodes()),
    };
    return messages;
}
