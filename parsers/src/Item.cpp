/*
 * Carries the payload of an event as a plain value, as bytes held in the item itself, or as a
 * shared buffer that copies of the item have in common. Before an item is sent it is held against
 * its declaration, and a mismatch comes back as a readable reason.
 */
#include "KVTItem.h"

#include <algorithm>
#include <sstream>

KVTItem KVTItem::Value(LPARAM value) {
    KVTItem item;
    item.m_value = value;
    return item;
}

// Expects m_size to be set already, since it gives the length of the copy.
void KVTItem::Share(const void* data) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_kind = Kind::Shared;
    m_shared = std::make_shared<const std::vector<BYTE>>(bytes, bytes + m_size);
}

KVTItem KVTItem::Shared() const {
    if (m_kind != Kind::Inline) return *this;
    KVTItem item;
    item.m_kind = Kind::Shared;
    item.m_size = m_size;
    item.m_shared = std::make_shared<const std::vector<BYTE>>(m_inline, m_inline + m_size);
    return item;
}

// The terminator travels along: u"AB" gives (2 + 1) * 2 = 6 bytes.
KVTItem KVTItem::Text(const std::u16string& text) { return Bytes(text.c_str(), (text.size() + 1) * sizeof(WCHAR)); }

bool KVTItem::FitsOtherwise(const KVTItemDecl* decl, UINT code, std::string& why) const {
    if (decl && decl->kind == KVTItemKind::Value && IsValue()) return true;
    bool record = decl && IsRecordKind(decl->kind);
    const BYTE* data = Raw();
    // The size tests come first, so the last two bytes are not read from a value or a shorter
    // record.
    bool text = !IsValue() && m_size >= 2 && m_size % 2 == 0 && data[m_size - 2] == 0 && data[m_size - 1] == 0;
    if (decl && decl->kind == KVTItemKind::Text && text) return true;
    std::ostringstream out;
    out << "item " << code;
    if (!decl) {
        out << " is not declared";
    } else {
        out << " (" << decl->name << ")";
        if (decl->kind == KVTItemKind::Value) out << " is a plain value, not a record";
        if (decl->kind == KVTItemKind::Text) out << " is a zero-terminated UTF-16 text";
        if (record) {
            out << " is a record of " << decl->size << " bytes";
            if (decl->kind == KVTItemKind::Counted) out << " and the " << decl->entry << " of each entry it counts";
            out << "; ";
            if (IsValue()) out << "a plain value given";
            else out << m_size << " given";
        }
    }
    why = out.str();
    return false;
}
