// Window messages of the parser families and of the host. Each parser reports
// with its own message: wParam is the item code, lParam a value or a pointer to
// a record owned by the sender and valid only while the handler runs. The
// control notifications (WM_BTNSTATE and its neighbours) are declared with the
// control interfaces.
#pragma once

#define WM_KVTCOMMINFO 0xA717          // host communication information
#define WM_KVTTIPINFO 0xA71C           // overlay request
#define WM_KVTSTATUSICONHIDE 0xAAFF    // status icon row shown (lParam 0) or hidden
#define WM_KVTTIPREDRAW 0xAEE2         // an overlay page asks for its layer to be redrawn
#define WM_KVTREARSEATINFO 0xAEE3
#define WM_KVTMCUUPDATEINFO 0xAEE4
#define WM_KVTRADIOINFO 0xA715
#define WM_KVTSATRADIOINFO 0xA905
#define WM_KVTDVDINFO 0xAAF9
#define WM_KVTTVINFO 0xAAFA
#define WM_KVTSETAUDIOINFO 0xAAFB
#define WM_KVTARMPLAYINFO 0xAAFD
#define WM_KVTIPODINFO 0xAEE1
#define WM_KVTDVDVIRTINFO 0xB4BD
#define WM_KVTCHANGERINFO 0xB4BE
#define WM_KVTAUXINFO 0xB4C2
#define WM_KVTBLUETOOTHINFO 0xA906
#define WM_KVTPAGEREFRESH 0xA2B8       // refresh request to a page that was just shown
#define WM_KVTCARBTINFO 0xAB02
#define WM_KVTSYNCINFO 0xAB04
#define WM_KVTMCUCOMMINFO 0xAAFE
#define WM_KVTCANBUSSETINFO 0xAB01
#define WM_KVTTIREPRESINFO 0xAAFC
#define WM_KVTCANBUSTIPINFO 0xAB00
#define WM_KVTRADARINFO 0xB4C0
#define WM_KVTWIFIINFO 0xAB03
#define WM_KVTSETTINGINFO 0xB4BF
#define WM_KVTDIALERRELOAD 0xABF9
#define WM_KVTFSETTINGINFO 0xB4C1
#define WM_KVTWALLPAPERCHANGED 0xA70F
