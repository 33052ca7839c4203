#include "SystemSetupView.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CtrlData.h"
#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTSinglePage.h"

IProcessor* CKVTSettingBase::m_spProcessor = nullptr;
CKVTSettingBase* CKVTSettingBase::m_spSetMenuView = nullptr;

namespace {

// The root: CreatePage makes it once (sub-page id 1 at every call, whatever
// is asked); its ClosePage deletes it.
CKVTSinglePage<CKVTSettingBase> s_root(kvtpage::CreateRules().FixedSubPage(1));
// What the host hands the root, kept for every page made later (also for the
// next root).
CKVTHandOver s_handed(s_root);

const kvtpage::KeyOps<IKVTSetting> kSettingKeyOps{&IKVTSetting::OnKeyDown, &IKVTSetting::OnKeyHold,
                                                  &IKVTSetting::OnKeyUp};

// The characters of a path, its terminator included.
const size_t kPathSize = MAX_PATH;

// The plug-in's life: its pages alive, and what it keeps meanwhile.
int s_nLivePages = 0;
CKVTSettingBase::PluginLife s_life;

}  // namespace

KVT_PAGE_EXPORTS(s_root, PAGEID_SYSTEMSETUP)

CKVTSettingBase::CKVTSettingBase() : CKVTRootPage(s_handed) {
    m_uPageID = PAGEID_SYSTEMSETUP;
    SetLanguagePath(SETTING_LANGUAGE);
    ++s_nLivePages;
}

CKVTSettingBase::~CKVTSettingBase() {
    if (--s_nLivePages == 0) s_life = {};
}

CKVTSettingBase::PluginLife& CKVTSettingBase::Life() { return s_life; }

BOOL CKVTSettingBase::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_PROCESSOR && pInterface && pInterface != m_spProcessor) {
        // Kept, with one reference, until the root closes; a new one given
        // meanwhile takes the place of the first, whose reference goes.
        if (m_spProcessor) m_spProcessor->Release();
        m_spProcessor = static_cast<IProcessor*>(pInterface);
        m_spProcessor->AddRef();
    }
    return CKVTRootPage::AddInterfacePointer(pInterface, nID);
}

BOOL CKVTSettingBase::InitPage() {
    if (m_setting.Bind(this, KVT_SETTING_DLL, CLSID_KVTSetting, IID_IKVTSetting) && !m_settingEx)
        m_setting->QueryInterface(IID_IKVTSettingEx, m_settingEx.PutVoid());
    return CKVTPage::InitPage();
}

void CKVTSettingBase::CloseAndDelete(CKVTSettingBase*& pPage) {
    CKVTSettingBase* pGone = pPage;
    pPage = nullptr;
    pGone->ClosePage();
    delete pGone;
}

BOOL CKVTSettingBase::ClosePage() { return IsRoot() ? CloseRoot() : TRUE; }

BOOL CKVTSettingBase::CloseRoot() {
    if (m_pCurSubPage) CloseAndDelete(m_pCurSubPage);
    if (m_spSetMenuView) CloseAndDelete(m_spSetMenuView);
    if (m_spProcessor) {
        m_spProcessor->Release();
        m_spProcessor = nullptr;
    }
    // Not the framework's ClosePage: the root has no controls, and the
    // other statics stay for the next root.
    return s_root.DeleteOnly();
}

LRESULT CKVTSettingBase::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsRoot()) {
        if (m_spSetMenuView) m_spSetMenuView->WindowProc(uMsg, wParam, lParam);
        // Read after the menu's handler, which may have changed it.
        if (m_pCurSubPage) return m_pCurSubPage->WindowProc(uMsg, wParam, lParam);
    } else if (uMsg == WM_KVTSETTINGINFO) {
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    }
    return 1;
}

LRESULT CKVTSettingBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsRoot()) {
        if (m_spSetMenuView) m_spSetMenuView->DefWindowProcW(uMsg, wParam, lParam);
        // Read after the menu's handler: a host that switches the sub page
        // inside a key of the menu leaves a new one (or none) here.
        if (m_pCurSubPage) return m_pCurSubPage->DefWindowProcW(uMsg, wParam, lParam);
    }
    if (uMsg == WM_BTNSTATE) return RouteKey(wParam, lParam);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTSettingBase::PressCellKey() {
    if (!m_pIKVTCommNew) return;
    m_pIKVTCommNew->OnKeyDown(KEY_SETTING_CELL);
    m_pIKVTCommNew->OnKeyUp(KEY_SETTING_CELL);
}

LRESULT CKVTSettingBase::RouteKey(WPARAM wCtrlID, LPARAM lState) {
    const UINT uCtrlID = static_cast<UINT>(wCtrlID);
    // Every page sees every key (one key table for the plug-in): only this
    // page's own control sends its key, so it reaches its receiver once.
    if (!GetCtrl(uCtrlID) || !m_setting || !GetPageCtrlKeyID(uCtrlID)) return 1;
    kvtpage::PumpKey(*this, wCtrlID, lState, m_setting.Get(), kSettingKeyOps);
    return 0;
}

BOOL CKVTSettingBase::OnLButtonDown(UINT uFlags, POINT pt) {
    if (IsRoot() && m_pCurSubPage) m_pCurSubPage->OnLButtonDown(uFlags, pt);
    return 0;
}

BOOL CKVTSettingBase::OnLButtonUp(UINT uFlags, POINT pt) {
    if (IsRoot() && m_pCurSubPage) m_pCurSubPage->OnLButtonUp(uFlags, pt);
    return 0;
}

BOOL CKVTSettingBase::OnMouseMove(UINT uFlags, POINT pt) {
    if (IsRoot() && m_pCurSubPage) m_pCurSubPage->OnMouseMove(uFlags, pt);
    return 0;
}

LRESULT CKVTSettingBase::OnSettingInfo(UINT, LPARAM) { return 0; }

void CKVTSettingBase::ShowOnePage(UINT uBtnID) {
    if (m_spSetMenuView) m_spSetMenuView->ShowOnePage(uBtnID);
}

void CKVTSettingBase::HighLightOneBtn(UINT uBtnID) {
    if (m_spSetMenuView) m_spSetMenuView->HighLightOneBtn(uBtnID);
}

int CKVTSettingBase::Subpage2Btnid(UINT uSubPageID) {
    return m_spSetMenuView ? m_spSetMenuView->Subpage2Btnid(uSubPageID) : 0;
}

int CKVTSettingBase::RegisterLocalComDll(LPCWSTR lpszDll) {
    if (!lpszDll) return 0;
    WCHAR szProgram[kPathSize] = {};
    GetModuleFileNameW(nullptr, szProgram, kPathSize);
    std::u16string path = szProgram;
    const size_t slash = path.rfind(u'\\');
    if (slash != std::u16string::npos) path.erase(slash + 1);
    path += lpszDll;
    if (path.size() >= kPathSize) return 0;
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module) return 0;
    typedef HRESULT (*PFN_DllRegisterServer)();
    if (auto pfnRegister = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddress(module, "DllRegisterServer")))
        pfnRegister();
    FreeLibrary(module);
    return 1;
}

BOOL CKVTSettingBase::CreateCtrlFromData(const stCtrlData* pData, UINT uSubPageID) {
    if (!pData || !m_hWndParent || !m_pICtrlManager) return 0;
    WCHAR szSkin[kPathSize] = {};
    if (!GetAppPath(szSkin, kPathSize, pData->szSkinFile)) return 0;
    const int nImages = std::min<int>(pData->byImageNum, KVT_CTRL_IMAGE_MAX);
    std::vector<int> images;
    for (int i = 0; i < nImages; ++i) images.push_back(pData->szImageID[i] ? wcstol(pData->szImageID[i], nullptr, 10) : 0);

    const UINT uCtrlID = pData->uCtrlID;
    if (GetCtrl(uCtrlID)) DeleteCtrl(uCtrlID);
    IKVTCtrlBase* pCtrl = GetCtrl(uCtrlID);
    if (!pCtrl)
        CreateCtrl(m_uPageID, uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, pData->clsidCtrl,
                   uCtrlID, pData->rcCtrl, szSkin, images);
    if (!pCtrl) return 0;

    if (pData->byColorNum && pData->pTextColor)
        pCtrl->SetTextColor(std::vector<COLORREF>(pData->pTextColor, pData->pTextColor + pData->byColorNum));
    if (pData->byTextNum && pData->pTextIndex && pData->szLngFile && *pData->szLngFile)
        SetCtrlText(pData->szLngFile, uCtrlID, pData->pTextIndex[0]);
    const RECT rcText = pData->rcText;
    if (rcText.left || rcText.top || rcText.right || rcText.bottom) pCtrl->SetTextRect(&rcText);
    const LOGFONTW lfNone = {};
    if (std::memcmp(&pData->lfFont, &lfNone, sizeof(LOGFONTW)) != 0) {
        const LOGFONTW lfFont = pData->lfFont;
        pCtrl->SetFonts({&lfFont});
    }
    if (pData->uTextFormat) pCtrl->SetTextFormat(pData->uTextFormat);
    for (int i = 0; pData->pCtrlMsg && i < pData->byMsgNum; ++i) {
        const stCtrlMsg msg = pData->pCtrlMsg[i];
        if (msg.uMsg == KVT_CTRLMSG_NONE) continue;
        if (msg.uMsg == KVT_CTRLMSG_KEY) SetPageCtrlKeyID(uCtrlID, static_cast<UINT>(msg.wParam), msg.lParam != 0);
        else pCtrl->BaseMsgEx(msg.uMsg, msg.wParam, msg.lParam);
    }
    return 1;
}
