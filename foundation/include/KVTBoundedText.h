// Texts that reach a page by pointer (an item of a parser or of the host, a
// name inside a record) belong to the sender. They are read up to their
// terminator and at most KVT_TEXT_MAX characters, so a text that lacks its
// terminator is cut there instead of being read on without end.
#pragma once

#include <cstddef>
#include <string>

#include "plat/Types.h"

#define KVT_TEXT_MAX 1024

// A copy of the text at p up to its terminator, of at most nMax characters;
// empty for a null pointer.
std::u16string ReadBoundedText(const WCHAR* p, size_t nMax = KVT_TEXT_MAX);

// A text field of a record (a list row's name): up to its first NUL, never
// past the field.
template <size_t N>
std::u16string ReadBoundedField(const WCHAR (&field)[N]) {
    return ReadBoundedText(field, N);
}
