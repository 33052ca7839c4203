// CKVTImageList: a vertical list of text rows over skin images (0 the
// background, 1 a row, 2 the selected row; 3-8 held, not drawn). Rows belong
// to columns; only the first column's texts are drawn, the others keep texts
// the page reads back. A tap selects a row and posts WM_LISTITEMCLICK
// (id, 0); a drag scrolls the rows by the pixel. It draws at the control's
// own page place in the back buffer.
//
// CKVTImageListEx: the same list made with three columns (214, 0 and 0
// pixels wide), class flag 0.
#pragma once

#include <cstdint>
#include <vector>

#include "KVTBaseCtrl.h"
#include "KVTCtrlExInterface.h"

struct stListColumn {
    std::vector<CKVTString> vtTexts;  // one per row
    int nIndex;                       // the column's number
    int nWidth;                       // kept, not used in drawing
    UINT uFormat;                     // kept, not used in drawing
};

class CKVTImageList : public CKVTBaseCtrl {
public:
    using CKVTBaseCtrl::LoadImage;
    using CKVTBaseCtrl::MoveWindow;
    // Also places the list area: the rectangle shrunk by 5 on each side.
    int MoveWindow(const RECT* prc) override;
    // Up to nine images; the row image's height is the row height of touches.
    // No ids: 1, else 0.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    // Its own commands only (ILSTCMD_*); unknown ones give 1.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

protected:
    enum { kBackground, kRow, kSelectedRow, kImages = 9 };

    void AppendColumn(int nWidth, UINT uFormat);
    void InsertColumn(int nPosition, int nWidth, UINT uFormat);
    void AddItem(const WCHAR* pText);
    void InsertItem(const WCHAR* pText, int nRow);
    void SetItemText(const KVTIMAGELISTITEM& item);
    int GetItemText(KVTIMAGELISTITEM& item);
    void SetCurIndex(int nRow);
    // The column of that number, first in list order; null when none.
    stListColumn* FindColumn(int nIndex);
    // Scrolls by nDelta pixels, up (positive, the finger moving up) or down.
    void Scroll(int64_t nDelta);

    std::vector<stListColumn> m_columns;  // in list order
    int m_nCurIndex = -1;
    int m_nTopRow = -1;
    int m_nTopOffset = 0;
    int m_nRowHeight = 20;
    int m_nCount = 0;
    plat::ComPtr<IKVTImage> m_pListImages[kImages];
    RECT m_rcList{};
    POINT m_ptLast{};
    BOOL m_bTracking = FALSE;
};

class CKVTImageListEx : public CKVTImageList {
public:
    CKVTImageListEx();
    int GetClassFlag() override;
};
