/*
 * Shows what a Bluetooth music device is playing and sends key presses back to it. The
 * communication object bound in InitPage delivers its messages to WindowProc, and OnKVTCarBTInfo
 * reads each record by its code and hands it to the matching update method. The key record builds
 * m_vtKeys, which MoveKeyCtrlToTab lays out in one or more pages; m_nKeyPage and m_nKeyPages say
 * which part is on screen. Presses go the other way, from OnButtonState to SendData on the same
 * object. Without that object the page still opens, but asks for nothing and sends nothing.
 */
#include <cwchar>
#include <iterator>

#include "CarPhonePages.h"
#include "CtrlData.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"
#include "KVTTextColours.h"

using namespace carphone;

namespace {

enum : UINT {
    kIcon = 22882,          // the call icon, hidden
    kCallLabel = 22883,     // "Call...", hidden
    kKeyBack = 22826,       // a key page back
    kKeyForward = 22827,    // a key page forward
    kKeyBar = 22855,        // shown while a key is
    kHandsFreeName = 22828,
    kMusicName = 22830,
    kTrackCounter = 22829,
    kText3 = 22831,
    kText1 = 22832,
    kText2 = 22833,
    kMoreTexts = 22816,     // shown with the second or third text
    kStateText = 22834,
    kRepeat = 22835,
    kShuffle = 22836,
    kThirdMode = 22839,
    kTimeAlone = 22837,     // the time when no total is known
    kTotalTime = 22838,
    kProgress = 22845,
    kCurTime = 22846,
    kHiddenMark = 22856,
    kEscKey = 22825,
    kLeftKey = 22853,
    kRightKey = 22854,
};

// The transport keys in display order, each with its byte of CARMEDIAKEYSTATE.
struct KeyFlag {
    // An index into byKeys, not a bit mask.
    int nByte;
    UINT uCtrlID;
};
// The order here is the order on screen, whatever the byte numbers: with only bytes 0 and 4 set,
// 22821 stands to the left of 22847.
const KeyFlag kKeyFlags[CARMEDIA_KEYS] = {
    {4, 22821},  {0, 22847},  {14, 22848}, {5, 22822}, {2, 22820},  {15, 22851}, {16, 22852}, {6, 22818}, {7, 22819},
    {11, 22853}, {12, 22854}, {13, 22817}, {1, 22849}, {3, 22850}, {8, 22823},  {9, 22824},  {10, 22825},
};
// Shown by the music layout.
const UINT kMusicLayout[] = {22817, 22818, 22819, 22847, 22821, 22822, kText3, kText1, kText2, kStateText, kRepeat,
                             kShuffle};

// The key row: keys of 100 x 83 from x 186 at y 330, six on one page, five a
// page from seven on, the page buttons in the sixth place.
const int kKeyLeft = 186, kKeyTop = 330, kKeyWidth = 100, kKeyHeight = 83;
const int kKeysOnOnePage = 6, kKeysPerPage = 5;
const UINT kKeyTextFormat = 37;
const std::vector<COLORREF> kKeyColours{0xFFFFFF, kvtpage::kChosenText};

// Texts of "DVD.lng".
const WCHAR kDvdLanguage[] = u"DVD.lng";
const int kTrackText = 24, kStoppedText = 17, kPlayingText = 13, kPausedText = 14;

const int kNoImage = 10000;
const BYTE kNoTime = 255;

// Hour 255 marks a time as unknown, and other hours pass without an upper limit. Minutes and
// seconds must be below 60.
bool TimeValid(const PLAYTIME& t) { return t.byHour != kNoTime && t.byMinute < 60 && t.bySecond < 60; }

std::u16string FormatTime(const PLAYTIME& t) {
    CKVTString text;
    text.Format(u"%02d:%02d:%02d", t.byHour, t.byMinute, t.bySecond);
    return text.GetBuffer();
}

// "label" followed by the name, or the empty text for an empty name.
std::u16string Labelled(const WCHAR* lpszLabel, const std::u16string& name) {
    // An empty name must not leave a bare "Music: " on screen, so the label is dropped with it.
    return name.empty() ? std::u16string() : lpszLabel + name;
}

// The text set on a control; whether it was there and the text not empty.
bool SetKvtCtrlTextCh(CKVTPage& page, UINT uCtrlID, const std::u16string& text) {
    // The text is set before it is tested, so an empty one still clears the control although the
    // result is false.
    return kvtpage::SetCtrlWindowText(page, uCtrlID, text.c_str()) && !text.empty();
}

}  // namespace

CMusicPage::CMusicPage() {
    SetSkinPath(u"CarBTMusicPage.KSkin");
    SetXMLPath(u"CarBTMusicPage.Xml");
    SetLanguagePath(kDvdLanguage);
}

// The object was given this page's address when it was bound, so the tie has to be cut before the
// page is gone.
CMusicPage::~CMusicPage() { m_mcuComm.Unbind(); }

BOOL CMusicPage::InitPage() {
    // Dropping an earlier binding first lets InitPage run again without the page being bound
    // twice.
    m_mcuComm.Unbind();
    m_mcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm);
    CKVTCarBtBase::InitPage();
    kvtpage::ShowCtrl(*this, kHiddenMark, false);
    kvtpage::ShowCtrl(*this, kIcon, false);
    kvtpage::ShowCtrl(*this, kCallLabel, false);
    for (UINT uID : kMusicLayout) kvtpage::ShowCtrl(*this, uID, true);
    // Before the first key record m_vtKeys is empty, so this hides the page buttons and the key
    // bar.
    MoveKeyCtrlToTab();
    return TRUE;
}

// These four labels are fixed in the code and not read from the language file. DefWindowProcW
// calls this again on a page refresh.
BOOL CMusicPage::InitLanguage() {
    kvtpage::SetCtrlWindowText(*this, kCallLabel, u"Call...");
    kvtpage::SetCtrlWindowText(*this, kEscKey, u"ESC");
    kvtpage::SetCtrlWindowText(*this, kLeftKey, u"LEFT");
    kvtpage::SetCtrlWindowText(*this, kRightKey, u"RIGHT");
    return CKVTCarBtBase::InitLanguage();
}

void CMusicPage::InqInfo() {
    HighLightTab(kTabMusic);
    RequestInfo(WPARAM_CARBTNEW_PBSYNC);
    // The answers arrive later through WindowProc. Play time and icon are not asked for; they are
    // handled whenever they are sent.
    if (m_mcuComm)
        for (UINT uCode : {WPARAM_CARBTMUSIC_KEYSHOW, WPARAM_CARBTMUSIC_PLAYINFO, WPARAM_CARBTMUSIC_DEVICENAME,
                           WPARAM_CARBTMUSIC_STATE, WPARAM_CARBTMUSIC_ID3})
            m_mcuComm->RequestInfo(uCode);
    CKVTCarBtBase::InqInfo();
}

// Returns 1 for every message, including those it ignores.
LRESULT CMusicPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTMCUCOMMINFO) OnKVTCarBTInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CMusicPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    // Each code handled below carries a record's address, so 0 can be dropped for all of them at
    // once.
    if (!lValue) return 0;
    // Read only for the codes that carry it: another code may carry a plain
    // value, never read as a record.
    const auto playInfo = [lValue]() -> const CARUSB_PlayInfo& {
        return *reinterpret_cast<const CARUSB_PlayInfo*>(lValue);
    };
    switch (uCode) {
    case WPARAM_CARBTMUSIC_ICON: {
        // The flag is the last byte of the record. Set, it picks the second image of the layout's
        // icon, which must then list at least two; clear, it picks the first.
        const BYTE byIcon = reinterpret_cast<const BYTE*>(lValue)[CARBTMUSIC_ICON_SIZE - 1];
        stCtrlData data;
        if (!GetCtrlXmlData(nullptr, kIcon, data) || data.byImageNum < (byIcon ? 2 : 1)) break;
        const WCHAR* lpszId = data.szImageID[byIcon ? 1 : 0];
        // The layout holds image ids as text, hence the conversion to a number. A missing id
        // leaves the present image in place.
        if (lpszId) kvtpage::WithCtrl(*this, kIcon, [&](IKVTCtrlBase& c) { c.LoadImage(m_szSkinPath, 1, _wtoi(lpszId)); });
        break;
    }
    case WPARAM_CARBTMUSIC_PLAYINFO:
        UpdateCarBtPlayInfo(playInfo());
        break;
    case WPARAM_CARBTMUSIC_STATE:
        UpdateCarBTState(*reinterpret_cast<const CARUSB_STATE*>(lValue));
        break;
    case WPARAM_CARBTMUSIC_PLAYTIME: {
        const CARUSB_PlayInfo& info = playInfo();
        CheckTheTime(info.tmCurrent);
        // A position outside 0 to 100 leaves the bar where it was, while the time text is still
        // updated.
        if (info.nProgress >= 0 && info.nProgress <= 100)
            kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETPOS, static_cast<WPARAM>(info.nProgress), 0);
        kvtpage::ShowCtrl(*this, kCurTime, true);
        break;
    }
    case WPARAM_CARBTMUSIC_DEVICENAME:
        UpdateCarBtDeviceName(*reinterpret_cast<const CARBTDEVICENAME*>(lValue));
        break;
    case WPARAM_CARBTMUSIC_ID3:
        UpdateID3(playInfo());
        break;
    case WPARAM_CARBTMUSIC_KEYSHOW:
        UpdateCarBTKeyShow(*reinterpret_cast<const CARMEDIAKEYSTATE*>(lValue));
        break;
    default:
        break;
    }
    return 0;
}

// Both time controls get the same text, and UpdateCarBtPlayInfo chooses between them by showing or
// hiding. An invalid time clears both, so no old time stays behind.
void CMusicPage::CheckTheTime(const PLAYTIME& time) {
    const std::u16string text = TimeValid(time) ? FormatTime(time) : std::u16string();
    kvtpage::SetCtrlWindowText(*this, kCurTime, text.c_str());
    kvtpage::SetCtrlWindowText(*this, kTimeAlone, text.c_str());
}

void CMusicPage::UpdateCarBtPlayInfo(const CARUSB_PlayInfo& info) {
    CheckTheTime(info.tmCurrent);
    // Without a valid total there is nothing to measure progress against: the bar and the pair of
    // times give way to the single time, which is shown only if it is valid itself.
    if (!TimeValid(info.tmTotal)) {
        kvtpage::ShowCtrl(*this, kTimeAlone, TimeValid(info.tmCurrent));
        for (UINT uID : {kCurTime, kTotalTime, kProgress}) kvtpage::ShowCtrl(*this, uID, false);
    } else {
        kvtpage::ShowCtrl(*this, kTimeAlone, false);
        kvtpage::ShowCtrl(*this, kCurTime, true);
        kvtpage::SetCtrlWindowText(*this, kTotalTime, FormatTime(info.tmTotal).c_str());
        kvtpage::ShowCtrl(*this, kTotalTime, true);
        kvtpage::ShowCtrl(*this, kProgress, true);
        kvtpage::EnableCtrl(*this, kProgress, false);
        kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETSTYLE, 0, 0);
        // The range is set before the position, so that the position is taken on the scale of 0 to
        // 100.
        kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETRANGE, 0, 100);
        kvtpage::SendCtrlCmd(*this, kProgress, SLDCMD_SETPOS, static_cast<WPARAM>(info.nProgress), 0);
    }
    const std::u16string prefix = GetLanguageFileText(kDvdLanguage, kTrackText);
    CKVTString counter;
    // With the prefix "Track", track 3 of 12 gives "Track 3/12". If the total is 0 or CARUSB_NONE
    // only "Track 3 " is shown, and without a track number the counter is emptied.
    if (info.nTrack != CARUSB_NONE) {
        if (info.nTracks != 0 && info.nTracks != CARUSB_NONE)
            counter.Format(u"%s %d/%d", prefix.c_str(), info.nTrack, info.nTracks);
        else counter.Format(u"%s %d ", prefix.c_str(), info.nTrack);
    }
    kvtpage::SetCtrlWindowText(*this, kTrackCounter, counter.IsEmpty() ? u"" : counter.GetBuffer());
}

// A negative entry loads kNoImage. An entry the layout has no image for changes nothing: entry 3
// needs four images, and with three the old one stays. Controls with fewer than three images are
// never touched.
void CMusicPage::LoadIndicator(UINT uCtrlID, int nEntry) {
    stCtrlData data;
    if (!GetCtrl(uCtrlID) || !GetCtrlXmlData(nullptr, uCtrlID, data) || data.byImageNum < 3) return;
    int nImage = kNoImage;
    if (nEntry >= 0) {
        if (nEntry >= data.byImageNum || !data.szImageID[nEntry]) return;
        nImage = _wtoi(data.szImageID[nEntry]);
    }
    GetCtrl(uCtrlID)->LoadImage(m_szSkinPath, 1, nImage);
}

void CMusicPage::UpdateCarBTState(const CARUSB_STATE& state) {
    // Repeat states 0 to 3 each have an image of their own. For the other two indicators only 1
    // and 2 do, so 0 gives the same blank as an unknown state.
    LoadIndicator(kRepeat, state.m_byRepeat <= 3 ? state.m_byRepeat : -1);
    LoadIndicator(kShuffle, state.byShuffle == 1 || state.byShuffle == 2 ? state.byShuffle : -1);
    LoadIndicator(kThirdMode, state.bySecondState == 1 || state.bySecondState == 2 ? state.bySecondState : -1);
    // Both are shown first and hidden again only in the stopped state, so they come back when play
    // starts.
    kvtpage::ShowCtrl(*this, kShuffle, true);
    kvtpage::ShowCtrl(*this, kRepeat, true);
    int nText = -1;
    switch (state.nPlayState) {
    case 0:
        nText = kStoppedText;
        kvtpage::ShowCtrl(*this, kShuffle, false);
        kvtpage::ShowCtrl(*this, kRepeat, false);
        break;
    case 1: nText = kPlayingText; break;
    case 2: nText = kPausedText; break;
    // An unknown play state leaves nText at -1, which clears the state text rather than keeping
    // the last one.
    default: break;
    }
    if (nText < 0) kvtpage::SetCtrlWindowText(*this, kStateText, u"");
    else kvtpage::SetCtrlLanguageText(*this, kStateText, nText, kDvdLanguage);
}

void CMusicPage::UpdateID3(const CARUSB_PlayInfo& info) {
    SetKvtCtrlTextCh(*this, kText1, ReadBoundedField(info.szText1));
    // Both results are stored before they are combined. Calling the setter inside the || would
    // skip the third text whenever the second isn't empty.
    const bool bSecond = SetKvtCtrlTextCh(*this, kText2, ReadBoundedField(info.szText2));
    const bool bThird = SetKvtCtrlTextCh(*this, kText3, ReadBoundedField(info.szText3));
    kvtpage::ShowCtrl(*this, kMoreTexts, bSecond || bThird);
}

void CMusicPage::UpdateCarBtDeviceName(const CARBTDEVICENAME& names) {
    kvtpage::SetCtrlWindowText(*this, kHandsFreeName, Labelled(u"HFP: ", ReadBoundedField(names.szHandsFreeName)).c_str());
    kvtpage::SetCtrlWindowText(*this, kMusicName, Labelled(u"Music: ", ReadBoundedField(names.szMusicName)).c_str());
}

// Keys that are off are hidden here, as MoveKeyCtrlToTab only touches keys in m_vtKeys and would
// leave them visible. Keys that are on join the list only if the layout has their control, so no
// gap is left in the row.
void CMusicPage::UpdateCarBTKeyShow(const CARMEDIAKEYSTATE& keys) {
    m_vtKeys.clear();
    for (const KeyFlag& key : kKeyFlags) {
        if (!keys.byKeys[key.nByte]) kvtpage::ShowCtrl(*this, key.uCtrlID, false);
        else if (GetCtrl(key.uCtrlID)) m_vtKeys.push_back(key.uCtrlID);
    }
    // The new set may have fewer pages, so the display goes back to the first.
    m_nKeyPage = 0;
    MoveKeyCtrlToTab();
}

// Up to six keys are spread over the whole row; more are set side by side, five to a page. It
// works only from m_vtKeys and m_nKeyPage, so it must be called after either changes.
void CMusicPage::MoveKeyCtrlToTab() {
    const int n = static_cast<int>(m_vtKeys.size());
    const bool bOnePage = n <= kKeysOnOnePage;
    int nGap = 0, nFirst = kKeyLeft;
    if (bOnePage) {
        m_nKeyPages = 1;
        // The free width is shared among the keys, with half a gap at each end. Four keys give (6
        // - 4) * 100 / 4 = 50, so they start at 186 + 25 = 211 and follow at 361, 511 and 661.
        // With no keys the division is skipped.
        nGap = n ? (kKeysOnOnePage - n) * kKeyWidth / n : 0;
        nFirst = kKeyLeft + nGap / 2;
        kvtpage::ShowCtrl(*this, kKeyBack, false);
        kvtpage::ShowCtrl(*this, kKeyForward, false);
    } else {
        // Rounds up: 7 and 10 keys make two pages, 11 make three.
        m_nKeyPages = (n - 1) / kKeysPerPage + 1;
        const int x = kKeyLeft + kKeysPerPage * kKeyWidth;
        for (UINT uID : {kKeyBack, kKeyForward})
            kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, kKeyTop, kKeyWidth, kKeyHeight); });
    }
    for (int i = 0; i < n; ++i) {
        // With pages, the key at index 7 falls in column 7 % 5 = 2, at x 386, on page 7 / 5 = 1,
        // the second.
        const int x = bOnePage ? nFirst + (nGap + kKeyWidth) * i : kKeyLeft + kKeyWidth * (i % kKeysPerPage);
        // Keys of other pages are still placed but hidden, so a change of page only needs this
        // method to run again.
        const bool bShown = bOnePage || i / kKeysPerPage == m_nKeyPage;
        kvtpage::WithCtrl(*this, m_vtKeys[i], [&](IKVTCtrlBase& c) {
            c.MoveWindow(x, kKeyTop, kKeyWidth, kKeyHeight);
            // The text has a rectangle of its own in the same coordinates, so it must be moved
            // together with the key.
            c.SetTextRect(x, kKeyTop, kKeyWidth, kKeyHeight);
            c.SetTextFormat(kKeyTextFormat);
            c.SetTextColor(kKeyColours);
            c.ShowWindow(bShown ? SW_SHOW : SW_HIDE);
        });
    }
    kvtpage::ShowCtrl(*this, kKeyBar, n >= 1);
    // With a single page both buttons were hidden above and must stay so.
    if (m_nKeyPages < 2) return;
    // A page between the first and the last shows both buttons.
    kvtpage::ShowCtrl(*this, kKeyForward, m_nKeyPage < m_nKeyPages - 1);
    kvtpage::ShowCtrl(*this, kKeyBack, m_nKeyPage > 0);
}

// The limits keep m_nKeyPage between 0 and the last page; beyond them no key would match the page
// and the row would be empty.
void CMusicPage::OnCommand(WPARAM wParam) {
    if (wParam == kKeyBack && m_nKeyPage > 0) {
        --m_nKeyPage;
        MoveKeyCtrlToTab();
    } else if (wParam == kKeyForward && m_nKeyPage < m_nKeyPages - 1) {
        ++m_nKeyPage;
        MoveKeyCtrlToTab();
    }
}

bool CMusicPage::TakesButtonState(UINT uCtrlID) { return uCtrlID >= kMusicKeyFirst && uCtrlID <= kMusicKeyLast; }

LRESULT CMusicPage::OnButtonState(WPARAM wParam, LPARAM lParam) {
    bool bHost = false;
    const UINT uKey = KeyOf(static_cast<UINT>(wParam), bHost);
    // KeyOf gives 0 for a control that stands for no key, and its message then takes the default
    // way.
    if (!uKey) return CKVTCarBtBase::DefWindowProcW(WM_BTNSTATE, wParam, lParam);
    // A host key needs IKVTCommNew, which sub pages do not hold.
    if (bHost || !m_mcuComm) return 0;
    // Only these three states are passed on, with the key's number. Others are dropped, yet the
    // message still counts as handled.
    if (lParam == BTNSTATE_PRESSED || lParam == BTNSTATE_HELD || lParam == BTNSTATE_RELEASED)
        m_mcuComm->SendData(MCUCMD_CARBTMUSICKEY, uKey, lParam);
    return 0;
}

LRESULT CMusicPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A refresh writes the labels again and ends here; the other messages go on to the sub page's
    // default handling.
    if (uMsg == WM_KVTPAGEREFRESH) {
        InitLanguage();
        return 0;
    }
    return CKVTSubPage::DefWindowProcW(uMsg, wParam, lParam);
}
