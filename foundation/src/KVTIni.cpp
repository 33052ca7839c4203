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

// A section's header line may follow other text on its line (a new section is
// appended right after the last character of the file); its body lines, the
// lines after the header line, are what keys are looked up in.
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
    size_t at = text.find(header);
    if (at == Text::npos) return std::nullopt;
    Section s{at + header.size(), text.size(), false};
    size_t end = text.find(EndLine(name), s.bodyStart);
    if (end != Text::npos) {
        s.bodyEnd = end;
        s.closed = true;
        return s;
    }
    for (size_t line = s.bodyStart; line < text.size(); line = NextLine(text, line)) {
        if (text[line] == u'[') {
            s.bodyEnd = line;
            break;
        }
    }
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

void ReadIniKeys(std::vector<CKVTString>& keys, const CKVTString& section, const CKVTString& file) {
    if (section.IsEmpty() || file.IsEmpty()) return;
    Text text;
    if (ReadUtf16File(file, false, OddByte::Dropped, text) != FileRead::Ok) return;
    std::optional<Section> s = FindSection(text, ToText(section));
    if (!s || !s->closed) return;
    for (size_t line = s->bodyStart; line < s->bodyEnd; line = NextLine(text, line)) {
        size_t lineEnd = std::min(text.find(kLineEnd, line), s->bodyEnd);
        size_t equals = text.find(u'=', line);
        if (equals < lineEnd) keys.push_back(CKVTString(text.c_str() + line, static_cast<int>(equals - line)));
    }
}

CKVTString ReadIniValue(const CKVTString& section, const CKVTString& key, const CKVTString& defaultValue,
                        const CKVTString& file) {
    if (section.IsEmpty() || key.IsEmpty() || file.IsEmpty()) return defaultValue;
    Text text;
    if (ReadUtf16File(file, false, OddByte::Dropped, text) != FileRead::Ok) return defaultValue;
    std::optional<Section> s = FindSection(text, ToText(section));
    if (!s) return defaultValue;
    size_t value = FindValue(text, *s, ToText(key));
    if (value == Text::npos) return defaultValue;
    size_t end = text.find(kLineEnd, value);
    if (end == Text::npos) return defaultValue;
    return CKVTString(text.c_str() + value, static_cast<int>(end - value));
}

BOOL WriteIniValue(const CKVTString& section, const CKVTString& key, const CKVTString& value,
                   const CKVTString& file) {
    Text name = ToText(section), k = ToText(key), v = ToText(value);
    if (k.empty() || k.find(u'=') != Text::npos || HasLineBreak(k) || HasLineBreak(v) || HasLineBreak(name))
        return FALSE;
    if (file.IsEmpty()) return FALSE;
    Text text;
    if (ReadUtf16File(file, true, OddByte::Dropped, text) == FileRead::Failed) return FALSE;

    std::optional<Section> s = FindSection(text, name);
    if (!s) {
        text += Block(name, k, v);
    } else {
        size_t at = FindValue(text, *s, k);
        if (at == Text::npos) {
            text.insert(s->bodyStart, k + u"=" + v + kLineEnd);
        } else {
            size_t end = text.find(kLineEnd, at);
            if (end == Text::npos) return FALSE;
            text.replace(at, end - at, v);
        }
    }
    return ReplaceUtf16File(file, text);
}
