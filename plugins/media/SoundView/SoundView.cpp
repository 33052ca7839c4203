/*
 * Turns messages into the state of the sound page. What the parser reports enters at WindowProc
 * and goes on to OnKVTSetAudioInfo, which updates the controls and m_byValue; button states and
 * slider moves enter at DefWindowProcW and go out to the parser or the comm interface. Requests
 * need m_audio, so InitPage binds it first. A capabilities record leads to a new layout, and the
 * function record kept by WindowProc decides the menu rows at the next InitPage.
 */
#include "SoundView.h"

#include <cstring>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "KVTString.h"
#include "SoundSettings.h"

namespace {

struct CtrlText {
    UINT uCtrlID;
    int nText;
};

// The menu rows' texts of "SettingLang.lng", and the access message's.
const CtrlText kRowTexts[] = {
    {4705, 10}, {4706, 45}, {4707, 11}, {4708, 12}, {4709, 13}, {4710, 14}, {4711, 15}, {4712, 16},
    {4713, 17}, {4714, 18}, {4726, 9},  {4715, 43}, {4716, 44}, {IDC_SOUND_MSG, 51},
};

// The texts of "Audio.lng" the controls other than the level names show.
const CtrlText kAudioTexts[] = {
    {IDC_SOUND_GRIDLEFT, 21}, {IDC_SOUND_GRIDRIGHT, 22}, {IDC_SOUND_GRIDUP, 19}, {IDC_SOUND_GRIDDOWN, 20},
    {IDC_SOUND_SWITCH4, 5},   {IDC_SOUND_SWITCH17, 18},  {IDC_SOUND_KEY14, 29},
};

// The status bar's display mode while the page shows: its strip, volume and
// home button.
const int kHeadDisplayMode = 7;

// The images of the controls the page makes when its layout makes none.
const kvtsound::MadeImages kMadeImages{{89, 33}, {64}, {48, 47}, {40, 39}, {42, 41}, {3, 2}, {83, 82}, {91, 90}, {81}};
const UINT kArrowOrder[] = {IDC_SOUND_GRIDUP, IDC_SOUND_GRIDDOWN, IDC_SOUND_GRIDLEFT, IDC_SOUND_GRIDRIGHT};

// The page object lives as long as the plug-in: ClosePage only hides it.
CKVTSinglePage<CKVTSetSoundView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_SOUND, SOUND_SKIN, SOUND_LANGUAGE, SOUND_LAYOUT};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_SOUND)

CKVTSetSoundView::CKVTSetSoundView() {
    kvtpage::SetPageFiles(*this, kFiles);
    // The pad, x 303 to 503 and y 155 to 355, lies inside the background, x 257 to 541 and y 139
    // to 379, so InvalidateGrid covers both by repainting m_rcGridBack alone.
    SetRectXYWH(&m_rcGridBack, 257, 139, 284, 240);
    SetRectXYWH(&m_rcGridPad, 303, 155, 200, 200);
}

CKVTSetSoundView::~CKVTSetSoundView() { m_audio.Unbind(); }

BOOL CKVTSetSoundView::InitPage() {
    // Bound before the base InitPage, because CreateCtrls and InitLanguage silently skip their
    // requests while m_audio is empty.
    m_audio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio);
    CKVTPage::InitPage();
    kvtsound::DisableShowingOnly(*this);
    InitCheckBoxCtrls();
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    if (m_audio) m_audio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    // The record must have arrived and be marked valid, else every row the layout has is listed.
    // Bytes 2 to 4 of C0, 06, 03 offer 4705, 4706, 4707, 4708, 4726 and 4715.
    if (m_bFuncInfo && m_byFuncValid)
        AddSetCtrlsToVectorMcu(m_byFuncInfo[2], m_byFuncInfo[3], m_byFuncInfo[4]);
    else
        AddSetCtrlsToVector();
    // Places whatever m_vecSetCtrls holds, so the rows must be chosen first.
    MoveSettingsCtrlsArm();
    return TRUE;
}

BOOL CKVTSetSoundView::ClosePage() { return s_page.HideOnly(); }

BOOL CKVTSetSoundView::ShowPage(BOOL bShow) {
    if (bShow) {
        SetHeadPageDisplayMode(kHeadDisplayMode);
        ShowAudioSetPage(0);
        DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0);
    } else {
        // IDC_SOUND_MSG stands for the whole message: if it is still up when the page hides, all
        // three of its controls go, so it is not there at the next showing.
        IKVTCtrlBase* pMsg = GetCtrl(IDC_SOUND_MSG);
        if (pMsg && pMsg->IsWindowVisible()) ShowTouchAccessMSG();
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTSetSoundView::InitLanguage() {
    for (const CtrlText& row : kRowTexts) kvtpage::SetCtrlLanguageText(*this, row.uCtrlID, row.nText, SETTING_LANGUAGE);
    SetTitleText(LAUNCHER_LANGUAGE, 10);
    for (const CtrlText& text : kAudioTexts) kvtpage::SetCtrlLanguageText(*this, text.uCtrlID, text.nText);
    // A level's name is text setting + 1, so setting 6 shows text 7; the switches' 5 and 18 in
    // kAudioTexts follow the same rule.
    for (UINT setting : kvtsound::kLevelSettings) kvtpage::SetCtrlLanguageText(*this, SOUND_NAME(setting), setting + 1);
    // The preset's name depends on the parser's current value, so it is asked for again; the
    // answer sets the text in the new language through UpdateAudioYinXiao.
    if (m_audio) m_audio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    return TRUE;
}

BOOL CKVTSetSoundView::CreateCtrls() {
    SetTitleText(LAUNCHER_LANGUAGE, 10);
    SetPageCtrlKeyID(IDC_SOUND_KEY14, kvtsound::KeyOf(IDC_SOUND_KEY14), false);
    kvtpage::SetCtrlLanguageText(*this, IDC_SOUND_KEY14, 29);
    kvtpage::MakeCtrls(*this, kvtsound::MadeCtrls(kMadeImages, m_rcGridBack, m_rcGridPad, kArrowOrder));
    // The answer brings the capabilities, and MoveAudioCtrls then gives the level and bottom row
    // controls their places.
    if (m_audio) m_audio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    return TRUE;
}

// After this a click does not change the check mark itself; it changes when the parser reports the
// switch's value.
void CKVTSetSoundView::InitCheckBoxCtrls() {
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_SWITCH4, CHKCMD_TOGGLE, 0, 0);
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_SWITCH17, CHKCMD_TOGGLE, 0, 0);
}

LRESULT CKVTSetSoundView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        // bComm tells whose key it is: the menu rows' keys go to the comm interface, the sound
        // buttons' to the parser. A control without a key returns 1, a handled one 0.
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (!uKey) return 1;
        if (bComm) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
        else kvtpage::PumpKey(m_audio.Get(), kvtsound::kAudioKeyOps, uKey, lParam);
        return 0;
    }
    if (uMsg == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDC_SOUND_FIRSTPAGE:
            if (m_nListPage != 0) {
                m_nListPage = 0;
                ShowAudioSetPage(0);
            }
            break;
        // The counter may run past the end, since ShowAudioSetPage limits the page it shows: 13
        // rows in six places end at page (13 - 1) / 5 = 2.
        case IDC_SOUND_NEXTPAGE: ShowAudioSetPage(++m_nListPage); break;
        case IDC_SOUND_TAB: {
            int nCheck = 0;
            kvtpage::SendCtrlCmd(*this, IDC_SOUND_TAB, CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nCheck), 0);
            m_byCurTab = static_cast<BYTE>(nCheck);
            UpdateTabPage(m_byCurTab);
            break;
        }
        default: break;
        }
    } else if (uMsg == WM_VSCROLL && (wParam & 0xFF) == SB_THUMBPOSITION) {
        // A level slider let go: its final position is the setting's new value.
        UINT uCtrlID = HIWORD(wParam);
        // Five control ids per setting: slider 4640 gives (4640 - 4610) / 5 = 6. The subtraction
        // is unsigned, so an id below the first slider wraps to a huge number and fails the range
        // check below, as does 4695, which gives 17.
        UINT uSetting = (uCtrlID - SOUND_SLIDER(0)) / 5u;
        IKVTCtrlBase* pSlider = GetCtrl(uCtrlID);
        if (uSetting <= WPARAM_AUDIO_LEVEL16 && pSlider && m_audio) {
            int nPos = 0;
            pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
            m_audio->SetValue(uSetting, nPos);
            // A setting's value label is two ids after its slider.
            kvtsound::ShowNumber(*this, uCtrlID + 2, nPos);
            m_byValue[uSetting] = static_cast<BYTE>(nPos);
        }
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTSetSoundView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_FUNCINFO && lParam && !m_bFuncInfo) {
        // Kept for the next InitPage, which chooses the menu rows.
        const BYTE* pBytes = reinterpret_cast<const BYTE*>(lParam);
        // Only the first record is kept, even one marked invalid, since m_bFuncInfo blocks the
        // later ones.
        std::memcpy(m_byFuncInfo, pBytes, sizeof(m_byFuncInfo));
        m_byFuncValid = pBytes[offsetof(FUNCENABLEINFO, bValid)];
        m_bFuncInfo = 1;
    } else if (uMsg == WM_KVTSETAUDIOINFO) {
        OnKVTSetAudioInfo(static_cast<UINT>(wParam), lParam);
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

LRESULT CKVTSetSoundView::OnKVTSetAudioInfo(UINT uCode, LPARAM lValue) {
    if (kvtsound::IsLevelSetting(uCode)) {
        // Moves the slider without calling SetValue, so a reported level is not sent back to the
        // parser.
        kvtpage::SendCtrlCmd(*this, SOUND_SLIDER(uCode), SLDCMD_SETPOSNOW, static_cast<WPARAM>(lValue), 0);
        m_byValue[uCode] = static_cast<BYTE>(lValue);
        kvtsound::ShowNumber(*this, SOUND_VALUE(uCode), static_cast<int>(lValue));
        kvtsound::ShowFlatKey(*this, m_byValue);
    } else if (uCode == WPARAM_AUDIO_SWITCH4 || uCode == WPARAM_AUDIO_SWITCH17) {
        UINT uCtrlID = uCode == WPARAM_AUDIO_SWITCH4 ? IDC_SOUND_SWITCH4 : IDC_SOUND_SWITCH17;
        // Anything from 1 up counts as on: 2 checks the box, 0 and -3 clear it.
        kvtpage::SendCtrlCmd(*this, uCtrlID, CHKCMD_SETCHECK, lValue >= 1 ? 1 : 0, 0);
        m_byValue[uCode] = static_cast<BYTE>(lValue);
    } else if (uCode == WPARAM_AUDIO_EQPRESET) {
        m_byValue[uCode] = static_cast<BYTE>(lValue);
        UpdateAudioYinXiao(static_cast<long>(lValue));
    } else if (uCode == WPARAM_AUDIO_BALANCE || uCode == WPARAM_AUDIO_FADER) {
        // A grid point outside the grid, on either side, is no position.
        if (lValue < 0 || lValue > m_nGridSize) return 0;
        (uCode == WPARAM_AUDIO_FADER ? m_nGridX : m_nGridY) = static_cast<int>(lValue);
        m_byValue[uCode] = static_cast<BYTE>(lValue);
        // Needs both coordinates stored: with grid size 3, fader 2 and balance 1 select point 2 +
        // 1 * 4 = 6.
        SelectGridPoint();
        InvalidateGrid();
    } else if (uCode == WPARAM_AUDIO_ALLATBU && lValue) {
        STAUDIOATBU info;
        // For this code lValue is the record's address, not a number; a null one was ruled out
        // above.
        std::memcpy(&info, reinterpret_cast<const void*>(lValue), sizeof(info));
        UpdateAudioAllAtbuInfo(info);
    }
    return 0;
}

void CKVTSetSoundView::UpdateAudioYinXiao(long lPreset) {
    kvtpage::SetCtrlLanguageText(*this, IDC_SOUND_PRESETNAME, kvtsound::PresetText(lPreset));
}

// Hides the message, its background and its title together; callers check first that the message
// is visible.
void CKVTSetSoundView::ShowTouchAccessMSG() {
    for (UINT uCtrlID : {IDC_SOUND_MSG, IDC_SOUND_MSGBACK, IDC_SOUND_MSGTITLE}) kvtpage::ShowCtrl(*this, uCtrlID, false);
}
