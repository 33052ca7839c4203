// CKVTStretchImage: one skin image stretched over the whole control. By
// default it draws a copy resized to the control, made again only when the
// control's size, the image or the stretch mode changes; STRETCHCMD_MODE
// can make it stretch the image at every drawing instead.
#pragma once

#include "KVTBaseCtrl.h"

class CKVTStretchImage : public CKVTBaseCtrl {
public:
    using CKVTBaseCtrl::LoadImage;
    // Drops image and copy, loads the first id; 0, no redraw.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

protected:
    plat::ComPtr<IKVTImage> m_pImage;
    plat::ComPtr<IKVTImage> m_pScaled;  // m_pImage resized to the control
    int m_nStretchMode = 1;
    BOOL m_bUseCopy = TRUE;
};
