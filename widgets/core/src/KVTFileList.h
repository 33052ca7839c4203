// CKVTFileList: the rows of a list shown as a grid of icon cells, an icon
// over a caption each, with single or multiple selection and a command that
// selects every file. A row's first-column text is its caption, its data
// word its kind: kind k shows image 2 + 2k, and 3 + 2k when selected (kinds
// 0-4; 0 and 1 are no files).
#pragma once

#include "KVTListCtrl.h"

class CKVTFileList : public CKVTListCtrl {
public:
    CKVTFileList();
    ~CKVTFileList() override;

    using CKVTCtrl::MoveWindow;
    int MoveWindow(const RECT* prc) override;
    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    // The caption's background, fitted to the caption.
    int FitBkImageToText(HDC hdc, IKVTImage* pTarget, void* pBufDesc, RECT rcArea, RECT rcRel) override;

    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

protected:
    static const int kKinds = 5;

    // Columns, cell width, margin, rows and page from the rows area and icon.
    void LayoutGrid();
    void PlaceColumns();
    // The icon image of an item, or -1 for a kind without one.
    int IconOf(int nItem, bool bSelected);
    bool IsSelectedItem(int nItem);
    void SelAllFile();
    void GetSelItems(int** ppItems, int* pnCount);

    int m_nCellWidth = 0;
    int m_nIconSize = 52;
    int m_nGridCols = 0;
    int m_nGridRows = 0;
    int m_nTextHeight = 25;
    int m_nGridLeft = 0;
    std::vector<RECT> m_vtIconRects;
    std::vector<RECT> m_vtTextRects;
    int m_bMultiSel = 0;
    int m_bSelAnyKind = 1;
};
