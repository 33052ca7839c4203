// The tip slots: the host's overlay requests (WM_KVTTIPINFO), the preset
// rectangles of the overlay families, the builders and follow-up requests of
// each overlay type, and the removal of a slot's controls.
#include <algorithm>

#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

// Who a follow-up request goes to; Media asks the current source's parser
// for what it plays; Compose shows the media line of the texts there are.
enum class Ask { None, Comm, Audio, Bluetooth, Redraw, Media, Compose };

struct FollowUp {
    Ask target;
    UINT uCode;
};

// An overlay type: its group of preset rectangles and the requests that
// follow its building, in order.
struct TipType {
    OverlayType type;
    OverlayGroup group;
    FollowUp asks[5];
};

const TipType kTipTypes[] = {
    {OVERLAY_VOLUME, OVERLAY_GROUP_BAR,
     {{Ask::Comm, WPARAM_COMM_AUDIOSTATE}, {Ask::Audio, WPARAM_AUDIO_VOLUME}, {Ask::Comm, WPARAM_COMM_STATUSICONS}}},
    {OVERLAY_CALL, OVERLAY_GROUP_CALL,
     {{Ask::Bluetooth, WPARAM_BT_CALLTEXT1}, {Ask::Bluetooth, WPARAM_BT_CALLTEXT2}, {Ask::Bluetooth, WPARAM_BT_CALLTIME},
      {Ask::Bluetooth, WPARAM_BT_DIALTOGGLE}, {Ask::Bluetooth, WPARAM_BT_STATE}}},
    {OVERLAY_LEVEL0, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_LEVEL0}}},
    {OVERLAY_LEVEL1, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_LEVEL1}}},
    {OVERLAY_LEVEL2, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_LEVEL2}}},
    {OVERLAY_LEVEL3, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_LEVEL3}}},
    {OVERLAY_BALANCE, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_BALANCE}}},
    {OVERLAY_FADER, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_FADER}}},
    {OVERLAY_CLIMATE, OVERLAY_GROUP_CLIMATE, {}},
    {OVERLAY_KEYPAD, OVERLAY_GROUP_KEYPAD, {}},
    {OVERLAY_EQPRESET, OVERLAY_GROUP_BAR, {{Ask::Audio, WPARAM_AUDIO_EQPRESET}}},
    {OVERLAY_VOLUME2, OVERLAY_GROUP_BAR,
     {{Ask::Comm, WPARAM_COMM_AUDIOSTATE}, {Ask::Audio, WPARAM_AUDIO_LEVEL16}, {Ask::Comm, WPARAM_COMM_STATUSICONS}}},
    {OVERLAY_VOLUME1, OVERLAY_GROUP_BAR,
     {{Ask::Comm, WPARAM_COMM_AUDIOSTATE}, {Ask::Audio, WPARAM_AUDIO_LEVEL15}, {Ask::Comm, WPARAM_COMM_STATUSICONS}}},
    {OVERLAY_DIALPAD, OVERLAY_GROUP_KEYPAD, {}},
    {OVERLAY_BARPLACE, OVERLAY_GROUP_BAR, {}},
    {OVERLAY_MEDIA, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_CURSOURCE}, {Ask::Media, 0}}},
    {OVERLAY_OIL, OVERLAY_GROUP_OIL, {}},
    {OVERLAY_WARNING, OVERLAY_GROUP_WARNING, {}},
    {OVERLAY_CONNECTBT, OVERLAY_GROUP_PROMPT, {}},
    {OVERLAY_STARTNAVI, OVERLAY_GROUP_PROMPT, {}},
    {OVERLAY_SERVICE, OVERLAY_GROUP_PROMPT, {{Ask::Bluetooth, WPARAM_BT_SERVICENOTICE}}},
    {OVERLAY_SOURCELABEL, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_SOURCELABEL}}},
    {OVERLAY_MEDIALINE, OVERLAY_GROUP_BAR, {{Ask::Comm, WPARAM_COMM_CURSOURCE}, {Ask::Compose, 0}}},
    {OVERLAY_VOICE, OVERLAY_GROUP_VOICE, {{Ask::Bluetooth, WPARAM_BT_VOICEASSIST}}},
    {OVERLAY_IDENTITY, OVERLAY_GROUP_IDENTITY, {{Ask::Comm, WPARAM_COMM_UUID}}},
    {OVERLAY_IDENTITYNOTICE, OVERLAY_GROUP_IDENTITY, {{Ask::Comm, WPARAM_COMM_UUID}}},
    {OVERLAY_NONAVI, OVERLAY_GROUP_NONAVI, {{Ask::Redraw, 0}}},
};

const TipType* FindTipType(int nType) {
    for (const TipType& type : kTipTypes)
        if (type.type == nType) return &type;
    return nullptr;
}

// Left, top, right, bottom of each group's rectangle in slots 0, 1, 2; the
// warning, climate and oil groups stay empty. The call panel's ground takes
// the whole page below the status bar's strip (y 65) and above its shortcut
// row (y 414), its panel on the right; the keypad stands on the left over
// the ground: a call's keys stay whole while the keypad is open. The bar's top
// place lies right below the strip, clear of the clock and the title, its
// bottom place right above the shortcut row.
struct Preset {
    OverlayGroup group;
    RECT rc[TIP_SLOTS];
};
const RECT kKeypadPlace = {0, 65, 355, 414}, kCallPlace = {0, 65, 800, 414};
const Preset kPresets[] = {
    {OVERLAY_GROUP_KEYPAD, {kKeypadPlace, kKeypadPlace, kKeypadPlace}},
    {OVERLAY_GROUP_CALL, {kCallPlace, kCallPlace, kCallPlace}},
    {OVERLAY_GROUP_BAR, {{170, 65, 631, 132}, {170, 340, 631, 407}, {170, 347, 631, 414}}},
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
        if (!bShow || nType == OVERLAY_NONE) {
            if (!bShow && (nType == OVERLAY_KEYPAD || nType == OVERLAY_DIALPAD))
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
            if (m_commNew) m_commNew->RequestCommInfo(ask.uCode);
            break;
        case Ask::Audio:
            if (m_setAudio) m_setAudio->RequestInfo(ask.uCode, 0);
            break;
        case Ask::Bluetooth:
            if (m_bluetooth) m_bluetooth->RequestInfo(ask.uCode);
            break;
        case Ask::Redraw:
            RequestRedraw(true);
            break;
        case Ask::Media:
            GetMediaInfoOfSource(m_nCurSource);
            break;
        case Ask::Compose:
            UpdataShowInfo();
            break;
        case Ask::None:
            break;
        }
    }
}

// The builders by overlay type; a type without one leaves the slot empty.
void CKVTOverlayView::BuildTip(int nType) {
    switch (nType) {
    case OVERLAY_VOLUME:
        AddVolCtrls(CreateFlag(IDC_OVERLAY_BARBG), BAR_VOLUME);
        break;
    case OVERLAY_CALL:
        AddBluetoothCtrls(CreateFlag(IDC_OVERLAY_CALLBG));
        break;
    case OVERLAY_LEVEL0:
    case OVERLAY_LEVEL1:
    case OVERLAY_LEVEL2:
    case OVERLAY_LEVEL3:
        AddVolCtrls(CreateFlag(IDC_OVERLAY_BARBG), static_cast<BarKind>(BAR_LEVEL0 + (nType - OVERLAY_LEVEL0)));
        break;
    case OVERLAY_VOLUME2:
        AddVolCtrls(CreateFlag(IDC_OVERLAY_BARBG), BAR_VOLUME2);
        break;
    case OVERLAY_VOLUME1:
        AddVolCtrls(CreateFlag(IDC_OVERLAY_BARBG), BAR_VOLUME1);
        break;
    case OVERLAY_BALANCE:
    case OVERLAY_FADER:
    case OVERLAY_EQPRESET:
    case OVERLAY_SOURCELABEL:
    case OVERLAY_MEDIALINE:
        AddPACtrls();
        break;
    case OVERLAY_CLIMATE:
        AddAirSysCtrls();
        break;
    case OVERLAY_KEYPAD:
        AddKeyBDCtrls(KEYPAD_WITH_FIELD);
        break;
    case OVERLAY_DIALPAD:
        AddKeyBDCtrls(KEYPAD_WITHOUT_FIELD);
        break;
    case OVERLAY_MEDIA:
        AddMediaInfoCtrls(CreateFlag(IDC_OVERLAY_MEDIABG));
        break;
    case OVERLAY_OIL:
        AddOilHostCtrls();
        break;
    case OVERLAY_WARNING:
        AddWarningCtrls();
        break;
    case OVERLAY_CONNECTBT:
        AddConnectBt();
        break;
    case OVERLAY_STARTNAVI:
        AddStartNavi();
        break;
    case OVERLAY_SERVICE:
        AddTelsoTipInfo();
        break;
    case OVERLAY_VOICE:
        AddSiriInfo();
        break;
    case OVERLAY_IDENTITY:
        AddUUIDInfo(IDENTITY_TWO_LINES);
        break;
    case OVERLAY_IDENTITYNOTICE:
        AddUUIDInfo(IDENTITY_ONE_LINE);
        break;
    case OVERLAY_NONAVI:
        AddNoNavi();
        break;
    default:
        break;
    }
}

OverlayCreate CKVTOverlayView::CreateFlag(UINT uFirstCtrl) {
    return GetCtrl(uFirstCtrl) ? OVERLAY_REUSE : OVERLAY_CREATE;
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

bool CKVTOverlayView::SlotShows(OverlayType type) const {
    return std::find(std::begin(m_nSlotType), std::end(m_nSlotType), type) != std::end(m_nSlotType);
}

void CKVTOverlayView::RequestRedraw(bool bPost) {
    if (!m_hWndParent) return;
    if (bPost) PostMessageW(m_hWndParent, WM_KVTTIPREDRAW, 0, 0);
    else SendMessageW(m_hWndParent, WM_KVTTIPREDRAW, 0, 0);
}

// Every shown slot is built again at the next request; the controls stay.
void CKVTOverlayView::OnSkinColor() {
    for (int s = 0; s < TIP_SLOTS; ++s) m_nLastType[s] = m_bLastShow[s] = m_nSlotType[s] = 0;
}
