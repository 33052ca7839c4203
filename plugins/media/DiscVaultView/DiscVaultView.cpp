#include "DiscVaultView.h"

#include <new>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTDVirtPlayPage.h"
#include "KVTDVirtRecordPage.h"
#include "KVTKeyPump.h"
#include "KVTRect.h"
#include "KVTSinglePage.h"
#include "KVTSubPages.h"

namespace {

// Plug-in wide: the container the host holds, and the sub page shown with
// the lock that makes forwarding and closing exclusive.
CKVTSinglePage<CKVTDVirtBase> s_container;
CKVTSubPages s_subPages;

const kvtpage::KeyOps<IKVTDvdVirt> kDvdVirtKeys{&IKVTDvdVirt::OnKeyDown, &IKVTDvdVirt::OnKeyHold,
                                                &IKVTDvdVirt::OnKeyUp};

bool IsContainer(const CKVTPage* pPage) { return pPage == s_container.Get(); }

CKVTPage* MakeSubPage(UINT uSubPageID) {
    if (uSubPageID == 2) return new (std::nothrow) CKVTDVirtRecordPage();
    return new (std::nothrow) CKVTDVirtPlayPage();
}

struct ColumnPicture {
    UINT uID;
    int x, y, w, h, nImage;
};
const ColumnPicture kColumnPictures[] = {
    {1025, 0, 53, 171, 361, 7},  {1028, 0, 108, 143, 4, 42}, {1029, 21, 168, 134, 4, 43},
    {1030, 23, 228, 136, 4, 44}, {1031, 11, 289, 149, 4, 45}, {1032, 0, 350, 147, 4, 46},
};
struct DiscBtn {
    int x, y, w, h;
    int nFirstImage;  // images first, first - 1, 1000, first - 2
    const WCHAR* lpszText;
    int tx, ty;       // the text rectangle, 100 x 30
};
const DiscBtn kDiscBtns[dvirt::kDiscSlots] = {
    {0, 53, 137, 55, 16, u"1 CD", 58, 72},    {0, 112, 150, 56, 20, u"2 CD", 69, 133},
    {16, 172, 139, 56, 24, u"3 CD", 83, 193}, {20, 232, 135, 57, 28, u"4 CD", 83, 252},
    {0, 293, 153, 58, 32, u"5 CD", 74, 314},  {0, 354, 142, 60, 36, u"6 FAV", 48, 374},
};
const UINT kDiscKeyFirst = 16;  // slot 1's key; 21 for slot 6
const COLORREF kDiscColours[] = {0xCCCBCA, 0xFFFFFF, 0xCCCBCA, 0xFF8000};
const int kStateTexts[] = {12, 13, 14, 15, 16, 17, 21};

}  // namespace

CKVTDVirtBase::CKVTDVirtBase() { m_uPageID = PAGEID_DISCVAULT; }

CKVTDVirtBase::~CKVTDVirtBase() {
    m_pIKVTDvdVirtEx.Reset();
    m_pIKVTDvdVirt.Unbind();
}

int CKVTDVirtBase::CreatePage(CKVTPage** ppPage, UINT) {
    s_subPages.Reopen();
    return s_container.Create(ppPage, dvirt::kColumnSubPage);
}

BOOL CKVTDVirtBase::InitPage() {
    if (!m_pIKVTDvdVirt.Bind(this, KVT_DVDVIRT_DLL, CLSID_KVTDvdVirt, IID_IKVTDvdVirt)) return FALSE;
    if (!m_pIKVTDvdVirtEx) m_pIKVTDvdVirt->QueryInterface(IID_IKVTDvdVirtEx, m_pIKVTDvdVirtEx.PutVoid());
    CKVTPage::InitPage();
    return TRUE;
}

BOOL CKVTDVirtBase::ClosePage() {
    if (!IsContainer(this)) return CKVTPage::ClosePage();
    s_subPages.Close();
    return s_container.Close();
}

LRESULT CKVTDVirtBase::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsContainer(this))
        if (CKVTPage* pSub = s_subPages.Shown()) return pSub->DefWindowProcW(uMsg, wParam, lParam);
    if (uMsg != WM_BTNSTATE) return 1;
    bool bComm = false;
    UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
    if (!m_pIKVTDvdVirt || !uKey) return 1;
    return kvtpage::PumpKey(*this, wParam, lParam, m_pIKVTDvdVirt.Get(), kDvdVirtKeys);
}

BOOL CKVTDVirtBase::OnLButtonDown(UINT uFlags, POINT pt) {
    if (IsContainer(this))
        if (CKVTPage* pSub = s_subPages.Shown()) return pSub->OnLButtonDown(uFlags, pt);
    return CKVTPage::OnLButtonDown(uFlags, pt);
}

BOOL CKVTDVirtBase::OnLButtonUp(UINT uFlags, POINT pt) {
    if (IsContainer(this))
        if (CKVTPage* pSub = s_subPages.Shown()) return pSub->OnLButtonUp(uFlags, pt);
    return CKVTPage::OnLButtonUp(uFlags, pt);
}

LRESULT CKVTDVirtBase::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!IsContainer(this)) return 1;
    // A sub page bound to its own parser hears each report through its own
    // registration; a second copy would repeat a report that is not
    // idempotent (a row removed twice).
    if (uMsg == WM_KVTDVDVIRTINFO)
        if (auto* pSub = dynamic_cast<CKVTDVirtBase*>(s_subPages.Shown()); pSub && pSub->m_pIKVTDvdVirt) return 1;
    return s_subPages.Forward(uMsg, wParam, lParam);
}

BOOL CKVTDVirtBase::SwitchSubPage(UINT uSubPageID) {
    if (!IsContainer(this)) return CKVTPage::SwitchSubPage(uSubPageID);
    BOOL bShown = s_subPages.Show(*this, uSubPageID, MakeSubPage);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_DVDVIRTSTATE);
    return bShown;
}

BOOL CKVTDVirtBase::ShowPage(BOOL bShow) {
    if (bShow && m_pIKVTDvdVirt && !IsContainer(this)) {
        m_pIKVTDvdVirt->RequestInfo(WPARAM_DVDVIRT_WORKSTATUS);
        m_pIKVTDvdVirt->RequestInfo(WPARAM_DVDVIRT_PROGRESS);
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTDVirtBase::CreateCtrls() {
    SetSkinPath(DVDVIRT_SKIN);
    auto make = [this](REFCLSID clsid, UINT uID, int x, int y, int w, int h, std::vector<int> images) {
        RECT rc;
        SetRectXYWH(&rc, x, y, w, h);
        IKVTCtrlBase* pCtrl = nullptr;
        CreateCtrl(m_uPageID, dvirt::kColumnSubPage, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, clsid, uID,
                   rc, m_szSkinPath, images);
        return pCtrl;
    };
    for (const ColumnPicture& p : kColumnPictures) make(CLSID_KVTPicture, p.uID, p.x, p.y, p.w, p.h, {p.nImage});
    const LOGFONTW font = kvtpage::TahomaFont(24, 500);
    for (int i = 0; i < dvirt::kDiscSlots; ++i) {
        const DiscBtn& b = kDiscBtns[i];
        UINT uID = dvirt::kDiscBtnFirst + static_cast<UINT>(i);
        IKVTCtrlBase* pBtn =
            make(CLSID_KVTButton, uID, b.x, b.y, b.w, b.h, {b.nFirstImage, b.nFirstImage - 1, 1000, b.nFirstImage - 2});
        if (!pBtn) continue;
        SetPageCtrlKeyID(uID, kDiscKeyFirst + static_cast<UINT>(i), false);
        pBtn->SetWindowText(b.lpszText);
        pBtn->SetTextRect(b.tx, b.ty, 100, 30);
        pBtn->SetFonts(1, &font);
        pBtn->SetTextFormat(0);
        pBtn->SetTextColor(4, kDiscColours[0], kDiscColours[1], kDiscColours[2], kDiscColours[3]);
    }
    return TRUE;
}

long CKVTDVirtBase::OnDVirtInfo(UINT, LPARAM) { return 0; }

void CKVTDVirtBase::CreateTable(const kvtpage::CtrlRow* pRows, size_t nRows) {
    for (const kvtpage::CtrlRow* pRow = pRows; pRow != pRows + nRows; ++pRow) {
        IKVTCtrlBase* pCtrl = kvtpage::MakeCtrl(*this, pRow->Text(pRow->nText, DVDVIRT_LANGUAGE));
        if (pCtrl && pRow->pClsid == &CLSID_KVTSlider) pCtrl->BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
    }
}

void CKVTDVirtBase::HighLightDiscBtn(int nDisc) {
    for (int i = 0; i < dvirt::kDiscSlots; ++i)
        kvtpage::EnableCtrl(*this, dvirt::kDiscBtnFirst + static_cast<UINT>(i), true);
    if (nDisc >= 1 && nDisc <= dvirt::kDiscSlots)
        kvtpage::EnableCtrl(*this, dvirt::kDiscBtnFirst + static_cast<UINT>(nDisc - 1), false);
}

bool CKVTDVirtBase::ReadData(UINT uItem, void* pBuffer, UINT uLength) {
    return m_pIKVTDvdVirtEx && m_pIKVTDvdVirtEx->ReadData(uItem, pBuffer, uLength);
}

int CKVTDVirtBase::ReadDisc(int nPreset) {
    int32_t nDisc = nPreset;
    ReadData(DVDVIRTDATA_DISC, &nDisc, sizeof(nDisc));
    return nDisc;
}

bool CKVTDVirtBase::StateText(const DVDVIRTWORKSTATUS& status, bool bZeroSpeedPlain, WCHAR* pszText, size_t cchText) {
    if (status.nStatus < 0 || status.nStatus >= static_cast<int>(std::size(kStateTexts))) return false;
    const WCHAR* lpszState = GetLanguageFileText(DVDVIRT_STATE_LANGUAGE, kStateTexts[status.nStatus]);
    bool bSpeed = (status.nStatus == 3 || status.nStatus == 4) && status.nSpeed != -1 &&
                  !(bZeroSpeedPlain && status.nSpeed == 0);
    if (bSpeed) _snwprintf(pszText, cchText, u"%sX%d", lpszState, status.nSpeed);
    else _snwprintf(pszText, cchText, u"%s", lpszState);
    return true;
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_DISCVAULT;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return CKVTDVirtBase::CreatePage(ppPage, uSubPageID); }
