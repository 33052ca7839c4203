#include "XmlLoader.h"

#include <atomic>
#include <map>
#include <memory>

#include "LayoutFile.h"
#include "UnitFiles.h"

namespace kvtframe {

namespace {

// Each loaded file keeps its own copies of the records, so a page that writes
// into a list it was handed changes nobody else's.
class CKVTXmlLoader final : public IKVTXmlLoader {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IKVTXmlLoader) {
            *ppv = static_cast<IKVTXmlLoader*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_ref; }
    ULONG Release() override {
        ULONG left = --m_ref;
        if (left == 0) delete this;
        return left;
    }

    HRESULT LoadCtrlList(LPCWSTR lpszXmlFile, KVTCtrlDataList** ppList) override {
        if (!ppList) return E_POINTER;
        *ppList = nullptr;
        std::u16string path = ResolveUnitName(lpszXmlFile);
        auto known = m_lists.find(path);
        if (known != m_lists.end()) {
            *ppList = &known->second->pointers;
            return S_OK;
        }
        auto layout = LoadLayout(path.c_str());
        if (!layout) return E_FAIL;
        auto list = std::make_unique<OwnedList>();
        for (const auto& record : layout->ctrls) {
            list->records.push_back(std::make_unique<stCtrlData>());
            CopyCtrlData(*record, *list->records.back());
            list->pointers.push_back(list->records.back().get());
        }
        *ppList = &list->pointers;
        m_lists[path] = std::move(list);
        return S_OK;
    }

private:
    struct OwnedList {
        std::vector<std::unique_ptr<stCtrlData>> records;
        KVTCtrlDataList pointers;
    };
    std::atomic<ULONG> m_ref{1};
    std::map<std::u16string, std::unique_ptr<OwnedList>> m_lists;
};

}  // namespace

IKVTXmlLoader* NewXmlLoader() { return new CKVTXmlLoader; }

}  // namespace kvtframe
