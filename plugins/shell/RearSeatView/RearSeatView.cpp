#include "RearSeatView.h"

#include <cstdio>
#include <iterator>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "ShellLaunch.h"

CKVTSinglePage<CKVTRearSeatView> CKVTRearSeatView::s_page;

namespace {

// The source table; one page object uses it at a time.
stRearSourceBtn g_RearSourceBtns[REAR_SOURCE_ROWS];

// What InitButton puts in a row, and the key its button sends (0: none).
struct SourceRow {
    UINT uCtrlID;
    UINT uKeyID;
    int nTextIndex;
    int nImageID;
    int nSelImageID;
};
const SourceRow kSourceRows[REAR_SOURCE_ROWS] = {
    {5680, 99, 234, 36, 35},  {5633, 15, 1, 21, 20},    {5640, 86, 78, 32, 31},   {5641, 3, 112, 54, 53},
    {5643, 5, 111, 11, 10},   {5644, 7, 126, 46, 45},   {5645, 6, 127, 13, 12},   {5672, 21, 144, 9, 8},
    {5648, 4, 130, 4, 3},     {5673, 13, 226, 63, 62},  {5646, 10, 128, 30, 29},  {5647, 9, 129, 7, 6},
    {5642, 11, 114, 15, 14},  {5650, 8, 205, 58, 57},   {5639, 0, 114, 15, 14},   {5654, 12, 219, 19, 18},
    {5679, 0, 227, 63, 62},   {5674, 16, 225, 63, 62},  {5690, 169, 235, 34, 33}, {0, 0, 0, 10000, 10000},
    {5691, 165, 240, 67, 66}, {5692, 166, 241, 65, 64}, {0, 0, 0, 10000, 10000},  {0, 0, 0, 10000, 10000},
    {0, 0, 0, 10000, 10000},  {0, 0, 0, 10000, 10000},  {5693, 111, 243, 69, 68},
};
// Bit i of the source mask makes row kMaskRows[i] available.
const int kMaskRows[REAR_SOURCE_ROWS] = {7,  10, 8,  12, 6,  5,  4,  3,  13, 15, 11, 9,  1, 2,
                                         16, 14, 17, 0,  22, 24, 23, 21, 25, 19, 18, 20, 26};

const UINT kTabKeyOut1 = 90, kTabKeyOut2 = 98;
const COLORREF kTextColor = 0xD9D9D9, kSelColor = 0xFF8000, kOtherColor = 0xD5D5D5;

const kvtpage::KeyOps<IKVTRearSeat> kRearSeatKeys{&IKVTRearSeat::OnKeyDown, &IKVTRearSeat::OnKeyHold,
                                                  &IKVTRearSeat::OnKeyUp};

}  // namespace

CKVTRearSeatView::CKVTRearSeatView() {
    m_uPageID = REARSEAT_PAGE_ID;
    SetSkinPath(REAR_SKIN);
    SetLanguagePath(REAR_LANGUAGE);
}

CKVTRearSeatView::~CKVTRearSeatView() {
    m_rearSeat.Unbind();
    s_page.Forget(this);
}

int CKVTRearSeatView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID); }

BOOL CKVTRearSeatView::ClosePage() {
    s_page.Close();
    return TRUE;
}

BOOL CKVTRearSeatView::InitPage() {
    // A parser an earlier call left is unregistered and released first.
    m_rearSeat.Unbind();
    if (!m_rearSeat.Bind(this, KVT_REARSEAT_DLL, CLSID_KVTRearSeat, IID_IKVTRearSeat)) return FALSE;
    InitButton();
    CKVTPage::InitPage();
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(160);
    m_rearSeat->RequestInfo(WPARAM_REARSEAT_SOURCEMASK);
    m_rearSeat->RequestInfo(WPARAM_REARSEAT_OUTSOURCE);
    return TRUE;
}

void CKVTRearSeatView::InitButton() {
    for (int r = 0; r < REAR_SOURCE_ROWS; ++r) {
        const SourceRow& row = kSourceRows[r];
        g_RearSourceBtns[r] = {0, row.uCtrlID, row.nTextIndex, 0, row.nImageID, row.nSelImageID};
    }
}

void CKVTRearSeatView::SetCurCtrlKeyID(UINT uCtrlID) {
    for (const SourceRow& row : kSourceRows)
        if (row.uCtrlID == uCtrlID) {
            if (row.uKeyID) SetPageCtrlKeyID(uCtrlID, row.uKeyID, false);
            return;
        }
}

BOOL CKVTRearSeatView::InitLanguage() {
    SetTitleText(REAR_LANGUAGE, 131);
    for (size_t i = 0; i < m_vecSourceBtns.size(); ++i) {
        const stRearSourceBtn& row = g_RearSourceBtns[m_vecSourceRows[i]];
        m_vecSourceBtns[i]->SetWindowText(GetLanguageFileText(REAR_LANGUAGE, row.nTextIndex));
    }
    return TRUE;
}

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
        return kvtpage::PumpKey(m_rearSeat.Get(), kRearSeatKeys, uKey, lParam);
    }
    if (uMsg == WM_COMMAND) {
        if (wParam == IDC_REAR_PREVPAGE && m_nCurPage > 0) TurnPages(m_nCurPage - 1);
        else if (wParam == IDC_REAR_NEXTPAGE && m_nCurPage < m_nPageCount - 1) TurnPages(m_nCurPage + 1);
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTRearSeatView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTREARSEATINFO) {
        if (wParam == WPARAM_REARSEAT_SOURCEMASK)
            OnSourceMask(reinterpret_cast<const REARSEATSOURCEMASK*>(lParam));
        else if (wParam == WPARAM_REARSEAT_OUTSOURCE)
            OnOutSource(reinterpret_cast<const REARSEATOUTSOURCE*>(lParam));
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

IKVTCtrlBase* CKVTRearSeatView::MakeCtrl(REFCLSID clsid, UINT uCtrlID, int x, int y, int cx, int cy,
                                         std::vector<int> images) {
    return kvtpage::MakeCtrl(*this, clsid, uCtrlID, x, y, cx, cy, images);
}

void CKVTRearSeatView::CreateMainButtons() {
    MakeCtrl(CLSID_KVTPicture, IDC_REAR_TABPANEL, 0, 53, 171, 375, {47});
    MakeCtrl(CLSID_KVTPicture, IDC_REAR_LISTPANEL, 175, 60, 610, 346, {16});
    MakeCtrl(CLSID_KVTPicture, IDC_REAR_TABLINE, 20, 232, 134, 4, {24});
    if (MakeCtrl(CLSID_KVTButton, IDC_REAR_OUT1TAB, 0, 58, 152, 179, {39, 37, 39, 37}))
        SetPageCtrlKeyID(IDC_REAR_OUT1TAB, kTabKeyOut1, true);
    if (MakeCtrl(CLSID_KVTButton, IDC_REAR_OUT2TAB, 0, 236, 152, 179, {43, 41, 43, 41}))
        SetPageCtrlKeyID(IDC_REAR_OUT2TAB, kTabKeyOut2, true);
    const LOGFONTW labelFont = kvtshell::TahomaFont(26);
    for (UINT uLabelID : {IDC_REAR_OUT1LABEL, IDC_REAR_OUT2LABEL})
        if (IKVTCtrlBase* pLabel =
                MakeCtrl(CLSID_KVTLable, uLabelID, 28, uLabelID == IDC_REAR_OUT1LABEL ? 151 : 330, 108, 52, {})) {
            pLabel->SetFonts(1, &labelFont);
            pLabel->SetTextFormat(1);
            pLabel->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
            pLabel->SetTextColor(1, kTextColor);
        }
    MakeCtrl(CLSID_KVTButton, IDC_REAR_PREVPAGE, 721, 63, 61, 62, {49, 48, 49, 50});
    MakeCtrl(CLSID_KVTButton, IDC_REAR_NEXTPAGE, 721, 341, 61, 62, {60, 59, 60, 61});
    MakeCtrl(CLSID_KVTSlider, IDC_REAR_SLIDER, 746, 130, 13, 206, {17, 17, 17, 5, 5, 5});

    m_vecSourceBtns.clear();
    m_vecSourcePics.clear();
    m_vecSourceRows.clear();
    const LOGFONTW captionFont = kvtshell::TahomaFont(24, 400);
    int n = 0;
    for (int r = 0; r < REAR_SOURCE_ROWS; ++r) {
        stRearSourceBtn& row = g_RearSourceBtns[r];
        // An empty row makes no button, whatever its mask bit says.
        if (!row.bAvailable || !row.uCtrlID) continue;
        int y = 60 + 57 * (n % m_nBtnsPerPage);
        IKVTCtrlBase* pButton = MakeCtrl(CLSID_KVTButton, row.uCtrlID, 175, y, 544, 57, {0, 1, 0, 2});
        if (!pButton) continue;
        pButton->SetWindowText(GetLanguageFileText(REAR_LANGUAGE, row.nTextIndex));
        pButton->SetTextRect(260, y, 400, 57);
        pButton->SetTextFormat(4);
        pButton->SetFonts(1, &captionFont);
        pButton->SetTextColor(4, kTextColor, kSelColor, kTextColor, kSelColor);
        m_vecSourceBtns.push_back(pButton);
        m_vecSourceRows.push_back(r);
        row.nBtnIndex = n;
        m_vecSourcePics.push_back(MakeCtrl(CLSID_KVTPicture, IDC_REAR_PICTURE + r, 175, y, 67, 57, {row.nImageID}));
        ++n;
        SetCurCtrlKeyID(row.uCtrlID);
    }

    m_nPageCount = n ? (n - 1) / m_nBtnsPerPage + 1 : 0;
    m_nCurPage = 0;
    kvtpage::SendCtrlCmd(*this, IDC_REAR_SLIDER, SLDCMD_SETSTYLE, 1, 0);
    kvtpage::SendCtrlCmd(*this, IDC_REAR_SLIDER, SLDCMD_SETRANGE, 0, m_nPageCount > 1 ? m_nPageCount - 1 : 0);
    TurnPages(0);
}

void CKVTRearSeatView::TurnPages(int nPage) {
    kvtpage::SendCtrlCmd(*this, IDC_REAR_SLIDER, SLDCMD_SETPOS, static_cast<WPARAM>(nPage), 0);
    m_nCurPage = nPage;
    bool bPaging = m_nPageCount > 0;
    kvtpage::ShowCtrl(*this, IDC_REAR_PREVPAGE, bPaging);
    kvtpage::ShowCtrl(*this, IDC_REAR_NEXTPAGE, bPaging);
    if (bPaging) {
        bool bFirst = nPage == 0, bLast = !bFirst && nPage == m_nPageCount - 1;
        kvtpage::EnableCtrl(*this, IDC_REAR_PREVPAGE, !bFirst);
        kvtpage::EnableCtrl(*this, IDC_REAR_NEXTPAGE, !bLast);
    }
    int nFirst = m_nBtnsPerPage * nPage;
    for (size_t i = 0; i < m_vecSourceBtns.size(); ++i) {
        int nShow = static_cast<int>(i) >= nFirst && static_cast<int>(i) < nFirst + m_nBtnsPerPage ? SW_SHOW : SW_HIDE;
        m_vecSourceBtns[i]->ShowWindow(nShow);
        if (m_vecSourcePics[i]) m_vecSourcePics[i]->ShowWindow(nShow);
    }
}

void CKVTRearSeatView::OnSourceMask(const REARSEATSOURCEMASK* pMask) {
    if (!pMask || !m_bFirstMask) return;
    m_bTwoOutputs = pMask->bySecondOutput;
    for (int i = 0; i < REAR_SOURCE_ROWS; ++i) g_RearSourceBtns[kMaskRows[i]].bAvailable = (pMask->dwMask >> i) & 1;
    CreateMainButtons();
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
        pOut1Tab->MoveWindow(14, 144, 152, 179);
        kvtpage::WithCtrl(*this, IDC_REAR_OUT1LABEL, [](IKVTCtrlBase& c) { c.MoveWindow(42, 237, 108, 52); });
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

void CKVTRearSeatView::ShowOutSource(UINT uLabelID, const char16_t* lpszOutput, IKVTCtrlBase* pButton) {
    WCHAR szCaption[261] = {};
    pButton->GetWindowText(szCaption, 261);
    std::u16string text = lpszOutput;
    text += szCaption;
    kvtpage::SetCtrlWindowText(*this, uLabelID, text.c_str());
}

void CKVTRearSeatView::OnOutSource(const REARSEATOUTSOURCE* pOut) {
    for (IKVTCtrlBase* pButton : m_vecSourceBtns) pButton->EnableWindow(TRUE);
    for (int r = 0; r < REAR_SOURCE_ROWS; ++r)
        if (IKVTCtrlBase* pPicture = GetCtrl(IDC_REAR_PICTURE + r))
            pPicture->LoadImage(m_szSkinPath, 1, g_RearSourceBtns[r].nImageID);
    UINT uSelKey = 0, uOut1Key = 0, uOut2Key = 0;
    if (pOut) {
        uOut1Key = pOut->byOut1Key;
        uOut2Key = pOut->byOut2Key;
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
                m_vecSourcePics[i]->LoadImage(m_szSkinPath, 1, g_RearSourceBtns[m_vecSourceRows[i]].nSelImageID);
            TurnPages(static_cast<int>(i) / m_nBtnsPerPage);
        }
        if (uKey == uOut1Key) ShowOutSource(IDC_REAR_OUT1LABEL, u"AV OUT1: ", pButton);
        if (uKey == uOut2Key) ShowOutSource(IDC_REAR_OUT2LABEL, u"AV OUT2: ", pButton);
    }
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = REARSEAT_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    return CKVTRearSeatView::CreatePage(ppPage, uSubPageID);
}
