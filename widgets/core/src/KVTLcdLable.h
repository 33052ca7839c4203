// CKVTLcdLable: the text drawn as 7-segment digits (digits and ':') from the
// control's top-left corner, in the text colour turned by the library hue,
// over an optional background image fitted to the text. Never enabled, no
// touch behaviour.
#pragma once

#include "KVTCtrl.h"

class CKVTLcdLable : public CKVTCtrl {
public:
    CKVTLcdLable();

    BOOL EnableWindow(BOOL bEnable) override;
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

    int GetDigitHeight() const { return m_nDigitHeight; }

private:
    int m_nDigitHeight = 25;
};
