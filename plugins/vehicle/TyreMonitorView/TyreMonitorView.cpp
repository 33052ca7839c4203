#include "TyreMonitorView.h"

#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTVehicleRoot.h"
#include "TirePages.h"

namespace {

const kvtpage::KeyOps<IKVTTirePres> kTireKeys{&IKVTTirePres::OnKeyDown, &IKVTTirePres::OnKeyHold,
                                              &IKVTTirePres::OnKeyUp};

// The root, what its host hands it and its sub page.
CKVTVehicleRoot<CKVTTireBassPage> s_plugin;

const UINT kTipMs = 5000;
const int kLauncherTitleText = 175;
const int kMenuButtons = 6;

}  // namespace

KVT_PAGE_EXPORTS(s_plugin, PAGEID_TYREMONITOR)

CKVTTireBassPage::CKVTTireBassPage() : CKVTRootPage(s_plugin.HandOver()) {
    m_uPageID = PAGEID_TYREMONITOR;
}

// The tip's timer stopped first, so no callback reaches the page; the parser
// link unregisters this page and releases its parser as a member.
CKVTTireBassPage::~CKVTTireBassPage() { StopTipTimer(); }

BOOL CKVTTireBassPage::InitPage() {
    SetSkinPath(TIRE_SKIN);
    SetLanguagePath(TIRE_LANGUAGE);
    SetXMLPath(u"TireBass.Xml");
    m_pIKVTTirePres.Bind(this, KVT_TIREPRES_DLL, CLSID_KVTTirePresParser, IID_IKVTTirePres);
    // The root shows no control of its own: the switch its host makes right
    // after InitPage makes the sub page, which makes its own copy of the base
    // layout (its texts set once, with its own layout's).
    if (!IsRoot()) CreateXMLCtrls();
    for (int i = 0; i < kMenuButtons; ++i) kvtpage::SendCtrlCmd(*this, tire::kPresMenu + i, 0x4FE);
    return TRUE;
}

void CKVTTireBassPage::InitSubPage(LPCWSTR lpszLayout) {
    CKVTTireBassPage::InitPage();
    SetSkinPath(TIRE_SKIN);
    SetLanguagePath(TIRE_LANGUAGE);
    SetXMLPath(lpszLayout);
    CKVTPage::InitPage();
}

BOOL CKVTTireBassPage::InitLanguage() {
    // The fixed texts the layouts name (captions of keys), then the menu's.
    CKVTPage::InitLanguage();
    SetLanguagePath(TIRE_LANGUAGE);
    for (int i = 0; i < kMenuButtons; ++i) SetCtrlText(nullptr, tire::kPresMenu + i, i);
    return TRUE;
}

BOOL CKVTTireBassPage::CloseRoot() { return s_plugin.Close(); }

BOOL CKVTTireBassPage::ShowSubPage(UINT uSubPageID) {
    s_plugin.DeleteSubPage();
    s_plugin.ShowSubPage(tire::MakeSubPage(uSubPageID));
    return FALSE;
}

LRESULT CKVTTireBassPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!IsRoot()) return 0;
    LRESULT lResult = 1;
    if (uMsg == WM_BTNSTATE && GetPageCtrlKeyID(static_cast<UINT>(wParam))) {
        kvtpage::PumpKey(*this, wParam, lParam, m_pIKVTTirePres.Get(), kTireKeys);
        lResult = 0;
    }
    CKVTTireBassPage* pSub = s_plugin.SubPage();
    return pSub ? pSub->DefWindowProcW(uMsg, wParam, lParam) : lResult;
}

LRESULT CKVTTireBassPage::WindowProc(UINT, WPARAM, LPARAM) { return 1; }

void CKVTTireBassPage::QueryCommInfo() {}

void CKVTTireBassPage::Request(UINT uCode) {
    if (m_pIKVTTirePres) m_pIKVTTirePres->RequestInfo(uCode, 0);
}

void CKVTTireBassPage::HighLightOneBtn(UINT nCtrlId) {
    for (int i = 0; i < kMenuButtons; ++i) kvtpage::EnableCtrl(*this, tire::kPresMenu + i, true);
    kvtpage::EnableCtrl(*this, nCtrlId, false);
    SetTitleText(GetLanguageFileText(u"LauncherLang.lng", kLauncherTitleText).c_str());
}

// The tip.

void CKVTTireBassPage::SetTip(UINT uTipLabel) { m_uTipLabel = uTipLabel; }

void CKVTTireBassPage::KeepTipShownWithLine(UINT uLine, int nRestText) {
    m_uRestLine = uLine;
    m_nRestText = nRestText;
}

void CKVTTireBassPage::ShowResultTip(const tire::TipTexts& texts, LPARAM lKind) {
    IKVTCtrlBase* pTip = GetCtrl(m_uTipLabel);
    if (!pTip) return;
    // Stopped first, so an ending timer cannot undo the new text.
    StopTipTimer();
    const int nText = lKind >= 0 && lKind < 8 ? texts[lKind] : tire::kNoText;
    if (nText != tire::kKeepText) pTip->SetWindowText(nText < 0 ? u"" : GetLanguageFileText(nullptr, nText).c_str());
    pTip->ShowWindow(SW_SHOW);
    StartTipTimer();
}

void CKVTTireBassPage::StartTipTimer() {
    IKVTCtrlBase* pTip = GetCtrl(m_uTipLabel);
    IKVTCtrlBase* pLine = m_uRestLine ? GetCtrl(m_uRestLine) : nullptr;
    std::u16string rest = pLine ? GetLanguageFileText(nullptr, m_nRestText) : u"";
    std::lock_guard<std::mutex> lock(m_tipLock);
    m_pTipCtrl = pTip;
    m_pLineCtrl = pLine;
    m_strRestText = std::move(rest);
    m_uTipTimerID =
        timeSetEvent(kTipMs, 1, &CKVTTireBassPage::TipTimerProc, reinterpret_cast<DWORD_PTR>(this), TIME_ONESHOT);
}

bool CKVTTireBassPage::TipTimerRunning() const {
    std::lock_guard<std::mutex> lock(m_tipLock);
    return m_uTipTimerID != 0;
}

void CKVTTireBassPage::StopTipTimer() {
    UINT uID = 0;
    {
        std::lock_guard<std::mutex> lock(m_tipLock);
        uID = m_uTipTimerID;
        m_uTipTimerID = 0;
    }
    // Returns once a running callback has: none reaches the page afterwards.
    if (uID) timeKillEvent(uID);
}

void CKVTTireBassPage::HideTip() {
    StopTipTimer();
    kvtpage::ShowCtrl(*this, m_uTipLabel, false);
}

void CKVTTireBassPage::TipTimerProc(UINT uID, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
    // The page lives: its destructor kills the timer, waiting for this call.
    auto* pPage = reinterpret_cast<CKVTTireBassPage*>(dwUser);
    if (!pPage) return;
    std::lock_guard<std::mutex> lock(pPage->m_tipLock);
    if (!uID || pPage->m_uTipTimerID != uID) return;
    pPage->m_uTipTimerID = 0;
    pPage->TipDue();
}

void CKVTTireBassPage::TipDue() {
    if (!m_pTipCtrl) return;
    if (!m_uRestLine) {
        m_pTipCtrl->ShowWindow(SW_HIDE);
        return;
    }
    m_pTipCtrl->SetWindowText(u"");
    if (m_pLineCtrl) m_pLineCtrl->SetWindowText(m_strRestText.c_str());
}
