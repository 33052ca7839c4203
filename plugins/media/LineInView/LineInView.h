// The AUX input page (page id 8): two input buttons, a touch key over the
// video area, the "No Signal!" label and the two notices that cover the video
// area while the unit's video lock is on. Every key goes to the host; the AUX
// parser only reports the input's work status and the active input.
#pragma once

#include "KVTAuxParser.h"
#include "KVTCommRecords.h"
#include "KVTPage.h"
#include "KVTParserLink.h"

#define PAGEID_LINEIN 8

#define IDC_LINEIN_BACKGROUND 306
#define IDC_LINEIN_INPUT1 305
#define IDC_LINEIN_INPUT2 263
#define IDC_LINEIN_VIDEOKEY 496
#define IDC_LINEIN_NOSIGNAL 61455
#define IDC_LINEIN_LOCKTITLE 755
#define IDC_LINEIN_LOCKBODY 754
#define IDC_LINEIN_EXTRA 757  // only from the layout: shown with the second input

#define KEY_LINEIN_1 11
#define KEY_LINEIN_2 65
#define KEY_LINEIN_VIDEO 88

class CKVTLineInView : public CKVTPage {
public:
    CKVTLineInView();

    // The controls, "No Signal!", the parser bound, the host's video lock and
    // functions asked for, then the parser's work status and input; whether
    // the parser was bound.
    BOOL InitPage() override;
    // Deletes the page object, without the framework's closing; 0.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // 1: the first input is active, any other: the second.
    BOOL SwitchSubPage(UINT uSubPageID) override;
    BOOL CreateCtrls() override;

private:
    void ShowActiveInput(bool bFirst);
    void OnVideoLock(LPARAM lLock);
    void OnFuncEnable(const FUNCENABLEINFO* pInfo);

    // The last work status: while it is "no signal" the label shows again
    // when the video lock ends.
    int m_nAuxState = 1;
    CKVTParserLink<IKVTAux> m_aux;
};
