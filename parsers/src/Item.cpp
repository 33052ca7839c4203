#include "KVTItem.h"

#include <sstream>

KVTItem KVTItem::Value(LPARAM value) {
    KVTItem item;
    item.m_value = value;
    return item;
}

KVTItem KVTItem::Bytes(const void* data, size_t size) {
    KVTItem item;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    item.m_bytes = std::make_shared<const std::vector<BYTE>>(bytes, bytes + (bytes ? size : 0));
    return item;
}

KVTItem KVTItem::Text(const std::u16string& text) { return Bytes(text.c_str(), (text.size() + 1) * sizeof(WCHAR)); }

LPARAM KVTItem::Param() const {
    return m_bytes ? reinterpret_cast<LPARAM>(const_cast<BYTE*>(m_bytes->data())) : m_value;
}

const std::vector<BYTE>& KVTItem::Data() const {
    static const std::vector<BYTE> none;
    return m_bytes ? *m_bytes : none;
}

bool KVTItem::Fits(const KVTItemDecl* decl, UINT code, std::string& why) const {
    const std::vector<BYTE>& data = Data();
    bool text = !IsValue() && data.size() >= 2 && data.size() % 2 == 0 && data[data.size() - 2] == 0 && data.back() == 0;
    if (decl && decl->kind == KVTItemKind::Value && IsValue()) return true;
    if (decl && decl->kind == KVTItemKind::Record && !IsValue() && data.size() >= decl->size) return true;
    if (decl && decl->kind == KVTItemKind::Text && text) return true;
    std::ostringstream out;
    out << "item " << code;
    if (!decl) {
        out << " is not declared";
    } else {
        out << " (" << decl->name << ")";
        if (decl->kind == KVTItemKind::Value) out << " is a plain value, not a record";
        if (decl->kind == KVTItemKind::Text) out << " is a zero-terminated UTF-16 text";
        if (decl->kind == KVTItemKind::Record) {
            out << " is a record of " << decl->size << " bytes; ";
            if (IsValue()) out << "a plain value given";
            else out << data.size() << " given";
        }
    }
    why = out.str();
    return false;
}
