// The sound page's layout: the capabilities the parser reports, the level
// columns, the bottom row, the balance/fader grid, the tabs and the paged
// settings menu.
#include <algorithm>
#include <vector>

#include "CtrlData.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "SoundSettings.h"

namespace {

using kvtsound::XYWH;

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// The control's window rectangle; rcDefault when the page lacks the control
// or its window is empty (the page takes controls out of sight that way, so
// an empty one has no size to give).
RECT WindowRectOr(CKVTPage& page, UINT uCtrlID, const RECT& rcDefault) {
    RECT rc = {};
    IKVTCtrlBase* pCtrl = page.GetCtrl(uCtrlID);
    if (pCtrl) pCtrl->GetWindowRect(&rc);
    return pCtrl && !IsRectEmpty(&rc) ? rc : rcDefault;
}

// The rectangle the page's layout file gives the control; rcDefault when it
// gives none or an empty one.
RECT LayoutRectOr(CKVTPage& page, UINT uCtrlID, const RECT& rcDefault) {
    stCtrlData data;
    if (!page.GetCtrlXmlData(nullptr, uCtrlID, data)) return rcDefault;
    RECT rc = data.rcCtrl;
    return IsRectEmpty(&rc) ? rcDefault : rc;
}

void Place(CKVTPage& page, UINT uCtrlID, int x, int y, int cx, int cy) {
    kvtpage::WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, y, cx, cy); });
}

void PutAway(CKVTPage& page, UINT uCtrlID) { Place(page, uCtrlID, 0, 0, 0, 0); }

// The settings menu rows in list order, each with the bit of the function
// enable record (byte 2, 3 or 4) that offers it.
const struct {
    UINT uCtrlID;
    int nByte;
    int nBit;
} kMenuRows[] = {
    {4705, 2, 7}, {4706, 2, 6}, {4707, 3, 2}, {4708, 3, 1}, {4726, 4, 0}, {4709, 3, 4}, {4710, 3, 5},
    {4711, 3, 6}, {4712, 4, 3}, {4713, 3, 7}, {4714, 3, 3}, {4715, 4, 1}, {4716, 4, 2},
};


}  // namespace

void CKVTSetSoundView::UpdateAudioAllAtbuInfo(const STAUDIOATBU& info) {
    kvtsound::PresentItems(info, m_bExist);
    m_bHasGrid = info.bHasGrid;
    m_bKeepTab = info.bKeepTab;
    kvtsound::SetLevelRanges(*this, info, m_byValue);

    if (m_bHasGrid && info.byGridSize != 0 && info.byGridSize != m_nGridSize) BuildGrid(info.byGridSize);
    MoveAudioCtrls();
    UpdateTabPage(m_byCurTab);
}

// n + 1 points per axis, spread evenly over the middle of the pad, row by
// row: point r * (n + 1) + c is column c of row r.
void CKVTSetSoundView::BuildGrid(int nSize) {
    m_nGridSize = nSize;
    if (IKVTCtrlBase* pPad = GetCtrl(IDC_SOUND_GRIDPAD)) kvtsound::AddFieldPoints(*pPad, nSize);
    SelectGridPoint();
    InvalidateGrid();
}

void CKVTSetSoundView::SelectGridPoint() {
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_GRIDPAD, PADCMD_SELECTPRESET2,
                         static_cast<WPARAM>(m_nGridX + m_nGridY * (m_nGridSize + 1)), 0);
}

void CKVTSetSoundView::InvalidateGrid() {
    if (m_hWndParent) InvalidateRect(m_hWndParent, &m_rcGridBack, FALSE);
}

void CKVTSetSoundView::MoveAudioCtrls() {
    RECT rcArea = WindowRectOr(*this, IDC_SOUND_LEVELAREA, XYWH(0, m_bHasGrid || m_bKeepTab ? 60 : 68, 670, 318));
    int k = 0;
    for (UINT setting : kvtsound::kColumnSettings)
        if (m_bExist[setting]) ++k;
    // Sizes as the layout gives them: the page empties the windows of the
    // levels it does not show.
    RECT rcButton = LayoutRectOr(*this, SOUND_UPPER(0), XYWH(0, 0, 57, 57));
    RECT rcSlider = LayoutRectOr(*this, SOUND_SLIDER(0), XYWH(0, 0, 57, 125));
    const int bw = Width(rcButton), bh = Height(rcButton), sw = Width(rcSlider), sh = Height(rcSlider);
    PutAway(*this, SOUND_UPPER(0));
    PutAway(*this, SOUND_SLIDER(0));
    const int gap = (Width(rcArea) - k * bw) / (k + 1);
    const int vg = (Height(rcArea) - 2 * bh - sh - 40) / 4;

    if (!m_bHasGrid && !m_bKeepTab) {
        PutAway(*this, IDC_SOUND_TAB);
        m_byCurTab = 0;
    }

    const int top = rcArea.top;
    int x = rcArea.left + gap;
    for (UINT setting : kvtsound::kColumnSettings) {
        if (!m_bExist[setting]) {
            for (UINT uCtrlID = SOUND_UPPER(setting); uCtrlID <= SOUND_VALUE(setting); ++uCtrlID)
                PutAway(*this, uCtrlID);
            continue;
        }
        Place(*this, SOUND_UPPER(setting), x, top + 2 * vg, bw, bh);
        kvtpage::WithCtrl(*this, SOUND_SLIDER(setting), [&](IKVTCtrlBase& c) {
            c.MoveWindow(x + (bw - sw) / 2, top + 3 * vg + bh, sw, sh);
            c.EnableWindow(FALSE);
            c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 1);  // vertical, the minimum at the bottom
            c.BaseMsgEx(SLDCMD_NOTHING, 1, 0);
        });
        Place(*this, SOUND_VALUE(setting), x, top + 3 * vg + bh + sh / 2 - 10, bw, 30);
        Place(*this, SOUND_LOWER(setting), x, top + 4 * vg + bh + sh, bw, bh);
        Place(*this, SOUND_NAME(setting), x - gap / 2, top + 3 * vg + 2 * bh + sh, bw + gap, 40);
        x += gap + bw;
    }

    const struct {
        UINT uCtrlID;
        UINT uSetting;
        int nText;
    } switches[] = {{IDC_SOUND_SWITCH4, WPARAM_AUDIO_SWITCH4, 5}, {IDC_SOUND_SWITCH17, WPARAM_AUDIO_SWITCH17, 18}};
    for (const auto& s : switches) {
        kvtpage::ShowCtrl(*this, s.uCtrlID, m_bExist[s.uSetting] != 0);
        kvtpage::SetCtrlLanguageText(*this, s.uCtrlID, s.nText);
    }
    for (UINT uCtrlID : kvtsound::kEffectCtrls) kvtpage::ShowCtrl(*this, uCtrlID, m_bExist[WPARAM_AUDIO_EQPRESET] != 0);
    MoveYinXiaoCtrls(m_bExist[WPARAM_AUDIO_EQPRESET] != 0, m_bExist[WPARAM_AUDIO_SWITCH4] != 0,
                     m_bExist[WPARAM_AUDIO_SWITCH17] != 0);
}

// The preset buttons either side of its display, the switches after them:
// spread with equal gaps when the row has room, else packed to its ends. A
// size the layout lacks is the default's, standing in the middle of the row.
void CKVTSetSoundView::MoveYinXiaoCtrls(bool bPreset, bool bSwitch4, bool bSwitch17) {
    if (!bPreset) return;
    const RECT rcRow = WindowRectOr(*this, IDC_SOUND_BOTTOMAREA, XYWH(206, 383, 594, 63));
    auto inRow = [&](int cx, int cy) { return XYWH(0, rcRow.top + (Height(rcRow) - cy) / 2, cx, cy); };
    const RECT rcSwitch = WindowRectOr(*this, IDC_SOUND_SWITCH4, inRow(53, 54));
    const RECT rcPreset = WindowRectOr(*this, IDC_SOUND_PRESETPREV, inRow(60, 60));
    const RECT rcDisplay = LayoutRectOr(*this, IDC_SOUND_PRESETBACK, inRow(200, 40));
    const int cw = Width(rcSwitch), ch = Height(rcSwitch), cy = rcSwitch.top;
    const int pw = Width(rcPreset), ph = Height(rcPreset), py = rcPreset.top;
    const int dw = Width(rcDisplay), dh = Height(rcDisplay), dy = rcDisplay.top;
    const int L = rcRow.left, W = Width(rcRow);

    std::vector<UINT> switchIds;
    if (bSwitch4) switchIds.push_back(IDC_SOUND_SWITCH4);
    if (bSwitch17) switchIds.push_back(IDC_SOUND_SWITCH17);
    const int s = static_cast<int>(switchIds.size());

    int xPrev, xDisplay, wDisplay, xNext;
    std::vector<int> xSwitch;
    if (W < dw + 2 * pw + s * cw) {
        xPrev = L;
        xDisplay = L + pw;
        wDisplay = W - 2 * pw - s * cw;
        xNext = L + W - pw - s * cw;
        for (int j = 0; j < s; ++j) xSwitch.push_back(L + W - (s - j) * cw);
    } else {
        const int g = (W - 2 * pw - dw - s * cw) / (4 + s);
        xPrev = L + g;
        xDisplay = L + g + pw;
        wDisplay = dw + 2 * g;
        xNext = L + 3 * g + dw + pw;
        for (int j = 0; j < s; ++j) xSwitch.push_back(L + 2 * pw + (4 + j) * g + dw + j * cw);
    }
    Place(*this, IDC_SOUND_PRESETPREV, xPrev, py, pw, ph);
    Place(*this, IDC_SOUND_PRESETBACK, xDisplay, dy, wDisplay, dh);
    Place(*this, IDC_SOUND_PRESETNAME, xDisplay, dy, wDisplay, dh);
    Place(*this, IDC_SOUND_PRESETNEXT, xNext, py, pw, ph);
    for (int j = 0; j < s; ++j) Place(*this, switchIds[j], xSwitch[j], cy, cw, ch);
}

void CKVTSetSoundView::UpdateTabPage(int nTab) {
    const bool bLevels = nTab == 0;
    kvtsound::ShowLevelCtrls(*this, m_bExist, bLevels);
    // The bottom row's plate goes with its keys: the grid's rear key stands there.
    kvtpage::ShowCtrl(*this, IDC_SOUND_BOTTOMAREA, bLevels);
    const bool bGrid = !bLevels && m_bHasGrid;
    for (UINT uCtrlID : kvtsound::kFieldCtrls) kvtpage::ShowCtrl(*this, uCtrlID, bGrid);
    if (bGrid) InvalidateGrid();
}

void CKVTSetSoundView::AddSetCtrlsToVector() {
    m_vecSetCtrls.clear();
    for (const auto& row : kMenuRows)
        if (IKVTCtrlBase* pRow = GetCtrl(row.uCtrlID)) m_vecSetCtrls.push_back(pRow);
}

void CKVTSetSoundView::AddSetCtrlsToVectorMcu(BYTE byByte2, BYTE byByte3, BYTE byByte4) {
    const BYTE bytes[] = {byByte2, byByte3, byByte4};
    m_vecSetCtrls.clear();
    for (const auto& row : kMenuRows) {
        if (!(bytes[row.nByte - 2] >> row.nBit & 1)) continue;
        if (IKVTCtrlBase* pRow = GetCtrl(row.uCtrlID)) m_vecSetCtrls.push_back(pRow);
    }
}

// The rows run down the list area, or along it when it is wider than high.
// When they do not all fit, every list page holds N - 1 of them and the last
// place the paging buttons. A list with room for fewer than two rows still
// gets two places: one for a row, one for the paging buttons.
void CKVTSetSoundView::MoveSettingsCtrlsArm() {
    const RECT rcRow = WindowRectOr(*this, IDC_SOUND_ROWSOUND, XYWH(0, 62, 200, 70));
    const int w = Width(rcRow), h = Height(rcRow);
    kvtpage::EnableCtrl(*this, IDC_SOUND_ROWSOUND, false);
    const RECT rcArea = WindowRectOr(*this, IDC_SOUND_LISTAREA, XYWH(0, 62, 200, 420));
    const bool bAcross = Width(rcArea) > Height(rcArea);
    const int nCapacity = std::max(bAcross ? Width(rcArea) / w : Height(rcArea) / h, 2);
    const bool bPaged = static_cast<int>(m_vecSetCtrls.size()) > nCapacity;

    auto placeAt = [&](IKVTCtrlBase& row, int nPlace, bool bText) {
        if (bAcross) {
            int x = rcArea.left + nPlace * w;
            row.MoveWindow(x, rcArea.top, w, h);
            if (bText) row.SetTextRect(x + 45, rcArea.top, w - 50, h);
        } else {
            int y = rcArea.top + nPlace * h;
            row.MoveWindow(rcArea.left, y, w, h);
            if (bText) row.SetTextRect(rcArea.left + 69, y, w - 74, h);
        }
    };
    int nPlace = 0;
    for (IKVTCtrlBase* pRow : m_vecSetCtrls) {
        placeAt(*pRow, nPlace, true);
        if (++nPlace > nCapacity - 2 && bPaged) nPlace = 0;
    }
    if (bPaged)
        for (UINT uCtrlID : {IDC_SOUND_FIRSTPAGE, IDC_SOUND_NEXTPAGE})
            kvtpage::WithCtrl(*this, uCtrlID, [&](IKVTCtrlBase& c) { placeAt(c, nCapacity - 1, false); });
    m_nListCapacity = nCapacity;

    ShowAudioSetPage(0);
    IKVTCtrlBase* pMsg = GetCtrl(IDC_SOUND_MSG);
    if (pMsg && pMsg->IsWindowVisible()) ShowTouchAccessMSG();
}

void CKVTSetSoundView::ShowAudioSetPage(int nPage) {
    const int nRows = static_cast<int>(m_vecSetCtrls.size());
    const int nCapacity = std::max(m_nListCapacity, 2);
    if (nRows <= nCapacity) {
        for (IKVTCtrlBase* pRow : m_vecSetCtrls) pRow->ShowWindow(SW_SHOW);
        return;
    }
    const int nPerPage = nCapacity - 1, nLast = (nRows - 1) / nPerPage;
    nPage = std::min(nPage, nLast);
    for (int i = 0; i < nRows; ++i)
        m_vecSetCtrls[i]->ShowWindow(i >= nPage * nPerPage && i < (nPage + 1) * nPerPage ? SW_SHOW : SW_HIDE);
    kvtpage::ShowCtrl(*this, IDC_SOUND_FIRSTPAGE, nPage == nLast);
    kvtpage::ShowCtrl(*this, IDC_SOUND_NEXTPAGE, nPage != nLast);
}
