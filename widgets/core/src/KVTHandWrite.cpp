/*
 * Draws ink straight onto the parent's window as the pointer moves and wipes it after a pause. A
 * press inside the pad marks it as written on, a release then restarts an idle timer, and the
 * timer's callback finds its pad through the registry, marks it clear and has the background
 * redrawn. m_bCleared ties the parts together: Draw paints only while it is set.
 */
#include "KVTHandWrite.h"

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

CKVTCtrlRegistry<CKVTHandWrite>& CKVTHandWrite::Registry() {
    static CKVTCtrlRegistry<CKVTHandWrite> registry;
    return registry;
}

CKVTHandWrite::CKVTHandWrite() {
    m_crText = 0x000000;
    Registry().Add(this);
}

CKVTHandWrite::~CKVTHandWrite() {
    CKVTAutoLock lock(&m_csLock);
    StopIdleTimer();
    m_pImage.Reset();
    if (m_hPen) DeleteObject(m_hPen);
    Registry().Remove(this);
}

int CKVTHandWrite::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CKVTAutoLock lock(&m_csLock);
    if (!vtIds.empty()) LoadSkinImage(lpstrKSkin, vtIds[0], m_pImage.Put());
    return 0;
}

int CKVTHandWrite::GetClassFlag() { return 0; }

// While ink is on screen the background is left alone.
int CKVTHandWrite::Draw(HDC, IKVTImage* pTarget, void*, void*, RECT rcPaint) {
    CKVTAutoLock lock(&m_csLock);
    if (!pTarget || !m_bCleared || !m_pImage || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    RECT rcDest = m_rcCtrl;
    OffsetRect(&rcDest, -rcPaint.left, -rcPaint.top);
    RECT rcSource = {0, 0, RectWidth(m_rcCtrl), RectHeight(m_rcCtrl)};
    m_pImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
    return 0;
}

void CKVTHandWrite::StopIdleTimer() {
    if (m_uIdleTimer) KillTimer(nullptr, m_uIdleTimer);
    m_uIdleTimer = 0;
}

int CKVTHandWrite::OnLButtonDown(UINT, POINT pt) {
    if (!HitTest(pt)) return 0;
    if (m_bCleared) {
        m_bCleared = FALSE;
        SendToParent(WM_HANDWRITESTATE, 1, 0);
    } else {
        StopIdleTimer();  // writing goes on
    }
    m_ptLast = pt;
    m_bHasLast = TRUE;
    return 1;
}

int CKVTHandWrite::OnMouseMove(UINT, POINT pt) {
    if (!HitTest(pt) || !m_bHasLast) return 1;
    if (!m_bCleared) StopIdleTimer();
    DrawSegment(pt);
    m_ptLast = pt;
    return 1;
}

int CKVTHandWrite::OnLButtonUp(UINT, POINT) {
    if (m_bCleared) return 0;
    // A timer still running is stopped first, since overwriting its id would leave it firing with
    // no pad to claim it. Without a window SetTimer ignores the id 1 and returns a new one, so
    // each pad's timer can be told apart.
    StopIdleTimer();
    m_uIdleTimer = SetTimer(nullptr, 1, kIdleTime, IdleProc);
    return 1;
}

// The pen takes the colour and hue of its first segment for good.
void CKVTHandWrite::DrawSegment(POINT pt) {
    HDC hdc = GetDC(m_hWndParent);
    if (!hdc) return;
    if (!m_hPen) m_hPen = CreatePen(PS_SOLID, 2, TurnColorHue(m_crText, GetLibraryHue()));
    HGDIOBJ hOldPen = SelectObject(hdc, m_hPen);
    MoveToEx(hdc, m_ptLast.x, m_ptLast.y, nullptr);
    LineTo(hdc, pt.x, pt.y);
    if (hOldPen) SelectObject(hdc, hOldPen);
    ReleaseDC(m_hWndParent, hdc);
}

void CKVTHandWrite::OnIdle() {
    // Set before the redraw, because Draw skips the background while this is FALSE. The timer
    // repeats until killed, so it is stopped here, and the parent is told last, when the pad is
    // ready for a new stroke.
    m_bCleared = TRUE;
    Invalidate(FALSE, FALSE);  // the redraw paints the background over the ink
    StopIdleTimer();
    SendToParent(WM_HANDWRITESTATE, 0, 0);
}

void CKVTHandWrite::IdleProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    // Kept alive while it notifies: the page may let go of it in answer.
    plat::ComPtr<IKVTCtrlBase> hold;
    CKVTHandWrite* pPad = nullptr;
    Registry().ForFirst([idEvent](CKVTHandWrite* p) { return p->m_uIdleTimer == idEvent; },
                        [&](CKVTHandWrite* p) {
                            p->AddRef();
                            // AddRef and Adopt together make one counted reference, released when
                            // this function returns. That is after OnIdle, which runs once the
                            // registry's walk is over.
                            hold = plat::ComPtr<IKVTCtrlBase>::Adopt(p);
                            pPad = p;
                        });
    if (pPad) pPad->OnIdle();
}
