#include "KVTItem.h"

#include <algorithm>
#include <sstream>

KVTItem KVTItem::Value(LPARAM value) {
    KVTItem item;
    item.m_value = value;
    return item;
}

KVTItem KVTItem::Bytes(const void* data, size_t size) {
    KVTItem item;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    item.m_size = bytes ? size : 0;
    if (item.m_size <= kInline) {
        item.m_kind = Kind::Inline;
        std::copy(bytes, bytes + item.m_size, item.m_inline);
    } else {
        item.m_kind = Kind::Shared;
        item.m_shared = std::make_shared<const std::vector<BYTE>>(bytes, bytes + item.m_size);
    }
    return item;
}

KVTItem KVTItem::Shared() const {
    if (m_kind != Kind::Inline) return *this;
    KVTItem item;
    item.m_kind = Kind::Shared;
    item.m_size = m_size;
    item.m_shared = std::make_shared<const std::vector<BYTE>>(m_inline, m_inline + m_size);
    return item;
}

KVTItem KVTItem::Text(const std::u16string& text) { return Bytes(text.c_str(), (text.size() + 1) * sizeof(WCHAR)); }

const BYTE* KVTItem::Raw() const {
    if (m_size == 0) return nullptr;
    return m_kind == Kind::Shared ? m_shared->data() : m_inline;
}

bool KVTItem::Fits(const KVTItemDecl* decl, UINT code, std::string& why) const {
    if (decl && decl->kind == KVTItemKind::Value && IsValue()) return true;
    bool record = decl && (decl->kind == KVTItemKind::Record || decl->kind == KVTItemKind::Pointers);
    if (record && !IsValue() && m_size >= decl->size) return true;
    const BYTE* data = Raw();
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
            out << " is a record of " << decl->size << " bytes; ";
            if (IsValue()) out << "a plain value given";
            else out << m_size << " given";
        }
    }
    why = out.str();
    return false;
}
