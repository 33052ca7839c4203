#include "VehicleSetup.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "CtrlData.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTRect.h"
#include "KVTVehicleRoot.h"

namespace {

const kvtpage::KeyOps<IKVTMcuComm> kMcuKeys{&IKVTMcuComm::OnKeyDown, &IKVTMcuComm::OnKeyHold, &IKVTMcuComm::OnKeyUp};

// The root, what its host hands it and its sub page.
CKVTVehicleRoot<CKVTCanBusBassPage> s_plugin;

constexpr LPCWSTR kBassLayout = u"CanBusPageBass.Xml";
constexpr int kFunButtons = 6;  // 0xC102-0xC107: sub pages 2-7
constexpr UINT kFirstFunSubPage = 2;
constexpr int kTitleText = 0;   // of "CanBusBase.lng"

// A place as left, top, width, height.
struct Place {
    int x, y, cx, cy;
    static Place Of(const RECT& rc) { return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}; }
};

// Button 0xC102's place and its text's when the base layout does not
// describe it.
constexpr Place kDefaultButton = {0, 65, 200, 69};
constexpr Place kDefaultText = {60, 65, 140, 69};
constexpr int kFewestRows = 2;  // one button and the paging button

// The sub page shown and whether it was asked for as the first page the car
// offers (sub page 1), until the root closes.
struct ShownState {
    UINT uSubPageID = 0;
    bool bFirstOffered = false;
};
ShownState s_shown;

// The sub page that stands for the first page the car offers: that of the
// lowest function flag; the climate page (2) when the car offers none, as
// before its flags come.
UINT FirstOfferedSubPage(const BYTE (&byFuncFlags)[MCUCOMM_FUNCFLAGS_SIZE]) {
    for (int i = 0; i < kFunButtons; ++i)
        if (byFuncFlags[0] >> i & 1) return kFirstFunSubPage + static_cast<UINT>(i);
    return kFirstFunSubPage;
}

}  // namespace

KVT_PAGE_EXPORTS(s_plugin, PAGEID_VEHICLESETUP)

CKVTCanBusBassPage::CKVTCanBusBassPage() : CKVTRootPage(s_plugin.HandOver()) {
    m_uPageID = PAGEID_VEHICLESETUP;
}

// The parser link unregisters this page and releases its parser as a member.
CKVTCanBusBassPage::~CKVTCanBusBassPage() = default;

BOOL CKVTCanBusBassPage::InitPage() {
    SetSkinPath(u"CanBusPage.KSkin");
    SetXMLPath(kBassLayout);
    m_pIKVTMcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm);
    // The root shows no control of its own: the switch its host makes right
    // after InitPage makes the sub page, which makes its own copy of the base
    // layout. A sub page's texts are set once, with its own layout's.
    if (!IsRoot()) CreateXMLCtrls();
    QueryCommInfo();
    AddFunsCtrlToVector();
    return TRUE;
}

BOOL CKVTCanBusBassPage::InitLanguage() { return CKVTPage::InitLanguage(); }

BOOL CKVTCanBusBassPage::CreateCtrls() { return TRUE; }

IKVTCtrlBase* CKVTCanBusBassPage::CreateCtrlFromXml(const stCtrlData& data) {
    const UINT uID = data.uCtrlID;
    const bool bOurs = (uID >= IDC_CANBUSSET_FIRSTFUN && uID < IDC_CANBUSSET_FIRSTFUN + kFunButtons) ||
                       uID == IDC_CANBUSSET_BASSUP || uID == IDC_CANBUSSET_BASSDOWN;
    if (!bOurs && std::u16string_view(m_szXMLPath) == kBassLayout) return nullptr;
    return CKVTPage::CreateCtrlFromXml(data);
}

void CKVTCanBusBassPage::QueryCommInfo() { Request(WPARAM_MCUCOMM_FUNCFLAGS); }

void CKVTCanBusBassPage::Request(UINT uCode) {
    if (m_pIKVTMcuComm) m_pIKVTMcuComm->RequestInfo(uCode);
}

BOOL CKVTCanBusBassPage::CloseRoot() {
    s_shown = {};
    return s_plugin.Close();
}

BOOL CKVTCanBusBassPage::ShowSubPage(UINT uSubPageID) {
    s_plugin.DeleteSubPage();
    // 1 is the first page the car offers, which the root's flags name (a
    // root just made has none yet: the page moves when they come,
    // WindowProc).
    s_shown.bFirstOffered = uSubPageID == 1;
    if (s_shown.bFirstOffered) uSubPageID = FirstOfferedSubPage(m_byFuncFlags);
    s_shown.uSubPageID = uSubPageID;
    CKVTCanBusBassPage* pSub = legacy::MakeSubPage(uSubPageID);
    if (pSub) pSub->m_uSubPageID = 1;
    s_plugin.ShowSubPage(pSub);
    return FALSE;
}

LRESULT CKVTCanBusBassPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Every sub page handles its own messages; what the root hands it only.
    if (!IsRoot()) return 0;
    LRESULT lResult = 1;
    if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        if (UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm)) {
            if (bComm)
                kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
            else
                kvtpage::PumpKey(m_pIKVTMcuComm.Get(), kMcuKeys, uKey, lParam);
            lResult = 0;
        }
    } else if (uMsg == WM_COMMAND) {
        if (wParam >= IDC_CANBUSSET_FIRSTFUN && wParam < IDC_CANBUSSET_FIRSTFUN + kFunButtons) {
            SwitchSubPage(static_cast<UINT>(wParam - IDC_CANBUSSET_FIRSTFUN) + kFirstFunSubPage);
        } else if (wParam == IDC_CANBUSSET_BASSUP || wParam == IDC_CANBUSSET_BASSDOWN) {
            // The buttons on screen are the sub page's (the root has none):
            // they turn its menu.
            (s_plugin.SubPage() ? s_plugin.SubPage() : this)->TurnMenu(wParam == IDC_CANBUSSET_BASSDOWN);
        }
    }
    CKVTCanBusBassPage* pSub = s_plugin.SubPage();
    return pSub ? pSub->DefWindowProcW(uMsg, wParam, lParam) : lResult;
}

LRESULT CKVTCanBusBassPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // InitPage builds the menu right after asking for the flags; flags that
    // come later (a parser answers when it can) build it again, shown on a
    // page whose button is highlighted. The root finds no controls to build
    // it of.
    if (uMsg == WM_KVTMCUCOMMINFO && wParam == WPARAM_MCUCOMM_FUNCFLAGS && lParam) {
        std::memcpy(m_byFuncFlags, reinterpret_cast<const void*>(lParam), sizeof(m_byFuncFlags));
        AddFunsCtrlToVector();
        if (m_uHighLightBtn) ShowMenuOf(m_uHighLightBtn);
        // The first page the car offers, shown before the car said which:
        // the page the flags name in its place.
        if (IsRoot() && s_shown.bFirstOffered && FirstOfferedSubPage(m_byFuncFlags) != s_shown.uSubPageID)
            ShowSubPage(1);
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

// The menu.

void CKVTCanBusBassPage::AddFunsCtrlToVector() {
    m_vecFunsCtrls.clear();
    for (int i = 0; i < kFunButtons; ++i) {
        IKVTCtrlBase* pCtrl = GetCtrl(IDC_CANBUSSET_FIRSTFUN + i);
        if (!pCtrl) continue;
        if (m_byFuncFlags[0] >> i & 1)
            m_vecFunsCtrls.push_back(stFunCtrlItem{{}, {}, 1, pCtrl});
        else
            pCtrl->ShowWindow(SW_HIDE);
    }
    InitFunCtrlRect();
}

void CKVTCanBusBassPage::InitFunCtrlRect() {
    // No button to place (the root has none): the layout is not read.
    if (m_vecFunsCtrls.empty()) return;
    Place button = kDefaultButton, text = kDefaultText;
    stCtrlData data;
    // Named: a menu built again when the flags come may find the page's own
    // layout file another by then.
    if (GetCtrlXmlData(kBassLayout, IDC_CANBUSSET_FIRSTFUN, data)) {
        // Copied by field: the record is byte-packed in this plug-in.
        const RECT rcCtrl = data.rcCtrl, rcText = data.rcText;
        button = Place::Of(rcCtrl);
        text = Place::Of(rcText);
    }
    // A button too high for two rows, or of no height, still gives two.
    m_nPerPage = button.cy > 0 ? std::max((KVT_PAGE_HEIGHT - button.y) / button.cy, kFewestRows) : kFewestRows;
    const bool bOneScreen = m_vecFunsCtrls.size() <= static_cast<size_t>(m_nPerPage);
    for (size_t i = 0; i < m_vecFunsCtrls.size(); ++i) {
        const int nRow = static_cast<int>(bOneScreen ? i : i % static_cast<size_t>(m_nPerPage - 1));
        stFunCtrlItem& item = m_vecFunsCtrls[i];
        SetRectXYWH(&item.rcCtrl, button.x, button.y + nRow * button.cy, button.cx, button.cy);
        SetRectXYWH(&item.rcText, text.x, text.y + nRow * text.cy, text.cx, text.cy);
        item.pCtrl->MoveWindow(&item.rcCtrl);
        item.pCtrl->SetTextRect(&item.rcText);
    }
}

void CKVTCanBusBassPage::ShowCurPage() {
    const bool bOneScreen = m_vecFunsCtrls.size() <= static_cast<size_t>(m_nPerPage);
    const size_t uPerScreen = static_cast<size_t>(m_nPerPage - 1);
    for (size_t i = 0; i < m_vecFunsCtrls.size(); ++i) {
        const size_t uScreen = i / uPerScreen + 1;
        const bool bShown = bOneScreen || uScreen == static_cast<size_t>(m_nCurPage);
        m_vecFunsCtrls[i].pCtrl->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
    }
    const bool bMore = m_nCurPage < m_nTotlePage;
    kvtpage::ShowCtrl(*this, IDC_CANBUSSET_BASSUP, !bOneScreen && !bMore);
    kvtpage::ShowCtrl(*this, IDC_CANBUSSET_BASSDOWN, !bOneScreen && bMore);
}

void CKVTCanBusBassPage::HighLightOneBtn(UINT nCtrlId) {
    for (int i = 0; i < kFunButtons; ++i) kvtpage::EnableCtrl(*this, IDC_CANBUSSET_FIRSTFUN + i, true);
    if (kvtpage::EnableCtrl(*this, nCtrlId, false)) SetTitleText(u"CanBusBase.lng", kTitleText);
    m_uHighLightBtn = nCtrlId;
    ShowMenuOf(nCtrlId);
}

void CKVTCanBusBassPage::ShowMenuOf(UINT nCtrlId) {
    const int nCount = static_cast<int>(m_vecFunsCtrls.size());
    if (nCount <= m_nPerPage) {
        m_nTotlePage = 1;
        m_nCurPage = 1;
    } else {
        const auto it = std::find_if(m_vecFunsCtrls.begin(), m_vecFunsCtrls.end(), [&](const stFunCtrlItem& item) {
            return item.pCtrl->GetDlgCtrlID() == nCtrlId;
        });
        const int nEntry = it == m_vecFunsCtrls.end() ? 0 : static_cast<int>(it - m_vecFunsCtrls.begin());
        m_nTotlePage = (nCount - 1) / (m_nPerPage - 1) + 1;
        m_nCurPage = nEntry / (m_nPerPage - 1) + 1;
    }
    ShowCurPage();
}

void CKVTCanBusBassPage::TurnMenu(bool bDown) {
    if (!bDown) {
        m_nCurPage = 1;
    } else if (m_nCurPage < m_nTotlePage) {
        ++m_nCurPage;
    } else {
        return;
    }
    ShowCurPage();
}
