// CKVTListFile: a list of strings kept in a small UTF-16 little-endian file
// (no byte-order mark), each entry written as "$|$" + text + "$|$" + CR LF.
// Reading takes every text between an opening "$|$" and the next one and
// skips what stands between entries.
#pragma once

#include <vector>

#include "KVTString.h"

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
    // is missing, empty or unreadable.
    int Load(std::vector<CKVTString>& out);

    CKVTString Wrap(const CKVTString& text) const;
    // Appends the entries found in text to out and returns out's size; an
    // empty text adds nothing and returns 0.
    int Parse(const CKVTString& text, std::vector<CKVTString>& out) const;

private:
    CKVTString m_strPath;
    CKVTString m_strDelimiter;
};
