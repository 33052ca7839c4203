// The language reader: a file of any bytes gives texts that end.
#include "FuzzWorld.h"
#include "KVTPage.h"
#include "plat/WStr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    const WCHAR* const path = u"\\Texts.lng";
    WriteFreshFile(path, std::string(reinterpret_cast<const char*>(data), size));
    CKVTPage page;
    volatile size_t sum = 0;
    for (int index : {0, 1, 2, 3, 9, 10, 99, -1, 2147483647}) {
        LPCWSTR text = page.GetLanguageFileText(path, index);
        FuzzCheck(text != nullptr, "a text is never null");
        sum += wcslen(text);
    }
    return 0;
}
