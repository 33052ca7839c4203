// The iPod plug-in (page id 7): the page of an iPod connected to the unit.
// It shows the play state, the track with its time, texts and artwork, a
// six-row browsing list and the iPod's menus, and a keypad for typing a
// number. Its controls are made in code; the iPod parser reports with
// WM_KVTIPODINFO, handled under the plug-in lock.
#pragma once

#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTIpodParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTString.h"

#define PAGEID_IPOD 7
#define IPOD_LANGUAGE u"iPod.lng"

// The controls the page reads or changes after making them.
namespace dock {
enum : UINT {
    kKeypadBtn = 2071,  // host key 68; in mode 2 opens the keypad
    kTopBtn8 = 2057,
    kTopBtn7 = 2056,
    kTopBtn6 = 2054,
    kList = 2058,
    kListSlider = 2059,
    kProgress = 2060,
    kTotalLabel = 2061,
    kElapsedLabel = 2062,
    kTrackLabel = 2063,
    kRepeatIcon = 2065,
    kShuffleIcon = 2066,
    kText1 = 2067,
    kText2 = 2068,
    kText3 = 2069,
    kPageUp = 2072,
    kPageDown = 2073,
    kStateLabel = 2075,
    kKeypadBack = 2081,
    kKeypadDelete = 2082,
    kNumberLabel = 2083,
    kDigit0 = 2084,  // digits 0-9: 2084-2093
    kSend = 2094,
    kVideoArea = 2095,
    kArtwork = 2096,
    kVideoNotice = 2097,
};
constexpr int kRowsPerPage = 6;
constexpr int kMaxDigits = 10;
}  // namespace dock

class CKVTDockView : public CKVTPage {
public:
    CKVTDockView();
    ~CKVTDockView() override;

    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    // Binds the parser (0 at once without it), makes the controls and asks
    // the parser and the host for their state; 1.
    BOOL InitPage() override;
    // Lets the parser go under the reports' lock, then closes the page and
    // deletes it; the framework's result.
    BOOL ClosePage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL CreateCtrls() override;

    void OnKVTIpodInfo(UINT uCode, LPARAM lValue);
    void AddKeyBDCtrls();
    void ShowKeyBoard(int nShow);
    void EnableVideoShow(int nShow);
    void MoveCtrlsByVideo(int nVideo);

private:
    void OnPlayState(const IPODPLAYSTATE& state);
    void OnPlayInfo(const IPODPLAYINFO& info);
    void ClearSong();
    void OnTrackText(const IPODTRACKTEXT& texts);
    void OnListSize(int nRows);
    // The list's slider answers while an iPod is there and the list has
    // more rows than it shows.
    void OfferListSlider();
    void OnListItem(const IPODLISTITEM& entry);
    void OnPlayRow(int nRow, bool bScroll);
    void OnMenu(const IPODMENU& menu);
    void OnMarkRow(int nRow);
    void OnMode(int nMode);
    void OnRelayout(int nValue);
    void OnVideoWindow(int nValue);
    // The video area shown as the video window is, hidden without an iPod.
    void ShowVideoArea();
    void OnVideoLock(int nValue);
    void OnArtwork(HBITMAP hBitmap);
    void DropArtwork();

    void OnCommand(UINT uCtrlID);
    void OnListPage(bool bDown);
    void MoveListTop(int nTop);
    void OnSeek();
    void OnListClick();
    LRESULT OnButtonState(UINT uCtrlID, LPARAM lState);
    void ShowTypedNumber();
    void SendTypedNumber();
    void ShowArtworkForMode(int nShow);
    void SetUpCtrl(IKVTCtrlBase* pCtrl);
    // Appends a row {row, column -1, text, data} to the list.
    void AppendRow(int nRow, const WCHAR* lpszText, int nData);

    IPODPLAYSTATE m_playState = {4, 0, 0};  // stopped
    // The last play information heard (when m_bPlayInfo), shown once an
    // iPod is back.
    IPODPLAYINFO m_playInfo = {};
    bool m_bPlayInfo = false;
    // Whether an iPod's going cleared what it showed.
    bool m_bSongCleared = false;
    int m_nMenuKind = 0;
    int m_nListRows = dock::kRowsPerPage;
    bool m_bMode2 = false;
    bool m_bKeyboard = false;
    std::vector<UINT> m_vecKeypadIds;
    CKVTString m_strNumber;
    int m_nTrack = -1;
    int m_nTotalSeconds = -1;
    int m_nVideoLock = 0;
    int m_nVideoWindow = 0;
    ICtrlManger* m_pCtrlManager = nullptr;
    HBITMAP m_hArtwork = nullptr;
    void* m_pArtworkBits = nullptr;
    IKVTImage* m_pArtworkImage = nullptr;
    // Last: unregistered first, before the members its handlers use go.
    CKVTParserLink<IKVTIPodNew> m_iPodNew;
};
