// The wallpaper page (sub page 13): the wallpapers the unit offers as a grid
// of six thumbnails, two rows of three, with previous-page, next-page and
// save buttons. Offered are, in this order, the images of "Wallpaper.KSkin"
// (thumbnails from "WallpaperMini.KSkin") and the screen-sized pictures a
// search thread finds on the storage card (PictureSearch.h), the one saved
// last first. Saving stores the choice in the registry ("WallPaper",
// "WallPaperIndex"), copies a card picture into flash and tells the host
// (WM_KVTWALLPAPERCHANGED); showing it is the host's business. A wallpaper
// that was not saved is said over the grid for 3 seconds (and on standard
// error).
#pragma once

#include <string>

#include "KVTCellGrid.h"
#include "PageNotice.h"
#include "PictureSearch.h"
#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SETTING_BKPREV = 1816,
    IDC_SETTING_BKNEXT = 1817,
    IDC_SETTING_BKSET = 1818,
    IDC_SETTING_BKCELL = 1820,  // the cells 1820-1825
    IDC_SETTING_BKFRAME = 1840,
    IDC_SETTING_BKNOTICE = 1841,  // the wallpaper was not saved
};
// The notice's text of "SettingLang.lng".
#define SETTING_BKGROUND_NOTSAVED_TEXT 82
#define WALLPAPER_SKIN u"Wallpaper.KSkin"
#define WALLPAPER_MINI_SKIN u"WallpaperMini.KSkin"
#define SETTING_BKGROUND_SKIN u"SettingBkground.KSkin"

class CKVTBkgroundSetPage : public CKVTSettingSubPage {
public:
    CKVTBkgroundSetPage();
    // Stops the search (its thread waited for at most 2000 ms); the
    // thumbnails go.
    ~CKVTBkgroundSetPage() override;

    // The skin wallpapers counted, the base's (controls made), the search
    // started, the first grid page loaded; the base's result.
    BOOL InitPage() override;
    BOOL ShowPage(BOOL bShow) override;
    // The release of previous, next, save or the notice; then the base's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A touch on a shown cell selects it; then the base's.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL CreateCtrls() override;

    // The search thread's work: the picture saved last, then the card's
    // pictures, then their thumbnails made ahead through the manager (none
    // without it).
    static void ProcSreachPic(CKVTPictureList& list, ICtrlManger* pManager);

private:
    static constexpr int kCells = 6;

    // Wallpapers offered: the skin's and the ones found so far.
    int Total() const;
    // Fills the cells from wallpaper index nFirst; cells beyond the total hide.
    void LoadPageImages(int nFirst);
    // Shows the grid page from nFirst with cell 0 selected.
    void TurnPage(int nFirst);
    // Stores the selected wallpaper and tells the host; one not stored is
    // said.
    void SaveWallpaper();
    // A card picture copied into flash; the path "WallPaper" names, empty when
    // a copy failed (why tells).
    std::u16string CopyCardPicture(const std::u16string& picture, std::string& why) const;
    void OnNoticeTimer(UINT_PTR idEvent);

    int m_nSelCell = 0;
    int m_nFirstIndex = 0;  // a multiple of 6
    int m_nSkinCount = 0;   // images of "WallpaperMini.KSkin"
    std::u16string m_strSkinPath;
    std::u16string m_strMiniSkinPath;
    CKVTThumbnails m_thumbnails;  // those made since the page showed
    CKVTCellGrid m_grid;
    plat::ComPtr<IKVTImage> m_pThumbs[kCells];
    CKVTPageNotice m_notice{IDC_SETTING_BKNOTICE};
    // Last: stopped before the members above go.
    CKVTPictureSearch m_search;
};
