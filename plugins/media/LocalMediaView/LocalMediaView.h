// The unit's own media player page (page id 128, sub pages 1-3: the card,
// USB and the third source): the play state with repeat and random icons,
// elapsed and total time with a progress slider that seeks, the track
// number, the folder, file, album and artist texts, the files six to a list
// page with a page slider, four category buttons and a strip of six buttons
// whose keys the layout binds. Everything comes from the media player parser;
// keys, list choices, seeks and the video window go back to it, host keys to
// the host. The layout names every control.
//
// Parser reports and the video lock are handled under a plug-in-wide lock
// that ClosePage holds while it deletes the page; a report that waited for
// it finds the page gone and does nothing.
#pragma once

#include <vector>

#include "KVTArmPlayParser.h"
#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTString.h"

#define PAGEID_LOCALMEDIA 128

// Controls of the layout.
#define IDC_ARMPLAY_PLAY 32769          // strip button; its size is every strip button's
#define IDC_ARMPLAY_PREV 32773
#define IDC_ARMPLAY_NEXT 32774
#define IDC_ARMPLAY_STOP 32775
#define IDC_ARMPLAY_RANDOM 32776
#define IDC_ARMPLAY_FOLDERS 32777       // categories: folders, music, video, pictures
#define IDC_ARMPLAY_MUSIC 32778
#define IDC_ARMPLAY_VIDEO 32779
#define IDC_ARMPLAY_PICTURES 32780
#define IDC_ARMPLAY_REPEAT 32781
#define IDC_ARMPLAY_VIDEOBTN 32782      // text 28 under the video lock; click: ARMCMD_BUTTON
#define IDC_ARMPLAY_VIDEONOTE 32783     // text 27 under the video lock
#define IDC_ARMPLAY_STRIPFIRST 32816    // the strip row's first element
#define IDC_ARMPLAY_MEDIABTN 32818      // takes 32775's place while sub page 2 has several media
#define IDC_ARMPLAY_STATE 32833
#define IDC_ARMPLAY_TRACK 32834
#define IDC_ARMPLAY_LCDTIME 32835
#define IDC_ARMPLAY_FOLDER 32836
#define IDC_ARMPLAY_FILENAME 32837
#define IDC_ARMPLAY_ALBUM 32838
#define IDC_ARMPLAY_ARTIST 32839
#define IDC_ARMPLAY_SECTS 32841
#define IDC_ARMPLAY_LIST 32847
#define IDC_ARMPLAY_LISTSLIDER 32848
#define IDC_ARMPLAY_SHIDERUP 32849
#define IDC_ARMPLAY_SHIDERDOWN 32850
#define IDC_ARMPLAY_REPEATICON 32856
#define IDC_ARMPLAY_RANDOMICON 32857
#define IDC_ARMPLAY_STRIPBACK 32881
#define IDC_ARMPLAY_STRIPNEXT 32882
#define IDC_ARMPLAY_TOTAL 32896
#define IDC_ARMPLAY_PROGRESS 32897
#define IDC_ARMPLAY_ELAPSED 32898
#define IDC_ARMPLAY_NUMBER 32899

class CKVTLocalMediaView : public CKVTPage {
public:
    CKVTLocalMediaView();
    ~CKVTLocalMediaView() override;

    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    // TRUE, with or without the parser.
    BOOL InitPage() override;
    // Deletes the page object under the plug-in's lock, without the
    // framework's closing; 0.
    BOOL ClosePage() override;
    // The framework's ShowPage; its own argument.
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    // The controls come from the layout file.
    BOOL CreateCtrls() override;

protected:
    LRESULT OnKVTArmPlayInfo(UINT uCode, LPARAM lValue);
    void UpdateArmPlayState(const ARMPLAYSTATE& state);
    void UpdatePlayInfo(const ARMPLAYINFO& info);
    void UpdateArmPlayListState(const ARMLISTSTATE& state);
    void UpdateArmPlayFolder(const WCHAR* lpszText);
    void UpdateArmPlayFileName(const WCHAR* lpszText);
    void UpdateArmPlayAlbums(const WCHAR* lpszText);
    void UpdateArmPlayArtist(const WCHAR* lpszText);
    void UpdateArmPlaySects(const WCHAR* lpszText);
    void ClearCurInfo();
    void ClearList();
    void InitList();
    void InitCtrlBtns();
    void InitArmPlayerLogo();
    void AddCtrlInVect(UINT uCtrlID);
    // Lays the strip out: it never holds more than six buttons, so it is
    // one page and its arrows stay hidden.
    void MoveVectBtns();
    void SetKvtCtrlTextCh(IKVTCtrlBase* pCtrl, const WCHAR* lpszText);
    CKVTString CheckTheTime(const ARMTIME& time);
    void ShowItemBk(int nRow, int nShow);

private:
    void OnPlayTime(const ARMTIME& time);
    void OnListInfo(const ARMLISTINFO& info);
    void OnListPage(const ARMLISTPAGE& page);
    void OnPlayIndex(LPARAM lIndex);
    void OnMediaState(const ARMMEDIASTATE& state);
    void OnNumberInput(LPARAM lNumber);
    void OnVideoLock(LPARAM lLock);
    void OnListClick();
    void OnSeek();
    void AskListPage(long long llPage);
    // Takes uLeaving out of the strip (out of sight) and puts uJoining at its
    // end, when uLeaving is in it.
    void ExchangeStripBtn(UINT uLeaving, UINT uJoining);
    // Whether the current sub page has no medium by the stored media state.
    bool Blocked() const;
    // Text 26, a blank and the sub page's source in the state label; the
    // current information cleared and both mode icons hidden.
    void ShowNoMedium();
    // A medium without files: the state line says there is nothing to play.
    void ShowNothingToPlay();
    // The state label's "No SD Card" or "No USB".
    void ShowNoMediumText();
    // No device, or no medium for the sub page shown.
    bool NothingToPlay() const;
    // A medium in place that holds no file to play.
    bool MediumWithoutFiles() const;
    // The keys offered: with nothing to play none of the player's and list's
    // (disabled, greyed, under the state label's "No ..."), else all but a
    // list key with no page its way and the video's touch area while video
    // is locked; the categories those the list state counts entries of,
    // while the medium is there.
    void OfferKeys();
    void ShowModeIcons(bool bShow);
    // The artist, file name and album labels, and the notices of 32782 and
    // 32783, for the play state, the no-medium flag and the video lock.
    void ShowTrackTexts();
    // Codes 6-8: the label's text (none for a null text), shown unless the
    // play state, the no-medium flag or the video lock hide it.
    void ShowTagLabel(UINT uCtrlID, const WCHAR* lpszText);
    // Texts 28 and 27 in 32782 and 32783, or empty texts.
    void ShowVideoNotices(bool bShow);
    // The one-shot refresh a second after a sub page switch.
    void OnTimer(UINT_PTR idEvent);

    std::vector<IKVTCtrlBase*> m_vecLogoCtrls;
    std::vector<IKVTCtrlBase*> m_vecBtns;
    RECT m_rcBtn = {};
    int m_iSubStyle = -1;  // the sub page shown, -1 before the first switch
    int m_bNoMedium = 0;
    bool m_bListStateHeard = false;  // the player has said what its medium holds
    bool m_bNoFiles = false;         // the medium holds no file to play
    UINT_PTR m_uTimer = 0;
    int m_iPos = 0;
    int m_nLastPage = 0;  // the list's last page, the slider's range
    int m_nSelIndex = -1;   // the entry last chosen, -1 none
    int m_nPlayIndex = -1;  // the entry played, -1 none
    int m_nStateText = -1;
    long long m_llElapsed = 0;
    long long m_llTotal = 0;
    CKVTString m_strTrack;  // the track label's last text
    ARMLISTSTATE m_listState = {0, 0, 0, 0, 2};
    ARMMEDIASTATE m_mediaState = {};
    ARMPLAYSTATE m_playState = {255, 0, 0, 0};
    BYTE m_byMediaWindow = 0;
    BYTE m_byVideoLock = 0;
    CKVTParserLink<IKVTArmPlay> m_armPlay;
};
