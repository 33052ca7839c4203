// The picture search the wallpaper and car-logo pages share: the picture
// check, the extension rule, the card's folder from the registry, the path
// keeper, the walk over small fixture trees of header-only pictures, the
// copy of the picture saved last, and stopping a search.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "KVTPathKeeper.h"
#include "PictureSearch.h"
#include "Platform.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

void Put32(std::vector<BYTE>& b, size_t at, uint32_t v, bool big = false) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * (big ? 3 - i : i)));
}

// The headers of a BMP: file header and information header, nothing after.
std::vector<BYTE> BmpHeader(int32_t w, int32_t h, int bits = 24) {
    std::vector<BYTE> b(54, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(w));
    Put32(b, 22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = static_cast<BYTE>(bits);
    return b;
}

// A PNG's signature and the start of its header chunk: its size.
std::vector<BYTE> PngHeader(uint32_t w, uint32_t h) {
    std::vector<BYTE> b = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    b.resize(24);
    Put32(b, 16, w, true);
    Put32(b, 20, h, true);
    return b;
}

// Writes the bytes to the unit path, its folders made.
void Write(const std::u16string& path, const std::vector<BYTE>& bytes) {
    const std::string host = PlatHostPath(path.c_str());
    fs::create_directories(fs::path(host).parent_path());
    std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}
// Writes the bytes and makes the file `size` bytes long (the rest a hole,
// taking no room).
void WriteSized(const std::u16string& path, const std::vector<BYTE>& bytes, uint64_t size) {
    Write(path, bytes);
    fs::resize_file(PlatHostPath(path.c_str()), size);
}
void Folder(const std::u16string& path, DWORD attributes = 0) {
    fs::create_directories(PlatHostPath(path.c_str()));
    if (attributes) { ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes)); }
}

const std::vector<BYTE> kScreenBmp = BmpHeader(800, 480);
const std::vector<BYTE> kScreenPng = PngHeader(800, 480);

std::vector<std::u16string> Listed(const CKVTPictureList& search) {
    std::vector<std::u16string> paths;
    std::u16string path;
    for (size_t i = 0; search.At(i, path); ++i) paths.push_back(path);
    return paths;
}

TEST(PictureCheck, OnlyScreenSizedPicturesOfTheKindTheirExtensionNamesPass) {
    std::vector<BYTE> wrongMagic = kScreenBmp;
    wrongMagic[1] = 'A';
    std::vector<BYTE> badSignature = kScreenPng;
    badSignature[1] = 'Q';
    const struct {
        const char16_t* name;
        std::vector<BYTE> bytes;
        int result;
    } cases[] = {
        {u"b24.bmp", kScreenBmp, 1},
        {u"b16.bmp", BmpHeader(800, 480, 16), 1},
        {u"b32.bmp", BmpHeader(800, 480, 32), 0},
        {u"topdown.bmp", BmpHeader(800, -480), 0},
        {u"b600.bmp", BmpHeader(800, 600), 0},
        {u"magic.bmp", wrongMagic, 0},
        {u"short.bmp", std::vector<BYTE>(kScreenBmp.begin(), kScreenBmp.begin() + 40), 0},
        {u"p.png", kScreenPng, 1},
        {u"p600.png", PngHeader(800, 600), 0},
        {u"signature.png", badSignature, 0},
        {u"short.png", std::vector<BYTE>(kScreenPng.begin(), kScreenPng.begin() + 20), 0},
        {u"upper.BMP", kScreenBmp, 0},
        {u"png.bmp", kScreenPng, 0},
        {u"bmp.jpg", kScreenBmp, 0},
    };
    for (const auto& c : cases) {
        const std::u16string path = u"\\Pictures\\" + std::u16string(c.name);
        Write(path, c.bytes);
        EXPECT_EQ(IsScreenSizePicture(path), c.result) << PlatToUtf8(c.name);
    }
    EXPECT_EQ(IsScreenSizePicture(u"\\Pictures\\missing.bmp"), 0);
    EXPECT_EQ(IsScreenSizePicture(u"\\Pictures"), 0);
}

// A file of more bytes than a screen-sized picture holds is none, whatever
// its headers say.
TEST(PictureCheck, AFileLargerThanAScreenPictureDoesNotPass) {
    const struct {
        const char* what;
        uint64_t size;
        int result;
    } sizes[] = {
        {"the headers alone", 54, 1},
        {"the most a screen picture holds", kMostScreenPictureBytes, 1},
        {"a byte more", kMostScreenPictureBytes + 1, 0},
        {"a gigabyte", uint64_t{1} << 30, 0},
    };
    for (const auto& c : sizes)
        for (const auto& [name, bytes] : {std::pair{u"big.bmp", kScreenBmp}, std::pair{u"big.png", kScreenPng}}) {
            SCOPED_TRACE(std::string(c.what) + " " + PlatToUtf8(name));
            const std::u16string path = u"\\Pictures\\" + std::u16string(name);
            WriteSized(path, bytes, std::max<uint64_t>(c.size, bytes.size()));
            PlatClearDebugLog();
            EXPECT_EQ(IsScreenSizePicture(path), c.result);
            // One left out for its size says so.
            EXPECT_EQ(PlatDebugLogContains(path + u" holds more than the 3137536 bytes of a screen picture: left out"),
                      c.result == 0);
        }
}

TEST(PictureCheck, TheExtensionIsTheTextAfterTheLastDot) {
    const struct {
        const char16_t* path;
        const char16_t* ext;
    } cases[] = {
        {u"a.b.png", u"png"}, {u"noext", u""}, {u"", u""}, {u"\\Card.d\\file", u"d\\file"}, {u"A.BMP", u"BMP"},
        {u"end.", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileExt(c.path), c.ext) << PlatToUtf8(c.path);
}

// ---- The path keeper

TEST(PathKeeper, TheKeeperNamesTheKeyElseTheDefaultStays) {
    EXPECT_EQ(GetKeeperPath(u"TXRSoftware", PATHKEEPER_SETTINGSKEY), u"Software\\TXRSoftware");
    EXPECT_EQ(GetKeeperPath(u"TXRSoftware", 99), u"TXRSoftware") << "a kind it does not know";
    const std::string modules = PlatGetModuleDir();
    PlatSetModuleDir(modules + "/pathkeeper_nogetpath");
    EXPECT_EQ(GetKeeperPath(u"TXRSoftware", PATHKEEPER_SETTINGSKEY), u"TXRSoftware") << "no GetPath";
    PlatSetModuleDir(modules);
    PlatFailModuleLoad(KVT_PATHKEEPER_DLL);
    EXPECT_EQ(GetKeeperPath(u"TXRSoftware", PATHKEEPER_SETTINGSKEY), u"TXRSoftware") << "no library";
}

// ---- The walk

class PictureWalk : public testing::Test {
protected:
    // A card of header-only pictures: found ones, ones of another kind, size
    // or extension, folders hidden and hidden system, a link back up.
    void SetUp() override {
        Write(u"\\Card\\a.bmp", kScreenBmp);
        Write(u"\\Card\\A.BMP", kScreenBmp);
        Write(u"\\Card\\noext", kScreenBmp);
        Write(u"\\Card\\small.png", PngHeader(800, 600));
        Write(u"\\Card\\CarLogos\\x.bmp", kScreenBmp);
        Write(u"\\Card\\CarLogos\\y.png", kScreenPng);
        Write(u"\\Card\\Hidden\\d.bmp", kScreenBmp);
        Write(u"\\Card\\System\\e.bmp", kScreenBmp);
        Write(u"\\Card\\Sub1\\b.png", kScreenPng);
        Write(u"\\Card\\Sub1\\Deep\\c.bmp", kScreenBmp);
        Write(u"\\Card\\Sub2\\f.png", kScreenPng);
        Folder(u"\\Card\\Hidden", FILE_ATTRIBUTE_HIDDEN);
        Folder(u"\\Card\\System", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        ASSERT_EQ(symlink(PlatHostPath(u"\\Card").c_str(), (PlatHostPath(u"\\Card\\Sub2") + "/Loop").c_str()), 0);
        // A folder whose inner folder's path, and a picture's, runs past 259.
        const std::u16string longFolder = u"\\Card\\Zlong\\" + std::u16string(150, u'a');
        Folder(longFolder);
        fs::create_directories(PlatHostPath(longFolder.c_str()) + "/" + std::string(150, 'b'));
        Write(u"\\Card\\Zlong\\short.bmp", kScreenBmp);
        const std::string longPicture = PlatHostPath(longFolder.c_str()) + "/" + std::string(100, 'c') + ".bmp";
        std::ofstream(longPicture, std::ios::binary)
            .write(reinterpret_cast<const char*>(kScreenBmp.data()), static_cast<std::streamsize>(kScreenBmp.size()));
    }
};

TEST_F(PictureWalk, BreadthFirstInListingOrderEnteringHiddenButNotSystemFoldersNorLinks) {
    CKVTPictureList search;
    search.Walk(u"\\Card\\", {u"bmp", u"png"});
    EXPECT_EQ(Listed(search),
              (std::vector<std::u16string>{u"\\Card\\a.bmp", u"\\Card\\CarLogos\\x.bmp", u"\\Card\\CarLogos\\y.png",
                                           u"\\Card\\Hidden\\d.bmp", u"\\Card\\Sub1\\b.png", u"\\Card\\Sub2\\f.png",
                                           u"\\Card\\Zlong\\short.bmp", u"\\Card\\Sub1\\Deep\\c.bmp"}));
}

TEST_F(PictureWalk, TheCarLogoSearchStartsAtItsFolderAndTakesBitmapsOnly) {
    CKVTPictureList search;
    search.Walk(u"\\Card\\CarLogos\\", {u"bmp"});
    EXPECT_EQ(Listed(search), (std::vector<std::u16string>{u"\\Card\\CarLogos\\x.bmp"}));
    CKVTPictureList missing;
    missing.Walk(u"\\NoCard\\", {u"bmp"});
    EXPECT_TRUE(Listed(missing).empty());
}

TEST_F(PictureWalk, TheSavedPictureIsCopiedFirstAndListedFromTheFirstFolderThatHasOne) {
    const std::vector<BYTE> nand = BmpHeader(800, 480, 16), kvt = kScreenPng;
    Write(u"\\NANDFlash\\DefineSelf.bmp", nand);
    Write(u"\\KVTFlash\\DefineSelf.png", kvt);
    Write(u"\\NANDFlash\\DefineSelfShow.bmp", {1, 2, 3});  // an old copy goes
    CKVTPictureList search;
    search.ListShowCopy({u"\\NANDFlash\\DefineSelf.png", u"\\NANDFlash\\DefineSelf.bmp", u"\\KVTFlash\\DefineSelf.png",
                         u"\\KVTFlash\\DefineSelf.bmp"});
    EXPECT_EQ(Listed(search), (std::vector<std::u16string>{u"\\NANDFlash\\DefineSelfShow.bmp"}));
    std::ifstream copy(PlatHostPath(u"\\NANDFlash\\DefineSelfShow.bmp"), std::ios::binary);
    EXPECT_EQ(std::vector<BYTE>(std::istreambuf_iterator<char>(copy), {}), nand);
    EXPECT_EQ(GetFileAttributesW(u"\\KVTFlash\\DefineSelfShow.png"), INVALID_FILE_ATTRIBUTES);

    // A copy that cannot be made lists nothing.
    ASSERT_TRUE(SetFileAttributesW(u"\\NANDFlash\\DefineSelfShow.bmp", FILE_ATTRIBUTE_READONLY));
    CKVTPictureList refused;
    refused.ListShowCopy({u"\\NANDFlash\\DefineSelf.bmp"});
    EXPECT_TRUE(Listed(refused).empty());
    CKVTPictureList none;
    none.ListShowCopy({u"\\Nothing\\DefineSelf.png"});
    EXPECT_TRUE(Listed(none).empty());
}

// A saved picture far larger than a screen picture is refused before it is
// copied: no copy, nothing listed, and the one saved stays.
TEST_F(PictureWalk, ASavedPictureLargerThanAScreenPictureIsNotCopied) {
    const uint64_t kHuge = uint64_t{64} << 20;
    WriteSized(u"\\KVTFlash\\DefineSelf.bmp", kScreenBmp, kHuge);
    CKVTPictureList search;
    search.ListShowCopy({u"\\NANDFlash\\DefineSelf.bmp", u"\\KVTFlash\\DefineSelf.bmp"});
    EXPECT_TRUE(Listed(search).empty());
    EXPECT_EQ(GetFileAttributesW(u"\\KVTFlash\\DefineSelfShow.bmp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(fs::file_size(PlatHostPath(u"\\KVTFlash\\DefineSelf.bmp")), kHuge);
}

void WalkWholeRoot(CKVTPictureList& list) {
    list.Walk(u"\\", {u"bmp", u"png"});
    list.MarkDone();
}

TEST(PictureSearchThread, StoppingEndsAWalkOfALargeTreeBeforeItReturns) {
    for (int i = 0; i < 300; ++i)
        for (int j = 0; j < 3; ++j)
            Write(u"\\Card\\F" + PlatFromUtf8(std::to_string(i)) + u"\\p" + PlatFromUtf8(std::to_string(j)) + u".bmp",
                  kScreenBmp);
    auto search = std::make_unique<CKVTPictureSearch>();
    ASSERT_TRUE(search->Start(&WalkWholeRoot));
    EXPECT_FALSE(search->Start(&WalkWholeRoot)) << "one thread a search";
    search.reset();
    EXPECT_EQ(PlatWaitForThreads(0), 0);

    // A walk left to its end lists every picture and marks itself done.
    CKVTPictureSearch whole;
    ASSERT_TRUE(whole.Start(&WalkWholeRoot));
    ASSERT_EQ(PlatWaitForThreads(60000), 0);
    EXPECT_TRUE(whole.List().Done());
    EXPECT_EQ(whole.List().Count(), 900u);
}

// A search held up in one read (a card that answers slowly) does not hold up
// its page: stopping waits the bound on the clock and returns, and the
// thread, once its read returns, works on its own list to its end and frees
// it, the search and its page long gone.
TEST(PictureSearchThread, StoppingASearchHeldUpInAReadReturnsAfterTheBoundAndTheThreadEndsOnItsOwn) {
    struct Latch {
        HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE reached = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::atomic<bool> listedAfterTheStop{false};
        ~Latch() {
            CloseHandle(opened);
            CloseHandle(reached);
        }
    };
    const auto latch = std::make_shared<Latch>();
    auto search = std::make_unique<CKVTPictureSearch>();
    ASSERT_TRUE(search->Start([latch](CKVTPictureList& list) {
        list.Append(u"\\Card\\first.bmp");
        SetEvent(latch->reached);
        WaitForSingleObject(latch->opened, INFINITE);  // the read that does not return
        // After its read the thread still lists (into its own list) and
        // reads the stop flag.
        list.Append(u"\\Card\\second.bmp");
        latch->listedAfterTheStop = list.Stopping() && list.Count() == 2;
        list.MarkDone();
    }));
    ASSERT_EQ(WaitForSingleObject(latch->reached, INFINITE), WAIT_OBJECT_0);

    const DWORD before = GetTickCount();
    search.reset();  // the page leaves
    EXPECT_LE(GetTickCount() - before, kSearchStopWaitMs) << "stopping waits the bound, no more";

    SetEvent(latch->opened);
    ASSERT_EQ(PlatWaitForThreads(60000), 0) << "the thread ends on its own";
    EXPECT_TRUE(latch->listedAfterTheStop);
}

}  // namespace
