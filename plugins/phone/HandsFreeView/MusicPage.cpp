/*
 * Shows whether the phone's music is connected or playing and offers four parser keys, which the
 * container routes. When the page becomes the shown one it asks for the music state; the report
 * either sets a still image or starts a window timer that steps through four images. m_uTimerId,
 * non-zero while that timer runs, links the report handler, the timer callback and the destructor.
 */
#include "MusicPage.h"

#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTMessages.h"
#include "KVTSinglePage.h"

using namespace handsfree;

namespace {

const WCHAR kLayout[] = u"MusicPage.xml";

enum : UINT {
    kMusicPicture = 5152,
    kBackground = 5301,
};

// WPARAM_BT_A2DPSTATE values.
const int kMusicConnected = 2, kMusicPlaying = 3;

const int kRestImage = 244, kConnectedImage = 247;
const int kAnimation[] = {245, 246, 247, 244};
const UINT_PTR kAnimationTimer = KVT_PAGE_TIMER(PAGEID_HANDSFREE, 1);
const UINT kAnimationTime = 500;

// The animation step counter: a new run goes on where the last one stopped.
int s_nMusicFrame = 0;

// Each key starts where the one before ends (257 + 107 = 364, 364 + 106 = 470), so a changed width
// moves the later ones.
const kvtpage::CtrlRow kPageRows[] = {
    {kBackground, &CLSID_KVTPicture, 195, 112, 590, 298, {240}},
    {kMusicPicture, &CLSID_KVTPicture, 390, 181, 161, 168, {kRestImage}},
    kvtpage::CtrlRow{5153, &CLSID_KVTButton, 257, 65, 107, 48, {242, 241, 242, 243}}.Key(160),
    kvtpage::CtrlRow{5154, &CLSID_KVTButton, 364, 65, 106, 48, {253, 252, 253, 254}}.Key(161),
    kvtpage::CtrlRow{5155, &CLSID_KVTButton, 470, 65, 106, 48, {250, 249, 250, 251}}.Key(162),
    kvtpage::CtrlRow{5156, &CLSID_KVTButton, 576, 65, 107, 48, {256, 255, 256, 255}}.Key(163),
};

}  // namespace

CMusicPage::CMusicPage() { SetXMLPath(kLayout); }

CMusicPage::~CMusicPage() { StopAnimation(); }

BOOL CMusicPage::CreateCtrls() { return CreateCtrlsWith(kPageRows, kTabMusic); }

void CMusicPage::InqInfo() {
    ShowAsCurrent(kTabMusic, SW_HIDE, 0, kMusicPage, {WPARAM_BT_A2DPSTATE});
}

LRESULT CMusicPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    if (uCode == WPARAM_BT_STATE) FollowCallState(nValue);
    if (uCode != WPARAM_BT_A2DPSTATE || !GetCtrl(kMusicPicture)) return 0;
    if (nValue == kMusicPlaying) {
        kvtpage::SetCtrlImages(*this, kMusicPicture, {kRestImage});
        // A repeated playing report sets no second timer; it just puts the rest image back until
        // the next tick.
        if (!m_uTimerId)
            m_uTimerId = SetTimer(m_hWndParent, kAnimationTimer, kAnimationTime,
                                  kvtpage::PageTimerProc<kLive<CMusicPage, kMusicPage>, &CMusicPage::OnAnimationTimer>);
    } else {
        StopAnimation();
        kvtpage::SetCtrlImages(*this, kMusicPicture, {nValue == kMusicConnected ? kConnectedImage : kRestImage});
    }
    return 0;
}

void CMusicPage::StopAnimation() {
    if (!m_uTimerId) return;
    KillTimer(m_hWndParent, m_uTimerId);
    m_uTimerId = 0;
}

void CMusicPage::OnAnimationTimer(UINT_PTR idEvent) {
    // A tick already queued when the timer was killed can still arrive; the id is 0 by then, so it
    // is dropped.
    if (idEvent != m_uTimerId) return;
    // Counting comes before the lookup: from 0 the first tick shows 246, then 247, 244 and 245.
    ++s_nMusicFrame;
    kvtpage::SetCtrlImages(*this, kMusicPicture, {kAnimation[s_nMusicFrame % std::size(kAnimation)]});
}
