// A list control driven as a simple file browser: a folder's subfolders
// (in the order the file system gives them), then its files whose extension
// passes a filter; a "[..]" row goes up, a folder row goes in, a file row is
// reported to the owner's callback. The pseudo-folder "\Device" lists the
// storage volumes the registry's storage profiles name. Once bound, a
// window-less timer looks for the storage card every second and lists the
// card's root whenever it comes or goes.
//
// The browser owns no window: its owner hands it the list's activations
// (OnItemActivated) and the poll timer's ticks (OnPollTimer, through the
// timer procedure the owner gives Bind, e.g. kvtpage::PageTimerProc) and
// gets its reports through the callback.
#pragma once

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "Platform.h"

// Callback codes: the card came (arg 1) or went (arg 0), length 0; a file
// was chosen: arg points to its full path (valid during the call), length
// its characters.
#define FILEBROWSER_CARDCHANGED 1
#define FILEBROWSER_FILECHOSEN 2

// The pseudo-path of the storage roots list, the internal flash root's
// search pattern and the folder left out of that root.
#define BROWSE_ROOTS_PATH u"\\Device"
#define BROWSE_NANDROOT_PATTERN u"\\NANDFlash\\*.*"
#define BROWSE_HIDDEN_FOLDER u"$TXR$"
#define BROWSE_CARD_ROOT u"\\Storagecard"

// The report callback; arg is pointer-sized, as it may carry the path.
typedef long (*PFN_FILEBROWSER)(UINT uCode, UINT_PTR arg, long nLen);

// A row of a listing; its type is the row's data value.
// A note row (BROWSE_ENTRY_NOTE) only says something: touched, it does nothing.
enum : int { BROWSE_ENTRY_UP = 0, BROWSE_ENTRY_FOLDER = 1, BROWSE_ENTRY_FILE = 2, BROWSE_ENTRY_NOTE = 3 };
// The note of a folder nested deeper than the unit's paths reach.
#define BROWSE_TOO_DEEP_TEXT u"Too deep to open"
struct stBrowseEntry {
    std::u16string name;
    int type;
};

class CKVTFileBrowser {
public:
    // The card counts as present until the first poll.
    CKVTFileBrowser() = default;
    // Kills the poll timer and releases the controls.
    ~CKVTFileBrowser();
    CKVTFileBrowser(const CKVTFileBrowser&) = delete;
    CKVTFileBrowser& operator=(const CKVTFileBrowser&) = delete;

    // Takes the non-null controls (a reference each, the one held before
    // released), the callback and the filter ("exe|", "*.*|": extensions
    // each ended by '|'), and starts the card poll: a window-less timer on
    // pfnPollTimer, which hands its ticks to OnPollTimer while the browser
    // lives (null: no poll). Lists nothing.
    void Bind(IKVTCtrlBase* pList, IKVTCtrlBase* pUp, IKVTCtrlBase* pDown, IKVTCtrlBase* pScrollBar,
              LPCWSTR lpszFilter, PFN_FILEBROWSER pfnCallback, TIMERPROC pfnPollTimer);
    // A tick of the poll timer: the card looked for (another id: nothing).
    void OnPollTimer(UINT_PTR idEvent);
    // Makes the path current and lists it ("\Device": the storage roots).
    void Navigate(const std::u16string& strPath);
    // Acts on the list's current row: up, into a folder, or a file reported.
    void OnItemActivated();

    // The extensions of a filter: each token ended by '|', at most 19
    // characters; an empty token or "*.*" stands alone. Null or empty: the
    // list is left.
    void ParseFilter(LPCWSTR lpszFilter);
    // Whether a file of this extension is listed.
    bool MatchExtension(const std::u16string& strExt) const;
    // The text after a name's last '.'; empty without one.
    static std::u16string GetExtension(const std::u16string& strName);
    // A folder's listing by its search pattern ("\Storagecard\*.*"): "[..]"
    // (not at the card root), the folders, then the files passing the
    // filter; false for an empty pattern.
    bool ListFolder(const std::u16string& strPattern, std::vector<stBrowseEntry>& entries) const;
    // The storage volumes the registry's profiles name that exist.
    void ListStorageRoots(std::vector<stBrowseEntry>& entries) const;
    const std::u16string& CurrentPath() const { return m_strCurPath; }
    const std::vector<std::u16string>& Extensions() const { return m_arrExt; }

private:
    // The list shows the entries; the scroll controls show for more than
    // six rows on a visible list.
    void FillList(const std::vector<stBrowseEntry>& entries);
    void PollCard();

    std::u16string m_strCurPath;
    std::u16string m_strCardRoot = BROWSE_CARD_ROOT;
    std::u16string m_strFilter;
    std::vector<std::u16string> m_arrExt;
    plat::ComPtr<IKVTCtrlBase> m_pListCtrl;
    plat::ComPtr<IKVTCtrlBase> m_pUpBtn;
    plat::ComPtr<IKVTCtrlBase> m_pDownBtn;
    plat::ComPtr<IKVTCtrlBase> m_pScrollBar;
    PFN_FILEBROWSER m_pfnCallback = nullptr;
    UINT_PTR m_uPollTimer = 0;
    int m_bCardIn = 1;
};
