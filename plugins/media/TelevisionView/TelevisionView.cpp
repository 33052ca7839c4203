#include "TelevisionView.h"

#include <algorithm>
#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"

using namespace tv;
using kvtpage::CtrlRow;

namespace {

const WCHAR kSkin[] = u"TelevisionView.KSkin";
const WCHAR kLanguage[] = u"TV.lng";
const WCHAR kDvdLanguage[] = u"DVD.lng";

const kvtpage::KeyOps<IKVTTV> kTvKeys{&IKVTTV::OnKeyDown, &IKVTTV::OnKeyHold, &IKVTTV::OnKeyUp};
const kvtpage::KeyOps<IKVTSetAudio> kAudioKeys{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                               &IKVTSetAudio::OnKeyUp};

const UINT kHostKeyVideo = 88, kHostKeyBtn = 68;
// The host key's own place beside the state line, when it is not in the column.
const int kHostBtnX = 208, kHostBtnY = 66, kHostBtnW = 72, kHostBtnH = 75;
const RECT kHostBtnRect = {kHostBtnX, kHostBtnY, kHostBtnX + kHostBtnW, kHostBtnY + kHostBtnH};
// Texts of "DVD.lng": the notices while video is locked.
const int kLockTitleText = 27, kLockBodyText = 28;
const COLORREF kLockColour = 0xB2B2B2;
const COLORREF kColumnColours[] = {0xFFFFFF, 0xFF7E00};

// The image of each button code, and of the column's page buttons (indexed
// like the codes: control id - kCodeCtrlBase).
struct CodeImage {
    int nIndex;
    int nImage;
};
const CodeImage kCodeImages[] = {
    {1, 38},  {2, 7},   {3, 26},  {4, 30},  {5, 48},  {6, 61},  {7, 4},   {8, 35},  {9, 41},
    {10, 54}, {11, 70}, {12, 66}, {13, 23}, {14, 33}, {15, 64}, {16, 12}, {17, 19}, {18, 4},
    {19, 43}, {20, 56}, {21, 72}, {22, 68}, {23, 4},  {48, 21}, {49, 4},  {97, 45}, {98, 58},
};
// The column's places (x, y), each 117 x 56, between the status bar's strip
// (down to y 65) and its shortcut row (from y 414).
const POINT kPlaceAt[kPlaces] = {{2, 66}, {21, 124}, {33, 182}, {28, 240}, {14, 298}, {4, 356}};
const int kPlaceWidth = 117, kPlaceHeight = 56;

// The texts' face.
const WCHAR kArial[] = u"Arial";

// The fixed controls up to the video area's key, in the order made: the
// column's background and separators, the video frame, the notices.
const CtrlRow kFrameCtrls[] = {
    {kColumnBack, &CLSID_KVTPicture, 0, 65, 171, 349, {9}},
    {kSeparator1, &CLSID_KVTPicture, 0, 121, 143, 4, {13}},
    {kSeparator1 + 1, &CLSID_KVTPicture, 21, 179, 134, 4, {14}},
    {kSeparator1 + 2, &CLSID_KVTPicture, 23, 237, 136, 4, {15}},
    {kSeparator1 + 3, &CLSID_KVTPicture, 11, 295, 149, 4, {16}},
    {kSeparator1 + 4, &CLSID_KVTPicture, 0, 353, 147, 4, {17}},
    {kVideoFrame, &CLSID_KVTPicture, 355, 112, 439, 298, {50}},
    CtrlRow{kLockTitle, &CLSID_KVTLable, 355, 140, 439, 46, {}}
        .Text(kLockTitleText, kDvdLanguage)
        .Font(30, 700, kArial)
        .Format(KVT_TEXT_CENTRED)
        .TextColour(kLockColour)
        .Hidden(),
    CtrlRow{kLockText, &CLSID_KVTLable, 365, 190, 419, 160, {}}
        .Text(kLockBodyText, kDvdLanguage)
        .Font(24, 400, kArial)
        .Format(DT_CENTER)
        .TextColour(kLockColour)
        .TextMode(0)  // wraps
        .Hidden(),
    CtrlRow{kVideoKey, &CLSID_KVTButton, 355, 112, 439, 298, {}}.HostKey(kHostKeyVideo),
};
// The tuner's state, channel number and name above the video area.
const CtrlRow kHeadLabels[] = {
    CtrlRow{kState, &CLSID_KVTLable, 355, 65, 110, 40, {}}.Font(24, 700, kArial).Format(KVT_TEXT_CENTRED),
    CtrlRow{kChannel, &CLSID_KVTLable, 470, 65, 70, 40, {}}.Font(24, 700, kArial).Format(KVT_TEXT_LEFT),
    CtrlRow{kName, &CLSID_KVTLable, 550, 65, 240, 40, {}}.Font(24, 700, kArial).Format(KVT_TEXT_LEFT),
};

// The direction pad: codes 9-13 on their own when the layout asks for it.
constexpr int kFirstPadCode = 9, kLastPadCode = 13;
bool IsPadCode(int nCode) { return nCode >= kFirstPadCode && nCode <= kLastPadCode; }
struct PadPlace {
    UINT uID;
    int x, y;
};
const PadPlace kPadPlaces[] = {
    {kPadUp, 120, 155}, {kPadDown, 120, 301}, {kPadLeft, 47, 228}, {kPadRight, 193, 228}, {kPadCentre, 120, 228},
};
const RECT kPadBackRect = {47, 155, 47 + 219, 155 + 219};
const int kPadButtonSize = 73;
// Without the pad, codes 9-13 are text buttons with texts 4-8 of "TV.lng".
const int kPadTextImages[] = {4, 2};
const int kPadFirstText = 4;

// Made without a size and placed later: the pad's toggle (in the column) and background.
const CtrlRow kToggleRow{kFxpToggle, &CLSID_KVTButton, 0, 0, 0, 0, {52, 51}};
const CtrlRow kPadBackRow{kPadBack, &CLSID_KVTPicture, 0, 0, 0, 0, {10}};

// The state texts of "TV.lng": state 1 empties the label; -1 leaves it.
int StateText(int nState) {
    switch (nState) {
    case 0: return 13;
    case 1: return 0;
    case 2: return 15;
    case 3: return 16;
    default: return -1;
    }
}

// The page once per plug-in: 0 when made, 1 when it exists already or cannot
// be made.
CKVTSinglePage<CKVTTelevisionView> s_page(kvtpage::CreateRules().Existing(1));

const kvtpage::PageFiles kFiles{PAGEID_TV, kSkin, kLanguage, nullptr};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_TV)

CKVTTelevisionView::CKVTTelevisionView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

BOOL CKVTTelevisionView::InitPage() {
    m_tv.Bind(this, KVT_TV_DLL, CLSID_KVTTV, IID_IKVTTV, false);
    m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    m_tv.Register(this);
    CKVTPage::InitPage();
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    return TRUE;
}

BOOL CKVTTelevisionView::ClosePage() { return s_page.CloseAndDelete(); }

// The image ids of the button at index n of the image table: its image and
// the one below it (none for a code without an image).
std::vector<int> CKVTTelevisionView::ButtonImages(int nIndex) const {
    int nImage = m_nBtnImage[nIndex];
    return {nImage, nImage ? nImage - 1 : 0};
}

BOOL CKVTTelevisionView::CreateCtrls() {
    kvtpage::MakeCtrls(*this, kFrameCtrls);
    SetButtonInfo();
    const CtrlRow buttons[] = {
        CtrlRow{kHostBtn, &CLSID_KVTButton, kHostBtnX, kHostBtnY, kHostBtnW, kHostBtnH,
                ButtonImages(kHostBtn - kCodeCtrlBase)}
            .TextRect(kHostBtnX, kHostBtnY, kHostBtnW, kHostBtnH)
            .Font(28, 800)
            .Format(KVT_TEXT_CENTRED)
            .HostKey(kHostKeyBtn),
        {kPrevPage, &CLSID_KVTButton, 0, 0, 0, 0, ButtonImages(kPrevPage - kCodeCtrlBase)},
        {kNextPage, &CLSID_KVTButton, 0, 0, 0, 0, ButtonImages(kNextPage - kCodeCtrlBase)},
    };
    kvtpage::MakeCtrls(*this, buttons);
    kvtpage::MakeCtrls(*this, kHeadLabels);
    if (m_tv) m_tv->RequestInfo(WPARAM_TV_ALLITEMS, 0);
    return TRUE;
}

void CKVTTelevisionView::SetButtonInfo() {
    for (const CodeImage& c : kCodeImages) m_nBtnImage[c.nIndex] = c.nImage;
    for (int i = 0; i < kPlaces; ++i) {
        SetRectXYWH(&m_rcMcuBtn[i], kPlaceAt[i].x, kPlaceAt[i].y, kPlaceWidth, kPlaceHeight);
        m_rcMcuBtnText[i] = m_rcMcuBtn[i];
    }
}

void CKVTTelevisionView::CreateCtrlsbyMcu(const STTVCTRL& layout) {
    const bool bSecond = m_uSubPageID == 2;
    const BYTE* pCodes = bSecond ? layout.byCodes2 : layout.byCodes1;
    m_bFxp = bSecond ? layout.bFxp2 : layout.bFxp1;
    std::fill(std::begin(m_bBtnPresent), std::end(m_bBtnPresent), 0);

    int* pListEnd = std::find(std::begin(m_nBtnCodeList), std::end(m_nBtnCodeList), 0);
    for (int i = 0; i < TV_LAYOUT_CODES && pCodes[i]; ++i) {
        const int nCode = pCodes[i];
        if ((m_bFxp && IsPadCode(nCode)) || nCode > kMaxCode) continue;
        m_bBtnPresent[nCode] = 1;
        const UINT uID = kCodeCtrlBase + static_cast<UINT>(nCode);
        if (!GetCtrl(uID))
            kvtpage::MakeCtrl(*this, CtrlRow{uID, &CLSID_KVTButton, 0, 0, 0, 0, ButtonImages(nCode)}.TextColours(
                                         {std::begin(kColumnColours), std::end(kColumnColours)}));
        SetPageCtrlKeyID(uID, static_cast<UINT>(nCode), false);
        if (std::find(std::begin(m_nBtnCodeList), pListEnd, nCode) == pListEnd) *pListEnd++ = nCode;
    }

    if (m_bFxp) {
        if (!GetCtrl(kFxpToggle)) kvtpage::MakeCtrl(*this, kToggleRow);
        // The pad's controls hidden, each made first when missing.
        auto hidden = [this](const CtrlRow& row) {
            IKVTCtrlBase* pCtrl = GetCtrl(row.uID);
            if (!pCtrl) pCtrl = kvtpage::MakeCtrl(*this, row);
            if (pCtrl) pCtrl->ShowWindow(SW_HIDE);
        };
        hidden(kPadBackRow);
        for (const PadPlace& pad : kPadPlaces) {
            const int nCode = static_cast<int>(pad.uID - kCodeCtrlBase);
            hidden(CtrlRow{pad.uID, &CLSID_KVTButton, 0, 0, 0, 0, ButtonImages(nCode)}.Key(static_cast<UINT>(nCode)));
        }
    }
    MoveMcuButton();
}

void CKVTTelevisionView::MoveMcuButton() {
    for (UINT uID : {kPrevPage, kNextPage})
        kvtpage::WithCtrl(*this, uID, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
    for (UINT uID : m_vecMcuBtns) kvtpage::WithCtrl(*this, uID, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
    m_vecMcuBtns.clear();

    if (m_bFxp && GetCtrl(kFxpToggle)) m_vecMcuBtns.push_back(kFxpToggle);
    for (int i = 0; i < static_cast<int>(std::size(m_nBtnCodeList)) && m_nBtnCodeList[i]; ++i) {
        const int nCode = m_nBtnCodeList[i];
        const UINT uID = kCodeCtrlBase + static_cast<UINT>(nCode);
        if (m_bBtnPresent[nCode] && !(m_bFxp && IsPadCode(nCode)) && GetCtrl(uID)) m_vecMcuBtns.push_back(uID);
    }

    const bool bPaged = m_vecMcuBtns.size() > static_cast<size_t>(kPlaces);
    const LOGFONTW font = kvtpage::TahomaFont(28, 800);
    for (size_t i = 0; i < m_vecMcuBtns.size(); ++i) {
        const size_t place = bPaged ? i % kPerPage : i;
        kvtpage::WithCtrl(*this, m_vecMcuBtns[i], [&](IKVTCtrlBase& c) {
            c.MoveWindow(&m_rcMcuBtn[place]);
            c.SetTextRect(&m_rcMcuBtnText[place]);
            c.SetFonts(1, &font);
            c.SetTextFormat(KVT_TEXT_CENTRED);
        });
    }
    if (bPaged)
        for (UINT uID : {kPrevPage, kNextPage})
            kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(&m_rcMcuBtn[kPerPage]); });
    // Out of the column (the layout has no code 48), the host key stands at
    // its own place again, with its host key.
    if (std::find(m_vecMcuBtns.begin(), m_vecMcuBtns.end(), kHostBtn) == m_vecMcuBtns.end() &&
        kvtpage::WithCtrl(*this, kHostBtn, [](IKVTCtrlBase& c) {
            c.MoveWindow(&kHostBtnRect);
            c.SetTextRect(&kHostBtnRect);
            c.ShowWindow(SW_SHOW);
        }))
        SetPageCtrlKeyID(kHostBtn, kHostKeyBtn, true);

    if (m_bFxp) {
        kvtpage::WithCtrl(*this, kPadBack, [](IKVTCtrlBase& c) {
            c.MoveWindow(&kPadBackRect);
            c.ShowWindow(SW_HIDE);
        });
        for (const PadPlace& pad : kPadPlaces)
            kvtpage::WithCtrl(*this, pad.uID, [&](IKVTCtrlBase& c) {
                c.MoveWindow(pad.x, pad.y, kPadButtonSize, kPadButtonSize);
                c.LoadImage(kSkin, ButtonImages(static_cast<int>(pad.uID - kCodeCtrlBase)));
                c.ShowWindow(SW_HIDE);
            });
    } else {
        for (UINT uID = kPadUp; uID <= kPadCentre; ++uID)
            kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) {
                c.LoadImage(kSkin, std::vector<int>(std::begin(kPadTextImages), std::end(kPadTextImages)));
                c.SetWindowText(GetLanguageFileText(kLanguage, kPadFirstText + static_cast<int>(uID - kPadUp)).c_str());
            });
    }
    ShowPage(TRUE);
    UpdateTabPage(m_byTabPage);
}

int CKVTTelevisionView::PageCount() const {
    const int nButtons = static_cast<int>(m_vecMcuBtns.size());
    return nButtons <= kPlaces ? 1 : (nButtons - 1) / kPerPage + 1;
}

void CKVTTelevisionView::UpdateTabPage(int nPage) {
    // A page beyond the column's last (a later layout with fewer buttons)
    // shows the last one rather than an empty column.
    const int nPages = PageCount();
    nPage = std::clamp(nPage, 0, nPages - 1);
    m_byTabPage = static_cast<BYTE>(nPage);
    if (nPages == 1) {
        kvtpage::ShowCtrl(*this, kPrevPage, false);
        kvtpage::ShowCtrl(*this, kNextPage, false);
        for (UINT uID : m_vecMcuBtns) kvtpage::ShowCtrl(*this, uID, true);
        return;
    }
    for (size_t i = 0; i < m_vecMcuBtns.size(); ++i)
        kvtpage::ShowCtrl(*this, m_vecMcuBtns[i], static_cast<int>(i) / kPerPage == nPage);
    // Both page buttons share a place: the one shown points away from the
    // end the column is at; pages in between keep the one they had.
    if (nPage == 0 || nPage == nPages - 1) {
        kvtpage::ShowCtrl(*this, kPrevPage, nPage != 0);
        kvtpage::ShowCtrl(*this, kNextPage, nPage == 0);
    }
}

void CKVTTelevisionView::ShowOrHideFXP(int nShow) {
    for (UINT uID : {kPadCentre, kPadUp, kPadDown, kPadLeft, kPadRight, kPadBack})
        kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.ShowWindow(nShow ? SW_SHOW : SW_HIDE); });
}

void CKVTTelevisionView::OnCommand(UINT uCtrlID) {
    if (uCtrlID == kFxpToggle) {
        if (IKVTCtrlBase* pPadBack = GetCtrl(kPadBack)) ShowOrHideFXP(!pPadBack->IsWindowVisible());
        return;
    }
    if ((uCtrlID != kPrevPage && uCtrlID != kNextPage) || !m_tv) return;
    int nPage = m_byTabPage;
    if (uCtrlID == kPrevPage) nPage = std::max(nPage - 1, 0);
    else nPage = nPage + 1 >= PageCount() ? 0 : nPage + 1;
    m_tv->SetTabPage(static_cast<UINT>(nPage));
    UpdateTabPage(nPage);
}

// Host keys to the host; the audio key to the audio parser; every other key
// to the TV parser. A key (sent or not) gives 0, no key 1.
LRESULT CKVTTelevisionView::OnButtonState(UINT uCtrlID, LPARAM lState) {
    bool bComm = false;
    const UINT uKey = GetPageCtrlKeyID(uCtrlID, bComm);
    if (!uKey) return 1;
    if (bComm) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lState);
    else if (uCtrlID == kAudioKey) kvtpage::PumpKey(m_setAudio.Get(), kAudioKeys, uKey, lState);
    else kvtpage::PumpKey(m_tv.Get(), kTvKeys, uKey, lState);
    return 0;
}

LRESULT CKVTTelevisionView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: return OnButtonState(static_cast<UINT>(wParam), lParam);
    case WM_COMMAND: OnCommand(static_cast<UINT>(wParam)); return 0;
    default: return 1;
    }
}

LRESULT CKVTTelevisionView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTTVINFO) {
        OnKVTTVInfo(static_cast<UINT>(wParam), lParam);
    } else if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_VIDEOLOCK) {
        kvtpage::ShowCtrl(*this, kLockTitle, lParam != 0);
        kvtpage::ShowCtrl(*this, kLockText, lParam != 0);
    }
    return 1;
}

void CKVTTelevisionView::OnKVTTVInfo(UINT uCode, LPARAM lValue) {
    switch (uCode) {
    case WPARAM_TV_STATE: UpdateTVState(static_cast<int>(lValue)); break;
    case WPARAM_TV_CHANNEL: UpdateTVCurTai(static_cast<int>(lValue)); break;
    case WPARAM_TV_NAME: UpdateTVYuliu(reinterpret_cast<const WCHAR*>(lValue)); break;
    case WPARAM_TV_BUTTONLAYOUT:
        if (!lValue) break;  // no record: the column stays as it is
        m_layout = *reinterpret_cast<const STTVCTRL*>(lValue);
        CreateCtrlsbyMcu(*m_layout);
        InitLanguage();
        break;
    default: break;
    }
}

void CKVTTelevisionView::UpdateTVState(int nState) {
    const int nText = StateText(nState);
    if (nText < 0) return;
    kvtpage::SetCtrlWindowText(*this, kState, nText ? GetLanguageFileText(kLanguage, nText).c_str() : u"");
}

void CKVTTelevisionView::UpdateTVCurTai(int nChannel) {
    CKVTString strChannel;
    if (nChannel) strChannel.Format(u"%d", nChannel);
    kvtpage::SetCtrlWindowText(*this, kChannel, strChannel);
}

void CKVTTelevisionView::UpdateTVYuliu(const WCHAR* lpszName) { kvtmedia::SetKvtCtrlTextCh(GetCtrl(kName), lpszName); }

// The titles are the TV's own texts: named with their file, since the head
// page reads an index without one from its own language file.
void CKVTTelevisionView::SetTitle(UINT uSubPageID) { SetTitleText(kLanguage, uSubPageID == 2 ? 1 : 0); }

BOOL CKVTTelevisionView::InitLanguage() {
    SetTitle(m_uSubPageID);
    // Every caption of the column is the page's, drawn in the column's one
    // font (the faces carry none; the mute key and the page keys show icons).
    const struct {
        UINT uID;
        int nText;
    } kTexts[] = {{1281, 18}, {1282, 19}, {1283, 20}, {1284, 21}, {1285, 22}, {1286, 23}, {1287, 2},
                  {1288, 24}, {1294, 9},  {1295, 10}, {1296, 25}, {1297, 12}, {1299, 26}, {1300, 27},
                  {1301, 28}, {1303, 17}, {kHostBtn, 29}, {kAudioKey, 30}, {kFxpToggle, 31}};
    for (const auto& t : kTexts) kvtpage::SetCtrlLanguageText(*this, t.uID, t.nText);
    kvtpage::SetCtrlWindowText(*this, 1298, u"SW");
    return CKVTPage::InitLanguage();
}

// Each sub page has its own title and its own column: the last layout
// reported is laid out again for the sub page shown, the pad closed.
BOOL CKVTTelevisionView::SwitchSubPage(UINT uSubPageID) {
    m_uSubPageID = uSubPageID;
    m_byTabPage = 0;  // the column's first page
    if (m_layout) {
        ShowOrHideFXP(0);
        CreateCtrlsbyMcu(*m_layout);
    }
    InitLanguage();
    return TRUE;
}
