#include "KVTFreqValue.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"

void FillBar16(void* pBits, const void* pBufDesc, const RECT* prc, COLORREF cr) {
    if (!pBits || !pBufDesc || !prc || IsRectEmpty(prc)) return;
    const DWORD* pDesc = static_cast<const DWORD*>(pBufDesc);
    if (pDesc[3] != 16) return;
    const int64_t nWidth = pDesc[0], nHeight = pDesc[1], nStride = pDesc[2];
    auto five = [](int c) { return static_cast<WORD>((c * 31) / 255); };
    const WORD value = static_cast<WORD>((five(GetRValue(cr)) << 10) | (five(GetGValue(cr)) << 5) | five(GetBValue(cr)));
    // Signed clipping: a bar left of or above the buffer writes nothing there.
    const int64_t left = std::max<int64_t>(prc->left, 0), right = std::min<int64_t>(prc->right, nWidth);
    const int64_t top = std::max<int64_t>(prc->top, 0), bottom = std::min<int64_t>(prc->bottom, nHeight);
    if (right <= left || bottom <= top) return;
    // A row of eight or more pixels is written eight at a time, its last
    // eight overlapping the ones before where the width is not a multiple of
    // eight: each row in a few whole stores, without a tail of single pixels.
    const int64_t n = right - left;
    WORD eight[8];
    std::fill_n(eight, 8, value);
    BYTE* pRow = static_cast<BYTE*>(pBits) + (nHeight - bottom) * nStride;
    for (int64_t y = top; y < bottom; ++y, pRow += nStride) {
        WORD* p = reinterpret_cast<WORD*>(pRow) + left;
        if (n < 8) {
            std::fill_n(p, n, value);
            continue;
        }
        for (int64_t i = 0; i < n - 8; i += 8) std::memcpy(p + i, eight, sizeof eight);
        std::memcpy(p + n - 8, eight, sizeof eight);
    }
}

CKVTFreqValue::CKVTFreqValue()
    : m_piFreValue(new int[m_nBands]()), m_piFreValueCurrent(new int[m_nBands]()) {}

int CKVTFreqValue::Draw(HDC hdc, IKVTImage*, void* pBits, void* pBufDesc, RECT) {
    if (m_nBands <= 0 || !m_piFreValue || !m_piFreValueCurrent) return 1;
    // The bars keep within what the device context over the same pixels may
    // reach (a repaint cut to a region of the screen).
    RECT rcReach{};
    const bool bCut = hdc && GetClipBox(hdc, &rcReach) != RGN_ERROR;
    const LONG nHeight = CtrlHeight();
    const LONG nBar = (CtrlWidth() - kGap * m_nBands + kGap) / m_nBands;
    LONG x = m_rcCtrl.left;
    for (int i = 0; i < m_nBands; ++i) {
        int& nTarget = m_piFreValue[i];
        int& nShown = m_piFreValueCurrent[i];
        if (nShown > nTarget) {
            --nShown;
        } else {
            nTarget = std::min(nTarget, kMaxLevel);
            nShown = nTarget;
        }
        const int v = std::min(nShown, kMaxLevel);
        const RECT rcBar = {x, m_rcCtrl.bottom - static_cast<LONG>((static_cast<int64_t>(v) * nHeight) / kMaxLevel),
                            x + nBar, m_rcCtrl.bottom};
        RECT rcShown = rcBar;
        if (!bCut || IntersectRect(&rcShown, &rcBar, &rcReach)) FillBar16(pBits, pBufDesc, &rcShown, 0x0000FF);
        x += nBar + kGap;
    }
    return 1;
}

LRESULT CKVTFreqValue::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    switch (uCmd) {
    case FREQCMD_BANDS: {
        const int nBands = ArgInt(wParam);
        if (nBands == m_nBands) break;
        m_piFreValue.reset();
        m_piFreValueCurrent.reset();
        m_nBands = nBands;
        if (nBands >= 1 && nBands <= kMaxBands) {
            // Arrays that cannot be had leave the control without bars.
            m_piFreValue.reset(new (std::nothrow) int[nBands]());
            m_piFreValueCurrent.reset(new (std::nothrow) int[nBands]());
            if (!m_piFreValue || !m_piFreValueCurrent) {
                m_piFreValue.reset();
                m_piFreValueCurrent.reset();
            }
        }
        break;
    }
    case FREQCMD_LEVELS:
        if (wParam && m_piFreValue && ArgInt(lParam) == m_nBands)
            std::memcpy(m_piFreValue.get(), reinterpret_cast<const int*>(wParam), sizeof(int) * m_nBands);
        break;
    }
    return 1;
}
