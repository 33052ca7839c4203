// Small settings files: UTF-16 little-endian text, no byte-order mark, CR LF
// line ends. A section starts at the line "[name]" and ends at the line
// "[-name-]"; between them one "key=value" per line. Header and end lines
// count only at the start of a line (the first line may follow a byte-order
// mark), so a value never opens or closes a section.
//
// A key matches only a whole key at the start of a line inside its own
// section: from the header line to its end line, or, when the end line is
// missing, to the next line starting with "[" or the end of the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KVTString.h"
#include "UnitFile.h"

// A settings file read once for a pass of look-ups (its keys, then a value
// per key): each look-up reads the text read at construction, never the file
// again. A file that does not read, or holds more than maxBytes (then not
// read at all), holds nothing.
class CKVTIniFile {
public:
    explicit CKVTIniFile(const CKVTString& file, uint64_t maxBytes = UINT64_MAX);

    // How the file read: Ok, Missing, Failed or TooLarge.
    FileRead Read() const { return m_read; }

    // Appends the keys of the section, in file order, to keys: the text
    // before the first "=" of each line that holds one (a line without "="
    // lists nothing). Lists nothing when the section or its end line is
    // missing.
    void Keys(std::vector<CKVTString>& keys, const CKVTString& section) const;
    // The keys of a list that runs from the line after the section's header
    // (found anywhere in the text) to the end of the text, end line or not:
    // the text before each "=" after the previous line end (a line without
    // one joins the next key); a missing "=" or line end stops the list.
    void KeysToEnd(std::vector<CKVTString>& keys, const CKVTString& section) const;
    // The value of key in section, or defaultValue on any failure.
    CKVTString Value(const CKVTString& section, const CKVTString& key, const CKVTString& defaultValue) const;

private:
    std::u16string m_text;
    FileRead m_read;
};

// CKVTIniFile(file).Keys: for a single look-up.
void ReadIniKeys(std::vector<CKVTString>& keys, const CKVTString& section, const CKVTString& file);

// CKVTIniFile(file).Value: for a single look-up.
CKVTString ReadIniValue(const CKVTString& section, const CKVTString& key, const CKVTString& defaultValue,
                        const CKVTString& file);

// Writes or replaces one value; the file and the section are created when
// missing (a new key goes right under the section's header line, a new
// section at the end of the text, after a line end when the text does not end
// in one). A replaced value never reaches past its own line. Every other byte
// is kept, a last odd byte too. The file is replaced in one step. FALSE, with
// the file untouched, for an empty key, a key holding "=" or a line break or
// starting with "[", an empty section or one holding a line break, a value
// holding a line break, or a failed read or write.
BOOL WriteIniValue(const CKVTString& section, const CKVTString& key, const CKVTString& value,
                   const CKVTString& file);

// WriteIniValue's change made on a text in memory: the text as the file
// would hold it after that write. FALSE, with the text unchanged, where
// WriteIniValue refuses or a replaced value has no line end.
BOOL SetIniValue(std::u16string& text, const CKVTString& section, const CKVTString& key, const CKVTString& value);
