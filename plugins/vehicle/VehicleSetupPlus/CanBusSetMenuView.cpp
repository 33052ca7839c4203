/*
 * Builds the vehicle menu from a bitmap the car reports and shows it a screen at a time. InitPage
 * asks for the bitmap; when it arrives, WindowProc has the list of offered buttons rebuilt, the
 * screens counted and each button moved to its slot, and then shows a screen. Paging commands and
 * highlighting only change the current screen and show it again. A highlight may come before the
 * bitmap, so its button id is remembered and applied again after each rebuild.
 */
#include "CanBusSetMenuView.h"

#include <algorithm>
#include <cstring>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTPageFiles.h"
#include "KVTRect.h"

namespace {

const kvtpage::PageFiles kFiles{PAGEID_VEHICLESETUPPLUS, u"CanBusPage.KSkin", nullptr, u"CanBusPageBass.Xml"};
const WCHAR kTitleLanguage[] = u"CanBusBase.lng";
constexpr int kTitleText = 0;

// The function buttons in menu order, each with its bit of the function bitmap.
struct MenuButton {
    UINT uCtrlID;
    UINT uBit;
};
// The order of the entries is the order on screen and is independent of the bits: bit 23 comes
// first, bit 0 second.
const MenuButton kMenuButtons[] = {
    {0xC102, 23}, {0xC10B, 0},  {0xC10C, 1},  {0xC10D, 2},  {0xC10E, 3},  {0xC113, 4},  {0xC10F, 5},
    {0xC112, 7},  {0xC114, 8},  {0xC116, 11}, {0xC108, 9},  {0xC11C, 15}, {0xC119, 12}, {0xC11A, 13},
    {0xC11B, 14}, {0xC11D, 16}, {0xC11E, 21}, {0xC109, 18}, {0xC103, 17}, {0xC115, 10}, {0xC107, 20},
    {0xC106, 19}, {0xC111, 6},  {0xC128, 24}, {0xC129, 25}, {0xC12A, 26}, {0xC12B, 27}, {0xC12C, 28},
    {0xC12D, 29}, {0xC12E, 30}, {0xC12F, 31}, {0xC130, 32}, {0xC131, 33}, {0xC132, 34}, {0xC133, 35},
    {0xC134, 36}, {0xC135, 37}, {0xC136, 38},
};

// Slot places on every screen (x, y, width, height): the buttons stand on an
// arc, 58 pixels apart from below the status bar's strip (y 65) to above
// the shortcut row (414).
struct Slot {
    int x, y, cx, cy;     // button
    int tx, ty, tcx, tcy;  // its text
};
const Slot kSlots[] = {
    {2, 65, 135, 56, 42, 65, 110, 56},    {22, 123, 135, 56, 62, 123, 110, 56}, {32, 181, 135, 56, 74, 181, 100, 56},
    {32, 239, 135, 56, 72, 239, 100, 56}, {25, 297, 135, 56, 65, 297, 110, 56}, {5, 355, 135, 56, 45, 355, 110, 56},
};
// Must not exceed 9, the size of the two rectangle arrays InitFunCtrlRect fills.
constexpr int kSlotCount = static_cast<int>(sizeof(kSlots) / sizeof(kSlots[0]));

}  // namespace

int CKVTCanBusSetMenuView::m_nCurPage = 1;
int CKVTCanBusSetMenuView::m_nTotlePage = 1;

CKVTCanBusSetMenuView::CKVTCanBusSetMenuView() { kvtpage::SetPageFiles(*this, kFiles); }

BOOL CKVTCanBusSetMenuView::InitPage() {
    CKVTCanBusBassPage::InitPage();
    QueryCommInfo();
    return TRUE;
}

void CKVTCanBusSetMenuView::QueryCommInfo() {
    if (m_pIKVTCanBusSet) m_pIKVTCanBusSet->RequestInfo(WPARAM_CANBUS_FUNCBITMAP, 0);
}

// The captions come with the layout (the base sets no texts).
BOOL CKVTCanBusSetMenuView::InitLanguage() { return CKVTPage::InitLanguage(); }

LRESULT CKVTCanBusSetMenuView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCANBUSSETINFO && wParam == WPARAM_CANBUS_FUNCBITMAP && lParam) {
        std::memcpy(m_byFuncBitmap, reinterpret_cast<const void*>(lParam), sizeof(m_byFuncBitmap));
        AddFunsCtrlToVector();
        // A bitmap after a page highlighted its button: the button's screen
        // shown again from the new list, so the menu is never left empty and
        // a button past the first screen is seen.
        if (m_uHighlighted) {
            HighLightOneBtn(m_uHighlighted);
        } else {
            // The current screen is static and may come from an earlier menu with more screens, so
            // it is brought into the new range first.
            m_nCurPage = std::clamp(m_nCurPage, 1, m_nTotlePage);
            ShowCurPage(m_nCurPage);
        }
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

LRESULT CKVTCanBusSetMenuView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM) {
    // Nothing is forwarded to the base; messages other than the two paging commands end here with
    // 1.
    if (uMsg != WM_COMMAND) return 1;
    if (wParam == IDC_CANBUSSET_BASSUP) {
        m_nCurPage = 1;
    } else if (wParam == IDC_CANBUSSET_BASSDOWN) {
        // The limit keeps a late command from moving past the last screen, where no button would
        // be shown.
        if (m_nCurPage < m_nTotlePage) ++m_nCurPage;
    } else {
        return 1;
    }
    ShowCurPage(m_nCurPage);
    return 1;
}

void CKVTCanBusSetMenuView::AddFunsCtrlToVector() {
    m_vecFunsCtrls.clear();
    for (const MenuButton& button : kMenuButtons) {
        IKVTCtrlBase* pCtrl = GetCtrl(button.uCtrlID);
        if (!pCtrl) continue;
        // An offered button is stored with empty rectangles, which InitFunCtrlRect fills below. A
        // button missing from the layout was skipped above, so pCtrl in the list is never null.
        if (CanBusBitSet(m_byFuncBitmap, button.uBit))
            m_vecFunsCtrls.emplace_back(0, 0, 0, 0, 0, 0, 0, 0, 1, button.uCtrlID, *pCtrl);
        else
            pCtrl->ShowWindow(SW_HIDE);
    }
    const int nCount = static_cast<int>(m_vecFunsCtrls.size());
    // Up to six buttons fit one screen; beyond that each screen holds five. 7 and 10 buttons give
    // 2 screens, 11 give 3. This runs before InitFunCtrlRect assigns m_nPerPage, so the member's
    // initial 6 has to match kSlotCount.
    m_nTotlePage = nCount <= m_nPerPage ? 1 : (nCount - 1) / (m_nPerPage - 1) + 1;
    InitFunCtrlRect();
}

void CKVTCanBusSetMenuView::InitFunCtrlRect() {
    for (int i = 0; i < kSlotCount; ++i) {
        const Slot& s = kSlots[i];
        SetRectXYWH(&m_rcFunCtrl[i], s.x, s.y, s.cx, s.cy);
        SetRectXYWH(&m_rcFunText[i], s.tx, s.ty, s.tcx, s.tcy);
    }
    m_nPerPage = kSlotCount;
    // When paged, the last slot is left free for the paging button and the others repeat on each
    // screen: the button at index 7 takes slot 2.
    const int nSlots = Paged() ? m_nPerPage - 1 : m_nPerPage;
    for (size_t i = 0; i < m_vecFunsCtrls.size(); ++i) {
        stFunCtrlRect& button = m_vecFunsCtrls[i];
        const int nSlot = static_cast<int>(i) % nSlots;
        button.rcCtrl = m_rcFunCtrl[nSlot];
        button.rcText = m_rcFunText[nSlot];
        button.pCtrl->MoveWindow(&button.rcCtrl);
        button.pCtrl->SetTextRect(&button.rcText);
    }
}

void CKVTCanBusSetMenuView::ShowCurPage(int nPage) {
    const bool bPaged = Paged();
    ShowCtrlById(IDC_CANBUSSET_BASSDOWN, bPaged && nPage < m_nTotlePage);
    // At most one paging button shows: "down" before the last screen, "up" on it, which leads back
    // to screen 1.
    ShowCtrlById(IDC_CANBUSSET_BASSUP, bPaged && nPage >= m_nTotlePage);
    const int nPerScreen = m_nPerPage - 1;
    for (size_t i = 0; i < m_vecFunsCtrls.size(); ++i) {
        const int n = static_cast<int>(i);
        // Screens count from 1 and indexes from 0: with five to a screen, screen 2 shows indexes 5
        // to 9.
        const bool bShow = !bPaged || ((nPage - 1) * nPerScreen <= n && n < nPage * nPerScreen);
        m_vecFunsCtrls[i].pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CKVTCanBusSetMenuView::HighLightOneBtn(UINT nCtrlId) {
    m_uHighlighted = nCtrlId;
    // All are enabled first, so that the button highlighted before does not stay disabled.
    for (const stFunCtrlRect& button : m_vecFunsCtrls) button.pCtrl->EnableWindow(TRUE);
    if (IKVTCtrlBase* pCtrl = GetCtrl(nCtrlId)) {
        pCtrl->EnableWindow(FALSE);
        SetTitleText(kTitleLanguage, kTitleText);
    }
    int nScreen = 1;
    if (Paged()) {
        auto it = std::find_if(m_vecFunsCtrls.begin(), m_vecFunsCtrls.end(),
                               [nCtrlId](const stFunCtrlRect& button) { return button.nCtrlId == nCtrlId; });
        // A button that is not offered falls back to the first screen; one at index 12 gives 12 /
        // 5 + 1, screen 3.
        const int nAt = it == m_vecFunsCtrls.end() ? 0 : static_cast<int>(it - m_vecFunsCtrls.begin());
        nScreen = nAt / (m_nPerPage - 1) + 1;
    }
    m_nCurPage = nScreen;
    ShowCurPage(m_nCurPage);
}
