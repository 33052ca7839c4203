// CKVTHandWrite: a writing pad. Strokes are drawn at once as 2-pixel lines
// straight onto the parent window (its device context), bypassing the page's
// drawing; the parent hears WM_HANDWRITESTATE 1 when writing starts on a
// clear pad, and 1000 ms after the last stroke ended the pad redraws its
// background over the ink and sends WM_HANDWRITESTATE 0. No stroke is kept.
#pragma once

#include "KVTCtrl.h"
#include "KVTCtrlRegistry.h"

class CKVTHandWrite : public CKVTCtrl {
public:
    static const UINT kIdleTime = 1000;

    CKVTHandWrite();
    ~CKVTHandWrite() override;

    // Every live pad, for its timer's callback.
    static CKVTCtrlRegistry<CKVTHandWrite>& Registry();

    using CKVTCtrl::LoadImage;
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

    BOOL IsCleared() const { return m_bCleared; }

private:
    void DrawSegment(POINT pt);
    void StopIdleTimer();
    void OnIdle();
    static void CALLBACK IdleProc(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    plat::ComPtr<IKVTImage> m_pImage;
    BOOL m_bCleared = TRUE;
    UINT_PTR m_uIdleTimer = 0;
    HPEN m_hPen = nullptr;
    POINT m_ptLast{};
    BOOL m_bHasLast = FALSE;  // a press inside set m_ptLast
};
