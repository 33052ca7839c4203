// An item as a parser or the host hands it to pages: a plain value, or bytes
// (a record or a UTF-16 text) that lParam points to. The bytes are shared and
// never change, so a copy handed to a delivery stays valid while the pages
// handle it even when the item is replaced meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KVTItems.h"
#include "Platform.h"

class PLAT_API KVTItem {
public:
    KVTItem() = default;
    static KVTItem Value(LPARAM value);
    static KVTItem Bytes(const void* data, size_t size);
    // The text and its terminating zero, as UTF-16.
    static KVTItem Text(const std::u16string& text);
    template <class T>
    static KVTItem Record(const T& record) {
        return Bytes(&record, sizeof(T));
    }

    bool IsValue() const { return !m_bytes; }
    // The value, or a pointer to the bytes.
    LPARAM Param() const;
    const std::vector<BYTE>& Data() const;

    // Whether the declaration allows this item; why tells what is wrong
    // ("item 160 (function enable) is a record of 9 bytes; 4 given").
    bool Fits(const KVTItemDecl* decl, UINT code, std::string& why) const;

private:
    LPARAM m_value = 0;
    std::shared_ptr<const std::vector<BYTE>> m_bytes;
};
