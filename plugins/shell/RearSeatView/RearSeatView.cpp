/*
 * Shows a list of playable sources, built from a bit mask the rear-seat parser reports, and marks
 * the one playing on the chosen output. InitPage binds the parser and asks for two reports, which
 * reach WindowProc as WM_KVTREARSEATINFO. The first mask makes the controls, lays out the tabs and
 * shows the first screen; an output report then resets the buttons and selects by key. Button
 * pointers, picture pointers and table rows sit in three vectors under one shared index, so they
 * must grow together.
 */
#include "RearSeatView.h"

#include <string>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "KVTTextColours.h"

namespace {

CKVTSinglePage<CKVTRearSeatView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_REARSEAT, REAR_SKIN, REAR_LANGUAGE, nullptr};

// A row of the source table: the bit of the source mask that offers it, its
// button (0: an empty row, which makes none), the key the button sends (0:
// none), its caption in the language file and its picture, normal and while
// selected.
struct SourceRow {
    // Bits do not follow the table order: bit 17 offers the first row, so a mask of 0x00020000
    // makes button 5680 alone.
    int nMaskBit;
    UINT uCtrlID;
    // OnOutSource finds a button by this key, so two rows must not share one unless it is 0.
    UINT uKeyID;
    int nTextIndex;
    int nImageID;
    int nSelImageID;
};
// The table order is the order down the list. A row's index also fixes the ID of its picture
// control and is what m_vecSourceRows stores.
const SourceRow kSourceRows[REAR_SOURCE_ROWS] = {
    {17, 5680, 99, 234, 36, 35},    {12, 5633, 15, 1, 21, 20},      {13, 5640, 86, 78, 32, 31},
    {7, 5641, 3, 112, 54, 53},      {6, 5643, 5, 111, 11, 10},      {5, 5644, 7, 126, 46, 45},
    {4, 5645, 6, 127, 13, 12},      {0, 5672, 21, 144, 9, 8},       {2, 5648, 4, 130, 4, 3},
    {11, 5673, 13, 226, 63, 62},    {1, 5646, 10, 128, 30, 29},     {10, 5647, 9, 129, 7, 6},
    {3, 5642, 11, 114, 15, 14},     {8, 5650, 8, 205, 58, 57},      {15, 5639, 0, 114, 15, 14},
    {9, 5654, 12, 219, 19, 18},     {14, 5679, 0, 227, 71, 70},     {16, 5674, 16, 225, 73, 72},
    {24, 5690, 169, 235, 34, 33},   {23, 0, 0, 0, 10000, 10000},    {25, 5691, 165, 240, 67, 66},
    {21, 5692, 166, 241, 65, 64},   {18, 0, 0, 0, 10000, 10000},    {20, 0, 0, 0, 10000, 10000},
    {19, 0, 0, 0, 10000, 10000},    {22, 0, 0, 0, 10000, 10000},    {26, 5693, 111, 243, 69, 68},
};

const UINT kTabKeyOut1 = 90, kTabKeyOut2 = 98;
// The source rows: six of 57 pixels from the list panel's top.
const int kFirstRowY = 65;
const COLORREF kTextColor = 0xD9D9D9, kSelColor = kvtpage::kChosenText, kOtherColor = 0xD5D5D5;

// The controls before the source buttons, between the status bar's strip
// (y 65) and its shortcut row (y 414): the two tabs a little shorter than
// the unit makes them, so that both fit. The tabs' keys are bound as the
// host's, but every key of the page goes to the parser; the output labels'
// texts wrap (text mode 0).
const kvtpage::CtrlRow kMainRows[] = {
    {IDC_REAR_TABPANEL, &CLSID_KVTPicture, 0, 65, 171, 349, {47}},
    {IDC_REAR_LISTPANEL, &CLSID_KVTPicture, 175, 65, 610, 346, {16}},
    {IDC_REAR_TABLINE, &CLSID_KVTPicture, 20, 237, 134, 4, {24}},
    kvtpage::CtrlRow{IDC_REAR_OUT1TAB, &CLSID_KVTButton, 0, 65, 152, 172, {39, 37, 39, 37}}.HostKey(kTabKeyOut1),
    kvtpage::CtrlRow{IDC_REAR_OUT2TAB, &CLSID_KVTButton, 0, 241, 152, 172, {43, 41, 43, 41}}.HostKey(kTabKeyOut2),
    kvtpage::CtrlRow{IDC_REAR_OUT1LABEL, &CLSID_KVTLable, 4, 150, 144, 60, {}}
        .Font(22)
        .Format(DT_CENTER)
        .TextMode(0)
        .TextColour(kTextColor),
    kvtpage::CtrlRow{IDC_REAR_OUT2LABEL, &CLSID_KVTLable, 4, 326, 144, 60, {}}
        .Font(22)
        .Format(DT_CENTER)
        .TextMode(0)
        .TextColour(kTextColor),
    {IDC_REAR_PREVPAGE, &CLSID_KVTButton, 721, 68, 61, 62, {49, 48, 49, 50}},
    {IDC_REAR_NEXTPAGE, &CLSID_KVTButton, 721, 346, 61, 62, {60, 59, 60, 61}},
    // Only shows the list's position: it takes no touch.
    kvtpage::CtrlRow{IDC_REAR_SLIDER, &CLSID_KVTSlider, 746, 135, 13, 206, {17, 17, 17, 5, 5, 5}}.Disabled(),
};

const kvtpage::KeyOps<IKVTRearSeat> kRearSeatKeys{&IKVTRearSeat::OnKeyDown, &IKVTRearSeat::OnKeyHold,
                                                  &IKVTRearSeat::OnKeyUp};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_REARSEAT)

CKVTRearSeatView::CKVTRearSeatView() { kvtpage::SetPageFiles(*this, kFiles); }

// The page object is gone once this returns, so no member may be used after the call.
BOOL CKVTRearSeatView::ClosePage() { return s_page.CloseAndDelete(); }

BOOL CKVTRearSeatView::InitPage() {
    // A parser an earlier call left is unregistered and released first.
    m_rearSeat.Unbind();
    if (!m_rearSeat.Bind(this, KVT_REARSEAT_DLL, CLSID_KVTRearSeat, IID_IKVTRearSeat)) return FALSE;
    CKVTPage::InitPage();
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    // The mask is asked for before the outputs, because an output report that finds no source
    // buttons has nothing to select.
    m_rearSeat->RequestInfo(WPARAM_REARSEAT_SOURCEMASK);
    m_rearSeat->RequestInfo(WPARAM_REARSEAT_OUTSOURCE);
    return TRUE;
}

// Before the first mask the vectors are empty and just the title is set. The output labels hold a
// copy of a caption, which the next output report renews.
BOOL CKVTRearSeatView::InitLanguage() {
    SetTitleText(REAR_LANGUAGE, 131);
    for (size_t i = 0; i < m_vecSourceBtns.size(); ++i) {
        // The button index is not the table row: with mask bits 11 and 1 set, buttons 0 and 1
        // stand for rows 9 and 10.
        const SourceRow& row = kSourceRows[m_vecSourceRows[i]];
        m_vecSourceBtns[i]->SetWindowText(GetLanguageFileText(REAR_LANGUAGE, row.nTextIndex).c_str());
    }
    return TRUE;
}

// The tab of the shown output is disabled and the other can be pressed; a sub page other than 1 or
// 2 leaves both as they are. The new ID is stored before the request, since OnOutSource reads it
// to choose which reported key selects.
BOOL CKVTRearSeatView::SwitchSubPage(UINT uSubPageID) {
    m_uSubPageID = uSubPageID;
    if (uSubPageID == 1) {
        kvtpage::EnableCtrl(*this, IDC_REAR_OUT1TAB, false);
        if (m_bTwoOutputs) kvtpage::EnableCtrl(*this, IDC_REAR_OUT2TAB, true);
    } else if (uSubPageID == 2) {
        kvtpage::EnableCtrl(*this, IDC_REAR_OUT1TAB, true);
        kvtpage::EnableCtrl(*this, IDC_REAR_OUT2TAB, false);
    }
    if (m_rearSeat) m_rearSeat->RequestInfo(WPARAM_REARSEAT_OUTSOURCE);
    return TRUE;
}

BOOL CKVTRearSeatView::OnLButtonDown(UINT, POINT) { return TRUE; }
BOOL CKVTRearSeatView::OnLButtonUp(UINT, POINT) { return TRUE; }
BOOL CKVTRearSeatView::OnMouseMove(UINT, POINT) { return TRUE; }

LRESULT CKVTRearSeatView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        // Every key, the tabs' too, goes to the parser.
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam));
        // The tests expect 1 and no parser call when no parser is bound or the button's key is 0.
        return kvtpage::PumpKey(m_rearSeat.Get(), kRearSeatKeys, uKey, lParam);
    }
    if (uMsg == WM_COMMAND) {
        // The limits are checked here because TurnPages does not check them. With no screen or one
        // screen, neither command turns the list.
        if (wParam == IDC_REAR_PREVPAGE && m_nCurPage > 0) TurnPages(m_nCurPage - 1);
        else if (wParam == IDC_REAR_NEXTPAGE && m_nCurPage < m_nPageCount - 1) TurnPages(m_nCurPage + 1);
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

// The records are read during the call and no pointer to them is kept. Both handlers accept a null
// record, and the message still goes on to the base class.
LRESULT CKVTRearSeatView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTREARSEATINFO) {
        if (wParam == WPARAM_REARSEAT_SOURCEMASK)
            OnSourceMask(reinterpret_cast<const REARSEATSOURCEMASK*>(lParam));
        else if (wParam == WPARAM_REARSEAT_OUTSOURCE)
            OnOutSource(reinterpret_cast<const REARSEATOUTSOURCE*>(lParam));
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTRearSeatView::CreateMainButtons(DWORD dwMask) {
    kvtpage::MakeCtrls(*this, kMainRows);

    m_vecSourceBtns.clear();
    m_vecSourcePics.clear();
    m_vecSourceRows.clear();
    int n = 0;
    for (int r = 0; r < REAR_SOURCE_ROWS; ++r) {
        const SourceRow& row = kSourceRows[r];
        // An empty row makes no button, whatever its mask bit says.
        if (!((dwMask >> row.nMaskBit) & 1) || !row.uCtrlID) continue;
        // The position starts again on each screen: the eighth button has n = 7, so 7 % 6 = 1 and
        // y = 65 + 57 = 122. Buttons of different screens overlap, and TurnPages keeps them apart
        // by hiding.
        const int y = kFirstRowY + 57 * (n % m_nBtnsPerPage);
        const kvtpage::CtrlRow button = kvtpage::CtrlRow{row.uCtrlID, &CLSID_KVTButton, 175, y, 544, 57, {0, 1, 0, 2}}
                                            .Text(row.nTextIndex, REAR_LANGUAGE)
                                            .TextRect(260, y, 400, 57)
                                            .Format(DT_VCENTER)
                                            .Font(24, 400)
                                            .Key(row.uKeyID);
        IKVTCtrlBase* pButton = kvtpage::MakeCtrl(*this, button);
        // A button that could not be made adds nothing to the vectors or to n, so the next one
        // takes its place without a gap.
        if (!pButton) continue;
        // Four text colours: more than a row holds.
        pButton->SetTextColor(4, kTextColor, kSelColor, kTextColor, kSelColor);
        m_vecSourceBtns.push_back(pButton);
        m_vecSourceRows.push_back(r);
        // The ID comes from the table row, not the place in the list: row 9 has picture 5705.
        // OnOutSource relies on this to find the pictures.
        const UINT uPictureID = IDC_REAR_PICTURE + static_cast<UINT>(r);
        m_vecSourcePics.push_back(
            kvtpage::MakeCtrl(*this, {uPictureID, &CLSID_KVTPicture, 175, y, 67, 57, {row.nImageID}}));
        ++n;
    }

    // Rounds up: 6 buttons give 5 / 6 + 1 = 1 screen, 7 give 6 / 6 + 1 = 2. No button gives 0,
    // which hides the paging keys.
    m_nPageCount = n ? (n - 1) / m_nBtnsPerPage + 1 : 0;
    m_nCurPage = 0;
    kvtpage::SendCtrlCmd(*this, IDC_REAR_SLIDER, SLDCMD_SETSTYLE, 1, 0);
    kvtpage::SendCtrlCmd(*this, IDC_REAR_SLIDER, SLDCMD_SETRANGE, 0, m_nPageCount > 1 ? m_nPageCount - 1 : 0);
    // Needed even for an empty list: it sets the paging keys and hides the buttons beyond the
    // first screen.
    TurnPages(0);
}

// The caller must pass a screen from 0 to m_nPageCount - 1, or 0 when there is none.
void CKVTRearSeatView::TurnPages(int nPage) {
    kvtpage::SendCtrlCmd(*this, IDC_REAR_SLIDER, SLDCMD_SETPOS, static_cast<WPARAM>(nPage), 0);
    m_nCurPage = nPage;
    bool bPaging = m_nPageCount > 0;
    kvtpage::ShowCtrl(*this, IDC_REAR_PREVPAGE, bPaging);
    kvtpage::ShowCtrl(*this, IDC_REAR_NEXTPAGE, bPaging);
    if (bPaging) {
        // One screen is the first and the last: neither key leads anywhere.
        bool bFirst = nPage == 0, bLast = nPage == m_nPageCount - 1;
        kvtpage::EnableCtrl(*this, IDC_REAR_PREVPAGE, !bFirst);
        kvtpage::EnableCtrl(*this, IDC_REAR_NEXTPAGE, !bLast);
    }
    // Screen 1 starts at button 6 and shows indexes 6 to 11, or as many of them as exist.
    int nFirst = m_nBtnsPerPage * nPage;
    for (size_t i = 0; i < m_vecSourceBtns.size(); ++i) {
        int nShow = static_cast<int>(i) >= nFirst && static_cast<int>(i) < nFirst + m_nBtnsPerPage ? SW_SHOW : SW_HIDE;
        m_vecSourceBtns[i]->ShowWindow(nShow);
        if (m_vecSourcePics[i]) m_vecSourcePics[i]->ShowWindow(nShow);
    }
}

// Later masks are ignored, so the list and the number of outputs stay as first reported. A null
// record does not use up the first mask.
void CKVTRearSeatView::OnSourceMask(const REARSEATSOURCEMASK* pMask) {
    if (!pMask || !m_bFirstMask) return;
    m_bTwoOutputs = pMask->bySecondOutput;
    CreateMainButtons(pMask->dwMask);
    // Must follow CreateMainButtons: without the first tab, LayOutTabs returns at once.
    LayOutTabs();
    ShowPage(FALSE);
    ShowPage(TRUE);
    m_bFirstMask = 0;
}

void CKVTRearSeatView::LayOutTabs() {
    IKVTCtrlBase* pOut1Tab = GetCtrl(IDC_REAR_OUT1TAB);
    if (!pOut1Tab) return;
    auto colour = [this](UINT uLabelID, COLORREF color) {
        kvtpage::WithCtrl(*this, uLabelID, [&](IKVTCtrlBase& c) { c.SetTextColor(1, color); });
    };
    if (!m_bTwoOutputs) {
        pOut1Tab->EnableWindow(FALSE);
        // The label moves with its tab and keeps its offset of 4 across and 85 down: from 0,65 and
        // 4,150 to 14,144 and 18,229. The tab then covers the dividing line's place at y 237, so
        // that line is hidden with the second output's controls.
        pOut1Tab->MoveWindow(14, 144, 152, 172);
        kvtpage::WithCtrl(*this, IDC_REAR_OUT1LABEL, [](IKVTCtrlBase& c) { c.MoveWindow(18, 229, 144, 60); });
        colour(IDC_REAR_OUT1LABEL, kSelColor);
        for (UINT uID : {IDC_REAR_OUT2TAB, IDC_REAR_OUT2LABEL, IDC_REAR_TABLINE}) kvtpage::ShowCtrl(*this, uID, false);
        return;
    }
    bool bOut1 = m_uSubPageID == 1;
    pOut1Tab->EnableWindow(bOut1 ? FALSE : TRUE);
    colour(IDC_REAR_OUT1LABEL, bOut1 ? kSelColor : kOtherColor);
    kvtpage::ShowCtrl(*this, IDC_REAR_OUT2TAB, true);
    kvtpage::EnableCtrl(*this, IDC_REAR_OUT2TAB, bOut1);
    kvtpage::ShowCtrl(*this, IDC_REAR_OUT2LABEL, true);
    colour(IDC_REAR_OUT2LABEL, bOut1 ? kOtherColor : kSelColor);
}

// The caption is read from the button itself, so the label matches the language on show. The
// button must not be null; entries of m_vecSourceBtns meet that.
void CKVTRearSeatView::ShowOutSource(UINT uLabelID, const char16_t* lpszOutput, IKVTCtrlBase* pButton) {
    WCHAR szCaption[261] = {};
    pButton->GetWindowText(szCaption, 261);
    std::u16string text = lpszOutput;
    text += szCaption;
    kvtpage::SetCtrlWindowText(*this, uLabelID, text.c_str());
}

void CKVTRearSeatView::OnOutSource(const REARSEATOUTSOURCE* pOut) {
    // The earlier selection is not remembered, so all buttons and pictures are reset before a new
    // one is marked. A null record stops at this reset and leaves the labels alone.
    for (IKVTCtrlBase* pButton : m_vecSourceBtns) pButton->EnableWindow(TRUE);
    for (int r = 0; r < REAR_SOURCE_ROWS; ++r)
        if (IKVTCtrlBase* pPicture = GetCtrl(IDC_REAR_PICTURE + r))
            pPicture->LoadImage(m_szSkinPath, 1, kSourceRows[r].nImageID);
    UINT uSelKey = 0, uOut1Key = 0, uOut2Key = 0;
    if (pOut) {
        uOut1Key = pOut->byOut1Key;
        uOut2Key = pOut->byOut2Key;
        // A report of keys 4 and 3 selects key 4 on sub page 1 and key 3 on sub page 2.
        uSelKey = m_uSubPageID == 1 ? uOut1Key : m_uSubPageID == 2 ? uOut2Key : 0;
    }
    // Key 0 stands for no source: it selects nothing and names nothing, so
    // the keyless rows never look selected.
    for (size_t i = 0; i < m_vecSourceBtns.size(); ++i) {
        IKVTCtrlBase* pButton = m_vecSourceBtns[i];
        UINT uKey = GetPageCtrlKeyID(pButton->GetDlgCtrlID());
        if (!uKey) continue;
        if (uKey == uSelKey) {
            pButton->EnableWindow(FALSE);
            if (m_vecSourcePics[i])
                m_vecSourcePics[i]->LoadImage(m_szSkinPath, 1, kSourceRows[m_vecSourceRows[i]].nSelImageID);
            // Brings the selected source into view: at index 6 it is on screen 6 / 6 = 1. If no
            // button matches, the list stays where it is.
            TurnPages(static_cast<int>(i) / m_nBtnsPerPage);
        }
        // Both labels are renewed whichever tab is shown, and one source may name both. A key that
        // no button has leaves its label unchanged.
        if (uKey == uOut1Key) ShowOutSource(IDC_REAR_OUT1LABEL, u"AV OUT1: ", pButton);
        if (uKey == uOut2Key) ShowOutSource(IDC_REAR_OUT2LABEL, u"AV OUT2: ", pButton);
    }
}
