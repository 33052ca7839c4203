// The TV plug-in (page id 5): the tuner's state, channel number and name
// above a framed video area, and a column of buttons on the left whose set
// the TV parser reports (STTVCTRL) for each of the two sub pages. The page
// makes, orders and pages those buttons itself, optionally with the
// direction pad that replaces codes 9 to 13. The fixed controls are made in
// code; the page ships no layout.
#pragma once

#include <optional>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTSetAudioParser.h"
#include "KVTTVParser.h"

#define PAGEID_TV 5

namespace tv {
// Button code n (1-49) is control kCodeCtrlBase + n, key n.
constexpr UINT kCodeCtrlBase = 1280;
constexpr int kMaxCode = 49;
// The column's six places.
constexpr int kPlaces = 6;
// With more buttons than places, the column pages them five at a time and
// its page buttons share the sixth place.
constexpr int kPerPage = 5;

enum : UINT {
    kPadUp = 1289,  // pad keys 9-13: up, down, left, right, centre
    kPadDown = 1290,
    kPadLeft = 1291,
    kPadRight = 1292,
    kPadCentre = 1293,
    kVideoKey = 1330,  // touch area over the video: host key 88
    kHostBtn = 1328,   // host key 68 (code 48 makes it a column button)
    kAudioKey = 1329,  // code 49: its key goes to the audio parser
    kFxpToggle = 1331,
    kColumnBack = 1344,
    kState = 1345,
    kChannel = 1346,
    kName = 1347,
    kPadBack = 1348,
    kLockTitle = 1349,
    kLockText = 1350,
    kPrevPage = 1377,
    kNextPage = 1378,
    kSeparator1 = 1379,  // 1379-1383 between the column's places
    kVideoFrame = 1384,
};
}  // namespace tv

class CKVTTelevisionView : public CKVTPage {
public:
    CKVTTelevisionView();

    // Binds the TV and audio parsers, registers with the TV parser, makes the
    // fixed controls, asks the audio parser for its effect preset and the
    // host for the video lock; TRUE.
    BOOL InitPage() override;
    // Closes and deletes the page object.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_KVTTVINFO and the host's video lock; 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The sub page's title and column.
    BOOL SwitchSubPage(UINT uSubPageID) override;
    BOOL CreateCtrls() override;

    void OnKVTTVInfo(UINT uCode, LPARAM lValue);
    // Makes the buttons of a reported layout and lays the column out again.
    void CreateCtrlsbyMcu(const STTVCTRL& layout);
    void MoveMcuButton();
    void SetButtonInfo();
    void ShowOrHideFXP(int nShow);
    // Shows the buttons of a page of the column (from 0).
    void UpdateTabPage(int nPage);
    void UpdateTVCurTai(int nChannel);
    void UpdateTVState(int nState);
    void UpdateTVYuliu(const WCHAR* lpszName);

private:
    void OnCommand(UINT uCtrlID);
    LRESULT OnButtonState(UINT uCtrlID, LPARAM lState);
    void SetTitle(UINT uSubPageID);
    int PageCount() const;
    std::vector<int> ButtonImages(int nIndex) const;

    BYTE m_byTabPage = 0;
    int m_bFxp = 0;
    RECT m_rcMcuBtn[tv::kPlaces] = {};
    RECT m_rcMcuBtnText[tv::kPlaces] = {};
    // Image of each control kCodeCtrlBase + n (0: none).
    int m_nBtnImage[260] = {};
    // Codes in the order they first appeared; 0 ends the list.
    int m_nBtnCodeList[260] = {};
    // 1 for each code of the layout now in force.
    int m_bBtnPresent[tv::kMaxCode + 1] = {};
    // The column's buttons in layout order, by control id: looked up at each
    // use, since the framework may make a control anew (CreateCtrls again).
    std::vector<UINT> m_vecMcuBtns;
    // The last layout the TV parser reported, laid out again at a switch.
    std::optional<STTVCTRL> m_layout;
    // Last: unregistered and released first.
    CKVTParserLink<IKVTSetAudio> m_setAudio;
    CKVTParserLink<IKVTTV> m_tv;
};
