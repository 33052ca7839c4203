// The vehicle function menu at the left edge: one button per sub page the
// car offers (the function bitmap, code 255), in menu order, six to a screen
// or, with more, five and a paging button. The button of the sub page shown
// is highlighted (disabled).
#pragma once

#include <vector>

#include "KVTCtrlInterface.h"
#include "VehicleSetupPlus.h"

#define IDC_CANBUSSET_BASSUP 0xC117    // back to the first screen
#define IDC_CANBUSSET_BASSDOWN 0xC118  // the next screen

// One offered menu button, its place and the control itself (the menu's
// controls live as long as the menu).
struct stFunCtrlRect {
    stFunCtrlRect(LONG l1, LONG t1, LONG r1, LONG b1, LONG l2, LONG t2, LONG r2, LONG b2, int bShowIn, UINT nCtrlIdIn,
                  IKVTCtrlBase& ctrl)
        : rcCtrl{l1, t1, r1, b1}, rcText{l2, t2, r2, b2}, bShow(bShowIn), nCtrlId(nCtrlIdIn), pCtrl(&ctrl) {}
    RECT rcCtrl;
    RECT rcText;
    int bShow;
    UINT nCtrlId;
    IKVTCtrlBase* pCtrl;
};

class CKVTCanBusSetMenuView : public CKVTCanBusBassPage {
public:
    CKVTCanBusSetMenuView();

    // The base's, then the function bitmap asked for; TRUE.
    BOOL InitPage() override;
    // The captions of the menu's layout.
    BOOL InitLanguage() override;
    // The paging buttons' WM_COMMAND; 1 for every message.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A function bitmap rebuilds the menu; then the framework's.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // Highlights the button, titles the page and shows the button's screen.
    void HighLightOneBtn(UINT nCtrlId) override;
    // Asks for the function bitmap.
    void QueryCommInfo() override;

    // The menu screen shown (from 1) and the number of screens; they outlive a menu.
    static int m_nCurPage;
    static int m_nTotlePage;

private:
    // The offered buttons in menu order, the others hidden; the screens counted and laid out.
    void AddFunsCtrlToVector();
    // Each offered button moved to its slot.
    void InitFunCtrlRect();
    // Shows screen nPage's buttons and the paging button it needs.
    void ShowCurPage(int nPage);
    // Whether the buttons take more than one screen.
    bool Paged() const { return static_cast<int>(m_vecFunsCtrls.size()) > m_nPerPage; }

    std::vector<stFunCtrlRect> m_vecFunsCtrls;
    int m_nPerPage = 6;
    RECT m_rcFunCtrl[9] = {};
    RECT m_rcFunText[9] = {};
    UINT m_uHighlighted = 0;  // the button a page highlighted last, its screen shown again with a new bitmap
};
