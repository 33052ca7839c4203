// The indicators: every message of the host and the parsers, and the keys.
#include <cstring>

#include "KVTClockText.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "StatusBarView.h"

namespace {

// Views a message's LPARAM as the address of a record, with no check of its own: zero gives a null
// pointer, and Record must be the type that goes with the message code. Either the caller tests
// lParam first or the handler tests the pointer it is given.
template <class Record>
const Record* RecordOf(LPARAM lParam) {
    return reinterpret_cast<const Record*>(lParam);
}

// The status icons by the bytes of STATUSICONINFO.
const UINT kStatusIconOfByte[STATUSICON_COUNT] = {IDC_SB_ICONEND, IDC_SB_ICON1, IDC_SB_ICON2, IDC_SB_ICON3,
                                                  IDC_SB_ICON7,   IDC_SB_ICON6, IDC_SB_ICON5, IDC_SB_TEMP};

}  // namespace

// Routes by message first and by the code in wParam second. The code also decides what lParam is:
// a plain number (Wi-Fi state, volume, phone level) or the address of a record. The result is 1
// whether or not a case took the message.
LRESULT CKVTStatusBarView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const UINT uCode = static_cast<UINT>(wParam);
    switch (uMsg) {
    case WM_KVTCOMMINFO:
        OnCommInfo(uCode, lParam);
        break;
    case WM_KVTWIFIINFO:
        if (uCode == WPARAM_WIFI_CONNECTSTATE) {
            m_bWifiConnected = static_cast<int>(lParam);
            OnNetConnectState();
        }
        break;
    case WM_KVTSETAUDIOINFO:
        if (uCode == WPARAM_AUDIO_VOLUME) {
            kvtpage::SendCtrlCmd(*this, IDC_SB_VOLUME, SLDCMD_SETPOS, static_cast<WPARAM>(lParam));
        } else if (uCode == WPARAM_AUDIO_ALLATBU && lParam) {
            // The record's maximum becomes the upper end of the slider's range, with 0 as the
            // lower.
            kvtpage::SendCtrlCmd(*this, IDC_SB_VOLUME, SLDCMD_SETRANGE, 0,
                                 RecordOf<STAUDIOATBU>(lParam)->byVolumeMax);
        }
        break;
    case WM_KVTSETTINGINFO:
        if (uCode == WPARAM_SETTING_SYSSWITCHES && lParam)
            kvtpage::ShowCtrl(*this, IDC_SB_CLOCK, RecordOf<SYSSWITCHINFO>(lParam)->nState[SYSSWITCH_CLOCK] != 0);
        break;
    case WM_KVTMCUCOMMINFO:
        if (uCode == WPARAM_MCUCOMM_OUTTEMP) OnOutTemp(RecordOf<MCUOUTTEMPINFO>(lParam));
        break;
    case WM_KVTBLUETOOTHINFO:
        if (uCode == WPARAM_BT_STATE) OnBtState(lParam);
        else if (uCode == WPARAM_BT_PHONELEVELA) OnPhoneLevel(IDC_SB_LEVELA, lParam);
        else if (uCode == WPARAM_BT_PHONELEVELB) OnPhoneLevel(IDC_SB_LEVELB, lParam);
        break;
    case WM_KVTCARBTINFO:
        if (uCode == WPARAM_CARBTNEW_CALLSTATE) OnCarPhoneState(RecordOf<CARBTCALLSTATE>(lParam));
        else if (uCode == WPARAM_CARBTNEW_DIALSTATE) OnCarPhoneIcons(RecordOf<CARBTDIALSTATE>(lParam));
        break;
    default:
        break;
    }
    return 1;
}

void CKVTStatusBarView::OnCommInfo(UINT uCode, LPARAM lParam) {
    switch (uCode) {
    case WPARAM_COMM_READY:
        // Only the value 1 asks for the icons; the STATUSICONS case below takes the record when it
        // comes.
        if (lParam == 1) RequestComm(WPARAM_COMM_STATUSICONS);
        break;
    case WPARAM_COMM_CURPAGE:
    case WPARAM_COMM_CURPAGE2:
        OnCurPage(RecordOf<CURPAGEINFO>(lParam));
        break;
    case WPARAM_COMM_STATUSICONS:
        OnStatusIcons(RecordOf<STATUSICONINFO>(lParam));
        break;
    case WPARAM_COMM_DATETIME:
        OnDateTime(RecordOf<DATETIMEINFO>(lParam));
        break;
    case WPARAM_COMM_FUNCINFO:
        OnFuncEnable(RecordOf<FUNCENABLEINFO>(lParam));
        break;
    case WPARAM_COMM_SHOTCUPSTATE:
        if (lParam) {
            // Kept in the member as well as passed on, because ProposeShotCup sends m_stShotCup:
            // once a row counts as valid, later enable records propose this same row again.
            std::memcpy(&m_stShotCup, RecordOf<SHOTCUPSTATE>(lParam), sizeof(SHOTCUPSTATE));
            OnShorCupState(m_stShotCup);
        }
        break;
    case WPARAM_COMM_SKINCOLOR:
        if (m_skinColour.Changed(lParam)) ReloadingColorSkin();
        break;
    case WPARAM_COMM_3GCONNCECT:
        m_b3GConnected = static_cast<int>(lParam);
        OnNetConnectState();
        break;
    default:
        break;
    }
}

void CKVTStatusBarView::OnStatusIcons(const STATUSICONINFO* pIcons) {
    if (!pIcons) return;
    m_stIcons = *pIcons;
    // Byte i belongs to entry i of the table, whose order is not that of the ids: byte 4 drives
    // IDC_SB_ICON7 and byte 6 IDC_SB_ICON5. The byte itself is the argument of ShowWindow, so 0
    // hides the icon.
    for (int i = 0; i < STATUSICON_COUNT; ++i)
        kvtpage::WithCtrl(*this, kStatusIconOfByte[i], [&](IKVTCtrlBase& c) { c.ShowWindow(m_stIcons.byIcons[i]); });
    HeadPageAutoMove();
}

void CKVTStatusBarView::OnDateTime(const DATETIMEINFO* pTime) {
    if (!pTime) return;
    std::u16string text = kvtpage::ClockText(pTime->nHour, pTime->nMinute, pTime->b24Hour != 0, u':');
    kvtpage::SetCtrlWindowText(*this, IDC_SB_CLOCK, text.c_str());
}

// A reading of 255.0 or more (or none at all) shows two dashes.
void CKVTStatusBarView::OnOutTemp(const MCUOUTTEMPINFO* pTemp) {
    if (!pTemp) return;
    // Set before the text is built, since both forms below end in the unit.
    m_strTempUnit = pTemp->bFahrenheit ? u"\u2109" : u"\u2103";
    float fValue = pTemp->fTemperature;
    // For example, 21.46 in Celsius reads 21.5℃. A NaN fails the comparison and so gets the dashes
    // too.
    std::u16string text = fValue < MCU_OUTTEMP_NONE
                              ? PlatFormat(u"%0.1f%s", static_cast<double>(fValue), m_strTempUnit.c_str())
                              : PlatFormat(u"--%s", m_strTempUnit.c_str());
    kvtpage::SetCtrlWindowText(*this, IDC_SB_TEMP, text.c_str());
}

// States 0 and 1 mean no phone, 2 to 5 and 15 a connected one; any other value, such as 7, leaves
// flag and icons alone. The rows are hidden only on the change to disconnected, while each
// connected state asks for the level again.
void CKVTStatusBarView::OnBtState(LPARAM lState) {
    if (lState == 0 || lState == 1) {
        if (m_bPhoneConnected) {
            m_bPhoneConnected = 0;
            ShowRow(IDC_SB_LEVELB, SB_LEVELS, false);
            ShowRow(IDC_SB_LEVELA, SB_LEVELS, false);
            HeadPageAutoMove();
        }
    } else if ((lState >= 2 && lState <= 5) || lState == 15) {
        // Set before the request, because OnPhoneLevel shows no icon while this flag is 0.
        m_bPhoneConnected = 1;
        if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_PHONELEVELA);
    }
}

// Shows one icon of a row whose ids run on from uFirst: the whole row is hidden, then level 2
// shows uFirst + 2. A level outside 0 to SB_LEVELS - 1, or no connected phone, leaves the row
// hidden.
void CKVTStatusBarView::OnPhoneLevel(UINT uFirst, LPARAM lLevel) {
    if (uFirst == IDC_SB_LEVELA && !GetCtrl(IDC_SB_LEVELA)) return;
    ShowRow(uFirst, SB_LEVELS, false);
    if (m_bPhoneConnected && lLevel >= 0 && lLevel < SB_LEVELS) {
        kvtpage::ShowCtrl(*this, uFirst + static_cast<UINT>(lLevel), true);
        HeadPageAutoMove();
    }
}

void CKVTStatusBarView::OnCarPhoneState(const CARBTCALLSTATE* pState) {
    // A record equal byte for byte to the stored one is dropped, so a repeated state brings no new
    // request.
    if (!pState || std::memcmp(pState, &m_stCallState, sizeof(CARBTCALLSTATE)) == 0) return;
    // Stored before the dial state is asked for, since OnCarPhoneIcons reads the link state from
    // here.
    m_stCallState = *pState;
    if (m_carBt) m_carBt->RequestInfo(WPARAM_CARBTNEW_DIALSTATE, 0);
}

void CKVTStatusBarView::OnCarPhoneIcons(const CARBTDIALSTATE* pState) {
    if (!pState) return;
    ShowRow(IDC_SB_CARPHONEA, SB_LEVELS, false);
    ShowRow(IDC_SB_CARPHONEB, SB_LEVELS, false);
    // Both the new dial state and the stored call state must report the link as connected;
    // otherwise the rows stay hidden as just set.
    if (pState->byState == CARBT_LINK_CONNECTED && m_stCallState.byLinkState == CARBT_LINK_CONNECTED) {
        auto showHidden = [this](UINT uID) {
            kvtpage::WithCtrl(*this, uID, [](IKVTCtrlBase& c) {
                if (!c.IsWindowVisible()) c.ShowWindow(SW_SHOW);
            });
        };
        // Level 0 has an icon too, so row A takes 0 to 5 and row B 0 to 4; a higher level shows
        // nothing in its row.
        if (pState->byLevelA <= 5) showHidden(IDC_SB_CARPHONEA + pState->byLevelA);
        if (pState->byLevelB <= 4) showHidden(IDC_SB_CARPHONEB + pState->byLevelB);
    }
    // Also needed without a link, since the rows may just have been hidden.
    HeadPageAutoMove();
}

void CKVTStatusBarView::OnNetConnectState() {
    ShowNetIcons();
    HeadPageAutoMove();
}

void CKVTStatusBarView::ShowNetIcons() {
    kvtpage::ShowCtrl(*this, IDC_SB_3G, m_b3GConnected != 0);
    kvtpage::ShowCtrl(*this, IDC_SB_WIFI, m_bWifiConnected != 0);
}

// Relies on the row's control ids being consecutive from uFirst.
void CKVTStatusBarView::ShowRow(UINT uFirst, int nCount, bool bShow) {
    for (int i = 0; i < nCount; ++i) kvtpage::ShowCtrl(*this, uFirst + static_cast<UINT>(i), bShow);
}

// Only keys bound for the host are pressed here (the shortcuts, and buttons
// the layout binds so); the volume slider's moves go to the audio parser.
LRESULT CKVTStatusBarView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE: {
        bool bComm = false;
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        // A key not bound for the host is not sent, and the answer is 1.
        return bComm ? kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam) : 1;
    }
    case WM_HSCROLL:
        if (HIWORD(wParam) == IDC_SB_VOLUME) {
            // Stays -1 if the slider writes no position, and then nothing is sent to the audio
            // parser.
            int nPos = -1;
            kvtpage::SendCtrlCmd(*this, IDC_SB_VOLUME, SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos));
            if (nPos >= 0 && m_setAudio) m_setAudio->SetValue(WPARAM_AUDIO_VOLUME, nPos);
        }
        return 1;
    case WM_KVTPAGEREFRESH:
        // The framework does its part of the refresh, but its result is dropped in favour of 1.
        CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
        return 1;
    default:
        return 1;
    }
}
