#include "KVTCtrl.h"

#include <cstdint>

#include "KVTSkin.h"

namespace {

// The control font until a page sets another.
LOGFONTW DefaultFont() {
    LOGFONTW lf{};
    lf.lfHeight = 25;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;   // DEFAULT_CHARSET
    lf.lfQuality = 5;   // CLEARTYPE_QUALITY
    const WCHAR face[] = u"Tahoma";
    for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

// 16.16 fixed-point factor mapping a design extent to a screen extent.
int64_t ScaleFactor(LONG screen, LONG design) { return (static_cast<int64_t>(screen) * 65536) / design; }

LONG ScaleCoord(LONG v, int64_t factor) { return static_cast<LONG>((static_cast<int64_t>(v) * factor) >> 16); }

}  // namespace

CKVTCtrl::CKVTCtrl() {
    LOGFONTW lf = DefaultFont();
    m_hFont = CreateFontIndirectW(&lf);
}

CKVTCtrl::~CKVTCtrl() { DeleteFont(); }

HRESULT CKVTCtrl::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IKVTCtrlBase) {
        *ppv = static_cast<IKVTCtrlBase*>(this);
    } else if (riid == IID_IKVTCtrlEvent) {
        *ppv = static_cast<IKVTCtrlEvent*>(this);
    } else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CKVTCtrl::AddRef() { return ++m_uRef; }

ULONG CKVTCtrl::Release() {
    ULONG uRef = --m_uRef;
    if (uRef == 0) delete this;
    return uRef;
}

BOOL CKVTCtrl::HitTest(POINT pt) { return PtInRect(&m_rcCtrl, pt); }

BOOL CKVTCtrl::EnableWindow(BOOL bEnable) {
    BOOL bNew = bEnable ? TRUE : FALSE;
    if (bNew != m_bEnable) {
        m_bEnable = bNew;
        Invalidate(TRUE, FALSE);
    }
    return m_bEnable;
}

int CKVTCtrl::ShowWindow(int nShow) {
    if (nShow != m_nShow) {
        m_nShow = nShow;
        Invalidate(TRUE, FALSE);
    }
    return m_nShow;
}

BOOL CKVTCtrl::Create(HWND hWndParent, UINT uID, const RECT* prc) {
    if (!hWndParent || !prc) return FALSE;
    m_hWndParent = hWndParent;
    MoveWindow(prc);
    m_uID = uID;
    return TRUE;
}

BOOL CKVTCtrl::IsWindowEnabled() { return m_bEnable; }

BOOL CKVTCtrl::IsWindowVisible() {
    if (!m_nShow) return FALSE;
    RECT rcScreen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT rcCommon;
    return IntersectRect(&rcCommon, &m_rcCtrl, &rcScreen) ? TRUE : FALSE;
}

BOOL CKVTCtrl::GetClientRect(RECT* prc) {
    if (!prc) return FALSE;
    *prc = {0, 0, m_rcCtrl.right - m_rcCtrl.left, m_rcCtrl.bottom - m_rcCtrl.top};
    return TRUE;
}

BOOL CKVTCtrl::GetWindowRect(RECT* prc) {
    if (!prc) return FALSE;
    *prc = m_rcCtrl;
    return TRUE;
}

UINT CKVTCtrl::GetDlgCtrlID() { return m_uID; }

int CKVTCtrl::GetWindowText(WCHAR* pBuffer, int nSize) {
    int nLength = m_strText.GetLength();
    // Size -1: the caller guarantees room for the whole text and terminator.
    if (pBuffer && (nSize == -1 || nSize > nLength)) {
        for (int i = 0; i < nLength; ++i) pBuffer[i] = m_strText.GetAt(i);
        pBuffer[nLength] = 0;
    }
    return nLength;
}

int CKVTCtrl::SetWindowText(const WCHAR* pText) {
    if (pText) {
        if (m_strText.Compare(pText) != 0) {
            m_strText = pText;
            Invalidate(FALSE, FALSE);
        }
    } else if (!m_strText.IsEmpty()) {
        m_strText.Empty();
        Invalidate(FALSE, FALSE);
    }
    return m_strText.GetLength();
}

int CKVTCtrl::MoveWindow(const RECT* prc) {
    if (!prc || EqualRect(prc, &m_rcCtrl)) return 0;
    Invalidate(FALSE, FALSE);
    if (m_bTextFollow) OffsetRect(&m_rcText, prc->left - m_rcCtrl.left, prc->top - m_rcCtrl.top);
    m_rcCtrl = *prc;
    Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTCtrl::MoveWindow(int x, int y, int nWidth, int nHeight) {
    RECT rc = {x, y, x + nWidth, y + nHeight};
    return MoveWindow(&rc);
}

int CKVTCtrl::LoadImage(const WCHAR* lpstrKSkin, int iImageNum, ...) {
    std::vector<int> vtIds;
    COLLECT_ARGS(vtIds, iImageNum);
    return LoadImage(lpstrKSkin, vtIds);
}

int CKVTCtrl::LoadImage(const WCHAR*, const std::vector<int>&) { return 1; }

int CKVTCtrl::LoadBkImage(const WCHAR* lpstrKSkin, int iImageNum, ...) {
    std::vector<int> vtIds;
    COLLECT_ARGS(vtIds, iImageNum);
    return LoadBkImage(lpstrKSkin, vtIds);
}

int CKVTCtrl::LoadBkImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    if (vtIds.size() != 1) return 1;
    return SetBkImage(lpstrKSkin, vtIds[0]);
}

int CKVTCtrl::SetTextColor(int nCount, ...) {
    if (nCount <= 0) return 1;
    std::vector<COLORREF> vtColors;
    COLLECT_ARGS(vtColors, nCount);
    return SetTextColor(vtColors);
}

int CKVTCtrl::SetTextColor(const std::vector<COLORREF>& vtColors) {
    if (vtColors.size() != 1) return 1;
    m_crText = vtColors[0];
    Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTCtrl::SetWindowTexts(int nCount, ...) {
    if (nCount <= 0) return 1;
    std::vector<const WCHAR*> vtTexts;
    COLLECT_ARGS(vtTexts, nCount);
    return SetWindowTexts(vtTexts);
}

int CKVTCtrl::SetWindowTexts(const std::vector<const WCHAR*>& vtTexts) {
    if (vtTexts.size() != 1) return 1;
    SetWindowText(vtTexts[0]);
    return 0;
}

int CKVTCtrl::SetFonts(int nCount, ...) {
    if (nCount <= 0) return 1;
    std::vector<const LOGFONTW*> vtFonts;
    COLLECT_ARGS(vtFonts, nCount);
    return SetFonts(vtFonts);
}

int CKVTCtrl::SetFonts(const std::vector<const LOGFONTW*>& vtFonts) {
    if (vtFonts.size() == 1) SetFont(vtFonts[0]);
    return 1;
}

int CKVTCtrl::SetTextRect(const RECT* prc) {
    if (!prc || EqualRect(prc, &m_rcText)) return 0;
    Invalidate(FALSE, FALSE);
    m_rcText = *prc;
    Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTCtrl::SetTextRect(int x, int y, int nWidth, int nHeight) {
    RECT rc = {x, y, x + nWidth, y + nHeight};
    return SetTextRect(&rc);
}

int CKVTCtrl::SetTextFormat(UINT uFormat) {
    if (uFormat == m_uTextFormat) return 1;
    m_uTextFormat = uFormat;
    Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTCtrl::SetDrawState(int nState) {
    if (nState < CTRL_DRAWSTATE_HUE)
        m_bDrawEnable = nState;
    else if (nState != GetLibraryHue() + CTRL_DRAWSTATE_HUE)
        SetLibraryHue(nState - CTRL_DRAWSTATE_HUE);
    return 0;
}

int CKVTCtrl::Reserved(int) { return 0; }

LRESULT CKVTCtrl::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case CTRLCMD_TEXTDIRECTION:
        SetTextDirection(static_cast<int>(lParam));
        return 1;
    case CTRLCMD_ACTIVE:
        if (lParam != CTRLCMD_ACTIVE_KEY) return 1;
        m_bActive = static_cast<BOOL>(wParam);
        return 0;
    default:
        return 1;
    }
}

int CKVTCtrl::OnSetFocus() { return 1; }
int CKVTCtrl::OnKillFocus() { return 1; }
int CKVTCtrl::OnLButtonDown(UINT, POINT) { return 1; }
int CKVTCtrl::OnMouseMove(UINT, POINT) { return 1; }
int CKVTCtrl::OnLButtonUp(UINT, POINT) { return 1; }
int CKVTCtrl::OnKeyInput(UINT, UINT) { return 1; }
int CKVTCtrl::OnReserved1(UINT, UINT, UINT) { return 1; }
int CKVTCtrl::OnReserved2(UINT, UINT, UINT) { return 1; }

int CKVTCtrl::SetScale(BOOL bScale, const RECT* prcDesign, const RECT* prcScreen) {
    m_bScale = bScale;
    if (!bScale) return 0;
    if (!prcDesign || !prcScreen) {
        m_bScale = FALSE;
        return 0;
    }
    m_rcDesign = *prcDesign;
    m_rcScreen = *prcScreen;
    if (IsRectEmpty(&m_rcDesign) || IsRectEmpty(&m_rcScreen) || EqualRect(&m_rcDesign, &m_rcScreen)) m_bScale = FALSE;
    return 0;
}

void CKVTCtrl::InvalidateScaled(const RECT& rc, const RECT& rcMargins) {
    RECT r = rc;
    if (m_bScale) {
        int64_t sx = ScaleFactor(m_rcScreen.right - m_rcScreen.left, m_rcDesign.right - m_rcDesign.left);
        int64_t sy = ScaleFactor(m_rcScreen.bottom - m_rcScreen.top, m_rcDesign.bottom - m_rcDesign.top);
        r = {ScaleCoord(rc.left, sx) + rcMargins.left, ScaleCoord(rc.top, sy) + rcMargins.top,
             ScaleCoord(rc.right, sx) + rcMargins.right, ScaleCoord(rc.bottom, sy) + rcMargins.bottom};
    }
    InvalidateRect(m_hWndParent, &r, FALSE);
}

void CKVTCtrl::Invalidate(BOOL bForce, BOOL bUpdate, int nGrow) {
    if (!m_bDrawEnable || (!m_nShow && !bForce)) return;
    RECT rcCtrl = m_rcCtrl;
    if (!m_bScale) InflateRect(&rcCtrl, nGrow, nGrow);
    InvalidateScaled(rcCtrl, {-1, -1, 2, 2});
    if (!IsRectEmpty(&m_rcText)) InvalidateScaled(m_rcText, {-1, -1, 1, 1});
    if (bUpdate) UpdateWindow(m_hWndParent);
}

int CKVTCtrl::InvalidatePart(const RECT* prc) {
    if (m_bDrawEnable && prc) InvalidateScaled(*prc, {-1, -1, 3, 3});
    return 1;
}

LRESULT CKVTCtrl::SendToParent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!m_hWndParent || !IsWindow(m_hWndParent)) return 0;
    return SendMessageW(m_hWndParent, uMsg, wParam, lParam);
}

BOOL CKVTCtrl::PostToParent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!m_hWndParent || !IsWindow(m_hWndParent)) return FALSE;
    return PostMessageW(m_hWndParent, uMsg, wParam, lParam);
}

int CKVTCtrl::SetFont(const LOGFONTW* pFont) {
    DeleteFont();
    if (pFont) m_hFont = CreateFontIndirectW(pFont);
    return 0;
}

void CKVTCtrl::DeleteFont() {
    if (m_hFont) {
        DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
}

int CKVTCtrl::SetBkImage(const WCHAR* lpstrKSkin, int nImageId) {
    ReleaseBkImage();
    if (!lpstrKSkin) return 1;
    LoadSkinImage(lpstrKSkin, nImageId, m_pBkImage.Put());
    return m_pBkImage ? 0 : 1;
}

int CKVTCtrl::ReleaseBkImage() {
    m_pBkImage.Reset();
    return 0;
}
