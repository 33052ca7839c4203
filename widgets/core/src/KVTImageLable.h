// CKVTImageLable: a numeric text shown as a row of skin images, one per
// character: the images loaded are the glyphs 0, 1, 2 ... in order, and the
// last one serves for the separators ".", "-" and ":". The row ends at the
// control's right edge, or is centred when the text format asks for it.
#pragma once

#include <vector>

#include "KVTCtrl.h"
#include "KVTSkinManager.h"

class CKVTImageLable : public CKVTCtrl {
public:
    CKVTImageLable();

    int SetWindowText(const WCHAR* pText) override;
    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

    // The glyph drawn for each character shown.
    const std::vector<int>& GlyphRow() const { return m_vtIndex; }

private:
    // The glyph row of the text, and the centring offset when it has width.
    void BuildIndex();

    std::vector<plat::ComPtr<IKVTImage>> m_vtImages;
    std::vector<int> m_vtIndex;
    int m_nOffset = 0;
};
