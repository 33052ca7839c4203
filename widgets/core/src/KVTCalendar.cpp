/*
 * Lays out one month on a grid, draws it and turns touches into dates. SetDate works out which
 * cells the month occupies, while BuildCells works out where the cells lie from the control's
 * rectangle and the margins; drawing and touch handling join the two by the rule that a day's cell
 * is the first cell plus the day minus 1. Cells exist only while a background image is loaded, so
 * before LoadImage nothing is drawn and no touch selects a day.
 */
#include "KVTCalendar.h"

#include <algorithm>
#include <cstdint>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const int kFirstYear = 2000;
const int kLastYear = 2049;
const int kResetYear = 2011;  // a unit clock outside the calendar's years is set to this year
const UINT kNumberFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

bool IsLeapYear(int64_t y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

// Leap years among 1 .. y.
int64_t LeapYearsUpTo(int64_t y) { return y / 4 - y / 100 + y / 400; }

}  // namespace

CKVTCalendar::CKVTCalendar() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    if (st.wYear < kFirstYear || st.wYear > kLastYear) {
        st.wYear = kResetYear;
        // Creating a calendar can thus change the system clock, not just the date shown.
        SetLocalTime(&st);
    }
    // On 1 January 2000 SetDate returns early, which is harmless to the grid: the members' initial
    // values already describe that month.
    SetDate(st.wYear, st.wMonth, st.wDay);
}

int CKVTCalendar::DaysInMonth(int nYear, int nMonth) {
    switch (nMonth) {
    case 2:
        return IsLeapYear(nYear) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        // A month outside 1 to 12 counts 30 days, in step with DayOfWeek's count for months past
        // December.
        return nMonth >= 1 && nMonth <= 12 ? 31 : 30;
    }
}

// Counted in closed form, so that a far year or month costs no time.
int CKVTCalendar::DayOfWeek(int nYear, int nMonth, int nDay) {
    // n is the number of days since 1 January 2000, a Saturday. For 1 March 2024 that is 8760 + 6
    // leap days + 31 + 29 = 8826, remainder 6, a Friday.
    int64_t n = 0;
    if (nYear > kFirstYear) {
        const int64_t nYears = int64_t{nYear} - kFirstYear;
        // Counts the leap days of the whole years before nYear; its own comes in with February
        // below.
        n += 365 * nYears + LeapYearsUpTo(nYear - 1) - LeapYearsUpTo(kFirstYear - 1);
    }
    const int nWholeMonths = nMonth - 1;
    for (int m = 1; m <= std::min(nWholeMonths, 12); ++m) n += DaysInMonth(nYear, m);
    if (nWholeMonths > 12) n += int64_t{nWholeMonths - 12} * 30;  // months past December count 30 days
    n += int64_t{nDay} - 1;
    const int nWeekday = static_cast<int>(n % 7);
    // Remainder 0 is a Saturday, which is numbered 7.
    return nWeekday == 0 ? 7 : nWeekday;
}

int CKVTCalendar::SetDate(int nYear, int nMonth, int nDay) {
    if (nYear < kFirstYear || (nYear == m_nYear && nMonth == m_nMonth && nDay == m_nDay)) return 1;
    m_nYear = nYear;
    m_nMonth = nMonth;
    m_nDay = nDay;
    // Weekdays count from 1 and cells from 0. At most 6 + 31 = 37 cells are needed, so any month
    // fits the 42.
    m_nFirstCell = DayOfWeek(nYear, nMonth, 1) - 1;
    m_nDays = DaysInMonth(nYear, nMonth);
    if (nDay < 1 || m_nDays < nDay) m_nDay = 1;
    // Uses m_nDay as corrected above, not nDay. 15 March 2024 has first cell 5 and so cell 19: row
    // 2, column 5, counted from 0.
    m_nSelCell = m_nFirstCell + m_nDay - 1;
    return 0;
}

void CKVTCalendar::BuildCells() {
    m_vtItems.clear();
    m_rcGrid = m_rcCtrl;
    if (!m_pIKVTImage[0]) return;
    m_rcGrid = {m_rcCtrl.left + m_nMarginLeft, m_rcCtrl.top + m_nMarginTop, m_rcCtrl.right - m_nMarginRight,
                m_rcCtrl.bottom - m_nMarginBottom};
    // Whole pixels only: a grid 325 wide gives columns of 46 and leaves 3 pixels unused at the
    // right.
    m_ItemW = RectWidth(m_rcGrid) / kColumns;
    m_ItemH = RectHeight(m_rcGrid) / kRows;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const LONG x = m_rcGrid.left + (i % kColumns) * m_ItemW, y = m_rcGrid.top + (i / kColumns) * m_ItemH;
        // Neighbours share an edge, but PtInRect leaves out the right and bottom edges, so a point
        // is in one cell at most.
        m_vtItems.push_back({x, y, x + m_ItemW, y + m_ItemH});
    }
}

void CKVTCalendar::ReleaseImages() {
    for (plat::ComPtr<IKVTImage>& image : m_pIKVTImage) image.Reset();
}

int CKVTCalendar::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    ReleaseImages();
    const size_t nCount = std::min<size_t>(vtIds.size(), 2);
    for (size_t i = 0; i < nCount; ++i) LoadSkinImage(lpstrKSkin, vtIds[i], m_pIKVTImage[i].Put());
    if (!vtIds.empty()) Invalidate(FALSE, FALSE);
    if (m_pIKVTImage[0]) {
        // The grid spans the image's width rounded down to whole columns, centred.
        const LONG nImageWidth = ImageSize(m_pIKVTImage[0].Get()).cx;
        // With a control 480 wide and an image of 325, each margin is 77 + 1 = 78, leaving 324 for
        // columns of 46. This replaces side margins set by command, so those must be sent after
        // loading.
        m_nMarginLeft = m_nMarginRight = (RectWidth(m_rcCtrl) - nImageWidth) / 2 + (nImageWidth % kColumns) / 2;
    }
    // Needed even when loading failed, to drop the cells of the earlier background.
    BuildCells();
    return 0;
}

int CKVTCalendar::SetTextColor(const std::vector<COLORREF>& vtColors) {
    if (vtColors.size() < 2) return 1;
    m_crWeekday = vtColors[0];
    m_crWeekend = vtColors[1];
    return 0;
}

LRESULT CKVTCalendar::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case CALCMD_TODAY: {
        SYSTEMTIME st{};
        GetLocalTime(&st);
        int nResult = SetDate(st.wYear, st.wMonth, st.wDay);
        // Redraws even when SetDate returned 1 and nothing changed.
        Invalidate(FALSE, FALSE);
        return nResult;
    }
    case CALCMD_GETDATE: {
        SYSTEMTIME* pst = reinterpret_cast<SYSTEMTIME*>(wParam);
        if (!pst) return 1;
        // Only the date fields are written; the caller's weekday and time fields stay as they
        // were.
        pst->wYear = static_cast<WORD>(m_nYear);
        pst->wMonth = static_cast<WORD>(m_nMonth);
        pst->wDay = static_cast<WORD>(m_nDay);
        return 0;
    }
    case CALCMD_SETDATE: {
        const SYSTEMTIME* pst = reinterpret_cast<const SYSTEMTIME*>(wParam);
        if (!pst) return 1;
        int nResult = SetDate(pst->wYear, pst->wMonth, pst->wDay);
        Invalidate(FALSE, FALSE);
        return nResult;
    }
    case CALCMD_MARGINSTB:
    case CALCMD_MARGINSLR: {
        // References let one block serve both margin pairs.
        int& nFirst = uCmd == CALCMD_MARGINSTB ? m_nMarginTop : m_nMarginLeft;
        int& nSecond = uCmd == CALCMD_MARGINSTB ? m_nMarginBottom : m_nMarginRight;
        if (nFirst == ArgInt(wParam) && nSecond == ArgInt(lParam)) return 1;
        nFirst = ArgInt(wParam);
        nSecond = ArgInt(lParam);
        BuildCells();
        Invalidate(FALSE, FALSE);
        return 0;
    }
    default:
        return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    }
}

int CKVTCalendar::GetClassFlag() { return 0; }

int CKVTCalendar::Draw(HDC hdc, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    if (!pTarget || !m_pIKVTImage[0] || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    DrawCentred(m_pIKVTImage[0].Get(), pTarget, m_rcCtrl, rcPaint);
    const int nCells = static_cast<int>(m_vtItems.size());
    // Drawn after the background and before the numbers, so that the selected day's number stays
    // on top of the mark.
    if (m_nSelCell >= 0 && m_nSelCell < nCells)
        DrawCentred(m_pIKVTImage[1].Get(), pTarget, m_vtItems[m_nSelCell], rcPaint);

    HGDIOBJ hOldFont = m_hFont ? SelectObject(hdc, m_hFont) : nullptr;
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = GetTextColor(hdc);
    for (int i = m_nFirstCell; i < m_nFirstCell + m_nDays && i < nCells; ++i) {
        const int nColumn = i % kColumns;
        // The first and last columns are Sunday and Saturday.
        SetHueTextColor(hdc, nColumn == 0 || nColumn == kColumns - 1 ? m_crWeekend : m_crWeekday);
        WCHAR szNumber[12];
        _snwprintf(szNumber, 12, u"%d", i - m_nFirstCell + 1);
        RECT rc = m_vtItems[i];
        OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
        DrawTextW(hdc, szNumber, -1, &rc, kNumberFormat);
    }
    ::SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    if (hOldFont) SelectObject(hdc, hOldFont);
    return 0;
}

int CKVTCalendar::OnLButtonDown(UINT, POINT pt) {
    const int nCells = static_cast<int>(m_vtItems.size());
    for (int i = 0; i < nCells; ++i) {
        // The selected day is passed over, so touching it again sends no command.
        if (i == m_nSelCell || !PtInRect(&m_vtItems[i], pt)) continue;
        if (i >= m_nFirstCell && i < m_nFirstCell + m_nDays) {
            m_nSelCell = i;
            // Set before the parent is told, so that a handler asking for the date gets the new
            // day.
            m_nDay = i - m_nFirstCell + 1;
            SendToParent(WM_COMMAND, m_uID, 0);
            Invalidate(FALSE, FALSE);
        }
        // A cell before the 1st or after the last day ends the search without a selection.
        break;
    }
    return 1;
}
