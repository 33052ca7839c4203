#include "SoundView.h"

#include <cstring>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTSinglePage.h"
#include "KVTString.h"
#include "SoundSettings.h"

namespace {

CKVTSinglePage<CKVTSetSoundView> s_page;

const kvtpage::KeyOps<IKVTSetAudio> kAudioKeyOps{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                                 &IKVTSetAudio::OnKeyUp};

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

}  // namespace

CKVTSetSoundView::CKVTSetSoundView() {
    m_uPageID = PAGEID_SOUND;
    SetRectXYWH(&m_rcGridBack, 257, 139, 284, 240);
    SetRectXYWH(&m_rcGridPad, 303, 155, 200, 200);
    SetSkinPath(SOUND_SKIN);
    SetLanguagePath(SOUND_LANGUAGE);
    SetXMLPath(SOUND_LAYOUT);
}

CKVTSetSoundView::~CKVTSetSoundView() { m_audio.Unbind(); }

BOOL CKVTSetSoundView::InitPage() {
    m_audio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio);
    CKVTPage::InitPage();
    InitCheckBoxCtrls();
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_FUNCINFO);
    if (m_audio) m_audio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    if (m_bFuncInfo && m_byFuncValid)
        AddSetCtrlsToVectorMcu(m_byFuncInfo[2], m_byFuncInfo[3], m_byFuncInfo[4]);
    else
        AddSetCtrlsToVector();
    MoveSettingsCtrlsArm();
    return TRUE;
}

BOOL CKVTSetSoundView::ClosePage() {
    ShowPage(FALSE);
    return FALSE;
}

BOOL CKVTSetSoundView::ShowPage(BOOL bShow) {
    if (bShow) {
        SetHeadPageDisplayMode(7);
        ShowAudioSetPage(0);
        DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0);
    } else {
        IKVTCtrlBase* pMsg = GetCtrl(IDC_SOUND_MSG);
        if (pMsg && pMsg->IsWindowVisible()) ShowTouchAccessMSG();
    }
    return CKVTPage::ShowPage(bShow);
}

BOOL CKVTSetSoundView::InitLanguage() {
    for (const CtrlText& row : kRowTexts) kvtpage::SetCtrlLanguageText(*this, row.uCtrlID, row.nText, SETTING_LANGUAGE);
    SetTitleText(LAUNCHER_LANGUAGE, 10);
    for (const CtrlText& text : kAudioTexts) kvtpage::SetCtrlLanguageText(*this, text.uCtrlID, text.nText);
    for (UINT setting : kvtsound::kLevelSettings) kvtpage::SetCtrlLanguageText(*this, SOUND_NAME(setting), setting + 1);
    if (m_audio) m_audio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    return TRUE;
}

BOOL CKVTSetSoundView::CreateCtrls() {
    SetSkinPath(SOUND_SKIN);
    SetLanguagePath(SOUND_LANGUAGE);
    SetTitleText(LAUNCHER_LANGUAGE, 10);
    SetPageCtrlKeyID(IDC_SOUND_KEY14, kvtsound::KeyOf(IDC_SOUND_KEY14), false);
    kvtpage::SetCtrlLanguageText(*this, IDC_SOUND_KEY14, 29);

    auto make = [this](REFCLSID clsid, UINT uCtrlID, const RECT& rc, const std::vector<int>& images) {
        return kvtpage::MakeCtrl(*this, clsid, uCtrlID, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                 images);
    };
    // A control with its parser key.
    auto keyed = [&](REFCLSID clsid, UINT uCtrlID, const RECT& rc, const std::vector<int>& images) {
        IKVTCtrlBase* pCtrl = make(clsid, uCtrlID, rc, images);
        SetPageCtrlKeyID(uCtrlID, kvtsound::KeyOf(uCtrlID), false);
        return pCtrl;
    };
    auto label = [&](UINT uCtrlID, int nText) {
        IKVTCtrlBase* pLabel = make(CLSID_KVTLable, uCtrlID, RECT{}, {});
        if (!pLabel) return;
        if (nText) pLabel->SetWindowText(GetLanguageFileText(nullptr, nText));
        pLabel->SetTextFormat(37);
    };

    make(CLSID_KVTCheckBox, IDC_SOUND_TAB, kvtsound::XYWH(670, 83, 103, 66), {89, 33});
    if (IKVTCtrlBase* pBack = make(CLSID_KVTButton, IDC_SOUND_GRIDBACK, m_rcGridBack, {64}))
        pBack->EnableWindow(FALSE);
    make(CLSID_KVTGridPad, IDC_SOUND_GRIDPAD, m_rcGridPad, {});
    const struct {
        UINT uCtrlID;
        int x, y, nText;
    } arrows[] = {{IDC_SOUND_GRIDUP, 346, 88, 19},
                  {IDC_SOUND_GRIDDOWN, 346, 370, 20},
                  {IDC_SOUND_GRIDLEFT, 196, 223, 21},
                  {IDC_SOUND_GRIDRIGHT, 498, 223, 22}};
    for (const auto& arrow : arrows) {
        RECT rc = kvtsound::XYWH(arrow.x, arrow.y, 105, 66);
        if (IKVTCtrlBase* pArrow = keyed(CLSID_KVTButton, arrow.uCtrlID, rc, {48, 47})) {
            pArrow->SetWindowText(GetLanguageFileText(nullptr, arrow.nText));
            pArrow->SetTextRect(&rc);
        }
    }

    for (UINT setting = 0; setting < SOUND_SETTINGS; ++setting) {
        if (kvtsound::IsLevelSetting(setting)) {
            keyed(CLSID_KVTButton, SOUND_UPPER(setting), RECT{}, {40, 39});
            keyed(CLSID_KVTButton, SOUND_LOWER(setting), RECT{}, {42, 41});
            if (IKVTCtrlBase* pSlider = make(CLSID_KVTSlider, SOUND_SLIDER(setting), RECT{}, {0, 1})) {
                pSlider->BaseMsgEx(SLDCMD_SETSTYLE, 1, 1);
                pSlider->BaseMsgEx(SLDCMD_NOTHING, 1, 0);
            }
            label(SOUND_NAME(setting), static_cast<int>(setting) + 1);
            label(SOUND_VALUE(setting), 0);
        } else if (setting == WPARAM_AUDIO_SWITCH4 || setting == WPARAM_AUDIO_SWITCH17) {
            UINT uCtrlID = setting == WPARAM_AUDIO_SWITCH4 ? IDC_SOUND_SWITCH4 : IDC_SOUND_SWITCH17;
            if (IKVTCtrlBase* pSwitch = keyed(CLSID_KVTCheckBox, uCtrlID, RECT{}, {3, 2}))
                pSwitch->SetWindowText(GetLanguageFileText(nullptr, setting == WPARAM_AUDIO_SWITCH4 ? 5 : 18));
        } else if (setting == WPARAM_AUDIO_EQPRESET) {
            keyed(CLSID_KVTButton, IDC_SOUND_PRESETNEXT, RECT{}, {83, 82});
            keyed(CLSID_KVTButton, IDC_SOUND_PRESETPREV, RECT{}, {91, 90});
            if (IKVTCtrlBase* pBack = make(CLSID_KVTButton, IDC_SOUND_PRESETBACK, RECT{}, {81}))
                pBack->EnableWindow(FALSE);
            label(IDC_SOUND_PRESETNAME, 0);
        }
    }
    if (m_audio) m_audio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    return TRUE;
}

void CKVTSetSoundView::InitCheckBoxCtrls() {
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_SWITCH4, CHKCMD_TOGGLE, 0, 0);
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_SWITCH17, CHKCMD_TOGGLE, 0, 0);
}

LRESULT CKVTSetSoundView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        bool bComm = false;
        UINT uKey = GetPageCtrlKeyID(static_cast<UINT>(wParam), bComm);
        if (!uKey) return 1;
        if (bComm) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
        else kvtpage::PumpKey(m_audio.Get(), kAudioKeyOps, uKey, lParam);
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
        UINT uSetting = (uCtrlID - SOUND_SLIDER(0)) / 5u;
        IKVTCtrlBase* pSlider = GetCtrl(uCtrlID);
        if (uSetting <= WPARAM_AUDIO_LEVEL16 && pSlider && m_audio) {
            int nPos = 0;
            pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
            m_audio->SetValue(uSetting, nPos);
            ShowNumber(uCtrlID + 2, nPos);
            m_byValue[uSetting] = static_cast<BYTE>(nPos);
        }
    }
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTSetSoundView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_FUNCINFO && lParam && !m_bFuncInfo) {
        // Kept for the next InitPage, which chooses the menu rows.
        const BYTE* pBytes = reinterpret_cast<const BYTE*>(lParam);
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
        kvtpage::SendCtrlCmd(*this, SOUND_SLIDER(uCode), SLDCMD_SETPOSNOW, static_cast<WPARAM>(lValue), 0);
        m_byValue[uCode] = static_cast<BYTE>(lValue);
        ShowNumber(SOUND_VALUE(uCode), static_cast<int>(lValue));
    } else if (uCode == WPARAM_AUDIO_SWITCH4 || uCode == WPARAM_AUDIO_SWITCH17) {
        UINT uCtrlID = uCode == WPARAM_AUDIO_SWITCH4 ? IDC_SOUND_SWITCH4 : IDC_SOUND_SWITCH17;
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
        SelectGridPoint();
        InvalidateGrid();
    } else if (uCode == WPARAM_AUDIO_ALLATBU && lValue) {
        STAUDIOATBU info;
        std::memcpy(&info, reinterpret_cast<const void*>(lValue), sizeof(info));
        UpdateAudioAllAtbuInfo(info);
    }
    return 0;
}

void CKVTSetSoundView::ShowNumber(UINT uCtrlID, int nValue) {
    CKVTString text;
    text.Format(u"%d", nValue);
    kvtpage::SetCtrlWindowText(*this, uCtrlID, text);
}

void CKVTSetSoundView::UpdateAudioYinXiao(long lPreset) {
    int nText = lPreset >= 1 && lPreset <= 5 ? 23 + static_cast<int>(lPreset) : 23;
    kvtpage::SetCtrlLanguageText(*this, IDC_SOUND_PRESETNAME, nText);
}

void CKVTSetSoundView::ShowTouchAccessMSG() {
    for (UINT uCtrlID : {IDC_SOUND_MSG, IDC_SOUND_MSGBACK, IDC_SOUND_MSGTITLE}) kvtpage::ShowCtrl(*this, uCtrlID, false);
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_SOUND;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID); }
