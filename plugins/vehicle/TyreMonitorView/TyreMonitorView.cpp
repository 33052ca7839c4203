#include "TyreMonitorView.h"

#include <mutex>

#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTSinglePage.h"
#include "TirePages.h"

namespace {

const kvtpage::KeyOps<IKVTTirePres> kTireKeys{&IKVTTirePres::OnKeyDown, &IKVTTirePres::OnKeyHold,
                                              &IKVTTirePres::OnKeyUp};

// The root page the host holds: an out pointer that holds a page already
// gives 1 and nothing else; the root made or handed out again gives 0; a
// root that cannot be made, 1 with nothing written.
CKVTSinglePage<CKVTTireBassPage> s_root(kvtpage::CreateRules().RefuseSetOut().Existing(KVT_PAGE_CREATED));

// What the host hands the root, kept for the sub pages.
CKVTHandOver s_handed(s_root);

// The lock of every tip timer's id and end, shared with the callbacks.
std::mutex s_tipLock;

const UINT kTipMs = 5000;
const int kLauncherTitleText = 175;
const int kMenuButtons = 6;

// The base layout's controls, in the order DeleteBassCtrls deletes them.
const UINT kBassCtrls[] = {tire::kChangeMenu, tire::kAssistMenu, tire::kPairMenu, tire::kPresMenu,
                           tire::kTempMenu,   tire::kViewMenu,   tire::kBassFrame, 0x10C8,
                           0x10C9,            0x10CA,            0x10CB,           0x10CC};

}  // namespace

KVT_PAGE_EXPORTS(s_root, PAGEID_TYREMONITOR)

CKVTTireBassPage* CKVTTireBassPage::m_spCurSubpage = nullptr;

CKVTTireBassPage::CKVTTireBassPage() : CKVTRootPage(s_handed) {
    m_uPageID = PAGEID_TYREMONITOR;
}

// The parser link unregisters this page and releases its parser as a member.
CKVTTireBassPage::~CKVTTireBassPage() = default;

BOOL CKVTTireBassPage::InitPage() {
    SetSkinPath(TIRE_SKIN);
    SetLanguagePath(TIRE_LANGUAGE);
    SetXMLPath(u"TireBass.Xml");
    m_pIKVTTirePres.Bind(this, KVT_TIREPRES_DLL, CLSID_KVTTirePresParser, IID_IKVTTirePres);
    CKVTPage::InitPage();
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

BOOL CKVTTireBassPage::CloseRoot() {
    CKVTTireBassPage* pSub = m_spCurSubpage;
    m_spCurSubpage = nullptr;
    delete pSub;
    // What the host handed this root goes with it (the plug-in stays loaded):
    // a root made later is handed what its host has, never an earlier head page.
    s_handed.Forget();
    return s_root.CloseAndDelete();
}

BOOL CKVTTireBassPage::ShowSubPage(UINT uSubPageID) {
    CKVTTireBassPage* pOld = m_spCurSubpage;
    m_spCurSubpage = nullptr;
    delete pOld;
    DeleteBassCtrls();
    CKVTTireBassPage* pSub = tire::MakeSubPage(uSubPageID);
    if (!pSub) return FALSE;
    m_spCurSubpage = pSub;
    s_handed.HandInterfaces(*pSub);
    pSub->InitPage();
    pSub->ShowPage(TRUE);
    return FALSE;
}

LRESULT CKVTTireBassPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!IsRoot()) return 0;
    LRESULT lResult = 1;
    if (uMsg == WM_BTNSTATE && GetPageCtrlKeyID(static_cast<UINT>(wParam))) {
        kvtpage::PumpKey(*this, wParam, lParam, m_pIKVTTirePres.Get(), kTireKeys);
        lResult = 0;
    }
    return m_spCurSubpage ? m_spCurSubpage->DefWindowProcW(uMsg, wParam, lParam) : lResult;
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

void CKVTTireBassPage::DeleteBassCtrls() {
    for (UINT uCtrlID : kBassCtrls) DeleteCtrl(uCtrlID);
}

// The tip.

void CKVTTireBassPage::SetTip(CKVTTireBassPage** ppThis, UINT uTipLabel) {
    m_ppThis = ppThis;
    m_uTipLabel = uTipLabel;
    std::lock_guard<std::mutex> lock(s_tipLock);
    *ppThis = this;
}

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
    std::lock_guard<std::mutex> lock(s_tipLock);
    m_pTipCtrl = pTip;
    m_pLineCtrl = pLine;
    m_strRestText = std::move(rest);
    m_uTipTimerID = timeSetEvent(kTipMs, 1, &CKVTTireBassPage::TipTimerProc, reinterpret_cast<DWORD_PTR>(m_ppThis),
                                 TIME_ONESHOT);
}

bool CKVTTireBassPage::TipTimerRunning() const {
    std::lock_guard<std::mutex> lock(s_tipLock);
    return m_uTipTimerID != 0;
}

void CKVTTireBassPage::StopTipTimer() {
    UINT uID = 0;
    {
        std::lock_guard<std::mutex> lock(s_tipLock);
        uID = m_uTipTimerID;
        m_uTipTimerID = 0;
    }
    if (uID) timeKillEvent(uID);
}

void CKVTTireBassPage::HideTip() {
    StopTipTimer();
    kvtpage::ShowCtrl(*this, m_uTipLabel, false);
}

void CKVTTireBassPage::EndTip() {
    UINT uID = 0;
    {
        std::lock_guard<std::mutex> lock(s_tipLock);
        uID = m_uTipTimerID;
        m_uTipTimerID = 0;
        if (m_ppThis && *m_ppThis == this) *m_ppThis = nullptr;
    }
    if (uID) timeKillEvent(uID);
}

void CKVTTireBassPage::TipTimerProc(UINT uID, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR) {
    std::lock_guard<std::mutex> lock(s_tipLock);
    CKVTTireBassPage* pPage = dwUser ? *reinterpret_cast<CKVTTireBassPage**>(dwUser) : nullptr;
    if (!pPage || !uID || pPage->m_uTipTimerID != uID) return;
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
