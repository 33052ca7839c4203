/*
 * Implements a UTF-16 string that owns one zero-filled heap buffer and keeps its length in
 * characters and its allocated bytes beside it. Allocations go through NewBuffer; when one is
 * refused or fails, the string is left with a null buffer and zero counts, which the comparing and
 * searching methods read as empty text. Copying frees the old buffer before it reads the source,
 * so a source inside the string itself needs care. Appending and formatting instead finish a new
 * buffer first and then hand it to Adopt. Format walks its arguments twice, once to reserve room
 * and once to print.
 */
#include "KVTString.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "plat/WStr.h"

namespace {

// The most characters a buffer can hold while its size in bytes fits an int.
constexpr long long kMaxChars = (INT_MAX - 2) / 2;

using Traits = std::char_traits<WCHAR>;

// A zero-filled buffer with room for n characters and the terminator, or null
// when n is out of range or memory runs out.
WCHAR* NewBuffer(long long n) {
    // The upper limit is 1073741822 characters, which take 2147483646 bytes with the terminator,
    // so the byte count AllocBuffer and Adopt store still fits an int.
    if (n < 0 || n > kMaxChars) return nullptr;
    size_t bytes = static_cast<size_t>(2 * n + 2);
    void* p = ::operator new(bytes, std::nothrow);
    if (p) std::memset(p, 0, bytes);
    return static_cast<WCHAR*>(p);
}

void DeleteBuffer(WCHAR* p) { ::operator delete(p); }

// True when p holds n characters before any terminator.
bool HoldsChars(const WCHAR* p, int n) {
    // Stops at the first zero, so text shorter than n is not read past its terminator. Refusing
    // such text keeps m_nLength equal to the distance to the terminator.
    for (int i = 0; i < n; ++i)
        if (p[i] == 0) return false;
    return true;
}

bool IsLower(WCHAR c) { return c >= u'a' && c <= u'z'; }

long long ReadDecimal(const WCHAR*& p) {
    long long v = 0;
    // Capping at every digit keeps a long run of digits from overflowing; the value stays at
    // kMaxChars however many follow.
    for (; *p >= u'0' && *p <= u'9'; ++p) v = std::min(v * 10 + (*p - u'0'), kMaxChars);
    return v;
}

enum class SizePrefix { None, Short, Long, Int64 };

SizePrefix ReadSizePrefix(const WCHAR*& p) {
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        p += 3;
        return SizePrefix::Int64;
    }
    // Tested before the single l below, which would otherwise take the first l and leave the
    // second to be read as the conversion.
    if (p[0] == u'l' && p[1] == u'l') {
        p += 2;
        return SizePrefix::Int64;
    }
    switch (*p) {
    case u'h':
        ++p;
        return SizePrefix::Short;
    case u'l':
        ++p;
        return SizePrefix::Long;
    case u'F':
    case u'N':
    case u'L':
        ++p;
        return SizePrefix::None;
    default:
        return SizePrefix::None;
    }
}

// The room Format reserves before formatting: literal characters (and each
// "%%") count the characters from there to the end of the format; strings
// count their length, cut to the precision and raised to the width; numbers
// at least 32 (integers, pointers) or 128 (e, g); f the length of the value
// printed with six more digits of precision. Every conversion consumes its
// argument so that the later ones are read right.
long long FormatBound(const WCHAR* fmt, va_list args) {
    long long bound = 0;
    for (const WCHAR* p = fmt; *p;) {
        // Each literal adds the whole remaining length, so "ab%d" reserves 4 + 3 for the letters
        // and 32 for the number, 39 in all.
        if (*p != u'%' || p[1] == u'%') {
            if (*p == u'%') ++p;
            bound += static_cast<long long>(Traits::length(p));
            ++p;
            continue;
        }
        ++p;
        long long width = 0;
        bool widthGiven = false;
        for (;; ++p) {
            if (*p == u'#') {
                bound += 2;
            } else if (*p == u'*') {
                width = va_arg(args, int);
                widthGiven = true;
            } else if (*p != u'-' && *p != u'+' && *p != u'0' && *p != u' ') {
                break;
            }
        }
        // A width from an argument may be zero or negative, so a flag and not the value tells
        // whether digits are still to be read.
        if (!widthGiven) width = ReadDecimal(p);
        long long precision = 0;
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                precision = va_arg(args, int);
                ++p;
            } else {
                precision = ReadDecimal(p);
            }
        }
        SizePrefix size = ReadSizePrefix(p);
        WCHAR conversion = *p;
        // A format that ends inside a conversion leaves p on the terminator, so the outer loop
        // stops there.
        if (conversion) ++p;

        long long item = 0;
        switch (conversion) {
        case u'c':
        case u'C':
        case u's':
        case u'S':
            if (conversion == u'c' || conversion == u'C') {
                va_arg(args, int);
                item = 2;
            } else {
                // Plain %s is wide and %S narrow; h makes the first narrow and l the second wide.
                // The choice must match the argument, since it decides whether the end is looked
                // for as a zero character or a zero byte.
                bool wide = conversion == u's' ? size != SizePrefix::Short : size == SizePrefix::Long;
                const void* text = va_arg(args, const void*);
                if (!text) {
                    item = 6;
                } else {
                    size_t n = wide ? Traits::length(static_cast<const WCHAR*>(text))
                                    : std::strlen(static_cast<const char*>(text));
                    item = std::max<long long>(1, static_cast<long long>(n));
                }
            }
            // With "%10.3s" and "abcde" the length 5 is cut to 3, then raised to 10. A precision
            // of zero, given or not, cuts nothing and can only make the reserve larger.
            if (precision != 0) item = std::min(item, precision);
            item = std::max(item, width);
            break;
        case u'd':
        case u'i':
        case u'o':
        case u'u':
        case u'x':
        case u'X':
            if (size == SizePrefix::Int64) {
                va_arg(args, long long);
            } else {
                va_arg(args, int);
            }
            item = std::max(32LL, width + precision);
            break;
        case u'p':
            va_arg(args, void*);
            item = std::max(32LL, width + precision);
            break;
        case u'e':
        case u'g':
        case u'G':
            va_arg(args, double);
            item = std::max(128LL, width + precision);
            break;
        case u'E':
            // Adds no room for the number, but Format enlarges the buffer to the length of the
            // printed text.
            va_arg(args, double);
            break;
        case u'f': {
            double value = va_arg(args, double);
            item = static_cast<long long>(
                PlatFormat(u"%*.*f", static_cast<int>(width), static_cast<int>(precision + 6), value).size());
            break;
        }
        case u'n':
            va_arg(args, void*);
            break;
        default:
            break;
        }
        bound += item;
    }
    // One above the limit is enough for NewBuffer to refuse. A format of 50000 plain characters
    // gets there, as its sum is 50000 * 50001 / 2 = 1250025000.
    return std::min(bound, kMaxChars + 1);
}

}  // namespace

// The buffer holds only the terminator, and m_nAllocLength stays 0, whereas AllocBuffer(0) records
// 2.
CKVTString::CKVTString() : m_pBuffer(NewBuffer(0)), m_nLength(0), m_nAllocLength(0) {}

CKVTString::CKVTString(WCHAR ch, int nRepeat) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0) {
    // Repeating a zero character would give a length with no text before the terminator, so it
    // makes an empty string.
    if (nRepeat <= 0 || ch == 0) {
        AllocBuffer(1);
    } else if (AllocBuffer(nRepeat)) {
        std::fill(m_pBuffer, m_pBuffer + nRepeat, ch);
        m_nLength = nRepeat;
    }
}

CKVTString::CKVTString(const CKVTString& other) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0) {
    CopyFrom(other);
}

CKVTString::CKVTString(const WCHAR* text) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0) {
    size_t n = text ? Traits::length(text) : 0;
    if (n == 0) {
        AllocBuffer(1);
    } else {
        SetChars(text, n);
    }
}

CKVTString::CKVTString(const WCHAR* p, int n) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0) {
    if (!p || n < 0 || !HoldsChars(p, n)) {
        AllocBuffer(1);
    } else {
        SetChars(p, static_cast<size_t>(n));
    }
}

CKVTString::~CKVTString() { FreeBuffer(); }

BOOL CKVTString::AllocBuffer(int nChars) {
    // The old text is gone from here on, even if the new allocation fails, so callers must not
    // pass on text that lies in this buffer.
    FreeBuffer();
    m_nLength = 0;
    m_nAllocLength = 0;
    m_pBuffer = NewBuffer(nChars);
    if (!m_pBuffer) return FALSE;
    m_nAllocLength = 2 * nChars + 2;
    return TRUE;
}

void CKVTString::FreeBuffer() {
    DeleteBuffer(m_pBuffer);
    m_pBuffer = nullptr;
}

void CKVTString::SetChars(const WCHAR* p, size_t n) {
    // An oversized n becomes -1, which NewBuffer refuses; a plain cast to int could wrap to a
    // small size that the copy would then overrun.
    if (!AllocBuffer(n > static_cast<size_t>(kMaxChars) ? -1 : static_cast<int>(n))) return;
    Traits::copy(m_pBuffer, p, n);
    m_nLength = static_cast<int>(n);
}

void CKVTString::CopyFrom(const CKVTString& other) {
    if (other.IsEmpty()) {
        AllocBuffer(0);
    } else {
        SetChars(other.m_pBuffer, static_cast<size_t>(other.m_nLength));
    }
}

// Takes ownership of a buffer made by NewBuffer for nChars characters. A null buffer sets both
// counts to zero whatever was passed.
void CKVTString::Adopt(WCHAR* buffer, int nChars, int nLength) {
    FreeBuffer();
    m_pBuffer = buffer;
    m_nAllocLength = buffer ? 2 * nChars + 2 : 0;
    m_nLength = buffer ? nLength : 0;
}

WCHAR CKVTString::GetAt(int i) const {
    if (!m_pBuffer || i < 0 || i >= m_nLength) return 0;
    return m_pBuffer[i];
}

CKVTString& CKVTString::operator=(const CKVTString& other) {
    // CopyFrom frees this buffer before it reads the other one, so assigning a string to itself
    // must stop here.
    if (this != &other) CopyFrom(other);
    return *this;
}

CKVTString& CKVTString::operator=(const WCHAR* text) {
    size_t n = text ? Traits::length(text) : 0;
    if (n == 0) {
        AllocBuffer(1);
    } else if (n > static_cast<size_t>(m_nLength)) {
        // A longer text cannot lie inside this string's own buffer.
        SetChars(text, n);
    } else {
        // The text may be a tail of this string, so the overlap needs move rather than copy. The
        // buffer is not null here, because n is at least 1 and no more than m_nLength.
        Traits::move(m_pBuffer, text, n + 1);
        m_nLength = static_cast<int>(n);
    }
    return *this;
}

CKVTString& CKVTString::operator+=(const CKVTString& text) {
    return *this += text.m_pBuffer ? text.m_pBuffer : u"";
}

CKVTString& CKVTString::operator+=(const WCHAR* text) {
    if (!text) return *this;
    // Built in a new buffer before the old one goes: the text may be this
    // string's own.
    long long added = static_cast<long long>(Traits::length(text));
    long long total = m_nLength + added;
    WCHAR* buffer = NewBuffer(total);
    if (buffer) {
        if (m_pBuffer) Traits::copy(buffer, m_pBuffer, m_nLength);
        Traits::copy(buffer + m_nLength, text, static_cast<size_t>(added));
    }
    // If the total is too long or memory runs out, the old text is dropped too and the string ends
    // with a null buffer.
    Adopt(buffer, static_cast<int>(buffer ? total : 0), static_cast<int>(buffer ? total : 0));
    return *this;
}

int CKVTString::Compare(const WCHAR* text) const {
    return wcscmp(m_pBuffer ? m_pBuffer : u"", text ? text : u"");
}

int CKVTString::CompareNoCase(const WCHAR* text) const {
    const WCHAR* mine = m_pBuffer ? m_pBuffer : u"";
    const WCHAR* theirs = text ? text : u"";
    // Up to and including the shorter text's terminator.
    size_t m = std::min(static_cast<size_t>(m_pBuffer ? m_nLength : 0), Traits::length(theirs));
    for (size_t i = 0; i <= m; ++i) {
        WCHAR a = mine[i];
        WCHAR b = theirs[i];
        // Only a to z match their capitals, 32 codes lower; other pairs are ordered by raw code,
        // so "a" compares greater than "B" (97 against 66).
        if (a > b && !(IsLower(a) && a - b == 32)) return 1;
        if (a < b && !(IsLower(b) && b - a == 32)) return -1;
    }
    return 0;
}

CKVTString CKVTString::Mid(int nFirst, int nCount) const {
    // Subtracting nCount, rather than adding it to nFirst, keeps a huge count from overflowing. A
    // range that does not fit gives an empty string, not a shortened one.
    if (nFirst < 0 || nCount < 0 || nFirst > m_nLength - nCount) return CKVTString();
    return CKVTString(m_pBuffer + nFirst, nCount);
}

CKVTString CKVTString::Left(int nCount) const {
    if (nCount < 0 || nCount > m_nLength) return CKVTString();
    return CKVTString(m_pBuffer, nCount);
}

CKVTString CKVTString::Right(int nCount) const {
    if (nCount < 0 || nCount > m_nLength) return CKVTString();
    return CKVTString(m_pBuffer + (m_nLength - nCount), nCount);
}

int CKVTString::Find(WCHAR ch, int nStart) const {
    if (!m_pBuffer || nStart < 0 || nStart >= m_nLength) return -1;
    for (int i = nStart; i < m_nLength; ++i)
        if (m_pBuffer[i] == ch) return i;
    return -1;
}

int CKVTString::ReverseFind(WCHAR ch) const {
    if (!m_pBuffer) return -1;
    for (int i = m_nLength - 1; i >= 0; --i)
        if (m_pBuffer[i] == ch) return i;
    return -1;
}

int CKVTString::Find(const WCHAR* text) const { return Find(text, 0); }

int CKVTString::Find(const WCHAR* text, int nStart) const {
    // Empty search text is never found. The result counts from the start of the string, not from
    // nStart.
    if (!m_pBuffer || !text || !*text || nStart < 0 || nStart > m_nLength) return -1;
    size_t at = std::u16string_view(m_pBuffer, m_nLength).find(text, static_cast<size_t>(nStart));
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int CKVTString::Delete(int nIndex, int nCount) {
    if (m_pBuffer && nCount > 0 && nIndex >= 0 && nIndex < m_nLength - nCount) {
        // The terminator moves along: removing 2 characters at index 1 of "abcde" moves 5 - 1 - 2
        // + 1 = 3 units and leaves "ade".
        Traits::move(m_pBuffer + nIndex, m_pBuffer + nIndex + nCount, m_nLength - nIndex - nCount + 1);
        m_nLength -= nCount;
    }
    return -1;
}

void CKVTString::Format(const WCHAR* fmt, ...) {
    if (!fmt) {
        Empty();
        return;
    }
    va_list args;
    va_start(args, fmt);
    va_list forBound;
    // FormatBound uses up the list it is given, so it gets a copy and the printing below starts
    // again from the first argument.
    va_copy(forBound, args);
    long long bound = FormatBound(fmt, forBound);
    va_end(forBound);
    // Printed before Adopt frees the old buffer, so an argument may point to this string's own
    // text.
    std::u16string text = PlatVFormat(fmt, args);
    va_end(args);

    // The reserved room, grown when the result needs more.
    long long room = std::max(bound, static_cast<long long>(text.size()));
    WCHAR* buffer = NewBuffer(room);
    if (buffer) Traits::copy(buffer, text.data(), text.size());
    // Measured again because a zero printed by %c ends the text early; the zero-filled buffer
    // always supplies a terminator.
    int length = buffer ? static_cast<int>(Traits::length(buffer)) : 0;
    Adopt(buffer, static_cast<int>(buffer ? room : 0), length);
}
