// The base of a typed recording double: a CKVTRecordingParser that also
// answers one parser interface, whose operations the double implements by
// recording them (Recorded). The typed doubles of the parsers derive from it:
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

template <class Interface>
class CKVTTypedDouble : public CKVTRecordingParser, public Interface {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }

protected:
    CKVTTypedDouble(REFCLSID clsid, REFIID iid) : CKVTRecordingParser(clsid), m_iid(iid) {}

    bool QueryOwnInterface(REFIID riid, void** ppv) override {
        if (riid != m_iid) return false;
        *ppv = static_cast<Interface*>(this);
        return true;
    }
    HRESULT Recorded(const char* name, std::vector<long long> args = {}, std::vector<std::vector<BYTE>> records = {}) {
        Record(name, std::move(args), std::move(records));
        return S_OK;
    }

private:
    IID m_iid;
};

// The three key operations of every key parser, recorded as "OnKeyDown",
// "OnKeyHold" and "OnKeyUp" with the key id.
#define KVT_DOUBLE_KEYS                                                                 \
    HRESULT OnKeyDown(UINT uKeyID) override { return Recorded("OnKeyDown", {uKeyID}); } \
    HRESULT OnKeyHold(UINT uKeyID) override { return Recorded("OnKeyHold", {uKeyID}); } \
    HRESULT OnKeyUp(UINT uKeyID) override { return Recorded("OnKeyUp", {uKeyID}); }
