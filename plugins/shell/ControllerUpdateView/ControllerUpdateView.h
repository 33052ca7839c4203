// The microcontroller firmware update page (page id 246): one button per
// update target the parser offers; a target is confirmed with the start
// button, whose key goes to the parser; the parser's status, progress and
// results are shown in the message label and the progress bar. The parser
// performs the update.
//
// Mended on purpose, beyond the unit's page: ClosePage also runs
// CKVTPage::ClosePage before the page object goes; while an update runs it
// only hides (the update is not left), and the head shows no home key.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTControllerUpdateParser.h"
#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"

#define PAGEID_CONTROLLERUPDATE 246

#define IDC_MCU_PROGRESS 61457
#define IDC_MCU_PROGRESSLABEL 61458
#define IDC_LABLE_MCUTIP 61459
#define IDC_MCU_START 61460
#define IDC_MCU_BACK 61461
#define IDC_MCU_TARGET 61462  // 61462-61467: targets A-D, T123, 8836
#define IDC_MCU_RETRY 61471

#define MCU_TARGETS 6

class CControllerUpdateView : public CKVTPage {
public:
    CControllerUpdateView();

    // Binds the parser first: without it 0 and no control.
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    BOOL CreateCtrls() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Closes the page the framework's way, then deletes the page object;
    // while an update runs it only hides the page. FALSE then.
    BOOL ClosePage() override;
    BOOL ShowPage(BOOL bShow) override;

private:
    void OnTargetMask(DWORD dwMask);
    void OnStatus(LPARAM lStatus);
    void OnProgress(int nPos, int nText);
    void OnStepText(UINT uCode, int nStep);
    void OnErrors(LPARAM lErrors);
    void OnFinish(int nPos);
    void ButtonsOff();
    void ShowProgress(bool bShow);
    void ShowTargets(bool bShow);
    void SetTip(int nText);
    // The label's text as "%s %s" of the two parts.
    void SetTipPair(const std::u16string& first, const std::u16string& second);
    std::u16string Text(int nIndex);
    // Whether the parser reports an update running (status 2).
    bool Updating() const;
    // The head page's display mode for the update's state.
    void ShowHead();

    std::vector<IKVTCtrlBase*> m_vecTargetBtns;
    signed char m_byMcuStatus = 0;
    int m_nTarget = -1;
    CKVTParserLink<IControllerUpdate> m_update;
};
