// The virtual disc's play page (sub page 1): beside the disc column, the
// track list of the current disc, the play state, the disc and the times, a
// row of four keys, a touched row played, and the two-step delete dialogue
// the host drives with its prompt state (WPARAM_COMM_DVDVIRTSTATE).
#pragma once

#include "DiscVaultView.h"

class CKVTDVirtPlayPage : public CKVTDVirtBase {
public:
    CKVTDVirtPlayPage();
    ~CKVTDVirtPlayPage() override;

    BOOL CreateCtrls() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    long OnDVirtInfo(UINT uCode, LPARAM lValue) override;

    // Delete mode on or off: the confirmation group shown or hidden (the
    // prompt hidden when on).
    void ShowDeleteBtns(int bOn);

private:
    void InitList();
    void OnPromptState(const DVDVIRTMCUSTATE& state);
    void OnProgress(const DVDVIRTPROGRESS& progress);
    void OnTime(const DVDVIRTPROGRESS& progress);
    void OnTrackRow(const DVDVIRTTRACKROW& row);
    void ShowDisc(int nDisc);
    // Every row of the list gets mark 1.
    void UnmarkRows();
    void PlayClickedRow();
    // The keys offered (greyed else): with no track listed none of the
    // player's (play, previous, next, delete); the list's page keys while
    // there are rows their way; its slider shown while the rows do not all
    // fit.
    void OfferKeys();
};
