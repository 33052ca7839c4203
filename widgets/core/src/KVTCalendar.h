// CKVTCalendar: one month as a grid of 7 columns (Sunday first) and 6 rows
// over a background image, the day numbers drawn as text and the selected day
// marked by a second image. A touch on another day of the month selects it
// and sends WM_COMMAND (id, 0). Dates run from the year 2000, whose first day
// was a Saturday.
#pragma once

#include "KVTCtrl.h"

class CKVTCalendar : public CKVTCtrl {
public:
    static const int kColumns = 7;
    static const int kRows = 6;

    CKVTCalendar();

    using CKVTCtrl::LoadImage;
    // [0] background, [1] selection mark.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    using CKVTCtrl::SetTextColor;
    // Weekday and weekend number colours (at least two).
    int SetTextColor(const std::vector<COLORREF>& vtColors) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;

    // 0 when the date is shown anew; 1 for a year before 2000 or the date
    // already shown. A day past the month's end, or below 1, selects the 1st.
    int SetDate(int nYear, int nMonth, int nDay);
    static int DaysInMonth(int nYear, int nMonth);
    // 1 Sunday, 2 Monday ... 7 Saturday; nYear from 2000.
    static int DayOfWeek(int nYear, int nMonth, int nDay);

    int SelectedCell() const { return m_nSelCell; }

private:
    void BuildCells();
    void ReleaseImages();

    int m_nDay = 1;
    int m_nYear = 2000;
    int m_nMonth = 1;
    int m_nMarginTop = 62;
    int m_nMarginBottom = 0;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_ItemH = 0;
    int m_ItemW = 0;
    // The shown date's grid; those of the initial date until SetDate.
    int m_nFirstCell = 6;
    int m_nSelCell = 6;
    int m_nDays = 31;
    COLORREF m_crWeekday = 0x000000;
    COLORREF m_crWeekend = 0x0000FF;
    std::vector<RECT> m_vtItems;
    plat::ComPtr<IKVTImage> m_pIKVTImage[2];
    RECT m_rcGrid{};
};
