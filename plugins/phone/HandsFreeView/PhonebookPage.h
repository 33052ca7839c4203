// The phonebook page (sub page 5): the two contacts lists the parser fills
// (list 1 also handed to the host's phonebook search service, which sorts it
// and answers searches), the watch over a list that loads, dialling the
// selected row, adding it to the speed dial, and the on-screen keyboard that
// searches list 1 as the user types.
#pragma once

#include "BtListPage.h"
#include "KVTCommRecords.h"
#include "KVTKeyboard.h"
#include "KVTString.h"

class CPhonebookPage : public CBtListPage {
public:
    CPhonebookPage();
    ~CPhonebookPage() override;

    BOOL InitPage() override;
    // The tab bar, then the page's controls and the keyboard in code (when
    // the layout made none).
    BOOL CreateCtrls() override;

    void InqInfo() override;
    LRESULT OnBluetoothInfo(UINT uCode, LPARAM lValue) override;

    // The controls a list load disables (bEnable FALSE) or gives back.
    void EnableCtrlsWhenLoadList(BOOL bEnable);
    // List 2 when in sight, else list 1 when in sight.
    IKVTCtrlBase* ShownList() override;
    bool LoadMessageShown() override;

    static int m_bPhoneBookQuit;   // set by the destructor, cleared by CreateCtrls and InitPage
    static int m_bReceiveList;     // rows arrived or loading started since the last load-watch tick

protected:
    // The keyboard's keys, the list buttons, clear, search, add and the tip box.
    void OnCommand(WPARAM wParam) override;
    // The list 5188 when shown, else 5189.
    void Dial() override;
    void OnLoadWatch() override;
    // The keyboard and the search text line shown or hidden.
    void ShowKeyBD(BOOL bShow);
    // Layout 0 Latin, 1 Arabic, 2 Cyrillic: the captions; then the keyboard shown.
    void SetKeyboardLanguage(UINT uLayout);
    // Digit captions, and Latin letter captions in upper or lower case.
    void SwitchBigCase(BOOL bBig);
    // One key that types or deletes; the search runs.
    void OnKeyBdEvent(UINT uCtrlID);
    // List 1 refilled with the entries that match lpszQuery.
    void FindPhoneBook(const WCHAR* lpszQuery);
    // List 1 refilled with the service's entries (not called by the page).
    void AddPBtoRecordList(_pbinfo** ppEntries, int nCount);

private:
    void OnListItem(const BtListItem& item);
    void OnBatch(const PHONEBOOKBATCH& batch);
    void OnLoadState(int nState);
    void OnClearList(int nList);
    void StartLoading();
    // The list shown, the slider bound to it, the other list hidden.
    void SwitchToList(int nList);
    bool List2Shown();
    // The shown list's key marked and its count shown; the speed dial's
    // key enabled only over list 1's rows.
    void FollowShownList();
    // The load message shown with a text of the load texts, the animations
    // hidden, while list 1 is empty.
    void ShowLoadMessageIfEmpty(int nText);
    void HideLoadMessage();
    void AddToSpeedDial();
    void SearchKey();
    void ClearSearch();

    int m_nCurList = 255;
    CKVTString m_strSearch;
    WCHAR m_szSearch[32] = {};
    BOOL m_bBigCase = TRUE;
    BOOL m_bLoadingList = FALSE;
    int m_nKeyBDLayout = 0;
    int m_nPhoneLoadState = 255;
    kvtpage::CKeyboard m_keyboard;
    // The load watch's ticks outside a load and its quiet ticks within one:
    // each page object counts its own.
    int m_nIdleTicks = 0;
    int m_nQuietTicks = 0;
};
