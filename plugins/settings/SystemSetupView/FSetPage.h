// The factory settings page (sub page 5): the factory settings parser's
// toggles ("KVTFSettingParse.dll"), up to 32 check boxes with a caption, a
// text colour, a key and a state each, two pages of 16 in a grid of 2
// columns by 8 rows. The parser alone decides whether the page is unlocked
// (code 4): locked, it shows a message and one button, whose key 76 goes to
// the settings parser; unlocked, the frame and the toggles of the page shown,
// with two page buttons when more than 16 toggles are in use. A toggle's key
// goes to the factory parser, and its release reads every state back. The
// page stores nothing itself.
#pragma once

#include <vector>

#include "KVTFSettingParser.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SETTING_FACTORYTOGGLE1 = 1746,  // toggles 0-31: 1746-1777
    IDC_SETTING_FACTORYFRAME = 1785,
    IDC_SETTING_FACTORYPAGE1 = 1787,    // toggles 0-15
    IDC_SETTING_FACTORYPAGE2 = 1788,    // toggles 16-31
    IDC_SETTING_FACTORYLOCKTEXT = 1899,
    IDC_SETTING_FACTORYUNLOCK = 1900,
};
#define SETTING_FACTORY_SKIN u"SettingFactory.KSkin"
// The locked view's message and button caption, of "SettingLang.lng".
#define SETTING_FACTORY_LOCK_TEXT 75
#define SETTING_FACTORY_UNLOCK_TEXT 76
// The button's key, a settings parser key.
#define SETTING_FACTORY_UNLOCK_KEY 76
// The toggles a page of the grid shows.
#define FSETTING_PAGE_TOGGLES 16

class CKVTFSetPage : public CKVTSettingSubPage {
public:
    CKVTFSetPage();

    // Binds the factory parser (0, and no controls, without it), then the base's.
    BOOL InitPage() override;
    // When shown, the title and the locked view's texts; then the base's.
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // Toggle keys to the factory parser (a release reads the states back),
    // the page buttons; 1900 and other controls through the base.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The factory parser's reports to OnSettingInfo; every other message is
    // ignored. 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The controls, built in the locked view.
    BOOL CreateCtrls() override;
    // The factory parser's codes: states, count, a toggle, the lock.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

    // Shows page 0 or 1 of the toggles in use (count), with the page buttons
    // when more than 16 are.
    void UpdataTabPage(int nPage, int nCount);

private:
    // The parser's states (all off without IKVTFSettingEx).
    void ReadStates(int32_t (&states)[FSETTING_TOGGLES]);
    // Every toggle's mark from the states.
    void ShowStates(const int32_t* pStates);
    // The states read back and shown.
    void RefreshStates();
    // Toggle i's colour and caption on its control, and its key, from its record.
    void ApplyButton(IKVTCtrlBase& toggle, int i, const FSETTINGBUTTON& button);

    std::vector<IKVTCtrlBase*> m_vtToggles;  // the toggles made, in order (the framework owns them)
    int m_nToggleCount = 0;                  // toggles in use
    int m_bUnlocked = 0;                     // the last code 4 value; 0 locked
    // The factory parser, after the members its handlers use.
    plat::ComPtr<IKVTFSettingEx> m_fsettingEx;
    CKVTParserLink<IKVTFSetting> m_fsetting;
};
