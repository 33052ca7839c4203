// Language files (.lng): texts by number, UTF-16 (format in docs/formats.md).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"

namespace kvtframe {

struct LanguageTexts {
    std::map<int, std::u16string> texts;
};

// Parses a language file. Lines that are not "number=text" are skipped and
// reported in the debug output, so a file of no such line gives no text.
std::shared_ptr<const LanguageTexts> ParseLanguageFile(const std::u16string& name, const std::string& bytes);

// Text nIndex of a language file (cached); false when the file or the text is
// missing (said in the debug output). In a file check scope a thread looks a
// name up once.
bool FindLanguageText(LPCWSTR file, int index, std::u16string& text);
// The same text where the file's texts keep it, while `keep` holds them;
// null when missing.
const std::u16string* LanguageText(LPCWSTR file, int index, std::shared_ptr<const LanguageTexts>& keep);

// While one lives on a thread, FindLanguageText there looks up and reads
// each language file name once, however many texts it takes from it (a page
// setting the texts of all its controls). Nested ones share the outermost's
// files.
class LanguageFilesHeld {
public:
    LanguageFilesHeld();
    ~LanguageFilesHeld();
    LanguageFilesHeld(const LanguageFilesHeld&) = delete;
    LanguageFilesHeld& operator=(const LanguageFilesHeld&) = delete;

    // A language file as named, its unit path ("" when it names none) and
    // its texts (null when it cannot be read).
    struct File {
        std::u16string name, path;
        std::shared_ptr<const LanguageTexts> texts;
    };

private:
    std::vector<File> m_files;
    bool m_bOuter = false;
};

void ClearLanguageCache();

}  // namespace kvtframe
