/*
 * Shows the audio settings in two views: columns of level controls, and a pad on which one point
 * stands for balance and fader. Control keys go out through the page's key handling, and the bound
 * audio object's reports come back as WM_KVTSETAUDIOINFO, which fills the controls and m_byValues.
 * An attribute record says which items are present; it sets the flags in m_bFunAudioInfo, from
 * which the columns are laid out and the controls of the current view are shown. That order
 * matters, since both the layout and the view read the flags.
 */
#include "AudioSetPage.h"

#include <cstring>
#include <vector>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTString.h"
#include "SetMenuView.h"

namespace {

const LPCWSTR kAudioSkin = u"Gongfang.KSkin";
const LPCWSTR kAudioLanguage = u"Audio.lng";
const LPCWSTR kAudioLayout = u"Audio.xml";
const UINT kAudioSubPageID = 15;

// The columns' sizes when the page has no template for them.
const SIZE kDefaultButton = {57, 57};
const SIZE kDefaultBar = {57, 125};
// The level area without a layout: lower when the page has one view only.
const int kAreaLeft = 0, kAreaTop = 60, kAreaTopOneView = 68, kAreaWidth = 670, kAreaHeight = 318;
// Rows of the gap sum in MoveAudioCtrls: kRows - 1 buttons (upper and lower) are taken off the
// height, and the rest is split into kRows + 1 gaps.
const int kRows = 3;
const int kNameHeight = 40;
const int kValueHeight = 30;
const COLORREF kPadLines = 0xFF8000;

// The texts of "Audio.lng" the controls other than the level names show.
const struct {
    UINT uCtrlID;
    int nText;
} kAudioTexts[] = {
    {IDC_SOUND_GRIDLEFT, 21}, {IDC_SOUND_GRIDRIGHT, 22}, {IDC_SOUND_GRIDUP, 19},
    {IDC_SOUND_GRIDDOWN, 20}, {IDC_SOUND_SWITCH4, 5},    {IDC_SOUND_SWITCH17, 18},
    {IDC_SOUND_KEY14, 29},    {IDC_SOUND_EXTRASWITCH, 30},
};


// Items 4 and 5 and those above 11 get no column. MoveAudioCtrls counts its columns from
// kvtsound::kColumnSettings but places them by this test, so the two must name the same items or
// the gaps come out wrong.
bool IsColumnItem(UINT uItem) { return uItem <= 3 || (uItem >= 6 && uItem <= 11); }

// The images of the controls the page makes when its layout makes none.
const kvtsound::MadeImages kMadeImages{{3, 11}, {29}, {24, 23}, {18, 17}, {21, 20}, {10, 9}, {32, 31}, {35, 34}, {30}};
const UINT kArrowOrder[] = {IDC_SOUND_GRIDLEFT, IDC_SOUND_GRIDRIGHT, IDC_SOUND_GRIDUP, IDC_SOUND_GRIDDOWN};

// Four zeros collapse a control to nothing, which is how MoveAudioCtrls takes an absent item off
// the page.
void Place(CKVTPage& page, UINT uCtrlID, int x, int y, int cx, int cy) {
    kvtpage::WithCtrl(page, uCtrlID, [&](IKVTCtrlBase& c) { c.MoveWindow(x, y, cx, cy); });
}

// A template's size: the control's, when it has one of non-zero size.
SIZE TemplateSize(CKVTPage& page, UINT uCtrlID, SIZE szDefault) {
    RECT rc = {};
    IKVTCtrlBase* pCtrl = page.GetCtrl(uCtrlID);
    // An empty or inverted rectangle counts as no template, so a column is never measured from a
    // collapsed control.
    if (!pCtrl || !pCtrl->GetWindowRect(&rc) || rc.right <= rc.left || rc.bottom <= rc.top) return szDefault;
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

CKVTAudioSetPage::CKVTAudioSetPage() {
    m_uSubPageID = kAudioSubPageID;
    // The field counts as present until the first attribute record overwrites the flag.
    m_bFunAudioInfo[AUDIOFUN_FIELD] = 1;
    // Given as x, y, width, height: the background reaches to 541, 379, and the pad below it,
    // ending at 503, 355, lies wholly inside. InvalidateField repaints the background's rectangle
    // and so covers the pad too.
    SetRectXYWH(&m_rcFieldBk, 257, 139, 284, 240);
    SetRectXYWH(&m_rcFieldPad, 303, 155, 200, 200);
    SetSkinPath(kAudioSkin);
    SetLanguagePath(kAudioLanguage);
    SetXMLPath(kAudioLayout);
}

CKVTAudioSetPage::~CKVTAudioSetPage() = default;

BOOL CKVTAudioSetPage::InitPage() {
    // Bound before anything else, because InitLanguage and CreateCtrls skip their requests while
    // m_setAudio is empty.
    m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio);
    CKVTSettingBase::InitPage();
    kvtsound::DisableShowingOnly(*this);
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_GRIDPAD, PADCMD_LINECOLOR, kPadLines, 0);
    InitCheckBoxCtrls();
    HighLightOneBtn(IDC_SETMENU_SOUND);
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    return TRUE;
}

BOOL CKVTAudioSetPage::ShowPage(BOOL bShow) { return CKVTSettingBase::ShowPage(bShow); }

BOOL CKVTAudioSetPage::InitLanguage() {
    for (const auto& text : kAudioTexts) kvtpage::SetCtrlLanguageText(*this, text.uCtrlID, text.nText);
    // A level's name is the text one above its item number: item 0 shows text 1, item 11 text 12.
    for (UINT item : kvtsound::kLevelSettings) kvtpage::SetCtrlLanguageText(*this, SOUND_NAME(item), item + 1);
    // The effect's name again, in the new language.
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    return CKVTSettingBase::InitLanguage();
}

BOOL CKVTAudioSetPage::CreateCtrls() {
    SetPageCtrlKeyID(IDC_SOUND_KEY14, kvtsound::KeyOf(IDC_SOUND_KEY14), false);
    kvtpage::SetCtrlLanguageText(*this, IDC_SOUND_KEY14, 29);
    kvtpage::MakeCtrls(*this, kvtsound::MadeCtrls(kMadeImages, m_rcFieldBk, m_rcFieldPad, kArrowOrder));
    // Asked for once the controls exist, so that the reports find something to fill.
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    return TRUE;
}

void CKVTAudioSetPage::InitCheckBoxCtrls() {
    // The check marks themselves are set from reports, with CHKCMD_SETCHECK in OnKVTSetAudioInfo
    // and UpdateAudioAllAtbuInfoEx.
    for (UINT uCtrlID : {IDC_SOUND_SWITCH4, IDC_SOUND_SWITCH17, IDC_SOUND_EXTRASWITCH})
        kvtpage::SendCtrlCmd(*this, uCtrlID, CHKCMD_TOGGLE, 0, 0);
}

LRESULT CKVTAudioSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // wParam is the item code; lParam is the item's value or, for the two attribute records, the
    // record's address. The handler's result is dropped: the answer here is 1 for any message.
    if (uMsg == WM_KVTSETAUDIOINFO) OnKVTSetAudioInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

// Returns 0 only for a key it sent on itself. Commands and scrolls handled here return 1, and
// messages of other kinds go to the base class.
LRESULT CKVTAudioSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        const UINT uCtrlID = static_cast<UINT>(wParam);
        bool bComm = false;
        // Every page sees every key: only the page's own control sends one.
        const UINT uKey = GetCtrl(uCtrlID) ? GetPageCtrlKeyID(uCtrlID, bComm) : 0;
        if (!uKey) return 1;
        // GetPageCtrlKeyID sets bComm along with the key; it decides whether the key goes to the
        // common object or to the audio object.
        if (bComm) kvtpage::PumpKey(m_pIKVTCommNew, kvtpage::kCommKeyOps, uKey, lParam);
        else kvtpage::PumpKey(m_setAudio.Get(), kvtsound::kAudioKeyOps, uKey, lParam);
        return 0;
    }
    if (uMsg == WM_COMMAND) {
        const UINT uCtrlID = static_cast<UINT>(wParam);
        // Only these two menu commands reach the base class; any other command ends here.
        if (uCtrlID == IDC_SETMENU_NEXT || uCtrlID == IDC_SETMENU_FIRST)
            return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
        if (uCtrlID == IDC_SOUND_TAB) {
            m_bFieldTab = !m_bFieldTab;
            UpdateTabPage(m_bFieldTab);
        }
        return 1;
    }
    if (uMsg == WM_VSCROLL) {
        // Only a level bar let go (code 4): its position is the item's value.
        const UINT uCtrlID = HIWORD(wParam);
        // Undoes SOUND_SLIDER, whose ids lie five apart. An id seven above the first bar's gives
        // item 1, whose bar is only five above, so the comparison below rejects it. An id under
        // the first bar's wraps round to a huge item, which is why it is tested before the item is
        // used.
        const UINT uItem = (uCtrlID - SOUND_SLIDER(0)) / 5u;
        IKVTCtrlBase* pBar = GetCtrl(uCtrlID);
        if ((wParam & 0xFF) != SB_THUMBPOSITION || uCtrlID < SOUND_SLIDER(0) || uCtrlID != SOUND_SLIDER(uItem) ||
            !kvtsound::IsLevelSetting(uItem) || !pBar || !m_setAudio)
            return 1;
        int nPos = 0;
        // The bar writes its position through the pointer passed as wParam, so nPos must be an int
        // that outlives the call.
        pBar->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
        m_setAudio->SetValue(uItem, nPos);
        kvtsound::ShowNumber(*this, SOUND_VALUE(uItem), nPos);
        m_byValues[uItem] = static_cast<BYTE>(nPos);
        return 1;
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTAudioSetPage::OnKVTSetAudioInfo(UINT uCode, LPARAM lParam) {
    // Levels are handled before the switch because they share one path: bar, stored value, number,
    // and then the flat key, which is worked out from all the stored values and so must come after
    // the new one is stored.
    if (kvtsound::IsLevelSetting(uCode)) {
        kvtpage::SendCtrlCmd(*this, SOUND_SLIDER(uCode), SLDCMD_SETPOSNOW, static_cast<WPARAM>(lParam), 0);
        m_byValues[uCode] = static_cast<BYTE>(lParam);
        kvtsound::ShowNumber(*this, SOUND_VALUE(uCode), static_cast<int>(lParam));
        kvtsound::ShowFlatKey(*this, m_byValues);
        return 0;
    }
    switch (uCode) {
    case WPARAM_AUDIO_SWITCH4:
    case WPARAM_AUDIO_SWITCH17:
        // Any value above zero checks the box; zero and negative values clear it.
        kvtpage::SendCtrlCmd(*this, uCode == WPARAM_AUDIO_SWITCH4 ? IDC_SOUND_SWITCH4 : IDC_SOUND_SWITCH17,
                             CHKCMD_SETCHECK, lParam > 0 ? 1 : 0, 0);
        m_byValues[uCode] = static_cast<BYTE>(lParam);
        break;
    case WPARAM_AUDIO_EQPRESET:
        m_byValues[uCode] = static_cast<BYTE>(lParam);
        UpdateAudioYinXiao(static_cast<long>(lParam));
        break;
    case WPARAM_AUDIO_BALANCE:
    case WPARAM_AUDIO_FADER:
        // A position outside the field, on either side, is none. Before
        // the field is built (its record may come later) the position is
        // kept, and placed when the field is built.
        if (lParam < 0 || lParam > (m_nGridSize ? m_nGridSize : 0xFF)) break;
        (uCode == WPARAM_AUDIO_FADER ? m_nFieldX : m_nFieldY) = static_cast<int>(lParam);
        m_byValues[uCode] = static_cast<BYTE>(lParam);
        // Without a field there is no point to select yet; UpdateAudioAllAtbuInfo does it after
        // building one.
        if (!m_nGridSize) break;
        SelectFieldPoint();
        InvalidateField();
        break;
    case WPARAM_AUDIO_ALLATBU:
        if (lParam) {
            STAUDIOATBU info;
            // The record is copied out, so nothing keeps the sender's address after this call and
            // its alignment does not matter.
            std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof info);
            UpdateAudioAllAtbuInfo(info);
        }
        break;
    case WPARAM_AUDIO_ALLATBUEX:
        if (lParam) {
            STAUDIOATBUEX info;
            std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof info);
            UpdateAudioAllAtbuInfoEx(info);
        }
        break;
    default: break;
    }
    return 0;
}

void CKVTAudioSetPage::UpdateAudioYinXiao(long lPreset) {
    SetCtrlText(kAudioLanguage, IDC_SOUND_PRESETNAME, kvtsound::PresetText(lPreset));
}

void CKVTAudioSetPage::UpdateAudioAllAtbuInfo(STAUDIOATBU info) {
    kvtsound::PresentItems(info, m_bFunAudioInfo);
    m_bFunAudioInfo[AUDIOFUN_FIELD] = info.bHasGrid;
    m_bFunAudioInfo[AUDIOFUN_SECONDVIEW] = info.bKeepTab;
    kvtsound::SetLevelRanges(*this, info, m_byValues);

    // The field is built only for a new, non-zero size. A repeated record of the same size must
    // not build again, since each build adds another full set of points to the pad.
    if (m_bFunAudioInfo[AUDIOFUN_FIELD] && info.byGridSize != 0 && info.byGridSize != m_nGridSize) {
        m_nGridSize = info.byGridSize;
        BuildField(m_nGridSize);
        // A position kept from before that the field lacks is none.
        if (m_nFieldX > m_nGridSize) m_nFieldX = 0;
        if (m_nFieldY > m_nGridSize) m_nFieldY = 0;
        SelectFieldPoint();
        InvalidateField();
    }
    // The order is needed: MoveAudioCtrls shows the present switches and effect controls whatever
    // the view, and may set m_bFieldTab back to 0. UpdateTabPage then hides what the current view
    // does not show.
    MoveAudioCtrls();
    UpdateTabPage(m_bFieldTab);
}

void CKVTAudioSetPage::UpdateAudioAllAtbuInfoEx(STAUDIOATBUEX info) {
    if (!GetCtrl(IDC_SOUND_EXTRASWITCH)) return;
    m_bFunAudioInfo[AUDIOFUN_EXTRASWITCH] = info.bExtraSwitch;
    // Only hiding is done here; a present switch is shown by UpdateTabPage, and only outside the
    // level view.
    if (!info.bExtraSwitch) kvtpage::ShowCtrl(*this, IDC_SOUND_EXTRASWITCH, false);
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_EXTRASWITCH, CHKCMD_SETCHECK, info.bExtraSwitchOn != 0, 0);
    UpdateTabPage(m_bFieldTab);
}

// The pad keeps every point it was given: a new set goes behind the old ones,
// and the marker counts from its first point.
void CKVTAudioSetPage::BuildField(int nSteps) {
    IKVTCtrlBase* pPad = GetCtrl(IDC_SOUND_GRIDPAD);
    if (!pPad) return;
    kvtsound::AddFieldPoints(*pPad, nSteps);
    // A field of n steps has n + 1 positions each way. With 20 steps it adds 21 * 21 = 441 points,
    // so if the pad was empty, a later set of 10 steps starts at 441 and brings the total to 562.
    m_nFieldFirst = m_nPadPoints;
    m_nPadPoints += (nSteps + 1) * (nSteps + 1);
}

void CKVTAudioSetPage::SelectFieldPoint() {
    // Points count along X first, then Y. With 20 steps, X 3 and Y 2, the marker goes to the set's
    // first point plus 21 * 2 + 3 = 45.
    kvtpage::SendCtrlCmd(*this, IDC_SOUND_GRIDPAD, PADCMD_SELECTPRESET2,
                         static_cast<WPARAM>(m_nFieldFirst + (m_nGridSize + 1) * m_nFieldY + m_nFieldX), 0);
}

void CKVTAudioSetPage::InvalidateField() {
    // The test for a parent matters: in Win32, InvalidateRect with a null window redraws every
    // window.
    if (m_hWndParent) InvalidateRect(m_hWndParent, &m_rcFieldBk, FALSE);
}

void CKVTAudioSetPage::TakeTemplateSizes() {
    // Measured once, before the first layout. MoveAudioCtrls resizes or collapses these same
    // controls, so a later reading would return its own results instead of the template's sizes.
    if (m_bTemplates) return;
    m_bTemplates = true;
    m_szButton = TemplateSize(*this, SOUND_UPPER(0), kDefaultButton);
    m_szBar = TemplateSize(*this, SOUND_SLIDER(0), kDefaultBar);
    RECT rc = {};
    IKVTCtrlBase* pValue = GetCtrl(SOUND_VALUE(0));
    if (pValue && pValue->GetWindowRect(&rc)) m_nValueHeight = rc.bottom - rc.top;
}

void CKVTAudioSetPage::MoveAudioCtrls() {
    const int* fun = m_bFunAudioInfo;
    // With neither a field nor a second view there is nothing to switch to, so the tab goes away
    // and the levels stay.
    const bool bOneView = !fun[AUDIOFUN_FIELD] && !fun[AUDIOFUN_SECONDVIEW];
    RECT rcArea;
    SetRectXYWH(&rcArea, kAreaLeft, bOneView ? kAreaTopOneView : kAreaTop, kAreaWidth, kAreaHeight);
    // A level area in the layout replaces the default rectangle.
    if (IKVTCtrlBase* pArea = GetCtrl(IDC_SOUND_LEVELAREA)) pArea->GetWindowRect(&rcArea);
    const int W = rcArea.right - rcArea.left, H = rcArea.bottom - rcArea.top;
    int count = 0;
    for (UINT item : kvtsound::kColumnSettings)
        if (fun[item]) ++count;

    TakeTemplateSizes();
    const int bw = m_szButton.cx, bh = m_szButton.cy, sw = m_szBar.cx, sh = m_szBar.cy, lh = m_nValueHeight;
    // One gap before, between and after the columns. Ten columns of 57 in a width of 670 leave 100
    // for 11 gaps, so 9 each. The added 1 also keeps the division valid when no column is present.
    const int hg = (W - bw * count) / (count + 1);
    // The gaps share what the column leaves of the area: its buttons, the
    // value label, the bar and the name, which so ends inside the area.
    const int vg = (H - (kRows - 1) * bh - lh - sh - kNameHeight) / (kRows + 1);
    // With the default sizes and a label height of 30, 9 is left over and vg is 2. From top 60, y0
    // is 62, the upper button starts at 64, the value at 121, the bar at 153, the lower button at
    // 280 and the name at 335. The name ends at 375, inside the area's 378.
    const int y0 = rcArea.top + vg;
    int x = rcArea.left + hg;

    if (bOneView) {
        Place(*this, IDC_SOUND_TAB, 0, 0, 0, 0);
        // Without the tab nobody could leave the field view, so the page returns to the levels.
        m_bFieldTab = 0;
    }

    for (UINT item = 0; item < SOUND_SETTINGS; ++item) {
        const bool bPresent = fun[item] != 0;
        if (IsColumnItem(item) && bPresent) {
            Place(*this, SOUND_UPPER(item), x, y0 + vg, bw, bh);
            Place(*this, SOUND_VALUE(item), x, y0 + bh + vg, bw, kValueHeight);
            kvtpage::WithCtrl(*this, SOUND_SLIDER(item), [&](IKVTCtrlBase& c) {
                c.MoveWindow(x + (bw - sw) / 2, y0 + lh + bh + 2 * vg, sw, sh);
                c.EnableWindow(FALSE);  // it only shows the level
                c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 1);
                c.BaseMsgEx(SLDCMD_NOTHING, 1, 0);
            });
            Place(*this, SOUND_LOWER(item), x, y0 + lh + bh + 3 * vg + sh, bw, bh);
            // Half a gap wider than the button on each side, so that neighbouring names meet
            // without overlapping.
            Place(*this, SOUND_NAME(item), x - hg / 2, y0 + lh + 2 * bh + 2 * vg + sh, bw + hg, kNameHeight);
            // Only a present column moves x on, so absent items leave no hole.
            x += bw + hg;
        } else if (IsColumnItem(item)) {
            for (UINT uCtrlID : {SOUND_UPPER(item), SOUND_SLIDER(item), SOUND_VALUE(item), SOUND_LOWER(item),
                                 SOUND_NAME(item)})
                Place(*this, uCtrlID, 0, 0, 0, 0);
        } else if (item == WPARAM_AUDIO_SWITCH4 || item == WPARAM_AUDIO_SWITCH17) {
            const UINT uSwitch = item == WPARAM_AUDIO_SWITCH4 ? IDC_SOUND_SWITCH4 : IDC_SOUND_SWITCH17;
            kvtpage::ShowCtrl(*this, uSwitch, bPresent);
            kvtpage::SetCtrlLanguageText(*this, uSwitch, item == WPARAM_AUDIO_SWITCH4 ? 5 : 18);
        } else if (item == WPARAM_AUDIO_EQPRESET) {
            for (UINT uCtrlID : kvtsound::kEffectCtrls) kvtpage::ShowCtrl(*this, uCtrlID, bPresent);
        }
    }
}

void CKVTAudioSetPage::UpdateTabPage(int nView) {
    const bool bLevels = nView == 0;
    kvtsound::ShowLevelCtrls(*this, m_bFunAudioInfo, bLevels);
    // The second view can be open without a field, for instance when only the extra switch is
    // present; the pad and its arrows then stay hidden.
    const bool bField = !bLevels && m_bFunAudioInfo[AUDIOFUN_FIELD];
    for (UINT uCtrlID : kvtsound::kFieldCtrls) kvtpage::ShowCtrl(*this, uCtrlID, bField);
    kvtpage::ShowCtrl(*this, IDC_SOUND_EXTRASWITCH, !bLevels && m_bFunAudioInfo[AUDIOFUN_EXTRASWITCH]);
    if (bField) InvalidateField();
}
