// How a button turns its state, image records, draw mode and text into pixels.
// Images load lazily: only the record of the state being drawn, again at
// every state change.
#include "KVTButton.h"

#include <string_view>

#include "KVTSkin.h"

namespace {

const DWORD kRopTransparent = 0x008800C6;
const COLORREF kNoBackground = 0xFF00FF;

LONG Width(const RECT& rc) { return rc.right - rc.left; }
LONG Height(const RECT& rc) { return rc.bottom - rc.top; }

}  // namespace

// An unset record clears the image as well, so a picture loaded for an earlier state cannot be
// drawn in its place. nRec indexes the array unchecked: callers must pass 0 to 7.
bool CKVTButton::LoadRecord(int nRec, plat::ComPtr<IKVTImage>& image) {
    const ImageRec& rec = m_ImageRecs[nRec];
    if (rec.nId == kNoImage) {
        image.Reset();
        return false;
    }
    LoadSkinImage(m_strImageSkin.c_str(), rec.nId, image.Put());
    return static_cast<bool>(image);
}

// Built at the control's size, not the images'. When either source is missing the copy is skipped,
// but the composite still exists and PrepareStateImages takes it as built.
void CKVTButton::BuildComposite() {
    CreateSkinImage(m_pComposite.Put(), Width(m_rcCtrl), Height(m_rcCtrl));
    if (m_pComposite && m_pStateImage && m_pSecondImage)
        m_pComposite->CopyFromImages(m_pStateImage.Get(), m_pSecondImage.Get(), 0);
}

// Loads the images of record nRec (composite mode: nRec and nRec + 1 and the
// composite); false when the record's image could not be loaded.
bool CKVTButton::LoadStateImages(int nRec) {
    if (!LoadRecord(nRec, m_pStateImage)) return false;
    if (m_nDrawMode == DRAW_COMPOSITE) {
        // Only the first image decides success. A second one that fails to load just leaves the
        // composite without its copy, and the test keeps nRec + 1 inside the array.
        if (nRec + 1 < kImageRecords) LoadRecord(nRec + 1, m_pSecondImage);
        BuildComposite();
    }
    return true;
}

void CKVTButton::PrepareStateImages() {
    const bool bComposite = m_nDrawMode == DRAW_COMPOSITE;
    // m_nState itself is overwritten, so the shift in ImageDrawRect and the caption's colour
    // follow the kept look too.
    if (m_bKeepPressed) m_nState = STATE_PRESSED;
    // A missing image also leads here, so a record that failed to load is tried again at the next
    // call even though the state is unchanged.
    if (m_nState != m_nLoadedState || !m_pStateImage || (bComposite && !m_pComposite)) {
        m_nLoadedState = m_nState;
        // Composite mode uses records in pairs: state 1 takes 2 and 3, state 3 takes 6 and 7. In
        // the other modes the state's number is the record's.
        m_nDrawnRecord = bComposite ? 2 * m_nState : m_nState;
        // A state without a usable image falls back to record 0. m_nDrawnRecord must say so,
        // because ImageDrawRect and DrawOverlay work from the record drawn, not from the state.
        if (!LoadStateImages(m_nDrawnRecord) && m_nDrawnRecord != 0) {
            m_nDrawnRecord = 0;
            LoadStateImages(0);
        }
    }
}

int CKVTButton::Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) {
    CKVTAutoLock lock(&m_csLock);
    if (!pTarget) return 0;

    RECT rcCommon;
    if (IntersectRect(&rcCommon, &m_rcCtrl, &rcPaint)) {
        PrepareStateImages();
        // Placed by the size of the image just loaded, so that the first
        // drawing after a load already sits where every later one does.
        DrawImages(hdc, pTarget, pBits, pBufDesc, rcPaint);
    }
    // Outside the test above, since a text rectangle that was set may lie away from the control
    // and need painting when the control does not.
    DrawCaption(hdc, pTarget, pBufDesc, rcPaint);
    return 0;
}

bool CKVTButton::OpaqueRect(RECT& rc) {
    CKVTAutoLock lock(&m_csLock);
    if (m_nDrawMode != DRAW_PLAIN || m_nLevel > 0 || IsRectEmpty(&m_rcCtrl)) return false;
    // Loads what the next drawing will use, so the answer is about that image and not the one of
    // an earlier state. rc is written only when the result is true.
    PrepareStateImages();
    if (!m_pStateImage || !m_pStateImage->IsOpaque()) return false;
    const SIZE sz = ImageSize();
    if (m_bFitImage && (sz.cx > Width(m_rcCtrl) || sz.cy > Height(m_rcCtrl))) return false;  // stretched down
    rc = ImageDrawRect();
    return true;
}

SIZE CKVTButton::ImageSize() {
    SIZE sz = {Width(m_rcCtrl), Height(m_rcCtrl)};
    if (m_nDrawMode != DRAW_COMPOSITE && m_pStateImage) m_pStateImage->GetSize(&sz);
    return sz;
}

RECT CKVTButton::ImageDrawRect() {
    const SIZE sz = ImageSize();
    // An image 60 wide in a control 100 wide gets a margin of 20. One wider than the control gives
    // a negative margin and starts at the control's left edge.
    const LONG nMargin = (Width(m_rcCtrl) - sz.cx) / 2;
    LONG x = nMargin > 0 ? m_rcCtrl.left + nMargin : m_rcCtrl.left;
    LONG y = m_rcCtrl.top;
    // A pressed state without an image of its own shows the normal image shifted.
    if (m_bEnable && m_nState == STATE_PRESSED && m_nDrawnRecord == 0 && m_nDrawMode != DRAW_OVERLAY) {
        x += 2;
        y += 2;
    }
    return {x, y, x + sz.cx, y + sz.cy};
}

void CKVTButton::DrawImages(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, const RECT& rcPaint) {
    const SIZE sz = ImageSize();
    RECT rcDest = ImageDrawRect();
    // From page coordinates to those of the back buffer, whose origin is the paint rectangle's
    // corner: an image at x 120 with painting from 100 lands at 20.
    OffsetRect(&rcDest, -rcPaint.left, -rcPaint.top);
    const LONG x = rcDest.left, y = rcDest.top;
    RECT rcSource = {0, 0, sz.cx, sz.cy};

    if (m_nDrawMode == DRAW_COMPOSITE) {
        if (m_pComposite) m_pComposite->Draw(&rcDest, pTarget, &rcSource, kRopTransparent);
        return;
    }
    if (!m_pStateImage) return;
    if (m_nDrawMode == DRAW_OVERLAY) {
        m_pStateImage->Draw(&rcDest, pTarget, &rcSource, kRopTransparent);
        DrawOverlay(pTarget, rcPaint);
        return;
    }
    const LONG nCtrlWidth = Width(m_rcCtrl), nCtrlHeight = Height(m_rcCtrl);
    // One side too large is enough, and both sides then take the control's size, so proportions
    // are not kept: 200 x 40 in a control of 100 x 50 becomes 100 x 50.
    if (m_bFitImage && (sz.cx > nCtrlWidth || sz.cy > nCtrlHeight)) {
        // An image larger than the control is stretched down to it.
        plat::ComPtr<IKVTImage> pFitted;
        CreateSkinImage(pFitted.Put(), nCtrlWidth, nCtrlHeight);
        if (pFitted) {
            m_pStateImage->StretchDraw(0, 0, nCtrlWidth, nCtrlHeight, pFitted.Get(), 0, 0, sz.cx, sz.cy, 1, 0, SRCCOPY);
            // rcDest still has the image's own size, so the fitted copy needs rectangles of the
            // control's size.
            RECT rcFitDest = {x, y, x + nCtrlWidth, y + nCtrlHeight};
            RECT rcFitSource = {0, 0, nCtrlWidth, nCtrlHeight};
            pFitted->DrawToDC(&rcFitDest, hdc, pBits, pBufDesc, &rcFitSource, kRopTransparent);
        }
        return;
    }
    // The one path here that applies m_nLevel; composite, overlay and stretched images are drawn
    // without it.
    m_pStateImage->DrawWithLevel(x, y, sz.cx, sz.cy, pTarget, 0, 0, m_nLevel, kRopTransparent);
}

void CKVTButton::DrawOverlay(IKVTImage* pTarget, const RECT& rcPaint) {
    // Records 4 to 7 are the overlays of records 0 to 3. After a fallback to record 0 the overlay
    // is therefore record 4, whatever the state.
    int nOverlay = m_bOverlay ? m_nDrawnRecord + 4 : kNotLoaded;
    if (nOverlay != m_nOverlayIndex) {
        // Noted before loading, so an overlay that fails to load is not tried again at every
        // drawing while the index stays the same.
        m_nOverlayIndex = nOverlay;
        if (nOverlay == kNotLoaded)
            m_pOverlayImage.Reset();
        else
            LoadRecord(nOverlay, m_pOverlayImage);
    }
    if (!m_pOverlayImage) return;
    SIZE sz{};
    m_pOverlayImage->GetSize(&sz);
    // Measured from the control's corner, not from the centred state image below it.
    LONG x = m_rcCtrl.left + m_ptOverlay.x - rcPaint.left, y = m_rcCtrl.top + m_ptOverlay.y - rcPaint.top;
    RECT rcDest = {x, y, x + sz.cx, y + sz.cy};
    RECT rcSource = {0, 0, sz.cx, sz.cy};
    m_pOverlayImage->Draw(&rcDest, pTarget, &rcSource, kRopTransparent);
}

void CKVTButton::DrawCaption(HDC hdc, IKVTImage* pTarget, void* pBufDesc, const RECT& rcPaint) {
    if (m_strText.IsEmpty()) return;
    HGDIOBJ hOldFont = SelectObject(hdc, m_hFont);
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    SetHueTextColor(hdc, CaptionColor());
    const UINT uFormat = CaptionFormat();
    const RECT rcArea = {0, 0, Width(rcPaint), Height(rcPaint)};

    // An empty m_rcText means that no text rectangle was set, and the caption's place is derived
    // from the control.
    if (IsRectEmpty(&m_rcText)) {
        // Below the image, down to the control's bottom.
        RECT rc = {m_rcCtrl.left, m_rcCtrl.top + ImageSize().cy + 10, m_rcCtrl.right, m_rcCtrl.bottom};
        // The composite fills the control, so the text area also reaches one control width to the
        // left: a control from 200 to 260 gives 140 to 260.
        if (m_nDrawMode == DRAW_COMPOSITE) rc = {m_rcCtrl.left - Width(m_rcCtrl), m_rcCtrl.top, m_rcCtrl.right, m_rcCtrl.bottom};
        OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
        FitBkImageToText(hdc, pTarget, pBufDesc, rcPaint, rc);
        DrawCtrlText(hdc, &m_strText, rc, uFormat, kNoBackground, &rcArea);
    } else {
        RECT rcCommon;
        if (IntersectRect(&rcCommon, &m_rcText, &rcPaint)) {
            RECT rc = m_rcText;
            OffsetRect(&rc, -rcPaint.left, -rcPaint.top);
            FitBkImageToText(hdc, pTarget, pBufDesc, rcPaint, rc);
            DrawCaptionIn(hdc, rc, uFormat, rcArea);
        }
    }
    SetBkMode(hdc, nOldMode);
    // The old font goes back in, because a font must not be deleted while a device context still
    // has it selected.
    SelectObject(hdc, hOldFont);
}

COLORREF CKVTButton::CaptionColor() {
    return m_crTexts[m_nState >= 0 && m_nState < 4 ? m_nState : STATE_NORMAL];
}

UINT CKVTButton::CaptionFormat() { return m_bTextDir ? AdjustTextFormat(m_uTextFormat) : m_uTextFormat; }

SIZE CKVTButton::CaptionSize(HDC hdc, const RECT& rc, UINT uFormat) {
    // Without a font of its own the context's font measures: not kept.
    const HFONT hFont = m_hFont;
    CaptionMeasure& m = m_measured;
    // The text is not compared here, so whatever changes it must also clear bKept, or the old
    // text's size is returned.
    if (!m.bKept || !hFont || hFont != static_cast<HFONT>(m.font) || uFormat != m.uFormat || Width(rc) != m.nWidth) {
        // A copy, because DT_CALCRECT draws nothing and writes the size needed into the rectangle
        // it is given.
        RECT rcCalc = rc;
        DrawTextW(hdc, m_strText, -1, &rcCalc, uFormat | DT_CALCRECT);
        m.bKept = hFont != nullptr;
        m.font = m_hFont;
        m.uFormat = uFormat;
        m.nWidth = Width(rc);
        m.size = {Width(rcCalc), Height(rcCalc)};
    }
    return m.size;
}

void CKVTButton::DrawCaptionIn(HDC hdc, const RECT& rc, UINT uFormat, const RECT& rcArea) {
    const SIZE szCaption = CaptionSize(hdc, rc, uFormat);
    // A caption of several lines keeps them, however it is measured.
    const std::u16string_view text(m_strText.GetBuffer(), static_cast<size_t>(m_strText.GetLength()));
    const bool bLines = text.find(u'\n') != std::u16string_view::npos;
    // The comparison is strict: a caption measured at exactly the width of rc, say 100 in 100,
    // counts as not fitting and goes by the text mode.
    if (!bLines && szCaption.cx < Width(rc) && szCaption.cy < Height(rc))
        DrawCtrlText(hdc, &m_strText, rc, uFormat, kNoBackground, &rcArea);
    else if (m_nTextMode == 0 || bLines)
        DrawWrappedText(hdc, rc, uFormat);
    else
        DrawCtrlText(hdc, &m_strText, rc, uFormat, kNoBackground, m_nTextMode == 1 ? &rc : &rcArea);
}
