#include "SetMenuView.h"

#include <algorithm>
#include <cstring>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlTable.h"
#include "KVTTextColours.h"

using kvtpage::CtrlRow;

namespace {

const int kGroupSize = 5;
const int kNoImage = 10000;

// A button of the menu: the bit of the function-enable block that builds it
// (byte -1: always built), its host key, images (normal, pressed, third,
// disabled), text of "SettingLang.lng" and the sub pages it stands for.
struct MenuRow {
    int nByte;
    int nBit;
    UINT uBtnID;
    UINT uKey;
    std::vector<int> images;
    int nText;
    UINT uSubPages[2];
};

// In building order.
const MenuRow kMenuRows[] = {
    {2, 7, 1537, 69, {77, 75, 77, 76}, 10, {1, 2}},     // system settings
    {2, 6, 1538, 66, {32, 30, 32, 31}, 45, {15}},       // sound
    {3, 2, 1539, 67, {73, 71, 73, 72}, 11, {4}},        // video
    {3, 1, 1540, 70, {18, 16, 18, 17}, 12, {3}},        // navigation and system information
    {4, 0, 1541, 73, {36, 34, 36, 35}, 9, {6}},         // GPS monitor
    {3, 4, 1548, 74, {57, 55, 57, 56}, 13, {7}},        // date and time
    {3, 5, 1543, 79, {81, 79, 81, 80}, 14, {8}},        // language
    {3, 6, 1544, 76, {23, 21, 23, 22}, 15, {9}},        // steering-wheel keys
    {6, 5, 1901, 110, {65, 63, 65, 64}, 78, {18}},      // 3G network
    {7, 2, 1902, 116, {65, 63, 65, 64}, 79, {20}},      // Wi-Fi
    {4, 3, 1545, 96, {14, 12, kNoImage, 13}, 16, {14}}, // touch panel
    {3, 7, 1546, 77, {48, 46, 48, 47}, 17, {10}},       // tri-colour light
    {3, 3, 1547, 72, {10, 8, 10, 9}, 18, {5}},          // factory settings
    {4, 1, 1551, 91, {40, 38, 40, 39}, 43, {12}},       // car logo
    {-1, 0, 1891, 172, {61, 59, 61, 60}, 77, {}},       // shortcut keys
    {-1, 0, IDC_SETMENU_WALLPAPER, 71, {84, 82, 84, 83}, 80, {13}},  // wallpaper
};

// The column lies between the status bar's top strip (y 65) and its
// shortcut row (y 414): its background, and the separators between the
// places (drawn under the buttons).
const CtrlRow kColumnRows[] = {
    {IDC_SETMENU_BACK, &CLSID_KVTPicture, 0, 65, 191, 349, {50}},
    {IDC_SETMENU_SEPARATOR1, &CLSID_KVTPicture, 0, 121, 143, 4, {25}},
    {IDC_SETMENU_SEPARATOR1 + 1, &CLSID_KVTPicture, 21, 179, 134, 4, {26}},
    {IDC_SETMENU_SEPARATOR1 + 2, &CLSID_KVTPicture, 23, 237, 136, 4, {27}},
    {IDC_SETMENU_SEPARATOR1 + 3, &CLSID_KVTPicture, 11, 295, 149, 4, {28}},
    {IDC_SETMENU_SEPARATOR1 + 4, &CLSID_KVTPicture, 0, 353, 147, 4, {29}},
};

// The two arrows, in one place.
const CtrlRow kArrowRows[] = {
    {IDC_SETMENU_NEXT, &CLSID_KVTButton, 5, 356, 135, 56, {69, 67}},
    {IDC_SETMENU_FIRST, &CLSID_KVTButton, 5, 356, 135, 56, {53, 51}},
};

// The five places of a group: the button's left, top, and its text's left.
struct SlotPlace {
    int x, y, nTextX;
};
const SlotPlace kSlotPlaces[kGroupSize] = {{2, 66, 42}, {22, 124, 62}, {32, 182, 72}, {32, 240, 72}, {25, 298, 65}};
const int kSlotWidth = 135, kSlotHeight = 56, kTextWidth = 110;
// The first group's third text starts two pixels further right.
const int kFirstGroupThirdTextX = 74;

const std::vector<COLORREF> kButtonTextColours = {0xCCCBCA, kvtpage::kChosenText, 0xCCCBCA, kvtpage::kChosenText};

// The slot of the k-th of n buttons: groups of five in building order, but
// for a last group that would hold one button alone, the group before it
// hands it its last one, so no group shows a single button beside four
// empty rows.
size_t SlotOf(size_t k, size_t n) {
    const size_t nGroup = kGroupSize;
    if (n > nGroup && n % nGroup == 1 && k + 2 >= n) return n / nGroup * nGroup + (k + 2 - n);
    return k;
}

stMenuBtnSlot SlotAt(int nSlot) {
    const SlotPlace& place = kSlotPlaces[nSlot % kGroupSize];
    const int nTextX = nSlot == 2 ? kFirstGroupThirdTextX : place.nTextX;
    stMenuBtnSlot slot = {};
    SetRectXYWH(&slot.rcCtrl, place.x, place.y, kSlotWidth, kSlotHeight);
    SetRectXYWH(&slot.rcText, nTextX, place.y, kTextWidth, kSlotHeight);
    return slot;
}

}  // namespace

CKVTSetMenuView::CKVTSetMenuView() {
    SetSkinPath(SETTING_PUBLIC_SKIN);
    // Whole groups, enough for every button.
    const int nGroups = (static_cast<int>(std::size(kMenuRows)) + kGroupSize - 1) / kGroupSize;
    for (int i = 0; i < nGroups * kGroupSize; ++i) m_vecBtnSlots.push_back(SlotAt(i));
}

BOOL CKVTSetMenuView::InitPage() {
    CKVTSettingBase::InitPage();
    return TRUE;
}

LRESULT CKVTSetMenuView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_FUNCINFO && lParam && !m_bFunInfoReady) {
        std::memcpy(m_FunEnableInfo.data(), reinterpret_cast<const void*>(lParam), m_FunEnableInfo.size());
        m_bFunInfoReady = TRUE;
    }
    return 1;
}

LRESULT CKVTSetMenuView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_SETMENU_NEXT) {
        const int nLast = LastGroup();
        if (m_nCurMenuPage + 1 <= nLast) {
            ShowGroup(m_nCurMenuPage + 1);
            if (m_nCurMenuPage == nLast) ShowArrows(nLast, nLast);
        }
    } else if (uMsg == WM_COMMAND && wParam == IDC_SETMENU_FIRST) {
        ShowGroup(0);
        ShowArrows(0, 1);
    } else if (uMsg == WM_BTNSTATE && !GetCtrl(static_cast<UINT>(wParam))) {
        // Another page's control: its own page sends its key.
        return 1;
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

BOOL CKVTSetMenuView::CreateCtrls() {
    if (!m_bFunInfoReady && m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    if (m_bFunInfoReady && m_FunEnableInfo[8])
        DynamicCreateCtrlsMcu(m_FunEnableInfo[2], m_FunEnableInfo[3], m_FunEnableInfo[4], m_FunEnableInfo[6],
                              m_FunEnableInfo[7]);
    else
        DynamicCreateCtrlsArm();
    return TRUE;
}

void CKVTSetMenuView::DynamicCreateCtrlsArm() { DynamicCreateCtrlsMcu(0xFF, 0xFF, 0xFF, 0xFF, 0xFF); }

void CKVTSetMenuView::DynamicCreateCtrlsMcu(BYTE byFunc2, BYTE byFunc3, BYTE byFunc4, BYTE byFunc6, BYTE byFunc7) {
    kvtpage::MakeCtrls(*this, kColumnRows);
    BYTE byFunc[8] = {0, 0, byFunc2, byFunc3, byFunc4, 0, byFunc6, byFunc7};
    std::vector<const MenuRow*> built;
    for (const MenuRow& row : kMenuRows)
        if (row.nByte < 0 || byFunc[row.nByte] >> row.nBit & 1) built.push_back(&row);
    for (size_t k = 0; k < built.size(); ++k) {
        const size_t nSlot = SlotOf(k, built.size());
        if (nSlot >= m_vecBtnSlots.size()) continue;
        stMenuBtnSlot& slot = m_vecBtnSlots[nSlot];
        const MenuRow& row = *built[k];
        const RECT& rc = slot.rcCtrl;
        const RECT& rcText = slot.rcText;
        const CtrlRow button = CtrlRow{row.uBtnID, &CLSID_KVTButton, rc.left, rc.top, rc.right - rc.left,
                                       rc.bottom - rc.top, row.images}
                                   .HostKey(row.uKey)
                                   .Font(22, FW_NORMAL)
                                   .Format(KVT_TEXT_LEFT)
                                   .TextColours(kButtonTextColours)
                                   .TextRect(rcText.left, rcText.top, rcText.right - rcText.left,
                                             rcText.bottom - rcText.top)
                                   .Cmd(CTRLCMD_USETEXTDIRECTION, 0, 0);
        slot.pCtrl = kvtpage::MakeCtrl(*this, button);
        slot.bUsed = TRUE;
    }
    const auto nUsed = std::count_if(m_vecBtnSlots.begin(), m_vecBtnSlots.end(), [](const stMenuBtnSlot& s) { return s.bUsed; });
    if (nUsed > kGroupSize) {
        kvtpage::MakeCtrls(*this, kArrowRows);
        // The first group on show until a sub page highlights its button:
        // the groups share their places, and no sub page may come.
        ShowArrows(0, 1);
    }
    ShowGroup(0);
}

BOOL CKVTSetMenuView::InitLanguage() {
    for (const MenuRow& row : kMenuRows) SetCtrlText(SETTING_LANGUAGE, row.uBtnID, row.nText);
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTPage::InitLanguage();
}

std::vector<IKVTCtrlBase*> CKVTSetMenuView::PlacedButtons() const {
    std::vector<IKVTCtrlBase*> placed;
    for (const stMenuBtnSlot& slot : m_vecBtnSlots)
        if (slot.bUsed && slot.pCtrl) placed.push_back(slot.pCtrl);
    return placed;
}

void CKVTSetMenuView::ShowGroup(int nGroup) {
    for (IKVTCtrlBase* pCtrl : PlacedButtons()) pCtrl->ShowWindow(SW_HIDE);
    m_nCurMenuPage = nGroup;
    // A place without a button is no row: its separator goes with it.
    for (int i = 0; i < kGroupSize; ++i) {
        IKVTCtrlBase* pCtrl = m_vecBtnSlots[nGroup * kGroupSize + i].pCtrl;
        if (pCtrl) pCtrl->ShowWindow(SW_SHOW);
        kvtpage::ShowCtrl(*this, IDC_SETMENU_SEPARATOR1 + i, pCtrl != nullptr);
    }
}

void CKVTSetMenuView::ShowArrows(int nGroup, int nLastGroup) {
    const bool bLast = nGroup > 0 && nGroup == nLastGroup;
    kvtpage::ShowCtrl(*this, IDC_SETMENU_NEXT, !bLast);
    kvtpage::ShowCtrl(*this, IDC_SETMENU_FIRST, bLast);
}

int CKVTSetMenuView::LastGroup() const {
    for (size_t i = m_vecBtnSlots.size(); i-- > 0;)
        if (m_vecBtnSlots[i].bUsed && m_vecBtnSlots[i].pCtrl) return static_cast<int>(i) / kGroupSize;
    return 0;
}

// The group of the button's slot; the last group for an id no button has.
void CKVTSetMenuView::ShowOnePage(UINT uBtnID) {
    if (PlacedButtons().size() <= static_cast<size_t>(kGroupSize)) return;
    const int nLast = LastGroup();
    auto it = std::find_if(m_vecBtnSlots.begin(), m_vecBtnSlots.end(), [&](const stMenuBtnSlot& slot) {
        return slot.bUsed && slot.pCtrl && static_cast<UINT>(slot.pCtrl->GetDlgCtrlID()) == uBtnID;
    });
    const int nGroup = it == m_vecBtnSlots.end() ? nLast : static_cast<int>(it - m_vecBtnSlots.begin()) / kGroupSize;
    ShowArrows(nGroup, nLast);
    ShowGroup(nGroup);
}

void CKVTSetMenuView::HighLightOneBtn(UINT uBtnID) {
    for (IKVTCtrlBase* pCtrl : PlacedButtons()) pCtrl->EnableWindow(TRUE);
    ShowOnePage(uBtnID);
    kvtpage::EnableCtrl(*this, uBtnID, false);
}

int CKVTSetMenuView::Subpage2Btnid(UINT uSubPageID) {
    if (uSubPageID == 0) return -1;  // (0 fills the rows' unused places)
    for (const MenuRow& row : kMenuRows)
        if (std::find(std::begin(row.uSubPages), std::end(row.uSubPages), uSubPageID) != std::end(row.uSubPages))
            return static_cast<int>(row.uBtnID);
    return -1;
}
