// A recording double of the settings parser: one object answering
// IKVTSetting, IKVTSettingEx and IKVTEventSource, recording every call
// ("OnKeyDown", "SendData", "ReadData", "RequestInfo") with its arguments.
// ReadData has nothing to read: it leaves the buffer and gives FALSE.
//
//   kit.AddParser<CKVTSettingDouble>();
//   kit.Parser<CKVTSettingDouble>()->Calls();
#pragma once

#include "KVTRecordingParser.h"
#include "KVTSettingParser.h"

class CKVTSettingDouble : public CKVTRecordingParser, public IKVTSetting, public IKVTSettingEx {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTSetting;
    CKVTSettingDouble() : CKVTRecordingParser(kClassId) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }

    HRESULT OnKeyDown(UINT uKeyID) override { return Recorded("OnKeyDown", {uKeyID}); }
    HRESULT OnKeyHold(UINT uKeyID) override { return Recorded("OnKeyHold", {uKeyID}); }
    HRESULT OnKeyUp(UINT uKeyID) override { return Recorded("OnKeyUp", {uKeyID}); }
    HRESULT SendData(UINT uCode, WPARAM wParam, LPARAM lParam) override {
        return Recorded("SendData", {uCode, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
    BOOL ReadData(UINT uCode, void*, UINT uSize) override {
        Record("ReadData", {uCode, uSize});
        return FALSE;
    }
    HRESULT RequestInfo(UINT uCode, UINT uParam) override { return Recorded("RequestInfo", {uCode, uParam}); }

protected:
    bool QueryOwnInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IKVTSetting) *ppv = static_cast<IKVTSetting*>(this);
        else if (riid == IID_IKVTSettingEx) *ppv = static_cast<IKVTSettingEx*>(this);
        else return false;
        return true;
    }

private:
    HRESULT Recorded(const char* name, std::vector<long long> args) {
        Record(name, std::move(args));
        return S_OK;
    }
};
