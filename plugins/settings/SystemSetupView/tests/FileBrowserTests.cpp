// The file browser on its own: its filter, the listings of folders and of
// the storage roots, built from fixture trees and registry contents on the
// test's unit root.
#include <gtest/gtest.h>

#include "FileBrowser.h"
#include "KVTSinglePage.h"
#include "Platform.h"
#include "UnitTree.h"
#include "plat/Testing.h"

// The entries compared and printed (found by their type's namespace).
static bool operator==(const stBrowseEntry& a, const stBrowseEntry& b) { return a.name == b.name && a.type == b.type; }
static void PrintTo(const stBrowseEntry& e, std::ostream* out) {
    *out << "{" << PlatToUtf8(e.name) << ", " << e.type << "}";
}

namespace {

using Entries = std::vector<stBrowseEntry>;


const WCHAR kProfiles[] = u"System\\StorageManager\\Profiles";

// A value of a storage profile key (made when missing).
void SetProfileValue(const std::u16string& profile, const BYTE* data, DWORD cb, DWORD dwType = REG_SZ) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (std::u16string(kProfiles) + u"\\" + profile).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"Folder", 0, dwType, data, cb), ERROR_SUCCESS);
    RegCloseKey(key);
}
void SetProfileFolder(const std::u16string& profile, const std::u16string& folder) {
    SetProfileValue(profile, reinterpret_cast<const BYTE*>(folder.c_str()),
                    static_cast<DWORD>((folder.size() + 1) * sizeof(WCHAR)));
}

}  // namespace

TEST(FileBrowserTest, AFilterGivesTheExtensionsEachEndedByABar) {
    struct Case {
        const char16_t* filter;
        std::vector<std::u16string> extensions;
    };
    const Case cases[] = {
        {u"exe|", {u"exe"}},
        {u"*.*|", {u"*.*"}},
        {u"exe", {}},
        {u"exe|*.*|", {u"*.*"}},
        {u"a||", {u""}},
        {u"exe|bat|lnk", {u"exe", u"bat"}},
        {u"abcdefghijklmnopqrstuvwxy|", {u"abcdefghijklmnopqrs"}},  // 25 characters keep 19
    };
    for (const Case& c : cases) {
        CKVTFileBrowser browser;
        browser.ParseFilter(c.filter);
        EXPECT_EQ(browser.Extensions(), c.extensions) << PlatToUtf8(c.filter);
    }
    // Null or empty leaves the list as it was.
    CKVTFileBrowser browser;
    browser.ParseFilter(u"exe|");
    browser.ParseFilter(nullptr);
    browser.ParseFilter(u"");
    EXPECT_EQ(browser.Extensions(), std::vector<std::u16string>{u"exe"});
}

TEST(FileBrowserTest, FilesAreListedByTheirLastExtensionWithoutCase) {
    CKVTFileBrowser browser;
    browser.ParseFilter(u"exe|");
    struct Case {
        const char16_t* name;
        bool listed;
    };
    for (const Case& c : {Case{u"NAVI.EXE", true}, Case{u"a.exe", true}, Case{u"a.exe.bak", false},
                          Case{u"exe", false}, Case{u"a.txt", false}, Case{u"a.", false}})
        EXPECT_EQ(browser.MatchExtension(CKVTFileBrowser::GetExtension(c.name)), c.listed) << PlatToUtf8(c.name);
}

TEST(FileBrowserTest, AFolderListsUpThenItsFoldersThenTheFilesTheFilterPasses) {
    MakeFolder(u"\\Storagecard");
    MakeFolder(u"\\Storagecard\\Maps");
    MakeFolder(u"\\Storagecard\\Navi");
    MakeFolder(u"\\Storagecard\\Hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    MakeFolder(u"\\Storagecard\\Shown", FILE_ATTRIBUTE_HIDDEN);  // 0x12
    MakeFile(u"\\Storagecard\\a.exe");
    MakeFile(u"\\Storagecard\\b.txt");
    MakeFile(u"\\Storagecard\\NAVI.EXE");
    MakeFolder(u"\\NANDFlash");
    MakeFolder(u"\\NANDFlash\\$TXR$");
    MakeFolder(u"\\NANDFlash\\Data");
    MakeFolder(u"\\Other");
    MakeFolder(u"\\Other\\$txr$");

    CKVTFileBrowser browser;
    browser.ParseFilter(u"exe|");
    // A folder of a path of 255 characters: its pattern, 259, is the longest
    // searched; one character more is too deep.
    const std::u16string deepest = u"\\Storagecard\\" + std::u16string(242, u'd');
    struct Case {
        std::u16string pattern;
        Entries entries;
    };
    const Case cases[] = {
        // The card root has no way up; folders before files, each in the
        // order found (the platform's: by bytes).
        {u"\\Storagecard\\*.*", {{u"Maps", 1}, {u"Navi", 1}, {u"Shown", 1}, {u"NAVI.EXE", 2}, {u"a.exe", 2}}},
        {u"\\STORAGECARD\\*.*", {{u"Maps", 1}, {u"Navi", 1}, {u"Shown", 1}, {u"NAVI.EXE", 2}, {u"a.exe", 2}}},
        {u"\\Storagecard\\Maps\\*.*", {{u"[..]", 0}}},
        {u"\\Storagecard\\x\\*.*", {{u"[..]", 0}}},  // a folder that cannot be searched
        {u"\\NANDFlash\\*.*", {{u"[..]", 0}, {u"Data", 1}}},
        {u"\\Other\\*.*", {{u"[..]", 0}, {u"$txr$", 1}}},
        {deepest + u"\\*.*", {{u"[..]", 0}}},
        {deepest + u"e\\*.*", {{u"[..]", 0}, {u"Too deep to open", 3}}},
    };
    for (const Case& c : cases) {
        Entries entries = {{u"stale", 2}};
        EXPECT_TRUE(browser.ListFolder(c.pattern, entries));
        EXPECT_EQ(entries, c.entries) << PlatToUtf8(c.pattern);
    }
    Entries entries;
    EXPECT_FALSE(browser.ListFolder(u"", entries));

    // "*.*" lists every file; no filter lists none.
    CKVTFileBrowser all;
    all.ParseFilter(u"*.*|");
    ASSERT_TRUE(all.ListFolder(u"\\Storagecard\\*.*", entries));
    EXPECT_EQ(entries.size(), 6u);
    CKVTFileBrowser none;
    ASSERT_TRUE(none.ListFolder(u"\\Storagecard\\*.*", entries));
    EXPECT_EQ(entries, (Entries{{u"Maps", 1}, {u"Navi", 1}, {u"Shown", 1}}));
}

TEST(FileBrowserTest, AHugeFolderListsEveryEntryFoldersFirst) {
    MakeFolder(u"\\Storagecard");
    MakeFolder(u"\\Storagecard\\Big");
    const int kEach = 250;
    for (int i = 0; i < kEach; ++i) {
        MakeFile(PlatFormat(u"\\Storagecard\\Big\\f%04d.exe", i));
        MakeFolder(PlatFormat(u"\\Storagecard\\Big\\g%04d", i));
    }
    CKVTFileBrowser browser;
    browser.ParseFilter(u"exe|");
    Entries entries;
    ASSERT_TRUE(browser.ListFolder(u"\\Storagecard\\Big\\*.*", entries));
    ASSERT_EQ(entries.size(), 1u + 2 * kEach);
    EXPECT_EQ(entries[1].name, u"g0000");
    EXPECT_EQ(entries[kEach].type, BROWSE_ENTRY_FOLDER);
    EXPECT_EQ(entries[kEach + 1], (stBrowseEntry{u"f0000.exe", 2}));
}

TEST(FileBrowserTest, TheStorageRootsAreTheProfilesFoldersThatExist) {
    MakeFolder(u"\\StorageCard");
    MakeFolder(u"\\USBDisk");
    MakeFolder(u"\\NANDFlash");
    SetProfileFolder(u"NANDFLASH", u"NANDFlash");  // the flash stores are left out
    SetProfileFolder(u"FlashDrv", u"NANDFlash");
    SetProfileFolder(u"USBHD", u"USBDisk");
    SetProfileFolder(u"Gone", u"NoSuchFolder");
    SetProfileFolder(u"Empty", u"");
    SetProfileFolder(u"SDMemory", u"StorageCard");

    CKVTFileBrowser browser;
    Entries roots;
    browser.ListStorageRoots(roots);
    EXPECT_EQ(roots, (Entries{{u"StorageCard", 1}, {u"USBDisk", 1}}));  // in the registry's order of keys

    // While MMC names the card, SDMemory is not listed again.
    SetProfileFolder(u"MMC", u"storagecard");
    browser.ListStorageRoots(roots);
    EXPECT_EQ(roots, (Entries{{u"storagecard", 1}, {u"USBDisk", 1}}));
}

TEST(FileBrowserTest, RegistryValuesOfAnotherTypeOrBeyondTheirBufferCountAsMissing) {
    MakeFolder(u"\\StorageCard");
    MakeFolder(u"\\USBDisk");
    const DWORD dwNumber = 7;
    SetProfileValue(u"SDMemory", reinterpret_cast<const BYTE*>(u"StorageCard"), 24, REG_BINARY);
    SetProfileValue(u"USBHD", reinterpret_cast<const BYTE*>(&dwNumber), sizeof dwNumber, REG_DWORD);
    // A string without its terminator, and one longer than 260 characters.
    SetProfileValue(u"Unended", reinterpret_cast<const BYTE*>(u"USBDisk"), 7 * sizeof(WCHAR));
    SetProfileFolder(u"Long", std::u16string(300, u'x'));
    // A sub key whose name fills its buffer.
    SetProfileFolder(std::u16string(255, u'k'), u"USBDisk");

    CKVTFileBrowser browser;
    Entries roots;
    browser.ListStorageRoots(roots);
    EXPECT_EQ(roots, (Entries{{u"USBDisk", 1}, {u"USBDisk", 1}}));
}

namespace {

// The reports of the browser's callback: code, arg, length.
struct Report {
    UINT uCode;
    UINT_PTR arg;
    long nLen;
    bool operator==(const Report& o) const { return uCode == o.uCode && arg == o.arg && nLen == o.nLen; }
};
std::vector<Report> g_reports;
long RecordReport(UINT uCode, UINT_PTR arg, long nLen) {
    g_reports.push_back({uCode, arg, nLen});
    return 0;
}

// The browser a test's poll timer reaches, as a page's object reaches its page.
struct PolledBrowser {
    CKVTFileBrowser* Get() const { return pBrowser; }
    CKVTFileBrowser* pBrowser = nullptr;
} g_polled;

}  // namespace

TEST(FileBrowserTest, TheCardPollReportsEachChangeOnceFromTheFirstTick) {
    struct Case {
        const char* what;
        bool bCardAtStart;
        std::vector<Report> firstTick;
    };
    const Case cases[] = {
        {"no card: reported missing once", false, {{FILEBROWSER_CARDCHANGED, 0, 0}}},
        {"a card: nothing to report", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bCardAtStart) MakeFolder(u"\\Storagecard");
        g_reports.clear();
        {
            CKVTFileBrowser browser;
            g_polled.pBrowser = &browser;
            browser.Bind(nullptr, nullptr, nullptr, nullptr, u"exe|", RecordReport,
                         kvtpage::PageTimerProc<g_polled, &CKVTFileBrowser::OnPollTimer>);
            PlatAdvanceClock(999);
            EXPECT_TRUE(g_reports.empty());
            PlatAdvanceClock(1);
            EXPECT_EQ(g_reports, c.firstTick);
            PlatAdvanceClock(3000);
            EXPECT_EQ(g_reports, c.firstTick);
            // The card goes and comes: each change once, at the next tick.
            g_reports.clear();
            if (c.bCardAtStart) { ASSERT_TRUE(RemoveDirectoryW(u"\\Storagecard")); }
            PlatAdvanceClock(1000);
            MakeFolder(u"\\Storagecard");
            PlatAdvanceClock(1000);
            PlatAdvanceClock(1000);
            const std::vector<Report> gone = {{FILEBROWSER_CARDCHANGED, 0, 0}};
            const std::vector<Report> came = {{FILEBROWSER_CARDCHANGED, 1, 0}};
            std::vector<Report> expected = c.bCardAtStart ? gone : std::vector<Report>{};
            expected.insert(expected.end(), came.begin(), came.end());
            EXPECT_EQ(g_reports, expected);
            EXPECT_EQ(browser.CurrentPath(), u"\\Storagecard");
            ASSERT_TRUE(RemoveDirectoryW(u"\\Storagecard"));
            g_polled.pBrowser = nullptr;
        }
        // A browser gone reports nothing more.
        const size_t nReports = g_reports.size();
        PlatAdvanceClock(2000);
        EXPECT_EQ(g_reports.size(), nReports);
    }
}
