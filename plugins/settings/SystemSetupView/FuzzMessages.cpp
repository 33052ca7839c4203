// The messages the settings pages read: every declared item of the settings
// parser, and of the host's items the functions the unit offers (the menu's
// buttons), the skin hue and colour the system page's slider follows, the
// shortcut bar, the date and time, the language, the sound page's audio
// items, the information page's versions, serial number and navigation state
// and the Bluetooth module's version, the factory settings parser's items,
// the Wi-Fi parser's reports, the 3G state and the 3G page's list taps and
// OK, and any other code.
#include "KVTBluetoothDouble.h"
#include "KVTCommItems.h"
#include "KVTFSettingDouble.h"
#include "KVTMessages.h"
#include "KVTSetAudioDouble.h"
#include "KVTSettingDouble.h"
#include "KVTWifiDouble.h"
#include "NetWorkIds.h"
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
        // The language page's language.
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_LANGUAGE, FuzzCode::Value, 0}}},
        // The sound page's audio items, its two attribute records among them.
        FuzzParserMessage<CKVTSetAudioDouble>(WM_KVTSETAUDIOINFO, FuzzCodes(kSetAudioItems)),
        // The navigation and system information page's.
        {WM_KVTCOMMINFO,
         nullptr,
         {{WPARAM_COMM_MCUVERSION, FuzzCode::Text, 0},
          {WPARAM_COMM_TCONVERSION, FuzzCode::Text, 0},
          {WPARAM_COMM_MEDIAVERSION, FuzzCode::Text, 0},
          {WPARAM_COMM_SERIALNUMBER, FuzzCode::Text, 0},
          {WPARAM_COMM_NAVISTATE, FuzzCode::Record, sizeof(NAVISTATEINFO)}}},
        FuzzParserMessage<CKVTBluetoothDouble>(WM_KVTBLUETOOTHINFO, {{WPARAM_BT_VERSION, FuzzCode::Text, 0}}),
        // The factory settings page's parser (its toggle record holds a
        // pointer: only a device or a test makes one).
        FuzzParserMessage<CKVTFSettingDouble>(WM_KVTFSETTINGINFO, FuzzCodes(kFSettingItems)),
        // The Wi-Fi page's reports; it keeps a listed network's address
        // (a record declared kept).
        FuzzParserMessage<CKVTWifiDouble>(WM_KVTWIFIINFO, FuzzCodes(kWifiItems)),
        // The 3G network page's: the 3G state, taps on its lists and OK.
        {WM_KVTCOMMINFO, nullptr, {{WPARAM_COMM_3GCONNCECT, FuzzCode::Value, 0}}},
        {WM_LISTITEMCLICK, nullptr, {{IDC_3G_COUNTRYLIST, FuzzCode::Value, 0}, {IDC_3G_OPERATORLIST, FuzzCode::Value, 0}},
         nullptr, true},
        {WM_COMMAND, nullptr, {{IDC_3G_OK, FuzzCode::Value, 0}}, nullptr, true},
    };
    return messages;
}
