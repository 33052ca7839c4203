/*
 * Turns a path into rows of a list control and an activated row into the next path. Navigate
 * stores the path, has ListFolder or ListStorageRoots collect the entries, and FillList writes
 * them with their type as row data; OnItemActivated reads that type back to go up, go in or report
 * a file. The poll timer enters the same path through PollCard, so a card change replaces what is
 * listed. Bind must come first: without a list control nothing is shown or activated, though the
 * current path still changes.
 */
#include "FileBrowser.h"

#include <algorithm>

#include "KVTBoundedText.h"
#include "KVTListItem.h"
#include "KVTStorage.h"


namespace {

const UINT kPollMs = 1000;
const UINT_PTR kPollTimerID = 1;
const size_t kMaxExtension = 19;
const DWORD kNameCapacity = 260;
const int kRowsWithoutScrolling = 6;

const WCHAR kProfilesKey[] = u"System\\StorageManager\\Profiles";
const WCHAR kMmcProfileKey[] = u"System\\StorageManager\\Profiles\\MMC";
const WCHAR kFolderValue[] = u"Folder";
const WCHAR kCardProfileFolder[] = u"StorageCard";
const WCHAR kSdMemoryProfile[] = u"SDMemory";
// The internal flash stores, which the roots list leaves out.
const WCHAR* const kFlashProfiles[] = {u"BinFLASH", u"KVTFLASH", u"NANDFLASH", u"FlashDrv"};

bool SameText(const std::u16string& a, const WCHAR* b) { return _wcsicmp(a.c_str(), b) == 0; }

// The new reference is added before the slot lets go of its old one, so binding the same control
// again cannot release it in between. A null control leaves the slot as it was.
void Hold(plat::ComPtr<IKVTCtrlBase>& slot, IKVTCtrlBase* pCtrl) {
    if (!pCtrl) return;
    pCtrl->AddRef();
    slot = plat::ComPtr<IKVTCtrlBase>::Adopt(pCtrl);
}

}  // namespace

CKVTFileBrowser::~CKVTFileBrowser() {
    if (m_uPollTimer) KillTimer(nullptr, m_uPollTimer);
}

void CKVTFileBrowser::Bind(IKVTCtrlBase* pList, IKVTCtrlBase* pUp, IKVTCtrlBase* pDown, IKVTCtrlBase* pScrollBar,
                           LPCWSTR lpszFilter, PFN_FILEBROWSER pfnCallback, TIMERPROC pfnPollTimer) {
    Hold(m_pListCtrl, pList);
    Hold(m_pUpBtn, pUp);
    Hold(m_pDownBtn, pDown);
    Hold(m_pScrollBar, pScrollBar);
    m_pfnCallback = pfnCallback;
    m_strFilter = lpszFilter ? lpszFilter : u"";
    ParseFilter(lpszFilter);
    // A timer without a window ignores the id passed in and gets a new one from SetTimer, so the
    // returned value is what OnPollTimer compares and the destructor kills. A second Bind keeps
    // the running timer; after a failed SetTimer (0) it tries again.
    if (!m_uPollTimer && pfnPollTimer) m_uPollTimer = SetTimer(nullptr, kPollTimerID, kPollMs, pfnPollTimer);
}

// Tokens are stored at their '|', so "mp3|wma|" gives two extensions and "mp3|wma" just "mp3".
// Characters past the 19th are dropped.
void CKVTFileBrowser::ParseFilter(LPCWSTR lpszFilter) {
    if (!lpszFilter || !*lpszFilter) return;
    m_arrExt.clear();
    std::u16string token;
    for (const WCHAR* p = lpszFilter; *p; ++p) {
        if (*p != u'|') {
            if (token.size() < kMaxExtension) token += *p;
            continue;
        }
        if (token.empty() || SameText(token, u"*.*")) {
            // The token replaces those collected so far, since ListFolder looks for "*.*" in the
            // first element alone: "mp3|*.*|" ends as "*.*". A lone empty token matches no file.
            m_arrExt.assign(1, token);
            return;
        }
        m_arrExt.push_back(token);
        token.clear();
    }
}

// Compares whole extensions without regard to case. "*.*" is no wildcard here: ListFolder tests
// for it first, which is also how files without an extension get listed.
bool CKVTFileBrowser::MatchExtension(const std::u16string& strExt) const {
    if (strExt.empty()) return false;
    for (const std::u16string& ext : m_arrExt)
        if (SameText(strExt, ext.c_str())) return true;
    return false;
}

std::u16string CKVTFileBrowser::GetExtension(const std::u16string& strName) {
    // "a.tar.gz" gives "gz"; "name." gives an empty text, as does a name without a dot.
    const size_t dot = strName.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : strName.substr(dot + 1);
}

void CKVTFileBrowser::Navigate(const std::u16string& strPath) {
    m_strCurPath = strPath;
    std::vector<stBrowseEntry> entries;
    if (SameText(strPath, BROWSE_ROOTS_PATH)) {
        ListStorageRoots(entries);
        FillList(entries);
    } else if (ListFolder(strPath + u"\\*.*", entries)) {
        FillList(entries);
    }
}

bool CKVTFileBrowser::ListFolder(const std::u16string& strPattern, std::vector<stBrowseEntry>& entries) const {
    if (strPattern.empty()) return false;
    entries.clear();
    if (!SameText(strPattern, (m_strCardRoot + u"\\*.*").c_str())) entries.push_back({u"[..]", BROWSE_ENTRY_UP});
    // A folder whose search pattern the unit's paths cannot hold is not
    // searched: the list says so below its way up.
    if (strPattern.size() >= MAX_PATH) {
        // MAX_PATH is 260 with the terminator, so the longest pattern searched has 259 characters;
        // less the four of "\*.*", that is a folder path of 255.
        entries.push_back({BROWSE_TOO_DEEP_TEXT, BROWSE_ENTRY_NOTE});
        return true;
    }
    const bool bFlashRoot = SameText(strPattern, BROWSE_NANDROOT_PATTERN);
    const bool bAllFiles = !m_arrExt.empty() && SameText(m_arrExt.front(), u"*.*");
    std::vector<stBrowseEntry> files;

    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW(strPattern.c_str(), &found);
    // A failed search still counts as a listing, so Navigate replaces the old rows with just the
    // way up, or with none at the card root.
    if (hFind == INVALID_HANDLE_VALUE) return true;
    do {
        const std::u16string name = ReadBoundedField(found.cFileName);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The attributes must equal directory, hidden and system exactly; a folder with a
            // further bit set, such as read-only, is listed.
            const bool bSkipped = name == u"." || name == u".." ||
                                  found.dwFileAttributes == (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                                                             FILE_ATTRIBUTE_SYSTEM) ||
                                  (bFlashRoot && SameText(name, BROWSE_HIDDEN_FOLDER));
            if (!bSkipped) entries.push_back({name, BROWSE_ENTRY_FOLDER});
        } else if (bAllFiles || MatchExtension(GetExtension(name))) {
            files.push_back({name, BROWSE_ENTRY_FILE});
        }
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    // Folders first, then files, each in the order found.
    entries.insert(entries.end(), files.begin(), files.end());
    return true;
}

void CKVTFileBrowser::ListStorageRoots(std::vector<stBrowseEntry>& entries) const {
    entries.clear();
    // Settled before the loop, because the SDMemory profile may be enumerated before or after the
    // MMC one.
    bool bCardIsMmc = false;
    {
        CKVTRegReader mmc;
        std::u16string folder;
        if (mmc.Open(HKEY_LOCAL_MACHINE, kMmcProfileKey) && mmc.ReadString(kFolderValue, folder, kNameCapacity))
            bCardIsMmc = SameText(folder, kCardProfileFolder);
    }
    CKVTRegReader profiles;
    if (!profiles.Open(HKEY_LOCAL_MACHINE, kProfilesKey)) return;
    std::u16string name;
    while (profiles.EnumKey(name, kNameCapacity)) {
        bool bFlash = false;
        for (const WCHAR* flash : kFlashProfiles) bFlash = bFlash || SameText(name, flash);
        if (bFlash) continue;
        CKVTRegReader profile;
        std::u16string folder;
        if (!profile.Open(HKEY_LOCAL_MACHINE, (std::u16string(kProfilesKey) + u"\\" + name).c_str()) ||
            !profile.ReadString(kFolderValue, folder, kNameCapacity) || folder.empty())
            continue;
        // The card is listed through the MMC profile then.
        if (bCardIsMmc && SameText(name, kSdMemoryProfile)) continue;
        // The row carries the profile's folder, not the profile's name, because OnItemActivated
        // builds the path from it: "StorageCard" becomes "\StorageCard". A profile whose folder
        // does not exist at the moment is left out.
        if (PathExists(u"\\" + folder)) entries.push_back({folder, BROWSE_ENTRY_FOLDER});
    }
}

void CKVTFileBrowser::FillList(const std::vector<stBrowseEntry>& entries) {
    if (!m_pListCtrl) return;
    m_pListCtrl->BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        CKVTListItem item(static_cast<int>(i), 0, entries[i].name.c_str());
        item.nData = entries[i].type;
        m_pListCtrl->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
    }
    int nCount = 0;
    m_pListCtrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    // Seven rows show the scroll controls, six hide them. Visibility is read at this moment, so
    // filling a hidden list hides them too.
    const int nShow = nCount > kRowsWithoutScrolling && m_pListCtrl->IsWindowVisible() ? SW_SHOW : SW_HIDE;
    for (IKVTCtrlBase* pCtrl : {m_pUpBtn.Get(), m_pDownBtn.Get(), m_pScrollBar.Get()})
        if (pCtrl) pCtrl->ShowWindow(nShow);
}

void CKVTFileBrowser::OnItemActivated() {
    if (!m_pListCtrl) return;
    int nCount = 0;
    m_pListCtrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    if (nCount < 1) return;
    CKVTListItem item;
    m_pListCtrl->BaseMsgEx(LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&item.nRow), 0);
    item.nColumn = 0;
    if (m_pListCtrl->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE) != 0 ||
        !item.pszText)
        return;
    // Copied before Navigate, which deletes the list's rows and fills it again.
    std::u16string text = ReadBoundedText(item.pszText, kNameCapacity);

    switch (item.nData) {
    case BROWSE_ENTRY_UP: {
        const size_t slash = m_strCurPath.rfind(u'\\');
        if (slash == std::u16string::npos) return;
        // "\NANDFlash\Music" goes up to "\NANDFlash"; from there the only backslash is at 0, and
        // the way up leads to the roots list.
        Navigate(slash == 0 ? std::u16string(BROWSE_ROOTS_PATH) : m_strCurPath.substr(0, slash));
        break;
    }
    case BROWSE_ENTRY_FOLDER: {
        // "\Device" is no real folder, so a volume chosen there starts a path of its own:
        // "NANDFlash" gives "\NANDFlash", not "\Device\NANDFlash".
        const std::u16string base = SameText(m_strCurPath, BROWSE_ROOTS_PATH) ? std::u16string() : m_strCurPath;
        if (!text.empty() && text.front() == u'[') text = text.size() > 2 ? text.substr(1, text.size() - 2) : u"";
        Navigate(base + u"\\" + text);
        break;
    }
    case BROWSE_ENTRY_FILE: {
        const std::u16string full = m_strCurPath + u"\\" + text;
        if (m_pfnCallback)
            m_pfnCallback(FILEBROWSER_FILECHOSEN, reinterpret_cast<UINT_PTR>(full.c_str()),
                          static_cast<long>(full.size()));
        break;
    }
    default:
        break;
    }
}

void CKVTFileBrowser::OnPollTimer(UINT_PTR idEvent) {
    if (idEvent == m_uPollTimer) PollCard();
}

void CKVTFileBrowser::PollCard() {
    const int bCardIn = PathExists(m_strCardRoot) ? 1 : 0;
    // Acts on changes alone. As the state starts at 1, a card already in at the first tick lists
    // nothing, so the owner makes the first Navigate itself; a missing card counts as removed.
    if (bCardIn == m_bCardIn) return;
    // Stored before the early return below, so that a card put back later is seen as a change even
    // without a callback.
    m_bCardIn = bCardIn;
    // A card that went is reported only to a callback, as its list goes.
    if (!bCardIn && !m_pfnCallback) return;
    if (m_pfnCallback) m_pfnCallback(FILEBROWSER_CARDCHANGED, static_cast<UINT_PTR>(bCardIn), 0);
    // Runs after the callback and whatever folder was open, so it overrides a Navigate made inside
    // the callback. With the card gone the search fails and the list ends up empty.
    Navigate(m_strCardRoot);
}
