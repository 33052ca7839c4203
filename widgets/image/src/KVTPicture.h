// CKVTPicture: one image in the control rectangle, a skin image or an image
// object a page hands over (PICCMD_SETIMAGE), drawn at its own size at the
// top-left, squeezed to the control when larger, or turned by an angle. It
// takes touches only on the opaque pixels of its image and is created
// disabled.
#pragma once

#include "KVTBaseCtrl.h"

class CKVTPicture : public CKVTBaseCtrl {
public:
    CKVTPicture();

    using CKVTBaseCtrl::LoadImage;
    int GetClassFlag() override;
    // Shows the first id (further ids are ignored); 0.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    // A press counts only on an opaque pixel of the image (1); the move and
    // release of a counted press give 1, every other 0.
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    // Every command goes through the base first; its result is the base's.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

protected:
    plat::ComPtr<IKVTImage> m_pImage;
    double m_dAngle = 0.0;  // only an angle above 0.0 turns the image
    BOOL m_bPressed = FALSE;
};
