/*
 * Runs the spectrum page: a histogram of audio levels with up to three lines of text about the
 * current source. Audio messages enter through WindowProc and go to OnKVTPinpuInfo, which draws
 * the levels, keeps the current source and switches the source lines on or off. While they are on,
 * kSourceRoutes passes device messages to the handler of the current source; while they are off,
 * the audio parser supplies the lines as finished text. Either way the texts are kept in
 * m_strInfo1 to m_strInfo3, and UpdataShowInfo must run before a change to them is seen.
 */
#include "SpectrumView.h"

#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTMediaLine.h"
#include "KVTMediaTables.h"
#include "KVTMediaText.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

// The existing page is handed out with result 1.
CKVTSinglePage<CKVTSpectrumView> s_page(kvtpage::CreateRules().Existing(1));

const kvtpage::PageFiles kFiles{PAGEID_SPECTRUM, u"Pinpu.KSkin", u"DVD.lng", u"Pinpu.xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_SPECTRUM)

namespace {

#define LAUNCHER_LANGUAGE u"LauncherLang.lng"
#define SETTING_LANGUAGE u"SettingLang.lng"
#define BLUETOOTH_LANGUAGE u"BluetoothPage.lng"
#define IPOD_LANGUAGE u"ipod.lng"

// Texts of "DVD.lng".
const int kTextUsb = 1, kTextCard = 2, kTextTrack = 24, kTextDisc = 25, kTextNo = 26, kTextSlow = 29,
          kTextSearching = 33;
// OnCDCInfo adds the changer's state to kTextStop, so 12 to 21 must stay in the order of those
// states: state 3 gives 12 + 3 = 15, fast forward. The other handlers map their states through
// tables or switches.
const int kTextStop = 12, kTextPlay = 13, kTextPause = 14, kTextFF = 15, kTextREW = 16, kTextLoading = 17,
          kTextStandby = 20, kTextReading = 21;
const int kTextStyleKey = 73;  // of "SettingLang.lng"
const int kTextIpodState4 = 19;  // of "ipod.lng"

const UINT kFormatCentred = DT_CENTER | DT_VCENTER;  // 5: centred, not held to one line
const LONG kFontHeight = 23, kFontWeight = 800;        // Tahoma
const int kBands = AUDIO_SPECTRUM_BANDS;
// Levels are halved before they are drawn, so an incoming byte of 100 reaches the top of the
// scale.
const int kLevelTop = 50;

const kvtpage::KeyOps<IKVTSetAudio> kAudioKeys{&IKVTSetAudio::OnKeyDown, &IKVTSetAudio::OnKeyHold,
                                               &IKVTSetAudio::OnKeyUp};

// The arguments go unchecked into a printf-style Format, so their types must match lpszFormat, and
// a CKVTString has to be passed as its GetBuffer() pointer. A pointer into a temporary such as
// Text(...) is valid here, because the temporary lives until the caller's full expression ends.
template <class... Args>
CKVTString Formatted(const WCHAR* lpszFormat, Args... args) {
    CKVTString text;
    text.Format(lpszFormat, args...);
    return text;
}

// The default format ends in a blank: 0, 3, 7 gives "00:03:07 ". Callers that want no trailing
// blank pass their own format.
CKVTString Time(int nHour, int nMinute, int nSecond, const WCHAR* lpszFormat = u"%02d:%02d:%02d ") {
    return Formatted(lpszFormat, nHour, nMinute, nSecond);
}

// A plain cast: the message code alone tells which record lParam points to, so a handler has to
// check the code and rule out null before it reads a field.
template <class Record>
const Record* RecordOf(LPARAM lParam) {
    return reinterpret_cast<const Record*>(lParam);
}

// The title of each source: a text of a language file.
struct SourceTitle {
    int nSource;
    LPCWSTR lpszFile;
    int nText;
};
// Sources 8, 9, 11 to 13, 16 and 17 have no row; for these ShowSource leaves the former title
// standing.
const SourceTitle kSourceTitles[] = {
    {0, LAUNCHER_LANGUAGE, 112},   {1, LAUNCHER_LANGUAGE, 111},  {2, LAUNCHER_LANGUAGE, 127},
    {3, LAUNCHER_LANGUAGE, 126},   {4, LAUNCHER_LANGUAGE, 129},  {5, LAUNCHER_LANGUAGE, 205},
    {6, LAUNCHER_LANGUAGE, 226},   {7, LAUNCHER_LANGUAGE, 128},  {10, BLUETOOTH_LANGUAGE, 24},
    {14, LAUNCHER_LANGUAGE, 240},  {15, LAUNCHER_LANGUAGE, 241}, {18, LAUNCHER_LANGUAGE, 235},
    {19, LAUNCHER_LANGUAGE, 243},  {20, LAUNCHER_LANGUAGE, 247}, {21, LAUNCHER_LANGUAGE, 248},
    {22, LAUNCHER_LANGUAGE, 249},
};

// Which device message goes to which handler, for which current sources.
const kvtpage::MediaRoute<CKVTSpectrumView> kSourceRoutes[] = {
    {WM_KVTRADIOINFO, AUDIO_SOURCE_RADIO, AUDIO_SOURCE_RADIO, &CKVTSpectrumView::OnRadioInfo},
    {WM_KVTDVDINFO, AUDIO_SOURCE_DISC1, AUDIO_SOURCE_DISC3, &CKVTSpectrumView::OnDVDInfo},
    {WM_KVTCHANGERINFO, AUDIO_SOURCE_CHANGER, AUDIO_SOURCE_CHANGER, &CKVTSpectrumView::OnCDCInfo},
    {WM_KVTDVDVIRTINFO, AUDIO_SOURCE_DVDVIRT, AUDIO_SOURCE_DVDVIRT, &CKVTSpectrumView::OnDVDVirtInfo},
    {WM_KVTSATRADIOINFO, AUDIO_SOURCE_SATRADIO, AUDIO_SOURCE_SATRADIO, &CKVTSpectrumView::OnSatRadioInfo},
    {WM_KVTIPODINFO, AUDIO_SOURCE_IPOD, AUDIO_SOURCE_IPOD, &CKVTSpectrumView::OnIpodInfo},
    {WM_KVTMCUCOMMINFO, AUDIO_SOURCE_CARUSB, AUDIO_SOURCE_CARBTMUSIC, &CKVTSpectrumView::OnMcuCommInfo},
    {WM_KVTARMPLAYINFO, AUDIO_SOURCE_ARMPLAY1, AUDIO_SOURCE_ARMPLAY2, &CKVTSpectrumView::OnArmPlayInfo},
};

}  // namespace

// Static, so the value is shared by page objects and outlives any one of them. OnIpodInfo sets it
// with each play information record and UpdataShowInfo reads it.
int CKVTSpectrumView::m_bTrackInvalid = 0;

// m_vecLevels gets its kBands entries here because OnKVTPinpuInfo writes them by index and never
// resizes.
CKVTSpectrumView::CKVTSpectrumView() : m_vecLevels(kBands, 0) { kvtpage::SetPageFiles(*this, kFiles); }

// The keys' first texts are no language file's: set once they are made.
BOOL CKVTSpectrumView::CreateCtrls() {
    SetTitleText(LAUNCHER_LANGUAGE, 112);
    // The last row has the same rectangle as the histogram, which makes the whole bar area one
    // key. Move or resize the two together, and likewise the text rectangles of the EQ and style
    // keys with their buttons.
    const kvtpage::CtrlRow kRows[] = {
        {IDC_PINPU_BACKGROUND, &CLSID_KVTButton, 0, 62, 800, 418, {2, 2}},
        {IDC_PINPU_SPECTRUM, &CLSID_KVTHistogram, 100, 150, 600, 280, {6, 3, 4, 5}},
        kvtpage::CtrlRow{IDC_PINPU_EQ, &CLSID_KVTButton, 516, 72, 125, 61, {1, 0}}
            .Key(12)
            .Font(kFontHeight, kFontWeight)
            .Format(kFormatCentred)
            .TextRect(516, 72, 125, 61),
        kvtpage::CtrlRow{IDC_PINPU_STYLE, &CLSID_KVTButton, 648, 72, 125, 61, {1, 0}}
            .HostKey(95)
            .Font(kFontHeight, kFontWeight)
            .Format(kFormatCentred)
            .TextRect(648, 72, 125, 61),
        kvtpage::CtrlRow{IDC_PINPU_INFO, &CLSID_KVTLable, 86, 92, 410, 64, {}}
            .Font(kFontHeight, kFontWeight)
            .Format(KVT_TEXT_CENTRED),
        kvtpage::CtrlRow{IDC_PINPU_TOUCH, &CLSID_KVTButton, 100, 150, 600, 280, {}}.HostKey(2),
    };
    kvtpage::MakeCtrls(*this, kRows);
    kvtpage::SetCtrlWindowText(*this, IDC_PINPU_EQ, u"EQ");
    kvtpage::SetCtrlWindowText(*this, IDC_PINPU_STYLE, u"SPECTRUM");
    return TRUE;
}

// The order matters: the parsers are bound, the page registers with them, the base class and the
// histogram are set up, and requests come last, since a reply may draw on the histogram at once.
BOOL CKVTSpectrumView::InitPage() {
    m_setAudio.Bind(this, KVT_SETAUDIO_DLL, CLSID_KVTSetAudio, IID_IKVTSetAudio, false);
    m_dvdNew.Bind(this, KVT_DVDNEW_DLL, CLSID_KVTDvdNew, IID_IKVTDvdNew, false);
    m_dvdVirt.Bind(this, KVT_DVDVIRT_DLL, CLSID_KVTDvdVirt, IID_IKVTDvdVirt, false);
    m_radio.Bind(this, KVT_RADIO_DLL, CLSID_KVTRadio, IID_IKVTRadio, false);
    m_satRadio.Bind(this, KVT_SATRADIO_DLL, CLSID_KVTSatRadio, IID_IKVTSatRadio, false);
    m_iPodNew.Bind(this, KVT_IPOD_DLL, CLSID_KVTIPodNew, IID_IKVTIPodNew, false);
    m_cdc.Bind(this, KVT_CDC_DLL, CLSID_KVTCdc, IID_IKVTCdc, false);
    m_mcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm, false);
    m_armPlay.Bind(this, KVT_ARMPLAY_DLL, CLSID_KVTArmPlay, IID_IKVTArmPlay, false);
    ForEachParser([this](auto& link) { link.Register(this); });

    CKVTPage::InitPage();
    InitPinpuCtrls();
    // The show flag is requested before the current source on purpose. ShowSource runs from the
    // source report only if m_bShowSourceInfo is already set; with the two swapped, the report
    // would merely store the source, and the title and lines would not be filled by it.
    if (m_setAudio)
        for (UINT uCode : {WPARAM_AUDIO_SPECTRUM, WPARAM_AUDIO_PINPUSHOWSOURCEINFO, WPARAM_AUDIO_SPECTRUMSTYLE,
                           WPARAM_AUDIO_CURSOURCE})
            m_setAudio->RequestInfo(uCode, 0);
    return TRUE;
}

// 13 bands from 0 to 50, bars drawn whole; hidden until a level comes.
void CKVTSpectrumView::InitPinpuCtrls() {
    kvtpage::WithCtrl(*this, IDC_PINPU_SPECTRUM, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(HISTCMD_COUNT, kBands, 0);
        c.BaseMsgEx(HISTCMD_RANGE, 0, kLevelTop);
        c.BaseMsgEx(HISTCMD_PEAKSTYLE, 0, 0);
        c.ShowWindow(SW_HIDE);
    });
}

BOOL CKVTSpectrumView::ClosePage() { return s_page.CloseAndDelete(); }

// Replaces the literal "SPECTRUM" from CreateCtrls with the translated text, while "EQ" stays the
// same in every language.
BOOL CKVTSpectrumView::InitLanguage() {
    kvtpage::SetCtrlWindowText(*this, IDC_PINPU_EQ, u"EQ");
    kvtpage::SetCtrlLanguageText(*this, IDC_PINPU_STYLE, kTextStyleKey, SETTING_LANGUAGE);
    return CKVTPage::InitLanguage();
}

// Handles button messages alone, with the control's id in wParam, and answers 1 to the rest
// without handing them to a base class. Keys other than EQ still go through PumpKey, but with a
// null audio parser.
LRESULT CKVTSpectrumView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_BTNSTATE) return 1;
    // Of the parser keys only the EQ key's goes to the audio parser.
    IKVTSetAudio* pAudio = wParam == IDC_PINPU_EQ ? m_setAudio.Get() : nullptr;
    return kvtpage::PumpKey(*this, wParam, lParam, pAudio, kAudioKeys);
}

// Audio messages are taken whether or not source information is shown, because they carry the
// levels and the show flag itself.
LRESULT CKVTSpectrumView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const UINT uCode = static_cast<UINT>(wParam);
    if (uMsg == WM_KVTSETAUDIOINFO) {
        OnKVTPinpuInfo(uCode, lParam);
        return 1;
    }
    // With the flag off, the lines belong to the texts sent by the audio parser, so device
    // messages must not overwrite them.
    if (!m_bShowSourceInfo) return 1;
    // The route depends on the current source as well as the message, so a late report from a
    // source already left, say DVD information while the radio plays, does not reach the lines.
    kvtpage::RouteMediaMessage(*this, kSourceRoutes, m_nCurSource, uMsg, uCode, lParam);
    return 1;
}

// Copies the three stored lines to the controls. The special case is an iPod in state 1 whose last
// play information had no valid track number: the state text in m_strInfo2 is then left out. As
// the track line is empty after such a record, a time of 00:03:07 appears behind four blanks.
void CKVTSpectrumView::UpdataShowInfo() {
    if (m_bTrackInvalid && m_nCurSource == AUDIO_SOURCE_IPOD && m_nIpodState == 1) {
        kvtpage::SetCtrlWindowText(*this, IDC_PINPU_INFO,
                                   Formatted(u"%s    %s", m_strInfo1.GetBuffer(), m_strInfo3.GetBuffer()));
        kvtpage::SetCtrlWindowText(*this, IDC_PINPU_LINE2, u"");
    } else {
        kvtpage::SetCtrlWindowText(*this, IDC_PINPU_INFO, kvtpage::MediaLine(m_strInfo1, m_strInfo2, m_strInfo3));
        kvtpage::SetCtrlWindowText(*this, IDC_PINPU_LINE2, m_strInfo2);
    }
    kvtpage::SetCtrlWindowText(*this, IDC_PINPU_LINE3, m_strInfo3);
}

CKVTString CKVTSpectrumView::Text(int nIndex, LPCWSTR lpszFile) {
    return CKVTString(GetLanguageFileText(lpszFile, nIndex).c_str());
}

// Stores the text in the second line without refreshing; the caller decides when UpdataShowInfo
// runs.
void CKVTSpectrumView::StateText(int nIndex) { m_strInfo2 = Text(nIndex); }

// nNoSpeed is the value that means "no speed to show" and differs by device: the changer passes 0,
// the DVDVIRT source -1. With a speed of 4 the text is followed by "X4"; with a speed equal to
// nNoSpeed it stands alone.
void CKVTSpectrumView::SpeedText(int nIndex, int nSpeed, int nNoSpeed) {
    m_strInfo2 = Text(nIndex);
    if (nSpeed != nNoSpeed) m_strInfo2 = Formatted(u"%sX%d", m_strInfo2.GetBuffer(), nSpeed);
}

// Gives the caption with "3/12 " when the total is wanted and with "3 " when it is not. Both forms
// end in a blank.
CKVTString CKVTSpectrumView::TrackText(int nCurrent, int nTotal, bool bWithTotal) {
    CKVTString caption = Text(kTextTrack);
    return bWithTotal ? Formatted(u"%s %d/%d ", caption.GetBuffer(), nCurrent, nTotal)
                      : Formatted(u"%s %d ", caption.GetBuffer(), nCurrent);
}

void CKVTSpectrumView::OnKVTPinpuInfo(UINT uCode, LPARAM lParam) {
    switch (uCode) {
    case WPARAM_AUDIO_SPECTRUM: {
        // lParam must point to at least kBands bytes, one for each band; no length comes with it.
        const BYTE* pLevels = RecordOf<BYTE>(lParam);
        if (!pLevels) return;
        bool bAny = false;
        for (int i = 0; i < kBands; ++i) {
            // Halving brings a byte of 80 to 40 on the 0 to 50 scale. A byte of 1 becomes 0 and so
            // counts as silence for bAny.
            m_vecLevels[i] = pLevels[i] >> 1;
            bAny = bAny || m_vecLevels[i] != 0;
        }
        kvtpage::WithCtrl(*this, IDC_PINPU_SPECTRUM, [&](IKVTCtrlBase& c) {
            // When every band is zero the histogram is hidden and gets no new values. The return
            // leaves just the lambda, not the method.
            if (!bAny) {
                c.ShowWindow(SW_HIDE);
                return;
            }
            if (!c.IsWindowVisible()) c.ShowWindow(SW_SHOW);
            // The address passed is that of the container itself, not of its first element, so
            // changing the type of m_vecLevels also changes what the control receives.
            c.BaseMsgEx(HISTCMD_SETVALUES, reinterpret_cast<WPARAM>(&m_vecLevels), 0);
        });
        break;
    }
    case WPARAM_AUDIO_CURSOURCE:
        // Here lParam is the source number and not a pointer, so 0 is a valid source and there is
        // no null check. It is stored even while source information is off, because routing
        // depends on it once the flag is on.
        m_nCurSource = static_cast<int>(lParam);
        if (m_bShowSourceInfo) ShowSource(m_nCurSource);
        break;
    case WPARAM_AUDIO_SOURCEINFO1:
    case WPARAM_AUDIO_SOURCEINFO2:
    case WPARAM_AUDIO_SOURCEINFO3: {
        // While source information is shown, the device handlers own these strings, and the audio
        // parser's texts are dropped.
        if (m_bShowSourceInfo || !lParam) return;
        // The subtraction that picks the line needs the three SOURCEINFO codes to be consecutive:
        // SOURCEINFO2 gives index 1, m_strInfo2.
        CKVTString* pLines[] = {&m_strInfo1, &m_strInfo2, &m_strInfo3};
        *pLines[uCode - WPARAM_AUDIO_SOURCEINFO1] = kvtmedia::PointerText(RecordOf<WCHAR>(lParam)).c_str();
        UpdataShowInfo();
        break;
    }
    case WPARAM_AUDIO_PINPUSHOWSOURCEINFO: {
        const int bShow = static_cast<int>(lParam);
        // A repeated value ends here, so the lines are not requested again without need.
        if (bShow == m_bShowSourceInfo) return;
        m_bShowSourceInfo = bShow;
        // Once the flag is off, device messages no longer change the lines, so the audio parser is
        // asked for its three texts to replace what the last source left there.
        if (!bShow && m_setAudio)
            for (UINT uLine : {WPARAM_AUDIO_SOURCEINFO1, WPARAM_AUDIO_SOURCEINFO2, WPARAM_AUDIO_SOURCEINFO3})
                m_setAudio->RequestInfo(uLine, 0);
        break;
    }
    case WPARAM_AUDIO_SPECTRUMSTYLE: {
        // Styles 1-7: image set style / 2, caps only for odd styles.
        const LPARAM lStyle = lParam >= 1 && lParam <= 7 ? lParam : 0;
        // Style 5 gives image 2 with caps, style 6 image 3 without. A value outside 1 to 7, such
        // as 9, counts as 0: image 0 without caps.
        kvtpage::SendCtrlCmd(*this, IDC_PINPU_SPECTRUM, HISTCMD_IMAGE, lStyle / 2, lStyle / 2);
        kvtpage::SendCtrlCmd(*this, IDC_PINPU_SPECTRUM, HISTCMD_PEAKSTYLE, lStyle % 2, 0);
        break;
    }
    default:
        break;
    }
}

// The source's title and name, then its parser asked for its state and play
// information so that the lines fill at once.
void CKVTSpectrumView::ShowSource(int nSource) {
    for (const SourceTitle& title : kSourceTitles) {
        if (title.nSource != nSource) continue;
        SetTitleText(title.lpszFile, title.nText);
        kvtpage::SetCtrlLanguageText(*this, IDC_PINPU_SOURCE, title.nText, title.lpszFile);
    }
    switch (nSource) {
    case AUDIO_SOURCE_RADIO:
        kvtpage::RequestPlaying(m_radio.Get());
        break;
    case AUDIO_SOURCE_DISC1:
    // The middle of the range from DISC1 to DISC3, which kSourceRoutes sends to OnDVDInfo; the
    // three share one parser.
    case AUDIO_SOURCE_DISC1 + 1:
    case AUDIO_SOURCE_DISC3:
        kvtpage::RequestPlaying(m_dvdNew.Get());
        break;
    case AUDIO_SOURCE_CHANGER:
        kvtpage::RequestPlaying(m_cdc.Get());
        break;
    case AUDIO_SOURCE_DVDVIRT:
        kvtpage::RequestPlaying(m_dvdVirt.Get());
        break;
    case AUDIO_SOURCE_SATRADIO:
        kvtpage::RequestPlaying(m_satRadio.Get());
        break;
    case AUDIO_SOURCE_IPOD:
        kvtpage::RequestPlaying(m_iPodNew.Get());
        break;
    case AUDIO_SOURCE_BTMUSIC:
    case 18:
        // No parser is asked for these two sources, so the line is emptied instead of keeping the
        // former source's text.
        kvtpage::SetCtrlWindowText(*this, IDC_PINPU_INFO, u"");
        break;
    case AUDIO_SOURCE_CARUSB:
    case AUDIO_SOURCE_CARBTMUSIC: {
        const bool bUsb = nSource == AUDIO_SOURCE_CARUSB;
        if (m_mcuComm) {
            m_mcuComm->RequestInfo(bUsb ? WPARAM_CARUSB_STATE : WPARAM_CARBTMUSIC_STATE);
            m_mcuComm->RequestInfo(bUsb ? WPARAM_CARUSB_PLAYINFO : WPARAM_CARBTMUSIC_PLAYINFO);
        }
        break;
    }
    case AUDIO_SOURCE_ARMPLAY1:
    case AUDIO_SOURCE_ARMPLAY2:
        if (m_armPlay) {
            // Play information is requested before the state because the state may overrule it:
            // state 0 empties the track line and state 255 replaces all three lines. Replies in
            // the opposite order would bring the track and time back.
            m_armPlay->RequestInfo(WPARAM_ARMPLAY_PLAYINFO, 0);
            m_armPlay->RequestInfo(WPARAM_ARMPLAY_PLAYSTATE, 0);
        }
        break;
    default:
        break;
    }
}

void CKVTSpectrumView::OnRadioInfo(UINT uCode, LPARAM lParam) {
    const RADIOSTATIONINFO* pStation = RecordOf<RADIOSTATIONINFO>(lParam);
    // Other radio codes may carry different records, so nothing is read from pStation before this
    // check.
    if (uCode != WPARAM_RADIO_CURSTATION || !pStation) return;
    const double dFrequency = pStation->fFrequency;
    // The frequency is shown without conversion, in MHz for the FM bands and in KHz for AM. FM
    // band 1 at 87.5 gives "FM1", "87.50" and "MHz"; AM at 999 gives "999" without decimals. An
    // unknown band kind leaves the lines as they were.
    switch (pStation->nBandKind) {
    case RADIO_BAND_FM:
    case RADIO_BAND_FMLOW:
        m_strInfo1 = Formatted(pStation->nBandKind == RADIO_BAND_FM ? u"FM%d" : u"FML%d", pStation->nBand);
        m_strInfo2 = Formatted(u"%0.2f", dFrequency);
        m_strInfo3 = u"MHz";
        break;
    case RADIO_BAND_AM:
        m_strInfo1 = Formatted(u"AM%d", pStation->nBand);
        m_strInfo2 = Formatted(u"%0.0f", dFrequency);
        m_strInfo3 = u"KHz";
        break;
    default:
        break;
    }
    UpdataShowInfo();
}

void CKVTSpectrumView::OnSatRadioInfo(UINT uCode, LPARAM lParam) {
    // For this code lParam is the state itself, so 0 is a real state and shows the stop text; for
    // the channel code it is a pointer and must not be null. The state goes to the third line
    // because the second holds the channel's number and name.
    if (uCode == WPARAM_SATRADIO_WORKSTATE) {
        if (lParam == 1)
            m_strInfo3 = Formatted(u" %s", Text(kTextSearching).GetBuffer());
        else if (lParam == 2 || lParam == 3)
            m_strInfo3 = u" ";
        else
            m_strInfo3 = Text(kTextStop);
    } else if (uCode == WPARAM_SATRADIO_CURCHANNEL && lParam) {
        const SATRADIOINFO& channel = *RecordOf<SATRADIOINFO>(lParam);
        // The band counts from 0, so band 0 is shown as "BAND1".
        m_strInfo1 = Formatted(u"BAND%d", channel.nBand + 1);
        // A channel without a name: its number and an empty name.
        m_strInfo2 = Formatted(u"%d  %s", channel.nChannel, kvtmedia::PointerText(channel.pszName).c_str());
    } else {
        return;
    }
    UpdataShowInfo();
}

void CKVTSpectrumView::OnDVDInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_DVD_PLAYSTATE) {
        const DVDPLAYSTATE& state = *RecordOf<DVDPLAYSTATE>(lParam);
        // States 9 and 10 are settled here and do not reach DvdPlayStateText. If that helper
        // returns false for another state, the second line is emptied so that no former state
        // stays on show.
        if (state.nState == 9) {
            StateText(kTextPause);
        } else if (state.nState == 10) {
            // Slow on the disc; the missing medium's name on the others.
            if (m_nCurSource == 1)
                StateText(kTextSlow);
            else
                m_strInfo2 = Formatted(u"%s%s", Text(kTextNo).GetBuffer(),
                                       Text(m_nCurSource == 2 ? kTextUsb : kTextCard).GetBuffer());
        } else if (!kvtmedia::DvdPlayStateText(
                       state, 0, kvtmedia::StateSeparator::None,
                       [this](int nText) { return GetLanguageFileText(nullptr, nText); }, m_strInfo2)) {
            m_strInfo2 = u"";
        }
    } else if (uCode == WPARAM_DVD_PLAYINFO) {
        const DVDPLAYINFO& info = *RecordOf<DVDPLAYINFO>(lParam);
        // A total below 1 means it is not known. Track 3 with total 12 shows "3/12", track 3 with
        // total 0 shows "3", and track -1 with total 0 empties the line.
        if (info.nTotal >= 1 || info.nCurrent >= 0)
            m_strInfo1 = TrackText(info.nCurrent, info.nTotal, info.nTotal >= 1);
        else
            m_strInfo1 = u"";
        m_strInfo3 = Time(info.tmElapsed.nHour, info.tmElapsed.nMinute, info.tmElapsed.nSecond);
    } else {
        return;
    }
    UpdataShowInfo();
}

void CKVTSpectrumView::OnCDCInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_CHANGER_PLAYSTATE) {
        const CHANGERPLAYSTATE& state = *RecordOf<CHANGERPLAYSTATE>(lParam);
        // The range check keeps the sum within texts 12 to 21. Speed counts for states 3 and 4,
        // fast forward and rewind; for other states 0 is passed, which SpeedText leaves out.
        if (state.nState >= 0 && state.nState <= 9)
            SpeedText(kTextStop + state.nState, state.nState == 3 || state.nState == 4 ? state.nSpeed : 0, 0);
        else
            m_strInfo2 = u" ";
    } else if (uCode == WPARAM_CHANGER_PLAYINFO || uCode == WPARAM_CHANGER_PLAYTIME) {
        const CHANGERPLAYINFO& info = *RecordOf<CHANGERPLAYINFO>(lParam);
        // These start empty, and what the record lacks stays so. A total of 0 shows the track
        // number alone and a total of -1 drops the track.
        CKVTString track, disc, time;
        if (info.nTotalTracks == 0)
            track = Formatted(u" %s %d ", Text(kTextTrack).GetBuffer(), info.nTrack);
        else if (info.nTotalTracks != -1)
            track = Formatted(u" %s %d/%d", Text(kTextTrack).GetBuffer(), info.nTrack, info.nTotalTracks);
        // Without a disc number both disc and time stay empty; with a disc but an hour of -1, a
        // blank stands for the time.
        if (info.nDisc != -1) {
            disc = Formatted(u"%s %d ", Text(kTextDisc).GetBuffer(), info.nDisc);
            time = info.nElapsedH == -1 ? CKVTString(u" ")
                                        : Time(info.nElapsedH, info.nElapsedM, info.nElapsedS, u"%02d:%02d:%02d");
        }
        m_strInfo1 = Formatted(u"%s %s", disc.GetBuffer(), track.GetBuffer());
        m_strInfo3 = time;
    } else {
        return;
    }
    UpdataShowInfo();
}

void CKVTSpectrumView::OnDVDVirtInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_DVDVIRT_WORKSTATUS) {
        // Shown with the next refresh.
        const DVDVIRTWORKSTATUS& status = *RecordOf<DVDVIRTWORKSTATUS>(lParam);
        // Indexed by nStatus from 0 to 8, where -1 means an empty line. The statuses do not follow
        // the text numbers throughout (status 6 is text 21), so they cannot simply be added to
        // kTextStop as the changer's states are.
        static const int kStatusTexts[] = {kTextStop, kTextPlay, kTextPause, kTextFF, kTextREW,
                                           kTextLoading, kTextReading, -1, -1};
        // Must come before the table is indexed; an unknown status leaves the second line
        // unchanged.
        if (status.nStatus < 0 || status.nStatus > 8) return;
        const int nText = kStatusTexts[status.nStatus];
        if (nText < 0)
            m_strInfo2 = u"";
        else
            SpeedText(nText, status.nStatus == 3 || status.nStatus == 4 ? status.nSpeed : -1, -1);
        return;
    }
    // Both codes carry the same record, so a time message also renews the track line, and its
    // refresh brings out a stored status text.
    if (uCode != WPARAM_DVDVIRT_PROGRESS && uCode != WPARAM_DVDVIRT_TIME) return;
    const DVDVIRTPROGRESS& progress = *RecordOf<DVDVIRTPROGRESS>(lParam);
    if (progress.nTotalTracks >= 1 || progress.nTrack >= 0)
        m_strInfo1 = TrackText(progress.nTrack, progress.nTotalTracks, progress.nTotalTracks >= 1);
    else
        m_strInfo1 = u"";
    // One part of -1 is enough to blank the whole time, since Time would print it as a negative
    // number.
    if (progress.nElapsedH == -1 || progress.nElapsedM == -1 || progress.nElapsedS == -1)
        m_strInfo3 = u" ";
    else
        m_strInfo3 = Time(progress.nElapsedH, progress.nElapsedM, progress.nElapsedS, u"%02d:%02d:%02d");
    UpdataShowInfo();
}

void CKVTSpectrumView::OnIpodInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_IPOD_PLAYSTATE) {
        // Kept in a member because later messages need it: the play information branch blanks
        // lines for state 4, and UpdataShowInfo looks for state 1.
        m_nIpodState = RecordOf<IPODPLAYSTATE>(lParam)->byState;
        // Entry 4 is a placeholder that keeps the later states in position. State 4 is caught
        // before the lookup, as its text comes from the iPod language file, and states from 7 up
        // empty the line.
        static const int kStateTexts[] = {kTextLoading, kTextPlay, kTextPause, kTextStop, -1, kTextFF, kTextREW};
        if (m_nIpodState == 4)
            m_strInfo2 = Text(kTextIpodState4, IPOD_LANGUAGE);
        else if (m_nIpodState < 7)
            StateText(kStateTexts[m_nIpodState]);
        else
            m_strInfo2 = u"";
    } else if (uCode == WPARAM_IPOD_PLAYINFO) {
        const IPODPLAYINFO& info = *RecordOf<IPODPLAYINFO>(lParam);
        const int c = info.nTrack, t = info.nTracks;
        m_bTrackInvalid = c <= 0;
        CKVTString caption = Text(kTextTrack);
        // Track 3 of 12 shows "3/12". Track 13 of 12 shows "13" alone, because a total smaller
        // than the track cannot be right, and track 0 or less shows nothing.
        if (c <= 0)
            m_strInfo1 = u"";
        else if (t > 0 && c <= t)
            m_strInfo1 = Formatted(u"%s %d/%d", caption.GetBuffer(), c, t);
        else
            m_strInfo1 = Formatted(u"%s %d", caption.GetBuffer(), c);
        m_strInfo3 = Time(info.byElapsedH, info.byElapsedM, info.byElapsedS, u"%02d:%02d:%02d");
        // In state 4 just the state text should remain, so the track and time built above are
        // discarded.
        if (m_nIpodState == 4) m_strInfo1 = m_strInfo3 = u"";
    } else {
        return;
    }
    UpdataShowInfo();
}

// Fills the three lines for an absent card or USB medium but does not refresh. The name follows
// the current source: ARMPLAY1 is the card, ARMPLAY2 USB, and with another source it stays empty.
void CKVTSpectrumView::NoMediumLines() {
    const int nName = m_nCurSource == AUDIO_SOURCE_ARMPLAY1 ? kTextCard
                      : m_nCurSource == AUDIO_SOURCE_ARMPLAY2 ? kTextUsb
                                                              : -1;
    CKVTString name = nName < 0 ? CKVTString() : Text(nName);
    m_strInfo2 = Formatted(u"%s %s", Text(kTextNo).GetBuffer(), name.GetBuffer());
    m_strInfo1 = u"";
    m_strInfo3 = u"00:00:00";
}

void CKVTSpectrumView::OnArmPlayInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    switch (uCode) {
    case WPARAM_ARMPLAY_PLAYSTATE: {
        static const int kStateTexts[] = {kTextStop, kTextPlay, kTextPause, kTextFF, kTextREW, kTextLoading,
                                          kTextStandby, kTextReading};
        const int nState = RecordOf<ARMPLAYSTATE>(lParam)->nPlayState;
        // 255 lies outside the table and means there is no medium, so it is tested before the
        // range 0 to 7.
        if (nState == 255) {
            NoMediumLines();
        } else if (nState >= 0 && nState <= 7) {
            StateText(kStateTexts[nState]);
            // A stopped player has no current track, so the number from earlier play information
            // is removed.
            if (nState == 0) m_strInfo1 = u"";
        } else {
            m_strInfo2 = u" ";
        }
        break;
    }
    case WPARAM_ARMPLAY_PLAYINFO: {
        const ARMPLAYINFO& info = *RecordOf<ARMPLAYINFO>(lParam);
        // Files count from 1, so a number below 1 means none is playing. The total is added only
        // when it is at least 1.
        m_strInfo1 = info.nCurFile < 1 ? CKVTString() : TrackText(info.nCurFile, info.nFileCount, info.nFileCount >= 1);
        m_strInfo3 = Time(info.tmElapsed.nHour, info.tmElapsed.nMinute, info.tmElapsed.nSecond);
        break;
    }
    case WPARAM_ARMPLAY_PLAYTIME: {
        const ARMTIME& time = *RecordOf<ARMTIME>(lParam);
        m_strInfo3 = Time(time.nHour, time.nMinute, time.nSecond);
        break;
    }
    case WPARAM_ARMPLAY_MEDIASTATE: {
        // Shown with the next refresh.
        const ARMMEDIASTATE& media = *RecordOf<ARMMEDIASTATE>(lParam);
        // Turns the source into an index of byFlags, 0 for ARMPLAY1 and 1 for ARMPLAY2, which
        // needs the two constants to be consecutive. The range check in the next line guards the
        // array; a flag other than 0 leaves the lines alone.
        const int nMedium = m_nCurSource - AUDIO_SOURCE_ARMPLAY1;
        if (nMedium >= 0 && nMedium <= 1 && media.byFlags[nMedium] == 0) NoMediumLines();
        return;
    }
    default:
        return;
    }
    UpdataShowInfo();
}

// Reduces the separate code sets of the two sources to the same three flags, so that
// OnCarPlayerInfo needs no knowledge of the source.
void CKVTSpectrumView::OnMcuCommInfo(UINT uCode, LPARAM lParam) {
    if (m_nCurSource == AUDIO_SOURCE_CARUSB)
        OnCarPlayerInfo(lParam, uCode == WPARAM_CARUSB_STATE, uCode == WPARAM_CARUSB_PLAYINFO,
                        uCode == WPARAM_CARUSB_PLAYTIME);
    else
        OnCarPlayerInfo(lParam, uCode == WPARAM_CARBTMUSIC_STATE, uCode == WPARAM_CARBTMUSIC_PLAYINFO,
                        uCode == WPARAM_CARBTMUSIC_PLAYTIME);
}

// The car's player and its Bluetooth music report alike, with codes of
// their own; a null record only refreshes.
void CKVTSpectrumView::OnCarPlayerInfo(LPARAM lParam, bool bState, bool bPlayInfo, bool bTime) {
    if (!bState && !bPlayInfo && !bTime) return;
    // State and play information are different records, so bState decides the cast. A null state
    // record fails this test and the next one and falls through to the refresh.
    if (lParam && bState) {
        switch (RecordOf<CARUSB_STATE>(lParam)->nPlayState) {
        case 0: StateText(kTextLoading); break;
        case 1: StateText(kTextPlay); break;
        case 2: StateText(kTextPause); break;
        default: m_strInfo2 = u"  "; break;
        }
    } else if (lParam) {
        // Play information and time messages share this record. A time message leaves the track
        // line untouched and renews the time alone.
        const CARUSB_PlayInfo& info = *RecordOf<CARUSB_PlayInfo>(lParam);
        if (bPlayInfo) {
            const int c = info.nTrack, t = info.nTracks;
            // CARUSB_NONE marks a number that is not known. With a usable total the track is shown
            // as "3/12"; without one the track stands alone, and an unknown or negative track
            // empties the line.
            if (t > 0 && t != CARUSB_NONE && c != CARUSB_NONE)
                m_strInfo1 = TrackText(c, t, true);
            else
                m_strInfo1 = c < 0 || c == CARUSB_NONE ? CKVTString() : TrackText(c, t, false);
        }
        const PLAYTIME& time = info.tmCurrent;
        // An hour of 255 means no time, and minutes or seconds of 60 and more are rejected too;
        // the line is then empty. 0, 3, 7 passes and shows "00:03:07 ".
        m_strInfo3 = time.byHour != 255 && time.byMinute < 60 && time.bySecond < 60
                         ? Time(time.byHour, time.byMinute, time.bySecond)
                         : CKVTString();
    }
    UpdataShowInfo();
}
