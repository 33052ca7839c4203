// CKVTPicture: one image in the control rectangle, a skin image or an image
// object a page hands over (PICCMD_SETIMAGE), drawn at its own size at the
// top-left, squeezed to the control when larger, or turned by an angle. It
// takes touches only on the opaque pixels of its image and is created
// disabled.
//
// The squeezed copy of a skin image the control loaded itself is kept until
// the image or the control's size changes: no one else holds that image, so
// it cannot change meanwhile; the skin manager keeps the resized copies of
// an unchanged picture, so a control made again shares the one made before.
// A handed-over image may be drawn into by the page at any time and is
// squeezed anew at every drawing.
//
// Its pixels are copied as they are, key colour and all, so an upright
// picture paints the part of the control its image reaches opaquely.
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
    // The control's top-left part as large as the image, unless it is turned.
    bool OpaqueRect(RECT& rc) override;
    // A plain copy of the image: unless it is turned, or squeezed anew at
    // every draw (a handed image larger than the control).
    bool DrawnInParts() const override;
    // The image squeezed into a control-sized copy (w x h), the kept one
    // while it fits; null when no copy can be made.
    plat::ComPtr<IKVTImage> Squeezed(SIZE size, LONG w, LONG h);

    plat::ComPtr<IKVTImage> m_pImage;
    double m_dAngle = 0.0;  // only an angle above 0.0 turns the image
    BOOL m_bPressed = FALSE;
    BOOL m_bOwnImage = FALSE;               // m_pImage came from the control's own LoadImage
    plat::ComPtr<IKVTImage> m_pSqueezed;  // kept squeezed copy of an own image
};
