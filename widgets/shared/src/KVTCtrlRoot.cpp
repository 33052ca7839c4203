/*
 * Gives controls their common base: reference counting, interface lookup, state, text, scaling and
 * repaint requests. Enabling, showing and setting the text compare with the stored value first and
 * ask for a repaint only on a change. The variadic setters gather their arguments into a vector
 * and hand it to the overload of the same name, which does the work. SetScale settles m_bScale,
 * which the opaque-area, partial-drawing and invalidation methods then consult.
 */
#include "KVTCtrlRoot.h"

#include "KVTCtrlCommon.h"
#include "KVTSkinBinding.h"

CKVTCtrlRoot::CKVTCtrlRoot() : m_hFont(CKVTSharedFont::WhenUsed(TahomaFont(25))) {}

CKVTCtrlRoot::~CKVTCtrlRoot() = default;

HRESULT CKVTCtrlRoot::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    // IUnknown is answered with the IKVTCtrlBase pointer, so that each query for it yields the
    // same address, as COM identity requires. The casts matter because each interface base may sit
    // at its own offset in the object.
    if (riid == IID_IUnknown || riid == IID_IKVTCtrlBase) {
        *ppv = static_cast<IKVTCtrlBase*>(this);
    } else if (riid == IID_IKVTCtrlEvent) {
        *ppv = static_cast<IKVTCtrlEvent*>(this);
    } else if (riid == IID_IKVTCtrlCover) {
        *ppv = static_cast<IKVTCtrlCover*>(this);
    } else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CKVTCtrlRoot::AddRef() { return ++m_uRef; }

ULONG CKVTCtrlRoot::Release() {
    // The count is copied first because m_uRef may not be read once the object has deleted itself.
    ULONG uRef = --m_uRef;
    if (uRef == 0) delete this;
    return uRef;
}

BOOL CKVTCtrlRoot::HitTest(POINT pt) { return PtInRect(&m_rcCtrl, pt); }

BOOL CKVTCtrlRoot::EnableWindow(BOOL bEnable) {
    // Reduced to TRUE or FALSE before comparing, so that passing 5 to an enabled control counts as
    // no change and causes no repaint.
    BOOL bNew = bEnable ? TRUE : FALSE;
    if (bNew != m_bEnable) {
        m_bEnable = bNew;
        InvalidateCtrl(TRUE);
    }
    return m_bEnable;
}

int CKVTCtrlRoot::ShowWindow(int nShow) {
    if (nShow != m_nShow) {
        m_nShow = nShow;
        InvalidateCtrl(TRUE);
    }
    return m_nShow;
}

int CKVTCtrlRoot::SetWindowText(const WCHAR* pText) {
    // A null text clears the stored one, and an equal text causes no repaint. The result is the
    // length of the text now held.
    if (pText) {
        if (m_strText.Compare(pText) != 0) {
            m_strText = pText;
            InvalidateCtrl(FALSE);
        }
    } else if (!m_strText.IsEmpty()) {
        m_strText.Empty();
        InvalidateCtrl(FALSE);
    }
    return m_strText.GetLength();
}

BOOL CKVTCtrlRoot::IsWindowEnabled() { return m_bEnable; }

BOOL CKVTCtrlRoot::IsWindowVisible() {
    if (!m_nShow) return FALSE;
    RECT rcScreen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT rcCommon;
    // A shown control still counts as invisible when its rectangle is empty or lies wholly outside
    // the primary screen.
    return IntersectRect(&rcCommon, &m_rcCtrl, &rcScreen) ? TRUE : FALSE;
}

BOOL CKVTCtrlRoot::GetClientRect(RECT* prc) {
    if (!prc) return FALSE;
    *prc = {0, 0, CtrlWidth(), CtrlHeight()};
    return TRUE;
}

BOOL CKVTCtrlRoot::GetWindowRect(RECT* prc) {
    if (!prc) return FALSE;
    *prc = m_rcCtrl;
    return TRUE;
}

UINT CKVTCtrlRoot::GetDlgCtrlID() { return m_uID; }

int CKVTCtrlRoot::MoveWindow(int x, int y, int nWidth, int nHeight) {
    // Size becomes edges: x 10, y 20, width 100, height 50 gives {10, 20, 110, 70}.
    RECT rc = {x, y, x + nWidth, y + nHeight};
    return MoveWindow(&rc);
}

int CKVTCtrlRoot::LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) {
    std::vector<int> vtIds;
    COLLECT_ARGS(vtIds, iImageNum);
    return LoadImage(lpstrKSkin, vtIds);
}

int CKVTCtrlRoot::LoadBkImage(const WCHAR* lpstrKSkin, int iImageNum, ...) {
    std::vector<int> vtIds;
    COLLECT_ARGS(vtIds, iImageNum);
    return LoadBkImage(lpstrKSkin, vtIds);
}

int CKVTCtrlRoot::SetTextColor(int nCount, ...) {
    // Variadic arguments carry no count of their own, so nCount must match what the caller passes;
    // zero or less is refused before any argument is read.
    if (nCount <= 0) return 1;
    std::vector<COLORREF> vtColors;
    COLLECT_ARGS(vtColors, nCount);
    return SetTextColor(vtColors);
}

int CKVTCtrlRoot::SetWindowTexts(int nCount, ...) {
    if (nCount <= 0) return 1;
    std::vector<const WCHAR*> vtTexts;
    COLLECT_ARGS(vtTexts, nCount);
    return SetWindowTexts(vtTexts);
}

int CKVTCtrlRoot::SetWindowTexts(const std::vector<const WCHAR*>& vtTexts) {
    if (vtTexts.size() != 1) return 1;
    SetWindowText(vtTexts[0]);
    return 0;
}

int CKVTCtrlRoot::SetFonts(int nCount, ...) {
    if (nCount <= 0) return 1;
    std::vector<const LOGFONTW*> vtFonts;
    COLLECT_ARGS(vtFonts, nCount);
    return SetFonts(vtFonts);
}

int CKVTCtrlRoot::SetFonts(const std::vector<const LOGFONTW*>& vtFonts) {
    if (vtFonts.size() == 1) SetFont(vtFonts[0]);
    return 1;
}

int CKVTCtrlRoot::SetTextRect(int x, int y, int nWidth, int nHeight) {
    RECT rc = {x, y, x + nWidth, y + nHeight};
    return SetTextRect(&rc);
}

int CKVTCtrlRoot::SetDrawState(int nState) {
    // One number carries two settings: values below CTRL_DRAWSTATE_HUE are this control's draw
    // state, while the rest, less that constant, are a hue for the whole library.
    if (nState < CTRL_DRAWSTATE_HUE)
        m_bDrawEnable = nState;
    else if (nState != GetLibraryHue() + CTRL_DRAWSTATE_HUE)
        SetLibraryHue(nState - CTRL_DRAWSTATE_HUE);
    return 0;
}

int CKVTCtrlRoot::Reserved(int) { return 0; }

int CKVTCtrlRoot::OnSetFocus() { return 1; }
int CKVTCtrlRoot::OnKillFocus() { return 1; }
int CKVTCtrlRoot::OnLButtonDown(UINT, POINT) { return 1; }
int CKVTCtrlRoot::OnMouseMove(UINT, POINT) { return 1; }
int CKVTCtrlRoot::OnLButtonUp(UINT, POINT) { return 1; }
int CKVTCtrlRoot::OnKeyInput(UINT, UINT) { return 1; }
int CKVTCtrlRoot::OnReserved1(UINT, UINT, UINT) { return 1; }
int CKVTCtrlRoot::OnReserved2(UINT, UINT, UINT) { return 1; }

int CKVTCtrlRoot::SetScale(BOOL bScale, const RECT* prcDesign, const RECT* prcScreen) {
    m_bScale = bScale;
    if (!bScale) return 0;
    if (!prcDesign || !prcScreen) {
        m_bScale = FALSE;
        return 0;
    }
    m_rcDesign = *prcDesign;
    m_rcScreen = *prcScreen;
    // Scaling stays off for an empty rectangle, which gives no usable ratio, and for equal ones,
    // where mapping would change nothing.
    if (IsRectEmpty(&m_rcDesign) || IsRectEmpty(&m_rcScreen) || EqualRect(&m_rcDesign, &m_rcScreen)) m_bScale = FALSE;
    return 0;
}

BOOL CKVTCtrlRoot::GetOpaqueRect(RECT* prc) {
    RECT rc{};
    // A scaled control reports no opaque area. On FALSE the caller's rectangle is left untouched.
    if (!prc || m_bScale || !OpaqueRect(rc) || IsRectEmpty(&rc)) return FALSE;
    *prc = rc;
    return TRUE;
}

BOOL CKVTCtrlRoot::DrawsInParts() { return !m_bScale && DrawnInParts(); }

void CKVTCtrlRoot::InvalidateScaled(const RECT& rc, const RECT& rcMargins) {
    // Drawing lands at mapped coordinates while scaled, so the area to repaint must go through the
    // same mapping.
    RECT r = m_bScale ? CtrlScale(m_rcDesign, m_rcScreen).Map(rc, rcMargins) : rc;
    InvalidateRect(m_hWndParent, &r, FALSE);
}

int CKVTCtrlRoot::SetFont(const LOGFONTW* pFont) {
    m_hFont = pFont ? CKVTSharedFont::WhenUsed(*pFont) : CKVTSharedFont();
    return 0;
}
