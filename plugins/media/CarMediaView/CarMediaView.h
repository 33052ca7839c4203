// The car's USB / iPod player page (page id 82): the vehicle's
// microcontroller plays the medium and reports it. The page shows the play
// state with its animation, repeat and shuffle, the device, the track, three
// title lines, the file line, the play time with a progress bar, and the row
// of transport keys the microcontroller offers, four to a page when there are
// more than five. Keys go back to the microcontroller, host keys to the host.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTMcuCommParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTString.h"

#define PAGEID_CARMEDIA 82
// The play animation, 500 ms while playing (an id no other page uses).
#define CARMEDIA_ANIM_TIMER KVT_PAGE_TIMER(PAGEID_CARMEDIA, 1)

#define CARMEDIA_TITLE_LANGUAGE u"LauncherLang.lng"

// Controls of the layout.
#define IDC_CARMEDIA_PREVKEYS 21066
#define IDC_CARMEDIA_NEXTKEYS 21067
#define IDC_CARMEDIA_DEVICE 21068
#define IDC_CARMEDIA_TRACK 21069
#define IDC_CARMEDIA_FILE 21070
#define IDC_CARMEDIA_TEXT3 21071
#define IDC_CARMEDIA_TEXT1 21072
#define IDC_CARMEDIA_TEXT2 21073
#define IDC_CARMEDIA_STATE 21074
#define IDC_CARMEDIA_REPEAT 21075
#define IDC_CARMEDIA_SHUFFLE 21076
#define IDC_CARMEDIA_TIMEALONE 21077
#define IDC_CARMEDIA_TOTAL 21078
#define IDC_CARMEDIA_SECONDSTATE 21079
#define IDC_CARMEDIA_PROGRESS 21085
#define IDC_CARMEDIA_TIME 21086
#define IDC_CARMEDIA_SOURCE 21096
#define IDC_CARMEDIA_ANIM 21097
#define IDC_CARMEDIA_KEYBAR 21098
#define IDC_CARMEDIA_KEYEND 21099
#define IDC_CARMEDIA_PLAY 21060
#define IDC_CARMEDIA_PAUSE 21061
#define IDC_CARMEDIA_STOP 21062
#define IDC_CARMEDIA_ESC 21065
#define IDC_CARMEDIA_LEFT 21093
#define IDC_CARMEDIA_RIGHT 21094

class CCarMediaView : public CKVTPage {
public:
    CCarMediaView();
    // Stops the play animation; the parser goes with its link.
    ~CCarMediaView() override;

    BOOL InitPage() override;
    // Deletes the page object, without the framework's closing; 0.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    // The controls come from the layout file.
    BOOL CreateCtrls() override;

protected:
    void AddKeyToVector(UINT uCtrlID);
    CKVTString CheckTheTime(PLAYTIME time);
    void MoveKeyCtrlToTab();
    LRESULT OnKVTCarUsbInfo(UINT uCode, LPARAM lValue);
    BOOL SetKvtCtrlTextCh(UINT uCtrlID, const WCHAR* lpszText);
    void ShowCtrl(UINT uCtrlID, int nShow);
    void UpdateCarUsbState(CARUSB_STATE state);
    void UpdateID3(CARUSB_PlayInfo info);
    void UpdateKeyShow(CARMEDIAKEYSTATE keys);
    void UpdatePlayInfo(CARUSB_PlayInfo info);
    void SetPNGTime(PLAYTIME time);
    void SwitchInterfaceStyle(int nStyle);

private:
    // Step 2 of the play information: the total time, the time alone and the
    // progress bar; bSetRange also sets the bar's style, range and position.
    void ShowTotalTime(const CARUSB_PlayInfo& info, bool bSetRange);
    // Loads image n of a button's layout description, when it lists at
    // least nUsable images and n is one of them; else the empty image.
    void LoadModeImage(UINT uCtrlID, int nImage, int nUsable);
    void ShowFileLine(const WCHAR* lpszFormat);
    void StartAnimation();
    void StopAnimation();
    // The play animation's tick: the next frame.
    void OnTimer(UINT_PTR idEvent);

    CKVTString m_strFileNumber;
    CKVTString m_strFileName;
    bool m_bFileNumber = false;  // m_strFileNumber carries a number
    int m_iTolNum = 0;
    int m_iCurPage = 0;
    std::vector<UINT> m_vecKeyCtrls;
    UINT_PTR m_uPlayAnimTimer = 0;
    int m_nAnimFrame = 0;  // the play animation's frame counter
    CKVTParserLink<IKVTMcuComm> m_mcuComm;
};
