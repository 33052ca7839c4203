// The ini functions. An input is a section, a key and a value (UTF-16
// little-endian, each ended by a zero unit), then the file's bytes. Every
// section of the file is read; then the value is written, and the file
// afterwards is either the old bytes or a file in which the value reads back
// and every other value and key reads as before.
#include <map>
#include <utility>
#include <vector>

#include "FuzzWorld.h"
#include "KVTIni.h"
#include "plat/File.h"
#include "plat/Sync.h"

namespace {

const WCHAR* const kPath = u"\\Settings.ini";

using Text = std::u16string;

std::string FileBytes() {
    std::string bytes;
    HANDLE file = CreateFileW(kPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// The names of the header lines "[name]" of a file's text, wherever they are.
std::vector<Text> SectionNames(const std::string& bytes) {
    Text text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    std::vector<Text> names;
    for (size_t open = text.find(u'['); open != Text::npos; open = text.find(u'[', open + 1)) {
        size_t close = text.find(u"]\r\n", open);
        if (close != Text::npos && text.find(u'\0', open) > close) names.push_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

Text Str(const CKVTString& s) { return s.GetBuffer() ? Text(s.GetBuffer()) : Text(); }

// What the file reads as: the keys of each section and their values.
struct Reading {
    std::map<Text, std::vector<Text>> keys;
    std::map<std::pair<Text, Text>, Text> values;
};

const Text kDefault = u"\uFFFF<default>";

Reading Read(const std::vector<Text>& sections) {
    Reading r;
    for (const Text& section : sections) {
        std::vector<CKVTString> keys;
        ReadIniKeys(keys, section.c_str(), kPath);
        for (const CKVTString& key : keys) {
            r.keys[section].push_back(Str(key));
            r.values[{section, Str(key)}] = Str(ReadIniValue(section.c_str(), key, kDefault.c_str(), kPath));
        }
    }
    return r;
}

std::vector<Text> Without(const std::vector<Text>& keys, const Text& key) {
    std::vector<Text> left;
    for (const Text& k : keys)
        if (k != key) left.push_back(k);
    return left;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    FuzzInput in(data, size);
    const Text section = in.Text(), key = in.Text(), value = in.Text();
    const std::string before = in.Rest();
    WriteFreshFile(kPath, before);

    std::vector<Text> sections = SectionNames(before);
    sections.push_back(section);
    const Reading old = Read(sections);

    if (!WriteIniValue(section.c_str(), key.c_str(), value.c_str(), kPath)) {
        FuzzCheck(FileBytes() == before, "a refused write leaves the file as it was");
        return 0;
    }
    const std::string after = FileBytes();
    FuzzCheck(after.size() % 2 == before.size() % 2 && (before.size() % 2 == 0 || after.back() == before.back()),
              "a last odd byte stays");
    FuzzCheck(Str(ReadIniValue(section.c_str(), key.c_str(), kDefault.c_str(), kPath)) == value,
              "the written value reads back");
    const Reading now = Read(sections);
    for (const auto& entry : old.values) {
        if (entry.first.second == key) continue;
        auto it = now.values.find(entry.first);
        FuzzCheck(it != now.values.end() && it->second == entry.second, "every other value reads as before");
    }
    for (const auto& entry : old.keys) {
        auto it = now.keys.find(entry.first);
        FuzzCheck(it != now.keys.end() && Without(it->second, key) == Without(entry.second, key),
                  "every section lists its other keys as before");
    }
    return 0;
}
