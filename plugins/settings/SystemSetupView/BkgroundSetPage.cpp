#include "BkgroundSetPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTFlash.h"
#include "KVTHelpers.h"
#include "KVTMessages.h"
#include "KVTPathKeeper.h"
#include "SettingPages.h"
#include "UnitFile.h"

using kvtpage::CtrlRow;

namespace {

const int kNoImage = 10000;

// The cells' size.
const int kCellWidth = 158, kCellHeight = 110;
// Thumbnails kept while the page shows: six grid pages' worth; as many of
// the card's pictures are made ahead by the search.
const size_t kKeptThumbnails = 36;
const size_t kThumbnailsAhead = kKeptThumbnails;

// The frame is made before the cells, which draw over its middle: a picture
// draws every pixel of its image, the key colour too.
const CtrlRow kFrameRow{IDC_SETTING_BKFRAME, &CLSID_KVTPicture, 237, 69, 164, 116, {0}};
// After the cells, in this order.
const CtrlRow kRows[] = {
    {IDC_SETTING_BKPREV, &CLSID_KVTButton, 250, 332, 95, 77, {8, 7}},
    {IDC_SETTING_BKNEXT, &CLSID_KVTButton, 650, 332, 95, 77, {5, 4}},
    {IDC_SETTING_BKSET, &CLSID_KVTButton, 450, 332, 95, 77, {2, 1}},
    // Over the middle of the grid; its text beside the box's sign, two
    // lines high across the sign's middle (two lines are drawn from the top).
    CtrlRow{IDC_SETTING_BKNOTICE, &CLSID_KVTButton, 280, 87, 439, 213, {9, 9}}
        .TextRect(395, 160, 304, 68)
        .Format(KVT_TEXT_CENTRED)
        .Font(32, 400)
        .Hidden(),
};

std::u16string AppPath(LPCWSTR name) {
    WCHAR path[MAX_PATH] = {};
    GetAppPath(path, MAX_PATH, name);
    return path;
}

// The wallpaper stored: "WallPaper" (REG_SZ without its terminator) and
// "WallPaperIndex" under the existing key; nothing when it does not open.
// Empty, or why it was not stored.
std::string StoreWallpaper(const std::u16string& keyPath, const std::u16string& value, DWORD index) {
    HKEY key = nullptr;
    const std::string named = "the registry key HKEY_CURRENT_USER\\" + PlatToUtf8(keyPath);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return named + " does not open";
    const bool bStored =
        RegSetValueExW(key, u"WallPaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() * sizeof(WCHAR))) == ERROR_SUCCESS &&
        RegSetValueExW(key, u"WallPaperIndex", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index), sizeof index) ==
            ERROR_SUCCESS;
    RegCloseKey(key);
    return bStored ? std::string() : named + " takes no value";
}

}  // namespace

CKVTBkgroundSetPage::CKVTBkgroundSetPage()
    : m_strSkinPath(AppPath(WALLPAPER_SKIN)),
      m_strMiniSkinPath(AppPath(WALLPAPER_MINI_SKIN)),
      m_thumbnails(kCellWidth, kCellHeight, kKeptThumbnails),
      // Two rows of cells under the status bar's top strip (y 65) and the
      // buttons below them, above its shortcut row (y 414).
      m_grid(IDC_SETTING_BKCELL, IDC_SETTING_BKFRAME, {240, 420, 601}, {72, 204}, {kCellWidth, kCellHeight}) {}

CKVTBkgroundSetPage::~CKVTBkgroundSetPage() { m_search.Stop(); }

BOOL CKVTBkgroundSetPage::InitPage() {
    if (m_pICtrlManager) {
        int nCount = 0;
        if (m_pICtrlManager->GetKSkinImageCount(m_strMiniSkinPath.c_str(), &nCount) == S_OK && nCount > 0)
            m_nSkinCount = nCount;
    }
    const BOOL bResult = CKVTSettingBase::InitPage();
    // The thread holds a reference of its own on the control manager, not the page.
    if (m_pICtrlManager) m_pICtrlManager->AddRef();
    m_search.Start([manager = plat::ComPtr<ICtrlManger>::Adopt(m_pICtrlManager)](CKVTPictureList& list) {
        ProcSreachPic(list, manager.Get());
    });
    LoadPageImages(m_nFirstIndex);
    return bResult;
}

BOOL CKVTBkgroundSetPage::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    HighLightOneBtn(IDC_SETMENU_WALLPAPER);
    SetSkinPath(SETTING_BKGROUND_SKIN);
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    kvtpage::MakeCtrl(*this, kFrameRow);
    m_grid.MakeCells(*this, {kNoImage});
    kvtpage::MakeCtrls(*this, kRows);
    return TRUE;
}

BOOL CKVTBkgroundSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

LRESULT CKVTBkgroundSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE && lParam == BTNSTATE_RELEASED) {
        switch (wParam) {
        case IDC_SETTING_BKPREV:
            if (m_nFirstIndex - kCells < 0)
                m_nFirstIndex = 0;
            else
                TurnPage(m_nFirstIndex - kCells);
            break;
        case IDC_SETTING_BKNEXT:
            if (m_nFirstIndex + kCells < Total()) TurnPage(m_nFirstIndex + kCells);
            break;
        case IDC_SETTING_BKSET:
            SaveWallpaper();
            break;
        case IDC_SETTING_BKNOTICE:
            m_notice.Tapped(*this);
            break;
        }
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

BOOL CKVTBkgroundSetPage::OnLButtonDown(UINT uFlags, POINT pt) {
    const int nCell = m_grid.CellAt(pt, m_nFirstIndex, Total());
    if (nCell != -1) {
        m_nSelCell = nCell;
        m_grid.MoveFrame(*this, m_nSelCell);
        PressCellKey();
    }
    return CKVTSettingBase::OnLButtonDown(uFlags, pt);
}

void CKVTBkgroundSetPage::ProcSreachPic(CKVTPictureList& list, ICtrlManger* pManager) {
    list.ListShowCopy({u"\\NANDFlash\\DefineSelf.png", u"\\NANDFlash\\DefineSelf.bmp", u"\\KVTFlash\\DefineSelf.png",
                       u"\\KVTFlash\\DefineSelf.bmp"});
    list.Walk(StorageCardFolder() + u"\\", {u"bmp", u"png"});
    if (pManager) list.MakeThumbnailsAhead(*pManager, kCellWidth, kCellHeight, kThumbnailsAhead);
    list.MarkDone();
}

int CKVTBkgroundSetPage::Total() const { return m_nSkinCount + static_cast<int>(m_search.List().Count()); }

void CKVTBkgroundSetPage::LoadPageImages(int nFirst) {
    for (plat::ComPtr<IKVTImage>& thumb : m_pThumbs) thumb.Reset();
    const auto thumbnail = [&](int nIndex, int nCell, plat::ComPtr<IKVTImage>& image) {
        std::u16string path;
        if (nIndex < m_nSkinCount)
            image = m_thumbnails.Get(*m_pICtrlManager, m_strMiniSkinPath, nIndex);
        else if (const size_t nEntry = static_cast<size_t>(nIndex - m_nSkinCount);
                 !m_search.List().ThumbnailAhead(nEntry, image) && m_search.List().At(nEntry, path))
            image = m_thumbnails.Get(*m_pICtrlManager, path, 0);
        m_pThumbs[nCell] = image;
        return static_cast<bool>(image);
    };
    m_grid.Fill(*this, nFirst, Total(), m_pICtrlManager ? CKVTCellGrid::Loader(thumbnail) : nullptr);
}

void CKVTBkgroundSetPage::TurnPage(int nFirst) {
    m_nFirstIndex = nFirst;
    LoadPageImages(m_nFirstIndex);
    m_grid.MoveFrame(*this, 0);
    m_nSelCell = 0;
}

std::u16string CKVTBkgroundSetPage::CopyCardPicture(const std::u16string& picture, std::string& why) const {
    std::vector<BYTE> bytes;
    if (!IsRegularFile(picture) || ReadFileBytes(picture.c_str(), bytes, kMostScreenPictureBytes) != FileRead::Ok) {
        why = PlatToUtf8(picture) + " cannot be read";
        return {};
    }
    // The second copy, named as the picture, in the flash folder's "$KVT$".
    const std::u16string second = std::u16string(FlashStateFile(picture.substr(picture.rfind(u'\\') + 1).c_str()));
    std::vector<BYTE> before;
    const FileRead kept = ReadFileBytes(second.c_str(), before, kMostScreenPictureBytes);
    if (kept == FileRead::Failed || !ReplaceFileBytes(second.c_str(), bytes)) {
        why = CannotWrite(second);
        return {};
    }
    // The first copy, "DefineSelf" with the picture's extension; the other
    // extension's goes only once the new one stands.
    const std::u16string root = OwnPictureRoot();
    const bool bBmp = GetFileExt(picture) == u"bmp";
    const std::u16string first = root + (bBmp ? u"\\DefineSelf.bmp" : u"\\DefineSelf.png");
    if (!ReplaceFileBytes(first.c_str(), bytes)) {
        why = CannotWrite(first);
        // The second copy as it was.
        if (kept == FileRead::Ok)
            ReplaceFileBytes(second.c_str(), before);
        else
            DeleteFileW(second.c_str());
        return {};
    }
    DeleteFileW((root + (bBmp ? u"\\DefineSelf.png" : u"\\DefineSelf.bmp")).c_str());
    return second;
}

void CKVTBkgroundSetPage::SaveWallpaper() {
    const std::u16string keyPath = GetKeeperPath(u"TXRSoftware", PATHKEEPER_SETTINGSKEY);
    const int nIndex = m_nFirstIndex + m_nSelCell;
    std::u16string picture;
    std::string why;
    if (nIndex < m_nSkinCount) {
        why = StoreWallpaper(keyPath, m_strSkinPath, static_cast<DWORD>(nIndex));
    } else if (!m_search.List().At(static_cast<size_t>(nIndex - m_nSkinCount), picture)) {
        why = "no wallpaper is offered";
    } else if (!m_pICtrlManager || !PictureDecodes(*m_pICtrlManager, picture)) {
        why = "the picture " + PlatToUtf8(picture) + " does not decode";
    } else if (const std::u16string saved = CopyCardPicture(picture, why); !saved.empty()) {
        why = StoreWallpaper(keyPath, saved, 0);
    }
    if (!why.empty()) {
        SayNotSaved("the wallpaper", why);
        m_notice.Show(*this, SETTING_BKGROUND_NOTSAVED_TEXT,
                      kvtpage::PageTimerProc<s_settingPage<CKVTBkgroundSetPage>, &CKVTBkgroundSetPage::OnNoticeTimer>);
    }
    // Also when nothing was stored.
    PostMessageW(m_hWndParent, WM_KVTWALLPAPERCHANGED, 1, 0);
}

void CKVTBkgroundSetPage::OnNoticeTimer(UINT_PTR idEvent) { m_notice.OnTimer(*this, idEvent); }
