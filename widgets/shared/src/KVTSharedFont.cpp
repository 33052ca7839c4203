#include "KVTSharedFont.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>

struct CKVTSharedFont::Font {
    explicit Font(HFONT h) : hFont(h) {}
    ~Font() { DeleteObject(hFont); }
    const HFONT hFont;
};

namespace {

using Description = std::array<unsigned char, sizeof(LOGFONTW)>;

// Fonts no control holds are kept for the next control that asks, up to
// this many; beyond it such fonts go.
constexpr size_t kKeptFonts = 16;

struct FontTable {
    // The drawing layer's objects are set up first, so that they outlive
    // the table, which deletes its fonts as it goes.
    FontTable() { GetStockObject(SYSTEM_FONT); }

    std::mutex lock;
    std::map<Description, std::shared_ptr<const CKVTSharedFont::Font>> fonts;

    // Lets go of the fonts only the table holds while there are too many.
    void Trim() {
        size_t unheld = 0;
        for (const auto& entry : fonts) unheld += entry.second.use_count() == 1;
        for (auto it = fonts.begin(); unheld > kKeptFonts && it != fonts.end();) {
            if (it->second.use_count() == 1) {
                it = fonts.erase(it);
                --unheld;
            } else {
                ++it;
            }
        }
    }
};

FontTable& Table() {
    static FontTable table;
    return table;
}

}  // namespace

CKVTSharedFont::CKVTSharedFont(const LOGFONTW& lf) {
    Description d;
    std::memcpy(d.data(), &lf, d.size());
    FontTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    std::shared_ptr<const Font>& slot = table.fonts[d];
    // A font the drawing layer no longer knows (all its objects deleted at
    // once, as between tests) is made anew.
    if (!slot || GetObjectType(slot->hFont) != OBJ_FONT) {
        HFONT hFont = CreateFontIndirectW(&lf);
        if (!hFont) {
            table.fonts.erase(d);
            return;
        }
        slot = std::make_shared<const Font>(hFont);
    }
    m_font = slot;
    if (table.fonts.size() > kKeptFonts) table.Trim();
}

CKVTSharedFont CKVTSharedFont::WhenUsed(const LOGFONTW& lf) {
    CKVTSharedFont font;
    font.m_pending = lf;
    return font;
}

CKVTSharedFont::operator HFONT() const {
    if (m_pending) {
        m_font = CKVTSharedFont(*m_pending).m_font;
        m_pending.reset();
    }
    return m_font ? m_font->hFont : nullptr;
}

void ResetSharedFonts() {
    FontTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.fonts.clear();
}
