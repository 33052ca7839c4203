// A core control of no class of its own: the base behaviour alone, with the
// protected helpers opened for the tests.
#pragma once

#include "KVTCtrl.h"

class CPlainCtrl : public CKVTCtrl {
public:
    int GetClassFlag() override { return 0; }
    int Draw(HDC, IKVTImage*, void*, void*, RECT) override { return 0; }
    using CKVTCtrl::DrawCtrlText;
    using CKVTCtrl::DrawLcdDigits;
    using CKVTCtrl::LcdStroke;
    using CKVTCtrl::LcdStrokes;
    using CKVTCtrl::Invalidate;
    using CKVTCtrl::InvalidatePart;
    using CKVTCtrl::SetBkImage;
    IKVTImage* BkImage() const { return m_pBkImage.Get(); }
    HFONT Font() const { return m_hFont; }
    const RECT& TextRect() const { return m_rcText; }
    BOOL DrawEnabled() const { return m_bDrawEnable; }
    void SetTextFollow(BOOL b) { m_bTextFollow = b; }
};
