#include "CrawlScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "KVTFrameHost.h"
#include "SkinPackage.h"
#include "SkinRoles.h"

namespace crawlscreen {

namespace {

namespace fs = std::filesystem;

// The image id a page or layout gives a slot a control leaves empty (a list
// without a picture for its ground).
const int kNoImage = 10000;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A file name without its folder ("\Windows\Page.KSkin"), lower case.
std::string BareName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return Lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

bool TakesTouches(IKVTCtrlBase* ctrl) {
    plat::ComPtr<IKVTCtrlEvent> events;
    ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    return events && events->GetClassFlag() == 1;
}

// The part of a text's cells a person reads, as drawn: within where it may
// draw and the screen, without the room above and below its letters.
RECT LettersOf(const PlatTextRecord& r) {
    const LONG room = (r.box.bottom - r.box.top) / 4;
    return RECT{std::max({r.box.left, r.clip.left, LONG(0)}) + 1, std::max({r.box.top + room, r.clip.top, LONG(0)}),
                std::min({r.box.right, r.clip.right, LONG(KVT_PAGE_WIDTH)}) - 1,
                std::min({r.box.bottom - room, r.clip.bottom, LONG(KVT_PAGE_HEIGHT)})};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Blank(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t' || c == 0xA0; });
}

// A screen's pixel (rows bottom-up).
WORD PixelAt(const WORD* screen, LONG x, LONG y) {
    return screen[size_t(KVT_PAGE_HEIGHT - 1 - y) * KVT_PAGE_WIDTH + size_t(x)];
}

// The relative luminance of an RGB555 colour (sRGB channels made linear).
double Luminance(WORD c) {
    auto linear = [](int five) {
        const double v = five / 31.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c >> 10 & 31) + 0.7152 * linear(c >> 5 & 31) + 0.0722 * linear(c & 31);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A pixel of the ink itself, as the screen's 16 bits hold it.
bool IsInk(WORD pixel, WORD ink) {
    for (int shift : {10, 5, 0})
        if (std::abs((pixel >> shift & 31) - (ink >> shift & 31)) > 2) return false;
    return true;
}

std::string Colour(WORD c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", (c >> 10 & 31) * 255 / 31, (c >> 5 & 31) * 255 / 31,
                  (c & 31) * 255 / 31);
    return text;
}

std::string Quoted(const std::u16string& text) { return "\"" + PlatToUtf8(text) + "\""; }

std::string At(const Box& box) {
    std::ostringstream out;
    out << box;
    return out.str();
}

// The text's ink against the pixels around it within its letters: the
// median of those that are not ink (the letters' edges blend the two). A
// text whose ink the screen does not show there is hidden, not unreadable
// (the check of covered texts judges it): none.
std::string Unreadable(const PlatTextRecord& r, const WORD* screen) {
    const RECT letters = LettersOf(r);
    if (IsEmpty(letters) || Blank(r.text)) return "";
    const WORD ink = PlatRgb555(r.colour);
    size_t inked = 0;
    std::vector<double> ground;
    for (LONG y = letters.top; y < letters.bottom; ++y)
        for (LONG x = letters.left; x < letters.right; ++x) {
            const WORD pixel = PixelAt(screen, x, y);
            if (IsInk(pixel, ink)) ++inked;
            else ground.push_back(Luminance(pixel));
        }
    if (inked == 0) return "";
    double around = Luminance(ink);
    if (!ground.empty()) {
        std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end());
        around = ground[ground.size() / 2];
    }
    const double ratio = Contrast(Luminance(ink), around);
    if (ratio >= 3.0) return "";
    char text[160];
    std::snprintf(text, sizeof text, " in %s on a ground of luminance %.2f: contrast %.1f:1, below 3:1",
                  Colour(ink).c_str(), around, ratio);
    return Quoted(r.text) + text;
}

// Whether any pixel of the text's ink shows within its letters outside the
// other's: a text hidden whole by what is drawn over it shows none.
bool ShowsOutside(const PlatTextRecord& r, const RECT& other, const WORD* screen) {
    const RECT letters = LettersOf(r);
    const WORD ink = PlatRgb555(r.colour);
    for (LONG y = letters.top; y < letters.bottom; ++y)
        for (LONG x = letters.left; x < letters.right; ++x)
            if (!(x >= other.left && x < other.right && y >= other.top && y < other.bottom) &&
                IsInk(PixelAt(screen, x, y), ink))
                return true;
    return false;
}

bool Twins(IKVTCtrlBase* a, IKVTCtrlBase* b) { return a->GetDlgCtrlID() == b->GetDlgCtrlID() && BoxOf(a) == BoxOf(b); }

}  // namespace

Pictures::Pictures(const std::string& programFolder, const std::string& sources) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(programFolder, ec)) {
        const std::string name = Lower(item.path().filename().string());
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".kskin") == 0) m_paths[name] = item.path().string();
    }
    std::ifstream in(sources);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) m_descriptions[BareName(line.substr(0, tab))] = line.substr(tab + 1);
    }
}

std::string Pictures::DrawnCaption(IKVTCtrlBase* ctrl) const {
    std::u16string skin;
    std::vector<int> ids;
    if (!kvtframe::CtrlImages(ctrl, skin, ids)) return "";
    const std::string name = BareName(PlatToUtf8(skin));
    auto drawn = m_drawn.find(name);
    if (drawn == m_drawn.end()) {
        // An image's texts: its `text` lines' words from the eighth on.
        std::map<int, std::string>& texts = m_drawn[name];
        auto description = m_descriptions.find(name);
        std::ifstream in(description == m_descriptions.end() ? std::string() : description->second);
        int image = -1;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string verb;
            words >> verb;
            if (verb == "image" || verb == "png") words >> image;
            if (verb != "text" || image < 0) continue;
            std::string skipped;
            for (int i = 0; i < 6; ++i) words >> skipped;  // its place, colour and size
            std::string text;
            std::getline(words >> std::ws, text);
            texts[image] += text;
        }
        drawn = m_drawn.find(name);
    }
    auto text = drawn->second.find(ids[0]);
    return text == drawn->second.end() ? "" : text->second;
}

Pictures::~Pictures() = default;

const kskin::SkinPackage* Pictures::Package(const std::u16string& skin) const {
    const std::string name = BareName(PlatToUtf8(skin));
    auto known = m_packages.find(name);
    if (known != m_packages.end()) return known->second.get();
    std::shared_ptr<const kskin::SkinPackage>& package = m_packages[name];
    const auto path = m_paths.find(name);
    if (path != m_paths.end()) {
        std::ifstream in(path->second, std::ios::binary);
        package = kskin::SkinPackage::Parse(
            std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return package.get();
}

bool Pictures::IsTextGround(IKVTCtrlBase* ctrl) const {
    std::u16string skin;
    std::vector<int> ids;
    if (TakesTouches(ctrl) || !kvtframe::CtrlImages(ctrl, skin, ids)) return false;
    const kskin::SkinPackage* package = Package(skin);
    const kskin::SkinEntry* entry = package ? package->ById(ids[0]) : nullptr;
    return entry && skinroles::HasRole(entry->name, skinroles::kTextGround);
}

std::string Pictures::Missing(IKVTCtrlBase* ctrl) const {
    std::u16string skin;
    std::vector<int> ids;
    if (!kvtframe::CtrlImages(ctrl, skin, ids)) return "";
    const std::string name = BareName(PlatToUtf8(skin));
    const kskin::SkinPackage* package = Package(skin);
    if (!package) return "its skin package " + name + " is missing or damaged";
    std::string missing;
    for (int id : ids)
        if (id >= 0 && id != kNoImage && !package->ById(id))
            missing += (missing.empty() ? "" : ", ") + std::to_string(id);
    return missing.empty() ? "" : "images " + missing + " of " + name + " are missing";
}

std::vector<Finding> LookAt(const std::vector<Shown>& shown, const WORD* screen, const Pictures& pictures) {
    std::vector<Finding> found;
    for (const Shown& s : shown) {
        const UINT id = s.ctrl->GetDlgCtrlID();
        const std::string missing = pictures.Missing(s.ctrl);
        if (!missing.empty())
            found.push_back({s.layer, id, Look::MissingPicture, missing + " at " + At(BoxOf(s.ctrl))});
        for (const PlatTextRecord& r : s.texts)
            if (!r.boxed.empty() && !IsEmpty(LettersOf(r))) {
                found.push_back({s.layer, id, Look::MissingPicture,
                                 Quoted(r.text) + " draws " + Quoted(r.boxed) + " as boxes: no face has them"});
                break;
            }
        for (const PlatTextRecord& r : s.texts) {
            const std::string what = Unreadable(r, screen);
            if (what.empty()) continue;
            found.push_back({s.layer, id, Look::Unreadable, what + " at " + At(BoxOf(s.ctrl))});
            break;
        }
    }
    // Two texts of different controls over each other, both showing: the
    // one drawn first not hidden whole by what is drawn over it.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (Twins(shown[i].ctrl, shown[j].ctrl)) continue;
            bool overlap = false;
            for (const PlatTextRecord& a : shown[i].texts)
                for (const PlatTextRecord& b : shown[j].texts) {
                    if (overlap || Blank(a.text) || Blank(b.text)) continue;
                    const RECT both = Intersection(LettersOf(a), LettersOf(b));
                    if (both.right - both.left < 3 || both.bottom - both.top < 3 ||
                        !ShowsOutside(a, LettersOf(b), screen))
                        continue;
                    overlap = true;
                    found.push_back({shown[j].layer, shown[j].ctrl->GetDlgCtrlID(), Look::Overlap,
                                     Quoted(b.text) + " at " + At(BoxOf(shown[j].ctrl)) + " is drawn over " +
                                         Quoted(a.text) + " of control " +
                                         std::to_string(shown[i].ctrl->GetDlgCtrlID()) + " at " +
                                         At(BoxOf(shown[i].ctrl)),
                                     shown[i].ctrl->GetDlgCtrlID()});
                }
        }
    return found;
}

std::string ShortOfCount(const Box& list, const std::vector<PlatTextRecord>& texts, long count) {
    // The rows drawn with a text: cells whose tops lie within half a cell of
    // each other are one row's.
    std::vector<std::pair<LONG, LONG>> cells;  // top, height
    for (const PlatTextRecord& r : texts)
        if (!Blank(r.text) && !IsEmpty(LettersOf(r)) && r.box.top >= list.y && r.box.top < list.y + list.h)
            cells.emplace_back(r.box.top, r.box.bottom - r.box.top);
    std::sort(cells.begin(), cells.end());
    std::vector<LONG> rows;
    LONG height = 0;
    for (const auto& [top, h] : cells) {
        height = std::max(height, h);
        if (rows.empty() || top - rows.back() >= h / 2) rows.push_back(top);
    }
    if (rows.empty() || count <= 0) return "";
    // One row alone gives no pitch: its text lies centred in its row, which
    // starts at the list's top (the last page of a list paged by its device).
    LONG pitch = rows.size() == 1 ? std::max(height, 2 * (rows[0] - list.y) + height) : height;
    for (size_t i = 1; i < rows.size(); ++i)
        pitch = i == 1 ? rows[i] - rows[i - 1] : std::min(pitch, rows[i] - rows[i - 1]);
    const long page = std::max<long>(1, list.h / std::max<LONG>(1, pitch));
    const long shows = long(rows.size());
    if (shows >= std::min(page, count) || (count - shows) % page == 0) return "";
    return "shows " + std::to_string(shows) + " rows with a text where a page holds " + std::to_string(page);
}

}  // namespace crawlscreen
