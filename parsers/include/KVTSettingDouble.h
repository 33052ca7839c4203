// A recording double of the settings parser: one object answering
// IKVTSetting, IKVTSettingEx and IKVTEventSource, recording every call
// ("OnKeyDown", "SendData", "ReadData", "RequestInfo") with its arguments
// (a record sent by pointer as its bytes).
//
// What it reads and answers is shared by every double of the class made
// after Register (every settings page object binds one of its own, so a test
// sets them before the pages are made): ReadData copies the bytes a test set
// for the item (at most the size asked) and gives TRUE, FALSE for an item
// without bytes; RequestInfo sends the answer a test set for the item at once,
// inside the call, to the pages registered with that double.
//
//   auto answers = CKVTSettingDouble::Register();
//   answers->SetReadData(0, bytes);
//   answers->SetAnswer(WPARAM_SETTING_SYSINFO, KVTItem::Record(info));
//   kit.Parser<CKVTSettingDouble>()->Calls();
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "KVTCommRecords.h"
#include "KVTItem.h"
#include "KVTRecordingParser.h"
#include "KVTSettingParser.h"

class CKVTSettingDouble : public CKVTRecordingParser, public IKVTSetting, public IKVTSettingEx {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTSetting;

    // The items the doubles read and answer, set by a test.
    class Answers {
    public:
        void SetReadData(UINT uCode, std::vector<BYTE> bytes) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_readData[uCode] = std::move(bytes);
        }
        void SetAnswer(UINT uCode, KVTItem item) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_answers.insert_or_assign(uCode, std::move(item));
        }
        // Copies the item's bytes into pBuffer (at most uSize); false without.
        bool Read(UINT uCode, void* pBuffer, UINT uSize) const {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_readData.find(uCode);
            if (it == m_readData.end() || !pBuffer) return false;
            std::memcpy(pBuffer, it->second.data(), std::min<size_t>(uSize, it->second.size()));
            return true;
        }
        // The answer to a request of the item, copied; false without.
        bool Answer(UINT uCode, KVTItem& item) const {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_answers.find(uCode);
            if (it == m_answers.end()) return false;
            item = it->second;
            return true;
        }

    private:
        mutable std::mutex m_mutex;
        std::map<UINT, std::vector<BYTE>> m_readData;
        std::map<UINT, KVTItem> m_answers;
    };

    explicit CKVTSettingDouble(std::shared_ptr<const Answers> answers = std::make_shared<Answers>())
        : CKVTRecordingParser(kClassId), m_answers(std::move(answers)) {}

    // Makes the class creatable; every double made from now on reads and
    // answers from the returned set.
    static std::shared_ptr<Answers> Register() {
        auto answers = std::make_shared<Answers>();
        kvtparsers::RegisterParserDouble(kClassId, [answers]() -> IUnknown* {
            return static_cast<IKVTEventSource*>(new CKVTSettingDouble(answers));
        });
        return answers;
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }

    HRESULT OnKeyDown(UINT uKeyID) override { return Recorded("OnKeyDown", {uKeyID}); }
    HRESULT OnKeyHold(UINT uKeyID) override { return Recorded("OnKeyHold", {uKeyID}); }
    HRESULT OnKeyUp(UINT uKeyID) override { return Recorded("OnKeyUp", {uKeyID}); }
    // The palette cell (SETTINGSEND_LIGHTPOS) and the date and time
    // (SETTINGSEND_DATETIME) are recorded as their records.
    HRESULT SendData(UINT uCode, WPARAM wParam, LPARAM lParam) override {
        if (uCode == SETTINGSEND_LIGHTPOS || uCode == SETTINGSEND_DATETIME) {
            Record("SendData", {uCode, static_cast<long long>(wParam)},
                   {uCode == SETTINGSEND_LIGHTPOS ? RecordOf(reinterpret_cast<const LIGHTPOSINFO*>(lParam))
                                                  : RecordOf(reinterpret_cast<const TIMESETINFO*>(lParam))});
            return S_OK;
        }
        return Recorded("SendData", {uCode, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    }
    BOOL ReadData(UINT uCode, void* pBuffer, UINT uSize) override {
        Record("ReadData", {uCode, uSize});
        return m_answers->Read(uCode, pBuffer, uSize);
    }
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        Record("RequestInfo", {uCode, uParam});
        KVTItem item;
        if (m_answers->Answer(uCode, item)) SendEvent(WM_KVTSETTINGINFO, uCode, item.Param());
        return S_OK;
    }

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

    std::shared_ptr<const Answers> m_answers;
};
