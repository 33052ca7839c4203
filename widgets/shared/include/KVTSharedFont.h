// The fonts the controls of a library draw with: one font object for each
// description asked for, shared by every control of the library that holds
// it and deleted when the last of them lets it go. A page of controls made
// with one font so makes that font once.
#pragma once

#include <memory>

#include "plat/Gdi.h"

class CKVTSharedFont {
public:
    CKVTSharedFont() = default;  // no font
    // The font of the description, made when no control holds it yet (no
    // font when it cannot be made).
    explicit CKVTSharedFont(const LOGFONTW& lf);

    operator HFONT() const;

    struct Font;  // the font object and its description, kept in the library's table

private:
    std::shared_ptr<const Font> m_font;
};
