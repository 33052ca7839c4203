// The MP3 page (modes 4-6): the disc's folders and files six to a list page
// with a kind icon per row and the entry played marked, the categories, play
// state, media type, times with a progress slider that seeks when released,
// track and tag texts, and a strip of twelve function buttons six to a page.
// Its layout names every control.
#pragma once

#include <vector>

#include "DiscView.h"
#include "KVTCtrlInterface.h"
#include "KVTString.h"

class CKVTMp3Page : public CKVTDVDBasePage {
public:
    CKVTMp3Page();
    ~CKVTMp3Page() override;

    BOOL InitPage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The layout names every control: none made in code.
    BOOL CreateCtrls() override;
    void SwitchSubPageInMode(UINT uMode) override;

    // Whether the unit has the virtual disc: the strip's contents of the MP3
    // pages made from then on.
    static int m_bDvdVirt;

protected:
    LRESULT OnKVTDVDInfo(UINT uCode, LPARAM lValue);
    void UpdateDVDState(const DVDPLAYSTATE& state);
    void UpdatePlayInfo(const DVDPLAYINFO& info);
    void InitList();
    void InitCtrlBtns();
    void AddCtrlInVect(UINT uCtrlID);
    void MoveVectBtns(int nDirection);
    CKVTString CheckTheTime(const DVDTIME& time);

private:
    void OnListCount(const DVDLISTCOUNT& count);
    void OnListItem(const DVDLISTITEM& item);
    void OnHighlight(LPARAM lIndex);
    void OnPlayIndex(LPARAM lIndex);
    void OnCategory(LPARAM lCategory);
    void OnSeek();
    // No disc: the last disc's list, track, times and texts go.
    void ClearNoDisc();
    // The list's images for the row kind of the entry played.
    void LoadListImages(int nKind);
    // The track label: prefix, then the numbers of the last play information.
    void ShowTrack();
    // The state label: the player's state, or on the card or a stick without
    // music files, that there is nothing to play.
    void ShowStateText();

    std::vector<IKVTCtrlBase*> m_vecBtns;
    RECT m_rcBtn = {};
    int m_nFlag32 = 0;
    int m_nSelIndex = 6;
    int m_nStateText = 20;
    int m_bFollowTime = 1;
    // The last play information heard (when m_bLastPlayInfo is set).
    DVDPLAYINFO m_lastPlayInfo = {};
    bool m_bLastPlayInfo = false;
    CKVTString m_strTrackLabel;  // text 24, before the numbers
    int m_nTrackCurrent = 0;
    int m_nTrackTotal = 0;
    int m_nRowKind[6] = {};
};
