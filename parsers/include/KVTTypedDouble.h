// The base of a typed recording double: a CKVTRecordingParser that also
// answers a parser interface (and the parser's further interfaces, More),
// whose operations the double implements by recording them (Recorded). The
// typed doubles of the parsers derive from it:
//
//   class CKVTWifiDouble : public CKVTTypedDouble<IKVTWifiInfo> {
//   public:
//       static constexpr const CLSID& kClassId = CLSID_KVTWifiInfo;
//       CKVTWifiDouble() : CKVTTypedDouble(kClassId, IID_IKVTWifiInfo) {}
//       HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }
//   };
//
// A simulated device's parser object derives from the double and forwards
// what the device answers (KVTSimDevice.h).
#pragma once

#include <utility>

#include "KVTRecordingParser.h"

template <class Interface, class... More>
class CKVTTypedDouble : public CKVTRecordingParser, public Interface, public More... {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }

protected:
    // The class id, then the ids of Interface and More... in order.
    template <class... Iids>
    CKVTTypedDouble(REFCLSID clsid, REFIID iid, const Iids&... more) : CKVTRecordingParser(clsid), m_iids{iid, more...} {
        static_assert(sizeof...(Iids) == sizeof...(More), "one interface id for each interface");
    }

    bool QueryOwnInterface(REFIID riid, void** ppv) override { return Answer<Interface, More...>(riid, ppv, 0); }
    HRESULT Recorded(const char* name, std::vector<long long> args = {}, std::vector<std::vector<BYTE>> records = {}) {
        Record(name, std::move(args), std::move(records));
        return S_OK;
    }
    // A call whose argument points to a T: recorded with the record's bytes
    // in place of the pointer.
    template <class T>
    HRESULT RecordedWith(const char* name, long long first, const void* record, long long last) {
        return Recorded(name, {first, 0, last}, {RecordOf(static_cast<const T*>(record))});
    }

private:
    template <class I, class... Rest>
    bool Answer(REFIID riid, void** ppv, size_t index) {
        if (riid == m_iids[index]) {
            *ppv = static_cast<I*>(this);
            return true;
        }
        if constexpr (sizeof...(Rest) > 0) return Answer<Rest...>(riid, ppv, index + 1);
        return false;
    }

    IID m_iids[1 + sizeof...(More)];
};

// The three key operations of every key parser, recorded as "OnKeyDown",
// "OnKeyHold" and "OnKeyUp" with the key id.
#define KVT_DOUBLE_KEYS                                                                 \
    HRESULT OnKeyDown(UINT uKeyID) override { return Recorded("OnKeyDown", {uKeyID}); } \
    HRESULT OnKeyHold(UINT uKeyID) override { return Recorded("OnKeyHold", {uKeyID}); } \
    HRESULT OnKeyUp(UINT uKeyID) override { return Recorded("OnKeyUp", {uKeyID}); }
