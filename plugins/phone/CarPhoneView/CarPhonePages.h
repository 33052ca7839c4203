// The car phone's sub pages, each a CKVTCarBtBase with its own layout and
// skin (CarPhoneView.h).
#pragma once

#include <string>
#include <vector>

#include "CarPhoneView.h"
#include "KVTCommRecords.h"
#include "KVTMcuCommParser.h"
#include "KVTSubPage.h"

// Sub page 3 (also asked as 1): the number dialled and up to two calls. The
// car phone dials; the page shows what the parser reports.
class CDialPage : public CKVTSubPage<CKVTCarBtBase> {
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
    // The hang-up button offered while it has a call to end or a number to
    // empty.
    void EnableHangUp();

    bool m_bTyped = false;  // a number typed, as last reported
};

// Sub page 6: the 16 speed-dial entries in two tabs of eight.
class CSpeedDialPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    CSpeedDialPage();
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;

protected:
    void OnCommand(WPARAM wParam) override;
    void ShowContactDialog(BOOL bShow);
    // The dialog of a call button names the entry at place k it calls.
    void NameCalledEntry(int k);
    // Shows speed-dial tab byTab (0: entries 1-8, 1: 9-16) and binds the
    // used entries' keys.
    void TurnTab(BYTE byTab);

private:
    // Position k of the tab shown with an entry: its buttons and its mark.
    void ShowEntry(int k, const CARBTSPEEDDIALENTRY& entry);
    // Its buttons and labels only: name, number, call button, and a used
    // entry's keys bound.
    void ShowEntryButtons(int k, const CARBTSPEEDDIALENTRY& entry);

    BYTE m_byTab = 0;
    CARBTSPEEDDIAL m_table = {};
};

// Sub page 2: the music the paired phone plays through the car, from the
// microcontroller's parser, which the page binds itself: play state, track
// counter, times and progress, texts, device names and the transport keys
// the car reports, five a page from seven keys on.
class CMusicPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    CMusicPage();
    ~CMusicPage() override;
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    void InqInfo() override;
    // The microcontroller's reports; the car phone's are not this page's.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // One music report (a WM_KVTMCUCOMMINFO code); 0.
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;
    // A refresh takes the language again.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Its transport keys, which go to the microcontroller.
    bool TakesButtonState(UINT uCtrlID) override;

protected:
    // The key pages' buttons.
    void OnCommand(WPARAM wParam) override;
    // A transport key sent to the microcontroller (26, key, state); a button
    // without a key goes to the base class.
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateCarBtPlayInfo(const CARUSB_PlayInfo& info);
    void UpdateCarBTState(const CARUSB_STATE& state);
    void UpdateID3(const CARUSB_PlayInfo& info);
    void UpdateCarBtDeviceName(const CARBTDEVICENAME& names);
    void UpdateCarBTKeyShow(const CARMEDIAKEYSTATE& keys);
    // The current time on both time labels, or empty ones when not valid.
    void CheckTheTime(const PLAYTIME& time);
    // Loads image entry nEntry of an indicator's layout entry (-1: no image);
    // an entry of fewer than three ids keeps the image.
    void LoadIndicator(UINT uCtrlID, int nEntry);
    // Lays the key list out on its pages and shows the current one.
    void MoveKeyCtrlToTab();

    CKVTParserLink<IKVTMcuComm> m_mcuComm;
    std::vector<UINT> m_vtKeys;  // the keys the car reports, in display order
    int m_nKeyPage = 0;
    int m_nKeyPages = 1;
};

// What the phonebook and call log pages share: lists the parser fills row by
// row, told which rows are on screen (SetListPos) and which was chosen
// (SelectListItem).
class CCarBtListPage : public CKVTSubPage<CKVTCarBtBase> {
public:
    // A list let go, dragged or tapped; the rest as the base class.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    // The page keys and the scroll bar of the list shown; the label that
    // says an empty list is empty, with its text of "CarPhoneView.lng".
    struct Furniture {
        UINT uPageUp, uScrollBar, uPageDown, uEmptySaid;
        int nEmptyText;
    };
    explicit CCarBtListPage(Furniture furniture) : m_furniture(furniture) {}

    // The parser's number and the control of the list shown.
    virtual int CurList() const = 0;
    virtual UINT CurListCtrl() const = 0;
    // Whether a WM_VSCROLL from this control ends a scroll of the list.
    virtual bool IsScroller(UINT uCtrlID) const = 0;

    // The list shown's top row reported to the parser.
    void ReportTop();
    // A page up (bDown false) or down of the list shown, then reported.
    void StepPage(bool bDown);
    // Two columns of 250 on a list.
    void AddColumns(UINT uListID);
    // The scroll bar follows the list and the list the scroll bar.
    void BindScrollBar(UINT uSliderID, UINT uListID);
    // The list's rows made the parser's count, taken within 0..kMaxListRows,
    // deleting from the end or appending empty rows; the list shown says
    // when it is empty.
    void ResizeList(UINT uListID, LPARAM lCount);
    // Shows or hides the label that says the list shown is empty.
    void SayEmpty(bool bEmpty);
    // The page keys and the scroll bar show only while the list shown has
    // rows to move: an empty list (no phone, no calls) offers none.
    void FollowRows();
    // A row report put on a list: column 0 the first text that is not empty
    // of the name, +1568, +1048, +528, +2088, data -1; column 1 the text
    // given when not null. FALSE for a row at or beyond the row count.
    bool ShowRow(UINT uListID, const CARBTLISTITEM& item, const std::u16string* pColumn1 = nullptr);

private:
    Furniture m_furniture;
};

// Sub page 4: the phonebook the car phone keeps, a list filled row by row,
// ten letter-group buttons and a contact pop-up.
class CPhonebookPage : public CCarBtListPage {
public:
    CPhonebookPage();
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;

    // The contact pop-up shown or hidden.
    void ShowTipWindow(BOOL bShow);
    // The first group (0-27) whose first row is the list's top row and which
    // holds contacts; -1 for none.
    int GetCurZimu();
    // Scrolls to group nGroup: 0 when the group is empty or starts beyond
    // the list; 1 when done, and for a group above 27 or without the list.
    int SearchToZimu(int nGroup);

protected:
    void OnCommand(WPARAM wParam) override;
    int CurList() const override { return 0; }
    UINT CurListCtrl() const override;
    bool IsScroller(UINT uCtrlID) const override;

private:
    // A letter button of groups nLow-nHigh: from the group after the current
    // one (or nLow), the first that can be reached.
    void OnLetterButton(int nLow, int nHigh);
    void OnIndex(const CARBTPBINDEX& index);
    void OnDetails(const CARBTLISTITEM& item);

    int m_nCurFirstZimu = -1;
    CARBTPBINDEX m_index = {};
};

// Sub page 5: the three call lists, one shown at a time, each row with the
// contact and the call's date and time.
class CCallLogPage : public CCarBtListPage {
public:
    CCallLogPage();
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    void InqInfo() override;
    LRESULT OnKVTCarBTInfo(UINT uCode, LPARAM lValue) override;

    // "21st Jan. 08:05": the day, the month's text (none outside 1-12), the
    // hour and the minute, a minute of 0 with seconds counting as 1.
    static std::u16string FormatCallDate(const CARBTLISTITEM& item);

protected:
    void OnCommand(WPARAM wParam) override;
    int CurList() const override { return m_nCurList; }
    UINT CurListCtrl() const override;
    bool IsScroller(UINT uCtrlID) const override;

private:
    // Shows list nList (1-3) with the scroll bar, asks for its count and
    // reports its top row.
    void SelectList(int nList);

    int m_nCurList = 1;
};
