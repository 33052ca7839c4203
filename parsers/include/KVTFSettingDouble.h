// A recording double of the factory settings parser: one object answering
// IKVTFSetting, IKVTFSettingEx and IKVTEventSource; "OnKeyDown",
// "OnKeyHold", "OnKeyUp" (key), "ReadData" (item, length).
//
// What it reads is a toggle table shared by every double made after
// Register (a page binds its own double and reads at once, so a test sets
// the table before the page is made): the 32 states, the count of toggles in
// use and a button table of any length. The release of a toggle's key
// (OnKeyUp) flips that toggle's state before it returns, as the parser does.
// The events of codes 1-4 are sent with the Send operations.
//
//   auto table = CKVTFSettingDouble::Register();
//   table->buttons = {table->Button(3, 40, 255, 0, 0, u"Mute")};
//   ... the page made ...
//   kit.Parser<CKVTFSettingDouble>()->SendUnlock(1);
#pragma once

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <string>

#include "KVTFSettingParser.h"
#include "KVTTypedDouble.h"

class CKVTFSettingDouble : public CKVTTypedDouble<IKVTFSetting, IKVTFSettingEx> {
public:
    static constexpr const CLSID& kClassId = CLSID_KVTFSetting;

    // What the doubles read; set on the test's thread between the pages' calls.
    struct Table {
        int32_t states[FSETTING_TOGGLES] = {};
        int32_t count = FSETTING_TOGGLES;
        FSETTINGBUTTONTABLE buttons;
        bool bNullTable = false;  // ReadData(2) gives a null table
        bool bWithoutEx = false;  // the doubles made from now on answer no IKVTFSettingEx

        // A toggle's record; a caption of more than 7 characters points to a
        // copy the table keeps (capacity 15 or more), a shorter one lies in
        // place (capacity 7).
        FSETTINGBUTTON Button(int32_t nIndex, int32_t nKey, int32_t nRed, int32_t nGreen, int32_t nBlue,
                              const std::u16string& caption) {
            FSETTINGBUTTON button = {};
            button.nIndex = nIndex;
            button.nKey = nKey;
            button.nRed = nRed;
            button.nGreen = nGreen;
            button.nBlue = nBlue;
            SetFSettingCaption(button, captions.emplace_back(caption));
            return button;
        }
        std::list<std::u16string> captions;  // the pointed-to captions
    };

    explicit CKVTFSettingDouble(std::shared_ptr<Table> table = std::make_shared<Table>())
        : CKVTTypedDouble(kClassId, IID_IKVTFSetting, IID_IKVTFSettingEx), m_table(std::move(table)),
          m_bWithoutEx(m_table->bWithoutEx) {}

    // Makes the class creatable; every double made from now on reads the
    // returned table.
    static std::shared_ptr<Table> Register() {
        auto table = std::make_shared<Table>();
        kvtparsers::RegisterParserDouble(kClassId, [table]() -> IUnknown* {
            return static_cast<IKVTEventSource*>(new CKVTFSettingDouble(table));
        });
        return table;
    }

    HRESULT OnKeyDown(UINT uKeyID) override { return Recorded("OnKeyDown", {uKeyID}); }
    HRESULT OnKeyHold(UINT uKeyID) override { return Recorded("OnKeyHold", {uKeyID}); }
    HRESULT OnKeyUp(UINT uKeyID) override {
        for (const FSETTINGBUTTON& button : m_table->buttons)
            if (button.nKey == static_cast<int32_t>(uKeyID) && button.nIndex >= 0 && button.nIndex < FSETTING_TOGGLES)
                m_table->states[button.nIndex] = !m_table->states[button.nIndex];
        return Recorded("OnKeyUp", {uKeyID});
    }
    BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) override {
        Record("ReadData", {uItem, uLength});
        if (!pBuffer) return FALSE;
        const FSETTINGBUTTONTABLE* pTable = m_table->bNullTable ? nullptr : &m_table->buttons;
        switch (uItem) {
        case FSETTINGDATA_TOGGLES: return Copy(pBuffer, uLength, m_table->states);
        case FSETTINGDATA_COUNT: return Copy(pBuffer, uLength, m_table->count);
        case FSETTINGDATA_BUTTONS: return Copy(pBuffer, uLength, pTable);
        default: return FALSE;
        }
    }

    // The parser's reports, to the pages registered with this double.
    void SendStates() {
        SendEvent(WM_KVTFSETTINGINFO, WPARAM_FSETTING_TOGGLES, reinterpret_cast<LPARAM>(m_table->states));
    }
    void SendCount(int32_t nCount) {
        SendEvent(WM_KVTFSETTINGINFO, WPARAM_FSETTING_TABCOUNT, reinterpret_cast<LPARAM>(&nCount));
    }
    void SendButton(const FSETTINGBUTTON& button) {
        SendEvent(WM_KVTFSETTINGINFO, WPARAM_FSETTING_BUTTON, reinterpret_cast<LPARAM>(&button));
    }
    void SendUnlock(int nUnlocked) { SendEvent(WM_KVTFSETTINGINFO, WPARAM_FSETTING_UNLOCK, nUnlocked); }

protected:
    bool QueryOwnInterface(REFIID riid, void** ppv) override {
        if (m_bWithoutEx && riid == IID_IKVTFSettingEx) return false;
        return CKVTTypedDouble::QueryOwnInterface(riid, ppv);
    }

private:
    template <class T>
    static BOOL Copy(void* pBuffer, UINT uLength, const T& value) {
        std::memcpy(pBuffer, &value, std::min<size_t>(uLength, sizeof value));
        return TRUE;
    }

    std::shared_ptr<Table> m_table;
    const bool m_bWithoutEx;
};
