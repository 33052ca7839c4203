#include "VehicleSetupPlus.h"

#include <cstring>
#include <memory>
#include <new>

#include "CanBusSetMenuView.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTVehicleRoot.h"

namespace {

// The root, what its host hands it (kept for the menu as well) and its sub
// page.
CKVTVehicleRoot<CKVTCanBusBassPage> s_plugin;

// The rest of the plug-in's state, until the root closes: the menu, made by
// the first switch, the sub-page id last asked for, sent with every parser
// key, and whether the page shown was asked for as the first the car offers
// (sub page 1).
struct MenuState {
    std::unique_ptr<CKVTCanBusSetMenuView> pMenu;
    BYTE bySubPageID = 1;
    bool bFirstOffered = false;
};
MenuState s_menu;

// The parser's keys with the sub-page id last asked for.
struct CSubPageKeys {
    IKVTCanBusSet& parser;
    HRESULT Down(UINT uKey) { return parser.OnKeyDown(s_menu.bySubPageID, uKey); }
    HRESULT Hold(UINT uKey) { return parser.OnKeyHold(s_menu.bySubPageID, uKey); }
    HRESULT Up(UINT uKey) { return parser.OnKeyUp(s_menu.bySubPageID, uKey); }
};
const kvtpage::KeyOps<CSubPageKeys> kSubPageKeyOps{&CSubPageKeys::Down, &CSubPageKeys::Hold, &CSubPageKeys::Up};

// The sub page that stands for the first page the car offers: that of the
// lowest bit of its function bitmap; sub page 2 when it offers none, 1 (no
// page) when the lowest bit has no page.
BYTE FirstOfferedSubPage(const BYTE (&byFuncBitmap)[16]) {
    UINT uBit = 0;
    while (uBit < 128 && !CanBusBitSet(byFuncBitmap, uBit)) ++uBit;
    if (uBit == 128) uBit = 0;
    return uBit <= canbus::kLastSubPage - canbus::kFuncBitOffset ? static_cast<BYTE>(uBit + canbus::kFuncBitOffset)
                                                                 : BYTE{1};
}

}  // namespace

KVT_PAGE_EXPORTS(s_plugin, PAGEID_VEHICLESETUPPLUS)

CKVTCanBusBassPage* canbus::ShownSubPage() { return s_plugin.SubPage(); }

CKVTCanBusBassPage::CKVTCanBusBassPage() : CKVTRootPage(s_plugin.HandOver()) {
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

BOOL CKVTCanBusBassPage::CloseRoot() {
    s_plugin.DeleteSubPage();
    s_menu = {};
    return s_plugin.Close();
}

BOOL CKVTCanBusBassPage::ShowSubPage(UINT uSubPageID) {
    s_plugin.DeleteSubPage();
    // Ids are taken by their low 8 bits; 1 is the first page the car offers,
    // which the function bitmap names (a root just made has none yet: the
    // page moves when it comes, WindowProc).
    BYTE bySubPageID = static_cast<BYTE>(uSubPageID);
    s_menu.bFirstOffered = bySubPageID == 1;
    if (s_menu.bFirstOffered) bySubPageID = FirstOfferedSubPage(m_byFuncBitmap);
    s_menu.bySubPageID = bySubPageID;
    if (!s_menu.pMenu) {
        s_menu.pMenu.reset(new (std::nothrow) CKVTCanBusSetMenuView);
        if (s_menu.pMenu) {
            s_menu.pMenu->m_uSubPageID = 1;
            s_plugin.HandOver().HandInterfaces(*s_menu.pMenu);
            s_menu.pMenu->InitPage();
        }
    }
    // Made after the menu: a sub page highlights its button as it starts.
    s_plugin.ShowSubPage(bySubPageID == 1 ? nullptr : canbus::MakeSubPage(bySubPageID));
    if (s_menu.pMenu) {
        s_menu.pMenu->ShowPage(FALSE);
        s_menu.pMenu->ShowPage(TRUE);
    }
    return FALSE;
}

LRESULT CKVTCanBusBassPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsRoot()) {
        if (s_menu.pMenu) s_menu.pMenu->DefWindowProcW(uMsg, wParam, lParam);
        if (CKVTCanBusBassPage* pSub = s_plugin.SubPage()) return pSub->DefWindowProcW(uMsg, wParam, lParam);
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
        if (!IsRoot()) return 0;
        if (s_menu.pMenu) s_menu.pMenu->WindowProc(uMsg, wParam, lParam);
        // The first page the car offers, shown before the car said which: the
        // page the bitmap names in its place.
        if (lParam && s_menu.bFirstOffered && FirstOfferedSubPage(m_byFuncBitmap) != s_menu.bySubPageID)
            ShowSubPage(1);
        return 0;
    }
    CKVTCanBusBassPage* pSub = IsRoot() ? s_plugin.SubPage() : nullptr;
    return pSub ? pSub->WindowProc(uMsg, wParam, lParam) : 1;
}

void CKVTCanBusBassPage::HighLightOneBtn(UINT nCtrlId) {
    if (s_menu.pMenu) s_menu.pMenu->HighLightOneBtn(nCtrlId);
}

void CKVTCanBusBassPage::QueryCommInfo() {}

void CKVTCanBusBassPage::ShowCtrlById(UINT uCtrlID, BOOL bShow) { kvtpage::ShowCtrl(*this, uCtrlID, bShow); }
