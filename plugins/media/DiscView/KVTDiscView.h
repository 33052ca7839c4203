// The DVD page (modes 1-3): play state with repeat and random icons, media
// type, times and track, a strip of function buttons four to a page, the
// six-row list (the tracks of an audio CD, the disc player's entries of any
// other medium), and the warnings of the driving
// video lock. Keys go to the disc parser, the audio parser (817) or the host.
#pragma once

#include <string>
#include <vector>

#include "DiscView.h"
#include "KVTCtrlInterface.h"
#include "KVTString.h"

class CKVTDiscView : public CKVTDVDBasePage {
public:
    CKVTDiscView();
    ~CKVTDiscView() override;

    BOOL InitPage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;
    void SwitchSubPageInMode(UINT uMode) override;

protected:
    void InitList();
    void UpdateTabPage(int nPage);
    void UpdateDVDState(const DVDPLAYSTATE& state);
    void UpdateDVDMediaState(int nMediaType, int nFileType);
    void UpdatePlayInfo(const DVDPLAYINFO& info);
    void ChangeToCDUI(int bCD);
    LRESULT OnKVTDVDInfo(UINT uCode, LPARAM lValue);

    CKVTString CheckTheTime(const DVDTIME& time);

private:
    void OnCommand(UINT uCtrlID);
    void OnListSlider();
    // List page p: p within the slider's range, then the track rows of an
    // audio CD, the slider, m_nListPage and the parser told.
    void GoToListPage(int nPage);
    // The slider and the arrows page through the list pages of so many
    // entries and no further (a page past the last would show an empty
    // list): shown past the last, the last page.
    void SetListPages(int nEntries);
    // An audio CD's track rows of list page p, the one played marked.
    void ShowTrackRows(int nPage);
    // The entry played (its index; out of range none) kept and its row
    // marked; another entry played brings its list page up (a page the user
    // turned to stays until then).
    void MarkPlayed(LPARAM lIndex);
    // An entry the disc player lists; marked when it is the one played.
    void ShowEntry(const DVDLISTITEM& entry);
    int SliderPosition();
    void OnVideoLock(bool bLocked);
    // The list, its slider and page keys, while a medium is in and video
    // may show.
    void OfferList(bool bOffered) override;

    std::vector<IKVTCtrlBase*> m_vecTabBtns;
    unsigned char m_byTabPage = 0;
    int m_nTabPages = 0;
    int m_nFlag32 = 0;
    int m_nCdTracks = 0;
    // The entry played, -1 none: an audio CD's track number less one, else
    // as the disc player reports it.
    int m_nPlayedEntry = -1;
    int m_bCDLayout = 0;
    // What the page last showed, so that a report heard again (each reaches
    // the sub page twice) redoes nothing: the strip page laid out (-1 none
    // yet), and the play information with the caption of the track label.
    int m_nStripLaidOut = -1;
    bool m_bPlayInfoShown = false;
    DVDPLAYINFO m_shownPlayInfo = {};
    std::u16string m_shownTrackCaption;
};
