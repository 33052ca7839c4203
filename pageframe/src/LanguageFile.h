// Language files (.lng): texts by number, UTF-16 (format in docs/formats.md).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform.h"

namespace kvtframe {

struct LanguageTexts {
    std::map<int, std::u16string> texts;
};

// Parses a language file. Lines that are not "number=text" are skipped and
// reported in the debug output, so a file of no such line gives no text.
std::shared_ptr<const LanguageTexts> ParseLanguageFile(const std::u16string& name, const std::string& bytes);

// Text nIndex of a language file (cached); false when the file or the text is
// missing (said in the debug output).
bool FindLanguageText(LPCWSTR file, int index, std::u16string& text);

void ClearLanguageCache();

}  // namespace kvtframe
