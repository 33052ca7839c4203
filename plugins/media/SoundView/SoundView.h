// The sound settings page (page id 18): on the left a paged list of settings
// menu rows (which rows show follows the unit's function enable record), on
// the right the audio parser's sound settings: up to ten vertical level
// columns, a bottom row with the effect preset and two on/off switches, and
// on a second tab the balance/fader grid. Every value belongs to the parser:
// the page shows what it reports, sends its buttons to it as keys and a
// dragged level's final position with SetValue. ClosePage only hides the
// page; the object lives as long as the plug-in.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTSetAudioParser.h"
#include "KVTSoundItems.h"

#define PAGEID_SOUND 18

// Only from the layout file: the menu rows, the list area and its paging
// buttons, the access message, the level area and the bottom row area.
#define IDC_SOUND_ROWSOUND 4706     // the menu row of this page (disabled): its size is every row's
#define IDC_SOUND_BOTTOMAREA 4719
#define IDC_SOUND_LISTAREA 4720
#define IDC_SOUND_FIRSTPAGE 4721    // on the last list page: back to the first
#define IDC_SOUND_NEXTPAGE 4722     // on the other pages: the next one
#define IDC_SOUND_MSGBACK 4723
#define IDC_SOUND_MSGTITLE 4724
#define IDC_SOUND_MSG 4725

class CKVTSetSoundView : public CKVTPage {
public:
    CKVTSetSoundView();
    ~CKVTSetSoundView() override;

    // The parser bound, the controls, the switches set up, the functions and
    // every audio item asked for, the menu rows chosen and laid out; TRUE.
    BOOL InitPage() override;
    // Hides the page; FALSE. The page object stays.
    BOOL ClosePage() override;
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

    // Tab 0 the levels, any other the balance/fader grid.
    virtual void UpdateTabPage(int nTab);
    // The level columns, the switches and the bottom row by the capabilities.
    virtual void MoveAudioCtrls();

    LRESULT OnKVTSetAudioInfo(UINT uCode, LPARAM lValue);
    void UpdateAudioAllAtbuInfo(const STAUDIOATBU& info);
    void UpdateAudioYinXiao(long lPreset);
    void MoveYinXiaoCtrls(bool bPreset, bool bSwitch4, bool bSwitch17);
    void InitCheckBoxCtrls();
    void AddSetCtrlsToVector();
    void AddSetCtrlsToVectorMcu(BYTE byByte2, BYTE byByte3, BYTE byByte4);
    void MoveSettingsCtrlsArm();
    void ShowAudioSetPage(int nPage);
    void ShowTouchAccessMSG();

private:
    // The balance/fader grid pad rebuilt for n + 1 points per axis.
    void BuildGrid(int nSize);
    void SelectGridPoint();
    void InvalidateGrid();

    BYTE m_byCurTab = 0;
    int m_nGridSize = 0;
    int m_nGridX = 0;
    int m_nGridY = 0;
    int m_bExist[SOUND_SETTINGS] = {};
    int m_bKeepTab = 0;
    int m_bHasGrid = 1;
    int m_nListCapacity = 0;
    int m_nListPage = 0;
    BYTE m_byValue[SOUND_SETTINGS] = {};
    RECT m_rcGridBack;
    RECT m_rcGridPad;
    int m_bFuncInfo = 0;
    BYTE m_byFuncInfo[5] = {};
    BYTE m_byFuncValid = 0;
    std::vector<IKVTCtrlBase*> m_vecSetCtrls;
    CKVTParserLink<IKVTSetAudio> m_audio;
};
