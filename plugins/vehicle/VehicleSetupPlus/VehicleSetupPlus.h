// The vehicle plug-in (page id 94): what the car reports over its CAN bus and
// the car's own settings. CKVTCanBusBassPage is both the root page the host
// holds and the base class of the function menu (CKVTCanBusSetMenuView) and of
// every vehicle sub page.
//
// The root has no controls. It owns the menu (made by the first
// SwitchSubPage, kept until ClosePage) and at most one sub page, made by the
// sub-page factory (KVTCanBusSubPages.h), and hands messages to them. Every
// page object binds its own vehicle-settings parser and registers with it;
// parser keys go to it with the sub-page id last asked for. The function
// bitmap (code 255) says which sub pages the car offers.
#pragma once

#include "KVTCanBusSetParser.h"
#include "KVTMcuCommParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"

#define PAGEID_VEHICLESETUPPLUS 94

class CKVTCanBusBassPage : public CKVTRootPage {
public:
    CKVTCanBusBassPage();
    ~CKVTCanBusBassPage() override;

    // Binds and registers the page's parser, then the framework's InitPage;
    // TRUE, with or without a parser.
    BOOL InitPage() override;
    // Nothing: the pages name the language file of each text they set.
    BOOL InitLanguage() override;
    // The root hands the message to the menu, then to the sub page (whose
    // result it returns); a page's own: WM_BTNSTATE as a key, the rest the
    // framework's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The function bitmap kept (and, on the root, handed to the menu; a sub
    // page shown as the first the car offers is replaced by the one the
    // bitmap names), 0; on the root any other message goes to the sub page;
    // else 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // The menu's button of a sub page highlighted, when there is a menu.
    virtual void HighLightOneBtn(UINT nCtrlId);
    // Sends the page's parser requests; none here.
    virtual void QueryCommInfo();

    // Shows (5) or hides (0) a control of the page; a missing one is skipped.
    void ShowCtrlById(UINT uCtrlID, BOOL bShow);

protected:
    // The sub page, the menu (the sub-page id back to 1), what the host
    // handed the root, the framework's close and the root itself; the
    // framework's result.
    BOOL CloseRoot() override;
    // Replaces the sub page with the one of the id (1: the first the car
    // offers, moved when a function bitmap names another) and shows the menu
    // again. FALSE.
    BOOL ShowSubPage(UINT uSubPageID) override;

    CKVTParserLink<IKVTCanBusSet> m_pIKVTCanBusSet;  // this page's own binding
    // A second parser the base neither binds nor reads (the climate
    // information page binds the microcontroller's here); declared after the
    // first, so it is unregistered and released first.
    CKVTParserLink<IKVTMcuComm> m_pIKVTMcuComm;
    BYTE m_byFuncBitmap[16];  // bit i set: sub page i + 2 exists in this car
};

namespace canbus {
// The sub page the root shows, or null.
CKVTCanBusBassPage* ShownSubPage();
}  // namespace canbus
