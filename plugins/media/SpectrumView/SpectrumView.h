// The spectrum page (page id 241): a 13-band spectrum of the sound that plays,
// the current source's name and three lines about it (track or band, play
// state or frequency, time or unit). The audio parser reports the levels,
// the drawing style and the current source; the lines come ready-made from
// the audio parser, or the page composes them from the messages of the
// source's own parser, of the nine it binds.
#pragma once

#include "KVTArmPlayParser.h"
#include "KVTCdcParser.h"
#include "KVTCommRecords.h"
#include "KVTDvdNewParser.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"
#include "KVTMcuCommParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRadioParser.h"
#include "KVTSatRadioParser.h"
#include "KVTSetAudioParser.h"
#include "KVTString.h"

#include <vector>

#define PAGEID_SPECTRUM 241

#define IDC_PINPU_BACKGROUND 5889
#define IDC_PINPU_SPECTRUM 5890
#define IDC_PINPU_INFO 5891     // the three lines on one
#define IDC_PINPU_LINE2 5892    // only from the layout
#define IDC_PINPU_LINE3 5893    // only from the layout
#define IDC_PINPU_EQ 5894
#define IDC_PINPU_STYLE 5895
#define IDC_PINPU_TOUCH 5896    // the touch key over the spectrum
#define IDC_PINPU_SOURCE 5897   // the source's name; only from the layout

class CKVTSpectrumView : public CKVTPage {
public:
    CKVTSpectrumView();

    // Binds the nine parsers, registers with those that exist, makes the
    // controls and asks the audio parser for the levels, the lines' origin,
    // the style and the source; TRUE.
    BOOL InitPage() override;
    // Closes the page the framework's way, then deletes the page object.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    // WM_BTNSTATE only: host keys to the host, the EQ key to the audio
    // parser; 1 for every other message.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Audio reports always, a device's only while the page composes the lines
    // and that device is the current source; 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

    void InitPinpuCtrls();
    // The lines on the information labels.
    void UpdataShowInfo();
    void OnKVTPinpuInfo(UINT uCode, LPARAM lParam);
    void OnRadioInfo(UINT uCode, LPARAM lParam);
    void OnSatRadioInfo(UINT uCode, LPARAM lParam);
    void OnDVDInfo(UINT uCode, LPARAM lParam);
    void OnCDCInfo(UINT uCode, LPARAM lParam);
    void OnDVDVirtInfo(UINT uCode, LPARAM lParam);
    void OnIpodInfo(UINT uCode, LPARAM lParam);
    void OnArmPlayInfo(UINT uCode, LPARAM lParam);
    void OnMcuCommInfo(UINT uCode, LPARAM lParam);

    // Set by an iPod report without a valid track; plug-in wide, so that a
    // page made again starts with the flag the last one left.
    static int m_bTrackInvalid;

private:
    // Runs f on each parser link, in binding order.
    template <class F>
    void ForEachParser(F f) {
        f(m_setAudio);
        f(m_dvdNew);
        f(m_dvdVirt);
        f(m_radio);
        f(m_satRadio);
        f(m_iPodNew);
        f(m_cdc);
        f(m_mcuComm);
        f(m_armPlay);
    }
    // Text n of a language file (null: the page's own "DVD.lng"), copied.
    CKVTString Text(int nIndex, LPCWSTR lpszFile = nullptr);
    // Line 2 = text n ("state text n").
    void StateText(int nIndex);
    // Line 2 = text n, followed by "X" and the speed when the speed is not
    // nNoSpeed.
    void SpeedText(int nIndex, int nSpeed, int nNoSpeed);
    // The track caption: "%s %d/%d " of text 24 and both numbers, or "%s %d "
    // of the current one alone.
    CKVTString TrackText(int nCurrent, int nTotal, bool bWithTotal);
    void OnCarPlayerInfo(LPARAM lParam, bool bState, bool bPlayInfo, bool bTime);
    void NoMediumLines();
    void ShowSource(int nSource);

    std::vector<int> m_vecLevels;  // the band levels last sent to the spectrum
    int m_bShowSourceInfo = 1;     // non-zero: the page composes the lines
    int m_nCurSource = 0;
    CKVTString m_strInfo1, m_strInfo2, m_strInfo3;
    int m_nIpodState = 4;

    // Last, in the reverse of binding order: each unregistered and released
    // in binding order before the members its handlers use go.
    CKVTParserLink<IKVTArmPlay> m_armPlay;
    CKVTParserLink<IKVTMcuComm> m_mcuComm;
    CKVTParserLink<IKVTCdc> m_cdc;
    CKVTParserLink<IKVTIPodNew> m_iPodNew;
    CKVTParserLink<IKVTSatRadio> m_satRadio;
    CKVTParserLink<IKVTRadio> m_radio;
    CKVTParserLink<IKVTDvdVirt> m_dvdVirt;
    CKVTParserLink<IKVTDvdNew> m_dvdNew;
    CKVTParserLink<IKVTSetAudio> m_setAudio;
};
