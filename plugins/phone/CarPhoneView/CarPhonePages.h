// The car phone's sub pages, each a CKVTCarBtBase with its own layout and
// skin (CarPhoneView.h).
#pragma once

#include "CarPhoneView.h"
#include "KVTCommRecords.h"
#include "KVTPhoneSubPages.h"

// Sub page 3 (also asked as 1): the number dialled and up to two calls. The
// car phone dials; the page shows what the parser reports.
class CDialPage : public kvtphone::CSubPage<CKVTCarBtBase> {
public:
    CDialPage();
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;
    // Hides or shows the hang-up tip group.
    void ShowHangUpTip(BOOL bShow);

protected:
    void OnCommand(WPARAM wParam) override;

private:
    void OnCallState(const CARBTCALLSTATE& state);
    void OnCallTime(const CARBTCALLTIME* pTime);
    void OnDialInfo(const CARBTDIALINFO* pInfo);
};

// Sub page 6: the 16 speed-dial entries in two tabs of eight.
class CSpeedDialPage : public kvtphone::CSubPage<CKVTCarBtBase> {
public:
    CSpeedDialPage();
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;

protected:
    void OnCommand(WPARAM wParam) override;
    void ShowContactDialog(BOOL bShow);
    // Shows speed-dial tab byTab (0: entries 1-8, 1: 9-16) and binds the
    // used entries' keys.
    void TurnTab(BYTE byTab);

private:
    // Position k of the tab shown with an entry: its mark, and its keys
    // bound when asked.
    void ShowEntry(int k, const CARBTSPEEDDIALENTRY& entry, bool bBindKeys);
    // Its buttons and labels only: name, number, call button.
    void ShowEntryButtons(int k, const CARBTSPEEDDIALENTRY& entry);

    BYTE m_byTab = 0;
    CARBTSPEEDDIAL m_table = {};
};
