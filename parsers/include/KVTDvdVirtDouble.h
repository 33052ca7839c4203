// A recording double of the virtual disc parser: one object answering
// IKVTDvdVirt, IKVTDvdVirtEx and IKVTEventSource; "OnKeyDown", "OnKeyHold",
// "OnKeyUp", "SendCmd" (command, two values), "RequestInfo" (code),
// "ReadData" (item, length). ReadData copies the bytes a test set for the
// item (SetData; at most the caller's length) and gives TRUE; for an item
// without bytes it leaves the buffer and gives FALSE.
//
//   kit.AddParser<CKVTDvdVirtDouble>();
//   kit.Parser<CKVTDvdVirtDouble>()->SetData(DVDVIRTDATA_DISC, 3);
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "KVTDvdVirtParser.h"
#include "KVTTypedDouble.h"

class CKVTDvdVirtDouble : public CKVTTypedDouble<IKVTDvdVirt, IKVTDvdVirtEx> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTDvdVirt;
    CKVTDvdVirtDouble() : CKVTTypedDouble(kClassId, IID_IKVTDvdVirt, IID_IKVTDvdVirtEx) {}

    KVT_DOUBLE_KEYS
    HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) override {
        return Recorded("SendCmd", {uCmd, nValue1, nValue2});
    }
    HRESULT RequestInfo(UINT uCode) override { return Recorded("RequestInfo", {uCode}); }
    BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) override {
        Record("ReadData", {uItem, uLength});
        std::lock_guard<std::mutex> lock(m_dataMutex);
        auto it = m_data.find(uItem);
        if (it == m_data.end() || !pBuffer) return FALSE;
        std::memcpy(pBuffer, it->second.data(), std::min<size_t>(uLength, it->second.size()));
        return TRUE;
    }

    // The bytes ReadData gives for an item from now on.
    void SetData(UINT uItem, std::vector<BYTE> bytes) {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        m_data[uItem] = std::move(bytes);
    }
    void SetData(UINT uItem, int32_t nValue) { SetData(uItem, RecordOf(&nValue)); }
    void SetData(UINT uItem, const DVDVIRTWORKSTATUS& status) { SetData(uItem, RecordOf(&status)); }

private:
    std::mutex m_dataMutex;
    std::map<UINT, std::vector<BYTE>> m_data;
};
