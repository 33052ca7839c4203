#include "LanguageFile.h"

#include <atomic>

#include "UnitFiles.h"

namespace kvtframe {

namespace {

std::u16string DecodeUtf16Le(const std::u16string& name, const std::string& bytes) {
    if (bytes.size() % 2 != 0)
        NKDbgPrintfW(u"KVTPageFrame: language file %s has an odd byte count; last byte ignored\r\n", name.c_str());
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<WCHAR>(static_cast<BYTE>(bytes[2 * i]) | static_cast<BYTE>(bytes[2 * i + 1]) << 8);
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    return text;
}

// "\n" stands for a line break and "\\" for a backslash; any other backslash
// stays as it is.
std::u16string Unescape(const std::u16string& raw) {
    std::u16string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size() && (raw[i + 1] == u'n' || raw[i + 1] == u'\\')) {
            out += raw[i + 1] == u'n' ? u'\n' : u'\\';
            ++i;
        } else {
            out += raw[i];
        }
    }
    return out;
}

bool ParseIndex(const std::u16string& digits, int& index) {
    if (digits.empty() || digits.size() > 9) return false;
    index = 0;
    for (WCHAR c : digits) {
        if (c < u'0' || c > u'9') return false;
        index = index * 10 + (c - u'0');
    }
    return true;
}

FileCache<LanguageTexts>& Cache() {
    static FileCache<LanguageTexts> cache(ParseLanguageFile);
    return cache;
}

// The files held on this thread, when a LanguageFilesHeld lives.
thread_local std::vector<LanguageFilesHeld::File>* t_held = nullptr;

// The files looked up on this thread in its file check scope: there a name
// is looked up once, as the cache looks a file up once there.
thread_local ScopeFinds<LanguageFilesHeld::File> t_scopeFiles;
std::atomic<uint64_t> g_clears{0};  // ClearLanguageCache calls so far

// Looks up the file a name stands for and reads its texts.
void Open(LPCWSTR name, LanguageFilesHeld::File& file) {
    file.path = ProgramFilePath(name);
    if (!file.path.empty()) file.texts = Cache().Get(file.path);
}

// The file a name stands for: held on this thread or seen in its file check
// scope (looked up at its first use there), or else looked up into `unheld`.
const LanguageFilesHeld::File& FileOf(LPCWSTR name, LanguageFilesHeld::File& unheld) {
    std::vector<LanguageFilesHeld::File>* files =
        t_held ? t_held : t_scopeFiles.Now(g_clears.load(std::memory_order_relaxed));
    if (!files) {
        Open(name, unheld);
        return unheld;
    }
    const WCHAR* asked = name ? name : u"";
    for (const LanguageFilesHeld::File& f : *files)
        if (IsName(f.name, asked)) return f;
    LanguageFilesHeld::File& f = files->emplace_back();
    f.name = asked;
    Open(name, f);
    return f;
}

}  // namespace

LanguageFilesHeld::LanguageFilesHeld() {
    if (t_held) return;
    t_held = &m_files;
    m_bOuter = true;
}

LanguageFilesHeld::~LanguageFilesHeld() {
    if (m_bOuter) t_held = nullptr;
}

std::shared_ptr<const LanguageTexts> ParseLanguageFile(const std::u16string& name, const std::string& bytes) {
    auto result = std::make_shared<LanguageTexts>();
    std::u16string text = DecodeUtf16Le(name, bytes);
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (line.empty() || line[0] == u';') continue;
        size_t eq = line.find(u'=');
        int index = 0;
        if (eq == std::u16string::npos || !ParseIndex(line.substr(0, eq), index)) {
            NKDbgPrintfW(u"KVTPageFrame: language file %s line %d is not \"number=text\"; skipped\r\n", name.c_str(),
                         lineNo);
            continue;
        }
        if (!result->texts.emplace(index, Unescape(line.substr(eq + 1))).second)
            NKDbgPrintfW(u"KVTPageFrame: language file %s line %d repeats text %d; the first one stays\r\n",
                         name.c_str(), lineNo, index);
    }
    return result;
}

const std::u16string* LanguageText(LPCWSTR file, int index, std::shared_ptr<const LanguageTexts>& keep) {
    LanguageFilesHeld::File unheld;
    const LanguageFilesHeld::File& held = FileOf(file, unheld);
    const std::u16string& path = held.path;
    if (path.empty()) {
        NKDbgPrintfW(u"KVTPageFrame: no language file named for text %d\r\n", index);
        return nullptr;
    }
    keep = held.texts;
    if (!keep) {
        NKDbgPrintfW(u"KVTPageFrame: language file %s cannot be read\r\n", path.c_str());
        return nullptr;
    }
    auto it = keep->texts.find(index);
    if (it == keep->texts.end()) {
        NKDbgPrintfW(u"KVTPageFrame: language file %s has no text %d\r\n", path.c_str(), index);
        return nullptr;
    }
    return &it->second;
}

bool FindLanguageText(LPCWSTR file, int index, std::u16string& text) {
    std::shared_ptr<const LanguageTexts> keep;
    const std::u16string* found = LanguageText(file, index, keep);
    if (found)
        text = *found;
    else
        text.clear();
    return found != nullptr;
}

void ClearLanguageCache() {
    Cache().Clear();
    g_clears.fetch_add(1);
}

}  // namespace kvtframe
