// CKVTArea: a set of points inside the control, one of them marked with a
// crosshair (a full-height and a full-width line and a small box) over a
// background image. Selecting a point makes the mark jump there; removing the
// selected point selects the one before, and the mark glides there, 25 pixels
// of x per drawing. It takes no touch input.
#pragma once

#include <cstdint>

#include "KVTCtrl.h"

class CKVTArea : public CKVTCtrl {
public:
    static const int kGlideStep = 25;

    CKVTArea();
    ~CKVTArea() override;

    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

    // The mark, relative to the control's top-left.
    POINT Mark() const { return m_ptCur; }
    int Selected() const { return m_nSelected; }

private:
    void GlideStep(int nIndex);

    POINT m_ptCur = {62, 69};
    std::vector<POINT> m_vtPoints;
    plat::ComPtr<IKVTImage> m_pImage;
    BOOL m_bMoving = FALSE;
    int m_nSelected = -1;
    int64_t m_nMoveX = 0;  // the glide's x, this marker's own
};
