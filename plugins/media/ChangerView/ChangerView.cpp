#include "ChangerView.h"

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"

namespace {

CKVTSinglePage<CKVTChangerView, CKVTPage> s_page;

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
};
const UINT kColumnPage1[] = {1289, 1290, 1291, 1292, 1294, 1295};
const UINT kColumnPage2[] = {1297, 1299, 1298, 1296, 1300, 1301};
const UINT kPad[] = {1306, 1307, 1308, 1309, 1310, kPadBackground};

// "DVD.lng": play states 12-21, the track and disc captions, the notices.
const int kStateText = 12, kStateCount = 10, kTrackText = 24, kDiscText = 25;
// The texts' buffers, in characters with the terminator.
const size_t kTrackRoom = 32, kTextRoom = 128;

enum Kind { Picture, Label, Button };
enum Key { None, Parser, Host };
enum Font { NoFont, Notice30, Notice26, Caption28, Status20 };
struct MadeCtrl {
    UINT uID;
    Kind kind;
    int x, y, w, h;
    std::vector<int> images;
    Key keyTo;
    UINT uKey;
    Font font;
    UINT uFormat;
    const WCHAR* lpszText;  // a fixed text, or null
    int nText;              // text of "DVD.lng", or -1
    bool bTextRect;         // the text rectangle is the control's
    bool bHidden;
};

// In the order made.
const MadeCtrl kMadeCtrls[] = {
    {kBackground, Picture, 0, 0, 800, 480, {3}, None, 0, NoFont, 0, nullptr, -1, false, false},
    {kVideoPicture, Picture, 423, 182, 241, 150, {0}, None, 0, NoFont, 0, nullptr, -1, false, true},
    {kNoticeTitle, Label, 296, 98, 488, 59, {}, None, 0, Notice30, 5, nullptr, 27, false, true},
    {kNoticeText, Label, 358, 168, 376, 231, {}, None, 0, Notice26, 5, nullptr, 28, false, true},
    {1312, Button, 300, 82, 480, 335, {}, Host, 88, NoFont, 0, nullptr, -1, false, false},
    {1287, Button, 18, 66, 124, 68, {24, 23}, Parser, 5, NoFont, 0, nullptr, -1, false, false},
    {1288, Button, 18, 134, 124, 68, {40, 39}, Parser, 6, NoFont, 0, nullptr, -1, false, false},
    {1285, Button, 18, 202, 124, 68, {6, 5}, Parser, 1, NoFont, 0, nullptr, -1, false, false},
    {1286, Button, 18, 270, 124, 68, {32, 31}, Parser, 7, NoFont, 0, nullptr, -1, false, false},
    {1283, Button, 18, 338, 124, 68, {12, 11}, Parser, 4, NoFont, 0, nullptr, -1, false, false},
    {1284, Button, 18, 406, 124, 68, {16, 15}, Parser, 3, NoFont, 0, nullptr, -1, false, false},
    {1289, Button, 159, 66, 124, 68, {30, 29}, Host, 68, NoFont, 0, nullptr, -1, false, false},
    {kPadBtn, Button, 159, 134, 124, 68, {34, 33}, None, 0, NoFont, 0, nullptr, -1, false, false},
    {1291, Button, 159, 202, 124, 68, {8, 7}, Parser, 17, NoFont, 0, nullptr, -1, false, false},
    {1292, Button, 159, 270, 124, 68, {10, 9}, Parser, 16, NoFont, 0, nullptr, -1, false, false},
    {1294, Button, 159, 338, 124, 68, {18, 17}, Parser, 24, Caption28, 37, nullptr, -1, true, false},
    {kPage2Btn, Button, 159, 406, 124, 68, {38, 38}, None, 0, NoFont, 0, nullptr, -1, false, false},
    {1297, Button, 159, 66, 124, 68, {2, 1}, Parser, 23, Caption28, 37, u"TITLE", -1, true, false},
    {1299, Button, 159, 134, 124, 68, {2, 1}, Parser, 9, Caption28, 37, u"SUB-T", -1, true, false},
    {1298, Button, 159, 202, 124, 68, {26, 25}, Parser, 10, NoFont, 0, nullptr, -1, false, false},
    {1296, Button, 159, 270, 124, 68, {42, 41}, Parser, 11, NoFont, 0, nullptr, -1, false, false},
    {1300, Button, 159, 338, 124, 68, {28, 27}, Parser, 15, Caption28, 37, nullptr, -1, true, false},
    {kPage1Btn, Button, 159, 406, 124, 68, {22, 21}, None, 0, NoFont, 0, nullptr, -1, false, false},
    {kDiscLabel, Label, 300, 428, 70, 20, {}, None, 0, Status20, 37, nullptr, -1, false, false},
    {kTrackLabel, Label, 375, 428, 150, 20, {}, None, 0, Status20, 37, nullptr, -1, false, false},
    {kTimeLabel, Label, 625, 428, 180, 20, {}, None, 0, Status20, 37, nullptr, -1, false, false},
    {kStateLabel, Label, 530, 428, 90, 20, {}, None, 0, Status20, 37, nullptr, -1, false, false},
    {kPadBackground, Button, 47, 220, 219, 219, {4, 4}, None, 0, NoFont, 0, nullptr, -1, false, false},
    {1306, Button, 120, 220, 73, 73, {20, 19}, Parser, 19, NoFont, 0, nullptr, -1, false, false},
    {1307, Button, 120, 366, 73, 73, {36, 35}, Parser, 20, NoFont, 0, nullptr, -1, false, false},
    {1308, Button, 47, 293, 73, 73, {46, 45}, Parser, 21, NoFont, 0, nullptr, -1, false, false},
    {1309, Button, 193, 293, 73, 73, {44, 43}, Parser, 22, NoFont, 0, nullptr, -1, false, false},
    {1310, Button, 120, 293, 73, 73, {14, 13}, Parser, 18, NoFont, 0, nullptr, -1, false, false},
};

// The page's window rectangle of a control; empty without it.
RECT WindowRectOf(CKVTPage& page, UINT uCtrlID) {
    RECT rc = {};
    kvtpage::WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.GetWindowRect(&rc); });
    return rc;
}

}  // namespace

// ---- CKVTCdcBase

CKVTCdcBase::CKVTCdcBase() {
    m_uPageID = PAGEID_CHANGER;
    m_uSubPageID = 1;
}

CKVTCdcBase::~CKVTCdcBase() { UnbindParsers(); }

void CKVTCdcBase::UnbindParsers() {
    m_pIKVTCdcInfo.Reset();
    m_pIKVTCdc.Unbind();
}

BOOL CKVTCdcBase::InitPage() {
    // A parser bound before: its registration goes with it, so no report of
    // the old parser reaches the page.
    UnbindParsers();
    if (!m_pIKVTCdc.Bind(this, KVT_CDC_DLL, CLSID_KVTCdc, IID_IKVTCdc)) return FALSE;
    m_pIKVTCdc->QueryInterface(IID_IKVTCdcInfo, m_pIKVTCdcInfo.PutVoid());
    CKVTPage::InitPage();
    m_pIKVTCdc->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_ALLINFO, 0);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    return TRUE;
}

BOOL CKVTCdcBase::ClosePage() {
    s_page.Close();
    return TRUE;
}

LRESULT CKVTCdcBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_BTNSTATE || !m_pIKVTCdc) return 1;
    return kvtpage::PumpKey(*this, wParam, lParam, m_pIKVTCdc.Get(), kCdcKeys);
}

LRESULT CKVTCdcBase::WindowProc(UINT, WPARAM, LPARAM) { return 1; }

long CKVTCdcBase::OnCDCInfo(UINT, LPARAM) { return 0; }

// ---- CKVTChangerView

CKVTChangerView::CKVTChangerView() = default;

CKVTChangerView::~CKVTChangerView() { UnbindParsers(); }

int CKVTChangerView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    if (ppPage && *ppPage) return 1;
    if (uSubPageID != 1) {
        OutputDebugStringW(u"ChangerView: no sub page but 1\n");
        return 0;
    }
    return s_page.Create(ppPage, uSubPageID);
}

BOOL CKVTChangerView::CreateCtrls() {
    SetSkinPath(CHANGER_SKIN);
    SetTitleText(u"CDC");
    SetLanguagePath(CHANGER_LANGUAGE);
    using kvtpage::TahomaFont;
    const LOGFONTW fonts[] = {{}, TahomaFont(30, 800), TahomaFont(26, 800), TahomaFont(28, 800), TahomaFont(20, 700)};
    for (const MadeCtrl& m : kMadeCtrls) {
        const CLSID& clsid = m.kind == Picture ? CLSID_KVTPicture : m.kind == Label ? CLSID_KVTLable : CLSID_KVTButton;
        RECT rc;
        SetRectXYWH(&rc, m.x, m.y, m.w, m.h);
        IKVTCtrlBase* pCtrl = nullptr;
        if (!CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, clsid, m.uID, rc,
                        m_szSkinPath, m.images) ||
            !pCtrl)
            continue;
        if (m.keyTo != None) SetPageCtrlKeyID(m.uID, m.uKey, m.keyTo == Host);
        if (m.lpszText) pCtrl->SetWindowText(m.lpszText);
        if (m.nText >= 0) pCtrl->SetWindowText(GetLanguageFileText(CHANGER_LANGUAGE, m.nText));
        if (m.font != NoFont) pCtrl->SetFonts(1, &fonts[m.font]);
        if (m.uFormat) pCtrl->SetTextFormat(m.uFormat);
        if (m.bTextRect) pCtrl->SetTextRect(m.x, m.y, m.w, m.h);
        if (m.uID == kNoticeText) pCtrl->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
        if (m.bHidden) pCtrl->ShowWindow(SW_HIDE);
    }
    m_bFiveBtnsShown = 0;
    ShowFiveBtns(0);
    ShowOnePage(1);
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
        bool bPlayInfo = uCode == WPARAM_CHANGER_PLAYINFO;
        if (bPlayInfo) {
            WCHAR szTrack[kTrackRoom] = {};
            const WCHAR* lpszCaption = GetLanguageFileText(CHANGER_LANGUAGE, kTrackText);
            if (info.nTotalTracks == 0) _snwprintf(szTrack, kTrackRoom, u"%s %d ", lpszCaption, info.nTrack);
            else if (info.nTotalTracks == -1) _snwprintf(szTrack, kTrackRoom, u" ");
            else _snwprintf(szTrack, kTrackRoom, u"%s %d/%d", lpszCaption, info.nTrack, info.nTotalTracks);
            kvtpage::SetCtrlWindowText(*this, kTrackLabel, szTrack);
        }
        if (GetCtrl(kDiscLabel)) ShowDiscAndTimes(info, bPlayInfo);
    }
    return CKVTCdcBase::OnCDCInfo(uCode, lValue);
}

void CKVTChangerView::ShowPlayState(const CHANGERPLAYSTATE& state) {
    WCHAR szState[kTextRoom] = {};
    if (state.nState >= 0 && state.nState < kStateCount) {
        const WCHAR* lpszState = GetLanguageFileText(CHANGER_LANGUAGE, kStateText + state.nState);
        if ((state.nState == 3 || state.nState == 4) && state.nSpeed != 0)
            _snwprintf(szState, kTextRoom, u"%sX%d", lpszState, state.nSpeed);
        else _snwprintf(szState, kTextRoom, u"%s", lpszState);
    }
    kvtpage::SetCtrlWindowText(*this, kStateLabel, szState);
}

void CKVTChangerView::ShowDiscAndTimes(const CHANGERPLAYINFO& info, bool bPlayInfo) {
    if (info.nDisc != -1 && info.nDisc != m_nShownDisc) {
        m_nShownDisc = info.nDisc;
        WCHAR szDisc[kTextRoom] = {};
        _snwprintf(szDisc, kTextRoom, bPlayInfo ? u"%s %d " : u"%s %d",
                   GetLanguageFileText(CHANGER_LANGUAGE, kDiscText), info.nDisc);
        kvtpage::SetCtrlWindowText(*this, kDiscLabel, szDisc);
    }
    WCHAR szElapsed[kTextRoom] = {}, szTotal[kTextRoom] = {}, szTime[kTextRoom] = {};
    if (info.nElapsedH == -1) _snwprintf(szElapsed, kTextRoom, u" ");
    else _snwprintf(szElapsed, kTextRoom, u"%02d:%02d:%02d  ", info.nElapsedH, info.nElapsedM, info.nElapsedS);
    bool bNoTotal = info.nTotalH == -1 || (info.nTotalH == 0 && info.nTotalM == 0 && info.nTotalS == 0);
    if (bNoTotal) _snwprintf(szTotal, kTextRoom, u" ");
    else
        _snwprintf(szTotal, kTextRoom, bPlayInfo && info.nElapsedH != -1 ? u"/%02d:%02d:%02d" : u"%02d:%02d:%02d",
                   info.nTotalH, info.nTotalM, info.nTotalS);
    _snwprintf(szTime, kTextRoom, u"%s%s", szElapsed, szTotal);
    kvtpage::SetCtrlWindowText(*this, kTimeLabel, szTime);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_CHANGER;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return CKVTChangerView::CreatePage(ppPage, uSubPageID); }
