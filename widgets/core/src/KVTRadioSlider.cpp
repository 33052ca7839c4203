/*
 * Converts between a frequency and m_nPos, the pointer's distance in pixels from the start of the
 * scale, and draws the scale, pointer and labels. A frequency from the page passes through
 * SetPointer, which chooses the band and computes m_nPos; a touch sets m_nPos through DragTo, and
 * the release turns it back into a frequency for the parent. Ranges, margins and rasters are read
 * at the moment of each conversion, so the page has to set them before the frequency that depends
 * on them.
 */
#include "KVTRadioSlider.h"

#include <algorithm>
#include <cstdint>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
const COLORREF kNoBackground = 0xFF00FF;
// Half of a label's box, which is centred on its division and so 80 pixels wide.
const LONG kLabelHalfWidth = 40;
const LONG kLabelHeight = 30;

// A value on a raster: up to the next multiple past half the raster, else
// down; a raster of 0 leaves it.
int RoundToRaster(int nValue, int nRaster) {
    if (nRaster == 0) return nValue;
    const int64_t m = int64_t{nValue} % nRaster;
    // Exact multiples and negative values stay as they are. With raster 50, 87530 leaves 30 and
    // goes up to 87550, while 87525 leaves exactly half and goes down to 87500.
    if (m <= 0) return nValue;
    return static_cast<int>(m > nRaster / 2 ? int64_t{nValue} + nRaster - m : int64_t{nValue} - m);
}

}  // namespace

// The control font at height 18.
CKVTRadioSlider::CKVTRadioSlider() {
    LOGFONTW lf{};
    // Starts from the font already set, so that only its height changes.
    if (m_hFont && GetObjectW(m_hFont, sizeof(lf), &lf)) {
        lf.lfHeight = 18;
        SetFont(&lf);
    }
}

// Any number other than 0 and 2, the initial -1 included, gets the AM range.
CKVTRadioSlider::Range CKVTRadioSlider::BandRange(int nBand) const {
    if (nBand == 0) return {m_nFmMin, m_nFmMax};
    if (nBand == 2) return {m_nBand2Min, m_nBand2Max};
    return {m_nAmMin, m_nAmMax};
}

// The width between the margins: a control 800 wide with the default margins has 602. Wide margins
// make it zero or negative, which the conversions test for before dividing.
int CKVTRadioSlider::ScaleLength() const {
    return static_cast<int>(std::clamp<int64_t>(int64_t{RectWidth(m_rcCtrl)} - m_nMarginLeft - m_nMarginRight,
                                                INT32_MIN, INT32_MAX));
}

int CKVTRadioSlider::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    m_pScaleImage.Reset();
    m_pPointerImage.Reset();
    if (vtIds.size() > 0) LoadSkinImage(lpstrKSkin, vtIds[0], m_pScaleImage.Put());
    if (vtIds.size() > 1) LoadSkinImage(lpstrKSkin, vtIds[1], m_pPointerImage.Put());
    if (!vtIds.empty()) Invalidate(FALSE, FALSE);
    return 0;
}

CKVTString CKVTRadioSlider::Label(double dValue) const {
    // Modes 0 and 1 give two decimals, mode 2 gives one and higher modes the six of a plain %f.
    const WCHAR* pszFormat = m_nLabelMode <= 1 ? u"%.02f" : m_nLabelMode == 2 ? u"%.01f" : u"%f";
    return CKVTString(PlatFormat(pszFormat, dValue).c_str());
}

void CKVTRadioSlider::BuildLabels(int nBand, bool bForce) {
    // The check goes by band number alone, so a caller that changed something else about the
    // labels has to pass bForce.
    if (nBand == m_nLabelBand && !bForce) return;
    m_nLabelBand = nBand;
    m_vtLabels.clear();
    // Divisions count the gaps, so n of them need n + 1 labels. n is a divisor below and must not
    // be 0, which RSCMD_DIVISIONS ensures.
    const UINT n = m_nDivisions;
    if (nBand == 2) {
        const Range r = BandRange(2);
        const UINT s = (static_cast<UINT>(r.nMax) - static_cast<UINT>(r.nMin)) / n;
        for (UINT i = 0; i <= n; ++i) m_vtLabels.push_back(Label((int64_t{r.nMin} + int64_t{i} * s) / 1000.0));
    } else if (nBand == 1) {
        const Range r = BandRange(1);
        // The step keeps its fraction and each inner label is rounded to the raster: 522 to 1620
        // in 10 steps of 109.8 puts the first at 631.8, shown as 630 on raster 9. The two ends are
        // shown unrounded.
        const float d = static_cast<float>(int64_t{r.nMax} - r.nMin) / static_cast<float>(n);
        m_vtLabels.push_back(CKVTString(PlatFormat(u"%d", r.nMin).c_str()));
        for (UINT i = 1; i < n; ++i) {
            const int v = SaturateInt(static_cast<float>(r.nMin) + d * static_cast<float>(i));
            m_vtLabels.push_back(CKVTString(PlatFormat(u"%d", RoundToRaster(v, m_nStep[1])).c_str()));
        }
        m_vtLabels.push_back(CKVTString(PlatFormat(u"%d", r.nMax).c_str()));
    } else {
        // Interior labels fall on a 50 kHz grid.
        const Range r = BandRange(0);
        const UINT s = (static_cast<UINT>(r.nMax) - static_cast<UINT>(r.nMin)) / n;
        m_vtLabels.push_back(Label(r.nMin / 1000.0));
        for (UINT i = 1; i < n; ++i) {
            int64_t v = int64_t{r.nMin} + int64_t{i} * s;
            // Drops the tens above the last multiple of 50, never rounding up: for 89570, 8957 % 5
            // is 2, so 20 comes off and 89550 remains.
            v -= ((v / 10) % 5) * 10;
            m_vtLabels.push_back(Label(v / 1000.0));
        }
        m_vtLabels.push_back(Label(r.nMax / 1000.0));
    }
}

// An empty range or a scale shorter than 1 puts the pointer at 0.
void CKVTRadioSlider::SetPointer(int nFrequency) {
    Range r;
    // The value decides before the chosen band does: up to kAmTop it is band 1 whatever m_nBand
    // says, and above that band 2 only if the page selected it, else band 0.
    if (nFrequency <= kAmTop) {
        BuildLabels(1);
        r = BandRange(1);
    } else if (m_nBand == 2) {
        r = BandRange(2);
    } else {
        BuildLabels(0);
        r = BandRange(0);
    }
    const int nLength = ScaleLength();
    if (r.nMax == r.nMin || nLength < 1) {
        m_nPos = 0;
        return;
    }
    // On the default FM range 97750 is half way, so a scale of 602 pixels gives 301. The position
    // is not limited to the scale here, as it is in DragTo.
    const float fPart = static_cast<float>(int64_t{nFrequency} - r.nMin) / static_cast<float>(int64_t{r.nMax} - r.nMin);
    m_nPos = SaturateInt(fPart * static_cast<float>(nLength));
}

LRESULT CKVTRadioSlider::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    const int w = ArgInt(wParam), l = ArgInt(lParam);
    switch (uCmd) {
    case RSCMD_SETFREQ:
        SetPointer(w);
        Invalidate(FALSE, FALSE);
        break;
    case RSCMD_MARGINS:
        m_nMarginLeft = w;
        m_nMarginRight = l;
        break;
    case RSCMD_LABELTOP:
        m_nLabelTop = w;
        break;
    case RSCMD_FMRANGE:
        m_nFmMin = w;
        m_nFmMax = l;
        break;
    case RSCMD_AMRANGE:
        m_nAmMin = w;
        m_nAmMax = l;
        break;
    case RSCMD_BAND2RANGE:
        m_nBand2Min = w;
        m_nBand2Max = l;
        break;
    case RSCMD_RASTER:
        // lParam names the band and wParam its raster; the test keeps the index inside the three
        // entries.
        if (l >= 0 && l <= 2) m_nStep[l] = w;
        break;
    case RSCMD_BAND:
        if (w != m_nBand) {
            m_nBand = w;
            BuildLabels(w);
            Invalidate(FALSE, FALSE);
        }
        break;
    case RSCMD_LABELMODE:
        if (static_cast<UINT>(w) != m_nLabelMode) {
            m_nLabelMode = static_cast<UINT>(w);
            Invalidate(FALSE, FALSE);
        }
        break;
    case RSCMD_DIVISIONS: {
        const UINT n = static_cast<UINT>(w);
        // Zero would be a divisor in BuildLabels and Draw, and a negative number, being unsigned
        // here, exceeds the maximum.
        if (n >= 1 && n <= kMaxDivisions && n != m_nDivisions) {
            m_nDivisions = n;
            // The band is the same as before, so the labels have to be forced.
            BuildLabels(m_nBand, true);
            Invalidate(FALSE, FALSE);
        }
        break;
    }
    }
    return 1;
}

int CKVTRadioSlider::GetClassFlag() { return 0; }

int CKVTRadioSlider::Draw(HDC hdc, IKVTImage* pTarget, void*, void* pBufDesc, RECT rcPaint) {
    if (!pBufDesc || !pTarget || !MeetsPaint(m_rcCtrl, rcPaint)) return 0;
    const LONG dx = -rcPaint.left, dy = -rcPaint.top;
    if (m_pScaleImage) {
        const SIZE sz = ImageSize(m_pScaleImage.Get());
        const LONG x = m_rcCtrl.left + (RectWidth(m_rcCtrl) - sz.cx) / 2;
        RECT rcDest = {x + dx, m_rcCtrl.top + dy, x + sz.cx + dx, m_rcCtrl.top + sz.cy + dy};
        RECT rcSource = {0, 0, sz.cx, sz.cy};
        m_pScaleImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
    }
    if (m_pPointerImage) {
        const SIZE sz = ImageSize(m_pPointerImage.Get());
        // Puts the middle column of the pointer on m_nPos: an image 21 wide starts 10 pixels to
        // the left. Clamping to half the int range leaves room for adding the image size and paint
        // offset.
        const LONG x = static_cast<LONG>(std::clamp<int64_t>(
            int64_t{m_rcCtrl.left} + m_nMarginLeft + m_nPos - (sz.cx - 1) / 2, INT32_MIN / 2, INT32_MAX / 2));
        m_rcPointer = {x, m_rcCtrl.top, x + sz.cx, m_rcCtrl.top + sz.cy};
        RECT rcDest = m_rcPointer;
        OffsetRect(&rcDest, dx, dy);
        RECT rcSource = {0, 0, sz.cx, sz.cy};
        m_pPointerImage->Draw(&rcDest, pTarget, &rcSource, KVT_ROP_TRANSPARENT);
    }
    if (m_nLabelMode != 0) {
        HGDIOBJ hOldFont = m_hFont ? SelectObject(hdc, m_hFont) : nullptr;
        SetHueTextColor(hdc, m_crText);
        // Whole pixels, rounded down: 602 over 10 divisions gives 60, so the last label is centred
        // at 600.
        const int64_t nSpacing = static_cast<UINT>(ScaleLength()) / m_nDivisions;
        for (size_t i = 0; i < m_vtLabels.size(); ++i) {
            const int64_t cx = int64_t{m_rcCtrl.left} + m_nMarginLeft + static_cast<int64_t>(i) * nSpacing + dx;
            // Leaves out a label whose box edges might not fit a LONG.
            if (cx < INT32_MIN / 2 || cx > INT32_MAX / 2) continue;
            const LONG top = m_rcCtrl.top + m_nLabelTop + dy;
            RECT rc = {static_cast<LONG>(cx) - kLabelHalfWidth, top, static_cast<LONG>(cx) + kLabelHalfWidth,
                       top + kLabelHeight};
            DrawCtrlText(hdc, &m_vtLabels[i], rc, kLabelFormat, kNoBackground, nullptr);
        }
        if (hOldFont) SelectObject(hdc, hOldFont);
    }
    return 0;
}

void CKVTRadioSlider::DragTo(LONG x) {
    const int nLength = ScaleLength();
    const int64_t nPos = int64_t{x} - m_rcCtrl.left - m_nMarginLeft;
    // Fingers beyond either end hold the pointer at that end, which is why a drag may leave the
    // control and go on.
    m_nPos = nLength < 1 ? 0 : static_cast<int>(std::clamp<int64_t>(nPos, 0, nLength));
    Invalidate(FALSE, FALSE);
}

int CKVTRadioSlider::OnLButtonDown(UINT, POINT pt) {
    if (!PtInRect(&m_rcCtrl, pt)) return 1;
    m_bDragging = TRUE;
    DragTo(pt.x);
    return 1;
}

int CKVTRadioSlider::OnMouseMove(UINT, POINT pt) {
    if (m_bDragging) DragTo(pt.x);
    return 1;
}

// An empty range or a scale shorter than 1 sends the minimum.
int CKVTRadioSlider::OnLButtonUp(UINT, POINT) {
    if (!m_bDragging) return 1;
    m_bDragging = FALSE;
    // Uses the band whose labels are showing, not m_nBand, since SetPointer may have switched to
    // AM by the frequency alone.
    const int nBand = m_nLabelBand == 0 || m_nLabelBand == 2 ? m_nLabelBand : 1;
    const Range r = BandRange(nBand);
    const int nLength = ScaleLength();
    int nFrequency = r.nMin;
    if (r.nMax != r.nMin && nLength >= 1) {
        const float fPart = static_cast<float>(m_nPos) / static_cast<float>(nLength);
        // Position 100 of 602 on the default FM range gives about 90905, which raster 50 turns
        // into 90900.
        nFrequency = SaturateInt(fPart * static_cast<float>(int64_t{r.nMax} - r.nMin) + static_cast<float>(r.nMin));
        // The ends are sent exactly, so both stay reachable even when they are not multiples of
        // the raster.
        if (nFrequency > r.nMin && nFrequency < r.nMax) nFrequency = RoundToRaster(nFrequency, m_nStep[nBand]);
    }
    // Passing through UINT keeps a negative value from being sign-extended in a wider WPARAM.
    SendToParent(WM_FRESLIDER, static_cast<WPARAM>(static_cast<UINT>(nFrequency)), m_uID);
    return 1;
}
