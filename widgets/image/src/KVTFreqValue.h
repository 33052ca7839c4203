// CKVTFreqValue: a row of red bars, one per band, each as high as its level
// on a scale of 0 to 250, written straight into the page's 16-bit back
// buffer at the control's page place. A rising bar jumps to its level, a
// falling one sinks a level per drawing.
#pragma once

#include <memory>

#include "KVTBaseCtrl.h"

// Fills rc of a 16-bit bottom-up back buffer (its pixel memory and
// description: width, height, bytes per row, bits per pixel) with colour,
// clipped to the buffer; nothing for another depth or an empty rectangle.
void FillBar16(void* pBits, const void* pBufDesc, const RECT* prc, COLORREF cr);

class CKVTFreqValue : public CKVTBaseCtrl {
public:
    CKVTFreqValue();

    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    // Its own commands only (CTRLCMD_ACTIVE not answered); always 1.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr int kMaxLevel = 250;
    static constexpr int kGap = 5;
    // More bands than this get no arrays (the control draws nothing), like a
    // count whose arrays cannot be allocated: every drawing walks them all.
    static constexpr int kMaxBands = 0x10000;

    int m_nBands = 16;
    std::unique_ptr<int[]> m_piFreValue;         // target level per bar
    std::unique_ptr<int[]> m_piFreValueCurrent;  // level shown per bar
};
