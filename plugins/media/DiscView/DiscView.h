// The disc player plug-in (page id 3): a container page the host holds and
// its sub pages, one per mode: the DVD page (modes 1-3) and the MP3 page
// (modes 4-6). Modes 1 and 4 show a DVD, 2 and 5 a VCD, 3 and 6 a CD.
//
// Every page of the plug-in is a CKVTDVDBasePage with its own disc and audio
// parser objects. The container has no controls: it makes the sub page of a
// mode, hands it every window message and forwards its own disc parser's
// reports to it under the sub pages' lock.
#pragma once

#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTDvdNewParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"
#include "KVTSetAudioParser.h"

#define PAGEID_DISC 3
#define DISC_LANGUAGE u"DVD.lng"

// Controls both sub pages use.
namespace disc {
enum : UINT {
    kColumnFirst = 769,      // strip and column buttons 769-791
    kCategoryFolders = 787,  // category buttons
    kCategoryMusic = 788,
    kCategoryVideo = 789,
    kCategoryPictures = 790,
    kAudioKeyBtn = 817,  // its key goes to the audio parser
    kStateLabel = 833,
    kTrackLabel = 834,
    kTimeLabel = 835,
    kMediaLabel = 846,
    kNoteLabel = 842,  // the player's on-screen note
    kList = 847,
    kListSlider = 848,
    kListBack = 849,
    kListForward = 850,
    kProgress = 904,  // the MP3 page's progress bar
    kVideoArea = 819,  // the touch area over the video (host key 88)
    kRepeatIcon = 856,
    kRandomIcon = 857,
    kStripBack = 881,
    kStripNext = 882,
    kStatePicture1 = 896,  // shown with play state 8 in mode 1, 3, 2
    kStatePicture3 = 897,
    kStatePicture2 = 898,
};
// Texts "Track" and "Chapter" of "DVD.lng" before the track number.
constexpr int kTrackText = 24;
constexpr int kChapterText = 43;
// The play state of a drive without a disc.
constexpr int kStateNoDisc = 10;
constexpr int kNoImage = 10000;
}  // namespace disc

class CKVTDVDBasePage : public CKVTRootPage {
public:
    CKVTDVDBasePage();
    ~CKVTDVDBasePage() override;

    // Binds the disc parser (registered for its events) and the audio parser
    // when no disc parser is bound yet, then the framework's InitPage; TRUE.
    BOOL InitPage() override;
    // The container hands these on to its sub page (1 without one).
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Lays a new sub page out for its mode, after its InitPage.
    virtual void SwitchSubPageInMode(UINT uMode);

protected:
    // The container's close path: its sub page, its controls, itself.
    BOOL CloseRoot() override;
    // Replaces the sub page with the page of mode 1-6; FALSE and none for
    // another mode.
    BOOL ShowSubPage(UINT uMode) override;
    // A button state: control 817's key to the audio parser, a comm key to
    // the host, any other key to the disc parser; 0 after a key, 1 else.
    LRESULT PumpKey(WPARAM wCtrlID, LPARAM lState);
    // Unregisters and releases both parsers (the disc parser first); a sub
    // page does so first thing in its destructor.
    void UnbindParsers();

    // What both sub pages do alike.
    // The list page slider's settings and the time label's size.
    void InitSliderAndTime();
    // Repeat icon: image repeatFirst + repeat for repeat 0-3, else none;
    // random icon: randomImage while on, else none.
    void ShowPlayModeIcons(const DVDPLAYSTATE& state, int nRepeatFirst, int nRandomImage);
    // The play-state label for the page's mode ("No Disc", "No SD Card" with
    // a blank between the words on both pages); false (label kept) for a
    // state outside the table.
    bool ShowPlayStateText(const DVDPLAYSTATE& state);
    void ShowMediaType(int nMediaType);
    // The keys offered for what the player holds (m_nMediaType in play
    // state m_nPlayState; no player key with nothing to play) in the page's
    // mode, the categories it has, and the video lock: a key that would do
    // nothing is disabled and drawn greyed, the touch area over the video
    // hidden without a picture. Nothing is held back before the player
    // reports.
    void OfferDiscKeys();
    // The categories the medium has (greyed: those it has not) and the one
    // shown, drawn pressed.
    void UpdateDVDListState(const DVDLISTSTATE& state);
    // The driving video lock on or off: what would show video, and the list
    // lying where the video does, are greyed while it is on.
    void SetVideoLock(bool bLocked);
    // The list's keys offered or not (a medium in, video not locked): the
    // DVD page's list lies where the video does; the MP3 page keeps its
    // own (nothing here).
    virtual void OfferList(bool bOffered);
    // A key 0 press and release to the host.
    void HostKeyClick();
    // The row clicked (the list's selected row, 0 without a list) sent to the
    // disc parser with both row commands.
    void SendRowClick();

    // The list page slider's range: the list pages of so many entries (page
    // 0 alone for none); the last page.
    int SetListRange(int nEntries);
    // An entry the disc player lists, on row index mod 6 of the list: row 0
    // empties the list first; a name fills the row (added past the list's
    // end) and hides its background. The row, -1 for a negative index.
    int ShowListEntry(const DVDLISTITEM& entry);
    // The row of the entry played (its index, -1 none) marked while the rows
    // shown are its list page's, no row else; the row marked, -1 none.
    int MarkPlayedRow(int nIndex);
    // The list page the disc player reports it shows (its first entry's
    // index): the slider and m_nListPage follow it, a category chosen from
    // its top too; a page outside the slider's range is left alone.
    void FollowListPage(LPARAM lFirstIndex);

    void ShowItemBk(int nRow, int nShow);
    void ClearList();
    // No disc: what the last one showed goes, its list, medium, track and times.
    void ClearDiscShown();
    void InitDVDLogo();

    std::vector<IKVTCtrlBase*> m_vecLogoCtrls;
    // The images the repeat and random icons were last given (-1 none yet):
    // a play state heard again (a sub page hears each report twice) loads
    // none again.
    int m_nRepeatImage = -1;
    int m_nRandomImage = -1;
    // The list page shown, as the slider holds it.
    int m_nListPage = 0;
    // The list page whose entries the rows show (their last one's).
    int m_nRowsPage = 0;
    // The last media type (code 3; 0 none yet) and play state (code 2; -1
    // none yet) reported.
    int m_nMediaType = 0;
    int m_nPlayState = -1;
    // The card or a stick is the source and holds no music: no key plays.
    bool m_bNothingToPlay = false;
    bool m_bVideoLocked = false;
    // The categories the player last said the medium has (folders, music,
    // video, pictures), once it has said.
    bool m_bListStateHeard = false;
    bool m_bCategories[4] = {};

    CKVTParserLink<IKVTSetAudio> m_setAudio;
    CKVTParserLink<IKVTDvdNew> m_dvdNew;
};
