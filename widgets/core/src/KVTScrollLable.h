// CKVTScrollLable: a multi-line text label to which a page appends text. The
// text is broken into lines by width (at most 120 characters a line; a line
// the text goes on after ends after its last comma or space) and by CR LF,
// drawn from the control's top-left corner down to the last line that fits
// whole; when appended text no longer fits, the oldest lines leave at the top. Everything else is the
// label's, but for its drawing and command 0x405, which appends.
#pragma once

#include "KVTLable.h"

class CKVTScrollLable : public CKVTLable {
public:
    LRESULT BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) override;
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;

private:
    enum LayoutMode { LAYOUT_TRIM, LAYOUT_DRAW };

    void AppendText(const WCHAR* pText);
    // Trim: drops what no longer fits rcArea from the text. Draw: draws the
    // text's lines into rcArea.
    void LayoutText(LayoutMode mode, HDC hdc, const RECT& rcArea);
};
