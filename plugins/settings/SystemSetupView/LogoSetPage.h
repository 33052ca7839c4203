// The car-logo page (sub page 12): the car logos the unit can show at start-up
// and on the home page, in grid pages of fifteen cells (three rows of five):
// first the built-in logos of "CarLogos.kskin" the settings parser offers
// (its table, item 14), then the user's own pictures: the logo saved last
// and the screen-sized bitmaps a search thread finds in the card's
// "CarLogos" folder (PictureSearch.h). Up and down turn the grid pages, a
// disabled slider shows which one is shown, OK saves the selected logo:
// Logo.cfg (which the home page reads), the logo bitmaps and the boot-logo
// store of the boot-logo loader (framework/KVTBootLogoLoader.h). A notice
// shows for three seconds when the parser reports it (item 19).
//
// The search's end reaches the page on the user-interface thread through a
// message window of the page's own; the destructor stops and waits for the
// thread and destroys the window with what it was posted.
#pragma once

#include <string>

#include "KVTBootLogoLoader.h"
#include "KVTCellGrid.h"
#include "KVTCommRecords.h"
#include "KVTNotifyWindow.h"
#include "PageNotice.h"
#include "PictureSearch.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SETTING_LOGOUP = 1789,
    IDC_SETTING_LOGODOWN = 1790,
    IDC_SETTING_LOGOOK = 1791,
    IDC_SETTING_LOGOPANEL = 1792,
    IDC_SETTING_LOGONOTICE = 1793,
    IDC_SETTING_LOGOCELL = 1794,  // the cells 1794-1808, row by row
    IDC_SETTING_LOGOFRAME = 1814,
    IDC_SETTING_LOGOSLIDER = 1890,
};
#define SETTING_LOGO_SKIN u"SettingLogo.KSkin"
// The built-in logos' package (the home page's too).
#define CAR_LOGO_SKIN u"CarLogos.kskin"
// The Logo.cfg value of the user's own logo.
#define LOGOCFG_CUSTOM 104
// The notice's text of "SettingLang.lng".
#define SETTING_LOGO_NOTICE_TEXT 47
// The notice's text when the logo chosen was not saved.
#define SETTING_LOGO_NOTSAVED_TEXT 81

class KVTLogoSetPage : public CKVTSettingSubPage {
public:
    // Page 17, sub page 12; the loader created; the page is the one the
    // notice timer reaches.
    KVTLogoSetPage();
    // Stops the search (its thread waited for at most 2000 ms), kills the
    // notice timer.
    ~KVTLogoSetPage() override;

    // The base's (controls made), the package's image count, the logo table
    // asked for, the search started; the base's result.
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // The release of up, down, OK or the notice; then the base's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A touch on a shown cell selects its logo; then the base's.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL CreateCtrls() override;
    // The logo table (14) and the notice (19).
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

    // The search thread's work: the logo saved last, then the card's
    // bitmaps; its end posted to the window hNotify.
    static void ProcSearchLogo(CKVTPictureList& list, HWND hNotify);

private:
    static constexpr int kCells = 15;

    // The loader by its program id after its library registered it; 1 when
    // it was made (no second try).
    int CreateLogoLoader();
    // Logo.cfg's value: the leading digits of its first entry; 0 without
    // them, beyond an int, or without the file.
    static int ReadLogoCfg();
    // Logo.cfg's value for a logo: 104 for one not below the logo count.
    int CfgValue(int nLogo) const;
    // Stores the logo's value in Logo.cfg; empty, or why it was not stored.
    std::string WriteLogoCfg(int nValue);
    // The selected logo saved: Logo.cfg, the bitmaps, the boot logo; what
    // was not saved is said on the page (the notice) and on standard error,
    // a logo saved whole is told to the host (command 14). 0.
    int SaveCurLogo();
    // The logo data written to Logo.bmp (and for the user's own logo to
    // DefineLogo.bmp); a file that cannot be written keeps what it held.
    // Empty, or why a file was not written.
    std::string WriteLogoFiles(const std::vector<BYTE>& data, bool bCustom) const;

    void OnLogoTable(const LOGOTABLEINFO& table);
    // Shows grid page n: the slider, the cells' logos; cells beyond the
    // logos hide.
    void TurnLogoPage(int n);
    // Cell nCell's image for entry q (a card picture's thumbnail kept in
    // m_pThumbs); false when it does not load.
    bool LoadCell(int q, int nCell, plat::ComPtr<IKVTImage>& image);
    // The frame around the position's cell, or nowhere when the position is
    // on another grid page.
    void MoveSelectFrame(int nPosition);
    // The notice with text nText for 3 seconds.
    void ShowNotice(int nText);
    void OnNoticeTimer(UINT_PTR idEvent);
    // On the user-interface thread: the search has ended (bSavedListed: the
    // logo saved last is its first entry).
    void OnSearchDone(bool bSavedListed);
    friend class CKVTNotifyWindow<KVTLogoSetPage>;
    bool OnNotify(UINT uMsg, WPARAM wParam, LPARAM lParam);

    // Logos offered: the enabled built-in ones, then the custom ones.
    int Total() const;
    int LastPage() const;

    plat::ComPtr<IBootLogoLoader> m_pIBootLogoLoader;
    std::u16string m_strLogoPackage;  // "CarLogos.kskin" of the program folder
    int m_nLogoCount = 0;             // the loader's built-in logos
    int m_iCurIndex = 0;              // the selected position
    LOGOTABLEINFO m_logoTable = {};
    int m_nArrayLogoItem[LOGOTABLE_ENTRIES];  // the enabled logos in table order
    int m_nEnabledCount = 0;
    int m_nPackageImages = 0;
    int m_nSecondResult = 0;  // OpenLogoPackage's second result, kept unused
    CKVTPageNotice m_notice{IDC_SETTING_LOGONOTICE};
    int m_nCurPage = 0;
    int m_nCustomPresent = 0;  // the logo saved last is the first custom entry
    // Logo.cfg names the user's own logo, which the search has not listed yet
    // and the user has chosen nothing since: listed, it is selected.
    bool m_bOwnLogoAwaited = false;
    CKVTCellGrid m_grid;
    plat::ComPtr<IKVTImage> m_pThumbs[kCells];
    CKVTNotifyWindow<KVTLogoSetPage> m_notify;  // the search posts its end here
    // Last: stopped before the members above go.
    CKVTPictureSearch m_search;
};
