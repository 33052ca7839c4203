// The 3G network page's controls (NetWorkPage.h), also named by the settings
// fuzz target's messages.
#pragma once

#include "plat/Types.h"

enum : UINT {
    IDC_3G_STATE = 6172,
    IDC_3G_CHOICE = 6173,
    IDC_3G_OPERATORLIST = 6175,
    IDC_3G_OK = 6176,
    IDC_3G_COUNTRYLIST = 6178,
};
