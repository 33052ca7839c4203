// The rear-seat source page (page id 14): which source plays on each of the
// unit's two rear outputs, AV OUT1 and AV OUT2. One tab per output, the
// sources the unit offers six to a screen with paging buttons and a position
// slider, and one label per output naming its source. Every key goes to the
// rear-seat parser; the page shows what the parser reports. The controls are
// made once, when the first source mask comes.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRearSeatParser.h"
#include "KVTSinglePage.h"

#define REARSEAT_PAGE_ID 14

// Fixed controls.
#define IDC_REAR_TABPANEL 5687
#define IDC_REAR_LISTPANEL 5760
#define IDC_REAR_TABLINE 5761
#define IDC_REAR_OUT1TAB 5685
#define IDC_REAR_OUT2TAB 5686
#define IDC_REAR_OUT1LABEL 5688
#define IDC_REAR_OUT2LABEL 5689
#define IDC_REAR_PREVPAGE 5666
#define IDC_REAR_NEXTPAGE 5667
#define IDC_REAR_SLIDER 5684
// The picture of source row r is control IDC_REAR_PICTURE + r.
#define IDC_REAR_PICTURE 5696

#define REAR_SOURCE_ROWS 27
#define REAR_BTNS_PER_PAGE 6

#define REAR_SKIN u"rearPage.kskin"
#define REAR_LANGUAGE u"LauncherLang.lng"

// A row of the source table.
struct stRearSourceBtn {
    int bAvailable;   // the unit offers the source
    UINT uCtrlID;     // its button (0: an empty row)
    int nTextIndex;   // caption in the language file
    int nBtnIndex;    // place in the button list
    int nImageID;     // picture, normal
    int nSelImageID;  // picture while selected
};

class CKVTRearSeatView : public CKVTPage {
public:
    CKVTRearSeatView();
    ~CKVTRearSeatView() override;

    static int CreatePage(CKVTPage** ppPage, UINT uSubPageID);

    // Binds the parser first: without it 0 and no control.
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;
    // Deletes the page object.
    BOOL ClosePage() override;

protected:
    void InitButton();
    void SetCurCtrlKeyID(UINT uCtrlID);
    void CreateMainButtons();
    void TurnPages(int nPage);
    void OnSourceMask(const REARSEATSOURCEMASK* pMask);
    void OnOutSource(const REARSEATOUTSOURCE* pOut);
    void LayOutTabs();

private:
    IKVTCtrlBase* MakeCtrl(REFCLSID clsid, UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images);
    void ShowOutSource(UINT uLabelID, const char16_t* lpszOutput, IKVTCtrlBase* pButton);

    static CKVTSinglePage<CKVTRearSeatView> s_page;

    int m_bFirstMask = 1;
    int m_nPageCount = 0;
    int m_nCurPage = 0;
    int m_nBtnsPerPage = REAR_BTNS_PER_PAGE;
    unsigned m_bTwoOutputs = 0;
    std::vector<IKVTCtrlBase*> m_vecSourceBtns;
    std::vector<IKVTCtrlBase*> m_vecSourcePics;  // same index; null where the picture failed
    std::vector<int> m_vecSourceRows;            // the table row of each button
    CKVTParserLink<IKVTRearSeat> m_rearSeat;
};
