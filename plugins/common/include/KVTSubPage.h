// A sub page over its plug-in's page class Base (a root page whose sub pages
// are of its own class), splitting the messages the root hands it on: a
// command reaches OnCommand, then Base; a button state gets OnButtonState's
// answer (the root sends the keys); a refresh repaints this page alone, 0;
// every other message goes to Base.
//
//   class CDialPage : public CKVTSubPage<CBluetoothPage> {
//       void OnCommand(WPARAM wParam) override;                    // the page's buttons
//       LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override;  // when it takes some
//   };
//
// A page that reads one more message overrides DefWindowProcW for it and
// hands every message on to CKVTSubPage::DefWindowProcW.
#pragma once

#include "KVTCtrlInterface.h"
#include "KVTPage.h"

template <class Base>
class CKVTSubPage : public Base {
public:
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        switch (uMsg) {
        case WM_COMMAND:
            OnCommand(wParam);
            break;
        case WM_BTNSTATE:
            return OnButtonState(wParam, lParam);
        case WM_KVTPAGEREFRESH:
            CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
            return 0;
        default:
            break;
        }
        return Base::DefWindowProcW(uMsg, wParam, lParam);
    }

protected:
    // A released button's command (wParam as the host sends it).
    virtual void OnCommand(WPARAM) {}
    // A button's state: 0, the page takes it and sends no key.
    virtual LRESULT OnButtonState(WPARAM, LPARAM) { return 0; }
};
