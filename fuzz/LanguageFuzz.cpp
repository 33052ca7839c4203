// The language reader: a file of any bytes gives texts, and the same text
// each time it is asked for.
#include "FuzzWorld.h"
#include "KVTPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    const WCHAR* const path = u"\\Texts.lng";
    WriteFreshFile(path, std::string(reinterpret_cast<const char*>(data), size));
    CKVTPage page;
    volatile size_t sum = 0;
    for (int index : {0, 1, 2, 3, 9, 10, 99, -1, 2147483647}) {
        const std::u16string text = page.GetLanguageFileText(path, index);
        FuzzCheck(page.GetLanguageFileText(path, index) == text, "a text read again is the same");
        sum += text.size();
    }
    return 0;
}
