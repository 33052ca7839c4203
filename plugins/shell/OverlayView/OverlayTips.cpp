// The tip slots: the host's overlay requests (WM_KVTTIPINFO), the preset
// rectangles of the overlay families, the builders and follow-up requests of
// each overlay type, and the removal of a slot's controls.
#include <algorithm>

#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

// Who a follow-up request goes to; Media asks the current source's parser
// for what it plays.
enum class Ask { None, Comm, Audio, Bluetooth, Redraw, Media };

struct FollowUp {
    Ask target;
    UINT uCode;
};

// An overlay type: its group of preset rectangles and the requests that
// follow its building, in order.
struct TipType {
    int nType;
    OverlayGroup group;
    FollowUp asks[4];
};

const TipType kTipTypes[] = {
    {1, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_AUDIOSTATE}, {Ask::Audio, WPARAM_AUDIO_VOLUME}, {Ask::Comm, WPARAM_COMM_STATUSICONS}}},
    {2, OVERLAY_GROUP_CALL,
     {{Ask::Bluetooth, WPARAM_BT_CALLTEXT1}, {Ask::Bluetooth, WPARAM_BT_CALLTEXT2}, {Ask::Bluetooth, WPARAM_BT_CALLTIME},
      {Ask::Bluetooth, 17}}},
    {4, OVERLAY_GROUP_BAR, {{Ask::Audio, 0}}},
    {5, OVERLAY_GROUP_BAR, {{Ask::Audio, 1}}},
    {6, OVERLAY_GROUP_BAR, {{Ask::Audio, 2}}},
    {7, OVERLAY_GROUP_BAR, {{Ask::Audio, 3}}},
    {8, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_BALANCE}}},
    {9, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_FADER}}},
    {11, OVERLAY_GROUP_CLIMATE, {}},
    {12, OVERLAY_GROUP_KEYPAD, {}},
    {14, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_EQPRESET}}},
    {15, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_AUDIOSTATE}, {Ask::Audio, 16}, {Ask::Comm, WPARAM_COMM_STATUSICONS}}},
    {16, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_AUDIOSTATE}, {Ask::Audio, 15}, {Ask::Comm, WPARAM_COMM_STATUSICONS}}},
    {19, OVERLAY_GROUP_KEYPAD, {}},
    {23, OVERLAY_GROUP_BAR, {}},
    {24, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_CURSOURCE}, {Ask::Media, 0}}},
    {25, OVERLAY_GROUP_OIL, {}},
    {26, OVERLAY_GROUP_WARNING, {}},
    {30, OVERLAY_GROUP_PROMPT, {}},
    {31, OVERLAY_GROUP_PROMPT, {}},
    {32, OVERLAY_GROUP_PROMPT, {{Ask::Bluetooth, WPARAM_BT_SERVICENOTICE}}},
    {33, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_SOURCELABEL}}},
    {34, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_CURSOURCE}}},
    {35, OVERLAY_GROUP_VOICE, {{Ask::Bluetooth, WPARAM_BT_VOICESTATE}}},
    {36, OVERLAY_GROUP_IDENTITY, {{Ask::Comm, WPARAM_COMM_UUID}}},
    {37, OVERLAY_GROUP_IDENTITY, {{Ask::Comm, WPARAM_COMM_UUID}}},
    {38, OVERLAY_GROUP_NONAVI, {{Ask::Redraw, 0}}},
};

const TipType* FindTipType(int nType) {
    for (const TipType& type : kTipTypes)
        if (type.nType == nType) return &type;
    return nullptr;
}

// Left, top, right, bottom of each group's rectangle in slots 0, 1, 2; the
// warning, climate and oil groups stay empty.
struct Preset {
    OverlayGroup group;
    RECT rc[TIP_SLOTS];
};
const Preset kPresets[] = {
    {OVERLAY_GROUP_KEYPAD, {{348, 52, 703, 416}, {0, 52, 374, 416}, {348, 52, 703, 416}}},
    {OVERLAY_GROUP_CALL, {{176, 0, 650, 277}, {176, 126, 650, 403}, {176, 231, 650, 508}}},
    {OVERLAY_GROUP_BAR, {{170, 0, 631, 67}, {170, 340, 631, 407}, {170, 413, 631, 480}}},
    {OVERLAY_GROUP_PROMPT, {{176, 126, 621, 366}, {176, 126, 621, 366}, {176, 126, 621, 366}}},
    {OVERLAY_GROUP_VOICE, {{180, 92, 638, 397}, {180, 92, 638, 397}, {180, 92, 638, 397}}},
    {OVERLAY_GROUP_IDENTITY, {{180, 92, 638, 397}, {180, 92, 638, 397}, {180, 92, 638, 397}}},
    {OVERLAY_GROUP_NONAVI, {{176, 126, 621, 366}, {176, 126, 621, 366}, {176, 126, 621, 366}}},
};

}  // namespace

void CKVTOverlayView::SetTipRect() {
    for (const Preset& preset : kPresets)
        std::copy(std::begin(preset.rc), std::end(preset.rc), m_rcPreset[preset.group]);
}

LRESULT CKVTOverlayView::OnTipMessage(WPARAM wParam, const TIPSHOWINFO* pTip) {
    if (!wParam || !pTip) {
        OnTipInfo(pTip);
        return 1;
    }
    for (int s = 0; s < TIP_SLOTS; ++s) {
        m_nCurSlot = s;
        int nType = pTip->m_nType[s], bShow = pTip->m_bShow[s];
        if (nType == m_nLastType[s] && bShow == m_bLastShow[s] && !m_bForceTip) continue;
        m_bForceTip = 0;
        m_nLastType[s] = nType;
        m_bLastShow[s] = bShow;
        if (!bShow || nType == 0) {
            if (!bShow && (nType == 12 || nType == 19))
                kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_KEYPADTEXT, u"");
            m_rcTip[s] = RECT{0, 0, 0, 0};
            ClearSlotCtrls(s, false);
            // A shown slot of type 0 ends the request: the later slots are
            // left as they are, unrecorded.
            if (bShow) break;
            continue;
        }
        const TipType* pType = FindTipType(nType);
        if (pType && pType->group != OVERLAY_GROUP_NONE) {
            const RECT& rc = m_rcPreset[pType->group][s];
            m_ptTipOrigin = POINT{rc.left, rc.top};
            m_rcTip[s] = rc;
        }
        OnTipInfo(pTip);
    }
    return 1;
}

void CKVTOverlayView::OnTipInfo(const TIPSHOWINFO* pTip) {
    int s = m_nCurSlot;
    if (!pTip || !pTip->m_bShow[s]) return;
    int nType = pTip->m_nType[s];
    m_nSlotType[s] = nType;
    ClearSlotCtrls(s, true);
    BuildTip(nType);
    const TipType* pType = FindTipType(nType);
    if (!pType) return;
    for (const FollowUp& ask : pType->asks) {
        switch (ask.target) {
        case Ask::Comm:
            if (m_pComm) m_pComm->RequestCommInfo(ask.uCode);
            break;
        case Ask::Audio:
            if (m_pAudio) m_pAudio->RequestInfo(ask.uCode, 0);
            break;
        case Ask::Bluetooth:
            if (m_pBluetooth) m_pBluetooth->RequestInfo(ask.uCode);
            break;
        case Ask::Redraw:
            RequestRedraw(true);
            break;
        case Ask::Media:
            GetMediaInfoOfSource(m_nCurSource);
            break;
        case Ask::None:
            break;
        }
    }
}

// The builders by overlay type; a type without one leaves the slot empty.
void CKVTOverlayView::BuildTip(int nType) {
    switch (nType) {
    case 1:
        AddVolCtrls(GetCtrl(IDC_OVERLAY_BARBG) ? 0 : 1, 0);
        break;
    case 2:
        AddBluetoothCtrls(GetCtrl(IDC_OVERLAY_CALLBG) ? 0 : 1);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        AddVolCtrls(GetCtrl(IDC_OVERLAY_BARBG) ? 0 : 1, nType - 1);
        break;
    case 15:
        AddVolCtrls(GetCtrl(IDC_OVERLAY_BARBG) ? 0 : 1, 2);
        break;
    case 16:
        AddVolCtrls(GetCtrl(IDC_OVERLAY_BARBG) ? 0 : 1, 1);
        break;
    case 8:
    case 9:
    case 14:
    case 33:
    case 34:
        AddPACtrls(0, 0);
        break;
    case 11:
        AddAirSysCtrls();
        break;
    case 12:
    case 19:
        AddKeyBDCtrls(0, nType == 12 ? 0 : 1);
        break;
    case 24:
        AddMediaInfoCtrls(GetCtrl(IDC_OVERLAY_MEDIABG) ? 0 : 1);
        break;
    case 25:
        AddOilHostCtrls();
        break;
    case 26:
        AddWarningCtrls();
        break;
    case 30:
        AddConnectBt();
        break;
    case 31:
        AddStartNavi();
        break;
    case 32:
        AddTelsoTipInfo();
        break;
    case 35:
        AddSiriInfo();
        break;
    case 36:
    case 37:
        AddUUIDInfo(nType == 36 ? 0 : 1);
        break;
    case 38:
        AddNoNavi();
        break;
    default:
        break;
    }
}

void CKVTOverlayView::ClearSlotCtrls(int nSlot, bool bDelete) {
    std::vector<SlotCtrl> entries;
    entries.swap(m_vecSlotCtrls[nSlot]);
    for (const SlotCtrl& entry : entries) {
        IKVTCtrlBase* pCtrl = LiveCtrl(entry);
        if (!pCtrl) continue;
        if (m_pCtrlManager) m_pCtrlManager->RemoveCtrl(pCtrl);
        pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
        if (!bDelete) continue;
        UINT uID = pCtrl->GetDlgCtrlID();
        // A control shared with another slot (the bar, the media line) is
        // gone from there as well.
        for (std::vector<SlotCtrl>& other : m_vecSlotCtrls)
            other.erase(std::remove_if(other.begin(), other.end(),
                                       [pCtrl](const SlotCtrl& e) { return e.pCtrl == pCtrl; }),
                        other.end());
        DeleteCtrl(uID);
    }
}

void CKVTOverlayView::AddToSlot(IKVTCtrlBase* pCtrl) {
    if (!pCtrl) return;
    if (m_pCtrlManager) m_pCtrlManager->AddCtrl(pCtrl);
    m_vecSlotCtrls[m_nCurSlot].push_back(SlotCtrl{pCtrl->GetDlgCtrlID(), pCtrl});
}

IKVTCtrlBase* CKVTOverlayView::LiveCtrl(const SlotCtrl& entry) {
    IKVTCtrlBase* pCtrl = GetCtrl(entry.uID);
    return pCtrl == entry.pCtrl ? pCtrl : nullptr;
}

bool CKVTOverlayView::SlotShows(int nType) const {
    return std::find(std::begin(m_nSlotType), std::end(m_nSlotType), nType) != std::end(m_nSlotType);
}

void CKVTOverlayView::RequestRedraw(bool bPost) {
    if (!m_hWndParent) return;
    if (bPost) PostMessageW(m_hWndParent, WM_KVTTIPREDRAW, 0, 0);
    else SendMessageW(m_hWndParent, WM_KVTTIPREDRAW, 0, 0);
}

// Every shown slot is built again at the next request; the controls stay.
void CKVTOverlayView::OnSkinColor(LPARAM lParam) {
    NKDbgPrintfW(u"--!!!--RKO-overlayview---WPARAM_COMM_SKINCOLOR --start--%d----\n", static_cast<int>(lParam));
    for (int s = 0; s < TIP_SLOTS; ++s) m_nLastType[s] = m_bLastShow[s] = m_nSlotType[s] = 0;
    NKDbgPrintfW(u"--!!!--RKO-overlayview---WPARAM_COMM_SKINCOLOR --end--%d----\n", static_cast<int>(lParam));
}
