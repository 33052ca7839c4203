/*
 * Offers boot logos in a grid of cells and saves the one chosen. The list has two parts, the
 * package's logos that the parser's table enables and then the bitmaps a search thread finds, and
 * m_iCurIndex counts through both. OnLogoTable and OnSearchDone can come in either order, so
 * m_nCustomPresent and m_bOwnLogoAwaited carry what the first leaves for the second. TurnLogoPage
 * fills the cells through LoadCell, and MoveSelectFrame has to follow it. SaveCurLogo gets the
 * chosen logo's bytes, writes the files and Logo.cfg, hands the bytes to the loader and announces
 * the choice when nothing failed.
 */
#include "LogoSetPage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTFlash.h"
#include "KVTHelpers.h"
#include "KVTListFile.h"
#include "KVTMessages.h"
#include "KVTPathKeeper.h"
#include "SetMenuView.h"
#include "SettingPages.h"
#include "UnitFile.h"

using kvtpage::CtrlRow;


namespace {

const WCHAR kLogoCfg[] = u"Logo.cfg";
// Logo.cfg holds one number: a few lines at most are read.
const size_t kLogoCfgBytes = ListFileBytes(4, 16);
const WCHAR kNotifyClass[] = u"KVTLogoSetPageNotify";
// Posted by the search thread as it ends; wParam 1 when it listed the logo
// saved last.
const UINT kSearchDone = WM_APP + 1;
const BYTE kNoticeShow = 1;

// The size of the grid's cells and also of the thumbnails LoadCell makes for them.
const int kCellWidth = 100, kCellHeight = 60;

// OK's caption: white on its dark plate, near-black on the orange one pressed.
const COLORREF kOkTextColours[] = {RGB(0xFF, 0xFF, 0xFF), RGB(0x10, 0x10, 0x10)};

// The panel, then the frame before the cells, which draw over its middle (a
// picture draws every pixel of its image).
const CtrlRow kBackRows[] = {
    {IDC_SETTING_LOGOPANEL, &CLSID_KVTPicture, 190, 59, 596, 288, {0}},
    {IDC_SETTING_LOGOFRAME, &CLSID_KVTPicture, 192, 72, 106, 66, {4}},
};
// After the cells, in this order; the notice last, over them.
const CtrlRow kFrontRows[] = {
    {IDC_SETTING_LOGOUP, &CLSID_KVTButton, 721, 66, 61, 62, {12, 11}},  // below the status bar's top strip
    {IDC_SETTING_LOGODOWN, &CLSID_KVTButton, 721, 281, 61, 62, {9, 8}},
    CtrlRow{IDC_SETTING_LOGOSLIDER, &CLSID_KVTSlider, 745, 130, 13, 146, {5, 5, 5, 6, 6, 6}}
        .Cmd(SLDCMD_SETSTYLE, 1, 0)
        .Disabled(),
    CtrlRow{IDC_SETTING_LOGOOK, &CLSID_KVTButton, 398, 347, 119, 65, {2, 1}}
        .FixedText(u"OK")
        .TextRect(398, 347, 119, 65)
        .Format(KVT_TEXT_CENTRED)
        .TextColours({std::begin(kOkTextColours), std::end(kOkTextColours)})
        .Font(28, 400),
    CtrlRow{IDC_SETTING_LOGONOTICE, &CLSID_KVTButton, 237, 84, 439, 213, {7, 7}}
        .Text(SETTING_LOGO_NOTICE_TEXT)
        // Two lines high, across the sign's middle: a notice of two lines
        // is drawn from its top.
        .TextRect(352, 157, 304, 68)
        .Format(KVT_TEXT_CENTRED)
        .Font(32, 400)
        .Hidden(),
};

// Loader data, released with delete[] once.
struct ArrayDeleter {
    void operator()(BYTE* p) const { delete[] p; }
};
using LogoData = std::unique_ptr<BYTE, ArrayDeleter>;

}  // namespace

KVTLogoSetPage::KVTLogoSetPage()
    : m_grid(IDC_SETTING_LOGOCELL, IDC_SETTING_LOGOFRAME, {195, 307, 410, 513, 616}, {75, 170, 265},
             {kCellWidth, kCellHeight}),
      m_notify(kNotifyClass, *this) {
    m_uSubPageID = 12;
    WCHAR szPackage[MAX_PATH] = {};
    GetAppPath(szPackage, MAX_PATH, CAR_LOGO_SKIN);
    m_strLogoPackage = szPackage;
    // -1 marks an entry with no logo. The first m_nEnabledCount entries are the ones in use.
    std::fill(std::begin(m_nArrayLogoItem), std::end(m_nArrayLogoItem), -1);
    CreateLogoLoader();
}

// The search thread writes into the list m_search holds, so it is stopped while the page's members
// still stand.
KVTLogoSetPage::~KVTLogoSetPage() { m_search.Stop(); }

int KVTLogoSetPage::CreateLogoLoader() {
    // Registered first, because the lookup by ProgID below finds only a registered class. When a
    // step fails the loader stays null, and OnLogoTable and SaveCurLogo then return early.
    RegisterLocalComDll(BOOTLOGO_DLL);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CLSID clsid;
    if (CLSIDFromProgID(BOOTLOGO_PROGID, &clsid) != S_OK) return 0;
    if (CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBootLogoLoader,
                         m_pIBootLogoLoader.PutVoid()) != S_OK)
        m_pIBootLogoLoader.Reset();
    return m_pIBootLogoLoader ? 1 : 0;
}

BOOL KVTLogoSetPage::InitPage() {
    const BOOL bResult = CKVTSettingBase::InitPage();
    if (m_pICtrlManager) {
        int nCount = 0;
        // Counted before the table is requested, since OnLogoTable offers no entry beyond the
        // package's images.
        if (m_pICtrlManager->GetKSkinImageCount(m_strLogoPackage.c_str(), &nCount) == S_OK && nCount > 0)
            m_nPackageImages = nCount;
    }
    RequestSetting(WPARAM_SETTING_LOGOTABLE);
    // The thread posts its end to the notify window by its handle, never
    // through the page: a window gone takes no post.
    m_search.Start([hNotify = m_notify.Handle()](CKVTPictureList& list) { ProcSearchLogo(list, hNotify); });
    return bResult;
}

BOOL KVTLogoSetPage::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    HighLightOneBtn(IDC_SETMENU_LOGO);
    SetSkinPath(SETTING_LOGO_SKIN);
    kvtpage::MakeCtrls(*this, kBackRows);
    // The cells get their pictures later, from TurnLogoPage, when the table or the end of the
    // search arrives.
    m_grid.MakeCells(*this, {});
    kvtpage::MakeCtrls(*this, kFrontRows);
    return TRUE;
}

BOOL KVTLogoSetPage::InitLanguage() {
    SetCtrlText(SETTING_LANGUAGE, IDC_SETTING_LOGONOTICE, SETTING_LOGO_NOTICE_TEXT);
    return CKVTSettingBase::InitLanguage();
}

BOOL KVTLogoSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

LRESULT KVTLogoSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE && lParam == BTNSTATE_RELEASED) {
        switch (wParam) {
        case IDC_SETTING_LOGOUP:
            if (m_nCurPage > 0) {
                TurnLogoPage(m_nCurPage - 1);
                // Turning a page does not change the choice. The frame goes when the chosen cell
                // is on another page and is back when its page is.
                MoveSelectFrame(m_iCurIndex);
            }
            break;
        case IDC_SETTING_LOGODOWN:
            if (m_nCurPage < LastPage()) {
                TurnLogoPage(m_nCurPage + 1);
                MoveSelectFrame(m_iCurIndex);
            }
            break;
        case IDC_SETTING_LOGOOK:
            SaveCurLogo();
            break;
        case IDC_SETTING_LOGONOTICE:
            m_notice.Tapped(*this);
            break;
        }
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

BOOL KVTLogoSetPage::OnLButtonDown(UINT uFlags, POINT pt) {
    const int nCell = m_grid.CellAt(pt, kCells * m_nCurPage, Total());
    if (nCell != -1) {
        // The user's own choice comes first: OnSearchDone will no longer move the selection to the
        // logo saved last.
        m_bOwnLogoAwaited = false;
        // The index counts over all pages: cell 3 of page 2 is 2 * kCells + 3.
        m_iCurIndex = kCells * m_nCurPage + nCell;
        MoveSelectFrame(m_iCurIndex);
        PressCellKey();
    }
    return CKVTSettingBase::OnLButtonDown(uFlags, pt);
}

LRESULT KVTLogoSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SETTING_LOGOTABLE && lParam) {
        OnLogoTable(*reinterpret_cast<const LOGOTABLEINFO*>(lParam));
    } else if (uCode == WPARAM_SETTING_LOGONOTICE) {
        // Only the low byte counts; a value other than kNoticeShow hides the notice.
        if (static_cast<BYTE>(lParam) == kNoticeShow)
            ShowNotice(SETTING_LOGO_NOTICE_TEXT);
        else
            m_notice.Hide(*this);
    }
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}

// ---- The grid

int KVTLogoSetPage::Total() const { return m_nEnabledCount + static_cast<int>(m_search.List().Count()); }

int KVTLogoSetPage::LastPage() const {
    const int nTotal = Total();
    // Exactly kCells entries still end on page 0, and one more opens page 1. An empty list has
    // page 0 as its last.
    return nTotal > 0 ? (nTotal - 1) / kCells : 0;
}

void KVTLogoSetPage::OnLogoTable(const LOGOTABLEINFO& table) {
    // The same table sent again changes nothing, so the page and the selection the user has
    // reached are kept.
    if (std::memcmp(&table, &m_logoTable, sizeof table) == 0) return;
    m_logoTable = table;
    std::fill(std::begin(m_nArrayLogoItem), std::end(m_nArrayLogoItem), -1);
    m_nEnabledCount = 0;
    const int nOffered = std::min(LOGOTABLE_ENTRIES, m_nPackageImages);
    // Packs the offered image numbers together. With images 0, 2 and 5 offered, the array starts
    // 0, 2, 5 and the count is 3, so position 1 means image 2.
    for (int j = 0; j < nOffered; ++j)
        if (table.nOffered[j]) m_nArrayLogoItem[m_nEnabledCount++] = j;

    if (!m_pIBootLogoLoader ||
        m_pIBootLogoLoader->OpenLogoPackage(m_strLogoPackage.c_str(), &m_nSecondResult, &m_nLogoCount) != S_OK)
        return;
    // A number at or above the package's count becomes the count itself, which stands for the
    // user's own logo. With 20 logos a saved 57 becomes 20, while 7 stays 7.
    const int nSaved = std::min(ReadLogoCfg(), m_nLogoCount);
    const int* pBegin = m_nArrayLogoItem;
    const int* pEnd = pBegin + m_nEnabledCount;
    // Logo.cfg holds an image number, not a position, so its place among the offered logos has to
    // be looked up.
    const int* pFound = std::find(pBegin, pEnd, nSaved);
    const bool bOwnLogo = pFound == pEnd && nSaved == m_nLogoCount;
    // The own logo was saved last but the search has not reported it yet, so OnSearchDone is left
    // to select it.
    m_bOwnLogoAwaited = bOwnLogo && !m_nCustomPresent;
    if (pFound != pEnd)
        m_iCurIndex = static_cast<int>(pFound - pBegin);
    else if (bOwnLogo && m_nCustomPresent)
        m_iCurIndex = m_nEnabledCount;  // the first custom entry
    else
        m_iCurIndex = 0;
    // The page is turned before the frame is moved, because MoveSelectFrame works from m_nCurPage.
    TurnLogoPage(m_iCurIndex / kCells);
    MoveSelectFrame(m_iCurIndex);
}

void KVTLogoSetPage::TurnLogoPage(int n) {
    if (IKVTCtrlBase* pSlider = GetCtrl(IDC_SETTING_LOGOSLIDER)) {
        // The range is set on each turn because the search can lengthen the list in the meantime.
        pSlider->BaseMsgEx(SLDCMD_SETRANGE, 0, LastPage());
        pSlider->BaseMsgEx(SLDCMD_SETPOSNOW, static_cast<WPARAM>(n), 0);
    }
    m_nCurPage = n;
    // Just the shown page's thumbnails are held; those of the page before are released here.
    for (plat::ComPtr<IKVTImage>& thumb : m_pThumbs) thumb.Reset();
    const auto load = [this](int q, int nCell, plat::ComPtr<IKVTImage>& image) { return LoadCell(q, nCell, image); };
    // Without a control manager no loader is passed, which is why LoadCell uses the pointer
    // untested.
    m_grid.Fill(*this, kCells * n, Total(), m_pICtrlManager ? CKVTCellGrid::Loader(load) : nullptr);
}

bool KVTLogoSetPage::LoadCell(int q, int nCell, plat::ComPtr<IKVTImage>& image) {
    if (q < m_nEnabledCount)
        return m_pICtrlManager->LoadKSkinImage(m_strLogoPackage.c_str(), m_nArrayLogoItem[q], image.Put()) == S_OK &&
               image;
    std::u16string path;
    // Positions past the package's logos count into the search's list: with 12 offered, q = 14 is
    // found picture 2.
    if (!m_search.List().At(static_cast<size_t>(q - m_nEnabledCount), path)) return false;
    m_pICtrlManager->LoadKSkinImage(path.c_str(), 0, image.Put());
    if (!image) return false;
    // The page keeps the thumbnail, and image gives up its reference to the full picture when it
    // takes the small one.
    m_pThumbs[nCell] = MakeThumbnail(*m_pICtrlManager, *image.Get(), kCellWidth, kCellHeight);
    image = m_pThumbs[nCell];
    return static_cast<bool>(image);
}

void KVTLogoSetPage::MoveSelectFrame(int nPosition) {
    const int nFirst = kCells * m_nCurPage;
    // The position becomes a cell of the shown page, or -1 when it lies on another page.
    m_grid.MoveFrame(*this, nPosition >= nFirst && nPosition < nFirst + kCells ? nPosition - nFirst : -1);
}

// ---- The notice

void KVTLogoSetPage::ShowNotice(int nText) {
    m_notice.Show(*this, nText, kvtpage::PageTimerProc<s_settingPage<KVTLogoSetPage>, &KVTLogoSetPage::OnNoticeTimer>);
}

void KVTLogoSetPage::OnNoticeTimer(UINT_PTR idEvent) { m_notice.OnTimer(*this, idEvent); }

// ---- The search

void KVTLogoSetPage::ProcSearchLogo(CKVTPictureList& list, HWND hNotify) {
    // The user's own logo saved last is offered first, from the file it was
    // saved to (a save reads it whole before it replaces it).
    const std::u16string saved = OwnPictureRoot() + u"\\DefineLogo.bmp";
    // This runs on the search thread, so it touches nothing of the page but the list and the
    // handle it was given. A folder of the same name does not count as a saved logo.
    const DWORD dwAttributes = GetFileAttributesW(saved.c_str());
    const bool bSavedListed = dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (bSavedListed) list.Append(saved);
    list.Walk(StorageCardFolder() + u"\\CarLogos\\", {u"bmp"});
    // Marked done before the message is posted, so OnSearchDone finds a finished list.
    list.MarkDone();
    if (hNotify) PostMessageW(hNotify, kSearchDone, bSavedListed ? 1 : 0, 0);
}

void KVTLogoSetPage::OnSearchDone(bool bSavedListed) {
    // Kept for a logo table that comes after the search: OnLogoTable can then select the own logo
    // itself.
    if (bSavedListed) m_nCustomPresent = 1;
    const bool bRestoreOwn = bSavedListed && m_bOwnLogoAwaited;
    m_bOwnLogoAwaited = false;
    if (bRestoreOwn) {
        // The saved logo was appended first, so it stands right after the package's logos.
        m_iCurIndex = m_nEnabledCount;
        TurnLogoPage(m_iCurIndex / kCells);
    } else if (m_nCurPage >= m_nEnabledCount / kCells) {
        // This page can hold found pictures, so its cells are filled again.
        TurnLogoPage(m_nCurPage);
    } else {
        // A page before that one is full of package logos, and the new entries change none of its
        // cells.
        return;
    }
    MoveSelectFrame(m_iCurIndex);
}

bool KVTLogoSetPage::OnNotify(UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg != kSearchDone) return false;
    OnSearchDone(wParam != 0);
    return true;
}

// ---- Logo.cfg and saving

int KVTLogoSetPage::ReadLogoCfg() {
    std::vector<CKVTString> items;
    if (CKVTListFile(FlashRootFile(kLogoCfg)).Load(items, kLogoCfgBytes) == 0) return 0;
    long long nValue = 0;
    // Reads the leading digits and stops at the first other character: "17 x" gives 17, and a line
    // with no digit in front gives 0.
    for (const WCHAR* p = items[0]; *p >= u'0' && *p <= u'9'; ++p) {
        nValue = nValue * 10 + (*p - u'0');
        // The wider type holds the product, so a number too large for an int is noticed here and
        // read as 0.
        if (nValue > INT_MAX) return 0;
    }
    return static_cast<int>(nValue);
}

// The count, one past the last package logo, is the page's mark for the own logo; the file and the
// unit get LOGOCFG_CUSTOM in its place.
int KVTLogoSetPage::CfgValue(int nLogo) const { return nLogo >= m_nLogoCount ? LOGOCFG_CUSTOM : nLogo; }

std::string KVTLogoSetPage::WriteLogoCfg(int nValue) {
    const CKVTString text(PlatFormat(u"%d", CfgValue(nValue)).c_str());
    const CKVTString path = FlashRootFile(kLogoCfg);
    // A failure comes back as a message and success as an empty string, which SaveCurLogo tests.
    if (!CKVTListFile(path).Save({text})) return CannotWrite(static_cast<const WCHAR*>(path));
    return {};
}

int KVTLogoSetPage::SaveCurLogo() {
    if (!m_pIBootLogoLoader) return 0;
    BYTE* pData = nullptr;
    int nSize = 0;
    const int p = m_iCurIndex;
    const bool bCustom = p >= m_nEnabledCount;
    std::u16string path;
    std::string why;
    if (!bCustom) {
        m_pIBootLogoLoader->GetLogoData(&pData, m_nArrayLogoItem[p], &nSize);
        why = WriteLogoCfg(m_nArrayLogoItem[p]);
    } else if (m_search.List().At(static_cast<size_t>(p - m_nEnabledCount), path) && m_pICtrlManager &&
               PictureDecodes(*m_pICtrlManager, path)) {
        // Only a picture that decodes becomes the boot logo.
        m_pIBootLogoLoader->LoadLogoData(&pData, path.c_str(), &nSize);
    }
    // Takes over the loader's buffer from either branch, so each way out below frees it. pData
    // stays valid until the function ends.
    const LogoData owned(pData);
    // A null buffer or a size of 0 or less is no data.
    if (pData && nSize > 0) {
        const std::string whyFiles = WriteLogoFiles(std::vector<BYTE>(pData, pData + nSize), bCustom);
        // The first failure is the one reported; a later one does not replace it.
        if (why.empty()) why = whyFiles;
        // For an own logo Logo.cfg is written after the files and only when they were saved, so it
        // does not name a logo that is not there.
        if (bCustom && why.empty()) why = WriteLogoCfg(m_nLogoCount);
        m_pIBootLogoLoader->WriteBootLogo(BOOTLOGO_STARTUP, pData, nSize);
    } else if (bCustom) {
        why = path.empty() ? "no logo is offered" : "the picture " + PlatToUtf8(path) + " gives no logo";
    }
    if (!why.empty()) {
        SayNotSaved("the car logo", why);
        ShowNotice(SETTING_LOGO_NOTSAVED_TEXT);
    } else if (m_pIKVTCommNew) {
        // Only a logo saved whole is announced: the unit confirms it on the
        // page, which a part not saved must not be.
        const int nValue = CfgValue(bCustom ? m_nLogoCount : m_nArrayLogoItem[p]);
        m_pIKVTCommNew->SendCommCmd(COMMCMD_LOGOCHOSEN, nValue, nValue);
    }
    return 0;
}

std::string KVTLogoSetPage::WriteLogoFiles(const std::vector<BYTE>& data, bool bCustom) const {
    std::u16string folder;
    if (AskKeeperPath(u"\\KVTFlash\\$KVT$\\Logo", PATHKEEPER_LOGOFOLDER, folder)) folder += u"\\logo";
    const std::u16string logo = folder + u"\\Logo.bmp";
    std::string why;
    // A folder the unit's paths cannot hold gets no bitmap.
    if (logo.size() <= kMaxPicturePath) {
        // Makes only the last folder of the path. The result is not tested, as a missing folder
        // shows in the write that follows.
        if (!PathExists(folder)) CreateDirectoryW(folder.c_str(), nullptr);
        if (!ReplaceFileBytes(logo.c_str(), data)) why = CannotWrite(logo);
    }
    const std::u16string own = OwnPictureRoot() + u"\\DefineLogo.bmp";
    // The write stands before the test of why, so the own copy is still written when the first
    // bitmap failed. ProcSearchLogo lists this file first when it next runs.
    if (bCustom && !ReplaceFileBytes(own.c_str(), data) && why.empty()) why = CannotWrite(own);
    return why;
}
