// The vehicle alert page's tip kinds: for each kind (1-26) its layout file,
// whether its controls start shown, the row of tip rectangles it takes and
// the requests that fill it, one row a kind. A kind's handling of its
// parser's reports is the page's (VehicleAlertView.cpp).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "plat/Types.h"

namespace kvtalert {

inline constexpr int kFirstKind = 1;
inline constexpr int kLastKind = 26;
inline constexpr int kTipRows = 21;

// A tip's rectangle as x, y, width, height.
struct TipPlace {
    int x, y, cx, cy;
};
// The rectangle of each row, the same at all three positions.
extern const TipPlace kTipRowPlaces[kTipRows];

// Who a kind's request goes to: the microcontroller RequestInfo(code), the
// vehicle settings or the car phone RequestInfo(code, 0), the voice link
// RequestInfo(WM_KVTSYNCINFO, code, 0).
enum class TipParser : uint8_t { None, Mcu, CanBusSet, CarBt, Sync };
struct TipRequest {
    TipParser parser;
    UINT uCode;
};

struct TipKind {
    LPCWSTR lpszLayout;
    bool bVisible;  // the layout's controls start shown (else the kind's handler shows them)
    int nRow;       // of kTipRowPlaces
    TipRequest requests[2];
};

// The kind's row, or null outside 1-26.
const TipKind* FindTipKind(int nKind);

// A set of kinds as bits (bit k: kind k), for "a position shows one of".
constexpr uint32_t KindMask(std::initializer_list<int> kinds) {
    uint32_t mask = 0;
    for (int k : kinds) mask |= uint32_t(1) << k;
    return mask;
}

// Whether kind nKind is one of the set: a kind outside 0-31 never is.
constexpr bool InKinds(uint32_t mask, int nKind) { return nKind >= 0 && nKind < 32 && (mask >> nKind & 1); }

}  // namespace kvtalert
