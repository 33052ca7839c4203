// Item declarations: which item codes a parser family's message carries, and
// whether each is a plain value, a record of a fixed size or a UTF-16 text.
// Each family declares its items once, beside its record structs
// (KVTCommItems.h, ...); the host and the simulated devices refuse an item
// that its declaration does not allow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Platform.h"

enum class KVTItemKind {
    Value,   // lParam is the value
    Record,  // lParam points to a record of at least `size` bytes
    Text,    // lParam points to a zero-terminated UTF-16 text
    Pointers,  // a record of at least `size` bytes that holds pointers: made
               // by a device or a test, never from a script's bytes
    Kept,      // a record of at least `size` bytes whose address a page keeps
               // while its sender lists it: made by a device or a test, never
               // from a script line (whose bytes go after the line)
    Counted,   // a record sized by its count: a head of `size` bytes whose
               // first 32 bits count the entries of `entry` bytes after it
};

// Whether the item's lParam points to a record of the declared size.
inline bool IsRecordKind(KVTItemKind kind) {
    return kind == KVTItemKind::Record || kind == KVTItemKind::Pointers || kind == KVTItemKind::Kept ||
           kind == KVTItemKind::Counted;
}

struct KVTItemDecl {
    UINT code;
    KVTItemKind kind;
    size_t size;       // a record's size in bytes (a counted one's head); 0 for values and texts
    const char* name;  // the item's name, for messages
    size_t entry = 0;  // a counted record's entry size in bytes
};

// The bytes a record of the declaration needs, read from the `have` bytes
// at data: its size, or for a counted record its head and every entry its
// count names (SIZE_MAX when the head itself is missing).
inline size_t RecordBytesNeeded(const KVTItemDecl& decl, const void* data, size_t have) {
    if (decl.kind != KVTItemKind::Counted) return decl.size;
    if (!data || have < decl.size || decl.size < sizeof(uint32_t)) return SIZE_MAX;
    uint32_t count = 0;
    std::memcpy(&count, data, sizeof(count));
    if (decl.entry && count > (SIZE_MAX - decl.size) / decl.entry) return SIZE_MAX;
    return decl.size + static_cast<size_t>(count) * decl.entry;
}

// The items of one message.
struct KVTItemTable {
    const KVTItemDecl* items;
    size_t count;

    template <size_t N>
    constexpr KVTItemTable(const KVTItemDecl (&table)[N]) : items(table), count(N) {}

    // The declaration of a code, or null.
    const KVTItemDecl* Find(UINT code) const {
        for (size_t i = 0; i < count; ++i)
            if (items[i].code == code) return &items[i];
        return nullptr;
    }
};
