// CKVTRadioSlider: the radio page's frequency scale. A scale image with a row
// of frequency labels and a pointer image marking the current frequency. The
// page sets a frequency; the user drags the pointer, and on release the
// control turns its position into a frequency on the band's raster and sends
// WM_FRESLIDER (frequency, id). Bands: 0 FM (kHz, labels in MHz), 1 AM
// (kHz, labels as integers), 2 a second FM-type range (labels in MHz).
#pragma once

#include "KVTCtrl.h"

class CKVTRadioSlider : public CKVTCtrl {
public:
    static const int kAmTop = 2000;  // frequencies up to this are band 1's
    static const UINT kMaxDivisions = 1000;

    CKVTRadioSlider();

    using CKVTCtrl::LoadImage;
    // The scale image, then the pointer image.
    int LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) override;
    // Answers every command itself, always with 1.
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    int GetClassFlag() override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
    int OnLButtonDown(UINT uFlags, POINT pt) override;
    int OnMouseMove(UINT uFlags, POINT pt) override;
    int OnLButtonUp(UINT uFlags, POINT pt) override;

    int Position() const { return m_nPos; }
    const std::vector<CKVTString>& Labels() const { return m_vtLabels; }

private:
    struct Range {
        int nMin, nMax;
    };
    Range BandRange(int nBand) const;
    int ScaleLength() const;
    // Labels of a band, unless they are the band's already (bForce: anew).
    void BuildLabels(int nBand, bool bForce = false);
    CKVTString Label(double dValue) const;
    void SetPointer(int nFrequency);
    void DragTo(LONG x);

    plat::ComPtr<IKVTImage> m_pScaleImage;
    plat::ComPtr<IKVTImage> m_pPointerImage;
    int m_nStep[3] = {50, 9, 0};
    int m_nLabelBand = -1;
    int m_nBand = -1;
    int m_nAmMin = 522, m_nAmMax = 1620;
    int m_nFmMin = 87500, m_nFmMax = 108000;
    int m_nBand2Min = 0, m_nBand2Max = 0;
    int m_nMarginLeft = 99, m_nMarginRight = 99;
    int m_nPos = 0;
    int m_nLabelTop = 36;
    RECT m_rcPointer{};
    BOOL m_bDragging = FALSE;
    UINT m_nLabelMode = 1;
    UINT m_nDivisions = 10;
    std::vector<CKVTString> m_vtLabels;
};
