// The language page (sub page 8): the user-interface languages the host
// offers, one a row, six rows on one page or four a page with page buttons
// when there are more; the chosen language's row is marked (disabled).
// Touching a row chooses its language; one second after the last touch the
// host switches the unit's language (SetLanguage) and the microcontroller is
// told the language's number: its position in "CountryName.lng".
#pragma once

#include <vector>

#include "SystemSetupView.h"

enum : UINT {
    IDC_LANGSET_BACK = 1883,       // the list area's background
    IDC_LANGSET_ROW0 = 1884,       // rows 1884-1889
    IDC_LANGSET_FLAG0 = 1655,      // language j's flag button, 1655 + j, never shown
    IDC_LANGSET_FLAGLAST = 1704,   // the last flag id a touch chooses by
    IDC_LANGSET_PREV = 1651,
    IDC_LANGSET_NEXT = 1652,
};
#define LANGSET_SKIN u"SettingLang.KSkin"
#define LANGSET_FLAG_SKIN u"guoqi.KSkin"
#define LANGSET_NUMBER_FILE u"CountryName.lng"
#define LANGSET_NUMBER_SECTION u"CountryName"
#define LANGSET_TIMER_MS 1000
#define LANGSET_PAGE_NOTICE 1003  // IKVTPageNotify: the language page is up
#define COMMCMD_LANGUAGENUMBER 3  // SendCommCmd: the language's number to the microcontroller

class CKVTLangSetPage : public CKVTSettingSubPage {
public:
    // Reads "CountryName.lng" (GetAllLanguage); needs no interface.
    CKVTLangSetPage();
    // Kills a pending language timer, withdraws the page's callback from the
    // communication object it registered with.
    ~CKVTLangSetPage() override;

    // Id 0 with a control manager: kept (with a reference) for the flags.
    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    // Registers for the communication object's events, tells the host the
    // language page is up and reads its languages, then the base's.
    BOOL InitPage() override;
    // The title when shown, then the base's.
    BOOL ShowPage(BOOL bShow) override;
    // Page buttons and rows (WM_COMMAND), then the base's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The host's language (WM_KVTCOMMINFO 16) moves the shown page; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;

    // Fills m_vtMcuLang from "CountryName.lng": each key's value, the key
    // itself when the value cannot be read.
    void GetAllLanguage();
    // The number of the country's flag image in "guoqi.KSkin"; -1 without
    // the control manager or its IKVTSkinIndex.
    int GetCountryNameIndex(const WCHAR* lpszCountry);

private:
    // The rows of the page holding m_nShowBtnsIdx, the chosen one marked.
    void MoveLangBtns();
    // Tells the microcontroller every number of the current language.
    int SendLangIndexToMcu();
    // Chooses language j and (re)arms the one-second timer.
    void ChooseLanguage(int j);
    void KillLangTimer();
    // Whether more languages than one page of six rows holds.
    bool Paged() const { return m_vtPCtrlFlags.size() > kRows; }
    // The language timer: the chosen language made the host's and sent to
    // the microcontroller (another id: nothing).
    void OnSetLanguageTimer(UINT_PTR idEvent);

    static constexpr size_t kRows = 6;
    static constexpr size_t kPagedRows = 4;

    plat::ComPtr<ICtrlManger> m_pCtrlManager;
    KVTTextList m_vtLangName;
    KVTTextList m_vtCountryName;
    WCHAR m_szCurLanguage[MAX_PATH] = {};
    WCHAR m_szFlagSkin[MAX_PATH] = {};
    std::vector<IKVTCtrlBase*> m_vtPCtrlFlags;
    int m_nShowBtnsIdx = 0;
    UINT_PTR m_uLangTimer = 0;
    int m_nSelLangIdx = 0;
    LPARAM m_nLastLangCode = -1;
    int m_nCurPage = 0;
    KVTTextList m_vtMcuLang;
    // The communication object the page's callback is registered with.
    plat::ComPtr<IKVTCommNew> m_registeredComm;
};
