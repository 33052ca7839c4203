// The item tables of the messages pages read: an item sent with one of these
// messages must fit its declaration.
#pragma once

#include "KVTArmPlayParser.h"
#include "KVTAuxParser.h"
#include "KVTCanBusSetParser.h"
#include "KVTCdcParser.h"
#include "KVTCommItems.h"
#include "KVTDvdNewParser.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"
#include "KVTRadioParser.h"
#include "KVTSatRadioParser.h"
#include "KVTSyncParser.h"
#include "KVTTVParser.h"
#include "KVTRadarParser.h"
#include "KVTTirePresParser.h"
#include "KVTFSettingParser.h"

// The items a message carries, or null when its family declares none.
inline const KVTItemTable* KVTItemsOf(UINT message) {
    // Codes are looked up per message, so the same number can stand for different items in
    // different families; a new message needs its own case here, and a second case with the same
    // message value does not compile.
    switch (message) {
    case WM_KVTCOMMINFO:
        return &kCommItems;
    case WM_KVTTIPINFO:
        return &kTipItems;
    case WM_KVTSETTINGINFO:
        return &kSettingItems;
    case WM_KVTSETAUDIOINFO:
        return &kSetAudioItems;
    case WM_KVTMCUCOMMINFO:
        return &kMcuCommItems;
    case WM_KVTCARBTINFO:
        return &kCarBtItems;
    case WM_KVTBLUETOOTHINFO:
        return &kBluetoothItems;
    case WM_KVTWIFIINFO:
        return &kWifiItems;
    case WM_KVTREARSEATINFO:
        return &kRearSeatItems;
    case WM_KVTMCUUPDATEINFO:
        return &kMcuUpdateItems;
    case WM_KVTDVDINFO:
        return &kDvdItems;
    case WM_KVTCHANGERINFO:
        return &kChangerItems;
    case WM_KVTDVDVIRTINFO:
        return &kDvdVirtItems;
    case WM_KVTARMPLAYINFO:
        return &kArmPlayItems;
    // For example, code 3 is found in this table as a record of 14 bytes, while 255 is not found,
    // because it is only ever requested and never reported.
    case WM_KVTIPODINFO:
        return &kIpodItems;
    case WM_KVTRADIOINFO:
        return &kRadioItems;
    case WM_KVTSATRADIOINFO:
        return &kSatRadioItems;
    case WM_KVTTVINFO:
        return &kTvItems;
    case WM_KVTAUXINFO:
        return &kAuxItems;
    case WM_KVTCANBUSSETINFO:
        return &kCanBusSetItems;
    case WM_KVTRADARINFO:
        return &kRadarItems;
    case WM_KVTSYNCINFO:
        return &kSyncItems;
    // Separate from WM_KVTCANBUSSETINFO above: a code declared in that table does not count for
    // this message.
    case WM_KVTCANBUSTIPINFO:
        return &kCanBusTipItems;
    case WM_KVTTIREPRESINFO:
        return &kTirePresItems;
    case WM_KVTFSETTINGINFO:
        return &kFSettingItems;
    // Messages such as WM_KVTPAGEREFRESH end here. Test for null before calling Find; a null from
    // Find instead means a known message with an undeclared code.
    default:
        return nullptr;
    }
}
