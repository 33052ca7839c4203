// The sound settings page (sub page 15), on the sound page's files
// ("Audio.xml", "Audio.lng", "Gongfang.KSkin"). Two views, switched by the
// check box 4832: the levels (a row of level columns, each a display-only
// bar between two step buttons with a value and a name, two switches and the
// effect selector) and the sound field (a point pad framed by four arrows
// whose marker shows balance and fader, and an extra switch). Every value
// belongs to the audio parser: the page shows what it reports, sends its
// buttons to it as keys and a level bar's final position with SetValue.
// Which items show, the bars' ranges and the field's steps come from the
// parser's attribute records.
#pragma once

#include "KVTCommRecords.h"
#include "KVTParserLink.h"
#include "KVTSetAudioParser.h"
#include "KVTSoundItems.h"
#include "SystemSetupView.h"

#define IDC_SOUND_EXTRASWITCH 4831  // of the layout file only: the sound field's extra switch

// Entries of m_bFunAudioInfo beyond the items' own (0-17).
enum : int {
    AUDIOFUN_SECONDVIEW = 18,  // the view switch stays without a sound field
    AUDIOFUN_FIELD = 19,       // the sound field exists
    AUDIOFUN_EXTRASWITCH = 20,
    AUDIOFUN_ENTRIES = 26,
};

class CKVTAudioSetPage : public CKVTSettingSubPage {
public:
    // Page 17, sub page 15, the sound page's files; the sound field present
    // until the parser says otherwise.
    CKVTAudioSetPage();
    // Unregisters from the audio parser and releases it.
    ~CKVTAudioSetPage() override;

    // The audio parser bound and registered, then the settings base's (the
    // controls), the pad's colour, the switches left to the parser, the menu
    // button highlighted, every item asked for. TRUE.
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    // The controls' texts of "Audio.lng"; the effect preset asked again.
    BOOL InitLanguage() override;
    // Button states of the page's own controls as keys, the view switch, a
    // level bar let go (WM_VSCROLL); the menu's arrows and every other
    // message to the settings base.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // WM_KVTSETAUDIOINFO to OnKVTSetAudioInfo; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The controls when the layout gives none.
    BOOL CreateCtrls() override;

    // View 0 the levels, any other the sound field.
    virtual void UpdateTabPage(int nView);
    // The level columns placed, the switches and the effect selector shown
    // or hidden, by the items present.
    virtual void MoveAudioCtrls();

    // A report of the audio parser: an item's value, or a record valid
    // during the call (224, 0xE001); 0.
    LRESULT OnKVTSetAudioInfo(UINT uCode, LPARAM lParam);
    void UpdateAudioAllAtbuInfo(STAUDIOATBU info);
    void UpdateAudioAllAtbuInfoEx(STAUDIOATBUEX info);
    void UpdateAudioYinXiao(long lPreset);
    void InitCheckBoxCtrls();

private:
    // The field's (n + 1)^2 points appended to the pad, row by row.
    void BuildField(int nSteps);
    // The marker on point (m_nFieldX, m_nFieldY) of the newest set.
    void SelectFieldPoint();
    void InvalidateField();
    // The columns' sizes, from the templates 4608, 4610, 4612 at the first
    // call (a missing or empty one: the defaults), kept from then on.
    void TakeTemplateSizes();

    BYTE m_bFieldTab = 0;
    int m_nGridSize = 0;
    int m_nFieldX = 0;
    int m_nFieldY = 0;
    int m_bFunAudioInfo[AUDIOFUN_ENTRIES] = {};
    BYTE m_byValues[SOUND_SETTINGS] = {};
    RECT m_rcFieldBk;
    RECT m_rcFieldPad;
    int m_nPadPoints = 0;      // the points given to the pad
    int m_nFieldFirst = 0;     // the first point of the newest set
    bool m_bTemplates = false;  // the sizes below are taken
    SIZE m_szButton = {};
    SIZE m_szBar = {};
    int m_nValueHeight = 0;
    CKVTParserLink<IKVTSetAudio> m_setAudio;
};
