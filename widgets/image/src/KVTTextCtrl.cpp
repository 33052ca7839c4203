/*
 * Draws the control's text centred on one line, over whatever is already painted. The rectangle is
 * shifted first because the device context starts at the corner of the painted area, and an empty
 * text leaves the context untouched.
 */
#include "KVTTextCtrl.h"

#include "KVTCtrlCommon.h"
#include "KVTCtrlText.h"
#include "KVTImageSkin.h"

CKVTTextCtrl::CKVTTextCtrl() {
    LOGFONTW lf = TahomaFont(20);
    SetFont(&lf);
}

int CKVTTextCtrl::Draw(HDC hdc, IKVTImage*, void*, void*, RECT rcPaint) {
    if (m_strText.IsEmpty()) return 0;
    RECT r = m_rcCtrl;
    OffsetRect(&r, -rcPaint.left, -rcPaint.top);
    HGDIOBJ hOldFont = m_hFont ? SelectObject(hdc, m_hFont) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    COLORREF crOld = SetHueTextColor(hdc, m_crText);
    DrawCtrlText(hdc, &m_strText, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kNoTextBackground, &r);
    SetHueTextColor(hdc, crOld);
    if (hOldFont) SelectObject(hdc, hOldFont);
    return 0;
}
