/*
 * Loads a layout file and hands out a list of pointers to its control records, packed or aligned
 * as chosen when the loader is made. Lists are kept by resolved path, so asking again for a file
 * gives the same list without loading the layout again, and they live as long as the loader.
 */
#include "XmlLoader.h"

#include <map>
#include <memory>

#include "CtrlRecords.h"
#include "LayoutFile.h"
#include "UnitFiles.h"

namespace kvtframe {

namespace {

// Each loaded file keeps its own copies of the records, so a page that writes
// into a list it was handed changes nobody else's.
class CKVTXmlLoader final : public plat::RefCounted<IKVTXmlLoader> {
public:
    explicit CKVTXmlLoader(bool packedRecords) : m_packedRecords(packedRecords) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv, {{IID_IKVTXmlLoader, static_cast<IKVTXmlLoader*>(this)}});
    }

    HRESULT LoadCtrlList(LPCWSTR lpszXmlFile, KVTCtrlDataList** ppList) override {
        if (!ppList) return E_POINTER;
        *ppList = nullptr;
        std::u16string path = ProgramFilePath(lpszXmlFile);
        auto known = m_lists.find(path);
        if (known != m_lists.end()) {
            *ppList = &known->second->pointers;
            return S_OK;
        }
        auto layout = LoadLayout(path.c_str());
        if (!layout) return E_FAIL;
        auto list = std::make_unique<OwnedList>();
        for (const stCtrlData& record : *layout) {
            // Each record has an allocation of its own, so growth of the vector leaves the
            // addresses put in pointers valid.
            list->records.push_back(std::make_unique<CCtrlRecord>(m_packedRecords));
            stCtrlData& copy = list->records.back()->Get();
            CopyCtrlDataAs(record, copy, m_packedRecords);
            list->pointers.push_back(&copy);
        }
        *ppList = &list->pointers;
        // The move hands over ownership but leaves the OwnedList where it is, so the address
        // already given through ppList stays good.
        m_lists[path] = std::move(list);
        return S_OK;
    }

private:
    struct OwnedList {
        std::vector<std::unique_ptr<CCtrlRecord>> records;
        KVTCtrlDataList pointers;
    };
    bool m_packedRecords;
    std::map<std::u16string, std::unique_ptr<OwnedList>> m_lists;
};

}  // namespace

IKVTXmlLoader* NewXmlLoader(bool packedRecords) { return new CKVTXmlLoader(packedRecords); }

}  // namespace kvtframe
