// The voice link's five screens, each a page of its own on the container's
// class (VoiceLinkView.h): built from its layout, bound to a parser object of
// its own, which it asks for its data when it starts, and filled from the
// WM_KVTSYNCINFO records that answer. Keys of their buttons reach the
// container; a touched list row goes back to the parser with SendData.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "KVTSyncParser.h"
#include "VoiceLinkView.h"

// Controls the screens address, all from their layouts.
namespace voicelink {
enum : UINT {
    kMenuHeading = 7057,  // disabled when the menu starts
    kMenuKey0 = 7058,     // 7058-7061: soft keys 0-3
    kUSBKey0 = 6914,      // 6914-6917
    kUSBPicture = 6918,
    kUSBLine3 = 6919,
    kUSBLine2 = 6920,
    kUSBLine1 = 6921,
    kUSBLine5 = 6922,
    kVoiceList = 6992,
    kVoiceLine4 = 6993,
    kVoicePicture = 6994,
    kPhoneLine4 = 7024,
    kPhoneTimer = 7025,
    kPhoneKey0 = 7038,  // 7038-7041
    kPhoneCallKey1 = 7044,  // enabled during a call
    kPhoneCallKey2 = 7045,
    kPhonePicture = 7048,  // its layout entry lists the three call pictures
    kHistoryList = 6948,
    kHistoryScroll = 6951,
    kHistoryIcon1 = 6952,  // 6952-6956: first icon of rows 0-4
    kHistoryIcon2 = 6958,  // 6958-6962: second icon
    kHistoryKey0 = 6964,   // 6964-6967
};
constexpr int kKeyCount = 4;   // keys 0-3 of a SYNCSOFTKEYS row are shown
constexpr int kListRows = 5;   // rows 0-4 of a SYNCLISTINFO are shown
constexpr int kNoImage = 10000;

// A text of a record, to its zero within its array.
std::u16string RecordText(const WCHAR (&text)[SYNC_TEXT_LEN]);
// An image id from a record's number; no image for a number no id can be.
int ImageId(long long nNumber);
}  // namespace voicelink

// What every screen does alike: its start-up in one of two orders, its
// requests, the parser's reports routed to its handler, and the key row.
class CKVTSyncScreen : public CVoiceLinkView {
public:
    // A request of QueryCommInfo: (code, param).
    using Request = std::pair<UINT, UINT>;

    ~CKVTSyncScreen() override;
    // The layout built (before or after the parser is bound, as the screen
    // starts), the screen's own set-up, then its requests; TRUE.
    BOOL InitPage() override;
    // WM_KVTSYNCINFO with a record goes to OnSyncInfo; 0 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // 0: the screens pass keys to the container.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Sends the screen's requests to its parser (none without one).
    virtual void QueryCommInfo();

protected:
    // bLayoutLate: the parser is bound before the layout is named and the
    // framework's InitPage runs a second time to build it.
    CKVTSyncScreen(LPCWSTR lpszLayout, std::vector<Request> requests, bool bLayoutLate = false);

    virtual void SetUp() {}
    // A report with a record (never null).
    virtual void OnSyncInfo(UINT uCode, const void* pRecord) = 0;

    // Keys 0-3 of the record on the buttons from uFirstKey: shown or hidden
    // by the row's flag, each drawn as an icon or with its label.
    void ShowKeyRow(const SYNCSOFTKEYS& keys, UINT uFirstKey);
    // Line 0 as the page title; bBlankWhenEmpty: " " for an empty line.
    void ShowTitle(const SYNCTEXTLINES& lines, bool bBlankWhenEmpty);
    // The title, and line 4 on a control (both also when empty).
    void ShowTitleAndLine4(const SYNCTEXTLINES& lines, UINT uLine4);
    // A one-image LoadImage from a skin; a number no image has loads none.
    void LoadPicture(UINT uCtrlID, LPCWSTR lpszSkin, long long nNumber);
    // A touched row of a list: key 0 pressed and released to the host, then
    // the list's selected row (0 without the list) sent to the parser with
    // the list kind and the reselect flag; the row sent.
    int SendTouchedRow(UINT uListID, int nKind, int nRememberedRow);

private:
    const LPCWSTR m_lpszLayout;
    const std::vector<Request> m_requests;
    const bool m_bLayoutLate;
};

// The main menu: four soft keys (code 8); only their visibility and colours.
class CKVTSyncMenuView : public CKVTSyncScreen {
public:
    CKVTSyncMenuView();
    void QueryCommInfo() override;

protected:
    void OnSyncInfo(UINT uCode, const void* pRecord) override;
};

// The USB media screen: key row, title and four text lines, a picture.
class CKVTSyncUSBPage : public CKVTSyncScreen {
public:
    CKVTSyncUSBPage();

protected:
    void OnSyncInfo(UINT uCode, const void* pRecord) override;
};

// The voice command list: the list, text line 4 and a picture.
class CKVTSyncVoicePage : public CKVTSyncScreen {
public:
    CKVTSyncVoicePage();
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    void SetUp() override;
    void OnSyncInfo(UINT uCode, const void* pRecord) override;

private:
    void ShowList(const SYNCLISTINFO& list);
};

// The phone call screen: key row, title, text line 4, the call timer and
// picture, the two call buttons.
class CKVTSynPhonePage : public CKVTSyncScreen {
public:
    CKVTSynPhonePage();

protected:
    void OnSyncInfo(UINT uCode, const void* pRecord) override;

private:
    void ShowCall(const SYNCPHONEINFO& call);
};

// The call history: a two-column list with two icons a row, key row, title.
// It remembers the row the parser last selected.
class CKVTSyncCallHistoryPage : public CKVTSyncScreen {
public:
    CKVTSyncCallHistoryPage();
    // Reports as the other screens, then every message to the framework.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    void SetUp() override;
    void OnSyncInfo(UINT uCode, const void* pRecord) override;

private:
    void ShowList(const SYNCLISTINFO& list);

    int m_nSelectedRow = -1;  // the row the parser last selected
};
