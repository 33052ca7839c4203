// The older vehicle page set (page id 87): climate, fuel and trip,
// control-system settings, car key, warning and state records, all from the
// microcontroller communication parser.
//
// CKVTCanBusBassPage (a class of this plug-in, the newer vehicle plug-in has
// its own of the same name) is both the root page the host holds and the base
// class of the six sub pages. The function menu belongs to the base class:
// every sub page makes the menu's controls from the shared layout
// "CanBusPageBass.Xml" and lays out, pages and highlights them itself, from
// the function flags (code 247) its own parser binding reports. The root
// shows no control of its own (its host switches to a sub page right after
// its InitPage): it makes one sub page at a time on SwitchSubPage and hands
// every button state and command to it after its own handling; parser
// reports reach each page through its own registration.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTMcuCommParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"

#define PAGEID_VEHICLESETUP 87

// The menu's buttons (sub pages 2-7, in flag order) and paging buttons.
#define IDC_CANBUSSET_FIRSTFUN 0xC102
#define IDC_CANBUSSET_BASSUP 0xC117
#define IDC_CANBUSSET_BASSDOWN 0xC118

// One offered menu button: where it and its text stand, and the control.
struct stFunCtrlItem {
    RECT rcCtrl;
    RECT rcText;
    int bShow;  // always 1
    IKVTCtrlBase* pCtrl;
};

class CKVTCanBusBassPage : public CKVTRootPage {
public:
    CKVTCanBusBassPage();
    ~CKVTCanBusBassPage() override;

    // The base layout (a sub page's; its texts are set with the page's own),
    // the parser bound and registered, the requests, the menu built from the
    // flags; TRUE, with or without a parser.
    BOOL InitPage() override;
    // The framework's: the texts the layouts name (menu captions, headings).
    BOOL InitLanguage() override;
    // The root: a button state as a key, a command of the menu (sub page,
    // paging); then the sub page's answer when there is one.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The function flags (code 247) kept and the menu built of them; then
    // the framework's.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Nothing: the controls come from the layouts.
    BOOL CreateCtrls() override;
    // The framework's control; of the shared base layout only this set's
    // menu and paging buttons: the newer vehicle menu's buttons it also holds
    // are never shown here (nor touched), so they are not made.
    IKVTCtrlBase* CreateCtrlFromXml(const stCtrlData& data) override;

    // Sends the page's parser requests: the function flags here.
    virtual void QueryCommInfo();

    // The menu: the offered buttons in flag order (the others hidden), then
    // placed.
    void AddFunsCtrlToVector();
    // Each offered button placed in its row of the column that starts at
    // button 0xC102's place in the base layout.
    void InitFunCtrlRect();
    // The buttons and paging buttons of the menu screen m_nCurPage.
    void ShowCurPage();
    // The menu button of the page disabled, the others enabled, the title;
    // the menu screen holding the button shown.
    void HighLightOneBtn(UINT nCtrlId);
    // The menu's screens counted and the one holding the button shown (the
    // first when no entry is the button's).
    void ShowMenuOf(UINT nCtrlId);

protected:
    // The sub page, what the host handed the root, the framework's close and
    // the root itself; the framework's result.
    BOOL CloseRoot() override;
    // Replaces the sub page with the one of the id (1 and 2 the climate
    // page, 3-7); another id leaves none. FALSE.
    BOOL ShowSubPage(UINT uSubPageID) override;
    // Asks the parser for an item, when bound.
    void Request(UINT uCode);

    std::vector<stFunCtrlItem> m_vecFunsCtrls;
    int m_nPerPage = 6;     // menu rows on one screen, at least 2
    int m_nCurPage = 1;     // the menu screen shown, from 1
    int m_nTotlePage = 1;   // menu screens
    BYTE m_byFuncFlags[MCUCOMM_FUNCFLAGS_SIZE] = {};
    UINT m_uHighLightBtn = 0;  // the menu button HighLightOneBtn disabled; 0: none
    CKVTParserLink<IKVTMcuComm> m_pIKVTMcuComm;  // this page's own binding

private:
    // The paging buttons turn this page's menu: up to the first screen or
    // down one.
    void TurnMenu(bool bDown);
};

namespace legacy {
// A new sub page of the id (1 and 2 the climate page), or null for another
// id or no memory.
CKVTCanBusBassPage* MakeSubPage(UINT uSubPageID);
}  // namespace legacy
