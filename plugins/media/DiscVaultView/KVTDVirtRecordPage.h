// The virtual disc's record page (sub page 2): a disc copied into one of the
// unit's slots. Beside the disc column, a caption, the progress line and,
// while recording, an animation and a key; the disc buttons are greyed out
// during recording and the slot being written is marked. The host's
// recording prompt (WPARAM_COMM_DVDVIRTSTATE mode 22) lies over it all.
#pragma once

#include "DiscVaultView.h"

class CKVTDVirtRecordPage : public CKVTDVirtBase {
public:
    CKVTDVirtRecordPage();
    ~CKVTDVirtRecordPage() override;

    BOOL CreateCtrls() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // The recording display (on) or the idle one.
    void ShowRecordButtons(int bOn);
    // The recording prompt shown or hidden.
    void ShowTishiCtrls(bool bShow);

private:
    void OnWorkStatus(const DVDVIRTWORKSTATUS& status);
    void OnProgress(const DVDVIRTPROGRESS& progress);

    int m_nWorkStatus = 255;
    int m_nRecordDisc = -1;
};
