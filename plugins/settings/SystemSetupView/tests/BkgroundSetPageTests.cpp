// The wallpaper page (sub page 13): the grid over the skin's wallpapers and
// the card's pictures, its paging and touches, saving a wallpaper (registry
// values, the copies in flash, the notice) and what fails on the way, and
// closing the page while its search runs.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BkgroundSetPage.h"
#include "KVTHelpers.h"
#include "KVTMessages.h"
#include "KVTPathKeeper.h"
#include "SettingTestKit.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

// An 800 x 480 picture of one colour, as PNG bytes.
std::string ScreenPng(COLORREF colour) {
    plat::MemoryDc dc(PlatCreateDib16(800, 480, nullptr), plat::MemoryDc::kTakeBitmap);
    plat::FillSolid(dc.Get(), {0, 0, 800, 480}, colour);
    const std::vector<BYTE> png = PlatEncodePng(dc.Bitmap(), nullptr);
    return std::string(png.begin(), png.end());
}

// Only the headers of an 800 x 480 PNG: listed, but it does not load.
std::string HeaderOnlyPng() {
    std::string b = "\x89PNG\r\n\x1A\n";
    b += std::string("\0\0\0\x0DIHDR", 8);
    b += std::string("\0\0\x03\x20\0\0\x01\xE0", 8);
    return b;
}

const std::u16string kKeyPath = u"Software\\TXRSoftware";

struct Stored {
    std::u16string wallpaper;  // "(none)" when the value is missing
    DWORD index;               // 0xFFFFFFFF when missing
    bool operator==(const Stored& o) const { return wallpaper == o.wallpaper && index == o.index; }
};
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << PlatToUtf8(s.wallpaper.c_str()) << " / " << s.index;
}

class WallpaperTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // The card holds what the tests put into "\StorageCard".
        SetCardFolder(u"StorageCard");
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\KVTFlash\\$KVT$\\earlier.png", "earlier"));
    }
    // Opens the page (a fresh one when the plug-in is loaded) and lets its
    // search end.
    void Open() {
        if (root)
            Switch(13);
        else
            ASSERT_NE(Load(u"SystemSetupView.dll", 13), nullptr);
        ASSERT_EQ(PlatWaitForThreads(120000), 0);
    }
    static void WithoutSkinWallpapers() { fs::remove(CKVTPageKit::HostPathOf(u"WallpaperMini.KSkin")); }
    static void MakeKey(const std::u16string& path) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void Store(const Stored& s, const std::u16string& path = kKeyPath) {
        MakeKey(path);
        HKEY key = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key);
        RegSetValueExW(key, u"WallPaper", 0, REG_SZ, reinterpret_cast<const BYTE*>(s.wallpaper.c_str()),
                       static_cast<DWORD>(s.wallpaper.size() * sizeof(WCHAR)));
        RegSetValueExW(key, u"WallPaperIndex", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&s.index), sizeof s.index);
        RegCloseKey(key);
    }
    static Stored StoredValues(const std::u16string& path = kKeyPath) {
        Stored s{u"(none)", 0xFFFFFFFF};
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return s;
        WCHAR text[MAX_PATH + 1] = {};
        DWORD type = 0, size = sizeof text - sizeof(WCHAR);
        if (RegQueryValueExW(key, u"WallPaper", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS &&
            type == REG_SZ)
            s.wallpaper = text;
        size = sizeof s.index;
        if (RegQueryValueExW(key, u"WallPaperIndex", nullptr, &type, reinterpret_cast<BYTE*>(&s.index), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD)
            s.index = 0xFFFFFFFF;
        RegCloseKey(key);
        return s;
    }
    static std::u16string SkinPath() {
        WCHAR path[MAX_PATH] = {};
        GetAppPath(path, MAX_PATH, WALLPAPER_SKIN);
        return path;
    }
    // The notices the page posted to the host's window.
    std::vector<std::pair<WPARAM, LPARAM>> Notices() {
        std::vector<std::pair<WPARAM, LPARAM>> notices;
        for (const PlatMessageRecord& r : PlatMessageLog())
            if (r.msg == WM_KVTWALLPAPERCHANGED && r.posted && r.hwnd == kit.Host().Window())
                notices.push_back({r.wParam, r.lParam});
        return notices;
    }
    void Release(UINT uCtrlID) { Press(uCtrlID, BTNSTATE_RELEASED); }
    void Touch(int x, int y) {
        kit.Host().TouchDown(x, y);
        kit.Host().TouchUp(x, y);
    }
    static void TouchCell(CKVTPageKit& kit, int nCell) {
        kit.Host().TouchDown(kCellCentres[nCell].x, kCellCentres[nCell].y);
        kit.Host().TouchUp(kCellCentres[nCell].x, kCellCentres[nCell].y);
    }
    static std::vector<bool> ShownCells() {
        std::vector<bool> shown;
        for (UINT i = 0; i < 6; ++i) shown.push_back(Visible(Shown(IDC_SETTING_BKCELL + i)));
        return shown;
    }
    static Box Frame() { return BoxOf(Shown(IDC_SETTING_BKFRAME)); }
    COLORREF CellColour(int nCell) {
        const std::string shot = PlatHostPath(u"\\shot.png");
        EXPECT_TRUE(kit.Host().Screenshot(shot));
        return CKVTPageKit::PixelOfPng(shot, kCellCentres[nCell].x, kCellCentres[nCell].y);
    }
    static std::string Bytes(const std::u16string& unitPath) { return CKVTPageKit::UnitFileBytes(unitPath); }
    static bool Exists(const std::u16string& unitPath) {
        return GetFileAttributesW(unitPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    static constexpr POINT kCellCentres[6] = {{319, 127}, {499, 127}, {680, 127}, {319, 259}, {499, 259}, {680, 259}};
};

// ---- The grid

TEST_F(WallpaperTest, SevenWallpapersPageAsSixAndOneAndTouchesSelectOnlyShownCells) {
    WithoutSkinWallpapers();
    const COLORREF colours[7] = {RGB(0xF0, 0, 0),    RGB(0, 0xF0, 0),    RGB(0, 0, 0xF0),   RGB(0xF0, 0xF0, 0),
                                 RGB(0, 0xF0, 0xF0), RGB(0xF0, 0, 0xF0), RGB(0x80, 0x80, 0x80)};
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\Pics\\p" + PlatFromUtf8(std::to_string(i)) + u".png",
                                               ScreenPng(colours[i])));
    Open();
    const Box kCell0Frame{237, 69, 164, 116};
    EXPECT_EQ(Frame(), kCell0Frame);

    // Previous on the first page changes nothing.
    TouchCell(kit, 2);
    Release(IDC_SETTING_BKPREV);
    EXPECT_EQ(Frame(), (Box{598, 69, 164, 116}));

    Release(IDC_SETTING_BKNEXT);
    EXPECT_EQ(ShownCells(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(Frame(), kCell0Frame);
    EXPECT_TRUE(NearColour(CellColour(0), colours[6])) << std::hex << CellColour(0);
    // Next at the end changes nothing; a touch on a hidden cell sends nothing.
    Release(IDC_SETTING_BKNEXT);
    EXPECT_EQ(ShownCells(), (std::vector<bool>{true, false, false, false, false, false}));
    kit.Host().Comm().ClearCalls();
    TouchCell(kit, 1);
    EXPECT_TRUE(kit.KeyCalls().empty());
    EXPECT_EQ(Frame(), kCell0Frame);

    Release(IDC_SETTING_BKPREV);
    EXPECT_EQ(ShownCells(), std::vector<bool>(6, true));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(NearColour(CellColour(i), colours[i])) << i << " " << std::hex << CellColour(i);
    kit.Host().Comm().ClearCalls();
    TouchCell(kit, 2);
    EXPECT_EQ(Frame(), (Box{598, 69, 164, 116}));
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {KEY_SETTING_CELL}}, {"OnKeyUp", {KEY_SETTING_CELL}}}));
    // Between the cells: nothing.
    kit.Host().Comm().ClearCalls();
    Touch(410, 127);
    EXPECT_TRUE(kit.KeyCalls().empty());
    EXPECT_EQ(Frame(), (Box{598, 69, 164, 116}));
}

TEST_F(WallpaperTest, AGridPageShownAgainShowsTheThumbnailsMadeBeforeWithoutReadingItsPictures) {
    WithoutSkinWallpapers();
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\p" + PlatFromUtf8(std::to_string(i)) + u".png",
                                               ScreenPng(RGB(0xF0, 0, 0))));
    Open();
    // Both grid pages shown; then the pictures change on the card.
    Release(IDC_SETTING_BKNEXT);
    Release(IDC_SETTING_BKPREV);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\p" + PlatFromUtf8(std::to_string(i)) + u".png",
                                               ScreenPng(RGB(0, 0, 0xF0))));
    Release(IDC_SETTING_BKNEXT);
    EXPECT_TRUE(NearColour(CellColour(0), RGB(0xF0, 0, 0)));
    Release(IDC_SETTING_BKPREV);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(NearColour(CellColour(i), RGB(0xF0, 0, 0))) << i;
    // The page opened anew reads them again.
    Open();
    Release(IDC_SETTING_BKNEXT);
    EXPECT_TRUE(NearColour(CellColour(0), RGB(0, 0, 0xF0)));
}

// The search makes the card pictures' thumbnails ahead (36 of them): a grid
// page shown for the first time only sets them, reading no picture.
TEST_F(WallpaperTest, TheSearchMakesTheCardsThumbnailsAheadOfTheFirstTurn) {
    WithoutSkinWallpapers();
    auto name = [](int i) { return u"\\StorageCard\\p" + PlatFromUtf8(std::to_string(100 + i)) + u".png"; };
    for (int i = 0; i < 38; ++i) ASSERT_TRUE(CKVTPageKit::WriteUnitFile(name(i), ScreenPng(RGB(0xF0, 0, 0))));
    Open();
    for (int i = 0; i < 38; ++i) ASSERT_TRUE(CKVTPageKit::WriteUnitFile(name(i), ScreenPng(RGB(0, 0, 0xF0))));
    Release(IDC_SETTING_BKNEXT);
    EXPECT_TRUE(NearColour(CellColour(0), RGB(0xF0, 0, 0))) << "made ahead";
    for (int page = 2; page <= 6; ++page) Release(IDC_SETTING_BKNEXT);
    // Entries 36 and 37, beyond those made ahead, are read at the turn.
    EXPECT_EQ(ShownCells(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(NearColour(CellColour(0), RGB(0, 0, 0xF0)));
}

TEST_F(WallpaperTest, ThumbnailsAreKeptUpToTheirNumberTheOneUsedLongestAgoGoingFirst) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\broken.png", HeaderOnlyPng()));
    for (const char16_t* name : {u"a", u"b", u"c"})
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\" + std::u16string(name) + u".png",
                                               ScreenPng(RGB(0xF0, 0, 0))));
    ICtrlManger& manager = kit.Host().CtrlManager();
    CKVTThumbnails thumbnails(16, 10, 2);
    auto get = [&](const char16_t* name) {
        return thumbnails.Get(manager, u"\\StorageCard\\" + std::u16string(name) + u".png", 0);
    };
    const plat::ComPtr<IKVTImage> a = get(u"a"), b = get(u"b");
    ASSERT_TRUE(a && b);
    RECT size{};
    ASSERT_EQ(a->GetImageSize(&size), S_OK);
    EXPECT_EQ(size.right - size.left, 16);
    EXPECT_EQ(size.bottom - size.top, 10);
    EXPECT_EQ(get(u"a").Get(), a.Get());
    // Nothing is kept of a picture that does not load.
    EXPECT_FALSE(get(u"broken"));
    EXPECT_EQ(get(u"b").Get(), b.Get());
    // c pushes a out (b was used since), then a pushes c out.
    const plat::ComPtr<IKVTImage> c = get(u"c");
    EXPECT_EQ(get(u"b").Get(), b.Get());
    EXPECT_NE(get(u"a").Get(), a.Get());
    EXPECT_NE(get(u"c").Get(), c.Get());
}

TEST_F(WallpaperTest, TheSkinsWallpapersComeFirstThenTheSavedPictureThenTheCards) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\KVTFlash\\DefineSelf.png", ScreenPng(RGB(0xF0, 0xF0, 0))));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\sea.png", ScreenPng(RGB(0, 0, 0xF0))));
    Open();
    EXPECT_EQ(ShownCells(), std::vector<bool>(6, true));
    Release(IDC_SETTING_BKNEXT);
    // Wallpapers 6 and 7 of the skin, the saved one's copy, the card's picture.
    EXPECT_EQ(ShownCells(), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(NearColour(CellColour(2), RGB(0xF0, 0xF0, 0)));
    EXPECT_TRUE(NearColour(CellColour(3), RGB(0, 0, 0xF0)));
    EXPECT_EQ(Bytes(u"\\KVTFlash\\DefineSelfShow.png"), Bytes(u"\\KVTFlash\\DefineSelf.png"));
}

// The own picture saved last, far larger than a screen picture (a sparse
// file of a gigabyte), is neither copied nor offered; the card's picture is.
TEST_F(WallpaperTest, AnOwnPictureFarLargerThanAScreenIsNeitherCopiedNorOffered) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\KVTFlash\\DefineSelf.png", ScreenPng(RGB(0xF0, 0xF0, 0))));
    fs::resize_file(PlatHostPath(u"\\KVTFlash\\DefineSelf.png"), uint64_t{1} << 30);
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\sea.png", ScreenPng(RGB(0, 0, 0xF0))));
    Open();
    Release(IDC_SETTING_BKNEXT);
    // Wallpapers 6 and 7 of the skin, the card's picture.
    EXPECT_EQ(ShownCells(), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_TRUE(NearColour(CellColour(2), RGB(0, 0, 0xF0)));
    EXPECT_FALSE(Exists(u"\\KVTFlash\\DefineSelfShow.png"));
    EXPECT_TRUE(PlatDebugLogContains(u"\\KVTFlash\\DefineSelf.png holds more than")) << "said, not left out silently";
    Switch(14);
    EXPECT_EQ(PlatWaitForThreads(0), 0);
}

// What a card may hold under a picture's name: pictures whose headers look
// right but that do not decode, one far too big to load, a pipe (whose open would wait for a writer),
// a link to a device, a folder named like a picture. The page shows none of
// them as a picture (an empty cell, never the thumbnail a cell showed before),
// none can be chosen or saved, and the page goes without waiting on any.
struct HostileEntry {
    const char* name;
    void (*make)(const std::string& hostPath);  // makes "\StorageCard\a-trap.<ext>" on the host
    const char16_t* ext;
    bool listed;  // offered as a cell (an empty one)
};

void WriteHost(const std::string& hostPath, const std::string& bytes) {
    std::ofstream(hostPath, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(WallpaperTest, NothingOnAHostileCardIsShownAsAPictureChosenOrSaved) {
    const HostileEntry cases[] = {
        {"the headers of a PNG only", [](const std::string& p) { WriteHost(p, HeaderOnlyPng()); }, u"png", true},
        {"a PNG cut short",
         [](const std::string& p) { WriteHost(p, ScreenPng(RGB(0xF0, 0, 0)).substr(0, 200)); }, u"png", true},
        {"a PNG whose data is damaged",
         [](const std::string& p) {
             std::string png = ScreenPng(RGB(0xF0, 0, 0));
             for (size_t i = 40; i < png.size() - 12; ++i) png[i] = static_cast<char>(png[i] ^ 0x5A);
             WriteHost(p, png);
         },
         u"png", true},
        {"the headers of a bitmap only",
         [](const std::string& p) {
             std::string bmp = "BM" + std::string(12, '\0');
             std::string info(40, '\0');
             info[0] = 40;
             info[4] = 0x20, info[5] = 0x03;  // 800
             info[8] = static_cast<char>(0xE0), info[9] = 0x01;  // 480
             info[12] = 1, info[14] = 24;
             WriteHost(p, bmp + info);
         },
         u"bmp", true},
        {"a PNG far too big to load",
         [](const std::string& p) {
             WriteHost(p, ScreenPng(RGB(0xF0, 0, 0)));
             fs::resize_file(p, uint64_t{64} << 20);
         },
         u"png", false},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }, u"bmp", false},
        {"a link to a device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, u"bmp",
         false},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }, u"png", false},
    };
    WithoutSkinWallpapers();
    MakeKey(kKeyPath);
    // A first grid page of pictures, then the hostile entry and a good
    // picture on the second (the walk's order is the names').
    const std::string red = ScreenPng(RGB(0xF0, 0, 0));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\a" + PlatFromUtf8(std::to_string(i)) + u".png", red));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\z-good.png", ScreenPng(RGB(0, 0, 0xF0))));
    for (const HostileEntry& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string trap = std::u16string(u"\\StorageCard\\b-trap.") + c.ext;
        fs::remove_all(PlatHostPath(trap.c_str()));
        c.make(PlatHostPath(trap.c_str()));
        Store({u"before", 9});
        Open();
        Release(IDC_SETTING_BKNEXT);
        // Listed before the good picture, the hostile entry's cell is empty
        // (not the red picture the cell showed on the first grid page).
        const std::vector<bool> shown = c.listed ? std::vector<bool>{false, true, false, false, false, false}
                                                 : std::vector<bool>{true, false, false, false, false, false};
        EXPECT_EQ(ShownCells(), shown);
        const int nGood = c.listed ? 1 : 0;
        EXPECT_TRUE(NearColour(CellColour(nGood), RGB(0, 0, 0xF0)));
        // Its cell cannot be chosen; saving it (the first cell, chosen
        // without a touch) stores and copies nothing.
        TouchCell(kit, 0);
        Release(IDC_SETTING_BKSET);
        EXPECT_EQ(StoredValues(), c.listed ? (Stored{u"before", 9}) : (Stored{u"\\KVTFlash\\$KVT$\\z-good.png", 0}));
        EXPECT_FALSE(Exists(u"\\KVTFlash\\$KVT$\\b-trap.png"));
        EXPECT_FALSE(Exists(u"\\KVTFlash\\$KVT$\\b-trap.bmp"));
        // The good picture, touched, is saved.
        TouchCell(kit, nGood);
        Release(IDC_SETTING_BKSET);
        EXPECT_EQ(StoredValues(), (Stored{u"\\KVTFlash\\$KVT$\\z-good.png", 0}));
        Switch(14);  // the page goes; its search has ended
        EXPECT_EQ(PlatWaitForThreads(0), 0);
        fs::remove_all(PlatHostPath(trap.c_str()));
        for (const char16_t* saved : {u"\\KVTFlash\\$KVT$\\z-good.png", u"\\KVTFlash\\DefineSelf.png",
                                      u"\\KVTFlash\\DefineSelfShow.png"})
            DeleteFileW(saved);
    }
}

// ---- Saving

TEST_F(WallpaperTest, ASkinWallpaperIsStoredByTheSkinsPathAndItsIndexWithNothingCopied) {
    MakeKey(kKeyPath);
    Open();
    TouchCell(kit, 4);
    PlatClearMessageLog();
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(StoredValues(), (Stored{SkinPath(), 4}));
    EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}));
    for (const char16_t* copy : {u"\\NANDFlash\\DefineSelf.png", u"\\KVTFlash\\DefineSelf.png",
                                 u"\\NANDFlash\\DefineSelf.bmp", u"\\KVTFlash\\DefineSelf.bmp"})
        EXPECT_FALSE(Exists(copy)) << PlatToUtf8(copy);
    // The stored text is the path alone.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    RegQueryValueExW(key, u"WallPaper", nullptr, nullptr, nullptr, &size);
    RegCloseKey(key);
    EXPECT_EQ(size, (SkinPath().size() + 1) * sizeof(WCHAR));

    // Without a touch the shown page's first cell is saved.
    Release(IDC_SETTING_BKNEXT);
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(StoredValues(), (Stored{SkinPath(), 6}));
}

TEST_F(WallpaperTest, ACardPictureIsCopiedIntoFlashAndTheSecondCopyNamed) {
    MakeKey(kKeyPath);
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\NANDFlash\\DefineSelf.bmp", "old bmp"));
    const std::string sea = ScreenPng(RGB(0, 0, 0xF0));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\Pics\\sea.png", sea));
    WithoutSkinWallpapers();
    Open();
    // The saved picture's copy first, then the card's.
    TouchCell(kit, 1);
    PlatClearMessageLog();
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(Bytes(u"\\NANDFlash\\DefineSelf.png"), sea);
    EXPECT_FALSE(Exists(u"\\NANDFlash\\DefineSelf.bmp"));
    EXPECT_EQ(Bytes(u"\\KVTFlash\\$KVT$\\sea.png"), sea);
    EXPECT_EQ(Bytes(u"\\KVTFlash\\$KVT$\\earlier.png"), "earlier");
    EXPECT_EQ(StoredValues(), (Stored{u"\\KVTFlash\\$KVT$\\sea.png", 0}));
    EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}));
}

TEST_F(WallpaperTest, AFailedCopyKeepsTheSavedFilesAndValuesAndStillTellsTheHost) {
    const std::string sea = ScreenPng(RGB(0, 0, 0xF0));
    // On the second grid page: skin wallpapers 6 and 7, the saved picture's
    // copy (none while a folder has the name looked for first), sea.png.
    const struct {
        const char* what;
        const char16_t* folderInTheWay;  // a folder where a copy goes
        const char* secondBefore;        // the second copy's bytes before; null: none
        int nSeaCell;
    } cases[] = {
        {"the first copy", u"\\NANDFlash\\DefineSelf.png", nullptr, 2},
        {"the first copy, a second copy there before", u"\\NANDFlash\\DefineSelf.png", "before", 2},
        {"the second copy", u"\\KVTFlash\\$KVT$\\sea.png", nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(PlatHostPath(u"\\KVTFlash\\$KVT$\\sea.png"));
        fs::remove_all(PlatHostPath(u"\\NANDFlash\\DefineSelf.png"));
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\NANDFlash\\DefineSelf.bmp", "old bmp"));
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\sea.png", sea));
        if (c.secondBefore) { ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\KVTFlash\\$KVT$\\sea.png", c.secondBefore)); }
        fs::create_directories(PlatHostPath(c.folderInTheWay));
        Store({u"keep", 3});
        Open();
        Release(IDC_SETTING_BKNEXT);
        TouchCell(kit, c.nSeaCell);
        PlatClearMessageLog();
        Release(IDC_SETTING_BKSET);
        EXPECT_EQ(Bytes(u"\\NANDFlash\\DefineSelf.bmp"), "old bmp");
        if (c.secondBefore) {
            EXPECT_EQ(Bytes(u"\\KVTFlash\\$KVT$\\sea.png"), c.secondBefore);
        } else {
            const DWORD second = GetFileAttributesW(u"\\KVTFlash\\$KVT$\\sea.png");
            EXPECT_TRUE(second == INVALID_FILE_ATTRIBUTES || (second & FILE_ATTRIBUTE_DIRECTORY)) << "no copy left";
        }
        EXPECT_EQ(StoredValues(), (Stored{u"keep", 3}));
        EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}));
    }
}

TEST_F(WallpaperTest, WithoutTheKeyNothingIsStoredAndWithoutTheKeeperItsDefaultKeyIsUsed) {
    Open();
    PlatClearMessageLog();
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(StoredValues(), (Stored{u"(none)", 0xFFFFFFFF}));
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS) << "never made";
    EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}));

    MakeKey(u"TXRSoftware");
    const std::string modules = PlatGetModuleDir();
    PlatSetModuleDir(modules + "/pathkeeper_nogetpath");
    TouchCell(kit, 1);
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(StoredValues(u"TXRSoftware"), (Stored{SkinPath(), 1}));
    PlatSetModuleDir(modules);
    PlatFailModuleLoad(KVT_PATHKEEPER_DLL);
    TouchCell(kit, 2);
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(StoredValues(u"TXRSoftware"), (Stored{SkinPath(), 2}));
}

TEST_F(WallpaperTest, WithNothingToOfferSavingStoresNothingButTellsTheHost) {
    WithoutSkinWallpapers();
    Store({u"keep", 3});
    Open();
    EXPECT_EQ(ShownCells(), std::vector<bool>(6, false));
    PlatClearMessageLog();
    Release(IDC_SETTING_BKSET);
    EXPECT_EQ(StoredValues(), (Stored{u"keep", 3}));
    EXPECT_EQ(Notices(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}));
}

// ---- The search and the page's life

TEST_F(WallpaperTest, ClosingThePageDuringTheSearchEndsItsThreadFirst) {
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\F" + PlatFromUtf8(std::to_string(i)) + u"\\p.png",
                                               HeaderOnlyPng()));
    ASSERT_NE(Load(u"SystemSetupView.dll", 13), nullptr);
    Switch(14);
    EXPECT_EQ(PlatWaitForThreads(0), 0);
}

}  // namespace
