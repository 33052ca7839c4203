#include "ChangerView.h"

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

const kvtpage::KeyOps<IKVTCdc> kCdcKeys{&IKVTCdc::OnKeyDown, &IKVTCdc::OnKeyHold, &IKVTCdc::OnKeyUp};

enum : UINT {
    kBackground = 1281,
    kVideoPicture = 1282,
    kPadBtn = 1290,
    kPage2Btn = 1295,
    kPage1Btn = 1301,
    kDiscLabel = 1302,
    kTimeLabel = 1303,
    kTrackLabel = 1304,
    kStateLabel = 1305,
    kPadBackground = 1311,
    kNoticeTitle = 1313,
    kNoticeText = 1314,
    kModeLabel = 1315,
};
const UINT kColumnPage1[] = {1289, 1290, 1291, 1292, 1294, 1295};
const UINT kColumnPage2[] = {1297, 1299, 1298, 1296, 1300, 1301};
const UINT kPad[] = {1306, 1307, 1308, 1309, 1310, kPadBackground};
const UINT kStatusLine[] = {kDiscLabel, kTrackLabel, kStateLabel, kTimeLabel, kModeLabel};
// The DVD's keys: its titles, subtitles and menu (the pad and its key).
// The changer plays audio CDs, which have none of them: they are greyed,
// the mode line naming the disc a CD.
const UINT kDvdKeys[] = {kPadBtn, 1297, 1299, 1306, 1307, 1308, 1309, 1310, kPadBackground};

// "DVD.lng": play states 12-21, the track and disc captions, the notices,
// the play modes repeat, random and intro.
const int kStateText = 12, kStateCount = 10, kTrackText = 24, kDiscText = 25;
const int kRepeatText = 7, kRandomText = 8, kIntroText = 42;
// The play modes of CHANGERPLAYSTATE's nPlayMode.
const int kRandomMode = 1, kIntroMode = 2;
// The texts' buffers, in characters with the terminator.
const size_t kTrackRoom = 32, kTextRoom = 128;

// In the order made. Keys of parser buttons go to the changer's parser. The
// two columns of six keys, 58 high, fill y 66-414 and end above the panel's
// bottom line and the status bar's shortcut row. The right side, over the
// touch area over the video (1312, ending at y 414), holds the status line
// in two rows at its top (disc and play state, track and times), and below
// them the line of the disc's kind and play modes, and the direction pad
// when it opens: it lies on the touch area alone, clear of the columns'
// keys and of the status line. While video is locked the notices take the
// status line's place, above the pad too.
using kvtpage::CtrlRow;
const UINT kCentred = DT_CENTER | DT_VCENTER;
// A caption's colours: normal, pressed, focused, greyed.
const std::vector<COLORREF> kCaptionColours = {0xD9D9D9, 0xFFFFFF, 0xFFFFFF, 0x8C827A};
const CtrlRow kMadeCtrls[] = {
    {kBackground, &CLSID_KVTPicture, 0, 0, 800, 480, {3}},
    CtrlRow{kVideoPicture, &CLSID_KVTPicture, 423, 182, 241, 150, {0}}.Hidden(),
    CtrlRow{kNoticeTitle, &CLSID_KVTLable, 300, 78, 480, 44, {}}.Text(27).Font(30, 800).Format(kCentred).Hidden(),
    CtrlRow{kNoticeText, &CLSID_KVTLable, 300, 122, 480, 62, {}}.Text(28).Font(24, 800).Format(kCentred)
        .TextMode(0).Hidden(),
    CtrlRow{1312, &CLSID_KVTButton, 300, 82, 480, 332, {}}.HostKey(88),
    CtrlRow{1287, &CLSID_KVTButton, 18, 66, 124, 58, {24, 23}}.Key(5),
    CtrlRow{1288, &CLSID_KVTButton, 18, 124, 124, 58, {40, 39}}.Key(6),
    CtrlRow{1285, &CLSID_KVTButton, 18, 182, 124, 58, {6, 5}}.Key(1),
    CtrlRow{1286, &CLSID_KVTButton, 18, 240, 124, 58, {32, 31}}.Key(7),
    CtrlRow{1283, &CLSID_KVTButton, 18, 298, 124, 58, {12, 11}}.Key(4),
    CtrlRow{1284, &CLSID_KVTButton, 18, 356, 124, 58, {16, 15}}.Key(3),
    CtrlRow{1289, &CLSID_KVTButton, 159, 66, 124, 58, {30, 29}}.HostKey(68),
    {kPadBtn, &CLSID_KVTButton, 159, 124, 124, 58, {34, 33, 34, 47}},
    CtrlRow{1291, &CLSID_KVTButton, 159, 182, 124, 58, {8, 7}}.Key(17),
    CtrlRow{1292, &CLSID_KVTButton, 159, 240, 124, 58, {10, 9}}.Key(16),
    CtrlRow{1294, &CLSID_KVTButton, 159, 298, 124, 58, {18, 17}}.Key(24).TextRect(159, 298, 124, 58).Font(28, 800)
        .Format(KVT_TEXT_CENTRED),
    {kPage2Btn, &CLSID_KVTButton, 159, 356, 124, 58, {38, 38}},
    CtrlRow{1297, &CLSID_KVTButton, 159, 66, 124, 58, {2, 1, 2, 48}}.Key(23).FixedText(u"TITLE")
        .TextRect(159, 66, 124, 58).Font(28, 800).Format(KVT_TEXT_CENTRED).TextColours(kCaptionColours),
    CtrlRow{1299, &CLSID_KVTButton, 159, 124, 124, 58, {2, 1, 2, 48}}.Key(9).FixedText(u"SUB-T")
        .TextRect(159, 124, 124, 58).Font(28, 800).Format(KVT_TEXT_CENTRED).TextColours(kCaptionColours),
    CtrlRow{1298, &CLSID_KVTButton, 159, 182, 124, 58, {26, 25}}.Key(10),
    CtrlRow{1296, &CLSID_KVTButton, 159, 240, 124, 58, {42, 41}}.Key(11),
    CtrlRow{1300, &CLSID_KVTButton, 159, 298, 124, 58, {28, 27}}.Key(15).TextRect(159, 298, 124, 58).Font(28, 800)
        .Format(KVT_TEXT_CENTRED),
    {kPage1Btn, &CLSID_KVTButton, 159, 356, 124, 58, {22, 21}},
    CtrlRow{kDiscLabel, &CLSID_KVTLable, 300, 78, 180, 44, {}}.Font(26, 700).Format(KVT_TEXT_CENTRED),
    CtrlRow{kTrackLabel, &CLSID_KVTLable, 300, 124, 180, 44, {}}.Font(26, 700).Format(KVT_TEXT_CENTRED),
    CtrlRow{kTimeLabel, &CLSID_KVTLable, 490, 124, 290, 44, {}}.Font(26, 700).Format(KVT_TEXT_CENTRED),
    CtrlRow{kStateLabel, &CLSID_KVTLable, 490, 78, 290, 44, {}}.Font(26, 700).Format(KVT_TEXT_CENTRED),
    CtrlRow{kModeLabel, &CLSID_KVTLable, 300, 168, 480, 24, {}}.Font(20, 700).Format(KVT_TEXT_CENTRED),
    {kPadBackground, &CLSID_KVTButton, 430, 194, 219, 219, {4, 4}},
    CtrlRow{1306, &CLSID_KVTButton, 503, 194, 73, 73, {20, 19}}.Key(19),
    CtrlRow{1307, &CLSID_KVTButton, 503, 340, 73, 73, {36, 35}}.Key(20),
    CtrlRow{1308, &CLSID_KVTButton, 430, 267, 73, 73, {46, 45}}.Key(21),
    CtrlRow{1309, &CLSID_KVTButton, 576, 267, 73, 73, {44, 43}}.Key(22),
    CtrlRow{1310, &CLSID_KVTButton, 503, 267, 73, 73, {14, 13}}.Key(18),
};

// The page's window rectangle of a control; empty without it.
RECT WindowRectOf(CKVTPage& page, UINT uCtrlID) {
    RECT rc = {};
    kvtpage::WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.GetWindowRect(&rc); });
    return rc;
}

// Only sub page 1 is made; an out pointer that holds a page already is refused.
CKVTSinglePage<CKVTChangerView> s_page(
    kvtpage::CreateRules().RefuseSetOut().OnlySubPage(1, u"ChangerView: no sub page but 1\n"));

const kvtpage::PageFiles kFiles{PAGEID_CHANGER, CHANGER_SKIN, CHANGER_LANGUAGE, nullptr};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_CHANGER)

// ---- CKVTCdcBase

CKVTCdcBase::CKVTCdcBase() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

CKVTCdcBase::~CKVTCdcBase() { UnbindParsers(); }

void CKVTCdcBase::UnbindParsers() {
    m_cdcInfo.Reset();
    m_cdc.Unbind();
}

BOOL CKVTCdcBase::InitPage() {
    // A parser bound before: its registration goes with it, so no report of
    // the old parser reaches the page.
    UnbindParsers();
    if (!m_cdc.Bind(this, KVT_CDC_DLL, CLSID_KVTCdc, IID_IKVTCdc)) return FALSE;
    m_cdc->QueryInterface(IID_IKVTCdcInfo, m_cdcInfo.PutVoid());
    CKVTPage::InitPage();
    m_cdc->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_ALLINFO, 0);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    return TRUE;
}

BOOL CKVTCdcBase::ClosePage() { return s_page.CloseAndDelete(); }

LRESULT CKVTCdcBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_BTNSTATE || !m_cdc) return 1;
    return kvtpage::PumpKey(*this, wParam, lParam, m_cdc.Get(), kCdcKeys);
}

LRESULT CKVTCdcBase::WindowProc(UINT, WPARAM, LPARAM) { return 1; }

long CKVTCdcBase::OnCDCInfo(UINT, LPARAM) { return 0; }

// ---- CKVTChangerView

CKVTChangerView::CKVTChangerView() = default;

CKVTChangerView::~CKVTChangerView() { UnbindParsers(); }

BOOL CKVTChangerView::CreateCtrls() {
    SetTitleText(u"CD Changer");
    kvtpage::MakeCtrls(*this, kMadeCtrls);
    m_bFiveBtnsShown = 0;
    ShowFiveBtns(0);
    ShowOnePage(1);
    for (UINT uID : kDvdKeys) kvtpage::EnableCtrl(*this, uID, false);
    ShowModes(CHANGERPLAYSTATE{});
    return TRUE;
}

void CKVTChangerView::ShowFiveBtns(int nShow) {
    for (UINT uID : kPad) kvtpage::ShowCtrl(*this, uID, nShow != 0);
}

void CKVTChangerView::ShowOnePage(int nPage) {
    if (nPage != 1 && nPage != 2) return;
    for (UINT uID : kColumnPage1) kvtpage::ShowCtrl(*this, uID, nPage == 1);
    for (UINT uID : kColumnPage2) kvtpage::ShowCtrl(*this, uID, nPage == 2);
}

LRESULT CKVTChangerView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE && lParam == BTNSTATE_RELEASED) {
        if (wParam == kPage1Btn) ShowOnePage(1);
        else if (wParam == kPage2Btn) ShowOnePage(2);
        else if (wParam == kPadBtn) {
            m_bFiveBtnsShown = !m_bFiveBtnsShown;
            ShowFiveBtns(m_bFiveBtnsShown);
        }
    }
    return CKVTCdcBase::DefWindowProcW(uMsg, wParam, lParam);
}

BOOL CKVTChangerView::OnLButtonDown(UINT uFlags, POINT pt) {
    if (GetCtrl(kPadBackground)) {
        RECT rcPad = WindowRectOf(*this, kPadBackground), rcPadBtn = WindowRectOf(*this, kPadBtn);
        if (!PtInRect(&rcPad, pt) && !PtInRect(&rcPadBtn, pt)) {
            m_bFiveBtnsShown = 0;
            ShowFiveBtns(0);
        }
    }
    return CKVTPage::OnLButtonDown(uFlags, pt);
}

LRESULT CKVTChangerView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_VIDEOLOCK) {
        kvtpage::ShowCtrl(*this, kVideoPicture, false);
        kvtpage::ShowCtrl(*this, kNoticeTitle, lParam != 0);
        kvtpage::ShowCtrl(*this, kNoticeText, lParam != 0);
        for (UINT uID : kStatusLine) kvtpage::ShowCtrl(*this, uID, lParam == 0);
    } else if (uMsg == WM_KVTCHANGERINFO) {
        OnCDCInfo(static_cast<UINT>(wParam), lParam);
    }
    return 1;
}

long CKVTChangerView::OnCDCInfo(UINT uCode, LPARAM lValue) {
    if (!lValue) return CKVTCdcBase::OnCDCInfo(uCode, lValue);
    if (uCode == WPARAM_CHANGER_PLAYSTATE) {
        ShowPlayState(*reinterpret_cast<const CHANGERPLAYSTATE*>(lValue));
    } else if (uCode == WPARAM_CHANGER_PLAYINFO || uCode == WPARAM_CHANGER_PLAYTIME) {
        const auto& info = *reinterpret_cast<const CHANGERPLAYINFO*>(lValue);
        if (uCode == WPARAM_CHANGER_PLAYINFO) {
            WCHAR szTrack[kTrackRoom] = {};
            const std::u16string caption = GetLanguageFileText(CHANGER_LANGUAGE, kTrackText);
            if (info.nTotalTracks == 0) _snwprintf(szTrack, kTrackRoom, u"%s %d ", caption.c_str(), info.nTrack);
            else if (info.nTotalTracks == -1) _snwprintf(szTrack, kTrackRoom, u" ");
            else _snwprintf(szTrack, kTrackRoom, u"%s %d/%d", caption.c_str(), info.nTrack, info.nTotalTracks);
            kvtpage::SetCtrlWindowText(*this, kTrackLabel, szTrack);
        }
        if (GetCtrl(kDiscLabel)) ShowDiscAndTimes(info);
    }
    return CKVTCdcBase::OnCDCInfo(uCode, lValue);
}

void CKVTChangerView::ShowPlayState(const CHANGERPLAYSTATE& state) {
    WCHAR szState[kTextRoom] = {};
    if (state.nState >= 0 && state.nState < kStateCount) {
        const std::u16string name = GetLanguageFileText(CHANGER_LANGUAGE, kStateText + state.nState);
        if ((state.nState == 3 || state.nState == 4) && state.nSpeed != 0)
            _snwprintf(szState, kTextRoom, u"%sX%d", name.c_str(), state.nSpeed);
        else _snwprintf(szState, kTextRoom, u"%s", name.c_str());
    }
    kvtpage::SetCtrlWindowText(*this, kStateLabel, szState);
    ShowModes(state);
}

void CKVTChangerView::ShowModes(const CHANGERPLAYSTATE& state) {
    std::u16string line = u"CD";
    const std::pair<bool, int> kModes[] = {{state.nRepeat == 1, kRepeatText},
                                           {(state.nPlayMode & kRandomMode) != 0, kRandomText},
                                           {(state.nPlayMode & kIntroMode) != 0, kIntroText}};
    for (const auto& [bOn, nText] : kModes)
        if (bOn) line += u"   " + GetLanguageFileText(CHANGER_LANGUAGE, nText);
    kvtpage::SetCtrlWindowText(*this, kModeLabel, line.c_str());
}

void CKVTChangerView::ShowDiscAndTimes(const CHANGERPLAYINFO& info) {
    if (info.nDisc != -1 && info.nDisc != m_nShownDisc) {
        m_nShownDisc = info.nDisc;
        WCHAR szDisc[kTextRoom] = {};
        _snwprintf(szDisc, kTextRoom, u"%s %d", GetLanguageFileText(CHANGER_LANGUAGE, kDiscText).c_str(), info.nDisc);
        kvtpage::SetCtrlWindowText(*this, kDiscLabel, szDisc);
    }
    // One form for both codes: the elapsed time, then a slash and the total.
    WCHAR szElapsed[kTextRoom] = {}, szTotal[kTextRoom] = {}, szTime[kTextRoom] = {};
    if (info.nElapsedH == -1) _snwprintf(szElapsed, kTextRoom, u" ");
    else _snwprintf(szElapsed, kTextRoom, u"%02d:%02d:%02d  ", info.nElapsedH, info.nElapsedM, info.nElapsedS);
    bool bNoTotal = info.nTotalH == -1 || (info.nTotalH == 0 && info.nTotalM == 0 && info.nTotalS == 0);
    if (bNoTotal) _snwprintf(szTotal, kTextRoom, u" ");
    else
        _snwprintf(szTotal, kTextRoom, info.nElapsedH != -1 ? u"/%02d:%02d:%02d" : u"%02d:%02d:%02d", info.nTotalH,
                   info.nTotalM, info.nTotalS);
    _snwprintf(szTime, kTextRoom, u"%s%s", szElapsed, szTotal);
    kvtpage::SetCtrlWindowText(*this, kTimeLabel, szTime);
}
