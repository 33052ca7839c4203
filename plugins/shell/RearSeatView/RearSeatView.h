// The rear-seat source page (page id 14): which source plays on each of the
// unit's two rear outputs, AV OUT1 and AV OUT2. One tab per output, the
// sources the unit offers six to a screen with paging buttons and a position
// slider, and one label per output naming its source. Every key goes to the
// rear-seat parser; the page shows what the parser reports. The controls are
// made once, when the first source mask comes.
//
// Mended on purpose, beyond the unit's page: ClosePage also runs
// CKVTPage::ClosePage before the page object goes.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRearSeatParser.h"

#define PAGEID_REARSEAT 14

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

class CKVTRearSeatView : public CKVTPage {
public:
    CKVTRearSeatView();

    // Binds the parser first: without it 0 and no control.
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    BOOL SwitchSubPage(UINT uSubPageID) override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;
    // Closes the page the framework's way, then deletes the page object.
    BOOL ClosePage() override;

protected:
    // Every control; a source button for each row of the source table that
    // the mask offers.
    void CreateMainButtons(DWORD dwMask);
    void TurnPages(int nPage);
    void OnSourceMask(const REARSEATSOURCEMASK* pMask);
    void OnOutSource(const REARSEATOUTSOURCE* pOut);
    void LayOutTabs();

private:
    void ShowOutSource(UINT uLabelID, const char16_t* lpszOutput, IKVTCtrlBase* pButton);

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
