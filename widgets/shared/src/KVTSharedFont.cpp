#include "KVTSharedFont.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>

namespace {

using Description = std::array<unsigned char, sizeof(LOGFONTW)>;
struct FontTable;

}  // namespace

struct CKVTSharedFont::Font {
    Font(std::shared_ptr<FontTable> t, const Description& d, HFONT h) : table(std::move(t)), description(d), hFont(h) {}
    ~Font();
    const std::shared_ptr<FontTable> table;  // kept while a font of it lives
    const Description description;
    const HFONT hFont;
};

namespace {

struct FontTable {
    std::mutex lock;
    std::map<Description, std::weak_ptr<const CKVTSharedFont::Font>> held;
};

std::shared_ptr<FontTable> Table() {
    static const auto table = std::make_shared<FontTable>();
    return table;
}

}  // namespace

CKVTSharedFont::Font::~Font() {
    DeleteObject(hFont);
    std::lock_guard<std::mutex> guard(table->lock);
    // Taken out unless a new font of the description took its place since
    // its last holder let it go.
    auto it = table->held.find(description);
    if (it != table->held.end() && it->second.expired()) table->held.erase(it);
}

CKVTSharedFont::CKVTSharedFont(const LOGFONTW& lf) {
    Description d;
    std::memcpy(d.data(), &lf, d.size());
    std::shared_ptr<FontTable> table = Table();
    std::lock_guard<std::mutex> guard(table->lock);
    std::weak_ptr<const Font>& slot = table->held[d];
    m_font = slot.lock();
    if (m_font) return;
    HFONT hFont = CreateFontIndirectW(&lf);
    if (!hFont) {
        table->held.erase(d);
        return;
    }
    m_font = std::make_shared<const Font>(table, d, hFont);
    slot = m_font;
}

CKVTSharedFont::operator HFONT() const { return m_font ? m_font->hFont : nullptr; }
