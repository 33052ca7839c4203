/*
 * Runs the radio page: touches go out to the radio parser, and what the parser reports comes back
 * and is drawn on the page's controls. InitPage prepares the list and the scale before it binds
 * the parsers and asks for their data. Reports enter through WindowProc, and OnKVTRadioInfo passes
 * them by code to a handler that updates labels, images and the tuning scale. Touch messages enter
 * through DefWindowProcW instead. The programme type list has an open flag and a hide timer,
 * shared by the button, the touch handlers and OnTimer, so flag, visibility and timer must change
 * together.
 */
#include "TunerView.h"

#include <cmath>
#include <limits>
#include <string>

#include "CtrlData.h"
#include "KVTCommRecords.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTListItem.h"
#include "KVTMediaPage.h"
#include "KVTMediaText.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// The one holder of the page object. The exports, ClosePage and the timer callbacks all reach the
// page through it.
CKVTSinglePage<CKVTTunerView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_TUNER, u"TunerView.KSkin", u"LauncherLang.lng", u"TunerView.Xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_TUNER)

namespace {

const WCHAR kStatusLanguage[] = u"Radio.lng";  // the status texts
const int kTitleText = 112;                     // of "LauncherLang.lng"

// Milliseconds the programme type list stays open after it was opened, released or moved by a
// focus report.
const UINT kPtyListTime = 5000;
const UINT kStateTime = 500;
// The one state number that starts the state timer; a report of any other number stops it.
const int kStatusSearching = 3;
const UINT kPtyChosenKey = 255;  // the host's key after a programme type is chosen
// Image numbers for the lit and unlit LOC, AF, TA and PTY indicators.
const int kImageOn = 50, kImageOff = 51;

// Programme type names by RDS code; 32 is the PTY seek.
const int kPtyTypes = 32;
// The index is the code itself, so the order must not change. Names are padded with spaces to
// eight characters.
const WCHAR* const kPtyNames[kPtyTypes + 1] = {
    u"  NONE  ", u"  NEWS  ", u"AFFAIRS ", u"  INFO  ", u" SPORT  ", u"EDUCATE ", u" DRAMA  ", u"CULTURE ", u"SCIENCE ",
    u" VARIED ", u" POP M  ", u" ROCK M ", u" EASY M ", u"LIGHT M ", u"CLASSICS", u"OTHER M ", u"WEATHER ", u"FINANCE ",
    u"CHILDREN", u" SOCIAL ", u"RELIGION", u"PHONE IN", u" TRAVEL ", u"LEISURE ", u"  JAZZ  ", u"COUNTRY ", u"NATION M",
    u" OLDIES ", u" FOLK M ", u"DOCUMENT", u"  TEST  ", u" ALARM! ", u"PTY SEEK",
};

// What the tuner scale gets for a region: the AM, FM and FM-low ranges
// (kHz; FM-low 0, 0: not sent) and the three steps (FM-low 0: not sent).
struct Region {
    // Compared with the number in the parser's region report.
    int nCode;
    int nAmLower, nAmUpper, nFmLower, nFmUpper, nFmLowLower, nFmLowUpper;
    int nFmStep, nAmStep, nFmLowStep;
};
// Codes must stay unique, because OnRegion searches the whole table and the last match would win.
// Region 8, for example, runs FM from 87500 to 107900 in steps of 200.
const Region kRegions[] = {
    {0, 530, 1620, 87500, 108000, 0, 0, 100, 10, 0},
    {3, 522, 1620, 87500, 108000, 65000, 74000, 100, 9, 5},
    {6, 522, 1710, 87500, 108000, 0, 0, 100, 9, 0},
    {7, 531, 1602, 87500, 108000, 0, 0, 100, 9, 0},
    {8, 530, 1620, 87500, 107900, 0, 0, 200, 10, 0},
    {9, 530, 1710, 87500, 107900, 0, 0, 200, 10, 0},
    {10, 530, 1710, 87500, 108000, 0, 0, 100, 10, 0},
    {11, 522, 1620, 87500, 108000, 0, 0, 50, 9, 0},
};
// Used when a region report matches no row of the table; its own code is not compared with
// anything.
const Region kOtherRegion = {-1, 522, 1620, 87500, 108000, 0, 0, 100, 9, 0};

// Lets the same key pump drive either parser: each table names the parser's methods for key down,
// hold and up.
const kvtpage::KeyOps<IKVTRadio> kRadioKeys{&IKVTRadio::OnKeyDown, &IKVTRadio::OnKeyHold, &IKVTRadio::OnKeyUp};
const kvtpage::KeyOps<IKVTSetAudio> kAudioKeys{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                               &IKVTSetAudio::OnKeyUp};

// A frequency for the scale in kHz, toward zero; none when it is not a
// number or lies outside the int range.
bool ScaleKHz(double dKHz, int& nKHz) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // The bounds lie one outside the int range and are exclusive because the cast drops the
    // fraction: 2147483647.5 still fits as 2147483647, while 2147483648.0 does not.
    if (!(dKHz > std::numeric_limits<int>::min() - 1.0 && dKHz < std::numeric_limits<int>::max() + 1.0)) return false;
    nKHz = static_cast<int>(dKHz);
    return true;
}

void SetFont(IKVTCtrlBase& ctrl, LONG lHeight) {
    LOGFONTW font = kvtpage::TahomaFont(lHeight);
    ctrl.SetFonts(std::vector<const LOGFONTW*>{&font});
}

// Guards the index into kPtyNames, so 32 passes although the list has rows only for 0 to 31. It
// tests the full LPARAM before anything narrows it.
bool IsPtyRow(LPARAM lRow) { return lRow >= 0 && lRow <= kPtyTypes; }

}  // namespace

CKVTTunerView::CKVTTunerView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

// The timers are set on m_hWndParent, not on the page object, so deleting the page would not end
// them. Both must be killed here, or a tick could still come for a page that is gone.
CKVTTunerView::~CKVTTunerView() {
    KillPtyListTimer();
    if (m_uStateTimer) KillTimer(m_hWndParent, m_uStateTimer);
    m_uStateTimer = 0;
}

BOOL CKVTTunerView::CreateCtrls() { return TRUE; }

// The order matters: the controls are set up first, then the parsers are bound, then registered,
// and only then asked for data, so that a report finds a list and scale ready to take it.
BOOL CKVTTunerView::InitPage() {
    CKVTPage::InitPage();
    kvtpage::WithCtrl(*this, IDC_TUNER_PTYLIST, [](IKVTCtrlBase& list) {
        KVTLISTCOLUMN column = {1, 127, static_cast<int>(KVT_TEXT_CENTRED)};
        list.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
        list.BaseMsgEx(LSTCMD_ITEMHEIGHT, 75, 0);
        list.BaseMsgEx(SLCMD_VISIBLECOUNT, 3, 0);
        // Stops before 32, so the PTY seek gets no row. The item number equals the RDS code, which
        // lets a clicked row go to the radio unchanged.
        for (int nType = 0; nType < kPtyTypes; ++nType) {
            CKVTListItem item(nType, 1, kPtyNames[nType]);
            list.BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            list.BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        }
    });
    // Brings the controls in line with the flag: besides the list this sets the seek keys and, if
    // the list is open, starts its hide timer.
    ShowPtyList(m_bShowPtyList);
    kvtpage::SendCtrlCmd(*this, IDC_TUNER_RADIOTEXT, CTRLCMD_TEXTMODE, 2, 0);
    kvtpage::EnableCtrl(*this, IDC_TUNER_AMFM, false);
    // The band's name and plate only inform: the BAND key changes the band.
    kvtpage::EnableCtrl(*this, IDC_TUNER_BANDLABEL, false);
    kvtpage::WithCtrl(*this, IDC_TUNER_SCALE, [](IKVTCtrlBase& scale) {
        scale.BaseMsgEx(RSCMD_MARGINS, 49, 52);
        scale.BaseMsgEx(RSCMD_LABELTOP, 85, 85);
        scale.BaseMsgEx(RSCMD_DIVISIONS, 5, 0);
        scale.SetTextColor(std::vector<COLORREF>{0x080808});
    });
    for (UINT uID : {IDC_TUNER_SEEKDOWN, IDC_TUNER_SEEKUP}) kvtpage::SendCtrlCmd(*this, uID, BTNCMD_HITMODE, 0, 0);

    m_radio.Bind(this, KVT_RADIO_DLL, CLSID_KVTRadio, IID_IKVTRadio, false);
    m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    m_radio.Register(this);
    m_setAudio.Register(this);
    // The parser may be absent after Bind, so it is tested before use here and in the message
    // handlers; the page then simply shows no radio data.
    if (m_radio) m_radio->RequestInfo(WPARAM_RADIO_ALLITEMS);
    if (m_setAudio) m_setAudio->RequestInfo(WPARAM_AUDIO_EQPRESET, 0);
    return TRUE;
}

// Unlike most pages, no framework closing first: the page object only goes
// (its timers and parsers with it).
BOOL CKVTTunerView::ClosePage() { return s_page.DeleteOnly(); }

// The button captions are fixed and the same in all languages; only the title is read through the
// language path.
BOOL CKVTTunerView::InitLanguage() {
    const std::pair<UINT, const WCHAR*> texts[] = {{IDC_TUNER_PTY, u"PTY"}, {IDC_TUNER_BAND, u"BAND"},
                                                   {IDC_TUNER_AMS, u"AMS"}, {IDC_TUNER_TA, u"TA"},
                                                   {IDC_TUNER_AF, u"AF"},   {IDC_TUNER_PTYSWITCH, u"PTY"},
                                                   {IDC_TUNER_LOCAL, u"LOC"}};
    for (const auto& [uID, lpszText] : texts) kvtpage::SetCtrlWindowText(*this, uID, lpszText);
    // The page names itself as the launcher names it (text 112, "Radio").
    SetTitleText(m_szLanguagePath, kTitleText);
    return TRUE;
}

// Takes what the page's controls send: key states, list clicks, button commands and slider moves.
// Other messages go to the base page.
LRESULT CKVTTunerView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_BTNSTATE:
        // The audio key goes to the audio parser only when its key ID is not flagged bComm.
        // Otherwise it falls through to the general pump below, like the other keys.
        if (wParam == IDC_TUNER_AUDIO) {
            bool bComm = false;
            UINT uKey = GetPageCtrlKeyID(IDC_TUNER_AUDIO, bComm);
            if (!bComm) return kvtpage::PumpKey(m_setAudio.Get(), kAudioKeys, uKey, lParam);
        }
        return kvtpage::PumpKey(*this, wParam, lParam, m_radio.Get(), kRadioKeys);
    case WM_LISTITEMCLICK:
        // A row outside the table is ignored, though the message still counts as handled. A valid
        // one is sent to the radio, marked in the list and announced to the host. The list is not
        // hidden here; its timer or the PTY button does that.
        if (wParam == IDC_TUNER_PTYLIST && IsPtyRow(lParam)) {
            if (m_radio) m_radio->SendCmd(static_cast<UINT>(lParam), IDC_TUNER_PTYLIST);
            kvtpage::SendCtrlCmd(*this, IDC_TUNER_PTYLIST, LSTCMD_SETMARK, static_cast<WPARAM>(lParam), 0);
            kvtmedia::ClickHostKey(*this, kPtyChosenKey);
        }
        return 1;
    case WM_COMMAND:
        // The PTY button opens and closes the list, its close key closes it.
        if (wParam == IDC_TUNER_PTY || (wParam == IDC_TUNER_PTYCLOSE && m_bShowPtyList)) {
            // One toggle serves both keys. The close key gets here only while the list is open, so
            // it cannot open it.
            m_bShowPtyList = !m_bShowPtyList;
            ShowPtyList(m_bShowPtyList);
        }
        return 1;
    case WM_FRESLIDER:
        // The scale moves with the parser's next station report.
        if (m_radio) m_radio->SetFrequency(static_cast<UINT>(wParam));
        return 1;
    default:
        return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    }
}

// Returns 1 for any message, whether or not it was a radio report, and passes nothing on to the
// base page.
LRESULT CKVTTunerView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTRADIOINFO) OnKVTRadioInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

// The code decides what lValue is: a plain number for some reports, a pointer to a record or text
// for others. The handlers that take a pointer ignore null.
void CKVTTunerView::OnKVTRadioInfo(UINT uCode, LPARAM lValue) {
    switch (uCode) {
    case WPARAM_RADIO_STATE: OnState(static_cast<int>(lValue)); break;
    case WPARAM_RADIO_CURSTATION: OnStation(reinterpret_cast<const RADIOSTATIONINFO*>(lValue)); break;
    case WPARAM_RADIO_PRESETLIST: OnPresets(reinterpret_cast<const RADIOPRESETINFO*>(lValue)); break;
    case WPARAM_RADIO_BAND:
        kvtpage::SendCtrlCmd(*this, IDC_TUNER_BANDCHECK, CHKCMD_SETCHECK, static_cast<WPARAM>(lValue), 0);
        break;
    case WPARAM_RADIO_STEREO: kvtpage::SetCtrlWindowText(*this, IDC_TUNER_STEREO, lValue ? u"ST" : u""); break;
    case WPARAM_RADIO_LOCAL: {
        int nImage = lValue ? kImageOn : kImageOff;
        kvtpage::SetCtrlImages(*this, IDC_TUNER_LOCAL, {nImage, nImage});
        break;
    }
    case WPARAM_RADIO_RDSFLAGS: OnRdsFlags(reinterpret_cast<const RADIORDSFLAGS*>(lValue)); break;
    case WPARAM_RADIO_PTY:
        // Code 32 is accepted here and gives "PTY:PTY SEEK"; a number outside the table leaves the
        // label as it was.
        if (IsPtyRow(lValue))
            kvtpage::SetCtrlWindowText(*this, IDC_TUNER_PTYLABEL, (std::u16string(u"PTY:") + kPtyNames[lValue]).c_str());
        break;
    case WPARAM_RADIO_REGION: OnRegion(static_cast<int>(lValue)); break;
    case WPARAM_RADIO_PTYFOCUS:
        // Moving the focus restarts the full hide time, so the list stays up while the user steps
        // through it. This does not open a closed list.
        if (IsPtyRow(lValue)) {
            kvtpage::SendCtrlCmd(*this, IDC_TUNER_PTYLIST, LSTCMD_SETMARK, static_cast<WPARAM>(lValue), 1);
            ArmPtyListTimer();
        }
        break;
    case WPARAM_RADIO_RANGES: OnRanges(reinterpret_cast<const RADIORANGES*>(lValue)); break;
    case WPARAM_RADIO_RADIOTEXT: UpdateRadioRtInfo(reinterpret_cast<const WCHAR*>(lValue)); break;
    default: break;
    }
}

// Shows one station report: band, frequency, name, preset and band image. FM at 98.5 gives
// "98.50", "MHz" and 98500 for the scale; AM at 1404 gives "1404", "KHz" and 1404.
void CKVTTunerView::OnStation(const RADIOSTATIONINFO* pInfo) {
    if (!pInfo) return;
    const std::u16string name = kvtmedia::ArrayText(pInfo->szName);
    const std::u16string service = name.empty() ? std::u16string() : u"PS:" + name;
    // The scale is told the band before it gets the frequency further down.
    kvtpage::SendCtrlCmd(*this, IDC_TUNER_SCALE, RSCMD_BAND, static_cast<WPARAM>(pInfo->nBandKind), 0);

    const double dFrequency = pInfo->fFrequency;
    std::u16string frequency, unit;
    // Stays null for an unknown band kind. Unit, band label and scale frequency then keep their
    // old values, and the frequency text stays empty.
    const WCHAR* lpszBand = nullptr;
    double dKHz = 0;
    switch (pInfo->nBandKind) {
    case RADIO_BAND_FM: unit = u"MHz", lpszBand = u"FM%d", dKHz = dFrequency * 1000; break;
    case RADIO_BAND_AM: unit = u"KHz", lpszBand = u"AM%d", dKHz = dFrequency; break;
    case RADIO_BAND_FMLOW: unit = u"MHz", lpszBand = u"FML%d", dKHz = dFrequency * 1000; break;
    default: break;
    }
    if (lpszBand) {
        bool bAm = pInfo->nBandKind == RADIO_BAND_AM;
        frequency = PlatFormat(bAm ? u"%0.0f" : u"%0.2f", dFrequency);
        kvtpage::SetCtrlWindowText(*this, IDC_TUNER_UNIT, unit.c_str());
        kvtpage::SetCtrlWindowText(*this, IDC_TUNER_BANDLABEL, PlatFormat(lpszBand, pInfo->nBand).c_str());
        kvtpage::SendCtrlCmd(*this, IDC_TUNER_AMFM, CHKCMD_SETCHECK, bAm ? 1 : 0, 0);
        int nKHz = 0;
        // A frequency that does not fit leaves the scale where it was; the text is still shown.
        if (ScaleKHz(dKHz, nKHz))
            kvtpage::SendCtrlCmd(*this, IDC_TUNER_SCALE, RSCMD_SETFREQ, static_cast<WPARAM>(nKHz), 0);
    }

    // Mode 0 shows the frequency large, with its unit and the service name below. Modes 1 to 3
    // show the station name instead and hide the unit; the line below then holds the frequency,
    // the service name or nothing. Higher modes leave these texts alone.
    const int nMode = pInfo->byDisplayMode;
    if (nMode == 0) {
        kvtpage::WithCtrl(*this, IDC_TUNER_FREQ, [&](IKVTCtrlBase& c) {
            c.SetWindowText(frequency.c_str());
            SetFont(c, 60);
            c.SetTextFormat(KVT_TEXT_RIGHT);
            // The window and its text rectangle use the same numbers, so change both calls
            // together. The name modes use a box 70 wider.
            c.MoveWindow(305, 54, 212, 65);
            c.SetTextRect(305, 54, 212, 65);
        });
        kvtpage::SetCtrlWindowText(*this, IDC_TUNER_PSLINE, service.c_str());
        kvtpage::ShowCtrl(*this, IDC_TUNER_UNIT, true);
    } else if (nMode <= 3) {
        kvtpage::WithCtrl(*this, IDC_TUNER_FREQ, [&](IKVTCtrlBase& c) {
            c.SetWindowText(name.c_str());
            SetFont(c, 38);
            c.SetTextFormat(KVT_TEXT_CENTRED);
            c.MoveWindow(305, 54, 282, 65);
            c.SetTextRect(305, 54, 282, 65);
        });
        kvtpage::ShowCtrl(*this, IDC_TUNER_UNIT, false);
        std::u16string line = nMode == 1   ? PlatFormat(u"%0.2f%s", dFrequency, unit.c_str())
                              : nMode == 2 ? service
                                           : std::u16string();
        kvtpage::SetCtrlWindowText(*this, IDC_TUNER_PSLINE, line.c_str());
    }
    // Presets are numbered from 1; any other number focuses none.
    SetYucunFocus(pInfo->nPreset >= 1 ? pInfo->nPreset - 1 : -1);
    ShowBandImage(pInfo->nBandKind, pInfo->nBand);
}

// The band image is entry kind x 3 + band - 1 of the band label's images in
// the layout, when the layout lists one there.
void CKVTTunerView::ShowBandImage(int nBandKind, int nBand) {
    IKVTCtrlBase* pLabel = GetCtrl(IDC_TUNER_BANDLABEL);
    if (!pLabel) return;
    stCtrlData data;
    if (!GetCtrlXmlData(nullptr, IDC_TUNER_BANDLABEL, data)) return;
    // For example kind 1, band 2 gives 1 * 3 + 2 - 1 = entry 4. The sum is done in long long so
    // that odd values in a report cannot overflow.
    long long nIndex = static_cast<long long>(nBandKind) * 3 + nBand - 1;
    // The layout's image count is capped at the array size, so the index test below also keeps the
    // read inside szImageID. A missing entry leaves the present image.
    int nImages = data.byImageNum < KVT_CTRL_IMAGE_MAX ? data.byImageNum : KVT_CTRL_IMAGE_MAX;
    if (nIndex < 0 || nIndex >= nImages || !data.szImageID[nIndex]) return;
    pLabel->LoadImage(m_szSkinPath, 1, _wtoi(data.szImageID[nIndex]));
}

// Marks the tuned preset by disabling its button and enabling the rest: index 2 disables the
// third. The cast turns -1 into a huge unsigned number, which enables them all.
void CKVTTunerView::SetYucunFocus(int nIndex) {
    for (int i = 0; i < RADIO_PRESETS; ++i)
        kvtpage::EnableCtrl(*this, IDC_TUNER_PRESET1 + i, static_cast<unsigned>(nIndex) >= RADIO_PRESETS || i != nIndex);
}

// Every preset's frequency in the first record's band kind.
void CKVTTunerView::OnPresets(const RADIOPRESETINFO* pPresets) {
    // The pointer must lead to RADIO_PRESETS records in a row, one for each button.
    if (!pPresets) return;
    const WCHAR* lpszFormat = pPresets[0].nBandKind == RADIO_BAND_AM ? u"%0.0f" : u"%0.2f";
    for (int i = 0; i < RADIO_PRESETS; ++i) {
        std::u16string name = kvtmedia::ArrayText(pPresets[i].szName);
        bool bName = !name.empty();
        // A station name takes precedence over the frequency and is set in the smaller font.
        std::u16string text = bName ? name : PlatFormat(lpszFormat, static_cast<double>(pPresets[i].fFrequency));
        kvtpage::WithCtrl(*this, IDC_TUNER_PRESET1 + i, [&](IKVTCtrlBase& c) {
            SetFont(c, bName ? 20 : 30);
            c.SetWindowText(text.c_str());
        });
    }
}

void CKVTTunerView::OnRdsFlags(const RADIORDSFLAGS* pFlags) {
    if (!pFlags) return;
    const std::pair<UINT, BYTE> indicators[] = {
        {IDC_TUNER_AF, pFlags->byAF}, {IDC_TUNER_TA, pFlags->byTA}, {IDC_TUNER_PTYSWITCH, pFlags->byPtySwitch}};
    for (const auto& [uID, byOn] : indicators) kvtpage::SetCtrlImages(*this, uID, {byOn ? kImageOn : kImageOff});
    ShowRDS(pFlags->byRdsShown);
}

// Zero hides the RDS indicators and texts, but the PTY button stays visible and is only disabled.
void CKVTTunerView::ShowRDS(int nShow) {
    for (UINT uID : {IDC_TUNER_AF, IDC_TUNER_TA, IDC_TUNER_PTYSWITCH, IDC_TUNER_PSLINE, IDC_TUNER_PTYLABEL})
        kvtpage::ShowCtrl(*this, uID, nShow != 0);
    kvtpage::EnableCtrl(*this, IDC_TUNER_PTY, nShow != 0);
}

// Sets the scale from the built-in table. Region 3 gets six commands, as it has an FM-low band;
// the other rows and the fallback get four.
void CKVTTunerView::OnRegion(int nRegion) {
    const Region* pRegion = &kOtherRegion;
    for (const Region& r : kRegions)
        if (r.nCode == nRegion) pRegion = &r;
    const Region& r = *pRegion;
    auto scale = [this](UINT uCmd, int a, int b) {
        kvtpage::SendCtrlCmd(*this, IDC_TUNER_SCALE, uCmd, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
    };
    scale(RSCMD_AMRANGE, r.nAmLower, r.nAmUpper);
    scale(RSCMD_FMRANGE, r.nFmLower, r.nFmUpper);
    if (r.nFmLowUpper) scale(RSCMD_BAND2RANGE, r.nFmLowLower, r.nFmLowUpper);
    // For the step command the first value is the step and the second the band kind it applies to.
    scale(RSCMD_RASTER, r.nFmStep, RADIO_BAND_FM);
    scale(RSCMD_RASTER, r.nAmStep, RADIO_BAND_AM);
    if (r.nFmLowStep) scale(RSCMD_RASTER, r.nFmLowStep, RADIO_BAND_FMLOW);
}

// Sets the scale from limits the radio itself reports. Unlike OnRegion it sends the FM-low values
// even when they are zero.
void CKVTTunerView::OnRanges(const RADIORANGES* pRanges) {
    if (!pRanges) return;
    const RADIORANGES& r = *pRanges;
    auto scale = [this](UINT uCmd, long long a, long long b) {
        kvtpage::SendCtrlCmd(*this, IDC_TUNER_SCALE, uCmd, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
    };
    scale(RSCMD_AMRANGE, r.nAmLower, r.nAmUpper);
    // FM limits arrive in units of 10 kHz and the scale wants kHz, so 8750 becomes 87500. AM
    // limits and the steps go through unscaled. The LL factor keeps the product from overflowing
    // an int.
    scale(RSCMD_FMRANGE, r.nFmLower * 10LL, r.nFmUpper * 10LL);
    scale(RSCMD_BAND2RANGE, r.nFmLowLower * 10LL, r.nFmLowUpper * 10LL);
    scale(RSCMD_RASTER, r.nFmStep, RADIO_BAND_FM);
    scale(RSCMD_RASTER, r.nAmStep, RADIO_BAND_AM);
    scale(RSCMD_RASTER, r.nFmLowStep, RADIO_BAND_FMLOW);
}

// The state number itself picks the status text from the language file.
void CKVTTunerView::OnState(int nState) {
    SetCtrlText(kStatusLanguage, IDC_TUNER_STATUS, nState);
    if (nState == kStatusSearching) {
        // Repeated searching reports must not start the timer again.
        if (!m_uStateTimer)
            m_uStateTimer = SetTimer(m_hWndParent, TUNER_STATE_TIMER, kStateTime,
                                     kvtpage::PageTimerProc<s_page, &CKVTTunerView::OnTimer>);
    } else if (m_uStateTimer) {
        KillTimer(m_hWndParent, m_uStateTimer);
        m_uStateTimer = 0;
        // Runs only when a search has just ended, since the timer ID is nonzero only from the
        // start of a search until here.
        for (UINT uID : {IDC_TUNER_FREQ, IDC_TUNER_UNIT, IDC_TUNER_BANDLABEL}) kvtpage::ShowCtrl(*this, uID, true);
    }
}

void CKVTTunerView::UpdateRadioRtInfo(const WCHAR* lpszText) { SetKvtCtrlTextCh(GetCtrl(IDC_TUNER_RADIOTEXT), lpszText); }

void CKVTTunerView::SetKvtCtrlTextCh(IKVTCtrlBase* pCtrl, const WCHAR* lpszText) {
    // Null leaves the old text standing, while an empty string clears it. The "RT:" prefix is
    // added only to text that is not empty, so no bare prefix is shown.
    if (!pCtrl || !lpszText) return;
    std::u16string text = kvtmedia::PointerText(lpszText);
    if (!text.empty() && pCtrl->GetDlgCtrlID() == IDC_TUNER_RADIOTEXT) text = u"RT:" + text;
    pCtrl->SetWindowText(text.c_str());
}

// Does not touch m_bShowPtyList, so the caller must set the flag itself. The seek keys are
// disabled while the list is open.
void CKVTTunerView::ShowPtyList(int nShow) {
    for (UINT uID : {IDC_TUNER_PTYLIST, IDC_TUNER_PTYCLOSE, IDC_TUNER_PTYPANEL}) kvtpage::ShowCtrl(*this, uID, nShow != 0);
    for (UINT uID : {IDC_TUNER_SEEKDOWN, IDC_TUNER_SEEKUP}) kvtpage::EnableCtrl(*this, uID, nShow == 0);
    KillPtyListTimer();
    if (nShow) ArmPtyListTimer();
}

// Killing the old timer first makes this a restart: the list gets its full five seconds from now.
void CKVTTunerView::ArmPtyListTimer() {
    KillPtyListTimer();
    m_uPtyListTimer = SetTimer(m_hWndParent, TUNER_PTYLIST_TIMER, kPtyListTime,
                               kvtpage::PageTimerProc<s_page, &CKVTTunerView::OnTimer>);
}

void CKVTTunerView::KillPtyListTimer() {
    if (m_uPtyListTimer) KillTimer(m_hWndParent, m_uPtyListTimer);
    // Cleared so that a second call does nothing and the destructor does not kill a timer that has
    // already gone.
    m_uPtyListTimer = 0;
}

// True when the point lies on the list, its close key or its panel. Controls that are missing or
// give no rectangle are skipped. The point must be in the same coordinates as GetWindowRect
// reports.
bool CKVTTunerView::InPtyListArea(POINT pt) {
    for (UINT uID : {IDC_TUNER_PTYLIST, IDC_TUNER_PTYCLOSE, IDC_TUNER_PTYPANEL}) {
        RECT rc = {};
        IKVTCtrlBase* pCtrl = GetCtrl(uID);
        if (pCtrl && pCtrl->GetWindowRect(&rc) && PtInRect(&rc, pt)) return true;
    }
    return false;
}

BOOL CKVTTunerView::OnLButtonDown(UINT uFlags, POINT pt) {
    // A press on the open list stops the countdown, so the list does not vanish during a long
    // press or a drag. The release starts it afresh. The base page gets both events in any case.
    if (m_bShowPtyList && InPtyListArea(pt)) KillPtyListTimer();
    return CKVTPage::OnLButtonDown(uFlags, pt);
}

BOOL CKVTTunerView::OnLButtonUp(UINT uFlags, POINT pt) {
    if (m_bShowPtyList && InPtyListArea(pt)) ArmPtyListTimer();
    return CKVTPage::OnLButtonUp(uFlags, pt);
}

// The hide timer closes the PTY list; the status timer's tick changes
// nothing.
void CKVTTunerView::OnTimer(UINT_PTR uTimerID) {
    if (uTimerID != TUNER_PTYLIST_TIMER) return;
    // The flag must be cleared along with the display, or the next press of the PTY button would
    // toggle it to closed instead of opening the list. ShowPtyList also kills the timer, which
    // would otherwise keep firing.
    m_bShowPtyList = 0;
    ShowPtyList(0);
}
