// CKVTListFile: a list of strings kept in a small UTF-16 little-endian file
// (no byte-order mark), each entry written as "$|$" + text + "$|$" + CR LF.
// Reading takes every text between an opening "$|$" and the next one and
// skips what stands between entries.
#pragma once

#include <cstddef>
#include <vector>

#include "KVTString.h"

// The bytes of a list file of `entries` entries of at most `chars`
// characters each: the bound a reader gives Load.
constexpr size_t ListFileBytes(size_t entries, size_t chars) { return entries * (chars + 8) * 2; }

class CKVTListFile {
public:
    explicit CKVTListFile(const CKVTString& path);
    virtual ~CKVTListFile();

    // Writes at most the first 1000 entries. Decides before it touches the
    // file: an empty path, an entry holding "$|$", 500000 free bytes or less on
    // the path's volume, or entries beyond what the free space allows give 0
    // and leave the file as it was. Otherwise the new content replaces the file
    // in one step and the result is 1 (0 when the write fails). An empty list
    // empties the file and gives 0.
    int Save(std::vector<CKVTString> items);
    // Appends the file's entries to out; returns out's size, or 0 when the file
    // is missing, empty or unreadable. A file of more than maxBytes, more
    // than the list its reader expects can hold, is not read: 0, said in one
    // line of the debug output.
    int Load(std::vector<CKVTString>& out, size_t maxBytes);

    CKVTString Wrap(const CKVTString& text) const;
    // Appends the entries found in text to out and returns out's size; an
    // empty text adds nothing and returns 0.
    int Parse(const CKVTString& text, std::vector<CKVTString>& out) const;

private:
    CKVTString m_strPath;
    CKVTString m_strDelimiter;
};
