// An item as a parser or the host hands it to pages: a plain value, or bytes
// (a record or a UTF-16 text) that lParam points to. Every copy of an item
// has its bytes for as long as it lives: short ones in the item itself (no
// allocation for the usual small record), longer ones shared and never
// changed. So a copy handed to a delivery stays valid while the pages handle
// it even when the item is replaced meanwhile.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KVTItems.h"
#include "Platform.h"

class PLAT_API KVTItem {
public:
    KVTItem() = default;
    static KVTItem Value(LPARAM value);
    static KVTItem Bytes(const void* data, size_t size) {
        KVTItem item;  // the one object returned: made in place
        item.m_size = data ? size : 0;
        if (item.m_size > kInline) {
            item.Share(data);
        } else {
            item.m_kind = Kind::Inline;
            if (item.m_size) std::memcpy(item.m_inline, data, item.m_size);
        }
        return item;
    }
    // The text and its terminating zero, as UTF-16.
    static KVTItem Text(const std::u16string& text);
    template <class T>
    static KVTItem Record(const T& record) {
        return Bytes(&record, sizeof(T));
    }

    // The same item with its bytes shared by every copy, never in the item
    // itself: its lParam stays valid while any copy lives.
    KVTItem Shared() const;

    bool IsValue() const { return m_kind == Kind::Value; }
    // The value, or a pointer to this item's bytes (valid while it lives and
    // is not assigned).
    LPARAM Param() const { return IsValue() ? m_value : reinterpret_cast<LPARAM>(Raw()); }
    // The bytes of a short record as a queue of many keeps them: copied
    // flat, with no reference and nothing to release.
    struct alignas(LPARAM) Flat {
        BYTE bytes[32];
    };
    // A record held in the item itself: its bytes copied to `flat`, and the
    // lParam that points to them there; false (nothing done) for a value and
    // for bytes shared by the copies.
    bool Flatten(Flat& flat, LPARAM& param) const {
        if (m_kind != Kind::Inline) return false;
        std::memcpy(flat.bytes, m_inline, kInline);
        param = m_size ? reinterpret_cast<LPARAM>(flat.bytes) : 0;
        return true;
    }

    // A copy of the bytes (none for a value).
    std::vector<BYTE> Data() const { return std::vector<BYTE>(Raw(), Raw() + m_size); }

    // Whether the declaration allows this item; why tells what is wrong
    // ("item 160 (function enable) is a record of 9 bytes; 4 given").
    bool Fits(const KVTItemDecl* decl, UINT code, std::string& why) const {
        return IsRecordFor(decl) || FitsOtherwise(decl, code, why);
    }

    // The usual case, at once: a record at least as long as declared.
    bool IsRecordFor(const KVTItemDecl* decl) const {
        return decl && IsRecordKind(decl->kind) && !IsValue() && m_size >= RecordBytesNeeded(*decl, Raw(), m_size);
    }

private:
    // The bytes; null for a value and for no bytes.
    const BYTE* Raw() const { return m_size == 0 ? nullptr : m_kind == Kind::Shared ? m_shared->data() : m_inline; }
    // Takes m_size bytes too long for the item itself as shared ones.
    void Share(const void* data);
    // Fits for the other kinds, and why not.
    bool FitsOtherwise(const KVTItemDecl* decl, UINT code, std::string& why) const;

    static const size_t kInline = sizeof(Flat::bytes);
    enum class Kind : BYTE { Value, Inline, Shared };
    union {  // aligned as a pointer, like every record's fields
        LPARAM m_value = 0;
        BYTE m_inline[kInline];
    };
    std::shared_ptr<const std::vector<BYTE>> m_shared;
    size_t m_size = 0;
    Kind m_kind = Kind::Value;
};
