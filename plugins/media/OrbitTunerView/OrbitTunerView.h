// The satellite radio page (page id 11): the band, the channel number and
// name, six preset buttons and the receiver's state line. Every key goes to
// the satellite radio parser (a host key to the host); the page keeps no
// receiver state of its own.
#pragma once

#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTSatRadioParser.h"

#define PAGEID_ORBITTUNER 11

#define IDC_SAT_BACKGROUND 2831
#define IDC_SAT_BAND 2816
#define IDC_SAT_BUTTON2 2818
#define IDC_SAT_BUTTON3 2819
#define IDC_SAT_BANDLABEL 2822
#define IDC_SAT_NUMBER 2823  // only from the layout
#define IDC_SAT_PRESET1 2824  // presets 1-6: 2824-2829
#define IDC_SAT_CHANNEL 2830
#define IDC_SAT_STATE 2832

class CKVTOrbitTunerView : public CKVTPage {
public:
    CKVTOrbitTunerView();
    // Lets the receiver go (Detach); the parser goes with its link.
    ~CKVTOrbitTunerView() override;

    // The parser bound first, then the controls, then every item asked for;
    // TRUE.
    BOOL InitPage() override;
    // Deletes the page object, without the framework's closing; TRUE.
    BOOL ClosePage() override;
    BOOL InitLanguage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_KVTSATRADIOINFO; 1 for every message.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

protected:
    void OnSatRadioWorkState(LPARAM lState);
    void OnSatRadioInfo(const SATRADIOINFO* pInfo);
    void OnSatRadioYcInfo(const SATRADIOPRESETS* pPresets);

private:
    CKVTParserLink<IKVTSatRadio> m_satRadio;
};
