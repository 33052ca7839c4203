#include "HostServices.h"

#include <algorithm>

#include "KVTFrameHost.h"

// The system state the host starts with: language (item 16) and current
// source (item 17) both 0. Scripts and tests set further items.
CHostComm::CHostComm() : CKVTRecordingParser(CLSID_KVTCommParser), m_items{{16, 0}, {17, 0}} {}

bool CHostComm::QueryOwnInterface(REFIID riid, void** ppv) {
    if (riid != IID_IKVTCommNew) return false;
    *ppv = static_cast<IKVTCommNew*>(this);
    return true;
}

HRESULT CHostComm::SetPageState(UINT uPageID, int nState) {
    Record("SetPageState", {uPageID, nState});
    NKDbgPrintfW(u"KVTHost: page %u state %d\r\n", uPageID, nState);
    return S_OK;
}

HRESULT CHostComm::OnKeyDown(UINT uKeyID) { return RecordKey("OnKeyDown", uKeyID, u"pressed"); }
HRESULT CHostComm::OnKeyHold(UINT uKeyID) { return RecordKey("OnKeyHold", uKeyID, u"held"); }
HRESULT CHostComm::OnKeyUp(UINT uKeyID) { return RecordKey("OnKeyUp", uKeyID, u"released"); }

HRESULT CHostComm::RecordKey(const char* call, UINT key, const WCHAR* what) {
    Record(call, {key});
    NKDbgPrintfW(u"KVTHost: key %u %s\r\n", key, what);
    return S_OK;
}

HRESULT CHostComm::RequestCommInfo(UINT uCode) {
    Record("RequestCommInfo", {uCode});
    LPARAM value = 0;
    if (!GetItem(uCode, value)) {
        NKDbgPrintfW(u"KVTHost: no answer for item %u\r\n", uCode);
        return S_FALSE;
    }
    Broadcast(uCode, value);
    return S_OK;
}

HRESULT CHostComm::SendCommCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    Record("SendCommCmd", {uCmd, static_cast<long long>(wParam), static_cast<long long>(lParam)});
    NKDbgPrintfW(u"KVTHost: command %u (%u, %d)\r\n", uCmd, static_cast<UINT>(wParam), static_cast<int>(lParam));
    return S_OK;
}

void CHostComm::SetItem(UINT code, LPARAM value) {
    m_items[code] = value;
    Broadcast(code, value);
}

bool CHostComm::GetItem(UINT code, LPARAM& value) const {
    auto it = m_items.find(code);
    if (it == m_items.end()) return false;
    value = it->second;
    return true;
}

void CHostComm::Broadcast(UINT code, LPARAM value) {
    SendEvent(WM_KVTCOMMINFO, code, value);
    if (!m_pages) return;
    for (CKVTPage* page : m_pages())
        if (!IsRegistered(page)) CKVTPage::OnMcuEventCallBack(WM_KVTCOMMINFO, code, value, page);
}

HRESULT CHostCtrlManager::QueryInterface(REFIID riid, void** ppv) {
    return plat::AnswerInterface(riid, ppv, {{IID_ICtrlManger, static_cast<ICtrlManger*>(this)}});
}

HRESULT CHostCtrlManager::AddCtrl(IKVTCtrlBase* pCtrl) {
    return kvtframe::SetCtrlOnDrawingList(pCtrl, true) ? S_OK : E_INVALIDARG;
}

HRESULT CHostCtrlManager::RemoveCtrl(IKVTCtrlBase* pCtrl) {
    return kvtframe::SetCtrlOnDrawingList(pCtrl, false) ? S_OK : E_INVALIDARG;
}

IKSkinMager* CHostCtrlManager::SkinManager() {
    if (!m_skinManager) m_skinManager = kvtframe::OpenSkinManager();
    return m_skinManager.Get();
}

// Pages count a package's images and walk them by position (0 to count - 1),
// and load a loose picture file with index 0.
HRESULT CHostCtrlManager::LoadKSkinImage(LPCWSTR lpszSkin, int nIndex, IKVTImage** ppImage) {
    if (!ppImage) return 1;
    *ppImage = nullptr;
    return SkinManager() ? SkinManager()->LoadImageAt(lpszSkin, nIndex, ppImage) : 1;
}

HRESULT CHostCtrlManager::CreateImage(IKVTImage** ppImage, int nWidth, int nHeight, int nBitsPerPixel, int nFlag1,
                                      COLORREF crKey, int nFlag2, int nSurfaceBits, int nFlag3) {
    if (!ppImage) return 1;
    *ppImage = nullptr;
    if (!SkinManager()) return 1;
    return SkinManager()->CreateImage(ppImage, nWidth, nHeight, static_cast<WORD>(nBitsPerPixel), nFlag1, crKey,
                                      nFlag2, static_cast<WORD>(nSurfaceBits), nFlag3);
}

HRESULT CHostCtrlManager::CreateDIBImage(int nWidth, int nHeight, HBITMAP* phBitmap, IKVTImage** ppImage,
                                         void** ppBits) {
    if (phBitmap) *phBitmap = nullptr;
    if (ppImage) *ppImage = nullptr;
    if (ppBits) *ppBits = nullptr;
    if (!phBitmap || !ppImage || !ppBits || !SkinManager()) return 1;
    return SkinManager()->CreateDIBImage(nWidth, nHeight, phBitmap, ppImage, ppBits);
}

HRESULT CHostCtrlManager::GetKSkinImageCount(LPCWSTR lpszSkin, int* pnCount) {
    if (!pnCount) return 1;
    *pnCount = 0;
    return SkinManager() ? SkinManager()->GetImageCount(lpszSkin, pnCount) : 1;
}

HRESULT CHostProcessor::QueryInterface(REFIID riid, void** ppv) {
    return plat::AnswerInterface(riid, ppv,
                                 {{IID_IProcessor, static_cast<IProcessor*>(this)},
                                  {IID_IKVTRunState, static_cast<IKVTRunState*>(this)},
                                  {IID_IKVTPageNotify, static_cast<IKVTPageNotify*>(this)}});
}

int CHostProcessor::RunNaviSoft() {
    m_requests.push_back(u"RunNaviSoft");
    NKDbgPrintfW(u"KVTHost: the navigation program is not run here\r\n");
    return 0;
}

HRESULT CHostProcessor::StartProgram(LPCWSTR lpszPath) {
    std::u16string path = lpszPath ? lpszPath : u"";
    m_requests.push_back(u"StartProgram " + path);
    NKDbgPrintfW(u"KVTHost: start of program %s asked; nothing is run\r\n", path.c_str());
    return S_OK;
}

HRESULT CHostProcessor::GetNaviPath(int* pnType, LPWSTR lpszPath, LPWSTR lpszText) {
    if (pnType) *pnType = 0;
    if (lpszPath) lpszPath[0] = 0;
    if (lpszText) lpszText[0] = 0;
    return S_OK;
}

HRESULT CHostProcessor::NotifyPageEvent(UINT uCode, WPARAM, LPARAM) {
    m_requests.push_back(PlatFormat(u"NotifyPageEvent %u", uCode));
    NKDbgPrintfW(u"KVTHost: page event %u\r\n", uCode);
    return S_OK;
}
