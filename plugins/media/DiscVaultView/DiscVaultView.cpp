#include "DiscVaultView.h"

#include <iterator>
#include <new>
#include <utility>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTDVirtPlayPage.h"
#include "KVTDVirtRecordPage.h"
#include "KVTKeyPump.h"
#include "KVTMediaPage.h"
#include "KVTPageExports.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"

namespace {

const kvtpage::KeyOps<IKVTDvdVirt> kDvdVirtKeys{&IKVTDvdVirt::OnKeyDown, &IKVTDvdVirt::OnKeyHold,
                                                &IKVTDvdVirt::OnKeyUp};

CKVTPage* MakeSubPage(UINT uSubPageID) {
    if (uSubPageID == 2) return new (std::nothrow) CKVTDVirtRecordPage();
    return new (std::nothrow) CKVTDVirtPlayPage();
}

// The column's panel and the lines between its keys: their pictures.
const int kColumnPanelImage = 7;
const int kColumnLineImages[] = {42, 43, 44, 45, 46};
const UINT kColumnPanelID = 1025, kColumnLineFirstID = 1028;  // the lines 1028-1032
// The disc buttons of slots 1-6 at the column's keys, images first, first -
// 1, first, first - 2 (kDiscFirstImages: normal, pressed, focused as normal,
// current): their texts, each in a rectangle of
// 100 x 30 that far right of the key's left edge, centred down it.
struct DiscBtn {
    const WCHAR* lpszText;
    int nTextX;
};
const DiscBtn kDiscBtns[dvirt::kDiscSlots] = {{u"1 CD", 58}, {u"2 CD", 69}, {u"3 CD", 67},
                                              {u"4 CD", 63}, {u"5 CD", 74}, {u"6 FAV", 48}};
const int kDiscTextW = 100, kDiscTextH = 30;
const UINT kDiscKeyFirst = 16;  // slot 1's key; 21 for slot 6
const int kStateTexts[] = {12, 13, 14, 15, 16, 17, 21};

// Plug-in wide: the container the host holds, and the sub page shown with
// the lock that makes forwarding and closing exclusive. The container gets
// sub-page id 3 at every CreatePage, whatever it is asked.
CKVTContainerPage<CKVTDVirtBase> s_container(CKVTSubPages::kReplace,
                                             kvtpage::CreateRules().FixedSubPage(dvirt::kColumnSubPage));
CKVTHandOver s_handed(s_container);

// The container's files; the sub pages' are dvirt::kSubPageFiles.
const kvtpage::PageFiles kFiles{PAGEID_DISCVAULT, DVDVIRT_SKIN, nullptr, nullptr};

}  // namespace

KVT_PAGE_EXPORTS(s_container, PAGEID_DISCVAULT)

CKVTDVirtBase::CKVTDVirtBase() : CKVTRootPage(s_handed) { kvtpage::SetPageFiles(*this, kFiles); }

CKVTDVirtBase::~CKVTDVirtBase() { UnbindParser(); }

void CKVTDVirtBase::UnbindParser() {
    m_dvdVirtEx.Reset();
    m_dvdVirt.Unbind();
}

BOOL CKVTDVirtBase::InitPage() {
    if (!m_dvdVirt.Bind(this, KVT_DVDVIRT_DLL, CLSID_KVTDvdVirt, IID_IKVTDvdVirt)) return FALSE;
    if (!m_dvdVirtEx) m_dvdVirt->QueryInterface(IID_IKVTDvdVirtEx, m_dvdVirtEx.PutVoid());
    CKVTPage::InitPage();
    return TRUE;
}

BOOL CKVTDVirtBase::CloseRoot() { return s_container.CloseAndDelete(); }

LRESULT CKVTDVirtBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsRoot())
        if (CKVTPage* pSub = s_container.SubPages().Shown()) return pSub->DefWindowProcW(uMsg, wParam, lParam);
    if (uMsg != WM_BTNSTATE) return 1;
    bool bComm = false;
    UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
    if (!m_dvdVirt || !uKey) return 1;
    return kvtpage::PumpKey(*this, wParam, lParam, m_dvdVirt.Get(), kDvdVirtKeys);
}

BOOL CKVTDVirtBase::OnLButtonDown(UINT uFlags, POINT pt) {
    if (IsRoot())
        if (CKVTPage* pSub = s_container.SubPages().Shown()) return pSub->OnLButtonDown(uFlags, pt);
    return CKVTPage::OnLButtonDown(uFlags, pt);
}

BOOL CKVTDVirtBase::OnLButtonUp(UINT uFlags, POINT pt) {
    if (IsRoot())
        if (CKVTPage* pSub = s_container.SubPages().Shown()) return pSub->OnLButtonUp(uFlags, pt);
    return CKVTPage::OnLButtonUp(uFlags, pt);
}

LRESULT CKVTDVirtBase::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!IsRoot()) return 1;
    // A sub page bound to its own parser hears each report through its own
    // registration; a second copy would repeat a report that is not
    // idempotent (a row removed twice).
    if (uMsg == WM_KVTDVDVIRTINFO)
        if (auto* pSub = dynamic_cast<CKVTDVirtBase*>(s_container.SubPages().Shown()); pSub && pSub->m_dvdVirt) return 1;
    return s_container.SubPages().Forward(uMsg, wParam, lParam);
}

BOOL CKVTDVirtBase::ShowSubPage(UINT uSubPageID) {
    BOOL bShown = s_container.SubPages().Show(*this, uSubPageID, MakeSubPage);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_DVDVIRTSTATE);
    return bShown;
}

BOOL CKVTDVirtBase::ShowPage(BOOL bShow) {
    if (bShow && m_dvdVirt && !IsRoot()) {
        m_dvdVirt->RequestInfo(WPARAM_DVDVIRT_WORKSTATUS);
        m_dvdVirt->RequestInfo(WPARAM_DVDVIRT_PROGRESS);
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTDVirtBase::CreateCtrls() {
    // The column is its sub page's: one on the container too would lie under
    // it and take the touches its greyed keys let through.
    if (IsRoot()) return TRUE;
    // Not rows of the kit's table: the column has sub-page id 3 on every page.
    auto make = [this](REFCLSID clsid, UINT uID, int x, int y, int w, int h, std::vector<int> images) {
        RECT rc;
        SetRectXYWH(&rc, x, y, w, h);
        IKVTCtrlBase* pCtrl = nullptr;
        CreateCtrl(m_uPageID, dvirt::kColumnSubPage, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, clsid, uID,
                   rc, m_szSkinPath, images);
        return pCtrl;
    };
    auto makeAt = [&make](REFCLSID clsid, UINT uID, const kvtmedia::Place& at, std::vector<int> images) {
        return make(clsid, uID, at.x, at.y, at.w, at.h, std::move(images));
    };
    makeAt(CLSID_KVTPicture, kColumnPanelID, kvtmedia::kColumnPanel, {kColumnPanelImage});
    for (size_t i = 0; i < std::size(kColumnLineImages); ++i)
        makeAt(CLSID_KVTPicture, kColumnLineFirstID + static_cast<UINT>(i), kvtmedia::kColumnLines[i],
               {kColumnLineImages[i]});
    const LOGFONTW font = kvtpage::TahomaFont(24, 500);
    for (int i = 0; i < dvirt::kDiscSlots; ++i) {
        const kvtmedia::Place& at = kvtmedia::kColumnKeys[i];
        UINT uID = dvirt::kDiscBtnFirst + static_cast<UINT>(i);
        const int nFirst = dvirt::kDiscFirstImages[i];
        IKVTCtrlBase* pBtn = makeAt(CLSID_KVTButton, uID, at, {nFirst, nFirst - 1, nFirst, nFirst - 2});
        if (!pBtn) continue;
        SetPageCtrlKeyID(uID, kDiscKeyFirst + static_cast<UINT>(i), false);
        pBtn->SetWindowText(kDiscBtns[i].lpszText);
        pBtn->SetTextRect(at.x + kDiscBtns[i].nTextX, at.y + (at.h - kDiscTextH) / 2, kDiscTextW, kDiscTextH);
        pBtn->SetFonts(1, &font);
        pBtn->SetTextFormat(DT_TOP | DT_LEFT);
        SetDiscColours(*pBtn);
    }
    return TRUE;
}

void CKVTDVirtBase::SetDiscColours(IKVTCtrlBase& button) {
    using dvirt::kDiscColours;
    button.SetTextColor(4, kDiscColours[0], kDiscColours[1], kDiscColours[2], kDiscColours[3]);
}

long CKVTDVirtBase::OnDVirtInfo(UINT, LPARAM) { return 0; }

void CKVTDVirtBase::HighLightDiscBtn(int nDisc) {
    for (int i = 0; i < dvirt::kDiscSlots; ++i)
        kvtpage::EnableCtrl(*this, dvirt::kDiscBtnFirst + static_cast<UINT>(i), true);
    if (nDisc >= 1 && nDisc <= dvirt::kDiscSlots)
        kvtpage::EnableCtrl(*this, dvirt::kDiscBtnFirst + static_cast<UINT>(nDisc - 1), false);
}

bool CKVTDVirtBase::ReadData(UINT uItem, void* pBuffer, UINT uLength) {
    return m_dvdVirtEx && m_dvdVirtEx->ReadData(uItem, pBuffer, uLength);
}

int CKVTDVirtBase::ReadDisc(int nPreset) {
    int32_t nDisc = nPreset;
    ReadData(DVDVIRTDATA_DISC, &nDisc, sizeof(nDisc));
    return nDisc;
}

bool CKVTDVirtBase::StateText(const DVDVIRTWORKSTATUS& status, bool bZeroSpeedPlain, WCHAR* pszText, size_t cchText) {
    if (status.nStatus < 0 || status.nStatus >= static_cast<int>(std::size(kStateTexts))) return false;
    const std::u16string state = GetLanguageFileText(DVDVIRT_STATE_LANGUAGE, kStateTexts[status.nStatus]);
    bool bSpeed = (status.nStatus == 3 || status.nStatus == 4) && status.nSpeed != -1 &&
                  !(bZeroSpeedPlain && status.nSpeed == 0);
    if (bSpeed) _snwprintf(pszText, cchText, u"%sX%d", state.c_str(), status.nSpeed);
    else _snwprintf(pszText, cchText, u"%s", state.c_str());
    return true;
}
