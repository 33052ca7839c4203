// The volume and audio-setting bars: one set of six controls in two
// arrangements, the volume or level bar (icon or caption, slider, check box,
// number) and the one-line text bar; the audio parser's reports keep them
// current.
#include "ShellLaunch.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

const int kBarWidth = 461, kBarHeight = 67;
const int kNoImage = 10000;
const UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // 37

// The button's image of the volume kinds 0-2 (types 1, 16, 15).
const int kVolumeImages[] = {62, 56, 29};

void ShowDisabled(IKVTCtrlBase* pCtrl, bool bShow) {
    if (!pCtrl) return;
    pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    pCtrl->EnableWindow(FALSE);
}

}  // namespace

IKVTCtrlBase* CKVTOverlayView::MakeBarCtrl(UINT uCtrlID) {
    LOGFONTW font = kvtshell::TahomaFont(32);
    IKVTCtrlBase* pCtrl = nullptr;
    switch (uCtrlID) {
    case IDC_OVERLAY_BARBG:
        return MakeCtrl(CLSID_KVTPicture, uCtrlID, 0, 0, 0, 0, {39});
    case IDC_OVERLAY_BARVOLUME:
    case IDC_OVERLAY_BARTEXT:
        pCtrl = MakeCtrl(CLSID_KVTLable, uCtrlID, 0, 0, 0, 0, {});
        break;
    case IDC_OVERLAY_BARICON:
        pCtrl = MakeCtrl(CLSID_KVTButton, uCtrlID, 0, 0, 0, 0, {});
        if (pCtrl) pCtrl->EnableWindow(FALSE);
        break;
    case IDC_OVERLAY_BARSLIDER:
        pCtrl = MakeCtrl(CLSID_KVTSlider, uCtrlID, 0, 0, 0, 0, {64, 65});
        if (pCtrl) {
            pCtrl->BaseMsgEx(SLDCMD_SETSTYLE, 0, 0);
            pCtrl->BaseMsgEx(SLDCMD_SETRANGE, 0, m_nVolumeMax);
        }
        return pCtrl;
    case IDC_OVERLAY_BARCHECK:
        return MakeCtrl(CLSID_KVTCheckBox, uCtrlID, 0, 0, 0, 0, {30, 50});
    default:
        return nullptr;
    }
    if (pCtrl) {
        pCtrl->SetFonts(1, &font);
        pCtrl->SetTextFormat(kTextFormat);
    }
    return pCtrl;
}

// nCreate 1: the bar's controls are made (the first bar overlay); 0: the
// existing ones are moved here. nKind: 0 volume (type 1), 1 and 2 the
// volumes of types 16 and 15, 3-6 the levels of types 4-7.
void CKVTOverlayView::AddVolCtrls(int nCreate, int nKind) {
    const int x0 = m_ptTipOrigin.x, y0 = m_ptTipOrigin.y;
    auto bar = [&](UINT uID) { return nCreate == 1 ? MakeBarCtrl(uID) : GetCtrl(uID); };

    if (IKVTCtrlBase* pBg = bar(IDC_OVERLAY_BARBG)) {
        pBg->MoveWindow(x0, y0, kBarWidth, kBarHeight);
        AddToSlot(pBg);
    }
    for (UINT uID : {IDC_OVERLAY_BARVOLUME, IDC_OVERLAY_BARTEXT})
        if (IKVTCtrlBase* pLabel = bar(uID)) {
            pLabel->MoveWindow(x0 + 420, y0, 30, kBarHeight);
            pLabel->ShowWindow(SW_SHOW);
            AddToSlot(pLabel);
        }
    IKVTCtrlBase* pIcon = bar(IDC_OVERLAY_BARICON);
    if (pIcon) {
        pIcon->MoveWindow(x0 + 24, y0 + 12, 42, 42);
        pIcon->SetTextRect(x0 + 5, y0, 80, kBarHeight);
        pIcon->EnableWindow(FALSE);
        AddToSlot(pIcon);
    }
    if (IKVTCtrlBase* pSlider = bar(IDC_OVERLAY_BARSLIDER)) {
        pSlider->MoveWindow(x0 + 138, y0, 280, kBarHeight);
        ShowDisabled(pSlider, true);
        AddToSlot(pSlider);
    }
    if (IKVTCtrlBase* pCheck = bar(IDC_OVERLAY_BARCHECK)) {
        pCheck->MoveWindow(x0 + 89, y0, 49, kBarHeight);
        pCheck->BaseMsgEx(CHKCMD_TOGGLE, m_StatusIcons.byIcons[0], 0);
        ShowDisabled(pCheck, true);
        AddToSlot(pCheck);
    }

    if (pIcon) {
        if (nKind <= 2) {
            pIcon->SetWindowText(u"");
            pIcon->LoadImage(m_szSkinPath, std::vector<int>{kVolumeImages[nKind]});
        } else {
            pIcon->SetWindowText(AudioText(nKind - 2));
            pIcon->LoadImage(m_szSkinPath, std::vector<int>{kNoImage});
        }
        kvtpage::ShowCtrl(*this, IDC_OVERLAY_BARVOLUME, nKind <= 2);
        kvtpage::ShowCtrl(*this, IDC_OVERLAY_BARTEXT, nKind > 2);
    }
}

// The one-line text bar: each control made when missing, else reused and
// placed again.
void CKVTOverlayView::AddPACtrls(int, int) {
    const int x0 = m_ptTipOrigin.x, y0 = m_ptTipOrigin.y;
    auto bar = [&](UINT uID, bool& bNew) {
        IKVTCtrlBase* pCtrl = GetCtrl(uID);
        bNew = !pCtrl;
        return pCtrl ? pCtrl : MakeBarCtrl(uID);
    };
    bool bNew = false;

    if (IKVTCtrlBase* pBg = bar(IDC_OVERLAY_BARBG, bNew)) {
        if (!bNew) pBg->LoadImage(m_szSkinPath, std::vector<int>{39});
        pBg->MoveWindow(x0, y0, kBarWidth, kBarHeight);
        AddToSlot(pBg);
    }
    if (IKVTCtrlBase* pNumber = bar(IDC_OVERLAY_BARVOLUME, bNew)) {
        pNumber->MoveWindow(x0 + 420, y0, 30, kBarHeight);
        pNumber->ShowWindow(SW_HIDE);
        AddToSlot(pNumber);
    }
    if (IKVTCtrlBase* pText = bar(IDC_OVERLAY_BARTEXT, bNew)) {
        pText->MoveWindow(x0, y0, kBarWidth, kBarHeight);
        pText->ShowWindow(SW_SHOW);
        AddToSlot(pText);
    }
    if (IKVTCtrlBase* pIcon = bar(IDC_OVERLAY_BARICON, bNew)) {
        pIcon->MoveWindow(0, 0, 0, 0);
        pIcon->SetWindowText(u"");
        pIcon->LoadImage(m_szSkinPath, std::vector<int>{kNoImage});
        AddToSlot(pIcon);
    }
    if (IKVTCtrlBase* pSlider = bar(IDC_OVERLAY_BARSLIDER, bNew)) {
        pSlider->MoveWindow(x0 + 80, y0, 340, kBarHeight);
        ShowDisabled(pSlider, false);
        AddToSlot(pSlider);
    }
    if (IKVTCtrlBase* pCheck = bar(IDC_OVERLAY_BARCHECK, bNew)) {
        pCheck->MoveWindow(x0 + 89, y0, 49, kBarHeight);
        pCheck->BaseMsgEx(CHKCMD_TOGGLE, bNew ? 0 : m_StatusIcons.byIcons[0], 0);
        ShowDisabled(pCheck, false);
        AddToSlot(pCheck);
    }
}

LPCWSTR CKVTOverlayView::AudioText(int nIndex) { return GetLanguageFileText(OVERLAY_AUDIO_LANGUAGE, nIndex); }

namespace {

// A report of the audio parser and the overlay type it is shown in.
struct AudioReport {
    UINT uCode;
    int nType;
};
const AudioReport kAudioReports[] = {
    {0, 4}, {1, 5}, {2, 6}, {3, 7}, {WPARAM_AUDIO_EQPRESET, 14}, {WPARAM_AUDIO_BALANCE, 8}, {WPARAM_AUDIO_FADER, 9},
    {WPARAM_AUDIO_VOLUME, 1}, {15, 16}, {16, 15},
};

}  // namespace

LRESULT CKVTOverlayView::OnAudioInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_AUDIO_ALLATBU) {
        if (const STAUDIOATBU* pAttr = reinterpret_cast<const STAUDIOATBU*>(lParam)) {
            m_nLevelMax = pAttr->byLevelMax;
            m_nVolumeMax = pAttr->byVolumeMax;
            m_nLevel3Max = pAttr->byLevel3Max;
        }
        return 0;
    }
    const AudioReport* pReport = nullptr;
    for (const AudioReport& report : kAudioReports)
        if (report.uCode == uCode) pReport = &report;
    if (!pReport || !SlotShows(pReport->nType)) return 0;
    const int nValue = static_cast<int>(lParam);

    auto setSlider = [this](int nMax, int nPos) {
        kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARSLIDER, SLDCMD_SETRANGE, 0, nMax);
        kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARSLIDER, SLDCMD_SETPOSNOW, static_cast<WPARAM>(nPos));
    };
    switch (uCode) {
    case 0:
    case 1:
    case 2:
    case 3:
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARTEXT, PlatFormat(u"%d", nValue).c_str());
        setSlider(uCode == 3 ? m_nLevel3Max : m_nLevelMax, nValue);
        break;
    case WPARAM_AUDIO_EQPRESET:
        if (nValue >= 0 && nValue <= 5)
            kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARTEXT, AudioText(23 + nValue));
        break;
    case WPARAM_AUDIO_BALANCE:
    case WPARAM_AUDIO_FADER: {
        std::u16string caption = AudioText(uCode == WPARAM_AUDIO_BALANCE ? 13 : 14);
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARTEXT, PlatFormat(u"%s:%d", caption.c_str(), nValue).c_str());
        break;
    }
    default: {  // the volumes 14, 15 and 16
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARVOLUME, PlatFormat(u"%d", nValue).c_str());
        int nKind = uCode == WPARAM_AUDIO_VOLUME ? 0 : uCode == 15 ? 1 : 2;
        kvtpage::WithCtrl(*this, IDC_OVERLAY_BARICON, [&](IKVTCtrlBase& icon) {
            icon.LoadImage(m_szSkinPath, std::vector<int>{kVolumeImages[nKind]});
            if (nKind == 0) icon.SetWindowText(u"");
            else icon.ShowWindow(SW_SHOW);
        });
        setSlider(m_nVolumeMax, nValue);
        break;
    }
    }
    RequestRedraw();
    return 0;
}

void CKVTOverlayView::OnAudioState(const AUDIOSTATEINFO* pState) {
    if (pState) m_nVolumeMax = pState->byVolumeMax;
}
