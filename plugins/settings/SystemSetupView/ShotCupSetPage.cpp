/*
 * Shows the functions the unit offers as a grid of icons and lets the user drag one onto a slot of
 * the shortcut bar. The host's function block sets which entries of m_stBtnInfo are enabled, and
 * each block rebuilds the grid from them; the host's bar state gives the keys and the slot
 * rectangles. A press on an icon picks it and loads the drag image, a move shows that image under
 * the finger, and the release writes the picked key into the slot below it and sends the bar to
 * the host. The table must be filled before a block is handled.
 */
#include "ShotCupSetPage.h"

#include <algorithm>

#include "KVTCommItems.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTTextColours.h"

using kvtpage::CtrlRow;

namespace {

const int kNoImage = 10000;
const int kNoText = 10000;

// The functions the unit has: table entry, button, key, text, normal and
// pressed image (each function its own icon), offered before any block.
// Entries 14, 24, 28-30, 32 and 34-36 have no button.
struct FuncRow {
    // The index into m_stBtnInfo, which the two bit tables below use as well.
    int nEntry;
    UINT uCtrlID;
    BYTE byKey;
    int nText;
    int nNormal, nPressed;
    // Whether the entry is offered until a valid block comes; a block without bValid builds the
    // grid from these values.
    bool bDefault;
};
const FuncRow kFuncRows[] = {
    {0, 1940, 15, 0, 17, 16, true},     {1, 1942, 14, 13, 7, 6, true},       {2, 1943, 3, 7, 25, 24, true},
    {3, 1945, 5, 2, 13, 12, true},      {4, 1946, 7, 3, 31, 30, true},       {5, 1947, 6, 4, 39, 38, true},
    {6, 1977, 142, 30, 53, 52, false},  {7, 1978, 143, 31, 55, 54, false},   {8, 1959, 20, 11, 35, 34, true},
    {9, 1961, 13, 17, 29, 28, false},   {10, 1948, 10, 6, 42, 41, true},     {11, 1949, 9, 8, 9, 8, true},
    {12, 1944, 11, 1, 3, 2, true},      {13, 1952, 8, 5, 57, 56, true},        {15, 1955, 12, 12, 11, 10, true},
    {16, 1967, 63, 18, 59, 58, false},                           {17, 1962, 16, 16, 61, 60, false},
    {18, 1966, 90, 15, 5, 4, true},     {19, 1963, 18, 228, 63, 62, false},
    {20, 1965, 17, 14, 65, 64, true},                            {21, 1964, 19, 25, 37, 36, true},
    {22, 1960, 21, 10, 67, 66, true},     {23, 1950, 4, 9, 1, 0, true},        {25, 1972, 104, 24, 15, 14, false},
    {26, 1968, 169, 20, 19, 18, false}, {27, 1973, 111, 26, 44, 43, false},  {31, 1971, 166, 23, 21, 20, false},
    {33, 1970, 165, 22, 23, 22, false}, {37, 1969, 159, 21, 69, 68, false},  {38, 1974, 112, 27, 27, 26, false},
    {39, 1975, 113, 28, 51, 50, false}, {40, 1976, 150, 29, 33, 32, false},  {41, 1979, 118, 32, 71, 70, false},
    {42, 1980, 119, 33, 49, 48, false},
};

// Bit k of the block's function word offers entry kMaskEntries[k]; bits 12,
// 23 and 24 all name entry 0, so bit 24 decides it.
const int kMaskEntries[] = {22, 10, 23, 12, 5, 4, 3, 2, 13, 15, 11, 9, 0, 1, 16, 14, 17, 18, 19, 20, 21, 8, 24, 0, 0};
// The entries the flag bytes 4-7 offer, by byte and bit.
struct FlagBit {
    int nByte;  // 0-3: the block's bytes 4-7
    int nBit;
    int nEntry;
};
// Example: {1, 0, 33} lets bit 0 of byFunc[1] decide entry 33. Together with kMaskEntries this
// reaches every entry from 0 to 42, so a valid block leaves no default standing.
const FlagBit kFlagBits[] = {
    {0, 6, 28}, {0, 7, 29}, {1, 0, 33}, {1, 1, 34}, {1, 2, 35}, {1, 3, 32}, {1, 4, 30}, {1, 5, 31},
    {1, 6, 36}, {1, 7, 37}, {2, 0, 6},  {2, 1, 7},  {2, 2, 26}, {2, 3, 25}, {2, 6, 27}, {2, 7, 38},
    {3, 0, 39}, {3, 1, 40}, {3, 3, 41}, {3, 4, 42},
};
// Never offered, whatever the block says.
const int kAlwaysOff[] = {14, 24};

// The grid: icons of 68 x 68, 84 apart in seven columns and 70 apart in
// rows, from (202, 66): five rows, every function the unit offers between
// the status bar's top strip (y 65) and its shortcut row (y 414); the
// caption over the icon's lowest part.
const int kColumns = 7, kGridLeft = 202, kGridTop = 66, kColumnPitch = 84, kRowPitch = 70, kIconSize = 68;
// The caption ends 64 below the icon's top, inside its 68.
const int kCaptionDown = 44, kCaptionHeight = 20;
// The drag image: 67 x 67 centred on the finger, its caption 9 below it.
const int kDragSize = 67, kDragHalf = 33, kDragCaptionDown = 9;
// The shortcut bar: a strip along the bottom of the screen.
const int kBarTop = 414, kBarHeight = 66;

const std::vector<COLORREF> kFuncTextColours = {0xE5E5E5, kvtpage::kChosenText};
const COLORREF kDragTextColour = kvtpage::kChosenText;
const LONG kFontHeight = 16, kFontWeight = 400;

const CtrlRow kGridRows[] = {
    {IDC_SHOTCUP_GRIDBACK, &CLSID_KVTPicture, 192, 61, 590, 353, {40}},
    // Textless, below the grid: nothing of it shows over the icons.
    {IDC_SHOTCUP_LABLE, &CLSID_KVTLable, 192, 414, 590, 0, {}},
};

// The caption's font, colours and format of a function button or the drag
// image.
void SetCaptionStyle(IKVTCtrlBase& ctrl, const std::vector<COLORREF>& colours) {
    ctrl.SetTextColor(colours);
    const LOGFONTW font = kvtpage::TahomaFont(kFontHeight, kFontWeight);
    ctrl.SetFonts({&font});
    ctrl.SetTextFormat(KVT_TEXT_CENTRED);
}

}  // namespace

// The bar assumed until the host sends its own: seven keys, the first (15) being that of entry 0.
CKVTShotCupSetPage::CKVTShotCupSetPage() : m_stShotCupState{7, {15, 3, 5, 4, 6, 11, 14}} {
    // Control id 0 marks an entry without a button; the entries that InitButtons gives no row keep
    // it, and the loops over the table skip them.
    m_stBtnInfo.fill(stShotCupBtnInfo{0, 0, 0, 0, {kNoImage, kNoImage, kNoImage, kNoImage}});
}

void CKVTShotCupSetPage::InitButtons() {
    for (const FuncRow& row : kFuncRows)
        m_stBtnInfo[row.nEntry] = {row.bDefault, row.uCtrlID, row.byKey, row.nText,
                                   {row.nNormal, row.nPressed, kNoImage, kNoImage}};
}

BOOL CKVTShotCupSetPage::InitPage() {
    const BOOL bResult = CKVTSettingBase::InitPage();
    // Before the requests below: an answer arriving inside the call works on this table, and
    // filling it afterwards would put the defaults back over the block's bits.
    InitButtons();
    if (m_pIKVTCommNew) {
        m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
        m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_SHOTCUPSTATE);
    }
    return bResult;
}

BOOL CKVTShotCupSetPage::ShowPage(BOOL bShow) {
    if (bShow) {
        HighLightOneBtn(IDC_SETMENU_SHOTCUP);
        ShowOnePage(IDC_SETMENU_SHOTCUP);
        if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    } else {
        // A page hidden in the middle of a drag must not leave its drag image standing above the
        // layers.
        EndDrag();
    }
    return CKVTSettingBase::ShowPage(bShow);
}

BOOL CKVTShotCupSetPage::InitLanguage() {
    for (const stShotCupBtnInfo& info : m_stBtnInfo)
        if (info.uCtrlID && GetCtrl(info.uCtrlID)) SetCtrlText(SHOTCUP_LANGUAGE, info.uCtrlID, info.nText);
    return CKVTSettingBase::InitLanguage();
}

LRESULT CKVTShotCupSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && lParam) {
        if (wParam == WPARAM_COMM_FUNCINFO) OnFuncEnableInfo(*reinterpret_cast<const FUNCENABLEINFO*>(lParam));
        else if (wParam == WPARAM_COMM_SHOTCUPSTATE) OnShotCupState(*reinterpret_cast<const SHOTCUPSTATE*>(lParam));
    }
    return CKVTSettingBase::WindowProc(uMsg, wParam, lParam);
}

void CKVTShotCupSetPage::OnFuncEnableInfo(const FUNCENABLEINFO& info) {
    if (info.bValid) {
        for (size_t k = 0; k < std::size(kMaskEntries); ++k)
            m_stBtnInfo[kMaskEntries[k]].bEnable = (info.dwFunc >> k) & 1;
        for (const FlagBit& flag : kFlagBits) m_stBtnInfo[flag.nEntry].bEnable = (info.byFunc[flag.nByte] >> flag.nBit) & 1;
    }
    // After both loops, since bits 15 and 22 of the function word name entries 14 and 24 and may
    // just have set them.
    for (int nEntry : kAlwaysOff) m_stBtnInfo[nEntry].bEnable = 0;
    CreateMainButtons();
}

void CKVTShotCupSetPage::CreateMainButtons() {
    SetSkinPath(SHOTCUP_SKIN);
    // Runs again for every block, so the list starts empty while controls made earlier are found
    // by id and used again; without that a second block would double them. The list's order is the
    // table's order.
    m_vtMainBtns.clear();
    for (const CtrlRow& row : kGridRows)
        if (!GetCtrl(row.uID)) kvtpage::MakeCtrl(*this, row);
    for (const stShotCupBtnInfo& info : m_stBtnInfo) {
        // An entry without a button is never offered.
        if (!info.uCtrlID) continue;
        IKVTCtrlBase* pBtn = GetCtrl(info.uCtrlID);
        // A hidden button is also left out of m_vtMainBtns, so it takes no grid place and cannot
        // be picked.
        if (!info.bEnable) {
            // No longer offered: it leaves the grid.
            if (pBtn) pBtn->ShowWindow(SW_HIDE);
            continue;
        }
        // Made without a size; MoveShotCupCtrls places it once the list is complete.
        if (!pBtn) pBtn = kvtpage::MakeCtrl(*this, CLSID_KVTButton, info.uCtrlID, 0, 0, 0, 0,
                                            {info.nImage[0], info.nImage[1]});
        if (!pBtn) continue;
        // Set here as well as in InitLanguage, which passes over buttons that do not exist yet.
        pBtn->SetWindowText(GetLanguageFileText(SHOTCUP_LANGUAGE, info.nText).c_str());
        SetCaptionStyle(*pBtn, kFuncTextColours);
        pBtn->ShowWindow(SW_SHOW);
        m_vtMainBtns.push_back(pBtn);
    }
    // Made once and kept out of m_vtMainBtns, so that it is neither laid out in the grid nor
    // picked itself.
    if (!GetCtrl(IDC_SHOTCUP_DRAG)) {
        if (IKVTCtrlBase* pDrag = kvtpage::MakeCtrl(*this, CLSID_KVTButton, IDC_SHOTCUP_DRAG, 0, 0, 0, 0, {kNoImage})) {
            pDrag->EnableWindow(FALSE);
            SetCaptionStyle(*pDrag, {kDragTextColour});
        }
    }
    MoveShotCupCtrls();
}

void CKVTShotCupSetPage::MoveShotCupCtrls() {
    for (size_t i = 0; i < m_vtMainBtns.size(); ++i) {
        // Places follow the position in the list, so functions not offered leave no gap. Example:
        // i = 9 is column 2, row 1, at x = 202 + 168 = 370 and y = 66 + 70 = 136. All 34 functions
        // fill five rows, the last ending at y 414 where the bar begins.
        const int x = kGridLeft + kColumnPitch * static_cast<int>(i % kColumns);
        const int y = kGridTop + kRowPitch * static_cast<int>(i / kColumns);
        m_vtMainBtns[i]->MoveWindow(x, y, kIconSize, kIconSize);
        m_vtMainBtns[i]->SetTextRect(x, y + kCaptionDown, kIconSize, kCaptionHeight);
    }
}

void CKVTShotCupSetPage::OnShotCupState(const SHOTCUPSTATE& state) {
    m_stShotCupState.byCount = state.byCount;
    std::copy_n(state.byKeys, std::min<int>(state.byCount, SHOTCUP_MAX), m_stShotCupState.byKeys);
    // An empty bar has no width to divide by; the slot rectangles stay as they were.
    if (!state.byCount) return;
    // Rounded down, so a few pixels at the right edge may belong to no slot. With 5 keys, slot d
    // starts at d fifths of the page width, and slots from 5 on get an empty rectangle, which no
    // point lies in.
    const int nWidth = KVT_PAGE_WIDTH / state.byCount;
    const int nSlots = std::min<int>(state.byCount, kSlots);
    for (int d = 0; d < kSlots; ++d) {
        // Slots beyond a smaller bar take no drop.
        if (d < nSlots) SetRectXYWH(&m_rcShotCupSlots[d], d * nWidth, kBarTop, nWidth, kBarHeight);
        else m_rcShotCupSlots[d] = RECT{};
    }
}

bool CKVTShotCupSetPage::IsPickOneBtn(POINT pt) {
    for (IKVTCtrlBase* pBtn : m_vtMainBtns) {
        RECT rc = {};
        pBtn->GetWindowRect(&rc);
        // The right and bottom edges do not count, and the 16 pixels between columns and 2 between
        // rows pick nothing.
        if (PtInRect(&rc, pt)) {
            m_bPickedBtn = true;
            m_nPickedBtnID = pBtn->GetDlgCtrlID();
            return true;
        }
    }
    return false;
}

void CKVTShotCupSetPage::GetPickedBtnIfo(UINT uCtrlID) {
    m_stPickedBtn = {0, kNoText, kNoImage};
    // Needed because entries without a button also carry id 0 and would match in the loop.
    if (!uCtrlID) return;
    for (const stShotCupBtnInfo& info : m_stBtnInfo)
        if (info.uCtrlID == uCtrlID) {
            m_stPickedBtn = {info.byKey, info.nText, info.nImage[1]};
            return;
        }
}

BOOL CKVTShotCupSetPage::OnLButtonDown(UINT uFlags, POINT pt) {
    if (IsPickOneBtn(pt)) {
        if (IKVTCtrlBase* pDrag = GetCtrl(IDC_SHOTCUP_DRAG)) {
            GetPickedBtnIfo(m_nPickedBtnID);
            // Only prepared here; the image appears with the first move, so a plain tap shows
            // none.
            pDrag->LoadImage(m_szSkinPath, {m_stPickedBtn.nImage, m_stPickedBtn.nImage});
            pDrag->SetWindowText(GetLanguageFileText(SHOTCUP_LANGUAGE, m_stPickedBtn.nText).c_str());
            // Over the status bar, whose shortcut row it is dragged onto.
            SetCtrlAboveLayers(IDC_SHOTCUP_DRAG, TRUE);
        }
    } else {
        m_bPickedBtn = false;
        m_nPickedBtnID = 0;
    }
    return CKVTSettingBase::OnLButtonDown(uFlags, pt);
}

BOOL CKVTShotCupSetPage::OnMouseMove(UINT uFlags, POINT pt) {
    IKVTCtrlBase* pDrag = m_bPickedBtn ? GetCtrl(IDC_SHOTCUP_DRAG) : nullptr;
    if (pDrag) {
        pDrag->ShowWindow(SW_SHOW);
        // 33 pixels on each side of the finger's own make 67. With the finger at (300, 200) the
        // image starts at (267, 167) and its caption at y 209.
        pDrag->MoveWindow(pt.x - kDragHalf, pt.y - kDragHalf, kDragSize, kDragSize);
        pDrag->SetTextRect(pt.x - kDragHalf, pt.y + kDragCaptionDown, kDragSize, kCaptionHeight);
    }
    return CKVTSettingBase::OnMouseMove(uFlags, pt);
}

BOOL CKVTShotCupSetPage::OnLButtonUp(UINT uFlags, POINT pt) {
    if (m_bPickedBtn) {
        // EndDrag clears the pick but leaves m_stPickedBtn, whose key the next call still reads. A
        // tap released on its icon changes nothing, as the grid ends where the slots begin.
        EndDrag();
        OnSetShotCupState(pt);
    }
    return CKVTSettingBase::OnLButtonUp(uFlags, pt);
}

void CKVTShotCupSetPage::EndDrag() {
    kvtpage::ShowCtrl(*this, IDC_SHOTCUP_DRAG, false);
    SetCtrlAboveLayers(IDC_SHOTCUP_DRAG, FALSE);
    m_bPickedBtn = false;
    m_nPickedBtnID = 0;
}

void CKVTShotCupSetPage::OnSetShotCupState(POINT pt) {
    for (int d = 0; d < kSlots; ++d)
        if (PtInRect(&m_rcShotCupSlots[d], pt)) {
            // Only this slot changes, though the whole bar is sent; the same key in another slot
            // stays there. A release outside every slot neither changes nor sends anything.
            m_stShotCupState.byKeys[d] = m_stPickedBtn.byKey;
            if (m_pIKVTCommNew)
                m_pIKVTCommNew->SendCommCmd(COMMCMD_SHOTCUPSTATE, reinterpret_cast<WPARAM>(&m_stShotCupState), 0);
            return;
        }
}
