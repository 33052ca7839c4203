#include "KeyReplies.h"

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
    {165, kAnyPage, 82, 1},   // the car's USB / iPod player
    {169, kAnyPage, 83, 1},   // the voice link
    {161, kAnyPage, 87, 1},   // the older vehicle pages
    {166, kAnyPage, 89, 1},   // the car phone
    {159, kAnyPage, 94, 1},   // the telematics service
    {142, kAnyPage, 128, 1},  // the unit's media player
    {143, kAnyPage, 128, 2},  //   its second sub page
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
};

}  // namespace

const KeyReply* FindKeyReply(UINT uKey, UINT uPageOnScreen) {
    const KeyReply* pAny = nullptr;
    for (const KeyReply& reply : kKeyReplies) {
        if (reply.uKey != uKey) continue;
        if (reply.uOnPage == uPageOnScreen) return &reply;
        if (reply.uOnPage == kAnyPage && !pAny) pAny = &reply;
    }
    return pAny;
}
