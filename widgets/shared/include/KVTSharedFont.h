// The fonts the controls of a library draw with: one font object for each
// description asked for, shared by every control of the library that holds
// it. The library keeps up to 16 fonts no control holds for the next control
// that asks, so a page of controls made and deleted again and again makes
// its fonts once.
#pragma once

#include <memory>
#include <optional>

#include "plat/Gdi.h"

class CKVTSharedFont {
public:
    CKVTSharedFont() = default;  // no font
    // The font of the description, made when the library has none (no font
    // when it cannot be made).
    explicit CKVTSharedFont(const LOGFONTW& lf);
    // The font of the description, looked up only when first used: a
    // control whose default font is replaced before it draws never asks
    // the library for it. Used on the control's own thread.
    static CKVTSharedFont WhenUsed(const LOGFONTW& lf);

    operator HFONT() const;

    struct Font;  // the font object, deleted with its last holder

private:
    mutable std::shared_ptr<const Font> m_font;
    mutable std::optional<LOGFONTW> m_pending;  // the description not yet looked up
};

// Forgets the fonts the library keeps (a fresh library); controls keep theirs.
void ResetSharedFonts();
