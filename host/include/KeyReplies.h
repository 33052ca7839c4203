// What the host does with a key a page sends it (IKVTCommNew's OnKeyDown):
// one row per key, or per key and page where a key means something on one
// page only. A row shows a page with a sub page; showing the page on screen
// with another sub page switches its sub page. A row of an outside program
// (the browser, the camera, ...) shows that program's stand-in over the page
// instead. A key without a row is only recorded. Keys of pages not built yet
// have rows all the same: they show nothing until a plug-in gives the page.
#pragma once

#include <string>

#include "Platform.h"

struct KeyReply {
    UINT uKey;
    UINT uOnPage;  // the page on screen the row holds for; kAnyPage: every page
    UINT uPage;    // the page to show (none with a program)
    UINT uSubPage;
    LPCWSTR pszProgram = nullptr;  // the outside program the key starts; null: none
};

constexpr UINT kAnyPage = 0xFFFFFFFF;
// A row's page: the page shown before the one on screen (the screen
// saver's wake key).
constexpr UINT kPageBefore = 0xFFFFFFFF;

// The row for a key pressed while uPageOnScreen is on screen (a row of that
// page before one for every page); null for none.
const KeyReply* FindKeyReply(UINT uKey, UINT uPageOnScreen);

// The row for a key a page sent the parser of a simulated device (its name:
// "audio", "disc") while uPageOnScreen is on screen: an EQ key shows the
// sound settings; null for none.
const KeyReply* FindDeviceKeyReply(const char* device, UINT uKey, UINT uPageOnScreen);

// The page the unit shows for a field a simulated device set to a value
// other than 0 (its report: "mcuupdate" "ask", the microcontroller asking
// for its update); null for none.
const KeyReply* FindDeviceReportReply(const char* device, const char* field);

// A field of a simulated device a key to the host sets, beside any page the
// key shows, as the unit's microcontroller switches its device when it gets
// the key: the AUX input keys the AUX device's active input, the voice
// assistant's keys the phone's assistant.
constexpr long long kSwitchField = -1;  // the value: the field turns between 0 and 1
struct KeyField {
    UINT uKey;
    UINT uOnPage;  // the page on screen the row holds for; kAnyPage: every page
    const char* device;
    const char* field;
    long long value;
};

// The field key uKey sets on page uPageOnScreen; null for none.
const KeyField* FindKeyField(UINT uKey, UINT uPageOnScreen);

// The keys of the overlays the unit shows over the pages (WM_KVTTIPINFO),
// while a slot shows the overlay type: a prompt's answers, the voice
// assistant's keys and the call panel's hands-free key. The unit takes the
// overlay down (the slot hidden), and besides shows a page (reply.uPage; 0,
// the status bar, which no key shows: none) or turns a simulated device's
// field between 0 and 1.
struct TipKeyReply {
    int nType;
    bool bTakeDown;
    KeyReply reply;
    const char* device = nullptr;
    const char* field = nullptr;
};

// The row for key uKey of overlay type nType; null for none.
const TipKeyReply* FindTipKeyReply(int nType, UINT uKey);

// Whether a command a page sends the unit's system (SendCommCmd) answers the
// prompt of overlay type nType, which the system then takes down: the device
// identity's OK and Cancel (command 244) answer its prompts (types 36, 37).
bool AnswersTip(UINT uCommand, int nType);

// The call panel (overlay type 2) and the keypad without a text field (19,
// which sends a call's tones): the unit offers them only while the
// hands-free phone holds a call (the Bluetooth device's state 3-5) and takes
// them down when the call ends. A call ringing (state 4) while a page other
// than the hands-free's (13) shows puts the call panel up, in a free slot.
constexpr int kCallPanel = 2, kCallKeypad = 19;
constexpr long long kPhoneCalling = 3, kPhoneRinging = 4, kPhoneInCall = 5;
constexpr UINT kHandsFreePage = 13;
// The tone a key of that keypad sends: 24-32 the digits 1-9, 23 the 0, 33
// the star and 36, its last key, the hash; 0 for a key it does not have.
char16_t CallKeypadTone(UINT uKey);

// The keypad overlay with its text field (overlay type 12): the unit keeps
// what is typed there and tells the pages (item 14). Keys 24-32 type 1-9, 23
// types 0 and 33 a star; 34 takes the last character back; 36, its call
// key, takes the number and empties the field: the hands-free phone calls
// it, and the call panel shows the call (over a page other than the
// hands-free's, which shows it itself). kKeypadLength characters at most: a
// key that would type more is ignored.
constexpr int kKeypadWithField = 12;
constexpr UINT kKeypadCall = 36;
constexpr size_t kKeypadLength = 16;
// The typed text after the key; false (text unchanged) for a key the keypad
// does not have.
bool KeypadTyped(UINT uKey, std::u16string& text);
