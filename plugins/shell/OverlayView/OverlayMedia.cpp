// The media line: what the current source plays, in three short texts that
// the parser of the current source keeps up to date, composed into the media
// overlay (type 24: source name and media text), the media line (type 34:
// source name, a colon and the media text) and the source label (type 33).
#include <iterator>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTMediaLine.h"
#include "KVTTVParser.h"
#include "OverlayView.h"
#include "ShellSources.h"

namespace {

#define LAUNCHER_LANGUAGE u"LauncherLang.lng"
#define DVD_LANGUAGE u"DVD.lng"
#define TV_LANGUAGE u"TV.lng"  // also named "Tv.lng": file names are case-blind

const int kBarWidth = 461, kBarHeight = 67, kNameWidth = 107;
const int kNoText = -1;

// The host's sources (comm item 17) the media line knows.
enum Source {
    SOURCE_RADIO = 1,
    SOURCE_DISC = 2,  // the disc player's media: 2-4
    SOURCE_DISC_LAST = 4,
    SOURCE_IPOD = 5,
    SOURCE_AUX = 6,
    SOURCE_CHANGER = 7,
    SOURCE_DVDVIRT = 8,
    SOURCE_SATRADIO = 9,
    SOURCE_TV = 10,  // the TV's two sources: 10-11
    SOURCE_TV_LAST = 11,
    SOURCE_CARINFO = 23,
    SOURCE_NOTITLE = 24,  // no name: the page title is cleared
    SOURCE_IPOD2 = 28,
};

// The media overlay: its background, the source's name and the media text.
const std::vector<kvtpage::CtrlRow> kMediaRows = {
    {IDC_OVERLAY_MEDIABG, &CLSID_KVTPicture, 0, 0, kBarWidth, kBarHeight, {66}},
    kvtpage::CtrlRow{IDC_OVERLAY_MEDIANAME, &CLSID_KVTLable, 0, 0, kNameWidth, kBarHeight, {}}
        .Font(32)
        .Format(KVT_TEXT_CENTRED),
    kvtpage::CtrlRow{IDC_OVERLAY_MEDIATEXT, &CLSID_KVTLable, kNameWidth, 0, kBarWidth - kNameWidth, kBarHeight, {}}
        .Font(32)
        .Format(KVT_TEXT_CENTRED),
};

// DVD.lng texts of the play states of the disc, changer, virtual disc and
// iPod, by state; the iPod's state 4 reads "<text 26> iPod".
const int kDiscStateTexts[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 14, 29, 30, 31, 32};
const int kChangerStateTexts[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
const int kVirtualDiscStateTexts[] = {12, 13, 14, 15, 16, 17, 21};
const int kIpodStateTexts[] = {17, 13, 14, 12, 26, 15, 16};
const int kIpodNoDeviceState = 4;

// The text of a state in a table, kNoText outside it.
template <size_t N>
int StateText(const int (&texts)[N], int nState) {
    return nState >= 0 && nState < static_cast<int>(N) ? texts[nState] : kNoText;
}

}  // namespace

// The overlay names the source reported last, also one reported before it
// was first built.
void CKVTOverlayView::AddMediaInfoCtrls(OverlayCreate create) {
    for (const kvtpage::CtrlRow& row : kMediaRows) AddToSlot(PlaceCtrl(row, create));
    kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_MEDIANAME, m_strSourceName);
    ShowMediaBar();
}

// With no source (as at start) there is nothing to show: the overlay's bar
// stays hidden until a source is reported.
void CKVTOverlayView::ShowMediaBar() {
    const bool bSource = m_nCurSource == SOURCE_NOTITLE || kvtshell::FindSourceName(m_nCurSource);
    for (const kvtpage::CtrlRow& row : kMediaRows)
        if (IKVTCtrlBase* pCtrl = GetCtrl(row.uID)) pCtrl->ShowWindow(bSource ? SW_SHOW : SW_HIDE);
}

// A new current source: its name, then what it plays. The source without a
// name keeps the last one and clears the page title.
void CKVTOverlayView::OnCurSource(int nSource) {
    if (nSource == m_nCurSource) return;
    m_nCurSource = nSource;
    if (nSource == SOURCE_NOTITLE) {
        SetTitleText(u"");
    } else {
        const kvtshell::SourceName* pName = kvtshell::FindSourceName(nSource);
        m_strSourceName = pName ? GetLanguageFileText(LAUNCHER_LANGUAGE, pName->nTitleText).c_str() : u"";
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_MEDIANAME, m_strSourceName);
    }
    ShowMediaBar();
    GetMediaInfoOfSource(m_nCurSource);
}

void CKVTOverlayView::GetMediaInfoOfSource(int nSource) {
    switch (nSource) {
    case SOURCE_RADIO:
        kvtpage::RequestPlaying(m_radio.Get());
        break;
    case SOURCE_DISC:
    case SOURCE_DISC + 1:
    case SOURCE_DISC_LAST:
        kvtpage::RequestPlaying(m_dvdNew.Get());
        break;
    case SOURCE_IPOD:
    case SOURCE_IPOD2:
        kvtpage::RequestPlaying(m_iPodNew.Get());
        break;
    case SOURCE_AUX:
    case SOURCE_CARINFO:
        m_strMedia1.Empty();
        m_strMedia2.Empty();
        m_strMedia3.Empty();
        UpdataShowInfo();
        break;
    case SOURCE_CHANGER:
        kvtpage::RequestPlaying(m_cdc.Get());
        break;
    case SOURCE_DVDVIRT:
        kvtpage::RequestPlaying(m_dvdVirt.Get());
        break;
    case SOURCE_SATRADIO:
        kvtpage::RequestPlaying(m_satRadio.Get());
        break;
    case SOURCE_TV:
    case SOURCE_TV_LAST:
        break;  // no TV parser is bound
    default:
        // No source (as at start), or one the line does not know: nothing to
        // show, and the page's title is not this line's to clear.
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_MEDIATEXT, u"");
        break;
    }
}

void CKVTOverlayView::UpdataShowInfo() {
    kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_MEDIATEXT, kvtpage::MediaLine(m_strMedia1, m_strMedia2, m_strMedia3));
    if (!SlotShows(OVERLAY_MEDIALINE)) return;
    const WCHAR* name = m_strSourceName;
    std::u16string line;
    if (!m_strMedia2.IsEmpty() && !m_strMedia3.IsEmpty())
        line = PlatFormat(u"%s:   %s %s %s", name, m_strMedia1.GetBuffer(), m_strMedia2.GetBuffer(),
                          m_strMedia3.GetBuffer());
    else if (!m_strMedia2.IsEmpty())
        line = PlatFormat(u"%s:   %s %s", name, m_strMedia1.GetBuffer(), m_strMedia2.GetBuffer());
    else if (m_strMedia1.IsEmpty())
        line = name;
    ShowBarText(line);
    RequestRedraw();
}

void CKVTOverlayView::GetLableInfo(int nSource) {
    if (!SlotShows(OVERLAY_SOURCELABEL)) return;
    const kvtshell::SourceName* pName = kvtshell::FindSourceName(nSource);
    ShowBarText(pName ? GetLanguageFileText(LAUNCHER_LANGUAGE, pName->nLabelText) : u"");
    if (nSource == SOURCE_NOTITLE) SetTitleText(u"");
    RequestRedraw();
}

void CKVTOverlayView::OnMediaMessage(UINT uMsg, UINT uCode, LPARAM lParam) {
    static const kvtpage::MediaRoute<CKVTOverlayView> kRoutes[] = {
        {WM_KVTRADIOINFO, SOURCE_RADIO, SOURCE_RADIO, &CKVTOverlayView::OnRadioInfo},
        {WM_KVTSATRADIOINFO, SOURCE_SATRADIO, SOURCE_SATRADIO, &CKVTOverlayView::OnSatRadioInfo},
        {WM_KVTDVDINFO, SOURCE_DISC, SOURCE_DISC_LAST, &CKVTOverlayView::OnDVDInfo},
        {WM_KVTTVINFO, SOURCE_TV, SOURCE_TV_LAST, &CKVTOverlayView::OnTVInfo},
        {WM_KVTIPODINFO, SOURCE_IPOD, SOURCE_IPOD, &CKVTOverlayView::OnIpodInfo},
        {WM_KVTIPODINFO, SOURCE_IPOD2, SOURCE_IPOD2, &CKVTOverlayView::OnIpodInfo},
        {WM_KVTDVDVIRTINFO, SOURCE_DVDVIRT, SOURCE_DVDVIRT, &CKVTOverlayView::OnDVDVirtInfo},
        {WM_KVTCHANGERINFO, SOURCE_CHANGER, SOURCE_CHANGER, &CKVTOverlayView::OnCDCInfo},
    };
    kvtpage::RouteMediaMessage(*this, kRoutes, m_nCurSource, uMsg, uCode, lParam);
}

namespace {

// The band kinds of the radio: the band's name and the frequency's unit.
struct RadioBand {
    const WCHAR* pszName;
    const WCHAR* pszUnit;
};
const RadioBand kRadioBands[] = {{u"FM%d", u"MHz"}, {u"AM%d", u"KHz"}, {u"FML%d", u"MHz"}};

}  // namespace

void CKVTOverlayView::OnRadioInfo(UINT uCode, LPARAM lParam) {
    const RADIOSTATIONINFO* pStation = reinterpret_cast<const RADIOSTATIONINFO*>(lParam);
    if (uCode != WPARAM_RADIO_CURSTATION || !pStation) return;
    if (pStation->nBandKind < 0 || pStation->nBandKind >= static_cast<int>(std::size(kRadioBands))) return;
    const RadioBand& band = kRadioBands[pStation->nBandKind];
    m_strMedia3 = band.pszUnit;
    m_strMedia1.Format(band.pszName, pStation->nBand);
    const double dFrequency = pStation->fFrequency;
    if (pStation->nPreset) m_strMedia2.Format(u"CH%d %0.2f", pStation->nPreset, dFrequency);
    else m_strMedia2.Format(u"%0.2f", dFrequency);
    UpdataShowInfo();
}

void CKVTOverlayView::OnSatRadioInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SATRADIO_WORKSTATE) {
        const int nState = static_cast<int>(lParam);
        if (nState == 2 || nState == 3) m_strMedia1.Empty();
        else m_strMedia1.Format(u" %s", GetLanguageFileText(LAUNCHER_LANGUAGE, nState == 1 ? 79 : 28).c_str());
    } else if (uCode == WPARAM_SATRADIO_CURCHANNEL) {
        const SATRADIOINFO* pChannel = reinterpret_cast<const SATRADIOINFO*>(lParam);
        if (!pChannel) return;
        m_strMedia2.Format(u"Band%d", pChannel->nBand + 1);
        m_strMedia3.Format(u"%d  %s", pChannel->nChannel, ReadBoundedText(pChannel->pszName).c_str());
    } else {
        return;
    }
    UpdataShowInfo();
}

namespace {

// A play state's text: the table's DVD.lng text, "X" and the speed after
// the fast states 3 and 4 when bSpeed; empty outside the table.
CKVTString PlayStateText(CKVTPage& page, int nText, int nState, bool bSpeed, int nSpeed) {
    CKVTString text;
    if (nText == kNoText) return text;
    text = page.GetLanguageFileText(DVD_LANGUAGE, nText).c_str();
    if ((nState == 3 || nState == 4) && bSpeed)
        text.Format(u"%sX%d", page.GetLanguageFileText(DVD_LANGUAGE, nText).c_str(), nSpeed);
    return text;
}

// The track of a disc or virtual disc: "<Track> 3/12 ", "<Track> " for a
// negative track, "<Track> 3 " without a count.
CKVTString DiscTrackText(CKVTPage& page, int nCurrent, int nCount) {
    CKVTString caption(page.GetLanguageFileText(DVD_LANGUAGE, 24).c_str()), text;
    if (nCount >= 1) text.Format(u"%s %d/%d ", caption.GetBuffer(), nCurrent, nCount);
    else if (nCurrent < 0) text.Format(u"%s ", caption.GetBuffer());
    else text.Format(u"%s %d ", caption.GetBuffer(), nCurrent);
    return text;
}

}  // namespace

void CKVTOverlayView::OnDVDInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_DVD_PLAYSTATE) {
        const DVDPLAYSTATE* pState = reinterpret_cast<const DVDPLAYSTATE*>(lParam);
        m_strMedia1 = PlayStateText(*this, StateText(kDiscStateTexts, pState->nState), pState->nState,
                                    pState->nSpeed != 0, pState->nSpeed);
    } else if (uCode == WPARAM_DVD_PLAYINFO) {
        const DVDPLAYINFO* pInfo = reinterpret_cast<const DVDPLAYINFO*>(lParam);
        m_strMedia2 = DiscTrackText(*this, pInfo->nCurrent, pInfo->nTotal);
        m_strMedia3.Empty();
    } else {
        return;
    }
    UpdataShowInfo();
}

void CKVTOverlayView::OnCDCInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_CHANGER_PLAYSTATE) {
        const CHANGERPLAYSTATE* pState = reinterpret_cast<const CHANGERPLAYSTATE*>(lParam);
        if (!pState) return;
        const int nText = StateText(kChangerStateTexts, pState->nState);
        if (nText == kNoText) m_strMedia1 = u" ";
        else m_strMedia1 = PlayStateText(*this, nText, pState->nState, pState->nSpeed != 0, pState->nSpeed);
    } else if (uCode == WPARAM_CHANGER_PLAYINFO || uCode == WPARAM_CHANGER_PLAYTIME) {
        if (const CHANGERPLAYINFO* pInfo = reinterpret_cast<const CHANGERPLAYINFO*>(lParam)) {
            const std::u16string track = GetLanguageFileText(DVD_LANGUAGE, 24);
            CKVTString trackText, discText;
            if (pInfo->nTotalTracks == 0) trackText.Format(u" %s %d ", track.c_str(), pInfo->nTrack);
            else if (pInfo->nTotalTracks != -1)
                trackText.Format(u" %s %d/%d", track.c_str(), pInfo->nTrack, pInfo->nTotalTracks);
            if (pInfo->nDisc != -1)
                discText.Format(u"%s %d ", GetLanguageFileText(DVD_LANGUAGE, 25).c_str(), pInfo->nDisc);
            m_strMedia2.Format(u"%s %s", discText.GetBuffer(), trackText.GetBuffer());
        }
    } else {
        return;
    }
    UpdataShowInfo();
}

// The work status is shown by the next composition.
void CKVTOverlayView::OnDVDVirtInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_DVDVIRT_WORKSTATUS) {
        const DVDVIRTWORKSTATUS* pStatus = reinterpret_cast<const DVDVIRTWORKSTATUS*>(lParam);
        const int nText = StateText(kVirtualDiscStateTexts, pStatus->nStatus);
        if (nText != kNoText)
            m_strMedia1 = PlayStateText(*this, nText, pStatus->nStatus, pStatus->nSpeed != -1, pStatus->nSpeed);
        else if (pStatus->nStatus == 7 || pStatus->nStatus == 8)
            m_strMedia1.Empty();
    } else if (uCode == WPARAM_DVDVIRT_PROGRESS || uCode == WPARAM_DVDVIRT_TIME) {
        const DVDVIRTPROGRESS* pProgress = reinterpret_cast<const DVDVIRTPROGRESS*>(lParam);
        m_strMedia2 = DiscTrackText(*this, pProgress->nTrack, pProgress->nTotalTracks);
        m_strMedia3.Empty();
        UpdataShowInfo();
    }
}

void CKVTOverlayView::OnIpodInfo(UINT uCode, LPARAM lParam) {
    if (!lParam) return;
    if (uCode == WPARAM_IPOD_PLAYSTATE) {
        const int nState = reinterpret_cast<const IPODPLAYSTATE*>(lParam)->byState;
        const int nText = StateText(kIpodStateTexts, nState);
        if (nState == kIpodNoDeviceState) m_strMedia1.Format(u"%s iPod", GetLanguageFileText(DVD_LANGUAGE, nText).c_str());
        else m_strMedia1 = PlayStateText(*this, nText, nState, false, 0);
    } else if (uCode == WPARAM_IPOD_PLAYINFO) {
        const IPODPLAYINFO* pInfo = reinterpret_cast<const IPODPLAYINFO*>(lParam);
        const std::u16string track = GetLanguageFileText(DVD_LANGUAGE, 24);
        if (pInfo->nTracks) m_strMedia2.Format(u"%s %d/%d", track.c_str(), pInfo->nTrack, pInfo->nTracks);
        else if (pInfo->nTrack) m_strMedia2.Format(u"%s %d", track.c_str(), pInfo->nTrack);
        else m_strMedia2.Format(u"%s ", track.c_str());
        m_strMedia3.Empty();
    } else {
        return;
    }
    UpdataShowInfo();
}

void CKVTOverlayView::OnTVInfo(UINT uCode, LPARAM lParam) {
    const int nValue = static_cast<int>(lParam);
    switch (uCode) {
    case WPARAM_TV_STATE: {
        const int nText = nValue == 0 ? 13 : nValue == 2 ? 15 : nValue == 3 ? 16 : kNoText;
        if (nText == kNoText) m_strMedia1.Empty();
        else m_strMedia1.Format(u"%s ", GetLanguageFileText(nText == 15 ? u"Tv.lng" : TV_LANGUAGE, nText).c_str());
        break;
    }
    case WPARAM_TV_CHANNEL:
        if (nValue) m_strMedia2.Format(u"%d", nValue);
        else m_strMedia2 = u"--";
        break;
    case WPARAM_TV_NAME:
        m_strMedia3 = ReadBoundedText(reinterpret_cast<const WCHAR*>(lParam)).c_str();
        break;
    default:
        break;
    }
    UpdataShowInfo();
}
