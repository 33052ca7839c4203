#include "KeyReplies.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "KVTCanBusSetParser.h"
#include "KVTCommRecords.h"

namespace {

// The unit's page keys: the shortcut row's and the launcher's buttons send
// them, and the status bar marks the shortcut of the page on screen with the
// same pairs.
const KeyReply kKeyReplies[] = {
    {1, kAnyPage, 1, 1},      // the home launcher
    {3, kAnyPage, 2, 1},      // the AM/FM radio
    {5, kAnyPage, 3, 1},      // the disc player: DVD
    {7, kAnyPage, 3, 2},      //   its second mode
    {6, kAnyPage, 3, 3},      //   its third mode
    {8, kAnyPage, 4, 1},      // the virtual disc
    {4, kAnyPage, 5, 1},      // the TV
    {21, kAnyPage, 5, 2},     //   its second input
    {10, kAnyPage, 7, 1},     // the iPod
    {11, kAnyPage, 8, 1},     // the AUX input
    {65, kAnyPage, 8, 2},     //   the second AUX input
    {9, kAnyPage, 10, 1},     // the CD changer
    {13, kAnyPage, 11, 1},    // the satellite radio
    {15, kAnyPage, 12, 1},    // navigation
    {14, kAnyPage, 13, 1},    // hands-free
    {90, kAnyPage, 14, 1},    // the rear-seat sources
    {17, kAnyPage, 15, 1},    // the parking radar
    {19, kAnyPage, 16, 1},    // the tyre pressures
    {20, kAnyPage, 17, 1},    // the settings
    {104, kAnyPage, 24, 1},   // the online start page
    {16, kAnyPage, 25, 1},    // the driving recorder: the launcher's "Dash Cam"
    {112, kAnyPage, 25, 1},   //   and its "Dash Cam"
    {113, kAnyPage, 26, 1},   // the telematics service: the launcher's "Service"
    {18, kAnyPage, 27, 1},    // the voice link: the launcher's "SYNC"
    {150, kAnyPage, 29, 1},   // the voice assistant: the launcher's "Assistant"
    {165, kAnyPage, 82, 1},   // the car's USB / iPod player
    {161, kAnyPage, 87, 1},   // the older vehicle pages
    {169, kAnyPage, 87, 1},   //   the launcher's "Vehicle Info"
    {166, kAnyPage, 89, 1},   // the car phone
    {159, kAnyPage, 94, 1},   // the vehicle information and settings
    {122, kAnyPage, 127, 1},  // the external programs: program 1
    {123, kAnyPage, 127, 1},  //   program 2
    {124, kAnyPage, 127, 1},  //   program 3
    {142, kAnyPage, 128, 1},  // the unit's media player
    {143, kAnyPage, 128, 2},  //   its second sub page
    // The outside programs the launcher starts: the host shows a stand-in.
    {12, kAnyPage, 0, 0, u"Camera"},
    {63, kAnyPage, 0, 0, u"Browser"},
    {111, kAnyPage, 0, 0, u"Phone Link"},
    {118, kAnyPage, 0, 0, u"Mirror"},
    {119, kAnyPage, 0, 0, u"Apps"},
    // The touch-panel page's OK: the unit's calibration runs over the screen.
    {22, 17, 0, 0, u"Touch Calibration"},
    // The hands-free page's tabs and header buttons switch its sub page.
    {117, 13, 13, 10},        //   speed dial
    {80, 13, 13, 2},          //   dial
    {83, 13, 13, 5},          //   contacts
    {84, 13, 13, 6},          //   call log
    {86, 13, 13, 8},          //   music
    {81, 13, 13, 3},          //   pairing
    {82, 13, 13, 4},          //   paired devices
    {87, 13, 13, 9},          //   device search
    {85, 13, 13, 7},          //   Bluetooth settings
    // The car phone's tabs switch its sub page.
    {80, 89, 89, 3},          //   dial
    {117, 89, 89, 6},         //   speed dial
    {84, 89, 89, 5},          //   call log
    {83, 89, 89, 4},          //   phonebook
    {81, 89, 89, 7},          //   pairing
    {87, 89, 89, 9},          //   a new pairing, from the pair page
    {82, 89, 89, 10},         //   the volume lines, from the settings page
    {86, 89, 89, 2},          //   music
    {85, 89, 89, 8},          //   settings
    // The screen saver's key and the spectrum's touch wake the unit: the
    // page shown before comes back; the spectrum's other key shows the
    // sound settings (the host's choice).
    {0xF0, 240, kPageBefore, 0},
    {2, 241, kPageBefore, 0},
    {95, 241, 18, 1},
    // The voice assistant's close key shows the home launcher (the host's
    // choice; its other keys are key fields).
    {205, 29, 1, 1},
    // The disc player's SETUP key shows the settings' video page, where the
    // unit keeps the disc's picture settings (the settings menu's key 67).
    {67, 3, 17, 4},
    // The media player's menu key: it has no menu of its own (no disc's
    // menu), so the unit's menu of sources, the home launcher, shows.
    {68, 128, 1, 1},
    // The CD changer's SOURCE key: the unit's menu of sources, the home
    // launcher, as the media player's menu key.
    {68, 10, 1, 1},
    // The tyre monitor's menu switches its sub page (the host's choice).
    {186, 16, 16, 1},  // overview
    {181, 16, 16, 2},  // pressure limits
    {182, 16, 16, 3},  // temperature limit
    {183, 16, 16, 4},  // sensor pairing
    {184, 16, 16, 5},  // tyre exchange
    {185, 16, 16, 6},  // assist
    // The older vehicle pages share the vehicle function menu's buttons: the
    // four of them that send their host key show this page's own sub page
    // (as the button's click does), not the newer pages' one.
    {KEY_CANBUS_MENU + 25, 87, 87, 2},  // climate
    {KEY_CANBUS_MENU + 19, 87, 87, 3},  // fuel and trip
    {KEY_CANBUS_MENU + 21, 87, 87, 6},  // warning records
    {KEY_CANBUS_MENU + 22, 87, 87, 7},  // state records
};

// The settings menu's buttons show the settings page's sub page (the host's
// choice: the unit's microcontroller decides), on the settings page and on
// the sound page, whose menu rows are the same keys.
constexpr UINT kSettingsPage = 17, kSoundPage = 18;
const struct {
    UINT uKey, uSubPage;
} kSettingsMenuKeys[] = {
    {69, 1},    // system settings
    {66, 15},   // sound
    {67, 4},    // video
    {70, 3},    // navigation and system information
    {73, 6},    // GPS monitor
    {74, 7},    // date and time
    {79, 8},    // language
    {76, 9},    // steering-wheel keys
    {110, 18},  // 3G network
    {116, 20},  // Wi-Fi
    {96, 14},   // touch panel
    {77, 10},   // tri-colour light
    {72, 5},    // factory settings
    {91, 12},   // car logo
    {172, 17},  // shortcut keys
    {71, 13},   // wallpaper
};

// The vehicle function menu's buttons switch the vehicle sub page (the
// host's choice, as for the settings menu): KEY_CANBUS_MENU + the sub page.
constexpr UINT kVehiclePage = 94;
constexpr UINT kFirstVehicleSub = 2, kLastVehicleSub = 40;

std::vector<KeyReply> AllKeyReplies() {
    std::vector<KeyReply> replies(std::begin(kKeyReplies), std::end(kKeyReplies));
    for (UINT uOnPage : {kSettingsPage, kSoundPage})
        for (const auto& row : kSettingsMenuKeys)
            replies.push_back(KeyReply{row.uKey, uOnPage, kSettingsPage, row.uSubPage});
    for (UINT uSub = kFirstVehicleSub; uSub <= kLastVehicleSub; ++uSub)
        replies.push_back(KeyReply{KEY_CANBUS_MENU + uSub, kVehiclePage, kVehiclePage, uSub});
    return replies;
}

// The keys a page sends its parsers that the unit answers with a page, by
// the simulated device's name.
struct DeviceKeyReply {
    const char* device;
    KeyReply reply;
};
const DeviceKeyReply kDeviceKeyReplies[] = {
    // The EQ keys of the radio, disc and spectrum pages and the TV's Audio
    // key: the sound settings.
    {"audio", {40, 2, 18, 1}},
    {"audio", {2, 3, 18, 1}},
    {"audio", {12, 241, 18, 1}},
    {"audio", {49, 5, 18, 1}},
    // The disc pages' key that copies the disc into the unit: the virtual
    // disc's record page.
    {"disc", {13, 3, 4, 2}},
    // The rear-seat page's output tabs: the page of that output.
    {"rearseat", {90, 14, 14, 1}},
    {"rearseat", {98, 14, 14, 2}},
    // The older vehicle pages' control-system and car key buttons send their
    // parser's keys: the page's sub pages 4 and 5.
    {"mcu", {41, 87, 87, 4}},
    {"mcu", {42, 87, 87, 5}},
};

// The devices the unit switches by a key to the host.
const KeyField kKeyFields[] = {
    {11, kAnyPage, "aux", "input", 1},  // the first AUX input
    {65, kAnyPage, "aux", "input", 2},  // the second
    // The rear-seat sources' key to the host: the page of AV OUT1, whose
    // source the rear-seat device's keys then choose.
    {90, kAnyPage, "rearseat", "output", 1},
    // The voice assistant's talk key and state box start or stop the phone's
    // assistant through the Bluetooth module, which reports the state (the
    // host's choice).
    {121, 29, "bluetooth", "voiceassist", kSwitchField},
    {125, 29, "bluetooth", "voiceassist", kSwitchField},
};

// The overlays' keys (the host's choice: what each answer's caption says).
constexpr int kConnectPrompt = 30, kNaviPrompt = 31, kServicePrompt = 32, kVoicePanel = 35,
              kNoNaviPrompt = 38;
const TipKeyReply kTipKeyReplies[] = {
    // The call panel's "HF": the hands-free page, which shows the call. Its
    // "Answer", "End" and "Phone" send keys 1, 3 and 4 to the hands-free
    // module, which answers them in the phone's state (BluetoothDevice.cpp's
    // key table); the panel goes with the call.
    {kCallPanel, true, {160, kAnyPage, kHandsFreePage, 1}},
    // "No phone is connected. Connect a phone by Bluetooth?": OK shows the
    // paired devices to connect one; Cancel only takes the prompt down.
    {kConnectPrompt, true, {82, kAnyPage, 13, 4}},
    {kConnectPrompt, true, {115, kAnyPage, 0, 0}},
    // "Start the navigation to this destination?": OK the navigation.
    {kNaviPrompt, true, {15, kAnyPage, 12, 1}},
    {kNaviPrompt, true, {115, kAnyPage, 0, 0}},
    // The service's notice and "The navigation program is not installed.":
    // OK takes them down.
    {kServicePrompt, true, {114, kAnyPage, 0, 0}},
    {kNoNaviPrompt, true, {130, kAnyPage, 0, 0}},
    // The voice assistant's state box and talk key start or stop the phone's
    // assistant, as on its page; its close key takes the panel down.
    {kVoicePanel, false, {125, kAnyPage, 0, 0}, "bluetooth", "voiceassist"},
    {kVoicePanel, false, {121, kAnyPage, 0, 0}, "bluetooth", "voiceassist"},
    {kVoicePanel, true, {205, kAnyPage, 0, 0}},
};

// The device reports the unit answers with a page or a program's stand-in
// (the key is not used), on the page on screen the row names (kAnyPage: on
// any).
struct DeviceReportReply {
    const char* device;
    const char* field;
    KeyReply reply;
};
const DeviceReportReply kDeviceReportReplies[] = {
    // The microcontroller asks for its update: the update page.
    {"mcuupdate", "ask", {0, kAnyPage, 246, 1}},
    // The Bluetooth module reports firmware to load: its update page.
    {"bluetooth", "firmware", {0, kAnyPage, 249, 1}},
    // The phone holds a call while a hands-free page shows (a speed-dial
    // entry or a row called): the dial page, with its call panel.
    {"bluetooth", "calls", {0, 13, 13, 1}},
    // The car sends its rear camera's picture, asked for by the park alarm
    // page, to the unit's screen: the host stands in for it as for an outside
    // program, until the home key or a page shown.
    {"canbus", "rearcamera", {0, kAnyPage, 0, 0, u"Rear Camera"}},
};

// The row of the page on screen, else the first row for every page, among
// the rows of table that take the key (of: a table row's KeyReply, or null).
template <class Table, class Of>
const KeyReply* FindIn(const Table& table, UINT uKey, UINT uPageOnScreen, Of of) {
    const KeyReply* pAny = nullptr;
    for (const auto& row : table) {
        const KeyReply* reply = of(row);
        if (!reply || reply->uKey != uKey) continue;
        if (reply->uOnPage == uPageOnScreen) return reply;
        if (reply->uOnPage == kAnyPage && !pAny) pAny = reply;
    }
    return pAny;
}

}  // namespace

const KeyReply* FindKeyReply(UINT uKey, UINT uPageOnScreen) {
    static const std::vector<KeyReply> replies = AllKeyReplies();
    return FindIn(replies, uKey, uPageOnScreen, [](const KeyReply& reply) { return &reply; });
}

const KeyReply* FindDeviceKeyReply(const char* device, UINT uKey, UINT uPageOnScreen) {
    return FindIn(kDeviceKeyReplies, uKey, uPageOnScreen, [device](const DeviceKeyReply& row) {
        return std::strcmp(row.device, device) == 0 ? &row.reply : nullptr;
    });
}

const KeyReply* FindDeviceReportReply(const char* device, const char* field) {
    for (const DeviceReportReply& row : kDeviceReportReplies)
        if (std::strcmp(row.device, device) == 0 && std::strcmp(row.field, field) == 0) return &row.reply;
    return nullptr;
}

const KeyField* FindKeyField(UINT uKey, UINT uPageOnScreen) {
    for (const KeyField& row : kKeyFields)
        if (row.uKey == uKey && (row.uOnPage == kAnyPage || row.uOnPage == uPageOnScreen)) return &row;
    return nullptr;
}

bool AnswersTip(UINT uCommand, int nType) {
    constexpr int kIdentityPrompt = 36, kIdentityNotice = 37;
    const struct {
        UINT uCommand;
        int nType;
    } kAnswers[] = {{WPARAM_COMM_UUID, kIdentityPrompt}, {WPARAM_COMM_UUID, kIdentityNotice}};
    return std::any_of(std::begin(kAnswers), std::end(kAnswers),
                       [&](const auto& row) { return row.uCommand == uCommand && row.nType == nType; });
}

const TipKeyReply* FindTipKeyReply(int nType, UINT uKey) {
    for (const TipKeyReply& row : kTipKeyReplies)
        if (row.nType == nType && row.reply.uKey == uKey) return &row;
    return nullptr;
}

namespace {
const UINT kKeypadZero = 23, kKeypadOne = 24, kKeypadNine = 32, kKeypadStar = 33, kKeypadBack = 34;
// The character a keypad's digit or star key types; 0 for another key.
char16_t KeypadChar(UINT uKey) {
    if (uKey == kKeypadZero) return u'0';
    if (uKey >= kKeypadOne && uKey <= kKeypadNine) return static_cast<char16_t>(u'1' + (uKey - kKeypadOne));
    return uKey == kKeypadStar ? u'*' : 0;
}
}  // namespace

bool KeypadTyped(UINT uKey, std::u16string& text) {
    if (char16_t typed = KeypadChar(uKey)) {
        if (text.size() < kKeypadLength) text += typed;
    } else if (uKey == kKeypadBack) {
        if (!text.empty()) text.pop_back();
    } else if (uKey == kKeypadCall) {
        text.clear();
    } else {
        return false;
    }
    return true;
}

char16_t CallKeypadTone(UINT uKey) { return uKey == kKeypadCall ? u'#' : KeypadChar(uKey); }
