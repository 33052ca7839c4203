#include "OverlayView.h"

#include <algorithm>
#include <new>

#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "KVTKeyPump.h"
#include "KVTRect.h"

namespace {

// The page objects the plug-in made that are still alive. The framework's
// ClosePage keeps a page object, and the host keeps using it while the
// plug-in is loaded: they stay known here until someone deletes them, also
// while the program ends (the list is never destroyed).
std::vector<CKVTOverlayView*>& LivePages() {
    static std::vector<CKVTOverlayView*>* pages = new std::vector<CKVTOverlayView*>;
    return *pages;
}

}  // namespace

CKVTOverlayView::CKVTOverlayView() {
    m_uPageID = OVERLAY_PAGE_ID;
    m_uSubPageID = 1;
    SetSkinPath(OVERLAY_SKIN);
    SetXMLPath(u"OverlayView.Xml");
    LivePages().push_back(this);
}

// The parser links unregister and release the page's objects.
CKVTOverlayView::~CKVTOverlayView() {
    std::vector<CKVTOverlayView*>& pages = LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

int CKVTOverlayView::CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    if (!ppPage || *ppPage) return 1;
    CKVTOverlayView* pPage = new (std::nothrow) CKVTOverlayView;
    if (!pPage) return 1;
    pPage->m_uSubPageID = uSubPageID;
    *ppPage = pPage;
    return 0;
}

BOOL CKVTOverlayView::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_CTRLMANAGER && pInterface) m_pCtrlManager = static_cast<ICtrlManger*>(pInterface);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

// Not the framework's: the page makes its controls and sets its texts itself,
// then binds its own objects; messages are answered only after that.
BOOL CKVTOverlayView::InitPage() {
    m_bBusy = 1;
    SetHeadPageDisplayMode(7);
    if (!CreateXMLCtrls()) CreateCtrls();
    InitLanguage();
    SetTipRect();
    m_pComm.Bind(this, u"KVTCommParser.dll", CLSID_KVTCommParser, IID_IKVTCommNew);
    m_pAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio);
    m_pBluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth);
    m_pDisc.Bind(this, KVT_DVDNEW_DLL, CLSID_KVTDvdNew, IID_IKVTDvdNew);
    m_pDiscVault.Bind(this, KVT_DVDVIRT_DLL, CLSID_KVTDvdVirt, IID_IKVTDvdVirt);
    m_pRadio.Bind(this, KVT_RADIO_DLL, CLSID_KVTRadio, IID_IKVTRadio);
    m_pSatRadio.Bind(this, KVT_SATRADIO_DLL, CLSID_KVTSatRadio, IID_IKVTSatRadio);
    m_pIpod.Bind(this, KVT_IPOD_DLL, CLSID_KVTIPodNew, IID_IKVTIPodNew);
    m_pChanger.Bind(this, KVT_CDC_DLL, CLSID_KVTCdc, IID_IKVTCdc);
    m_bBusy = 0;
    if (m_pAudio) m_pAudio->RequestInfo(WPARAM_AUDIO_ALLATBU, 0);
    if (m_pComm) m_pComm->RequestCommInfo(11);
    return TRUE;
}

// The next overlay request rebuilds every slot in the new language.
BOOL CKVTOverlayView::InitLanguage() {
    m_bForceTip = 1;
    if (m_pComm) m_pComm->RequestCommInfo(11);
    return TRUE;
}

void CKVTOverlayView::SetLeftTopPoint(POINT pt, int nSlot) {
    m_ptTipOrigin = pt;
    m_nCurSlot = nSlot;
}

LRESULT CKVTOverlayView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (m_bBusy) return 0;
    switch (uMsg) {
    case WM_KVTCOMMINFO:
        switch (wParam) {
        case WPARAM_COMM_STATUSICONS:
            return OnStatusIcons(reinterpret_cast<const STATUSICONINFO*>(lParam));
        case WPARAM_COMM_SKINCOLOR:
            OnSkinColor(lParam);
            break;
        case WPARAM_COMM_AUDIOSTATE:
            OnAudioState(reinterpret_cast<const AUDIOSTATEINFO*>(lParam));
            break;
        case WPARAM_COMM_KEYPADTEXT:
            OnKeypadText(reinterpret_cast<LPCWSTR>(lParam));
            break;
        case WPARAM_COMM_CURSOURCE:
            OnCurSource(static_cast<int>(lParam));
            break;
        case WPARAM_COMM_SOURCELABEL:
            GetLableInfo(static_cast<int>(lParam & 0xFF));
            break;
        case WPARAM_COMM_UUID:
        case WPARAM_COMM_UUID2:
            OnUUIDInfo(static_cast<UINT>(wParam), reinterpret_cast<LPCWSTR>(lParam));
            break;
        default:
            break;
        }
        break;
    case WM_KVTRADIOINFO:
    case WM_KVTSATRADIOINFO:
    case WM_KVTDVDINFO:
    case WM_KVTTVINFO:
    case WM_KVTIPODINFO:
    case WM_KVTDVDVIRTINFO:
    case WM_KVTCHANGERINFO:
        OnMediaMessage(uMsg, static_cast<UINT>(wParam), lParam);
        break;
    case WM_KVTTIPINFO:
        return OnTipMessage(wParam, reinterpret_cast<const TIPSHOWINFO*>(lParam));
    case WM_KVTBLUETOOTHINFO:
        OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
        break;
    case WM_KVTSETAUDIOINFO:
        OnAudioInfo(static_cast<UINT>(wParam), lParam);
        break;
    case WM_KVTSTATUSICONHIDE:
        return OnStatusIconHide(lParam);
    default:
        break;
    }
    return 1;
}

LRESULT CKVTOverlayView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        UINT uID = LOWORD(wParam);
        if (uID == IDC_OVERLAY_UUIDOK && m_pComm) {
            if (SlotShows(37)) m_pComm->SendCommCmd(WPARAM_COMM_UUID, 4, 4);
            else m_pComm->SendCommCmd(WPARAM_COMM_UUID, 1, 1);
        } else if (uID == IDC_OVERLAY_UUIDCANCEL && m_pComm) {
            m_pComm->SendCommCmd(WPARAM_COMM_UUID, 0, 0);
        }
        return 1;
    }
    if (uMsg == WM_HSCROLL) {
        if (HIWORD(wParam) == IDC_OVERLAY_BARSLIDER) {
            int nPos = -1;
            kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARSLIDER, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos));
            if (nPos >= 0 && m_pAudio) m_pAudio->SetValue(WPARAM_AUDIO_VOLUME, nPos);
        }
        return 1;
    }
    if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (!uKey) return 1;
        if (bComm) return kvtpage::PumpKey(m_pComm.Get(), kvtpage::kCommKeyOps, uKey, lParam);
        // A held call button sends nothing.
        switch (lParam) {
        case BTNSTATE_PRESSED:
            if (m_pBluetooth) m_pBluetooth->OnKeyDown(uKey);
            return 0;
        case BTNSTATE_RELEASED:
            if (m_pBluetooth) m_pBluetooth->OnKeyUp(uKey);
            return 0;
        case BTNSTATE_HELD:
            return 0;
        default:
            return 1;
        }
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

// A touch that starts inside an overlay stays with the overlay layer, moves
// and release included, until the next touch-down outside every overlay;
// every other touch goes on to the page beneath (1).
namespace {

bool InAnyTip(const RECT (&rcTips)[TIP_SLOTS], POINT pt) {
    for (const RECT& rc : rcTips)
        if (PtInRect(&rc, pt)) return true;
    return false;
}

}  // namespace

BOOL CKVTOverlayView::OnLButtonDown(UINT, POINT pt) {
    m_bTouchInTip = InAnyTip(m_rcTip, pt) ? 1 : 0;
    return m_bTouchInTip ? FALSE : TRUE;
}

BOOL CKVTOverlayView::OnLButtonUp(UINT, POINT pt) { return InAnyTip(m_rcTip, pt) || m_bTouchInTip ? FALSE : TRUE; }

BOOL CKVTOverlayView::OnMouseMove(UINT, POINT pt) { return InAnyTip(m_rcTip, pt) || m_bTouchInTip ? FALSE : TRUE; }

IKVTCtrlBase* CKVTOverlayView::MakeCtrl(REFCLSID clsid, UINT uCtrlID, int x, int y, int nWidth, int nHeight,
                                        const std::vector<int>& images, LPCWSTR lpszSkin) {
    IKVTCtrlBase* pCtrl = nullptr;
    RECT rc;
    SetRectXYWH(&rc, x, y, nWidth, nHeight);
    CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, clsid, uCtrlID, rc,
               lpszSkin ? lpszSkin : m_szSkinPath, images);
    return pCtrl;
}

IKVTCtrlBase* CKVTOverlayView::PlaceCtrl(const OverlayCtrl& ctrl, bool bCreate, LPCWSTR lpszSkin, bool* pbNew) {
    const int x = m_ptTipOrigin.x + ctrl.x, y = m_ptTipOrigin.y + ctrl.y;
    if (pbNew) *pbNew = false;
    if (IKVTCtrlBase* pCtrl = GetCtrl(ctrl.uID)) {
        pCtrl->MoveWindow(x, y, ctrl.nWidth, ctrl.nHeight);
        return pCtrl;
    }
    if (!bCreate) return nullptr;
    IKVTCtrlBase* pCtrl = MakeCtrl(*ctrl.pClass, ctrl.uID, x, y, ctrl.nWidth, ctrl.nHeight, ctrl.images, lpszSkin);
    if (!pCtrl) return nullptr;
    if (ctrl.uKey) SetPageCtrlKeyID(ctrl.uID, ctrl.uKey, ctrl.bCommKey);
    if (pbNew) *pbNew = true;
    return pCtrl;
}

std::u16string CKVTOverlayView::AppSkin(LPCWSTR lpszName) {
    WCHAR szPath[MAX_PATH];
    return GetAppPath(szPath, MAX_PATH, lpszName) ? std::u16string(szPath) : std::u16string(lpszName);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = OVERLAY_PAGE_ID;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) {
    return CKVTOverlayView::CreatePage(ppPage, uSubPageID);
}
