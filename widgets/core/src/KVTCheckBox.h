// CKVTCheckBox: a two-state control built on the button: an image at its
// left showing the check state and the button state, a text beside it, and a
// click that toggles the check state and posts WM_COMMAND. It posts its
// pressed and released states (the button's hold timer sends the held one).
#pragma once

#include "KVTButton.h"

class CKVTCheckBox : public CKVTButton {
public:
    CKVTCheckBox();

    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

    int GetCheck() const { return m_CheckState; }
    // The image record drawn for the state last drawn.
    int GetDrawnRecord() const { return m_nDrawnRecord; }

private:
    // Its image, beside the text, is drawn its own way: no cover claimed.
    bool OpaqueRect(RECT&) override { return false; }
    // The record showing state nState in the present check state.
    int RecordOf(int nState) const;
    bool HasImage(int nRec) const { return m_ImageRecs[nRec].nId != kNoImage; }
    // Redraws the control with 2 more pixels below (the pressed image's shift).
    void InvalidateShifted();

    // The toggle-on-click flag is the button's m_bRepeat.
    int m_CheckState = 0;
    BOOL m_bFocusFrame = TRUE;
};
