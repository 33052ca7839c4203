// The AM/FM radio page (page id 2): the station (band, frequency, programme
// service name, programme type, radio text, stereo and local reception, the
// RDS switches), six presets, the tuner scale the user drags to tune and the
// pop-up list of the RDS programme types. Everything it shows comes from the
// radio parser; keys go to the radio parser, the audio button's to the audio
// parser, host keys to the host.
#pragma once

#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRadioParser.h"
#include "KVTSetAudioParser.h"

#define PAGEID_TUNER 2

#define IDC_TUNER_BAND 512
#define IDC_TUNER_AMS 513
#define IDC_TUNER_AF 516
#define IDC_TUNER_TA 517
#define IDC_TUNER_PTYPANEL 518  // 518 and 519 go with the PTY list: its panel
#define IDC_TUNER_PTYCLOSE 519  // and its close key
#define IDC_TUNER_LOCAL 520
#define IDC_TUNER_BANDCHECK 521
#define IDC_TUNER_PRESET1 522   // presets 1-6: 522-527
#define IDC_TUNER_STEREO 528
#define IDC_TUNER_PSLINE 529
#define IDC_TUNER_PTYLABEL 530
#define IDC_TUNER_FREQ 531
#define IDC_TUNER_BANDLABEL 532
#define IDC_TUNER_UNIT 533
#define IDC_TUNER_SEEKDOWN 535
#define IDC_TUNER_SEEKUP 536
#define IDC_TUNER_AUDIO 537
#define IDC_TUNER_PTY 538
#define IDC_TUNER_SCALE 540
#define IDC_TUNER_PTYSWITCH 542
#define IDC_TUNER_PTYLIST 544
#define IDC_TUNER_AMFM 545
#define IDC_TUNER_STATUS 547
#define IDC_TUNER_RADIOTEXT 548

// The page's window timers on the host window.
#define TUNER_PTYLIST_TIMER KVT_PAGE_TIMER(PAGEID_TUNER, 1)  // 5000 ms: hides the PTY list
#define TUNER_STATE_TIMER KVT_PAGE_TIMER(PAGEID_TUNER, 2)    // 500 ms while the status is 3

class CKVTTunerView : public CKVTPage {
public:
    CKVTTunerView();
    // Kills both timers; then the radio parser goes, then the audio parser.
    ~CKVTTunerView() override;

    // The controls of the layout, the PTY list filled, the scale set up, the
    // parsers bound and asked for their state; TRUE.
    BOOL InitPage() override;
    // Deletes the page object (no framework closing); TRUE.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_KVTRADIOINFO; 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A touch on the open PTY list holds it open; its release gives it 5 s.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    // Every control comes from the layout.
    BOOL CreateCtrls() override;

protected:
    void OnKVTRadioInfo(UINT uCode, LPARAM lValue);
    // "RT:" and the text on the radio text label, the text alone on another
    // control; an empty text empties it. Nothing for a null control or text.
    void SetKvtCtrlTextCh(IKVTCtrlBase* pCtrl, const WCHAR* lpszText);
    // Disables preset button index (0-5) and enables the others; any other
    // index enables all six.
    void SetYucunFocus(int nIndex);
    void ShowPtyList(int nShow);
    void ShowRDS(int nShow);
    void UpdateRadioRtInfo(const WCHAR* lpszText);

private:
    void OnStation(const RADIOSTATIONINFO* pInfo);
    void OnPresets(const RADIOPRESETINFO* pPresets);
    void OnRdsFlags(const RADIORDSFLAGS* pFlags);
    void OnRegion(int nRegion);
    void OnRanges(const RADIORANGES* pRanges);
    void OnState(int nState);
    void ShowBandImage(int nBandKind, int nBand);
    void ArmPtyListTimer();
    void KillPtyListTimer();
    bool InPtyListArea(POINT pt);
    // Both window timers' callback (through the plug-in's page object).
    void OnTimer(UINT_PTR uTimerID);

    UINT_PTR m_uStateTimer = 0;
    UINT_PTR m_uPtyListTimer = 0;
    int m_bShowPtyList = 0;
    // Last, the audio parser first: the radio parser goes first.
    CKVTParserLink<IKVTSetAudio> m_setAudio;
    CKVTParserLink<IKVTRadio> m_radio;
};
