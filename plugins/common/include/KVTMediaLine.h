// What the current source plays, as pages show it on one line: three short
// texts that the messages of the source's own parser keep up to date. A page
// hands each media message to its handler for the current source through a
// table of routes, and asks the parser of a new source for what it plays:
//
//   const kvtpage::MediaRoute<CMyPage> kRoutes[] = {
//       {WM_KVTRADIOINFO, SOURCE_RADIO, SOURCE_RADIO, &CMyPage::OnRadioInfo},
//       {WM_KVTDVDINFO, SOURCE_DISC1, SOURCE_DISC3, &CMyPage::OnDVDInfo},
//   };
//   kvtpage::RouteMediaMessage(*this, kRoutes, m_nCurSource, uMsg, uCode, lParam);
//   kvtpage::RequestPlaying(m_radio.Get());
//   SetCtrlWindowText(*this, IDC_LINE, kvtpage::MediaLine(m_str1, m_str2, m_str3));
#pragma once

#include "KVTCdcParser.h"
#include "KVTDvdNewParser.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"
#include "KVTRadioParser.h"
#include "KVTSatRadioParser.h"
#include "KVTString.h"

namespace kvtpage {

// The three texts on one line: "<1>    <2>  <3>".
CKVTString MediaLine(const CKVTString& str1, const CKVTString& str2, const CKVTString& str3);

// A media message and the page's handler of it while the current source lies
// from nFirst to nLast.
template <class Page>
struct MediaRoute {
    UINT uMsg;
    int nFirst, nLast;
    void (Page::*pfnHandler)(UINT uCode, LPARAM lParam);
};

// Hands the message to the handler of each route of that message whose
// sources hold nSource; a message of another source goes nowhere.
template <class Page, size_t N>
void RouteMediaMessage(Page& page, const MediaRoute<Page> (&routes)[N], int nSource, UINT uMsg, UINT uCode,
                       LPARAM lParam) {
    for (const MediaRoute<Page>& route : routes)
        if (route.uMsg == uMsg && nSource >= route.nFirst && nSource <= route.nLast)
            (page.*route.pfnHandler)(uCode, lParam);
}

// Asks a source's parser for what it plays, so that the texts fill at once;
// a null parser is asked nothing.
void RequestPlaying(IKVTRadio* pRadio);        // the current station
void RequestPlaying(IKVTSatRadio* pRadio);     // every item
void RequestPlaying(IKVTDvdNew* pDisc);        // the play state, then the play information
void RequestPlaying(IKVTDvdVirt* pDisc);       // the work status, then the progress
void RequestPlaying(IKVTIPodNew* pIpod);       // the play information, then the play state
void RequestPlaying(IKVTCdc* pChanger);        // the play state, then the play information

}  // namespace kvtpage
