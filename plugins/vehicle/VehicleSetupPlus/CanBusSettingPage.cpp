/*
 * Turns a car's support bits into a paged list of setting rows and its value record into the texts
 * those rows display. A support record rebuilds m_vecSubCtrls, then every listed row is placed in
 * a slot, then one tab is shown; that order matters because slots and tab count both come from the
 * list. Values take a separate path: each rule writes to its control by id, whichever tab is
 * showing. Button commands turn tabs and open or close the two kinds of tip here before the base
 * class gets the same message.
 */
#include "CanBusSettingPage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "KVTCtrlHelpers.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"
#include "KVTString.h"

namespace canbus {

namespace {

// The tip's window timer on the shared host window.
constexpr UINT_PTR kTipTimer = KVT_PAGE_TIMER(PAGEID_VEHICLESETUPPLUS, 1);
constexpr UINT kTipTime = 3000;

// The setting page the root shows, or null: what the tip's timer reaches.
struct ShownSettingPage {
    // The cast gives null when the page shown is of another class, so a tick that arrives after
    // the user has moved on finds no setting page to act on.
    CKVTCanBusSettingPage* Get() const { return dynamic_cast<CKVTCanBusSettingPage*>(ShownSubPage()); }
};
const ShownSettingPage s_shownSettingPage;

// DrawText's left, vertically centred.
constexpr UINT kTextLeft = 4;

// A heading spans x 210 to 610; a label beside a button x 200 to 444.
constexpr int kHeadingX = 210;
constexpr int kHeadingWidth = 400;

}  // namespace

// Choice(offset, ctrl, 10, 3) lists texts 10, 11 and 12 for values 0 to 2. nOther keeps its
// default of -1, so a value of 3 leaves the display as it was.
ValueRule Choice(UINT uOffset, UINT uCtrl, int nFirst, int nCount) {
    ValueRule rule{uOffset, uCtrl, ValueKind::Texts};
    for (int i = 0; i < nCount; ++i) rule.texts.push_back(nFirst + i);
    return rule;
}

// The step of 4 matches the four ids a row takes: with uFirst 0x100 and uCount 3, the last row has
// ids 0x108 to 0x10B and bit 2.
std::vector<SettingRow> BitRows(UINT uFirst, UINT uCount) {
    std::vector<SettingRow> rows;
    for (UINT k = 0; k < uCount; ++k) rows.push_back(ValueRow(uFirst + 4 * k, k));
    return rows;
}

LOGFONTW HeadingFont() { return kvtpage::TahomaFont(30, 600); }

}  // namespace canbus

using namespace canbus;

// m_page is a reference, so the description must outlive the page. Clamping the rows per tab to 1
// to kSlotRows keeps it usable as a divisor and keeps slot indexes inside the rectangle arrays.
CKVTCanBusSettingPage::CKVTCanBusSettingPage(const SettingPage& page)
    : CKVTCanBusInfoPage({page.uMenuBtn, page.lpszSkin, page.lpszLayout, page.lpszLanguage, page.uSupportCode,
                          page.uValueCode}),
      m_page(page),
      m_nPerTabRows(std::clamp(page.nPerTabRows, 1, kSlotRows)) {}

// The timer belongs to the host window, not to this page, and would go on ticking after the page
// is gone.
CKVTCanBusSettingPage::~CKVTCanBusSettingPage() {
    if (m_uTipTimer) KillTimer(m_hWndParent, m_uTipTimer);
}

BOOL CKVTCanBusSettingPage::InitPage() {
    CKVTCanBusInfoPage::InitPage();
    if (m_page.confirmTip.uConfirm) ShowConfirmTip(FALSE, m_page.confirmTip.nHiddenStyle);
    return TRUE;
}

LRESULT CKVTCanBusSettingPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_COMMAND) return CKVTCanBusBassPage::DefWindowProcW(uMsg, wParam, lParam);
    const UINT uCtrl = static_cast<UINT>(wParam);
    const bool bEnable = m_page.keys == PagingKeys::TurnAndEnable;
    if (m_page.keys != PagingKeys::None && uCtrl == m_page.paging.uPrev) {
        if (m_nCurTab > 0) TurnCurTab(m_nCurTab - 1);
        // TurnCurTab has already set both buttons; this sets the pressed one again, and also
        // covers a press on tab 0, where no turn takes place.
        if (bEnable) kvtpage::EnableCtrl(*this, uCtrl, m_nCurTab != 0);
    } else if (m_page.keys != PagingKeys::None && uCtrl == m_page.paging.uNext) {
        if (m_nCurTab < m_nTabCount - 1) TurnCurTab(m_nCurTab + 1);
        if (bEnable && m_nTabCount != m_nCurTab + 1) kvtpage::EnableCtrl(*this, uCtrl, TRUE);
    }
    const TimedTip& timed = m_page.timedTip;
    if (std::find(timed.triggers.begin(), timed.triggers.end(), uCtrl) != timed.triggers.end()) StartTip();
    const ConfirmTip& confirm = m_page.confirmTip;
    for (const ConfirmTrigger& trigger : confirm.triggers)
        if (uCtrl == trigger.uButton) ShowConfirmTip(TRUE, trigger.nStyle);
    // A description without a confirm tip has ids of 0, and testing uConfirm first keeps a command
    // with id 0 from matching them.
    if (confirm.uConfirm && (uCtrl == confirm.uConfirm || uCtrl == confirm.uCancel))
        ShowConfirmTip(FALSE, confirm.nHiddenStyle);
    return CKVTCanBusBassPage::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTCanBusSettingPage::InitSubPageFuns(CARSETSUBPAGEFUNS funs) {
    m_vecSubCtrls.clear();
    for (const SettingRow& row : m_page.rows) {
        const UINT uTested = row.tested == Tested::Label ? row.uLabel : row.uValue;
        // Rows left out are hidden here because TurnCurTab touches just the listed ones; a row
        // listed by an earlier support record would otherwise stay on screen.
        if (!RowOffered(row, funs) || (row.tested != Tested::None && !Has(uTested))) {
            ShowRow(row, FALSE);
            continue;
        }
        if (row.admit == Admit::DisableTested) kvtpage::EnableCtrl(*this, uTested, FALSE);
        if (row.admit == Admit::DisableValue && Has(row.uValue)) kvtpage::EnableCtrl(*this, row.uValue, FALSE);
        m_vecSubCtrls.push_back(row);
    }
    if (m_page.bDisablePrevOnSupport) kvtpage::EnableCtrl(*this, m_page.paging.uPrev, FALSE);
    if (m_page.bHideTipOnSupport) ShowTipBk(FALSE);
    // Called before the rows are counted, so an override that changes m_vecSubCtrls still gets the
    // right tab count and slots.
    RowsListed();
    const int nRows = static_cast<int>(m_vecSubCtrls.size());
    // Rounds up: at four to a tab, 8 rows give 7 / 4 + 1 = 2 tabs and 9 rows give 3. No rows give
    // 0 tabs, and m_nCurTab then stays at 0.
    m_nTabCount = nRows ? (nRows - 1) / m_nPerTabRows + 1 : 0;
    MoveSubCtrlFuns();
    // The tab shown stays; when the rows no longer reach it, the last one.
    TurnCurTab(std::min(m_nCurTab, std::max(m_nTabCount - 1, 0)));
}

bool CKVTCanBusSettingPage::RowOffered(const SettingRow& row, const CARSETSUBPAGEFUNS& funs) {
    return CanBusBitSet(funs.byFuns, row.uBit);
}

// Minus, value and plus touch each other (400 + 85 = 485, 485 + 147 = 632) and sit centred on the
// label's height. Slots past m_nPerTabRows are not filled. An override that changes a slot has to
// do so after calling this, or its change is overwritten.
void CKVTCanBusSettingPage::SetSlotRects() {
    for (int s = 0; s < m_nPerTabRows; ++s) {
        SetRectXYWH(&m_rcLabel[s], 179, 74 + 83 * s, 200, 75);
        SetRectXYWH(&m_rcMinus[s], 400, 84 + 83 * s, 85, 55);
        SetRectXYWH(&m_rcValue[s], 485, 84 + 83 * s, 147, 55);
        SetRectXYWH(&m_rcPlus[s], 632, 84 + 83 * s, 85, 55);
    }
}

// Places the rows of all tabs at once, so turning a tab needs no moves, just showing and hiding.
// With four to a tab, row 5 goes to slot 1 and shares that place with row 1.
void CKVTCanBusSettingPage::MoveSubCtrlFuns() {
    if (m_page.placing == Placing::C) return;
    SetSlotRects();
    const LOGFONTW font = HeadingFont();
    for (size_t i = 0; i < m_vecSubCtrls.size(); ++i) {
        const SettingRow& row = m_vecSubCtrls[i];
        const size_t s = i % static_cast<size_t>(m_nPerTabRows);
        // Each control looked up once for its move and the heading test.
        IKVTCtrlBase* const pMinus = GetCtrl(row.uMinus);
        IKVTCtrlBase* const pValue = GetCtrl(row.uValue);
        IKVTCtrlBase* const pPlus = GetCtrl(row.uPlus);
        if (pMinus) pMinus->MoveWindow(&m_rcMinus[s]);
        if (pValue) {
            pValue->MoveWindow(&m_rcValue[s]);
            pValue->SetTextRect(&m_rcValue[s]);
        }
        if (pPlus) pPlus->MoveWindow(&m_rcPlus[s]);
        // An id of 0 counts as a missing control, whatever GetCtrl returns for it.
        const bool bHeading = !(row.uMinus && pMinus) && !(row.uValue && pValue) && !(row.uPlus && pPlus);
        kvtpage::WithCtrl(*this, row.uLabel, [&](IKVTCtrlBase& c) {
            if (m_page.placing == Placing::B && bHeading) {
                const RECT& rc = m_rcLabel[s];
                c.MoveWindow(kHeadingX, rc.top, kHeadingWidth, rc.bottom - rc.top);
                c.SetTextFormat(kTextLeft);
                c.SetFonts({&font});
            } else {
                c.MoveWindow(&m_rcLabel[s]);
            }
        });
    }
}

void CKVTCanBusSettingPage::ShowRow(const SettingRow& row, BOOL bShow) {
    for (UINT uCtrl : {row.uLabel, row.uMinus, row.uValue, row.uPlus})
        if (uCtrl) ShowCtrlById(uCtrl, bShow);
}

// nTab is not checked here; callers keep it from 0 to m_nTabCount - 1, or 0 without rows. At four
// to a tab, tab 1 shows rows 4 to 7.
void CKVTCanBusSettingPage::TurnCurTab(int nTab) {
    m_nCurTab = nTab;
    const int nFirst = nTab * m_nPerTabRows;
    for (int j = 0; j < static_cast<int>(m_vecSubCtrls.size()); ++j)
        ShowRow(m_vecSubCtrls[j], j >= nFirst && j < nFirst + m_nPerTabRows);
    const Paging& paging = m_page.paging;
    const BOOL bPaged = static_cast<int>(m_vecSubCtrls.size()) > m_nPerTabRows;
    for (UINT uCtrl : {paging.uPrev, paging.uNext, paging.uIndicator}) ShowCtrlById(uCtrl, bPaged);
    kvtpage::EnableCtrl(*this, paging.uIndicator, FALSE);
    kvtpage::EnableCtrl(*this, paging.uPrev, nTab != 0);
    // Next stays enabled on tab 0 even when that is the sole tab, which does not show because
    // bPaged then hides the button.
    kvtpage::EnableCtrl(*this, paging.uNext, nTab == 0 || m_nTabCount != nTab + 1);
}

void CKVTCanBusSettingPage::ShowValues(const BYTE* pRecord) {
    for (const ValueRule& rule : m_page.values) ShowValue(rule, pRecord);
}

void CKVTCanBusSettingPage::ShowValue(const ValueRule& rule, const BYTE* pRecord) {
    const size_t uWidth = rule.field == Field::Byte ? 1 : 4;
    const UINT uLast = rule.kind == ValueKind::Level ? std::max(rule.uOffset, rule.uOffset2) : rule.uOffset;
    // Skips a rule whose field would run past the record: a four-byte field at offset 8 needs 12
    // bytes. Level reads two single bytes, so the further one decides.
    if (uLast + uWidth > m_page.uRecordSize) return;
    LPCWSTR lpszFile = m_page.lpszValueTexts;
    const BYTE* pField = pRecord + rule.uOffset;
    int nValue = *pField;
    double dValue = 0;
    if (rule.field == Field::Int32) {
        int32_t n;
        // Copied rather than read through a cast pointer, as the offset need not be aligned for
        // the type.
        std::memcpy(&n, pField, sizeof(n));
        nValue = n;
    } else if (rule.field == Field::Float) {
        float f;
        std::memcpy(&f, pField, sizeof(f));
        dValue = f;
    }
    const auto text = [&](int nIndex) { return GetLanguageFileText(lpszFile, nIndex); };
    CKVTString shown;
    switch (rule.kind) {
    case ValueKind::Texts: {
        // The cast turns a negative Int32 into a huge index, so it counts as beyond the list.
        const bool bListed = static_cast<size_t>(nValue) < rule.texts.size();
        if (bListed || rule.nOther >= 0) SetCtrlText(lpszFile, rule.uCtrl, bListed ? rule.texts[nValue] : rule.nOther);
        return;
    }
    case ValueKind::Format: {
        // nMax bounds whole numbers from above; a Float field is formatted whatever its value.
        if (rule.field != Field::Float && nValue > rule.nMax) return;
        const std::u16string word = rule.texts.empty() ? u"" : text(rule.texts[0]);
        if (rule.field == Field::Float) shown.Format(rule.lpszFormat, dValue, word.c_str());
        else shown.Format(rule.lpszFormat, nValue, word.c_str());
        break;
    }
    case ValueKind::FontText: {
        // Both lists must reach the value, otherwise font and text are left alone together.
        if (static_cast<size_t>(nValue) >= rule.texts.size() || static_cast<size_t>(nValue) >= rule.heights.size()) return;
        const LOGFONTW font = kvtpage::TahomaFont(rule.heights[nValue], 600);
        kvtpage::WithCtrl(*this, rule.uCtrl, [&](IKVTCtrlBase& c) { c.SetFonts({&font}); });
        SetCtrlText(lpszFile, rule.uCtrl, rule.texts[nValue]);
        return;
    }
    case ValueKind::Duration: {
        if (nValue == 0) {
            SetCtrlText(lpszFile, rule.uCtrl, rule.nOther);
            return;
        }
        // 135 splits into 2 and 15 and shows both parts; 120 shows just the larger part and 45
        // just the smaller.
        const int nLarger = nValue / 60, nSmaller = nValue % 60;
        CKVTString larger, smaller;
        larger.Format(u"%d %s", nLarger, text(rule.texts[0]).c_str());
        smaller.Format(u"%d %s", nSmaller, text(rule.texts[1]).c_str());
        if (!nLarger) shown = smaller;
        else if (!nSmaller) shown = larger;
        else shown.Format(u"%s %s", larger.GetBuffer(), smaller.GetBuffer());
        break;
    }
    case ValueKind::Level: {
        const int nMaximum = nValue, nLevel = pRecord[rule.uOffset2];
        // Testing for 0 first also keeps the division below from having a zero divisor. The
        // percentage is cut, not rounded: level 3 of 8 gives 300 / 8 = 37%.
        if (!nLevel || !nMaximum) shown = u"OFF";
        else if (nLevel == nMaximum) shown = u"MAX";
        else shown.Format(u"%d%%", nLevel * 100 / nMaximum);
        break;
    }
    }
    // Reached by Format, Duration and Level; the other kinds set their text themselves and return.
    kvtpage::SetCtrlWindowText(*this, rule.uCtrl, shown.GetBuffer());
}

void CKVTCanBusSettingPage::ShowTipBk(BOOL bShow) {
    const TimedTip& tip = m_page.timedTip;
    ShowCtrlById(tip.uBackground, bShow);
    ShowCtrlById(tip.uText, bShow);
    kvtpage::EnableCtrl(*this, tip.uBackground, TRUE);
}

void CKVTCanBusSettingPage::StartTip() {
    // A trigger pressed while the tip is up starts the full time again instead of letting the
    // first timer close it early.
    if (m_uTipTimer) KillTimer(m_hWndParent, m_uTipTimer);
    ShowTipBk(TRUE);
    m_uTipTimer = SetTimer(m_hWndParent, kTipTimer, kTipTime,
                           kvtpage::PageTimerProc<s_shownSettingPage, &CKVTCanBusSettingPage::OnTipTimer>);
}

void CKVTCanBusSettingPage::OnTipTimer(UINT_PTR uTimer) {
    // A tick already queued when its timer was killed can still arrive, so one that matches no
    // running timer is ignored.
    if (!m_uTipTimer || uTimer != m_uTipTimer) return;
    // Window timers repeat, so the first tick has to end this one.
    KillTimer(m_hWndParent, m_uTipTimer);
    m_uTipTimer = 0;
    ShowTipBk(FALSE);
}

// nStyle matters just when showing: key and text are set before the controls appear. With
// nTextBase 20 and nTextStep 2, style 3 shows text 26.
void CKVTCanBusSettingPage::ShowConfirmTip(BOOL bShow, int nStyle) {
    const ConfirmTip& tip = m_page.confirmTip;
    if (bShow) {
        SetPageCtrlKeyID(tip.uConfirm, static_cast<UINT>(tip.nKeyBase + nStyle), false);
        SetCtrlText(tip.lpszFile, tip.uText, tip.nTextBase + tip.nTextStep * nStyle);
    }
    ShowCtrlById(tip.uText, bShow);
    kvtpage::EnableCtrl(*this, tip.uText, TRUE);
    ShowCtrlById(tip.uConfirm, bShow);
    ShowCtrlById(tip.uCancel, bShow);
}
