#include "TelevisionView.h"

#include <algorithm>
#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"

using namespace tv;

namespace {

CKVTSinglePage<CKVTTelevisionView> s_page;

const WCHAR kSkin[] = u"TelevisionView.KSkin";
const WCHAR kLanguage[] = u"TV.lng";
const WCHAR kDvdLanguage[] = u"DVD.lng";

const kvtpage::KeyOps<IKVTTV> kTvKeys{&IKVTTV::OnKeyDown, &IKVTTV::OnKeyHold, &IKVTTV::OnKeyUp};
const kvtpage::KeyOps<IKVTSetAudio> kAudioKeys{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                               &IKVTSetAudio::OnKeyUp};

const UINT kHostKeyVideo = 88, kHostKeyBtn = 68;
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
// The column's places (x, y), each 117 x 56.
const POINT kPlaceAt[kPlaces] = {{2, 53}, {21, 111}, {33, 172}, {28, 233}, {14, 293}, {4, 354}};
const int kPlaceWidth = 117, kPlaceHeight = 56;

// The separators between the places, images 13-17.
struct Box {
    int x, y, cx, cy;
};
const Box kSeparators[] = {{0, 108, 143, 4}, {21, 168, 134, 4}, {23, 228, 136, 4}, {11, 289, 149, 4}, {0, 350, 147, 4}};
const int kFirstSeparatorImage = 13;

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
const int kPadBackImage = 10;
// Without the pad, codes 9-13 are text buttons with texts 4-8 of "TV.lng".
const int kPadTextImages[] = {4, 2};
const int kPadFirstText = 4;

const int kToggleImages[] = {52, 51};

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

}  // namespace

CKVTTelevisionView::CKVTTelevisionView() {
    m_uPageID = PAGEID_TV;
    m_uSubPageID = 1;
    SetLanguagePath(kLanguage);
}

CKVTTelevisionView::~CKVTTelevisionView() {
    m_pIKVTTV.Unbind();
    m_pIKVTSetAudio.Unbind();
}

BOOL CKVTTelevisionView::InitPage() {
    m_pIKVTTV.Bind(this, KVT_TV_DLL, CLSID_KVTTV, IID_IKVTTV, false);
    m_pIKVTSetAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    m_pIKVTTV.Register(this);
    CKVTPage::InitPage();
    if (m_pIKVTSetAudio) m_pIKVTSetAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_VIDEOLOCK);
    return TRUE;
}

BOOL CKVTTelevisionView::ClosePage() { return s_page.Close(); }

// The image ids of the button at index n of the image table: its image and
// the one below it (none for a code without an image).
std::vector<int> CKVTTelevisionView::ButtonImages(int nIndex) const {
    int nImage = m_nBtnImage[nIndex];
    return {nImage, nImage ? nImage - 1 : 0};
}

BOOL CKVTTelevisionView::CreateCtrls() {
    SetSkinPath(kSkin);
    auto make = [this](REFCLSID clsid, UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images) {
        return kvtpage::MakeCtrl(*this, clsid, uCtrlID, x, y, cx, cy, images);
    };
    auto label = [&](UINT uCtrlID, int x, int y, int cx, int cy, LONG lHeight, LONG lWeight, UINT uFormat) {
        IKVTCtrlBase* pLabel = make(CLSID_KVTLable, uCtrlID, x, y, cx, cy, {});
        if (pLabel) {
            LOGFONTW font = kvtpage::PageFont(u"Arial", lHeight, lWeight);
            pLabel->SetFonts(1, &font);
            pLabel->SetTextFormat(uFormat);
        }
        return pLabel;
    };
    auto notice = [&](IKVTCtrlBase* pLabel, int nText) {
        if (!pLabel) return;
        pLabel->SetTextColor(1, kLockColour);
        pLabel->SetWindowText(GetLanguageFileText(kDvdLanguage, nText));
        pLabel->ShowWindow(SW_HIDE);
    };
    auto button = [&](UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images, UINT uHostKey) {
        if (make(CLSID_KVTButton, uCtrlID, x, y, cx, cy, std::move(images)) && uHostKey)
            SetPageCtrlKeyID(uCtrlID, uHostKey, true);
    };

    make(CLSID_KVTPicture, kColumnBack, 0, 53, 171, 371, {9});
    for (int i = 0; i < static_cast<int>(std::size(kSeparators)); ++i) {
        const Box& b = kSeparators[i];
        make(CLSID_KVTPicture, kSeparator1 + static_cast<UINT>(i), b.x, b.y, b.cx, b.cy, {kFirstSeparatorImage + i});
    }
    make(CLSID_KVTPicture, kVideoFrame, 355, 112, 439, 298, {50});
    notice(label(kLockTitle, 355, 140, 439, 46, 30, 700, 37), kLockTitleText);
    IKVTCtrlBase* pLockText = label(kLockText, 365, 190, 419, 160, 24, 400, 1);
    if (pLockText) pLockText->BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    notice(pLockText, kLockBodyText);
    button(kVideoKey, 355, 112, 439, 298, {}, kHostKeyVideo);
    SetButtonInfo();
    button(kHostBtn, 208, 61, 72, 75, ButtonImages(kHostBtn - kCodeCtrlBase), kHostKeyBtn);
    button(kPrevPage, 0, 0, 0, 0, ButtonImages(kPrevPage - kCodeCtrlBase), 0);
    button(kNextPage, 0, 0, 0, 0, ButtonImages(kNextPage - kCodeCtrlBase), 0);
    label(kState, 355, 65, 110, 40, 24, 700, 37);
    label(kChannel, 470, 65, 70, 40, 24, 700, 36);
    label(kName, 550, 65, 240, 40, 24, 700, 36);
    if (m_pIKVTTV) m_pIKVTTV->RequestInfo(WPARAM_TV_ALLITEMS, 0);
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
        SetSkinPath(kSkin);
        const UINT uID = kCodeCtrlBase + static_cast<UINT>(nCode);
        if (!GetCtrl(uID))
            if (IKVTCtrlBase* pButton = kvtpage::MakeCtrl(*this, CLSID_KVTButton, uID, 0, 0, 0, 0, ButtonImages(nCode)))
                pButton->SetTextColor(std::vector<COLORREF>(std::begin(kColumnColours), std::end(kColumnColours)));
        SetPageCtrlKeyID(uID, static_cast<UINT>(nCode), false);
        if (std::find(std::begin(m_nBtnCodeList), pListEnd, nCode) == pListEnd) *pListEnd++ = nCode;
    }

    if (m_bFxp) {
        if (!GetCtrl(kFxpToggle))
            kvtpage::MakeCtrl(*this, CLSID_KVTButton, kFxpToggle, 0, 0, 0, 0,
                              std::vector<int>(std::begin(kToggleImages), std::end(kToggleImages)));
        auto hidden = [this](REFCLSID clsid, UINT uID, const std::vector<int>& images, UINT uKey) {
            IKVTCtrlBase* pCtrl = GetCtrl(uID);
            if (!pCtrl) {
                pCtrl = kvtpage::MakeCtrl(*this, clsid, uID, 0, 0, 0, 0, images);
                if (uKey) SetPageCtrlKeyID(uID, uKey, false);
            }
            if (pCtrl) pCtrl->ShowWindow(SW_HIDE);
        };
        hidden(CLSID_KVTPicture, kPadBack, {kPadBackImage}, 0);
        for (const PadPlace& pad : kPadPlaces) {
            const int nCode = static_cast<int>(pad.uID - kCodeCtrlBase);
            hidden(CLSID_KVTButton, pad.uID, ButtonImages(nCode), static_cast<UINT>(nCode));
        }
    }
    MoveMcuButton();
}

void CKVTTelevisionView::MoveMcuButton() {
    for (UINT uID : {kPrevPage, kNextPage})
        kvtpage::WithCtrl(*this, uID, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
    for (UINT uID : m_vecMcuBtns) kvtpage::WithCtrl(*this, uID, [](IKVTCtrlBase& c) { c.MoveWindow(0, 0, 0, 0); });
    m_vecMcuBtns.clear();

    if (GetCtrl(kFxpToggle)) m_vecMcuBtns.push_back(kFxpToggle);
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
            c.SetTextFormat(37);
        });
    }
    if (bPaged)
        for (UINT uID : {kPrevPage, kNextPage})
            kvtpage::WithCtrl(*this, uID, [&](IKVTCtrlBase& c) { c.MoveWindow(&m_rcMcuBtn[kPerPage]); });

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
                c.SetWindowText(GetLanguageFileText(kLanguage, kPadFirstText + static_cast<int>(uID - kPadUp)));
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
    if ((uCtrlID != kPrevPage && uCtrlID != kNextPage) || !m_pIKVTTV) return;
    int nPage = m_byTabPage;
    if (uCtrlID == kPrevPage) nPage = std::max(nPage - 1, 0);
    else nPage = nPage + 1 >= PageCount() ? 0 : nPage + 1;
    m_pIKVTTV->SetTabPage(static_cast<UINT>(nPage));
    UpdateTabPage(nPage);
}

// Host keys to the host; the audio key to the audio parser; every other key
// to the TV parser. A key (sent or not) gives 0, no key 1.
LRESULT CKVTTelevisionView::OnButtonState(UINT uCtrlID, LPARAM lState) {
    bool bComm = false;
    const UINT uKey = GetPageCtrlKeyID(uCtrlID, bComm);
    if (!uKey) return 1;
    if (bComm) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lState);
    else if (uCtrlID == kAudioKey) kvtpage::PumpKey(m_pIKVTSetAudio.Get(), kAudioKeys, uKey, lState);
    else kvtpage::PumpKey(m_pIKVTTV.Get(), kTvKeys, uKey, lState);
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
        CreateCtrlsbyMcu(*reinterpret_cast<const STTVCTRL*>(lValue));
        InitLanguage();
        break;
    default: break;
    }
}

void CKVTTelevisionView::UpdateTVState(int nState) {
    const int nText = StateText(nState);
    if (nText < 0) return;
    kvtpage::SetCtrlWindowText(*this, kState, nText ? GetLanguageFileText(kLanguage, nText) : u"");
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
    SetLanguagePath(kLanguage);
    SetTitle(m_uSubPageID);
    // The column buttons whose image carries no text of its own.
    const struct {
        UINT uID;
        int nText;
    } kTexts[] = {{1287, 2}, {1294, 9}, {1295, 10}, {1297, 12}, {1303, 17}};
    for (const auto& t : kTexts) kvtpage::SetCtrlLanguageText(*this, t.uID, t.nText);
    kvtpage::SetCtrlWindowText(*this, 1298, u"SW");
    return CKVTPage::InitLanguage();
}

BOOL CKVTTelevisionView::SwitchSubPage(UINT uSubPageID) {
    SetLanguagePath(kLanguage);
    SetTitle(uSubPageID);
    return TRUE;
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_TV;
    return 0;
}

// The page once per plug-in: 0 when made, 1 when it exists already or cannot
// be made.
KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID, 1); }
