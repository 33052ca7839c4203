// The package format and the kskin tool's builders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Platform.h"
#include "IconFont.h"
#include "SkinTool.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> SmallPng(COLORREF colour) {
    plat::MemoryDc dc(PlatCreateDib16(3, 2, nullptr), plat::MemoryDc::kTakeBitmap);
    SetPixel(dc.Get(), 0, 0, colour);
    return PlatEncodePng(dc.Bitmap(), nullptr);
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(SkinPackage, RoundTripAndEveryTruncationRefused) {
    std::vector<kskin::SkinImage> images = {{5, "five", SmallPng(RGB(255, 0, 0))}, {-3, "", {1, 2, 3}}};
    std::vector<uint8_t> bytes = kskin::BuildPackage(images);
    auto package = kskin::SkinPackage::Parse(bytes);
    ASSERT_TRUE(package);
    ASSERT_EQ(package->Count(), 2u);
    EXPECT_EQ(package->At(0)->id, 5);
    EXPECT_EQ(package->At(0)->name, "five");
    EXPECT_EQ(package->ById(-3), package->At(1));
    EXPECT_EQ(package->ByName("five"), package->At(0));
    EXPECT_EQ(package->ByName(""), nullptr);
    EXPECT_EQ(package->ById(6), nullptr);
    EXPECT_EQ(package->At(2), nullptr);
    const kskin::SkinEntry* e = package->ById(-3);
    EXPECT_EQ(std::vector<uint8_t>(package->Data(*e), package->Data(*e) + e->size), (std::vector<uint8_t>{1, 2, 3}));

    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(kskin::SkinPackage::Parse(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n))) << n;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(kskin::SkinPackage::Parse(longer));
    std::vector<uint8_t> huge = bytes;
    huge[8] = 0xFF;  // count beyond the table
    EXPECT_FALSE(kskin::SkinPackage::Parse(huge));
    EXPECT_TRUE(kskin::SkinPackage::Parse(kskin::BuildPackage({})));
}

// A picture that keeps its colours carries its mark through the package; a
// package of the first version (no flags) is read, every picture turning.
TEST(SkinPackage, APictureThatKeepsItsColoursIsMarkedAndAFirstVersionPackageReads) {
    std::vector<kskin::SkinImage> images = {{1, "on", {1}, true}, {2, "off", {2}, false}};
    auto package = kskin::SkinPackage::Parse(kskin::BuildPackage(images));
    ASSERT_TRUE(package);
    EXPECT_TRUE(package->ById(1)->keepsColour);
    EXPECT_FALSE(package->ById(2)->keepsColour);

    // Version 1: a 20-byte entry (id, data offset, data size, name offset,
    // name size), then the name "on" and one byte of data.
    const std::vector<uint8_t> first = {'K', 'S', 'K', 'N', 1, 0, 0, 0, 1, 0, 0, 0, 39, 0, 0, 0,
                                        1, 0, 0, 0, 38, 0, 0, 0, 1, 0, 0, 0, 36, 0, 0, 0, 2, 0, 0, 0,
                                        'o', 'n', 9};
    package = kskin::SkinPackage::Parse(first);
    ASSERT_TRUE(package);
    ASSERT_EQ(package->Count(), 1u);
    EXPECT_EQ(package->At(0)->name, "on");
    EXPECT_EQ(*package->Data(*package->At(0)), 9);
    EXPECT_FALSE(package->At(0)->keepsColour);
    std::vector<uint8_t> later = first;
    later[4] = 3;
    EXPECT_FALSE(kskin::SkinPackage::Parse(later)) << "a version the unit does not know";
}

// Ids come in any order and may repeat (packages built by other tools): an id
// finds its first entry.
TEST(SkinPackage, AnIdFindsItsFirstEntry) {
    const std::vector<int32_t> ids = {9, -2, 9, 0, 4, -2, 2147483647, -2147483647 - 1};
    std::vector<kskin::SkinImage> images;
    for (size_t i = 0; i < ids.size(); ++i) images.push_back({ids[i], "n" + std::to_string(i), {uint8_t(i)}});
    auto package = kskin::SkinPackage::Parse(kskin::BuildPackage(images));
    ASSERT_TRUE(package);
    struct Case {
        int32_t id;
        int position;  // -1: none
    } cases[] = {{9, 0}, {-2, 1}, {0, 3}, {4, 4}, {2147483647, 6}, {-2147483647 - 1, 7}, {1, -1}, {10, -1},
                 {-3, -1}};
    for (const Case& c : cases) {
        const kskin::SkinEntry* entry = package->ById(c.id);
        EXPECT_EQ(entry, c.position < 0 ? nullptr : package->At(static_cast<size_t>(c.position))) << c.id;
        if (entry) {
            EXPECT_EQ(package->PositionOf(*entry), static_cast<size_t>(c.position)) << c.id;
        }
    }
}

TEST(SkinTool, FolderOfPngFilesInIdOrder) {
    const fs::path dir = fs::path(PlatGetRoot()) / "skin";
    fs::create_directories(dir);
    Write(dir / "12_close.png", SmallPng(RGB(255, 0, 0)));
    Write(dir / "3.PNG", SmallPng(RGB(0, 255, 0)));
    Write(dir / "readme.txt", std::string("not an image"));
    Write(dir / "notes.png", SmallPng(RGB(0, 0, 255)));  // no id: left out
    std::vector<kskin::SkinImage> images;
    std::string error;
    ASSERT_TRUE(kskin::ImagesFromFolder(dir.string(), images, error)) << error;
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].id, 3);
    EXPECT_EQ(images[1].id, 12);
    EXPECT_EQ(images[1].name, "close");

    Write(dir / "12.png", SmallPng(RGB(0, 0, 0)));
    EXPECT_FALSE(kskin::ImagesFromFolder(dir.string(), images, error));
    EXPECT_NE(error.find("twice"), std::string::npos);
    fs::remove(dir / "12.png");
    Write(dir / "4.png", std::string("broken"));
    EXPECT_FALSE(kskin::ImagesFromFolder(dir.string(), images, error));
    EXPECT_NE(error.find("4.png"), std::string::npos);
    EXPECT_FALSE(kskin::ImagesFromFolder((dir / "none").string(), images, error));
}

TEST(SkinTool, DescriptionDrawsImages) {
    const fs::path dir = fs::path(PlatGetRoot());
    Write(dir / "logo.png", SmallPng(RGB(0, 0, 255)));
    Write(dir / "skin.txt",
          "# comment\n"
          "image 1 8 4 #00FF00 back\n"
          "rect 0 0 2 2 FF0000\n"
          "frame 0 0 8 4 key\n"
          "\n"
          "png 2 logo.png logo\n"
          "keepcolour\n"
          "image 3 60 20 000000\n"
          "text 0 0 60 20 FFFFFF 14 two words\n");
    std::vector<kskin::SkinImage> images;
    std::string error;
    ASSERT_TRUE(kskin::ImagesFromDescription((dir / "skin.txt").string(), images, error)) << error;
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].name, "back");
    EXPECT_EQ(images[1].png, SmallPng(RGB(0, 0, 255)));
    // Only the picture "keepcolour" follows keeps its colours.
    EXPECT_EQ((std::vector<bool>{images[0].keepsColour, images[1].keepsColour, images[2].keepsColour}),
              (std::vector<bool>{false, true, false}));

    std::vector<BYTE> alpha;
    plat::MemoryDc back(PlatDecodePicture(images[0].png.data(), images[0].png.size(), &alpha),
                        plat::MemoryDc::kTakeBitmap);
    ASSERT_NE(back.Bitmap(), nullptr);
    EXPECT_EQ(GetPixel(back.Get(), 0, 0), RGB(255, 0, 255));  // the frame is transparent
    EXPECT_EQ(GetPixel(back.Get(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(back.Get(), 4, 2), RGB(0, 255, 0));

    // The text image has text in it.
    plat::MemoryDc text(PlatDecodePicture(images[2].png.data(), images[2].png.size(), nullptr),
                        plat::MemoryDc::kTakeBitmap);
    int lit = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) lit += GetPixel(text.Get(), x, y) != RGB(0, 0, 0);
    EXPECT_GT(lit, 40);
}

// A text is the rest of the line after the size, also where the words
// before it hold the text's first word ("6" in "60") or the size ("14").
TEST(SkinTool, ATextIsTheRestOfTheLineAfterItsSize) {
    const fs::path dir = fs::path(PlatGetRoot());
    Write(dir / "skin.txt",
          "image 1 60 40 000000\n"
          "text 0 14 60 20 FFFFFF 14 6\n"
          "image 2 60 40 000000\n"
          "text 0 14 60 20 FFFFFF 014 6\n"
          "image 3 60 40 000000\n"
          "text 0 14 60 20 FFFFFF 14 60 20\n");
    std::vector<kskin::SkinImage> images;
    std::string error;
    ASSERT_TRUE(kskin::ImagesFromDescription((dir / "skin.txt").string(), images, error)) << error;
    ASSERT_EQ(images.size(), 3u);
    // The size written "014" leaves nothing before the text to mistake it for.
    EXPECT_EQ(images[0].png, images[1].png);
    EXPECT_NE(images[0].png, images[2].png);
}

// The colours of an image and how many pixels have each.
std::map<COLORREF, int> Colours(const kskin::SkinImage& image, SIZE* size = nullptr) {
    plat::MemoryDc dc(PlatDecodePicture(image.png.data(), image.png.size(), nullptr), plat::MemoryDc::kTakeBitmap);
    BITMAP bm{};
    GetObjectW(dc.Bitmap(), sizeof(bm), &bm);
    if (size) *size = {bm.bmWidth, bm.bmHeight};
    std::map<COLORREF, int> colours;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) ++colours[GetPixel(dc.Get(), x, y)];
    return colours;
}

// An icon is the named glyph of the icon font in its square: different
// names draw different pictures, the colour is the line's, the edges blend
// into an opaque ground and stay sharp over the transparent key colour.
TEST(SkinTool, IconsAreTheFontsGlyphsByName) {
    const fs::path dir = fs::path(PlatGetRoot());
    Write(dir / "skin.txt",
          "image 1 40 40 000000\n"
          "icon 4 4 32 FFFFFF bluetooth\n"
          "image 2 40 40 000000\n"
          "icon 4 4 32 FFFFFF battery_full\n"
          "image 3 40 40 key\n"
          "icon 4 4 32 FFFFFF bluetooth\n"
          "image 4 40 40 000000\n"
          "icon 30 30 32 FFFFFF bluetooth\n");
    std::vector<kskin::SkinImage> images;
    std::string error;
    ASSERT_TRUE(kskin::ImagesFromDescription((dir / "skin.txt").string(), images, error)) << error;
    ASSERT_EQ(images.size(), 4u);
    EXPECT_NE(images[0].png, images[1].png);

    const std::map<COLORREF, int> blended = Colours(images[0]);
    EXPECT_GT(blended.size(), 2u);  // black, white and edge shades
    EXPECT_GT(blended.at(RGB(255, 255, 255)), 60);
    EXPECT_GT(blended.at(RGB(0, 0, 0)), 800);  // the icon keeps to its thin shape

    const std::map<COLORREF, int> keyed = Colours(images[2]);
    EXPECT_EQ(keyed.size(), 2u);  // key and white only
    EXPECT_EQ(keyed.count(RGB(255, 0, 255)), 1u);

    // An icon reaching past the image is cut at its edge.
    EXPECT_GT(Colours(images[3]).size(), 1u);
}

// An icon font without its list of names, or a font file that is not one,
// draws nothing and says which file is wrong; a name the font lacks is named,
// and so is a code point it has no glyph for.
TEST(SkinTool, IconFontErrorsNameTheFileOrTheIcon) {
    const std::string missing = (fs::path(PlatGetRoot()) / "missing").string();
    const std::string notAFont = (fs::path(PlatGetRoot()) / "names.scss").string();
    Write(notAFont, std::string("\"bluetooth\": e1a7,\n\"nothing\": 41,\n"));  // the font has no "A"
    struct Case {
        std::string font, names, icon, error;
    } cases[] = {
        {KVT_ICON_FONT, missing, "bluetooth", missing + ": no icon names"},
        {missing, KVT_ICON_NAMES, "bluetooth", missing + ": cannot be read as a font"},
        {notAFont, notAFont, "bluetooth", notAFont + ": cannot be read as a font"},
        {KVT_ICON_FONT, KVT_ICON_NAMES, "bluetoothh", "no icon named bluetoothh"},
        {KVT_ICON_FONT, notAFont, "wifi", "no icon named wifi"},
        {KVT_ICON_FONT, notAFont, "nothing", "icon nothing is U+0041, for which the icon font has no glyph"},
    };
    for (const Case& k : cases) {
        kskin::IconFont font(k.font, k.names);
        kskin::IconMask mask;
        std::string error;
        EXPECT_FALSE(font.Draw(k.icon, 24, mask, error)) << k.font << " " << k.names;
        EXPECT_EQ(error.rfind(k.error, 0), 0u) << error;
    }
    kskin::IconFont font(KVT_ICON_FONT, notAFont);  // a list of one name is enough
    kskin::IconMask mask;
    std::string error;
    ASSERT_TRUE(font.Draw("bluetooth", 24, mask, error)) << error;
    EXPECT_EQ(mask.size, 24);
    EXPECT_EQ(mask.coverage.size(), 24u * 24u);
}

// A rounded rectangle leaves its corners, fills its middle and its edges'
// middles; a radius of half the side is an ellipse.
TEST(SkinTool, RoundRectanglesAndEllipses) {
    const fs::path dir = fs::path(PlatGetRoot());
    Write(dir / "skin.txt",
          "image 1 20 10 000000\n"
          "round 0 0 20 10 4 FFFFFF\n"
          "image 2 20 20 000000\n"
          "round 0 0 20 20 10 FFFFFF\n"
          "image 3 20 10 000000\n"
          "round 0 0 20 10 0 FFFFFF\n");
    std::vector<kskin::SkinImage> images;
    std::string error;
    ASSERT_TRUE(kskin::ImagesFromDescription((dir / "skin.txt").string(), images, error)) << error;
    struct Case {
        size_t image;
        int x, y;
        bool filled;
    } cases[] = {
        {0, 0, 0, false}, {0, 19, 9, false}, {0, 10, 0, true}, {0, 0, 5, true}, {0, 10, 5, true},
        {1, 2, 2, false}, {1, 17, 17, false}, {1, 10, 0, true}, {1, 0, 10, true}, {1, 10, 10, true},
        {2, 0, 0, true},  {2, 19, 9, true},
    };
    for (const auto& k : cases) {
        const kskin::SkinImage& image = images[k.image];
        plat::MemoryDc dc(PlatDecodePicture(image.png.data(), image.png.size(), nullptr),
                          plat::MemoryDc::kTakeBitmap);
        EXPECT_EQ(GetPixel(dc.Get(), k.x, k.y) == RGB(255, 255, 255), k.filled)
            << "image " << k.image << " at " << k.x << "," << k.y;
    }
}

TEST(SkinTool, PictureFileIsThePngOrAnUncompressedBottomUpBmpOfTheSamePixels) {
    plat::MemoryDc dc(PlatCreateDib16(5, 3, nullptr), plat::MemoryDc::kTakeBitmap);
    SetPixel(dc.Get(), 0, 0, RGB(255, 0, 0));
    SetPixel(dc.Get(), 4, 2, RGB(0, 0, 255));
    const COLORREF red = GetPixel(dc.Get(), 0, 0), blue = GetPixel(dc.Get(), 4, 2);  // as 16 bits keep them
    const kskin::SkinImage image{1, "", PlatEncodePng(dc.Bitmap(), nullptr)};
    EXPECT_EQ(kskin::PictureFile(image, false), image.png);

    const std::vector<uint8_t> bmp = kskin::PictureFile(image, true);
    const uint32_t rowBytes = 16;  // 5 x 3 bytes padded to 4
    ASSERT_EQ(bmp.size(), 54 + 3 * rowBytes);
    auto at = [&bmp](size_t offset, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | bmp[offset + i];
        return v;
    };
    EXPECT_EQ(at(0, 2), 0x4D42u);
    EXPECT_EQ(at(2, 4), bmp.size());
    EXPECT_EQ(at(10, 4), 54u);
    EXPECT_EQ(at(18, 4), 5u);
    EXPECT_EQ(at(22, 4), 3u);  // positive: bottom-up
    EXPECT_EQ(at(28, 2), 24u);
    EXPECT_EQ(at(30, 4), 0u);
    EXPECT_EQ(at(54 + 2 * rowBytes, 3), uint32_t{GetRValue(red)} << 16);  // top-left, last row stored: blue green red
    EXPECT_EQ(at(54 + 4 * 3, 3), uint32_t{GetBValue(blue)});

    plat::MemoryDc back(PlatDecodePicture(bmp.data(), bmp.size(), nullptr), plat::MemoryDc::kTakeBitmap);
    ASSERT_NE(back.Bitmap(), nullptr);
    EXPECT_EQ(GetPixel(back.Get(), 0, 0), red);
    EXPECT_EQ(GetPixel(back.Get(), 4, 2), blue);
    EXPECT_TRUE(kskin::PictureFile({1, "", {1, 2, 3}}, true).empty());
}

TEST(SkinTool, DescriptionErrorsNameTheLine) {
    const fs::path file = fs::path(PlatGetRoot()) / "bad.txt";
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"rect 0 0 1 1 FF0000\n", ":1:"},
        {"image 1 4 4 FF0000\nimage 1 4 4 FF0000\n", ":2: id 1 given twice"},
        {"image 1 4 4 red\n", ":1:"},
        {"image 1 0 4 FF0000\n", ":1: bad image size"},
        {"image 1 4 4 FF0000\nblur 3\n", ":2: unknown word blur"},
        {"png 2 missing.png\n", ":1:"},
        {"icon 0 0 8 FFFFFF bluetooth\n", ":1: icon before an image"},
        {"image 1 8 8 000000\nicon 0 0 8 FFFFFF no_such_icon\n", ":2: image 1: no icon named no_such_icon"},
        // A glyph no font has would be drawn as a box: the picture and the
        // code point are named.
        {"image 3 8 8 000000 tile\ntext 0 0 8 8 FFFFFF 8 A\xF4\x8F\xBF\xBD\n",
         ":2: image 3 (tile): no font has a glyph for U+10FFFD"},
        {"image 4 8 8 000000\ntext 0 0 8 8 FFFFFF 8 \xEE\x80\x80\n", ":2: image 4: no font has a glyph for U+E000"},
        {"image 1 8 8 000000\nicon 0 0 8 FFFFFF\n", ":2: expected: icon"},
        {"image 1 8 8 000000\nicon 0 0 0 FFFFFF bluetooth\n", ":2: expected: icon"},
        {"image 1 8 8 000000\nicon 0 0 8 white bluetooth\n", ":2: expected: icon"},
        {"image 1 8 8 000000\nicon 0 0 8 FFFFFF bluetooth extra\n", ":2: expected: icon"},
        {"image 1 8 8 000000\nround 0 0 8 8 FFFFFF\n", ":2: expected: round"},
        {"image 1 8 8 000000\nround 0 0 8 8 -1 FFFFFF\n", ":2: expected: round"},
        {"# nothing\n", "no images"},
        {"keepcolour\nimage 1 4 4 FF0000\n", ":1: keepcolour before an image"},
        {"image 1 4 4 FF0000\nkeepcolour 1\n", ":2: expected: keepcolour"},
    };
    for (const auto& k : cases) {
        Write(file, std::string(k.text));
        std::vector<kskin::SkinImage> images;
        std::string error;
        EXPECT_FALSE(kskin::ImagesFromDescription(file.string(), images, error)) << k.text;
        EXPECT_NE(error.find(k.where), std::string::npos) << error;
    }
}

}  // namespace
