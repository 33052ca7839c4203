#include "OverlayView.h"

#include <algorithm>

#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// Every CreatePage with an empty out pointer makes another page object.
CKVTPagePerCall<CKVTOverlayView> s_pages;

const kvtpage::PageFiles kFiles{PAGEID_OVERLAY, OVERLAY_SKIN, nullptr, u"OverlayView.Xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_pages, PAGEID_OVERLAY)

namespace {

// The status bar's strip, volume text and home key, shown over the overlay.
const int kHeadDisplayMode = 7;

// The device-identity prompt's answers (comm command WPARAM_COMM_UUID).
const WPARAM kIdentityCancel = 0, kIdentityOk = 1, kIdentityNoticeOk = 4;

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
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
    LivePages().push_back(this);
}

// The parser links unregister and release the page's objects.
CKVTOverlayView::~CKVTOverlayView() {
    std::vector<CKVTOverlayView*>& pages = LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

BOOL CKVTOverlayView::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_CTRLMANAGER && pInterface) m_pCtrlManager = static_cast<ICtrlManger*>(pInterface);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

// Not the framework's: the page makes its controls and sets its texts itself,
// then binds its own objects; messages are answered only after that.
BOOL CKVTOverlayView::InitPage() {
    m_bBusy = 1;
    SetHeadPageDisplayMode(kHeadDisplayMode);
    if (!CreateXMLCtrls()) CreateCtrls();
    InitLanguage();
    SetTipRect();
    m_commNew.Bind(this, u"KVTCommParser.dll", CLSID_KVTCommParser, IID_IKVTCommNew);
    m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio);
    m_bluetooth.Bind(this, KVT_BLUETOOTH_DLL, CLSID_KVTBluetooth, IID_IBluetooth);
    m_dvdNew.Bind(this, KVT_DVDNEW_DLL, CLSID_KVTDvdNew, IID_IKVTDvdNew);
    m_dvdVirt.Bind(this, KVT_DVDVIRT_DLL, CLSID_KVTDvdVirt, IID_IKVTDvdVirt);
    m_radio.Bind(this, KVT_RADIO_DLL, CLSID_KVTRadio, IID_IKVTRadio);
    m_satRadio.Bind(this, KVT_SATRADIO_DLL, CLSID_KVTSatRadio, IID_IKVTSatRadio);
    m_iPodNew.Bind(this, KVT_IPOD_DLL, CLSID_KVTIPodNew, IID_IKVTIPodNew);
    m_cdc.Bind(this, KVT_CDC_DLL, CLSID_KVTCdc, IID_IKVTCdc);
    m_bBusy = 0;
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_ALLATBU, 0);
    if (m_commNew) m_commNew->RequestCommInfo(WPARAM_COMM_DVDVIRTSTATE);
    return TRUE;
}

// The next overlay request rebuilds every slot in the new language.
BOOL CKVTOverlayView::InitLanguage() {
    m_bForceTip = 1;
    if (m_commNew) m_commNew->RequestCommInfo(WPARAM_COMM_DVDVIRTSTATE);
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
            OnSkinColor();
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
        if (uID == IDC_OVERLAY_UUIDOK && m_commNew) {
            const WPARAM wAnswer = SlotShows(OVERLAY_IDENTITYNOTICE) ? kIdentityNoticeOk : kIdentityOk;
            m_commNew->SendCommCmd(WPARAM_COMM_UUID, wAnswer, static_cast<LPARAM>(wAnswer));
        } else if (uID == IDC_OVERLAY_UUIDCANCEL && m_commNew) {
            m_commNew->SendCommCmd(WPARAM_COMM_UUID, kIdentityCancel, kIdentityCancel);
        }
        return 1;
    }
    if (uMsg == WM_HSCROLL) {
        if (HIWORD(wParam) == IDC_OVERLAY_BARSLIDER) {
            int nPos = -1;
            kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARSLIDER, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos));
            if (nPos >= 0 && m_setAudio) m_setAudio->SetValue(WPARAM_AUDIO_VOLUME, nPos);
        }
        return 1;
    }
    if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (!uKey) return 1;
        if (bComm) return kvtpage::PumpKey(m_commNew.Get(), kvtpage::kCommKeyOps, uKey, lParam);
        // A held call button sends nothing.
        switch (lParam) {
        case BTNSTATE_PRESSED:
            if (m_bluetooth) m_bluetooth->OnKeyDown(uKey);
            return 0;
        case BTNSTATE_RELEASED:
            if (m_bluetooth) m_bluetooth->OnKeyUp(uKey);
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

IKVTCtrlBase* CKVTOverlayView::PlaceCtrl(const kvtpage::CtrlRow& row, OverlayCreate create, Reuse reuse) {
    const POINT origin = m_ptTipOrigin;
    IKVTCtrlBase* pCtrl = GetCtrl(row.uID);
    if (!pCtrl) return create == OVERLAY_CREATE ? kvtpage::MakeCtrl(*this, row, origin) : nullptr;
    pCtrl->MoveWindow(origin.x + row.x, origin.y + row.y, row.w, row.h);
    if (reuse == Reuse::Images) {
        pCtrl->LoadImage(row.lpszSkin ? row.lpszSkin : m_szSkinPath, row.images);
    } else if (reuse == Reuse::Texts) {
        if (row.rcText.right)
            pCtrl->SetTextRect(origin.x + row.rcText.left, origin.y + row.rcText.top, row.rcText.right,
                               row.rcText.bottom);
        if (row.nText >= 0) pCtrl->SetWindowText(GetLanguageFileText(row.lpszLanguage, row.nText).c_str());
    }
    return pCtrl;
}

void CKVTOverlayView::PlaceInSlot(const std::vector<kvtpage::CtrlRow>& rows, LPCWSTR lpszSkin, Reuse reuse) {
    for (const kvtpage::CtrlRow& row : rows)
        AddToSlot(PlaceCtrl(lpszSkin ? row.Skin(lpszSkin) : row, OVERLAY_CREATE, reuse));
}

std::u16string CKVTOverlayView::AppSkin(LPCWSTR lpszName) {
    WCHAR szPath[MAX_PATH];
    return GetAppPath(szPath, MAX_PATH, lpszName) ? std::u16string(szPath) : std::u16string(lpszName);
}
