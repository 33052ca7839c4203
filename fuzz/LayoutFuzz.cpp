// The layout reader: a file of any bytes gives records, in both layouts a
// page may see (aligned and byte-packed), whose texts and arrays are whole.
#include "CtrlData.h"
#include "FuzzWorld.h"
#include "KVTPage.h"
#include "plat/WStr.h"

namespace {

const WCHAR* const kPath = u"\\Layout.xml";

class LayoutPage : public CKVTPage {
public:
    explicit LayoutPage(BOOL packed) : CKVTPage(packed) {}
    using CKVTPage::m_pIXmlLoader;
};

// Touches every text and array an aligned record holds, so a wrong count or
// a text without its terminator shows.
size_t Walk(const stCtrlData& d) {
    size_t sum = d.uCtrlID;
    if (d.szLngFile) sum += wcslen(d.szLngFile);
    if (d.szSkinFile) sum += wcslen(d.szSkinFile);
    for (int i = 0; i < d.byImageNum && i < KVT_CTRL_IMAGE_MAX; ++i) sum += wcslen(d.szImageID[i]);
    for (int i = 0; i < d.byColorNum; ++i) sum += d.pTextColor[i];
    for (int i = 0; i < d.byTextNum; ++i) sum += d.pTextIndex[i];
    for (int i = 0; i < d.byMsgNum; ++i) sum += d.pCtrlMsg[i].uMsg;
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    WriteFreshFile(kPath, std::string(reinterpret_cast<const char*>(data), size));
    volatile size_t sum = 0;
    for (BOOL packed : {FALSE, TRUE}) {
        LayoutPage page(packed);
        KVTCtrlDataList* list = nullptr;
        if (FAILED(page.m_pIXmlLoader->LoadCtrlList(kPath, &list))) {
            FuzzCheck(list == nullptr, "a damaged layout gives no list");
            continue;
        }
        FuzzCheck(list != nullptr, "a layout gives a list");
        for (stCtrlData* record : *list) {
            // The id leads the record in both layouts.
            sum += record->uCtrlID;
            if (packed) continue;
            sum += Walk(*record);
            stCtrlData copy;
            FuzzCheck(page.GetCtrlXmlData(kPath, record->uCtrlID, copy), "a listed control is found by its id");
            sum += Walk(copy);
        }
    }
    return 0;
}
