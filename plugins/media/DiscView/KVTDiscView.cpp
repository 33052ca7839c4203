#include "KVTDiscView.h"

#include <algorithm>
#include <climits>

#include "CtrlData.h"
#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaTables.h"
#include "KVTRect.h"

using namespace disc;

namespace {

enum : UINT {
    kBackground = 832,
    kSourceLogo = 889,
    kLockLabel = 900,
    kLockText = 901,
};
// Items of the host's WM_KVTCOMMINFO the page reads.
const UINT kCommClearList = 13;

// The strip: four buttons a page on one row, or up to five down a column.
const int kStripX = 272, kStripY = 51, kStripW = 104, kStripH = 62;
const int kStripPerPage = 4, kStripColumnMax = 5;
// The CD layout moves these controls left.
const UINT kCdShifted[] = {858, 859, 861, 862, 864, 865, 860, 863, 838, 839, 840, 857, 856, 833, 834};
const int kCdShift = 70;

const COLORREF kColourG = 0xE5E5E5, kTextBtnColours[] = {0x080808, 0xE5E5E5};

// The source logo of a mode: DVD 6, VCD 8, CD 9.
int SourceLogoImage(UINT uMode) {
    static const int kLogoOfSource[] = {6, 9, 8};  // by the source's text: 0 DVD, 1 CD, 2 VCD
    int nSource = kvtmedia::DvdModeSourceText(static_cast<int>(uMode));
    return nSource >= 0 ? kLogoOfSource[nSource] : kNoImage;
}

}  // namespace

CKVTDiscView::CKVTDiscView() {
    SetSkinPath(u"DiscView.KSkin");
    SetLanguagePath(DISC_LANGUAGE);
    SetXMLPath(u"DiscView.Xml");
}

CKVTDiscView::~CKVTDiscView() { UnbindParsers(); }

BOOL CKVTDiscView::InitPage() {
    CKVTDVDBasePage::InitPage();
    InitList();
    InitDVDLogo();
    UpdateTabPage(0);
    // The logo and the warnings stay hidden until the host reports the lock.
    OnVideoLock(false);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    if (m_pIKVTDvdNew) m_pIKVTDvdNew->RequestInfo(WPARAM_DVD_START, 0);
    if (m_pIKVTSetAudio) m_pIKVTSetAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    kvtpage::WithCtrl(*this, kLockText, [](IKVTCtrlBase& c) {
        c.SetTextFormat(DT_CENTER);
        c.BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    });
    return TRUE;
}

void CKVTDiscView::InitList() {
    InitSliderAndTime();
    kvtmedia::InitPlayList(*this, kList);
}

void CKVTDiscView::SwitchSubPageInMode(UINT uMode) {
    // Title and source logo of the mode's source: DVD, VCD or CD.
    int nSource = kvtmedia::DvdModeSourceText(static_cast<int>(uMode));
    if (nSource >= 0) {
        SetTitleText(DISC_LANGUAGE, nSource);
        kvtpage::SetCtrlImages(*this, kSourceLogo, {SourceLogoImage(uMode)});
    }
    m_uSubPageID = uMode;
    if (m_pIKVTDvdNew) m_pIKVTDvdNew->RequestInfo(WPARAM_DVD_PLAYSTATE, 0);

    // The strip: the DVD modes have the menu button (781) too.
    bool bDvd = uMode == 1 || uMode == 4;
    m_vecTabBtns.clear();
    for (UINT id : {785u, 781u, 782u, 786u, 777u, 778u, 779u, 791u, 780u, 783u}) {
        IKVTCtrlBase* pBtn = GetCtrl(id);
        if (!pBtn) continue;
        if (id == 781 && !bDvd) {
            pBtn->ShowWindow(SW_HIDE);
            continue;
        }
        if (id == 781) pBtn->ShowWindow(SW_SHOW);
        m_vecTabBtns.push_back(pBtn);
    }
    UpdateTabPage(0);
    ClearList();
}

void CKVTDiscView::UpdateTabPage(int nPage) {
    // A page below 0 is the first one.
    nPage = std::max(nPage, 0);
    m_byTabPage = static_cast<unsigned char>(nPage);
    m_nTabPages = 0;
    const int n = static_cast<int>(m_vecTabBtns.size());
    if (n == 0) return;
    auto place = [](IKVTCtrlBase* pBtn, int x, int y) {
        pBtn->ShowWindow(SW_SHOW);
        pBtn->MoveWindow(x, y, kStripW, kStripH);
        pBtn->SetTextRect(x, y, kStripW, kStripH);
    };
    if (n <= kStripColumnMax) {
        m_nTabPages = 1;
        for (int i = 0; i < n; ++i) place(m_vecTabBtns[i], kStripX, kStripY + kStripH * i);
        kvtpage::ShowCtrl(*this, kStripBack, false);
        kvtpage::ShowCtrl(*this, kStripNext, false);
        return;
    }
    m_nTabPages = (n - 1) / kStripPerPage + 1;
    // Not the last page: its four buttons; else the last four.
    bool bLast = static_cast<long long>(nPage) * kStripPerPage + kStripPerPage >= n;
    int nFirst = bLast ? n - kStripPerPage : nPage * kStripPerPage;
    for (IKVTCtrlBase* pBtn : m_vecTabBtns) pBtn->ShowWindow(SW_HIDE);
    for (int i = 0; i < kStripPerPage; ++i) place(m_vecTabBtns[nFirst + i], kStripX + kStripW * i, kStripY);
    kvtpage::ShowCtrl(*this, kStripBack, bLast);
    kvtpage::ShowCtrl(*this, kStripNext, !bLast);
}

LRESULT CKVTDiscView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: return PumpKey(wParam, lParam);
    case WM_COMMAND: OnCommand(LOWORD(wParam)); break;
    case WM_VSCROLL:
        HostKeyClick();
        if ((wParam & 0xFF) == SB_THUMBPOSITION && HIWORD(wParam) == kListSlider) OnListSlider();
        break;
    case WM_LISTITEMCLICK:
        HostKeyClick();
        SendRowClick();
        break;
    default: break;
    }
    return 1;
}

void CKVTDiscView::OnCommand(UINT uCtrlID) {
    switch (uCtrlID) {
    case kStripBack:
    case kStripNext: {
        if (!m_pIKVTDvdNew) return;
        int nNext = m_byTabPage < m_nTabPages - 1 ? m_byTabPage + 1 : 0;
        int nPage = uCtrlID == kStripBack ? 0 : nNext;
        m_pIKVTDvdNew->SetTabPage(static_cast<UINT>(nPage));
        UpdateTabPage(nPage);
        break;
    }
    case kListBack: {
        int p = SliderPosition();
        if (p > 0) GoToListPage(p - 1);
        break;
    }
    case kListForward: {
        int p = SliderPosition(), nMin = 0, nMax = 0;
        kvtpage::SendCtrlCmd(*this, kListSlider, SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&nMin),
                             reinterpret_cast<LPARAM>(&nMax));
        if (p >= 0 && p < nMax) GoToListPage(p + 1);
        break;
    }
    default: break;
    }
}

void CKVTDiscView::GoToListPage(int nPage) {
    if (!m_pIKVTDvdNew) return;
    ShowTrackRows(nPage);
    kvtpage::SendCtrlCmd(*this, kListSlider, SLDCMD_SETPOS, static_cast<WPARAM>(nPage), 0);
    m_nListPage = nPage;
    m_pIKVTDvdNew->RequestListPage(static_cast<UINT>(nPage));
}

void CKVTDiscView::OnListSlider() {
    int p = SliderPosition();
    if (!m_pIKVTDvdNew || p < 0 || p == m_nListPage) return;
    m_nListPage = p;
    ShowTrackRows(p);
    m_pIKVTDvdNew->RequestListPage(static_cast<UINT>(p));
}

int CKVTDiscView::SliderPosition() {
    int p = -1;
    kvtpage::SendCtrlCmd(*this, kListSlider, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&p), 0);
    return p;
}

void CKVTDiscView::ShowTrackRows(int nPage) {
    IKVTCtrlBase* pList = GetCtrl(kList);
    if (m_nMediaType != 3 || !pList) return;
    ClearList();
    int c = 0;
    pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&c), 4);
    const long long llFirst = static_cast<long long>(nPage) * kvtmedia::kListRows;
    while (c < kvtmedia::kListRows && llFirst + c < m_nCdTracks) {
        CKVTString text;
        text.Format(u"Track %d", static_cast<int>(llFirst + c + 1));
        CKVTListItem item(c, 0, text);
        item.nData = 0;
        pList->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        int nAdded = c;
        pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&c), 4);
        if (c <= nAdded) break;  // the list took no row
        pList->BaseMsgEx(LSTCMD_SETDATA, static_cast<WPARAM>(item.nRow), 2);
    }
}


LRESULT CKVTDiscView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTDVDINFO) OnKVTDVDInfo(static_cast<UINT>(wParam), lParam);
    else if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_VIDEOLOCK) OnVideoLock(lParam != 0);
    else if (uMsg == WM_KVTCOMMINFO && wParam == kCommClearList && lParam == 1) ClearList();
    return 1;
}

void CKVTDiscView::OnVideoLock(bool bLocked) {
    kvtpage::ShowCtrl(*this, kSourceLogo, false);
    kvtpage::ShowCtrl(*this, kLockLabel, bLocked);
    kvtpage::ShowCtrl(*this, kLockText, bLocked);
}

LRESULT CKVTDiscView::OnKVTDVDInfo(UINT uCode, LPARAM lValue) {
    if (kvtmedia::DvdCodeHasRecord(uCode) && !lValue) return 0;
    switch (uCode) {
    case WPARAM_DVD_PLAYSTATE: UpdateDVDState(*reinterpret_cast<const DVDPLAYSTATE*>(lValue)); break;
    case WPARAM_DVD_MEDIATYPE: UpdateDVDMediaState(static_cast<int>(lValue), 0); break;
    case WPARAM_DVD_PLAYINFO: UpdatePlayInfo(*reinterpret_cast<const DVDPLAYINFO*>(lValue)); break;
    case WPARAM_DVD_FLAG32: m_nFlag32 = *reinterpret_cast<const int32_t*>(lValue); break;
    case WPARAM_DVD_TABPAGE: UpdateTabPage(static_cast<int>(std::clamp<LPARAM>(lValue, INT_MIN, INT_MAX))); break;
    default: break;
    }
    return 0;
}

void CKVTDiscView::UpdateDVDState(const DVDPLAYSTATE& state) {
    ShowPlayModeIcons(state, 83, 62);
    for (UINT id : {kStatePicture1, kStatePicture2, kStatePicture3}) kvtpage::ShowCtrl(*this, id, false);
    ShowPlayStateText(state, true);
    if (state.nState == 8) {
        static const UINT kStatePictures[] = {kStatePicture1, kStatePicture2, kStatePicture3};
        if (m_uSubPageID >= 1 && m_uSubPageID <= 3) kvtpage::ShowCtrl(*this, kStatePictures[m_uSubPageID - 1], true);
    }
}

void CKVTDiscView::UpdateDVDMediaState(int nMediaType, int) {
    m_nMediaType = nMediaType;
    if (nMediaType != 3) m_nCdTracks = 0;
    if (nMediaType == 3 && !m_bCDLayout) {
        ChangeToCDUI(1);
        m_bCDLayout = 1;
    } else if (nMediaType != 3 && m_bCDLayout) {
        ChangeToCDUI(0);
        m_bCDLayout = 0;
    }
    ShowMediaType(nMediaType);
}

void CKVTDiscView::ChangeToCDUI(int bCD) {
    for (UINT id : {kCategoryPictures, kCategoryVideo, kCategoryFolders, kCategoryMusic})
        kvtpage::ShowCtrl(*this, id, !bCD);
    // A control goes to its layout rectangle, shifted left in the CD layout.
    auto layoutRect = [this](UINT id, RECT& rc) {
        stCtrlData data;
        if (!GetCtrl(id) || !GetCtrlXmlData(nullptr, id, data)) return false;
        rc = data.rcCtrl;
        return true;
    };
    RECT rc;
    if (layoutRect(kBackground, rc)) {
        IKVTCtrlBase* pBk = GetCtrl(kBackground);
        pBk->LoadImage(m_szSkinPath, 1, 15);
        if (bCD) pBk->MoveWindow(0, rc.top, KVT_PAGE_WIDTH, rc.bottom - rc.top);
        else pBk->MoveWindow(&rc);
    }
    for (UINT id : kCdShifted) {
        if (!layoutRect(id, rc)) continue;
        int nShift = bCD ? kCdShift : 0;
        GetCtrl(id)->MoveWindow(rc.left - nShift, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    }
}

void CKVTDiscView::UpdatePlayInfo(const DVDPLAYINFO& info) {
    m_nCdTracks = m_nMediaType == 3 ? std::max(info.nTotal, 0) : 0;
    const DVDTIME& total = info.tmTotal;
    CKVTString time;
    if (total.nHour || total.nMinute || total.nSecond)
        time.Format(u"%s %s", static_cast<const WCHAR*>(CheckTheTime(info.tmElapsed)),
                    static_cast<const WCHAR*>(CheckTheTime(total)));
    else
        time = CheckTheTime(info.tmElapsed);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTimeLabel), time);
    CKVTString track;
    const WCHAR* lpszTrack = GetLanguageFileText(nullptr, kTrackText);
    if (info.nTotal) track.Format(u"%s %d/%d", lpszTrack, info.nCurrent, info.nTotal);
    else track.Format(u"%s %d ", lpszTrack, info.nCurrent);
    kvtmedia::SetKvtCtrlTextCh(GetCtrl(kTrackLabel), track);
}

CKVTString CKVTDiscView::CheckTheTime(const DVDTIME& time) { return kvtmedia::CheckTheTime(time, u"--:--:--"); }

namespace {

// The controls the page makes when its layout gives none, in creation order.
enum class Made { Picture, Label, Button };
enum Setting : unsigned {
    kHidden = 1u << 0,
    kFontA = 1u << 1,  // "Tahoma" 28, 500 (text buttons)
    kFontB = 1u << 2,  // 24, 700
    kFontC = 1u << 3,  // 30, 800
    kFontD = 1u << 4,  // 26, 800
    kColourGText = 1u << 5,
    kTextBtnColoursSet = 1u << 6,
    kOwnFormat = 1u << 7,   // BaseMsgEx(1278, 0, 0): the format given applies
    kWrapText = 1u << 8,    // BaseMsgEx(1024, 0, 0)
    kModeLogo = 1u << 9,    // the source logo of the mode
};
struct MadeCtrl {
    UINT uID;
    Made kind;
    int x, y, w, h;
    std::vector<int> images;
    UINT uKey;  // 0: none
    bool bHostKey;
    unsigned settings;
    UINT uFormat;     // 0: the control's own
    int nText;        // text of "DVD.lng", -1 none
    const WCHAR* lpszText;
};
const MadeCtrl kMadeCtrls[] = {
    {907, Made::Picture, 0, 53, 171, 371, {7}, 0, false, 0, 0, -1, nullptr},
    {908, Made::Picture, 0, 108, 143, 4, {31}, 0, false, 0, 0, -1, nullptr},
    {909, Made::Picture, 21, 168, 134, 4, {32}, 0, false, 0, 0, -1, nullptr},
    {910, Made::Picture, 23, 228, 136, 4, {33}, 0, false, 0, 0, -1, nullptr},
    {911, Made::Picture, 11, 289, 149, 4, {34}, 0, false, 0, 0, -1, nullptr},
    {912, Made::Picture, 0, 350, 147, 4, {35}, 0, false, 0, 0, -1, nullptr},
    {kBackground, Made::Picture, 355, 112, 439, 298, {15}, 0, false, 0, 0, -1, nullptr},
    {913, Made::Picture, 169, 112, 176, 298, {16}, 0, false, 0, 0, -1, nullptr},
    {kSourceLogo, Made::Picture, 423, 182, 241, 150, {}, 0, false, kHidden | kModeLogo, 0, -1, nullptr},
    {kLockLabel, Made::Label, 311, 118, 485, 59, {}, 0, false, kHidden | kFontC, 37, 27, nullptr},
    {kLockText, Made::Label, 378, 188, 376, 231, {}, 0, false, kHidden | kFontD | kWrapText, 5, 28, nullptr},
    {819, Made::Button, 301, 81, 480, 336, {}, 88, true, 0, 0, -1, nullptr},
    {855, Made::Picture, 0, 0, 800, 480, {15}, 0, false, kHidden, 0, -1, nullptr},
    {851, Made::Picture, 0, 0, 800, 480, {15}, 0, false, kHidden, 0, -1, nullptr},
    {852, Made::Picture, 0, 0, 800, 480, {15}, 0, false, kHidden, 0, -1, nullptr},
    {853, Made::Picture, 0, 0, 800, 480, {15}, 0, false, kHidden, 0, -1, nullptr},
    {854, Made::Picture, 0, 0, 800, 480, {15}, 0, false, kHidden, 0, -1, nullptr},
    {773, Made::Button, 16, 172, 139, 56, {48, 47}, 5, false, 0, 0, -1, nullptr},
    {774, Made::Button, 20, 232, 135, 57, {78, 77}, 6, false, 0, 0, -1, nullptr},
    {769, Made::Button, 0, 53, 137, 55, {19, 18}, 1, false, 0, 0, -1, nullptr},
    {775, Made::Button, 0, 112, 150, 56, {68, 67}, 7, false, 0, 0, -1, nullptr},
    {771, Made::Button, 0, 354, 142, 60, {38, 37}, 3, false, 0, 0, -1, nullptr},
    {772, Made::Button, 0, 292, 153, 58, {29, 28}, 4, false, 0, 0, -1, nullptr},
    {816, Made::Button, 168, 51, 104, 62, {57, 56}, 68, true, 0, 0, -1, nullptr},
    {785, Made::Button, 170, 51, 0, 0, {41, 40}, 17, false, 0, 0, -1, nullptr},
    {781, Made::Button, 0, 0, 0, 0, {14, 13}, 13, false, 0, 0, -1, nullptr},
    {782, Made::Button, 0, 0, 0, 0, {11, 10}, 14, false, kFontA | kTextBtnColoursSet, 0, -1, u"JPEG"},
    {786, Made::Button, 0, 0, 0, 0, {11, 10}, 18, false, kFontA | kTextBtnColoursSet, 0, -1, u"TITLE"},
    {777, Made::Button, 0, 0, 0, 0, {11, 10}, 9, false, kFontA | kTextBtnColoursSet, 0, -1, u"SUB.T"},
    {778, Made::Button, 168, 51, 106, 62, {51, 50}, 10, false, 0, 0, -1, nullptr},
    {779, Made::Button, 378, 51, 104, 62, {81, 80}, 11, false, 0, 0, -1, nullptr},
    {791, Made::Button, 274, 51, 104, 62, {60, 59}, 23, false, 0, 0, -1, nullptr},
    {780, Made::Button, 482, 51, 104, 62, {22, 21}, 12, false, 0, 0, -1, nullptr},
    {818, Made::Button, 0, 0, 0, 0, {75, 74}, 67, true, 0, 0, -1, nullptr},
    {784, Made::Button, 0, 0, 0, 0, {11, 10}, 16, false, 0, 0, -1, nullptr},
    {783, Made::Button, 159, 338, 124, 68, {54, 53}, 15, false, 0, 0, -1, nullptr},
    {kStripBack, Made::Button, 688, 51, 106, 62, {44, 43}, 0, false, 0, 0, -1, nullptr},
    {kStripNext, Made::Button, 688, 51, 106, 62, {72, 71}, 0, false, 0, 0, -1, nullptr},
    {kMediaLabel, Made::Label, 191, 133, 160, 20, {}, 0, false, kFontB | kColourGText, 32, -1, nullptr},
    {kTrackLabel, Made::Label, 191, 191, 160, 50, {}, 0, false, kFontB | kOwnFormat | kColourGText | kWrapText, 32, -1, nullptr},
    {kTimeLabel, Made::Label, 192, 306, 145, 50, {}, 0, false, kFontB | kOwnFormat | kColourGText | kWrapText, 32, -1, nullptr},
    {kStateLabel, Made::Label, 192, 248, 160, 30, {}, 0, false, kFontB | kColourGText | kOwnFormat, 32, -1, nullptr},
    {842, Made::Label, 0, 0, 0, 0, {}, 0, false, kFontB, 37, -1, nullptr},
    {843, Made::Label, 0, 0, 0, 0, {}, 0, false, kFontB, 37, -1, nullptr},
    {836, Made::Label, 300, 450, 75, 20, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
    {837, Made::Label, 380, 450, 75, 20, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
    {838, Made::Label, 460, 450, 75, 20, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
    {839, Made::Label, 540, 450, 75, 20, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
    {840, Made::Label, 620, 450, 75, 20, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
    {841, Made::Label, 700, 450, 75, 20, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
    {866, Made::Label, 660, 65, 80, 40, {}, 0, false, kOwnFormat | kFontB, 37, -1, nullptr},
};

}  // namespace

BOOL CKVTDiscView::CreateCtrls() {
    SetLanguagePath(DISC_LANGUAGE);
    SetSkinPath(u"DiscView.KSkin");
    const LOGFONTW fontA = kvtpage::TahomaFont(28, 500), fontB = kvtpage::TahomaFont(24, 700),
                   fontC = kvtpage::TahomaFont(30, 800), fontD = kvtpage::TahomaFont(26, 800);
    for (const MadeCtrl& m : kMadeCtrls) {
        const CLSID& clsid = m.kind == Made::Picture ? CLSID_KVTPicture
                             : m.kind == Made::Label ? CLSID_KVTLable
                                                     : CLSID_KVTButton;
        std::vector<int> images = (m.settings & kModeLogo) ? std::vector<int>{SourceLogoImage(m_uSubPageID)} : m.images;
        RECT rc;
        SetRectXYWH(&rc, m.x, m.y, m.w, m.h);
        IKVTCtrlBase* pCtrl = nullptr;
        if (!CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, clsid, m.uID, rc,
                        m_szSkinPath, images) ||
            !pCtrl)
            continue;
        if (m.uKey) SetPageCtrlKeyID(m.uID, m.uKey, m.bHostKey);
        if (m.lpszText) pCtrl->SetWindowText(m.lpszText);
        if (m.nText >= 0) pCtrl->SetWindowText(GetLanguageFileText(nullptr, m.nText));
        if (m.settings & kTextBtnColoursSet) pCtrl->SetTextColor(2, kTextBtnColours[0], kTextBtnColours[1]);
        if (m.settings & kColourGText) pCtrl->SetTextColor(1, kColourG);
        for (auto [flag, font] : {std::pair{kFontA, &fontA}, {kFontB, &fontB}, {kFontC, &fontC}, {kFontD, &fontD}})
            if (m.settings & flag) pCtrl->SetFonts(1, font);
        if (m.uFormat) pCtrl->SetTextFormat(m.uFormat);
        if (m.settings & kOwnFormat) pCtrl->BaseMsgEx(CTRLCMD_USETEXTDIRECTION, 0, 0);
        if (m.settings & kWrapText) pCtrl->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
        if (m.settings & kHidden) pCtrl->ShowWindow(SW_HIDE);
    }
    return TRUE;
}
