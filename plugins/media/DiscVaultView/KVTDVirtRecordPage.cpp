/*
 * Shows one of two displays, idle or recording, and switches between them as the parser's work
 * status changes. WindowProc takes the reports: a status goes to OnWorkStatus, which calls
 * ShowRecordButtons, and progress and time records both go to OnProgress, which writes the
 * progress line and keeps the right disc button marked. m_nWorkStatus holds the last status and
 * m_nRecordDisc the slot last marked as being written; OnProgress compares both with each new
 * record to see whether the display must be rebuilt.
 */
#include "KVTDVirtRecordPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTTextColours.h"

namespace {

using namespace dvirt;

enum : UINT {
    kAnimation = 1033,
    kCaption = 1034,
    kProgressLine = 1035,
    kRecordKey = 1036,
    kCover = 1037,
    kPromptBox = 1038,
    kPromptIcon = 1039,
    kChoice1 = 1040,
    kChoice2 = 1041,
};
const UINT kPrompt[] = {kCover, kChoice1, kPromptIcon, kPromptBox, kChoice2};
// Visible only while recording. The caption is not among them, as it stays in both displays and
// only changes its text.
const UINT kRecording[] = {kAnimation, kRecordKey, kProgressLine};

using kvtpage::CtrlRow;
const CtrlRow kMadeCtrls[] = {
    {1026, &CLSID_KVTPicture, 175, kvtmedia::kStripTop, 610, 341, {10}},
    // The inner panel holds the caption: what the page is ready for, or does.
    {1027, &CLSID_KVTPicture, 268, 122, 423, 128, {8}},
    CtrlRow{kAnimation, &CLSID_KVTAnimation, 404, 250, 144, 23, {0, 1, 2, 3, 4, 5}}.Hidden(),
    CtrlRow{kCaption, &CLSID_KVTLable, 278, 132, 403, 108, {}}
        .Format(DT_CENTER | DT_VCENTER)
        .Font(28, 600)
        .TextColour(0xE5E5E5)
        .TextMode(0),
    CtrlRow{kProgressLine, &CLSID_KVTLable, 235, 275, 485, 40, {}}.Format(KVT_TEXT_CENTRED),
    CtrlRow{kRecordKey, &CLSID_KVTButton, 421, 322, 119, 65, {65, 64}}.Key(7),
    CtrlRow{kCover, &CLSID_KVTButton, 0, kvtmedia::kStripTop, 800, kvtmedia::kCoverHeight, {9, 9}}.Hidden(),
    CtrlRow{kPromptBox, &CLSID_KVTButton, 160, 97, 478, 272, {38}}
        .Format(DT_CENTER | DT_VCENTER)
        .Text(13)
        .TextRect(201, 212, 411, 44)
        .Font(30)
        .Hidden(),
    CtrlRow{kPromptIcon, &CLSID_KVTPicture, 357, 126, 87, 87, {66}}.Hidden(),
    CtrlRow{kChoice1, &CLSID_KVTButton, 211, 292, 119, 65, {50, 49}}.Key(31).Hidden(),
    CtrlRow{kChoice2, &CLSID_KVTButton, 468, 292, 119, 65, {52, 51}}.Key(32).Hidden(),
};

const COLORREF kGrey = 0x666666, kWritten = kvtpage::kChosenText;
// Caption texts of "DvdVirt.lng".
const int kIdleText = 2, kRecordingText = 3;
// The line has room for its three parts in full: 60 + 60 + 126 is 246, below 256.
const size_t kPartRoom = 60, kTimeRoom = 126, kLineRoom = 256;

}  // namespace

CKVTDVirtRecordPage::CKVTDVirtRecordPage() {
    kvtpage::SetPageFiles(*this, kSubPageFiles);
    m_uSubPageID = 2;
}

CKVTDVirtRecordPage::~CKVTDVirtRecordPage() { UnbindParser(); }

BOOL CKVTDVirtRecordPage::CreateCtrls() {
    CKVTDVirtBase::CreateCtrls();
    SetTitleText(DVDVIRT_LANGUAGE, 1);
    kvtpage::MakeCtrls(*this, kMadeCtrls);
    // Presets that stand if nothing is read; 255 is not the recording status, so the page then
    // starts idle.
    DVDVIRTWORKSTATUS status{255, {255, 255}, -1};
    ReadData(DVDVIRTDATA_WORKSTATUS, &status, sizeof(status));
    m_nWorkStatus = status.nStatus;
    // Settles what is visible: the progress line and the record key are not made hidden, and this
    // call hides them when idle. It also has to come before the highlight below, because the idle
    // display enables every disc button and would undo it.
    ShowRecordButtons(status.nStatus == DVDVIRT_STATUS_RECORDING);
    // Idle, the slot the unit plays is marked from the start, as its reports
    // mark it later.
    if (m_nWorkStatus != DVDVIRT_STATUS_RECORDING && m_dvdVirtEx) HighLightDiscBtn(ReadDisc(0));
    return TRUE;
}

// Rebuilds the whole display each time, so it may be called again in the same state, as OnProgress
// does when the slot changes.
void CKVTDVirtRecordPage::ShowRecordButtons(int bOn) {
    kvtpage::SetCtrlLanguageText(*this, kCaption, bOn ? kRecordingText : kIdleText, DVDVIRT_LANGUAGE);
    for (UINT uID : kRecording) kvtpage::ShowCtrl(*this, uID, bOn != 0);
    for (int i = 0; i < kDiscSlots; ++i) {
        int first = kDiscFirstImages[i];
        kvtpage::WithCtrl(*this, kDiscBtnFirst + static_cast<UINT>(i), [&](IKVTCtrlBase& c) {
            if (bOn) {
                // The fourth image is the look of the current slot, which a disabled button would
                // otherwise take on. Giving all four states the first image keeps the greyed
                // buttons from looking current.
                c.LoadImage(m_szSkinPath, {first, first, first, first});
                c.SetTextColor(1, kGrey);
            } else {
                // For a first image n the set is n, n - 1, n, n - 2, the last being the current
                // slot's look.
                c.LoadImage(m_szSkinPath, {first, first - 1, first, first - 2});
                SetDiscColours(c);
            }
            c.EnableWindow(bOn ? FALSE : TRUE);
        });
    }
    if (!bOn || !m_dvdVirtEx) return;
    // The old value is passed in so that the slot already known is kept when none can be read. A
    // slot outside 1 to kDiscSlots leaves all buttons grey with none marked.
    m_nRecordDisc = ReadDisc(m_nRecordDisc);
    if (m_nRecordDisc < 1 || m_nRecordDisc > kDiscSlots) return;
    int fourth = kDiscFirstImages[m_nRecordDisc - 1] - 2;
    kvtpage::WithCtrl(*this, kDiscBtnFirst + static_cast<UINT>(m_nRecordDisc - 1), [&](IKVTCtrlBase& c) {
        // The slot being written is disabled like the rest, so its look comes from having the
        // fourth image in all four states.
        c.LoadImage(m_szSkinPath, {fourth, fourth, fourth, fourth});
        c.SetTextColor(1, kWritten);
    });
}

void CKVTDVirtRecordPage::ShowTishiCtrls(bool bShow) {
    for (UINT uID : kPrompt) kvtpage::ShowCtrl(*this, uID, bShow);
}

LRESULT CKVTDVirtRecordPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        // Touches on the cover and the prompt box end here in every button state, so nothing
        // behind the prompt reacts.
        if (wParam == kCover || wParam == kPromptBox) return 0;
        // The upper bound leaves out the last disc button: with six slots the first five highlight
        // at once, whether pressed, held or released, and the sixth only goes on to the base
        // class.
        if (wParam >= kDiscBtnFirst && wParam < kDiscBtnFirst + kDiscSlots - 1)
            HighLightDiscBtn(static_cast<int>(wParam - kDiscBtnFirst) + 1);
    }
    return CKVTDVirtBase::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTDVirtRecordPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_DVDVIRTSTATE && lParam) {
        const auto& state = *reinterpret_cast<const DVDVIRTMCUSTATE*>(lParam);
        // The prompt is up only for this mode with bActive exactly 1; any other prompt state takes
        // it down.
        ShowTishiCtrls(state.nMode == DVDVIRT_MODE_RECORDPROMPT && state.bActive == 1);
    } else if (uMsg == WM_KVTDVDVIRTINFO && lParam) {
        if (wParam == WPARAM_DVDVIRT_WORKSTATUS) OnWorkStatus(*reinterpret_cast<const DVDVIRTWORKSTATUS*>(lParam));
        else if (wParam == WPARAM_DVDVIRT_PROGRESS || wParam == WPARAM_DVDVIRT_TIME)
            OnProgress(*reinterpret_cast<const DVDVIRTPROGRESS*>(lParam));
    }
    return 1;
}

// The recording display is built only on the change into recording, so a repeated status does not
// read the disc and reload the images again. Any other status restores the idle display every
// time, which also enables all disc buttons; the next progress report marks the current one again.
void CKVTDVirtRecordPage::OnWorkStatus(const DVDVIRTWORKSTATUS& status) {
    if (status.nStatus != DVDVIRT_STATUS_RECORDING) ShowRecordButtons(0);
    else if (m_nWorkStatus != DVDVIRT_STATUS_RECORDING) ShowRecordButtons(1);
    m_nWorkStatus = status.nStatus;
}

// Puts the line together from disc, track and times, leaving out what is not known: disc 2, track
// 3 of 12, 10 seconds into 45 minutes gives "Disc 02  TRACK 003/012  00:00:10  00:45:00". A disc
// of -1 drops the first part, and a track total of 0 drops the "/012".
void CKVTDVirtRecordPage::OnProgress(const DVDVIRTPROGRESS& p) {
    WCHAR szDisc[kPartRoom] = {}, szTrack[kPartRoom] = {}, szTime[kTimeRoom] = {}, szLine[kLineRoom] = {};
    if (p.nDisc != -1) _snwprintf(szDisc, kPartRoom, u"Disc %02d  ", p.nDisc);
    // Recording has moved to another slot: all buttons are redone, which returns the old one to
    // grey and marks the new.
    if (m_nWorkStatus == DVDVIRT_STATUS_RECORDING && p.nDisc != m_nRecordDisc) ShowRecordButtons(1);
    // Idle, the column marks the slot the unit reports (a touch on "6 FAV"
    // marks nothing itself: its slot shows once the unit has switched).
    if (m_nWorkStatus != DVDVIRT_STATUS_RECORDING) HighLightDiscBtn(p.nDisc);
    if (p.nTotalTracks != 0) _snwprintf(szTrack, kPartRoom, u"TRACK %03d/%03d ", p.nTrack, p.nTotalTracks);
    else _snwprintf(szTrack, kPartRoom, u"TRACK %03d ", p.nTrack);
    bool bElapsed = p.nElapsedH != -1;
    // A total of 0:00:00 counts as not known, like an hour of -1, so the line does not show an
    // empty length.
    bool bTotal = p.nTotalH != -1 && !(p.nTotalH == 0 && p.nTotalM == 0 && p.nTotalS == 0);
    if (bElapsed && bTotal)
        _snwprintf(szTime, kTimeRoom, u" %02d:%02d:%02d  %02d:%02d:%02d", p.nElapsedH, p.nElapsedM, p.nElapsedS,
                   p.nTotalH, p.nTotalM, p.nTotalS);
    else if (bElapsed) _snwprintf(szTime, kTimeRoom, u" %02d:%02d:%02d ", p.nElapsedH, p.nElapsedM, p.nElapsedS);
    else if (bTotal) _snwprintf(szTime, kTimeRoom, u" %02d:%02d:%02d", p.nTotalH, p.nTotalM, p.nTotalS);
    // Neither time (a total of all zeros included): a blank.
    else _snwprintf(szTime, kTimeRoom, u" ");
    _snwprintf(szLine, kLineRoom, u"%s%s%s", szDisc, szTrack, szTime);
    kvtpage::SetCtrlWindowText(*this, kProgressLine, szLine);
}
