#include "VehicleSetupPlus.h"

#include <cstring>
#include <new>

#include "CanBusSetMenuView.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTSinglePage.h"

namespace {

// The parser's keys with the sub-page id last asked for.
struct CSubPageKeys {
    IKVTCanBusSet& parser;
    HRESULT Down(UINT uKey) { return parser.OnKeyDown(CKVTCanBusBassPage::m_sbyCurSubPageID, uKey); }
    HRESULT Hold(UINT uKey) { return parser.OnKeyHold(CKVTCanBusBassPage::m_sbyCurSubPageID, uKey); }
    HRESULT Up(UINT uKey) { return parser.OnKeyUp(CKVTCanBusBassPage::m_sbyCurSubPageID, uKey); }
};
const kvtpage::KeyOps<CSubPageKeys> kSubPageKeyOps{&CSubPageKeys::Down, &CSubPageKeys::Hold, &CSubPageKeys::Up};

// The root page the host holds: an out pointer that holds a page already
// gives 1 and nothing else; the root made or handed out again gives 0.
CKVTSinglePage<CKVTCanBusBassPage> s_root(kvtpage::CreateRules().RefuseSetOut().Existing(KVT_PAGE_CREATED));

// What the host hands the root, kept for the menu and the sub pages.
CKVTHandOver s_handed(s_root);

}  // namespace

KVT_PAGE_EXPORTS(s_root, PAGEID_VEHICLESETUPPLUS)

CKVTCanBusSetMenuView* CKVTCanBusBassPage::m_spMenuPage = nullptr;
CKVTCanBusBassPage* CKVTCanBusBassPage::m_spCurSubpage = nullptr;
BYTE CKVTCanBusBassPage::m_sbyCurSubPageID = 1;

CKVTCanBusBassPage::CKVTCanBusBassPage() : CKVTRootPage(s_handed) {
    m_uPageID = PAGEID_VEHICLESETUPPLUS;
    std::memset(m_byFuncBitmap, 0, sizeof(m_byFuncBitmap));
}

// The parser links unregister this page and release its parsers as members.
CKVTCanBusBassPage::~CKVTCanBusBassPage() = default;

BOOL CKVTCanBusBassPage::InitPage() {
    m_pIKVTCanBusSet.Bind(this, KVT_CANBUSSET_DLL, CLSID_KVTCanBusSet, IID_IKVTCanBusSet);
    CKVTPage::InitPage();
    return TRUE;
}

BOOL CKVTCanBusBassPage::InitLanguage() { return TRUE; }

void CKVTCanBusBassPage::DeleteSubPage() {
    CKVTCanBusBassPage* pSub = m_spCurSubpage;
    m_spCurSubpage = nullptr;
    delete pSub;
}

BOOL CKVTCanBusBassPage::CloseRoot() {
    DeleteSubPage();
    CKVTCanBusSetMenuView* pMenu = m_spMenuPage;
    m_spMenuPage = nullptr;
    delete pMenu;
    // What the host handed this root goes with it (the plug-in stays loaded):
    // a root made later is handed what its host has, never an earlier head page.
    s_handed.Forget();
    return s_root.CloseAndDelete();
}

BOOL CKVTCanBusBassPage::ShowSubPage(UINT uSubPageID) {
    DeleteSubPage();
    m_sbyCurSubPageID = static_cast<BYTE>(uSubPageID);
    if (!m_spMenuPage) {
        m_spMenuPage = new (std::nothrow) CKVTCanBusSetMenuView;
        if (m_spMenuPage) {
            m_spMenuPage->m_uSubPageID = 1;
            s_handed.HandInterfaces(*m_spMenuPage);
            m_spMenuPage->InitPage();
        }
    }
    if (m_sbyCurSubPageID == 1) {
        // The first page the car offers; sub page 2 when it offers none.
        UINT uBit = 0;
        while (uBit < 128 && !CanBusBitSet(m_byFuncBitmap, uBit)) ++uBit;
        if (uBit == 128) uBit = 0;
        if (uBit <= canbus::kLastSubPage - canbus::kFuncBitOffset)
            return ShowSubPage(uBit + canbus::kFuncBitOffset);
    } else {
        m_spCurSubpage = canbus::MakeSubPage(m_sbyCurSubPageID);
    }
    if (CKVTCanBusBassPage* pSub = m_spCurSubpage) {
        s_handed.HandInterfaces(*pSub);
        pSub->InitPage();
        pSub->ShowPage(TRUE);
    }
    if (m_spMenuPage) {
        m_spMenuPage->ShowPage(FALSE);
        m_spMenuPage->ShowPage(TRUE);
    }
    return FALSE;
}

LRESULT CKVTCanBusBassPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsRoot()) {
        if (m_spMenuPage) m_spMenuPage->DefWindowProcW(uMsg, wParam, lParam);
        if (m_spCurSubpage) return m_spCurSubpage->DefWindowProcW(uMsg, wParam, lParam);
    }
    bool bComm = false;
    UINT uKey = uMsg == WM_BTNSTATE ? GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm) : 0;
    if (!uKey) return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    if (bComm) {
        kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
    } else if (m_pIKVTCanBusSet) {
        CSubPageKeys keys{*m_pIKVTCanBusSet.Get()};
        kvtpage::PumpKey(&keys, kSubPageKeyOps, uKey, lParam);
    }
    return 0;
}

LRESULT CKVTCanBusBassPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCANBUSSETINFO && wParam == WPARAM_CANBUS_FUNCBITMAP) {
        if (lParam) std::memcpy(m_byFuncBitmap, reinterpret_cast<const void*>(lParam), sizeof(m_byFuncBitmap));
        if (IsRoot() && m_spMenuPage) m_spMenuPage->WindowProc(uMsg, wParam, lParam);
        return 0;
    }
    if (IsRoot() && m_spCurSubpage) return m_spCurSubpage->WindowProc(uMsg, wParam, lParam);
    return 1;
}

void CKVTCanBusBassPage::HighLightOneBtn(UINT nCtrlId) {
    if (m_spMenuPage) m_spMenuPage->HighLightOneBtn(nCtrlId);
}

void CKVTCanBusBassPage::QueryCommInfo() {}

void CKVTCanBusBassPage::ShowCtrlById(UINT uCtrlID, BOOL bShow) { kvtpage::ShowCtrl(*this, uCtrlID, bShow); }
