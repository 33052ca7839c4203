// The volume and audio-setting bars: one set of six controls in two
// arrangements, the volume or level bar (icon or caption, slider, check box,
// number) and the one-line text bar; the audio parser's reports keep them
// current.
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

const int kBarWidth = 461, kBarHeight = 67;
const int kNoImage = 10000;

// The bar's controls, made at a zero rectangle and placed by each
// arrangement.
const kvtpage::CtrlRow kBarRows[] = {
    {IDC_OVERLAY_BARBG, &CLSID_KVTPicture, 0, 0, 0, 0, {39}},
    kvtpage::CtrlRow{IDC_OVERLAY_BARVOLUME, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(32).Format(KVT_TEXT_CENTRED),
    kvtpage::CtrlRow{IDC_OVERLAY_BARTEXT, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(32).Format(KVT_TEXT_CENTRED),
    kvtpage::CtrlRow{IDC_OVERLAY_BARICON, &CLSID_KVTButton, 0, 0, 0, 0, {}}
        .Font(32)
        .Format(KVT_TEXT_CENTRED)
        .Disabled(),
    {IDC_OVERLAY_BARSLIDER, &CLSID_KVTSlider, 0, 0, 0, 0, {64, 65}},
    {IDC_OVERLAY_BARCHECK, &CLSID_KVTCheckBox, 0, 0, 0, 0, {30, 50}},
};

// Texts of the audio language file: the levels' captions from 1, the
// balance's and the fader's, the presets' from 23.
const int kFirstLevelText = 1, kBalanceText = 13, kFaderText = 14, kFirstPresetText = 23;
const int kPresets = 6;

// The button's image of the volume kinds.
const int kVolumeImages[] = {62, 56, 29};  // BAR_VOLUME, BAR_VOLUME1, BAR_VOLUME2

// Where the button's text goes from the bar's left: a volume's beside its
// mute box, a level's caption ("Subwoofer") over the box's place too, up to
// the slider. The box stands for the mute of the volumes: a level's bar does
// not show it.
const int kTextLeft = 5, kVolumeTextWidth = 80, kLevelTextWidth = 130;

void ShowDisabled(IKVTCtrlBase* pCtrl, bool bShow) {
    if (!pCtrl) return;
    pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    pCtrl->EnableWindow(FALSE);
}

}  // namespace

// The slider gets its style and range besides its row.
IKVTCtrlBase* CKVTOverlayView::MakeBarCtrl(UINT uCtrlID) {
    for (const kvtpage::CtrlRow& row : kBarRows) {
        if (row.uID != uCtrlID) continue;
        IKVTCtrlBase* pCtrl = kvtpage::MakeCtrl(*this, row);
        if (pCtrl && uCtrlID == IDC_OVERLAY_BARSLIDER) {
            pCtrl->BaseMsgEx(SLDCMD_SETSTYLE, 0, 0);
            pCtrl->BaseMsgEx(SLDCMD_SETRANGE, 0, m_nVolumeMax);
        }
        return pCtrl;
    }
    return nullptr;
}

// The bar's controls made (the first bar overlay: each replaces one of its
// id) or the existing ones moved here; a volume shows its image and number,
// a level its caption and number.
void CKVTOverlayView::AddVolCtrls(OverlayCreate create, BarKind kind) {
    const int x0 = m_ptTipOrigin.x, y0 = m_ptTipOrigin.y;
    auto bar = [&](UINT uID) { return create == OVERLAY_CREATE ? MakeBarCtrl(uID) : GetCtrl(uID); };

    if (IKVTCtrlBase* pBg = bar(IDC_OVERLAY_BARBG)) {
        pBg->MoveWindow(x0, y0, kBarWidth, kBarHeight);
        pBg->ShowWindow(SW_SHOW);
        AddToSlot(pBg);
    }
    for (UINT uID : {IDC_OVERLAY_BARVOLUME, IDC_OVERLAY_BARTEXT})
        if (IKVTCtrlBase* pLabel = bar(uID)) {
            pLabel->MoveWindow(x0 + 420, y0, 30, kBarHeight);
            pLabel->ShowWindow(SW_SHOW);
            AddToSlot(pLabel);
        }
    const bool bVolume = kind < BAR_LEVEL0;
    IKVTCtrlBase* pIcon = bar(IDC_OVERLAY_BARICON);
    if (pIcon) {
        pIcon->MoveWindow(x0 + 24, y0 + 12, 42, 42);
        pIcon->SetTextRect(x0 + kTextLeft, y0, bVolume ? kVolumeTextWidth : kLevelTextWidth, kBarHeight);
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
        ShowDisabled(pCheck, bVolume);
        AddToSlot(pCheck);
    }

    if (pIcon) {
        if (bVolume) {
            pIcon->SetWindowText(u"");
            pIcon->LoadImage(m_szSkinPath, std::vector<int>{kVolumeImages[kind]});
        } else {
            pIcon->SetWindowText(AudioText(kFirstLevelText + (kind - BAR_LEVEL0)).c_str());
            pIcon->LoadImage(m_szSkinPath, std::vector<int>{kNoImage});
        }
        kvtpage::ShowCtrl(*this, IDC_OVERLAY_BARVOLUME, bVolume);
        kvtpage::ShowCtrl(*this, IDC_OVERLAY_BARTEXT, !bVolume);
    }
}

// The one-line text bar: each control made when missing, else reused and
// placed again. Its text starts empty, its plate hidden: it shows what its
// own item says, never the text a bar of another kind left.
void CKVTOverlayView::AddPACtrls() {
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
    ShowBarText(u"");
}

void CKVTOverlayView::ShowBarText(const std::u16string& text) {
    kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARTEXT, text.c_str());
    kvtpage::ShowCtrl(*this, IDC_OVERLAY_BARBG, !text.empty());
}

std::u16string CKVTOverlayView::AudioText(int nIndex) { return GetLanguageFileText(OVERLAY_AUDIO_LANGUAGE, nIndex); }

namespace {

// A report of the audio parser and the overlay type it is shown in.
struct AudioReport {
    UINT uCode;
    OverlayType type;
};
const AudioReport kAudioReports[] = {
    {WPARAM_AUDIO_LEVEL0, OVERLAY_LEVEL0},     {WPARAM_AUDIO_LEVEL1, OVERLAY_LEVEL1},
    {WPARAM_AUDIO_LEVEL2, OVERLAY_LEVEL2},     {WPARAM_AUDIO_LEVEL3, OVERLAY_LEVEL3},
    {WPARAM_AUDIO_EQPRESET, OVERLAY_EQPRESET}, {WPARAM_AUDIO_BALANCE, OVERLAY_BALANCE},
    {WPARAM_AUDIO_FADER, OVERLAY_FADER},       {WPARAM_AUDIO_VOLUME, OVERLAY_VOLUME},
    {WPARAM_AUDIO_LEVEL15, OVERLAY_VOLUME1},   {WPARAM_AUDIO_LEVEL16, OVERLAY_VOLUME2},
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
    if (!pReport || !SlotShows(pReport->type)) return 0;
    const int nValue = static_cast<int>(lParam);

    auto setSlider = [this](int nMax, int nPos) {
        kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARSLIDER, SLDCMD_SETRANGE, 0, nMax);
        kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_BARSLIDER, SLDCMD_SETPOSNOW, static_cast<WPARAM>(nPos));
    };
    switch (uCode) {
    case WPARAM_AUDIO_LEVEL0:
    case WPARAM_AUDIO_LEVEL1:
    case WPARAM_AUDIO_LEVEL2:
    case WPARAM_AUDIO_LEVEL3:
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARTEXT, PlatFormat(u"%d", nValue).c_str());
        setSlider(uCode == WPARAM_AUDIO_LEVEL3 ? m_nLevel3Max : m_nLevelMax, nValue);
        break;
    case WPARAM_AUDIO_EQPRESET:  // no preset (7) changes nothing: no text yet, no plate
        if (nValue >= 0 && nValue < kPresets) ShowBarText(AudioText(kFirstPresetText + nValue));
        break;
    case WPARAM_AUDIO_BALANCE:
    case WPARAM_AUDIO_FADER: {
        std::u16string caption = AudioText(uCode == WPARAM_AUDIO_BALANCE ? kBalanceText : kFaderText);
        ShowBarText(PlatFormat(u"%s:%d", caption.c_str(), nValue));
        break;
    }
    default: {  // the volumes
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_BARVOLUME, PlatFormat(u"%d", nValue).c_str());
        const BarKind kind = uCode == WPARAM_AUDIO_VOLUME     ? BAR_VOLUME
                             : uCode == WPARAM_AUDIO_LEVEL15 ? BAR_VOLUME1
                                                             : BAR_VOLUME2;
        kvtpage::WithCtrl(*this, IDC_OVERLAY_BARICON, [&](IKVTCtrlBase& icon) {
            icon.LoadImage(m_szSkinPath, std::vector<int>{kVolumeImages[kind]});
            if (kind == BAR_VOLUME) icon.SetWindowText(u"");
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
