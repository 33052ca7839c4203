// The unit's skin packages as the build makes them: every image that stands
// for something (a status, a function, a key's action, a part of the car)
// shows a picture, not a plain box. A picture has more than one colour and
// more than five kinds of rows and of columns (two rows of the same pixels
// are one kind): a box, framed or not, has three, a box in a box four or
// five. Backgrounds, panels, bars, tracks and the plain button plates that
// carry a caption are boxes by design: their names say that role (see
// docs/formats.md, "Roles"), and the check of every shipped package leaves
// them out by it. Nor is a letter tile a picture: a plate whose only content
// is a short code of letters and digits ("R0", "A2", "RPT1") stands where a
// picture of what it means belongs; its text's strokes pass the measure of
// pixels, so the test reads what drew it, the description the build made the
// package from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Platform.h"
#include "SkinPackage.h"
#include "SkinRoles.h"
#include "SkinTool.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

struct Pictures {
    const char* package;  // in the unit's program folder
    const char* shows;
    std::vector<int> ids;
};

const Pictures kPictures[] = {
    {"StatusBarView.KSkin", "status icons: mute, Bluetooth, USB, card, satellite fix, battery, alert, 3G, Wi-Fi",
     {110, 111, 112, 113, 114, 115, 116, 117, 118}},
    {"StatusBarView.KSkin", "the phones' and the car phone's signal levels",
     {120, 121, 122, 123, 124, 125, 130, 131, 132, 133, 134, 135, 140, 141, 142, 143, 144, 145, 150, 151, 152, 153,
      154, 155}},
    {"OverlayView.KSkin", "the overlay's status icons and volume icons", {23, 24, 25, 34, 54, 63, 67, 62, 56, 29}},
    {"MenuView.KSkin", "the launcher's keys (navigation, phone, radio, settings) and page turns",
     {1, 2, 3, 4, 5, 6, 7, 8, 83, 84, 86, 87}},
    {"BluetoothPage.KSkin", "hands-free tabs: speed dial, dial, phonebook, call log, music, Bluetooth set-up",
     {270, 268, 269, 200, 198, 199, 230, 228, 229, 279, 277, 278, 238, 236, 237, 234, 232, 233}},
    {"BluetoothPage.KSkin", "hands-free music keys: previous, play, pause, next",
     {242, 241, 243, 253, 252, 254, 250, 249, 251, 256, 255}},
    {"BluetoothPage.KSkin", "the phones' signal levels", {184, 185, 186, 187, 188, 189, 162, 163, 164, 165, 166, 167}},
    {"CarPhoneView.KSkin", "car phone tabs and the tab screens' turns",
     {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 20, 21, 22, 23}},
    {"CarBTMusicPage.KSkin", "car phone music keys",
     {32, 33, 34, 35, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}},
    {"SettingPublic.KSkin", "settings menu entries and the group arrows",
     {8,  9,  10, 12, 13, 14, 16, 17, 18, 21, 22, 23, 30, 31, 32, 34, 35, 36, 38, 39, 40, 46, 47, 48, 51, 53, 55,
      56, 57, 59, 60, 61, 63, 64, 65, 67, 69, 71, 72, 73, 75, 76, 77, 79, 80, 81}},
    {"ShotCupSet.KSkin", "the shortcut functions, each its own icon, normal and pressed",
     {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
      25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 48, 49, 50, 51, 52, 53,
      54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71}},
    {"TunerView.KSkin", "the radio's seek keys, the PTY list's close key and the indicator lamps",
     {12, 13, 14, 15, 10, 11, 50, 51}},
    {"DiscView.KSkin", "the disc player's transport keys", {18, 19, 28, 29, 37, 38, 43, 44, 47, 48, 53, 54}},
    {"Mp3Page.KSkin", "the media player's transport keys", {128, 129, 130, 131, 152, 153, 154, 155, 156, 157}},
    {"DockView.KSkin", "the iPod page's transport keys", {31, 33, 52, 53, 55, 57}},
    {"CarMediaView.KSkin", "the car media page's transport keys", {102, 103, 104, 105, 106, 107, 108, 109}},
    {"CDC.KSkin", "the changer's transport keys", {5, 6, 7, 8, 9, 10, 11, 12}},
    {"TirePage.KSkin", "the tyre assist on and off, the car with its tyres", {2, 3, 8}},
    {"CanBusLunTaiViewPage.KSkin", "the car with its tyres, a tyre's warning mark", {1, 2}},
    {"Radar.KSkin", "the radar's cars from above and from the side", {101, 102, 103, 104}},
    {"CanBusAirInfo.KSkin", "climate modes and indicators",
     {2, 24, 30, 31, 1000, 40, 41, 42, 43, 44, 45, 1, 21, 3, 5, 7, 10, 19, 20}},
    {"AirConditionPage.KSkin", "climate control modes, switches and states",
     {8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 28, 29, 30, 31, 34, 35, 37, 38, 39, 40, 41, 42}},
    {"CanBusTip.KSkin", "climate tips: the fan, air modes, airflow signs; the car, its tyres and doors",
     {16, 17, 18, 19, 20, 21, 22, 23, 53, 63, 64, 34, 51, 33, 32, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89,
      90, 91, 92, 93, 94, 95, 96, 97, 98, 190, 191, 192, 193, 195, 196}},
};

std::shared_ptr<const kskin::SkinPackage> ReadPackage(const std::string& name) {
    std::ifstream in(fs::path(KVT_UNIT_DIR) / "Windows" / name, std::ios::binary);
    return kskin::SkinPackage::Parse(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

struct Shape {
    size_t colours = 0;
    size_t rowKinds = 0;
    size_t columnKinds = 0;

    // An icon in one colour over the transparent key colour has two.
    bool IsPicture() const { return colours > 1 && rowKinds > 5 && columnKinds > 5; }
};

// Read from the decoded bitmap's 16-bit pixels themselves: a pixel at a
// time through the drawing calls is too slow for a few hundred images.
Shape ShapeOf(const uint8_t* png, size_t size) {
    plat::MemoryDc dc(PlatDecodePicture(png, size, nullptr), plat::MemoryDc::kTakeBitmap);
    BITMAP bm{};
    if (!dc.Bitmap() || !GetObjectW(dc.Bitmap(), sizeof(bm), &bm) || bm.bmBitsPixel != 16 || !bm.bmBits) return {};
    std::set<WORD> colours;
    std::set<std::vector<WORD>> rows, columns;
    std::vector<std::vector<WORD>> byColumn(bm.bmWidth);
    for (int y = 0; y < bm.bmHeight; ++y) {
        const WORD* pixel = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(bm.bmBits) + y * bm.bmWidthBytes);
        const std::vector<WORD> row(pixel, pixel + bm.bmWidth);
        colours.insert(row.begin(), row.end());
        for (int x = 0; x < bm.bmWidth; ++x) byColumn[x].push_back(row[x]);
        rows.insert(row);
    }
    columns.insert(byColumn.begin(), byColumn.end());
    return {colours.size(), rows.size(), columns.size()};
}

TEST(SkinPictures, EveryImageThatStandsForSomethingShowsAPicture) {
    for (const Pictures& k : kPictures) {
        auto package = ReadPackage(k.package);
        ASSERT_NE(package, nullptr) << k.package;
        for (int id : k.ids) {
            const kskin::SkinEntry* entry = package->ById(id);
            ASSERT_NE(entry, nullptr) << k.package << " has no image " << id;
            const Shape shape = ShapeOf(package->Data(*entry), entry->size);
            EXPECT_TRUE(shape.IsPicture()) << k.package << " image " << id << " (" << k.shows << "): " << shape.colours
                                           << " colours, " << shape.rowKinds << " kinds of rows, "
                                           << shape.columnKinds << " of columns";
        }
    }
}

// What a description draws into each image: its texts, and whether an icon
// or a picture file went in.
struct Making {
    std::string text;  // the texts' characters, blanks left out
    bool picture = false;
};

std::map<int, Making> MakingOf(const std::string& description) {
    std::map<int, Making> images;
    std::ifstream in(description);
    Making* image = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w((std::istream_iterator<std::string>(words)), std::istream_iterator<std::string>());
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "image" || w[0] == "png") {
            image = w.size() > 1 ? &images[std::atoi(w[1].c_str())] : nullptr;
            if (image) image->picture = w[0] == "png";
        } else if (image && w[0] == "icon") {
            image->picture = true;
        } else if (image && w[0] == "text") {
            for (size_t i = 7; i < w.size(); ++i) image->text += w[i];  // text x y width height colour size <text>
        }
    }
    return images;
}

// A letter tile: no icon or picture, and a text of at most four characters
// with a letter and a digit among them, a code a person has to decode. A
// keypad's digit, a sign or a word ("1", "#", "OK", "MENU") is a caption.
bool IsLetterTile(const Making& m) {
    const auto has = [&m](int (*kind)(int)) {
        return std::any_of(m.text.begin(), m.text.end(), [kind](char c) { return kind(static_cast<unsigned char>(c)); });
    };
    return !m.picture && m.text.size() <= 4 && has(std::isalpha) && has(std::isdigit);
}

// The description the build made a shipped package from (the list the build
// writes: "<package path>\t<description path>" a line).
std::string DescriptionOf(const std::string& package) {
    const fs::path path = fs::path(KVT_UNIT_DIR) / "Windows" / package;
    std::ifstream in(KVT_SKIN_SOURCES);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && fs::path(line.substr(0, tab)) == path) return line.substr(tab + 1);
    }
    return {};
}

// True when the name gives the image a ground's role: a box by design.
bool HasGroundRole(const std::string& name) { return skinroles::HasRole(name, skinroles::kGround); }

// Images known to be boxes, each with its reason: a few by what they show
// (a flag of stripes, named by its country for the pages that look it up),
// the others open items still to be drawn.
struct OpenItems {
    const char* package;
    std::vector<int> ids;
    const char* reason;
};
const OpenItems kOpenItems[] = {
#include "SkinPicturesOpen.inc"
};

const OpenItems* OpenItemOf(const std::string& package, int id) {
    for (const OpenItems& k : kOpenItems)
        if (package == k.package && std::find(k.ids.begin(), k.ids.end(), id) != k.ids.end()) return &k;
    return nullptr;
}

// Every package the build puts in the unit's program folder.
std::vector<std::string> ShippedPackages() {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(fs::path(KVT_UNIT_DIR) / "Windows")) {
        std::string ext = item.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (item.is_regular_file() && ext == ".kskin") names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SkinPictures, EveryShippedImageIsAPictureUnlessItsRoleIsAGround) {
    const std::vector<std::string> packages = ShippedPackages();
    ASSERT_GT(packages.size(), 40u);
    for (const std::string& name : packages) {
        auto package = ReadPackage(name);
        ASSERT_NE(package, nullptr) << name;
        const std::string description = DescriptionOf(name);
        ASSERT_FALSE(description.empty()) << name << ": the build names no description for it";
        const std::map<int, Making> making = MakingOf(description);
        for (size_t i = 0; i < package->Count(); ++i) {
            const kskin::SkinEntry& entry = *package->At(i);
            const OpenItems* open = OpenItemOf(name, entry.id);
            if (HasGroundRole(entry.name)) {
                EXPECT_EQ(open, nullptr) << name << " image " << entry.id << " \"" << entry.name
                                         << "\" has a ground's role now: take it off the open items";
                continue;
            }
            const Shape shape = ShapeOf(package->Data(entry), entry.size);
            const auto made = making.find(entry.id);
            ASSERT_NE(made, making.end()) << description << " draws no image " << entry.id;
            const bool letterTile = IsLetterTile(made->second);
            if (open) {
                EXPECT_FALSE(shape.IsPicture() && !letterTile) << name << " image " << entry.id << " is a picture now: "
                                                               << "take it off the open items (" << open->reason << ")";
                continue;
            }
            EXPECT_TRUE(shape.IsPicture()) << name << " image " << entry.id << " \"" << entry.name << "\": "
                                           << shape.colours << " colours, " << shape.rowKinds << " kinds of rows, "
                                           << shape.columnKinds << " of columns";
            EXPECT_FALSE(letterTile) << name << " image " << entry.id << " \"" << entry.name
                                     << "\" is a letter tile: \"" << made->second.text << "\" in " << description;
        }
    }
}

// Open items name images that exist.
TEST(SkinPictures, OpenItemsNameShippedImages) {
    for (const OpenItems& k : kOpenItems) {
        auto package = ReadPackage(k.package);
        ASSERT_NE(package, nullptr) << k.package;
        for (int id : k.ids) EXPECT_NE(package->ById(id), nullptr) << k.package << " has no image " << id;
    }
}

// The value of an attribute of a tag's text; empty when it has none.
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::regex value("\\s" + name + "=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(tag, m, value) ? m[1].str() : "";
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text;
}

// Every image a shipped layout names lies in the skin package its control
// takes it from: the control's own, else the layout's (10000 marks a slot
// left empty). A missing one draws nothing where the control's look belongs.
TEST(SkinPictures, EveryImageALayoutNamesIsInItsPackage) {
    std::map<std::string, std::shared_ptr<const kskin::SkinPackage>> packages;  // by lower-case name
    for (const std::string& name : ShippedPackages()) packages[Lower(name)] = ReadPackage(name);
    size_t layouts = 0, named = 0;
    for (const auto& item : fs::directory_iterator(fs::path(KVT_UNIT_DIR) / "Windows")) {
        if (!item.is_regular_file() || Lower(item.path().extension().string()) != ".xml") continue;
        std::ifstream in(item.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text = std::regex_replace(text, std::regex("<!--[\\s\\S]*?-->"), "");
        std::smatch layout;
        if (!std::regex_search(text, layout, std::regex("<Layout\\b[^>]*>"))) continue;
        ++layouts;
        const std::string layoutSkin = Attribute(layout[0].str(), "skin");
        const std::string file = item.path().filename().string();
        const std::regex ctrlTag("<Ctrl\\b[^>]*>");
        for (std::sregex_iterator tag(text.begin(), text.end(), ctrlTag), end; tag != end; ++tag) {
            const std::string ctrl = tag->str(), images = Attribute(ctrl, "images");
            if (images.empty()) continue;
            const std::string own = Attribute(ctrl, "skin"), skin = own.empty() ? layoutSkin : own;
            const auto package = packages.find(Lower(skin));
            if (package == packages.end() || !package->second) {
                ADD_FAILURE() << file << " control " << Attribute(ctrl, "id") << " names images of " << skin
                              << ", which the unit lacks";
                continue;
            }
            std::stringstream ids(images);
            for (std::string id; std::getline(ids, id, ',');) {
                const int n = std::stoi(id, nullptr, 0);
                if (n == 10000) continue;
                ++named;
                EXPECT_NE(package->second->ById(n), nullptr)
                    << file << " control " << Attribute(ctrl, "id") << " names image " << n << ", which " << skin
                    << " lacks";
            }
        }
    }
    EXPECT_GT(layouts, 40u);
    EXPECT_GT(named, 1000u);
}

// A role is a whole word of the name; a name that only contains one has none.
TEST(SkinPictures, ARoleIsAWordOfTheName) {
    const struct {
        const char* name;
        bool ground;
    } cases[] = {
        {"column-panel", true}, {"list_row_selected", true}, {"separator3", true}, {"slider-thumb", true},
        {"info-panel", true},   {"", false},                  {"playing-mark", false}, {"panelled", false},
        {"rowing", false},      {"voice-idle", false},
    };
    for (const auto& k : cases) EXPECT_EQ(HasGroundRole(k.name), k.ground) << k.name;
}

// The measure itself: a filled box, a framed box and a box of boxes are not
// pictures; an icon is.
TEST(SkinPictures, BoxesAreToldFromPictures) {
    struct Case {
        const char* description;
        bool picture;
    } cases[] = {
        {"image 1 40 40 101820\nrect 8 8 24 24 E0A030\n", false},
        {"image 1 40 40 101820\nrect 8 8 24 24 E0A030\nframe 8 8 24 24 FFFFFF\n", false},
        {"image 1 40 40 key\nrect 4 4 32 32 1C2C3E\nframe 4 4 32 32 FFFFFF\nrect 10 10 20 20 C0C0C0\n", false},
        {"image 1 40 40 101820\nicon 4 4 32 FFFFFF bluetooth\n", true},
        {"image 1 40 40 key\nround 4 4 32 32 8 2A3F5F\nicon 8 8 24 FFFFFF radio\n", true},
        {"image 1 40 40 key\nicon 4 4 32 FFFFFF close\n", true},
        {"image 1 40 40 key\nrect 8 8 24 24 FFFFFF\n", false},
    };
    const fs::path file = fs::path(PlatGetRoot()) / "case.txt";
    for (const Case& k : cases) {
        std::ofstream(file) << k.description;
        std::vector<kskin::SkinImage> images;
        std::string error;
        ASSERT_TRUE(kskin::ImagesFromDescription(file.string(), images, error)) << error;
        EXPECT_EQ(ShapeOf(images[0].png.data(), images[0].png.size()).IsPicture(), k.picture) << k.description;
    }
}

// The letter tile read from what drew it: a short code alone is one; an
// icon beside it, a keypad's digit, a sign or a word is not.
TEST(SkinPictures, LetterTilesAreToldFromCaptions) {
    const struct {
        const char* description;
        bool tile;
    } cases[] = {
        {"image 1 40 40 1C2C3E\ntext 0 0 40 40 FFFFFF 14 R0\n", true},
        {"image 1 48 34 1C2C3E\nframe 0 0 48 34 3A5A7C\ntext 0 0 48 34 60D0FF 14 RPT1\n", true},
        {"image 1 40 40 key\nround 0 0 40 40 8 C87814\ntext 0 0 40 40 FFFFFF 14 A 2\n", true},
        {"image 1 60 60 1C2C3E\nicon 13 2 33 F0A040 repeat\ntext 0 35 60 24 F0A040 12 R1\n", false},
        {"image 1 40 40 1C2C3E\ntext 0 0 40 40 FFFFFF 14 1\n", false},
        {"image 1 40 40 1C2C3E\ntext 0 0 40 40 FFFFFF 14 #\n", false},
        {"image 1 40 40 1C2C3E\ntext 0 0 40 40 FFFFFF 14 MENU\n", false},
        {"image 1 40 40 1C2C3E\ntext 0 0 40 40 FFFFFF 14 Gas Station 2\n", false},
        {"png 1 cover.png\n", false},
    };
    const fs::path file = fs::path(PlatGetRoot()) / "case.txt";
    for (const auto& k : cases) {
        std::ofstream(file) << k.description;
        const std::map<int, Making> making = MakingOf(file.string());
        ASSERT_EQ(making.count(1), 1u) << k.description;
        EXPECT_EQ(IsLetterTile(making.at(1)), k.tile) << k.description;
    }
}

}  // namespace
