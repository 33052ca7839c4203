// CKVTScrollList: the rows of a list side by side as a strip of equally
// wide items (the first column's width), each a skin image with its
// caption, the marked row highlighted. Dragging sideways scrolls the strip;
// after a drag it glides to the nearest item boundary.
#pragma once

#include <optional>

#include "KVTListCtrl.h"

class CKVTScrollList : public CKVTListCtrl {
public:
    static const int kItemImages = 4;  // 0 item, 1 marked item; 2 and 3 kept, not drawn

    CKVTScrollList();
    ~CKVTScrollList() override;

    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

protected:
    // The item width: the first column's; without a positive one 1 for
    // drawing and hits, 0 for dragging (such a strip does not scroll).
    int ItemWidth(bool bForDrag) const;
    // The last item ends at the right edge.
    void ApplyStripEnd(int w);
    void NormaliseStrip(int w);
    // Scrolls the window of visible items to show nItem.
    void ShowItem(int nItem);
    void Glide(int w);
    // The drawing surface of the control's size, kept from one drawing to
    // the next; null when it cannot be made.
    HDC StripDc();
    // The background of a plain (0) or marked (1) item, loaded once from its
    // descriptor.
    IKVTImage* ItemImage(int i);
    void DrawItem(HDC hdcMem, int nItem, const RECT& rcItem);

    int m_nScrollX = 0;
    int m_nVisibleCount = 5;
    POINT m_ptLast{};
    int m_nGlideStep = 5;
    plat::ComPtr<IKVTImage> m_pIItemImages[2];
    ImageDesc m_ItemImageDescs[kItemImages];
    std::optional<plat::MemoryDc> m_stripDc;
    SIZE m_szStrip{};
};
