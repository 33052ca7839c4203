// The key pump: a button's state (WM_BTNSTATE, lParam 1 pressed, 2 held,
// 0 released) as a key to a receiver's three key operations, IKVTCommNew's
// OnKeyDown, OnKeyHold, OnKeyUp or a parser's pressed, held, released.
//
//   LRESULT CMyPage::DefWindowProcW(UINT msg, WPARAM w, LPARAM l) {
//       if (msg == WM_BTNSTATE) return kvtpage::PumpHostKey(*this, w, l);
//       return CKVTPage::DefWindowProcW(msg, w, l);
//   }
#pragma once

#include "KVTCtrlInterface.h"
#include "KVTPage.h"

namespace kvtpage {

// The three key operations of a receiver class.
template <class Receiver>
struct KeyOps {
    HRESULT (Receiver::*pfnPressed)(UINT uKey);
    HRESULT (Receiver::*pfnHeld)(UINT uKey);
    HRESULT (Receiver::*pfnReleased)(UINT uKey);
};

inline constexpr KeyOps<IKVTCommNew> kCommKeyOps{&IKVTCommNew::OnKeyDown, &IKVTCommNew::OnKeyHold,
                                                 &IKVTCommNew::OnKeyUp};

// Sends the key for a button state: 1 pressed, 2 held, 0 released, each only
// when there is a receiver; the result is 0. Key 0 or another state: 1 and
// nothing is sent.
template <class Receiver>
LRESULT PumpKey(Receiver* pReceiver, const KeyOps<Receiver>& ops, UINT uKey, LPARAM lState) {
    HRESULT (Receiver::*pfn)(UINT) = nullptr;
    switch (lState) {
    case BTNSTATE_PRESSED: pfn = ops.pfnPressed; break;
    case BTNSTATE_HELD: pfn = ops.pfnHeld; break;
    case BTNSTATE_RELEASED: pfn = ops.pfnReleased; break;
    default: return 1;
    }
    if (!uKey) return 1;
    if (pReceiver) (pReceiver->*pfn)(uKey);
    return 0;
}

// WM_BTNSTATE (control id, state) of a page whose every key goes to the
// host: the control's key from the page's key table, whatever its comm flag,
// to the page's IKVTCommNew.
LRESULT PumpHostKey(CKVTPage& page, WPARAM wCtrlID, LPARAM lState);

// WM_BTNSTATE of a page with a key parser: a comm key of the page's key table
// goes to IKVTCommNew, any other key to the parser's key operations.
template <class Parser>
LRESULT PumpKey(CKVTPage& page, WPARAM wCtrlID, LPARAM lState, Parser* pParser, const KeyOps<Parser>& ops) {
    bool bComm = false;
    UINT uKey = page.GetPageCtrlKeyID(static_cast<UINT>(wCtrlID), bComm);
    if (bComm) return PumpKey(page.m_pIKVTCommNew, kCommKeyOps, uKey, lState);
    return PumpKey(pParser, ops, uKey, lState);
}

}  // namespace kvtpage
