/*
 * Measures the text within its limit first, then copies exactly that many characters.
 */
#include "KVTBoundedText.h"

std::u16string ReadBoundedText(const WCHAR* p, size_t nMax) {
    if (!p) return std::u16string();
    size_t n = 0;
    while (n < nMax && p[n]) ++n;
    return std::u16string(p, n);
}
