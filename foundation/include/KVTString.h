// CKVTString: the plug-ins' own UTF-16 string. Each deliverable compiles its own
// copy; copies are deep (no sharing, no reference counting).
//
// The buffer always exists after construction (an empty string owns a
// zero-filled buffer of one or two characters) and is zero-terminated. The
// length field is kept, not recounted (only Format recounts it). The allocated
// size is counted in bytes: 2n + 2 for room of n characters; the default
// constructor records 0 for its one-character buffer. When an allocation fails
// the string has no buffer and length 0.
//
// Its fields are laid out as the unit's string: buffer, length, allocated
// size and two words kept at 0.
#pragma once

#include "plat/Types.h"

class CKVTString {
public:
    CKVTString();
    // nRepeat copies of ch; empty when nRepeat <= 0 or ch is 0.
    CKVTString(WCHAR ch, int nRepeat);
    CKVTString(const CKVTString& other);
    CKVTString(const WCHAR* text);
    // The first n characters of p when p holds at least n of them; else empty.
    CKVTString(const WCHAR* p, int n);
    ~CKVTString();

    int GetLength() const { return m_nLength; }
    int GetAllocLength() const { return m_nAllocLength; }
    BOOL IsEmpty() const { return !m_pBuffer || m_nLength == 0; }
    void Empty() { AllocBuffer(1); }

    // The character at i; 0 outside [0, length).
    WCHAR GetAt(int i) const;
    WCHAR operator[](int i) const { return GetAt(i); }
    WCHAR* GetBuffer() const { return m_pBuffer; }
    operator const WCHAR*() const { return m_pBuffer; }

    // Always builds a new buffer (self-assignment does nothing).
    CKVTString& operator=(const CKVTString& other);
    // Reuses the buffer when the text is no longer than the current length.
    CKVTString& operator=(const WCHAR* text);
    // Builds a buffer of exactly the joined length; a null text changes nothing.
    CKVTString& operator+=(const CKVTString& text);
    CKVTString& operator+=(const WCHAR* text);

    int Compare(const WCHAR* text) const;
    // Folds only ASCII letters: a differing pair counts as equal when the larger
    // unit is 'a'..'z' and exactly 32 above the other. Returns -1, 0 or 1.
    int CompareNoCase(const WCHAR* text) const;

    // Substrings are never clamped: a range that does not lie wholly inside the
    // text gives an empty string.
    CKVTString Mid(int nFirst, int nCount) const;
    CKVTString Left(int nCount) const;
    CKVTString Right(int nCount) const;

    int Find(WCHAR ch, int nStart) const;
    int ReverseFind(WCHAR ch) const;
    int Find(const WCHAR* text) const;
    int Find(const WCHAR* text, int nStart) const;
    // Removes nCount characters at nIndex only when 0 <= nIndex < length -
    // nCount (the last nCount characters cannot be removed). Always -1.
    int Delete(int nIndex, int nCount);

    // Replaces the text by the formatted text (the platform's printf rules).
    // The new text is built before the old buffer goes, so the string may be one
    // of its own arguments.
    void Format(const WCHAR* fmt, ...);

private:
    BOOL AllocBuffer(int nChars);
    void FreeBuffer();
    // A new buffer holding the n characters at p (none when n is too large).
    void SetChars(const WCHAR* p, size_t n);
    // A new buffer holding other's text.
    void CopyFrom(const CKVTString& other);
    // Takes over a buffer of room for nChars characters holding nLength.
    void Adopt(WCHAR* buffer, int nChars, int nLength);

    WCHAR* m_pBuffer;
    int m_nLength;
    int m_nAllocLength;
    // Two further words the unit's string carries (records that parsers send
    // hold such strings, so their layout is kept): always 0, never read.
    DWORD m_dwReserved[2] = {};
};

inline bool operator==(const CKVTString& a, const CKVTString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CKVTString& a, const WCHAR* b) { return a.Compare(b) == 0; }
