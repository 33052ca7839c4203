/*
 * Paints the control's text as LCD digits over its background and lets one command,
 * LCDCMD_DIGITHEIGHT, change their height; other commands go to the base class.
 */
#include "KVTLcdLable.h"

#include "KVTCtrlUtil.h"

namespace {

// Digit heights 0x404 takes: above 16, and small enough that the drawing's
// height x 8 stays an int.
const UINT kMinDigitHeight = 16;
// Times 8 this is 0x7FFFFFF8, just within an int.
const UINT kMaxDigitHeight = 0x0FFFFFFF;

}  // namespace

CKVTLcdLable::CKVTLcdLable() { m_bEnable = FALSE; }

BOOL CKVTLcdLable::EnableWindow(BOOL) {
    m_bEnable = FALSE;
    return 0;
}

LRESULT CKVTLcdLable::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    if (uCmd != LCDCMD_DIGITHEIGHT) return CKVTCtrl::BaseMsgEx(uCmd, wParam, lParam);
    const UINT uHeight = static_cast<UINT>(ArgInt(wParam));
    // The comparison is unsigned, so -1 becomes 0xFFFFFFFF and is refused like any oversized
    // height; 17 is the smallest accepted.
    if (uHeight > kMinDigitHeight && uHeight <= kMaxDigitHeight && static_cast<int>(uHeight) != m_nDigitHeight) {
        m_nDigitHeight = static_cast<int>(uHeight);
        Invalidate(FALSE, FALSE);
    }
    return 0;
}

int CKVTLcdLable::GetClassFlag() { return 0; }

int CKVTLcdLable::Draw(HDC hdc, IKVTImage* pTarget, void*, void* pBufDesc, RECT rcPaint) {
    if (!hdc || !pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    RECT rc = m_rcCtrl;
    OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
    FitBkImageToText(hdc, pTarget, pBufDesc, rcPaint, rc);
    DrawLcdDigits(hdc, m_strText, m_nDigitHeight, {rc.left, rc.top}, m_crText);
    return 0;
}
