// Item declarations: which item codes a parser family's message carries, and
// whether each is a plain value, a record of a fixed size or a UTF-16 text.
// Each family declares its items once, beside its record structs
// (KVTCommItems.h, ...); the host and the simulated devices refuse an item
// that its declaration does not allow.
#pragma once

#include <cstddef>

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
};

// Whether the item's lParam points to a record of the declared size.
inline bool IsRecordKind(KVTItemKind kind) {
    return kind == KVTItemKind::Record || kind == KVTItemKind::Pointers || kind == KVTItemKind::Kept;
}

struct KVTItemDecl {
    UINT code;
    KVTItemKind kind;
    size_t size;       // a record's size in bytes; 0 for values and texts
    const char* name;  // the item's name, for messages
};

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
