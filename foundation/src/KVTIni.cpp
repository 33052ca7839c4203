#include "KVTIni.h"

#include <algorithm>
#include <optional>
#include <string>

#include "UnitFile.h"

namespace {

using Text = std::u16string;
const Text kLineEnd = u"\r\n";

size_t NextLine(const Text& text, size_t pos) {
    size_t end = text.find(kLineEnd, pos);
    return end == Text::npos ? text.size() : end + 2;
}

// Lines end with CR LF; the first line may start after a byte-order mark.
bool IsLineStart(const Text& text, size_t pos) {
    if (pos == 0) return true;
    if (pos == 1) return text[0] == u'\uFEFF';
    return text.compare(pos - 2, 2, kLineEnd) == 0;
}

// The first line, from pos on, that starts with what.
size_t FindLine(const Text& text, const Text& what, size_t pos) {
    for (size_t at = text.find(what, pos); at != Text::npos; at = text.find(what, at + 1))
        if (IsLineStart(text, at)) return at;
    return Text::npos;
}

// A section's header and end line count only at the start of a line, so no
// key or value can open or close one; its body lines, the lines after the
// header line, are what keys are looked up in.
struct Section {
    size_t bodyStart;  // the first character after the header line
    size_t bodyEnd;    // the end line, the next "[" line or the end of the text
    bool closed;       // the end line exists
};

Text HeaderLine(const Text& name) { return u"[" + name + u"]\r\n"; }
Text EndLine(const Text& name) { return u"[-" + name + u"-]\r\n"; }
Text Block(const Text& section, const Text& key, const Text& value) {
    return HeaderLine(section) + key + u"=" + value + kLineEnd + EndLine(section);
}

std::optional<Section> FindSection(const Text& text, const Text& name) {
    Text header = HeaderLine(name);
    size_t at = FindLine(text, header, 0);
    if (at == Text::npos) return std::nullopt;
    Section s{at + header.size(), text.size(), false};
    size_t end = FindLine(text, EndLine(name), s.bodyStart);
    if (end != Text::npos) {
        s.bodyEnd = end;
        s.closed = true;
        return s;
    }
    size_t next = FindLine(text, u"[", s.bodyStart);
    if (next != Text::npos) s.bodyEnd = next;
    return s;
}

// Where key's value starts in its section (the character after "key="), or
// npos when no line of the section starts with "key=".
size_t FindValue(const Text& text, const Section& section, const Text& key) {
    Text prefix = key + u"=";
    for (size_t line = section.bodyStart; line < section.bodyEnd; line = NextLine(text, line))
        if (text.compare(line, prefix.size(), prefix) == 0) return line + prefix.size();
    return Text::npos;
}

bool HasLineBreak(const Text& s) { return s.find_first_of(u"\r\n") != Text::npos; }

Text ToText(const CKVTString& s) { return s.GetBuffer() ? Text(s.GetBuffer()) : Text(); }

}  // namespace

CKVTIniFile::CKVTIniFile(const CKVTString& file, uint64_t maxBytes) : m_read(FileRead::Missing) {
    Utf16File read;
    if (!file.IsEmpty()) m_read = ReadUtf16File(file, false, read, maxBytes);
    if (m_read == FileRead::Ok) m_text = std::move(read.text);
}

void CKVTIniFile::Keys(std::vector<CKVTString>& keys, const CKVTString& section) const {
    if (section.IsEmpty()) return;
    const Text& text = m_text;
    std::optional<Section> s = FindSection(text, ToText(section));
    if (!s || !s->closed) return;
    for (size_t line = s->bodyStart; line < s->bodyEnd; line = NextLine(text, line)) {
        size_t lineEnd = std::min(text.find(kLineEnd, line), s->bodyEnd);
        size_t equals = text.find(u'=', line);
        if (equals < lineEnd) keys.push_back(CKVTString(text.c_str() + line, static_cast<int>(equals - line)));
    }
}

void CKVTIniFile::KeysToEnd(std::vector<CKVTString>& keys, const CKVTString& section) const {
    if (section.IsEmpty()) return;
    const Text& text = m_text;
    const Text header = HeaderLine(ToText(section));
    const size_t at = text.find(header);
    if (at == Text::npos) return;
    for (size_t start = at + header.size(); start < text.size();) {
        const size_t equals = text.find(u'=', start);
        if (equals == Text::npos) return;
        keys.push_back(CKVTString(text.c_str() + start, static_cast<int>(equals - start)));
        const size_t lineEnd = text.find(kLineEnd, equals);
        if (lineEnd == Text::npos) return;
        start = lineEnd + 2;
    }
}

CKVTString CKVTIniFile::Value(const CKVTString& section, const CKVTString& key, const CKVTString& defaultValue) const {
    if (section.IsEmpty() || key.IsEmpty()) return defaultValue;
    const Text& text = m_text;
    std::optional<Section> s = FindSection(text, ToText(section));
    if (!s) return defaultValue;
    size_t value = FindValue(text, *s, ToText(key));
    if (value == Text::npos) return defaultValue;
    size_t end = text.find(kLineEnd, value);
    if (end == Text::npos) return defaultValue;
    return CKVTString(text.c_str() + value, static_cast<int>(end - value));
}

void ReadIniKeys(std::vector<CKVTString>& keys, const CKVTString& section, const CKVTString& file) {
    CKVTIniFile(file).Keys(keys, section);
}

CKVTString ReadIniValue(const CKVTString& section, const CKVTString& key, const CKVTString& defaultValue,
                        const CKVTString& file) {
    return CKVTIniFile(file).Value(section, key, defaultValue);
}

BOOL SetIniValue(std::u16string& text, const CKVTString& section, const CKVTString& key, const CKVTString& value) {
    Text name = ToText(section), k = ToText(key), v = ToText(value);
    // A key starting with "[" would read as the end of a section without its
    // end line.
    if (k.empty() || k[0] == u'[' || k.find(u'=') != Text::npos || HasLineBreak(k) || HasLineBreak(v) ||
        name.empty() || HasLineBreak(name))
        return FALSE;
    std::optional<Section> s = FindSection(text, name);
    if (!s) {
        // The new header must start a line of its own.
        if (!IsLineStart(text, text.size())) text += kLineEnd;
        text += Block(name, k, v);
        return TRUE;
    }
    size_t at = FindValue(text, *s, k);
    if (at == Text::npos) {
        text.insert(s->bodyStart, k + u"=" + v + kLineEnd);
        return TRUE;
    }
    size_t end = text.find(kLineEnd, at);
    if (end == Text::npos) return FALSE;
    text.replace(at, end - at, v);
    return TRUE;
}

BOOL WriteIniValue(const CKVTString& section, const CKVTString& key, const CKVTString& value,
                   const CKVTString& file) {
    if (file.IsEmpty()) return FALSE;
    Utf16File read;
    if (ReadUtf16File(file, true, read) == FileRead::Failed) return FALSE;
    if (!SetIniValue(read.text, section, key, value)) return FALSE;
    // A last odd byte is no character: it stays the file's last byte.
    return ReplaceUtf16File(file, read.text, read.tail);
}
