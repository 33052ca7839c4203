/*
 * Works by request and reply: InitPage asks the parser for the support and value records, and
 * WindowProc routes each WM_KVTCANBUSSETINFO message by its wParam to OnSupport or OnValues.
 */
#include "CanBusInfoPage.h"

#include <cstring>

CKVTCanBusInfoPage::CKVTCanBusInfoPage(const canbus::InfoPage& page) : m_info(page) {
    SetSkinPath(page.lpszSkin);
    SetXMLPath(page.lpszLayout);
    if (page.lpszLanguage) SetLanguagePath(page.lpszLanguage);
}

BOOL CKVTCanBusInfoPage::InitPage() {
    CKVTCanBusBassPage::InitPage();
    HighLightOneBtn(m_info.uMenuBtn);
    // Must stay ahead of QueryCommInfo, so that a record answering the requests finds the controls
    // already prepared.
    PrepareCtrls();
    QueryCommInfo();
    return TRUE;
}

BOOL CKVTCanBusInfoPage::InitLanguage() { return CKVTPage::InitLanguage(); }

void CKVTCanBusInfoPage::QueryCommInfo() {
    if (!m_pIKVTCanBusSet) return;
    m_pIKVTCanBusSet->RequestInfo(m_info.uSupportCode, 0);
    m_pIKVTCanBusSet->RequestInfo(m_info.uValueCode, 0);
}

LRESULT CKVTCanBusInfoPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCANBUSSETINFO && lParam) {
        const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
        if (wParam == m_info.uSupportCode) {
            CARSETSUBPAGEFUNS funs;
            // The lParam carries no length, so the sender must supply at least sizeof(funs)
            // readable bytes.
            std::memcpy(&funs, pRecord, sizeof(funs));
            OnSupport(funs);
        } else if (wParam == m_info.uValueCode) {
            OnValues(pRecord);
        }
    }
    return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTCanBusInfoPage::OnSupport(const CARSETSUBPAGEFUNS&) {}
