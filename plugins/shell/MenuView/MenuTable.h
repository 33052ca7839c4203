// The launcher table: one row per function of the unit, the plug-in's one
// copy (MenuLauncher.cpp).
#pragma once

#include "MenuView.h"

struct LauncherRow {
    int nEnabled;  // non-zero: offered in the launcher
    int nCtrlID;   // its button's control id; 0: an empty row
    int nCaption;  // text of the launcher's language file
    int nButton;   // position in the list of launcher buttons; -1: none
};

extern LauncherRow g_launcherRows[MENU_ROWS];

// The rows whose buttons depend on a device, in the order of the device flags.
inline constexpr int kDeviceRows[MENU_DEVICES] = {3, 4, 5, 10, 11, 21};
