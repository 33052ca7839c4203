/*
 * Builds a line of text from three strings and asks a media source for its playing state. The
 * RequestPlaying overloads choose the requests by the source's interface type, and each ignores a
 * null source.
 */
#include "KVTMediaLine.h"

namespace kvtpage {

CKVTString MediaLine(const CKVTString& str1, const CKVTString& str2, const CKVTString& str3) {
    CKVTString line;
    // Empty parts keep their spacing: "A", "" and "C" give A, six spaces, then C.
    line.Format(u"%s    %s  %s", str1.GetBuffer(), str2.GetBuffer(), str3.GetBuffer());
    return line;
}

void RequestPlaying(IKVTRadio* pRadio) {
    if (pRadio) pRadio->RequestInfo(WPARAM_RADIO_CURSTATION);
}

void RequestPlaying(IKVTSatRadio* pRadio) {
    if (pRadio) pRadio->RequestInfo(WPARAM_SATRADIO_ALLITEMS);
}

// The disc, iPod and changer sources need two requests, since play state or progress and play
// information are asked for separately.
void RequestPlaying(IKVTDvdNew* pDisc) {
    if (!pDisc) return;
    pDisc->RequestInfo(WPARAM_DVD_PLAYSTATE, 0);
    pDisc->RequestInfo(WPARAM_DVD_PLAYINFO, 0);
}

void RequestPlaying(IKVTDvdVirt* pDisc) {
    if (!pDisc) return;
    pDisc->RequestInfo(WPARAM_DVDVIRT_WORKSTATUS);
    pDisc->RequestInfo(WPARAM_DVDVIRT_PROGRESS);
}

void RequestPlaying(IKVTIPodNew* pIpod) {
    if (!pIpod) return;
    pIpod->RequestInfo(WPARAM_IPOD_PLAYINFO);
    pIpod->RequestInfo(WPARAM_IPOD_PLAYSTATE);
}

void RequestPlaying(IKVTCdc* pChanger) {
    if (!pChanger) return;
    pChanger->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, 0);
    pChanger->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYINFO, 0);
}

}  // namespace kvtpage
