// A phonebook search service for page tests: records what a page asks of it
// (AddInterfacePointer(&search, KVT_IFACE_PHONEBOOKSEARCH)), oldest first, in
// calls: "AddEntry key number", "Clear", "Reset", "GetAll", "Find query",
// "Compare key text" (texts as UTF-8). GetAll and Find hand out the entries
// of answer (null when it is empty); Compare answers compareResult.
#pragma once

#include <string>
#include <vector>

#include "KVTHostInterfaces.h"
#include "plat/Com.h"
#include "plat/WStr.h"

class CPhonebookSearchRecorder final : public plat::Uncounted<IPhonebookSearch> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv, {{IID_IPhonebookSearch, static_cast<IPhonebookSearch*>(this)}});
    }
    void AddEntry(LPCWSTR lpszKey, LPCWSTR lpszNumber) override {
        calls.push_back("AddEntry " + Utf8(lpszKey) + " " + Utf8(lpszNumber));
    }
    void Clear() override { calls.push_back("Clear"); }
    void Reset() override { calls.push_back("Reset"); }
    _pbinfo** GetAll(int* pnCount) override {
        calls.push_back("GetAll");
        return Answer(pnCount);
    }
    _pbinfo** Find(LPCWSTR lpszQuery, int* pnCount) override {
        calls.push_back("Find " + Utf8(lpszQuery));
        return Answer(pnCount);
    }
    int Compare(LPCWSTR lpszKey, LPCWSTR lpszText) override {
        calls.push_back("Compare " + Utf8(lpszKey) + " " + Utf8(lpszText));
        return compareResult;
    }

    std::vector<std::string> calls;
    std::vector<_pbinfo> answer;
    int compareResult = 0;

private:
    static std::string Utf8(LPCWSTR text) { return PlatToUtf8(text ? text : u""); }
    _pbinfo** Answer(int* pnCount) {
        m_pointers.clear();
        for (_pbinfo& entry : answer) m_pointers.push_back(&entry);
        if (pnCount) *pnCount = static_cast<int>(m_pointers.size());
        return m_pointers.empty() ? nullptr : m_pointers.data();
    }

    std::vector<_pbinfo*> m_pointers;
};
