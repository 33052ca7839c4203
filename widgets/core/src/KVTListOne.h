// CKVTListOne: an ordered list of strings showing one of them, the current
// item, over a background built from one or two skin images. The page steps
// the current item forward or back (wrapping at both ends), sets it by index
// or by text and reads it back; the control has no touch behaviour.
#pragma once

#include <vector>

#include "KVTCtrl.h"
#include "KVTSkinManager.h"

class CKVTListOne : public CKVTCtrl {
public:
    using CKVTCtrl::MoveWindow;
    int MoveWindow(const RECT* prc) override;
    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

private:
    void Next();
    void Prev();
    // The control-sized background: the first image with the second laid
    // over its right end, or the first alone.
    void BuildComposite();
    bool HasCurrent() const { return m_Index >= 0 && m_Index < static_cast<int>(m_vtStr.size()); }

    std::vector<CKVTString> m_vtStr;
    plat::ComPtr<IKVTImage> m_pImage[2];
    plat::ComPtr<IKVTImage> m_pComposite;
    int m_Index = 0;  // -1 after the last item was deleted
    const int m_nMarginLeft = 5;
    const int m_nMarginRight = 5;
};
