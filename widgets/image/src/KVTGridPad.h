// CKVTGridPad: a field on which the user places one point, drawn as a
// cross-hair with an 8 x 8 marker over an optional background image. A touch
// moves the point inside the margins, snapped to a grid, and sends every new
// point to the parent window (WM_AREAPOINT, control-relative). Pages add
// preset points and select one by index. Created disabled.
#pragma once

#include <cstdint>
#include <vector>

#include "KVTBaseCtrl.h"

class CKVTGridPad : public CKVTBaseCtrl {
public:
    CKVTGridPad();

    using CKVTBaseCtrl::LoadImage;
    // The background image: the first id; 0 when one is held, else 1.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;
    // Its own commands only (CTRLCMD_ACTIVE not answered); unknown ones give 0.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

private:
    // The control widened by 5, invalidated while shown (drawing permission
    // or not).
    void InvalidatePad();
    void SelectPreset(int nIndex);
    // Moves the point to pt (page coordinates) within the margins, snapped
    // to the grid, and reports it when it changed.
    void SetPadPoint(POINT pt);
    // One axis: v (page coordinates) kept off the edges nStart and nEnd by
    // the margins nLow and nHigh, made relative to nStart, snapped to the grid
    // of nStep from nLow, then kept within [nLow, size - nHigh]. In 64 bits:
    // margins and steps near the ends of int cannot overflow.
    static LONG PadAxis(int64_t v, int64_t nStart, int64_t nEnd, int nLow, int nHigh, int nStep);

    plat::ComPtr<IKVTImage> m_pPadImage;
    POINT m_ptPos{};
    std::vector<POINT> m_vtPresets;
    COLORREF m_crLine = 255;
    int m_nCrossWidth = -1;
    int m_nCrossHeight = -1;
    int m_nMarginLeft = 7;
    int m_nMarginRight = 7;
    int m_nMarginTop = 7;
    int m_nMarginBottom = 7;
    int m_nStepX = 11;
    int m_nStepY = 11;
    BOOL m_bPressed = FALSE;
};
