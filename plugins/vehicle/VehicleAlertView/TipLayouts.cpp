/*
 * Holds the fixed data behind the tips: a table of screen rectangles, and a table giving a kind
 * its layout, starting visibility, rectangle row and up to two requests. FindTipKind turns a kind
 * number into its table row. The page's SetTipRect copies the rectangles, OnTipRequest picks one
 * through nRow, and OnTipInfo then loads the layout and sends the requests.
 */
#include "TipLayouts.h"

#include "KVTCanBusSetParser.h"
#include "KVTCommRecords.h"
#include "KVTSyncParser.h"

namespace kvtalert {

// Indexed by TipKind::nRow, so a row's position matters and inserting one shifts the kinds behind
// it. AddTipWndFormxml adds the left and top to the layout's own coordinates: in row 10 a control
// at 10, 20 lands at 246, 114.
const TipPlace kTipRowPlaces[kTipRows] = {
    {135, 188, 529, 202},  // 0: kind 13
    {147, 188, 504, 202},  // 1: kind 14
    {135, 188, 529, 202},  // 2: kinds 15, 20
    {135, 188, 529, 202},  // 3: kind 2
    {147, 188, 504, 202},  // 4: kind 1
    {147, 188, 504, 202},  // 5: kind 17
    {147, 188, 504, 202},  // 6: kind 7
    {135, 188, 529, 202},  // 7: kind 9
    {135, 188, 529, 202},  // 8: kind 10
    {135, 188, 529, 202},  // 9: kind 8
    {236, 94, 331, 316},   // 10: kind 11
    {210, 122, 380, 271},  // 11: kind 12
    {0, 396, 800, 84},     // 12: kind 3
    {0, 396, 800, 84},     // 13: kind 4
    {135, 188, 529, 202},  // 14: kind 21
    {135, 188, 529, 202},  // 15: kinds 22-25
    {147, 188, 504, 202},  // 16: kind 5
    {147, 188, 504, 202},  // 17: kind 6
    {122, 90, 555, 294},   // 18: kinds 16, 19
    {113, 87, 576, 374},   // 19: kind 18
    {160, 97, 478, 271},   // 20: kind 26
};

namespace {

constexpr TipRequest Mcu(UINT uCode) { return {TipParser::Mcu, uCode}; }
constexpr TipRequest CanBus(UINT uCode) { return {TipParser::CanBusSet, uCode}; }
// Fills the second slot of a kind with one request; SendRequests skips it.
constexpr TipRequest kNone{TipParser::None, 0};
constexpr TipRequest kAir = Mcu(WPARAM_MCUCOMM_AIRINFO);
constexpr TipRequest kUnit = Mcu(WPARAM_MCUCOMM_UINTTEMP);
// The request doesn't say which kind asks: OnWarningTipInfo goes by the byKind of the record that
// comes back.
constexpr TipRequest kWarning = Mcu(WPARAM_MCUCOMM_WARNINGTIP);

// Kinds 1-26 in order.
const TipKind kTipKinds[] = {
    {u"CanBusOilHostPage.xml", true, 4, {CanBus(WPARAM_CANBUS_OILSHOW), CanBus(WPARAM_CANBUS_OILINFO)}},
    {u"AirSysOverlayView.xml", true, 3, {kUnit, kAir}},
    {u"AirSysOverlayView2.xml", true, 12, {kAir, kNone}},
    {u"AirSysOverlayView3.xml", true, 13, {kAir, kNone}},
    {u"CarTipVolTypePage.xml", true, 16, {Mcu(WPARAM_MCUCOMM_VOLSTYLE), kNone}},
    {u"CarTireOverlayView.xml", false, 17, {kWarning, Mcu(WPARAM_MCUCOMM_TIRETIP)}},
    {u"CanBusDoorOverlayView.xml", false, 6, {kWarning, Mcu(WPARAM_MCUCOMM_DOORINFO)}},
    {u"AirAccModeTip.xml", true, 9, {kAir, kNone}},
    {u"AirDriTempTip.xml", true, 7, {kUnit, kAir}},
    {u"AirPasTempTip.xml", true, 8, {kUnit, kAir}},
    {u"AirWindRateTip.xml", true, 10, {kAir, kNone}},
    {u"AirWindModeTip.xml", true, 11, {kAir, kNone}},
    {u"CanBusWarnOverlayView.xml", true, 0, {kWarning, kNone}},
    {u"CanBusWarnOverlayView2.xml", true, 1, {kWarning, kNone}},
    {u"CanBusWarnOverlayView3.xml", true, 2, {kWarning, kNone}},
    {u"CanBusTipAutoParking.xml", true, 18, {kWarning, kNone}},
    {u"CanBusOilHostPage2.xml", true, 5, {CanBus(WPARAM_CANBUS_OILINFO), kNone}},
    {u"TipBTVolControlPage.Xml", true, 19, {{TipParser::CarBt, WPARAM_CARBTNEW_VOLUME}, kNone}},
    {u"CanBusTipAutoParkingLeft.xml", true, 18, {kWarning, kNone}},
    {u"GasStationList.xml", true, 2, {Mcu(WPARAM_MCUCOMM_GASSTATION), kWarning}},
    {u"OKCancelOverlayView.xml", true, 14, {kWarning, kNone}},
    {u"OKOverlayView.xml", true, 15, {kWarning, kNone}},
    {u"McuCtrolText.xml", true, 15, {Mcu(WPARAM_MCUCOMM_MCUCTROLTEXT), kNone}},
    {u"NewMessageDownLoadPage.xml", true, 15, {kWarning, kNone}},
    {u"MessageStatusPage.xml", true, 15, {kWarning, kNone}},
    {u"SyncOverlayView.xml", true, 20, {{TipParser::Sync, WPARAM_SYNC_TIPINFO}, kNone}},
};
// Catches a row too few or too many (26 - 1 + 1 = 26), but not two rows swapped.
static_assert(sizeof(kTipKinds) / sizeof(kTipKinds[0]) == kLastKind - kFirstKind + 1, "one row a kind");

}  // namespace

const TipKind* FindTipKind(int nKind) {
    // Kind 1 is index 0 and kind 26 index 25; 0 and 27 give null, which callers must test for.
    return nKind >= kFirstKind && nKind <= kLastKind ? &kTipKinds[nKind - kFirstKind] : nullptr;
}

}  // namespace kvtalert
