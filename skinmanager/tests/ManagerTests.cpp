// The skin manager server: registration, loading from packages and picture
// files, blank images, colour turning.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "SkinKit.h"
#include "SkinPackage.h"
#include "plat/HostFile.h"

namespace {

// The table slot of a virtual operation: with the Itanium C++ ABI a pointer
// to a virtual member holds 1 + the slot's offset in bytes.
template <class Member>
int SlotOf(Member member) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(member) == sizeof(raw), "pointer to member layout");
    std::memcpy(&raw, &member, sizeof(raw));
    return static_cast<int>((raw.ptr - 1) / sizeof(void*));
}

// Callers reach every operation by its place in the table, counted after
// IUnknown's three.
TEST(SkinInterfaces, OperationsKeepTheirPlaces) {
    struct Case {
        const char* name;
        int slot;
        int position;
    } cases[] = {
        {"IKVTImage::DrawToDC", SlotOf(&IKVTImage::DrawToDC), 2},
        {"IKVTImage::Draw", SlotOf(&IKVTImage::Draw), 3},
        {"IKVTImage::DrawAt", SlotOf(&IKVTImage::DrawAt), 4},
        {"IKVTImage::DrawWithLevel", SlotOf(&IKVTImage::DrawWithLevel), 5},
        {"IKVTImage::GetSize", SlotOf(&IKVTImage::GetSize), 8},
        {"IKVTImage::GetImageSize", SlotOf(&IKVTImage::GetImageSize), 9},
        {"IKVTImage::CopyFromImages", SlotOf(&IKVTImage::CopyFromImages), 47},
        {"IKVTImage::CopyFromImage", SlotOf(&IKVTImage::CopyFromImage), 48},
        {"IKVTImage::HitTestPixel", SlotOf(&IKVTImage::HitTestPixel), 52},
        {"IKVTImage::DrawRotated", SlotOf(&IKVTImage::DrawRotated), 58},
        {"IKVTImage::StretchToDC", SlotOf(&IKVTImage::StretchToDC), 61},
        {"IKVTImage::StretchDraw", SlotOf(&IKVTImage::StretchDraw), 62},
        {"IKVTImage::CreateResizedCopy", SlotOf(&IKVTImage::CreateResizedCopy), 63},
        {"IKVTImage::GetBits", SlotOf(&IKVTImage::GetBits), 64},
        {"IKVTImage::GetBitmap", SlotOf(&IKVTImage::GetBitmap), 65},
        {"IKVTImage::Unused01", SlotOf(&IKVTImage::Unused01), 1},
        {"IKVTImage::Unused60", SlotOf(&IKVTImage::Unused60), 60},
        {"IKSkinMager::LoadImage", SlotOf(&IKSkinMager::LoadImage), 1},
        {"IKSkinMager::CreateImage", SlotOf(&IKSkinMager::CreateImage), 2},
        {"IKSkinMager::DrawHelper", SlotOf(&IKSkinMager::DrawHelper), 3},
        {"IColorConverter::TurnColorHue", SlotOf(&IColorConverter::TurnColorHue), 1},
        {"IImageColorChanger::ChangeHue", SlotOf(&IImageColorChanger::ChangeHue), 1},
    };
    EXPECT_EQ(SlotOf(&IKVTImage::Release), 2);
    for (const Case& k : cases) EXPECT_EQ(k.slot, k.position + 2) << k.name;
}

TEST_F(SkinManagerTest, AnswersItsInterfaces) {
    plat::ComPtr<IColorConverter> converter;
    EXPECT_EQ(manager->QueryInterface(IID_IColorConverter, converter.PutVoid()), S_OK);
    plat::ComPtr<IUnknown> unknown;
    EXPECT_EQ(manager->QueryInterface(IID_IUnknown, unknown.PutVoid()), S_OK);
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(manager->QueryInterface(IID_IKVTImage, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    plat::ComPtr<IKVTImage> image = Blank(2, 2);
    plat::ComPtr<IImageColorChanger> changer;
    EXPECT_EQ(image->QueryInterface(IID_IImageColorChanger, changer.PutVoid()), S_OK);
    EXPECT_EQ(image->Unused01(), E_NOTIMPL);
}

TEST_F(SkinManagerTest, PackageBuiltByTheToolLoadsByIdPositionAndName) {
    const std::u16string skin = PutFile("Test.KSkin", ReadHost(TEST_SKIN));
    plat::ComPtr<IKVTImage> red;
    ASSERT_EQ(manager->LoadImage(skin.c_str(), 1, red.Put()), S_OK);
    ASSERT_TRUE(red);
    SIZE size{};
    red->GetSize(&size);
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 10);
    RECT rc{};
    red->GetImageSize(&rc);
    EXPECT_EQ(rc.right, 20);
    EXPECT_EQ(rc.bottom, 10);
    EXPECT_EQ(CountNot(red.Get(), {0, 0, 20, 10}, kRed), 0);

    plat::ComPtr<IKVTImage> sprite;
    ASSERT_EQ(manager->LoadImage(skin.c_str(), 2, sprite.Put()), S_OK);
    EXPECT_EQ(Pixel(sprite.Get(), 0, 0), kKey);
    EXPECT_EQ(Pixel(sprite.Get(), 2, 2), kGreen);

    int count = 0;
    EXPECT_EQ(manager->GetImageCount(skin.c_str(), &count), S_OK);
    EXPECT_EQ(count, 3);
    plat::ComPtr<IKVTImage> third;
    ASSERT_EQ(manager->LoadImageAt(skin.c_str(), 2, third.Put()), S_OK);
    third->GetSize(&size);
    EXPECT_EQ(size.cx, 40);
    int id = 0;
    EXPECT_EQ(manager->FindImage(skin.c_str(), u"label", &id), S_OK);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(manager->FindImage(skin.c_str(), u"nothing", &id), 1);
    EXPECT_EQ(id, -1);
    // Unit paths are looked up ignoring case.
    plat::ComPtr<IKVTImage> again;
    EXPECT_EQ(manager->LoadImage(u"\\TEST.kskin", 7, again.Put()), S_OK);

    // Every load is an image of its own: turning one leaves the next load as
    // the package has it.
    plat::ComPtr<IImageColorChanger> changer;
    ASSERT_EQ(red->QueryInterface(IID_IImageColorChanger, changer.PutVoid()), S_OK);
    changer->ChangeHue(120);
    EXPECT_EQ(Pixel(red.Get(), 0, 0), kGreen);
    plat::ComPtr<IKVTImage> fresh;
    ASSERT_EQ(manager->LoadImage(skin.c_str(), 1, fresh.Put()), S_OK);
    EXPECT_EQ(Pixel(fresh.Get(), 0, 0), kRed);
}

// A picture marked to keep its colours is loaded as drawn whatever hue it is
// turned by; the others of its package turn, and so does a resized copy of
// an unmarked one only.
TEST_F(SkinManagerTest, APictureThatKeepsItsColoursIsNotTurned) {
    const std::u16string skin =
        PutFile("Kept.KSkin", kskin::BuildPackage({{1, "on", SolidPng(RGB(0, 255, 0)), true}, {2, "", SolidPng(RGB(0, 255, 0))}}));
    const struct {
        int id;
        WORD after;  // the colour after a turn of 120
    } cases[] = {{1, kGreen}, {2, kBlue}};
    for (const auto& c : cases) {
        plat::ComPtr<IKVTImage> image;
        ASSERT_EQ(manager->LoadImage(skin.c_str(), c.id, image.Put()), S_OK);
        plat::ComPtr<IKVTImage> resized;
        ASSERT_EQ(image->CreateResizedCopy(4, 4, resized.Put(), 0), S_OK);
        for (IKVTImage* each : {image.Get(), resized.Get()}) {
            plat::ComPtr<IImageColorChanger> changer;
            ASSERT_EQ(each->QueryInterface(IID_IImageColorChanger, changer.PutVoid()), S_OK);
            EXPECT_EQ(changer->ChangeHue(120), S_OK);
            EXPECT_EQ(Pixel(each, 0, 0), c.after) << c.id;
        }
    }
}

// Threads loading the pictures of a package at once, each first loaded by
// several of them, all get the package's pixels.
TEST_F(SkinManagerTest, ThreadsLoadingAtOnceGetThePackagesPictures) {
    const std::vector<BYTE> red = SolidPng(RGB(255, 0, 0)), blue = SolidPng(RGB(0, 0, 255));
    const std::u16string skin =
        PutFile("Shared.KSkin", kskin::BuildPackage({{1, "", red}, {2, "", blue}, {3, "", red}}));
    const WORD colours[] = {kRed, kBlue, kRed};
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    std::atomic<bool> go{false};
    for (size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int round = 0; round < 20; ++round)
                for (int id = 1; id <= 3; ++id) {
                    plat::ComPtr<IKVTImage> image;
                    if (manager->LoadImage(skin.c_str(), id, image.Put()) != S_OK ||
                        CountNot(image.Get(), {0, 0, 4, 2}, colours[id - 1]) != 0)
                        ++wrong[t];
                }
        });
    go = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

// Every pixel of an image, row by row.
std::vector<WORD> PixelsOf(IKVTImage* image) {
    SIZE size{};
    image->GetSize(&size);
    std::vector<WORD> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) pixels.push_back(SkinManagerTest::Pixel(image, x, y));
    return pixels;
}

// A picture's resized copies are kept with it: each is what stretching the
// picture into a blank image gives, whichever load of the picture asks, a
// copy drawn into leaves the others as they were, a turned image is
// stretched as it is now, and a package rewritten gives its new pictures.
TEST_F(SkinManagerTest, ResizedCopiesOfAPictureAreItsStretch) {
    const std::u16string skin = PutFile("Test.KSkin", ReadHost(TEST_SKIN));
    auto load = [&](int id) {
        plat::ComPtr<IKVTImage> image;
        EXPECT_EQ(manager->LoadImage(skin.c_str(), id, image.Put()), S_OK);
        return image;
    };
    auto stretched = [&](IKVTImage* image, int w, int h) {
        SIZE size{};
        image->GetSize(&size);
        plat::ComPtr<IKVTImage> blank = Blank(w, h);
        EXPECT_EQ(image->StretchDraw(0, 0, w, h, blank.Get(), 0, 0, size.cx, size.cy, 1, 0, KVT_ROP_COPY), S_OK);
        return PixelsOf(blank.Get());
    };
    auto resized = [](IKVTImage* image, int w, int h) {
        plat::ComPtr<IKVTImage> copy;
        EXPECT_EQ(image->CreateResizedCopy(w, h, copy.Put(), 1), S_OK);
        return copy;
    };
    const SIZE sizes[] = {{5, 5}, {20, 20}, {7, 13}, {10, 10}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        const std::vector<WORD> want = stretched(load(2).Get(), size.cx, size.cy);
        plat::ComPtr<IKVTImage> first = resized(load(2).Get(), size.cx, size.cy);
        plat::ComPtr<IKVTImage> second = resized(load(2).Get(), size.cx, size.cy);
        EXPECT_EQ(PixelsOf(first.Get()), want);
        Paint(first.Get(), {0, 0, size.cx, size.cy}, RGB(0, 0, 255));
        EXPECT_EQ(PixelsOf(second.Get()), want);
        EXPECT_EQ(PixelsOf(resized(load(2).Get(), size.cx, size.cy).Get()), want);
    }
    plat::ComPtr<IKVTImage> turned = load(1);
    plat::ComPtr<IImageColorChanger> changer;
    ASSERT_EQ(turned->QueryInterface(IID_IImageColorChanger, changer.PutVoid()), S_OK);
    resized(load(1).Get(), 8, 4);
    changer->ChangeHue(120);
    EXPECT_EQ(PixelsOf(resized(turned.Get(), 8, 4).Get()), std::vector<WORD>(32, kGreen));

    PutFile("Test.KSkin", kskin::BuildPackage({{1, "blue", SolidPng(RGB(0, 0, 255))}}));
    EXPECT_EQ(PixelsOf(resized(load(1).Get(), 8, 4).Get()), std::vector<WORD>(32, kBlue));
}

// Pages name their skins bare: such a name is a file of the program folder,
// whatever file of that name the root holds; a name with a folder is taken
// as given.
TEST_F(SkinManagerTest, BareSkinNameIsAFileOfTheProgramFolder) {
    PlatSetModuleFileName(u"\\Program\\KVTHost.exe");
    std::filesystem::create_directories(PlatGetRoot() + "/Program");
    PutFile("Program/Page.KSkin", ReadHost(TEST_SKIN));
    PutFile("Page.KSkin", {'h', 'e', 'l', 'l', 'o'});

    struct Case {
        const char16_t* skin;
        bool found;
    } cases[] = {
        {u"Page.KSkin", true},
        {u"PAGE.kskin", true},
        {u"\\Program\\Page.KSkin", true},
        {u"Program/Page.KSkin", true},
        {u"\\Page.KSkin", false},
        {u"Other.KSkin", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        const std::string name = PlatToUtf8(c.skin);
        int count = -1;
        EXPECT_EQ(manager->GetImageCount(c.skin, &count), c.found ? S_OK : 1) << name;
        EXPECT_EQ(count, c.found ? 3 : 0) << name;
        plat::ComPtr<IKVTImage> image;
        EXPECT_EQ(manager->LoadImage(c.skin, 7, image.Put()), c.found ? S_OK : 1) << name;
        EXPECT_EQ(static_cast<bool>(image), c.found) << name;
        int id = -1;
        EXPECT_EQ(manager->FindImage(c.skin, u"label", &id), c.found ? S_OK : 1) << name;
        EXPECT_EQ(id, c.found ? 7 : -1) << name;
    }

    // A bare name whose path in the program folder is too long finds nothing.
    const std::u16string longName(MAX_PATH, u'x');
    int count = -1;
    EXPECT_EQ(manager->GetImageCount(longName.c_str(), &count), 1);
    EXPECT_EQ(count, 0);
}

TEST_F(SkinManagerTest, MissingAndDamagedGiveNullAndOne) {
    std::vector<BYTE> bytes = ReadHost(TEST_SKIN);
    ASSERT_GT(bytes.size(), 100u);
    const std::u16string skin = PutFile("Test.KSkin", bytes);
    const std::u16string cut = PutFile("Cut.KSkin", std::vector<BYTE>(bytes.begin(), bytes.end() - 10));
    std::vector<BYTE> broken = bytes;
    broken[16 + 4] = 0xFF;  // first entry's data offset far beyond the end
    broken[16 + 7] = 0x7F;
    const std::u16string bad = PutFile("Bad.KSkin", broken);
    std::vector<BYTE> junk = bytes;
    for (size_t i = bytes.size() - 40; i < bytes.size(); ++i) junk[i] = 0;  // last image's data spoiled
    const std::u16string spoiled = PutFile("Spoiled.KSkin", junk);
    const std::u16string text = PutFile("Text.KSkin", {'h', 'e', 'l', 'l', 'o'});

    struct Case {
        std::u16string skin;
        int id;
    } cases[] = {{skin, 99}, {cut, 1}, {bad, 1}, {spoiled, 7}, {text, 0}, {text, 1}, {u"\\none.KSkin", 1},
                 {u"..\\..\\etc\\passwd", 0}};
    for (const auto& k : cases) {
        IKVTImage* image = reinterpret_cast<IKVTImage*>(1);
        EXPECT_EQ(manager->LoadImage(k.skin.c_str(), k.id, &image), 1) << PlatToUtf8(k.skin) << " " << k.id;
        EXPECT_EQ(image, nullptr);
    }
    IKVTImage* image = nullptr;
    EXPECT_EQ(manager->LoadImage(nullptr, 1, &image), 1);
    EXPECT_EQ(manager->LoadImage(skin.c_str(), 1, nullptr), 1);
    EXPECT_EQ(manager->LoadImageAt(skin.c_str(), 3, &image), 1);
    EXPECT_EQ(manager->LoadImageAt(skin.c_str(), -1, &image), 1);
    EXPECT_EQ(image, nullptr);
    int count = 5;
    EXPECT_EQ(manager->GetImageCount(cut.c_str(), &count), 1);
    EXPECT_EQ(count, 0);
    // A package replaced on disk is read again.
    PutFile("Test.KSkin", std::vector<BYTE>(bytes.begin(), bytes.begin() + 30));
    EXPECT_EQ(manager->LoadImage(skin.c_str(), 1, &image), 1);
}

// Images of a package are decoded once and shared until one is changed; the
// package rewritten while images of it are held (same size, a later time) is
// decoded afresh at the next load, and one damaged then gives nothing.
TEST_F(SkinManagerTest, APackageRewrittenWhileInUseIsDecodedAfresh) {
    // Names padded to give both packages one size.
    std::vector<BYTE> redPng = SolidPng(RGB(255, 0, 0)), bluePng = SolidPng(RGB(0, 0, 255));
    const size_t longer = std::max(redPng.size(), bluePng.size());
    const std::vector<BYTE> red = kskin::BuildPackage({{1, std::string(longer - redPng.size(), 'r'), redPng}});
    const std::vector<BYTE> blue = kskin::BuildPackage({{1, std::string(longer - bluePng.size(), 'b'), bluePng}});
    ASSERT_EQ(red.size(), blue.size());
    const std::u16string skin = PutFile("Live.KSkin", red);
    const std::string host = PlatGetRoot() + "/Live.KSkin";
    const auto written = std::filesystem::last_write_time(host);

    plat::ComPtr<IKVTImage> first, second;
    ASSERT_EQ(manager->LoadImage(skin.c_str(), 1, first.Put()), S_OK);
    ASSERT_EQ(manager->LoadImage(skin.c_str(), 1, second.Put()), S_OK);
    plat::ComPtr<IImageColorChanger> changer;
    ASSERT_EQ(second->QueryInterface(IID_IImageColorChanger, changer.PutVoid()), S_OK);
    changer->ChangeHue(120);
    Paint(second.Get(), {0, 0, 1, 1}, RGB(255, 255, 255));
    EXPECT_EQ(Pixel(second.Get(), 0, 0), kWhite);
    EXPECT_EQ(Pixel(second.Get(), 1, 0), kGreen);
    EXPECT_EQ(CountNot(first.Get(), {0, 0, 4, 2}, kRed), 0);

    PutFile("Live.KSkin", blue);
    std::filesystem::last_write_time(host, written + std::chrono::seconds(1));
    plat::ComPtr<IKVTImage> rewritten;
    ASSERT_EQ(manager->LoadImage(skin.c_str(), 1, rewritten.Put()), S_OK);
    EXPECT_EQ(CountNot(rewritten.Get(), {0, 0, 4, 2}, kBlue), 0);
    EXPECT_EQ(CountNot(first.Get(), {0, 0, 4, 2}, kRed), 0);

    PutFile("Live.KSkin", std::vector<BYTE>(blue.begin(), blue.end() - 1));  // cut short
    std::filesystem::last_write_time(host, written + std::chrono::seconds(2));
    IKVTImage* none = reinterpret_cast<IKVTImage*>(1);
    EXPECT_EQ(manager->LoadImage(skin.c_str(), 1, &none), 1);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(CountNot(rewritten.Get(), {0, 0, 4, 2}, kBlue), 0);
}

// Writes a host file, making its folder.
void WriteHost(const std::filesystem::path& file, const std::vector<BYTE>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A one-image package on the host, red or blue, that a test rewrites; each
// rewrite gets a later modification time, a change whatever the file
// system's time resolution.
struct LivePackage {
    LivePackage(std::filesystem::path file, const std::vector<BYTE>& redPng, const std::vector<BYTE>& bluePng)
        : host(std::move(file)),
          red(kskin::BuildPackage({{1, "", redPng}})),
          blue(kskin::BuildPackage({{1, "", bluePng}})) {}
    const std::filesystem::path host;
    const std::vector<BYTE> red, blue;

    void Write(WORD colour) const { WriteHost(host, colour == kRed ? red : blue); }
    void Rewrite(WORD colour) const {
        const auto time = std::filesystem::last_write_time(host);
        Write(colour);
        std::filesystem::last_write_time(host, time + std::chrono::seconds(1));
    }
};

// A package loaded before is looked at again after any change on its way:
// written anew (also among other files of its folder written), removed, its
// folder renamed, or a file spelt exactly as asked put beside the one that
// matched ignoring case.
TEST_F(SkinManagerTest, AChangeOnThePathOfAKnownPackageIsSeenAtTheNextLoad) {
    namespace fs = std::filesystem;
    const fs::path root = PlatGetRoot();
    const std::vector<BYTE> red = kskin::BuildPackage({{1, "", SolidPng(RGB(255, 0, 0))}});
    const std::vector<BYTE> blue = kskin::BuildPackage({{1, "", SolidPng(RGB(0, 0, 255))}});
    struct Case {
        const char* name;
        void (*change)(const fs::path& folder, const std::vector<BYTE>& red);
        WORD colour;  // 0: nothing loads
    } cases[] = {
        {"written anew with a later time",
         [](const fs::path& folder, const std::vector<BYTE>& red) {
             const auto time = fs::last_write_time(folder / "live.kskin");
             WriteHost(folder / "live.kskin", red);
             fs::last_write_time(folder / "live.kskin", time + std::chrono::seconds(1));
         },
         kRed},
        {"removed", [](const fs::path& folder, const std::vector<BYTE>&) {
             fs::remove(folder / "live.kskin");
         }, 0},
        {"its folder renamed", [](const fs::path& folder, const std::vector<BYTE>&) {
             fs::rename(folder, folder.parent_path() / "Old");
         }, 0},
        {"the exact spelling put beside it",
         [](const fs::path& folder, const std::vector<BYTE>& red) {
             WriteHost(folder / "Live.KSkin", red);
         },
         kRed},
        {"written anew among other files of its folder written",
         [](const fs::path& folder, const std::vector<BYTE>& red) {
             WriteHost(folder / "Page.xml", {});
             const auto time = fs::last_write_time(folder / "live.kskin");
             WriteHost(folder / "live.kskin", red);
             fs::last_write_time(folder / "live.kskin", time + std::chrono::seconds(1));
             WriteHost(folder / "Other.KSkin", red);
         },
         kRed},
    };
    for (const Case& c : cases) {
        const fs::path folder = root / "Skins";
        fs::remove_all(root / "Old");
        fs::remove_all(folder);
        WriteHost(folder / "live.kskin", blue);
        plat::ComPtr<IKVTImage> image;
        for (int load = 0; load < 2; ++load) {
            ASSERT_EQ(manager->LoadImage(u"\\Skins\\Live.KSkin", 1, image.Put()), S_OK) << c.name;
            EXPECT_EQ(Pixel(image.Get(), 0, 0), kBlue) << c.name;
        }
        c.change(folder, red);
        EXPECT_EQ(manager->LoadImage(u"\\Skins\\Live.KSkin", 1, image.Put()), c.colour ? S_OK : 1) << c.name;
        if (c.colour) {
            EXPECT_EQ(CountNot(image.Get(), {0, 0, 4, 2}, c.colour), 0) << c.name;
        }
    }
}

// In a file check scope (a page load, a repaint) a known package is looked at
// once: a rewrite after that is seen in the next scope, and at once outside
// any; a package first loaded in the scope is read then.
TEST_F(SkinManagerTest, InAFileCheckScopeAPackageIsLookedAtOnce) {
    const LivePackage live(std::filesystem::path(PlatGetRoot()) / "Live.KSkin", SolidPng(RGB(255, 0, 0)),
                           SolidPng(RGB(0, 0, 255)));
    auto colour = [&] {
        plat::ComPtr<IKVTImage> image;
        return manager->LoadImage(u"\\Live.KSkin", 1, image.Put()) == S_OK ? Pixel(image.Get(), 0, 0) : WORD(0);
    };
    {
        plat::FileCheckScope scope;
        live.Write(kRed);
        EXPECT_EQ(colour(), kRed);
        live.Rewrite(kBlue);
        EXPECT_EQ(colour(), kRed);
    }
    {
        plat::FileCheckScope scope;
        plat::FileCheckScope inner;  // joins the outer one
        EXPECT_EQ(colour(), kBlue);
        live.Rewrite(kRed);
    }
    EXPECT_EQ(colour(), kRed);
    live.Rewrite(kBlue);
    EXPECT_EQ(colour(), kBlue);
    EXPECT_EQ(PlatFileCheckScope(), 0u);
}

// In a file check scope a bare name and the program folder's path of it are
// one package, looked at once whichever is asked first; in the next scope
// either sees a rewrite.
TEST_F(SkinManagerTest, InAFileCheckScopeABareNameAndItsPathAreLookedAtOnce) {
    PlatSetModuleFileName(u"\\Program\\KVTHost.exe");
    const LivePackage live(std::filesystem::path(PlatGetRoot()) / "Program" / "Live.KSkin", SolidPng(RGB(255, 0, 0)),
                           SolidPng(RGB(0, 0, 255)));
    auto colour = [&](const char16_t* skin) {
        plat::ComPtr<IKVTImage> image;
        return manager->LoadImage(skin, 1, image.Put()) == S_OK ? Pixel(image.Get(), 0, 0) : WORD(0);
    };
    const char16_t* const bare = u"Live.KSkin";
    const char16_t* const path = u"\\Program\\Live.KSkin";
    struct Case {
        const char16_t* first;
        const char16_t* second;
    } cases[] = {{bare, path}, {path, bare}, {bare, bare}, {path, path}};
    live.Write(kRed);
    WORD now = kRed;
    for (const Case& c : cases) {
        const std::string name = PlatToUtf8(c.first) + " then " + PlatToUtf8(c.second);
        const WORD before = now;
        now = now == kRed ? kBlue : kRed;
        plat::FileCheckScope scope;
        EXPECT_EQ(colour(c.first), before) << name;
        live.Rewrite(now);
        EXPECT_EQ(colour(c.second), before) << name;
    }
    plat::FileCheckScope scope;
    EXPECT_EQ(colour(bare), now);
    EXPECT_EQ(colour(path), now);
}

TEST_F(SkinManagerTest, PictureFilesLoadAsImageZero) {
    plat::ComPtr<IKVTImage> source = Solid(6, 4, RGB(0, 0, 255));
    HBITMAP bitmap;
    source->GetBitmap(&bitmap);
    const std::u16string png = PutFile("Logo.png", PlatEncodePng(bitmap, nullptr));
    plat::ComPtr<IKVTImage> image;
    ASSERT_EQ(manager->LoadImage(png.c_str(), 0, image.Put()), S_OK);
    SIZE size{};
    image->GetSize(&size);
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(Pixel(image.Get(), 5, 3), kBlue);
    int count = 0;
    EXPECT_EQ(manager->GetImageCount(png.c_str(), &count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(manager->LoadImage(png.c_str(), 1, image.Put()), 1);
    EXPECT_EQ(manager->LoadImageAt(png.c_str(), 0, image.Put()), S_OK);
}

// A 24-bit BMP file's header for a picture of the given size whose pixels
// (all zero) follow it: the file is made sparse, so a huge one costs no disk.
std::u16string PutSparseBmp(const std::string& name, int32_t width, int32_t height, uint64_t fileBytes = 0) {
    const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);  // negative: top-down
    const uint64_t size = std::max<uint64_t>(fileBytes, 54 + stride * rows);
    std::vector<BYTE> head(54, 0);
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) head[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    head[0] = 'B', head[1] = 'M';
    put32(2, static_cast<uint32_t>(size)), put32(10, 54), put32(14, 40);
    put32(18, static_cast<uint32_t>(width)), put32(22, static_cast<uint32_t>(height));
    head[26] = 1, head[28] = 24;
    const std::u16string unit = SkinManagerTest::PutFile(name, head);
    std::filesystem::resize_file(PlatGetRoot() + "/" + name, size);
    return unit;
}

// A picture larger than the unit shows (by its header's size, or by its
// bytes) is refused before it is read, as is what is no regular file (a
// pipe with no writer would stall the page for ever); a picture of a few
// screens still loads.
TEST_F(SkinManagerTest, OnlyPicturesTheUnitTakesAreRead) {
    plat::ComPtr<IKVTImage> image;
    PlatClearDebugLog();
    const std::u16string screen = PutSparseBmp("Screen.bmp", 800, 480);
    EXPECT_EQ(manager->LoadImage(screen.c_str(), 0, image.Put()), S_OK);
    const std::u16string largest = PutSparseBmp("Largest.bmp", kPlatMostPictureSide, 600);
    EXPECT_EQ(manager->LoadImage(largest.c_str(), 0, image.Put()), S_OK);
    EXPECT_FALSE(PlatDebugLogContains(u"left out"));

    struct Case {
        const char* what;
        std::u16string file;
    } refused[] = {
        {"a camera's picture", PutSparseBmp("Camera.bmp", 4000, 3000)},
        {"one side too long", PutSparseBmp("Wide.bmp", kPlatMostPictureSide + 1, 10)},
        {"upside down and too high", PutSparseBmp("High.bmp", 10, -(kPlatMostPictureSide + 1))},
        {"a small picture in a huge file", PutSparseBmp("Padded.bmp", 100, 100, kPlatMostPictureBytes + 1)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager->LoadImage(c.file.c_str(), 0, image.Put()), 1);
        EXPECT_EQ(manager->LoadImageAt(c.file.c_str(), 0, image.Put()), 1);
        // Said in one line, as the file it is.
        EXPECT_TRUE(PlatDebugLogContains(PlatFromUtf8(PlatHostPath(c.file.c_str())) +
                                         u" is no picture the unit takes (too large, or no PNG or BMP): left out"));
    }
    ASSERT_EQ(mkfifo((PlatGetRoot() + "/Pipe.bmp").c_str(), 0666), 0);
    EXPECT_EQ(manager->LoadImage(u"\\Pipe.bmp", 0, image.Put()), 1) << "a pipe is not waited on";
}

TEST_F(SkinManagerTest, BlankImagesAndBitmaps) {
    plat::ComPtr<IKVTImage> blank = Blank(5, 3);
    EXPECT_EQ(CountNot(blank.Get(), {0, 0, 5, 3}, kKey), 0);
    EXPECT_FALSE(blank->HitTestPixel(1, 1));
    IKVTImage* image = reinterpret_cast<IKVTImage*>(1);
    EXPECT_EQ(manager->CreateImage(&image, 5, 3, 24, TRUE, 0xFF00FF, TRUE, 32, TRUE), 1);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(manager->CreateImage(&image, 0, 3, 16, TRUE, 0xFF00FF, TRUE, 32, TRUE), 1);
    EXPECT_EQ(image, nullptr);

    HBITMAP bitmap = nullptr;
    void* bits = nullptr;
    ASSERT_EQ(manager->DrawHelper(8, 4, &bitmap, &bits), S_OK);
    ASSERT_NE(bits, nullptr);
    {
        plat::MemoryDc dc(bitmap, plat::MemoryDc::kTakeBitmap);
        SetPixel(dc.Get(), 0, 3, RGB(255, 0, 0));
        EXPECT_EQ(static_cast<WORD*>(bits)[0], kRed) << "the bottom row comes first in memory";
    }
    EXPECT_EQ(manager->DrawHelper(0, 4, &bitmap, &bits), 1);

    plat::ComPtr<IKVTImage> dib;
    ASSERT_EQ(manager->CreateDIBImage(4, 2, &bitmap, dib.Put(), &bits), S_OK);
    SetPixel(plat::MemoryDc(bitmap).Get(), 3, 0, RGB(0, 0, 255));
    EXPECT_EQ(Pixel(dib.Get(), 3, 0), kBlue);
    DeleteObject(bitmap);  // the image keeps its pixels
    EXPECT_EQ(Pixel(dib.Get(), 3, 0), kBlue);
    EXPECT_TRUE(dib->HitTestPixel(3, 0));
}

TEST_F(SkinManagerTest, TurnColorHue) {
    plat::ComPtr<IColorConverter> converter;
    ASSERT_EQ(manager->QueryInterface(IID_IColorConverter, converter.PutVoid()), S_OK);
    struct Case {
        COLORREF in;
        int hue;
        COLORREF out;
    } cases[] = {
        {RGB(255, 0, 0), 120, RGB(0, 255, 0)},     {RGB(255, 0, 0), 240, RGB(0, 0, 255)},
        {RGB(255, 0, 0), -120, RGB(0, 0, 255)},    {RGB(0, 255, 0), 480, RGB(0, 0, 255)},
        {RGB(12, 34, 56), 0, RGB(12, 34, 56)},     {RGB(12, 34, 56), 360, RGB(12, 34, 56)},
        {RGB(128, 128, 128), 90, RGB(128, 128, 128)}, {RGB(255, 128, 0), 180, RGB(0, 127, 255)},
    };
    for (const auto& k : cases) {
        COLORREF out = 0;
        EXPECT_EQ(converter->TurnColorHue(k.in, &out, k.hue), S_OK);
        EXPECT_EQ(out, k.out) << std::hex << k.in << " by " << std::dec << k.hue;
    }
}

}  // namespace
