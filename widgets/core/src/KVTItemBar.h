// CKVTItemBar: a horizontal strip of text items, each as wide as its text
// plus a fixed spacing, over a per-item background, the touched item over a
// second background. The page gives it a list of strings and pages through
// it; a release sends WM_ITEMSTRIPSELECT with the chosen item.
//
// The strip shows a window of the list: the items from m_iStartIndex up to
// but excluding m_iEndIndex, as many as fit the control's width and at most
// m_nMaxItems. An item too wide for the control is never laid out.
#pragma once

#include "KVTCtrl.h"

class CKVTItemBar : public CKVTCtrl {
public:
    CKVTItemBar();

    using CKVTCtrl::LoadImage;
    // Item background, selected item background, a third kept (at least three).
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

    int StartIndex() const { return m_iStartIndex; }
    int EndIndex() const { return m_iEndIndex; }
    int Selected() const { return m_nSelected; }

private:
    // Lays a window out from item a: its end (the first item left out, the
    // count when all fit), or -1 (nothing changed) unless 0 <= a < count
    // and an item from a on fits.
    int LayoutFrom(int a);
    // Lays a window out backward, ending with item a: its first item, or -1
    // (nothing changed) unless 0 <= a < count and an item up to a fits.
    int LayoutBackFrom(int a);
    std::vector<int> MeasureItems();
    // Whether an item of this width fits after s pixels of the window.
    bool Fits(int nSum, int nWidth) const;
    // The cells of the window's items, in page coordinates.
    std::vector<RECT> Cells() const;
    // The list index of the item whose cell holds pt, or -1.
    int HitItem(POINT pt) const;

    plat::ComPtr<IKVTImage> m_pImages[3];
    std::vector<CKVTString> m_vtItems;
    int m_iStartIndex = -1;
    int m_iEndIndex = -1;
    int m_nMaxItems = 10;
    std::vector<int> m_vtWidths;  // width of each item of the window (text + spacing)
    BOOL m_bPressed = FALSE;
    int m_nSpacing = 20;
    int m_nSelected = -1;
};
