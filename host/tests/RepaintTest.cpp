// Repainting only what changed: for every control class the libraries make, a
// repaint of a region gives, there, what a repaint of the whole screen gives,
// pixel for pixel, both in the framework's back buffer and on the host's
// screen, which gets that region alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KVTCtrlExInterface.h"
#include "KVTPageKit.h"
#include "TestPage.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const RECT kScreen{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
// Cuts through both controls of the layout, and leaves parts of each out.
const RECT kRegion{100, 80, 260, 200};
constexpr WORD kSpoilt = 0x7C1F;  // RGB555 of 0xFF00FF, which no control draws here

// Two overlapping controls of a class with the host test skin's images, a
// text, colours and a font.
std::string LayoutOf(const std::string& className) {
    std::string xml = "<Layout skin=\"HostSkin.KSkin\" language=\"Repaint.lng\">\n";
    for (const char* rect : {"40,40,200,120", "140,100,200,120"}) {
        xml += std::string("<Ctrl id=\"") + (rect[0] == '4' ? "300" : "301") + "\" class=\"" + className +
               "\" rect=\"" + rect + "\" images=\"1,40\" texts=\"0\" textrect=\"" + rect +
               "\" colors=\"0xFFFFFF,0x00FFFF\" format=\"37\"><Font face=\"Tahoma\" height=\"18\"/></Ctrl>\n";
    }
    return xml + "</Layout>\n";
}

std::vector<std::string> EveryClass() {
    std::vector<std::string> names;
    for (const KVTCtrlClass& c : kCoreCtrlClasses) names.push_back(PlatToUtf8(c.pszName));
    for (const KVTCtrlClass& c : kImageCtrlClasses) names.push_back(PlatToUtf8(c.pszName));
    return names;
}

// The pixel values of a buffer, top row first.
std::vector<WORD> PixelsOf(kvtframe::CKVTBackBuffer& buffer) {
    const DWORD* d = buffer.Description();
    std::vector<WORD> pixels(static_cast<size_t>(d[0]) * d[1]);
    for (DWORD y = 0; y < d[1]; ++y) {
        const BYTE* row = static_cast<const BYTE*>(buffer.Bits()) + (d[1] - 1 - y) * d[2];
        std::memcpy(&pixels[y * d[0]], row, d[0] * 2);
    }
    return pixels;
}

// Pixels that differ from what they should be: the full repaint's inside the
// region, outside it the given value (or anything, when none).
int Mismatches(const std::vector<WORD>& got, const std::vector<WORD>& full, const WORD* outside,
               const RECT& region = kRegion) {
    int n = 0;
    for (int y = 0; y < KVT_PAGE_HEIGHT; ++y) {
        for (int x = 0; x < KVT_PAGE_WIDTH; ++x) {
            const size_t i = static_cast<size_t>(y) * KVT_PAGE_WIDTH + x;
            const bool inside = x >= region.left && x < region.right && y >= region.top && y < region.bottom;
            if (inside ? got[i] != full[i] : outside && got[i] != *outside) ++n;
        }
    }
    return n;
}

class PartialRepaint : public ::testing::TestWithParam<std::string> {};

TEST_P(PartialRepaint, GivesTheFullRepaintsPixelsInItsRegion) {
    CKVTPageKit kit;
    CKVTPageKit::WriteLanguage(u"Repaint.lng", u"0=Partial repaint\r\n");
    CKVTPageKit::WriteFile(u"TestPage.xml", LayoutOf(GetParam()));
    std::filesystem::copy_file(HOST_TEST_SKIN, CKVTPageKit::HostPathOf(u"HostSkin.KSkin"));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    if (!kit.Ctrl(300) || !kit.Ctrl(301)) GTEST_SKIP() << "no control library makes " << GetParam() << " yet";
    const std::vector<UINT> pageIds = {page->GetPageID()};

    // The framework: the region cleared and redrawn over anything.
    kvtframe::CKVTBackBuffer buffer;
    kvtframe::DrawPages(pageIds, buffer, kScreen);
    const std::vector<WORD> full = PixelsOf(buffer);
    EXPECT_EQ(std::count(full.begin(), full.end(), kSpoilt), 0);  // the new buffer's colour: all painted
    plat::FillSolid(buffer.Dc(), kScreen, RGB(255, 0, 255));
    kvtframe::DrawPages(pageIds, buffer, kRegion);
    EXPECT_EQ(Mismatches(PixelsOf(buffer), full, nullptr), 0);

    // The host: the region alone reaches the screen.
    CKVTHost& host = kit.Host();
    InvalidateRect(host.Window(), nullptr, FALSE);
    host.Pump();
    ASSERT_EQ(Mismatches(PixelsOf(host.Screen()), full, nullptr), 0);
    plat::FillSolid(host.Screen().Dc(), kScreen, RGB(255, 0, 255));
    InvalidateRect(host.Window(), &kRegion, FALSE);
    host.Pump();
    EXPECT_EQ(Mismatches(PixelsOf(host.Screen()), full, &kSpoilt), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, PartialRepaint, ::testing::ValuesIn(EveryClass()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Controls that draw beyond the region they are repainted for, each by
// another way onto the host's screen, which they draw on directly: there the
// region gets what a full repaint gives, and nothing outside it changes.
struct BeyondCase {
    const char* name;
    std::string attributes;  // of the layout entry of control 300
    std::string inside;      // the entry's own entries
    void (*prepare)(IKVTCtrlBase* ctrl);  // or none
};

void PrintTo(const BeyondCase& c, std::ostream* os) { *os << c.name; }

void RaiseBars(IKVTCtrlBase* ctrl) {
    std::vector<int> levels(8, 250);
    ctrl->BaseMsgEx(FREQCMD_BANDS, levels.size(), 0);
    ctrl->BaseMsgEx(FREQCMD_LEVELS, reinterpret_cast<WPARAM>(levels.data()), static_cast<LPARAM>(levels.size()));
}

void TurnPicture(IKVTCtrlBase* ctrl) {
    const double angle = 30.0;
    ctrl->BaseMsgEx(PICCMD_ANGLE, reinterpret_cast<WPARAM>(&angle), 0);
}

const BeyondCase kBeyondCases[] = {
    {"WholeRectangleThroughTheContext", R"(class="KVTButton" rect="40,40,200,120" images="1")", "", nullptr},
    {"TextOutsideItsRectangle",
     R"(class="KVTButton" rect="120,100,100,60" images="1" texts="0" textrect="60,150,300,40" colors="0xFFFFFF")",
     R"(<Font face="Tahoma" height="30"/>)", nullptr},
    {"BarsWrittenIntoThePixels", R"(class="KVTFreqValue" rect="40,40,300,200")", "", RaiseBars},
    {"ImageTurnedOntoTheTarget", R"(class="KVTPicture" rect="40,40,200,120" images="1")", "", TurnPicture},
};

class RepaintBeyondTheRegion : public ::testing::TestWithParam<BeyondCase> {};

TEST_P(RepaintBeyondTheRegion, LeavesTheScreenOutsideItAsItWas) {
    const BeyondCase& c = GetParam();
    CKVTPageKit kit;
    CKVTPageKit::WriteLanguage(u"Repaint.lng", u"0=Drawn beyond the region\r\n");
    const std::string entry = "<Ctrl id=\"300\" " + c.attributes + ">" + c.inside + "</Ctrl>\n";
    CKVTPageKit::WriteFile(u"TestPage.xml",
                           "<Layout skin=\"HostSkin.KSkin\" language=\"Repaint.lng\">\n" + entry + "</Layout>\n");
    std::filesystem::copy_file(HOST_TEST_SKIN, CKVTPageKit::HostPathOf(u"HostSkin.KSkin"));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(kit.Ctrl(300), nullptr);
    if (c.prepare) c.prepare(kit.Ctrl(300));
    kvtframe::CKVTBackBuffer buffer;
    kvtframe::DrawPages({page->GetPageID()}, buffer, kScreen);
    const std::vector<WORD> full = PixelsOf(buffer);
    int drawnOutside = 0;
    for (int y = 0; y < KVT_PAGE_HEIGHT; ++y)
        for (int x = 0; x < KVT_PAGE_WIDTH; ++x)
            drawnOutside += !PtInRect(&kRegion, POINT{x, y}) && full[static_cast<size_t>(y) * KVT_PAGE_WIDTH + x] != 0;
    ASSERT_GT(drawnOutside, 0) << "the control draws within the region alone";

    CKVTHost& host = kit.Host();
    host.Pump();
    plat::FillSolid(host.Screen().Dc(), kScreen, RGB(255, 0, 255));
    InvalidateRect(host.Window(), &kRegion, FALSE);
    host.Pump();
    EXPECT_EQ(Mismatches(PixelsOf(host.Screen()), full, &kSpoilt), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepaintBeyondTheRegion, ::testing::ValuesIn(kBeyondCases),
                         [](const ::testing::TestParamInfo<BeyondCase>& info) { return info.param.name; });

// A control that paints the whole region opaquely hides what lies beneath it:
// the region is not cleared and the controls beneath it are left out, as is
// a control whose part within the region lies under its opaque area. Those
// would draw outside the region too, over a spoilt buffer, where it shows.
// The full repaint starts on a new buffer, all of the spoilt colour: the
// clearing leaves out only what a control paints opaquely, so no pixel keeps it.
// Buttons at the same places in each case, bottom first (ids 300 on):
const char* const kBeneath = "40,40,200,120|1";  // opaque, reaching out to (40, 40)
const char* const kOpaque = "100,80,200,120|1";
const char* const kKeyed = "100,80,200,120|2";  // opaque within a key-colour border of 20
const RECT kInside{120, 100, 260, 180};         // within kOpaque, also when it is shifted by a press
const RECT kPastTheOpaque{100, 80, 320, 150};   // kBeneath's part of it within kOpaque, unless that is shifted
const POINT kBeneathOnly{50, 50};               // drawn by kBeneath alone, outside every region

struct CoverCase {
    const char* name;
    std::vector<const char*> buttons;
    RECT region;
    void (*prepare)(CKVTPageKit& kit);  // on the topmost button (or none)
    bool beneathDrawn;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

void HideTop(CKVTPageKit& kit) { kit.Ctrl(301)->ShowWindow(0); }
void PressTop(CKVTPageKit& kit) { kit.Host().TouchDown(250, 150); }  // pressed: no image of its own, shifted by 2

const CoverCase kCoverCases[] = {
    {"OpaqueCoversTheRegion", {kBeneath, kOpaque}, kInside, nullptr, false},
    {"OpaqueHalfCoversTheRegion", {kBeneath, kOpaque}, {60, 100, 260, 180}, nullptr, true},
    {"OpaqueUnderAKeyedOne", {kBeneath, kOpaque, kKeyed}, kInside, nullptr, false},
    {"KeyedCoversNothing", {kBeneath, kKeyed}, {130, 110, 250, 170}, nullptr, true},
    {"HiddenOpaque", {kBeneath, kOpaque}, kInside, HideTop, true},
    {"PressedOpaqueShiftedOffTheRegionsCorner", {kBeneath, kOpaque}, {100, 80, 200, 150}, PressTop, true},
    {"PressedOpaqueStillCoversTheRegion", {kBeneath, kOpaque}, kInside, PressTop, false},
    // The region reaches past the opaque button, but what lies beneath it
    // within the region is under it.
    {"BeneathTheOpaqueWithinTheRegion", {kBeneath, kOpaque}, kPastTheOpaque, nullptr, false},
    {"PressedOpaqueUncoversTheBeneathsEdge", {kBeneath, kOpaque}, kPastTheOpaque, PressTop, true},
    // Overlapping and separate opaque buttons: everything around them in the
    // region is cleared.
    {"ClearedAroundSeveralOpaque", {kBeneath, kOpaque, "150,100,260,180|1", "20,200,90,260|1", "230,60,300,90|1"},
     {0, 0, 400, 300}, nullptr, true},
};

class OpaqueCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OpaqueCover, LeavesOutWhatLiesBeneathAndRepaintsTheRegionAsAFullRepaint) {
    const CoverCase& c = GetParam();
    CKVTPageKit kit;
    CKVTPageKit::WriteLanguage(u"Repaint.lng", u"0=Cover\r\n");
    std::string xml = "<Layout skin=\"Cover.KSkin\" language=\"Repaint.lng\">\n";
    UINT id = 300;
    for (const std::string button : c.buttons) {
        const size_t bar = button.find('|');
        xml += "<Ctrl id=\"" + std::to_string(id++) + "\" class=\"KVTButton\" rect=\"" + button.substr(0, bar) +
               "\" images=\"" + button.substr(bar + 1) + "\"/>\n";
    }
    CKVTPageKit::WriteFile(u"TestPage.xml", xml + "</Layout>\n");
    std::filesystem::copy_file(COVER_TEST_SKIN, CKVTPageKit::HostPathOf(u"Cover.KSkin"));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(kit.Ctrl(300 + static_cast<UINT>(c.buttons.size()) - 1), nullptr);
    if (c.prepare) c.prepare(kit);
    const std::vector<UINT> pageIds = {page->GetPageID()};

    kvtframe::CKVTBackBuffer buffer;
    kvtframe::DrawPages(pageIds, buffer, kScreen);
    const std::vector<WORD> full = PixelsOf(buffer);
    EXPECT_EQ(std::count(full.begin(), full.end(), kSpoilt), 0);
    plat::FillSolid(buffer.Dc(), kScreen, RGB(255, 0, 255));
    kvtframe::DrawPages(pageIds, buffer, c.region);
    const std::vector<WORD> partial = PixelsOf(buffer);
    EXPECT_EQ(Mismatches(partial, full, nullptr, c.region), 0);
    const size_t probe = static_cast<size_t>(kBeneathOnly.y) * KVT_PAGE_WIDTH + kBeneathOnly.x;
    EXPECT_NE(full[probe], kSpoilt);
    EXPECT_EQ(partial[probe] != kSpoilt, c.beneathDrawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpaqueCover, ::testing::ValuesIn(kCoverCases),
                         [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

// A picture is drawn only where no control drawn after it paints opaquely,
// and wholly there: every pixel of it that no control over it paints shows
// what the picture drawn alone shows, with an opaque button beneath it, opaque
// ones over it (one reaching past it), which leave it four parts to draw, and
// a keyed one, whose border covers nothing.
TEST(OpaqueCoverOfAPicture, DrawsAllThatTheControlsDrawnAfterItLeaveUncovered) {
    CKVTPageKit kit;
    CKVTPageKit::WriteLanguage(u"Repaint.lng", u"0=Cover\r\n");
    // x, y, width, height: a button as large as its image paints it all.
    const char* const kBeneath = "KVTButton\" rect=\"20,20,200,120\" images=\"1";  // 300
    const char* const kPicture = "KVTPicture\" rect=\"40,40,200,120\" images=\"4";  // 301, as large as its image
    const char* const kOver[] = {"KVTButton\" rect=\"120,70,200,120\" images=\"1",  // 302 on
                                 "KVTButton\" rect=\"40,40,40,40\" images=\"3",
                                 "KVTButton\" rect=\"50,90,200,120\" images=\"2",
                                 "KVTButton\" rect=\"40,120,40,40\" images=\"3"};
    // What the controls over it paint: the opaque ones, the keyed one's middle.
    const RECT kPainted[] = {{120, 70, 320, 190}, {40, 40, 80, 80}, {70, 110, 230, 170}, {40, 120, 80, 160}};
    std::string xml = "<Layout skin=\"Cover.KSkin\" language=\"Repaint.lng\">\n";
    UINT id = 300;
    auto add = [&](const char* ctrl) { xml += "<Ctrl id=\"" + std::to_string(id++) + "\" class=\"" + ctrl + "\"/>\n"; };
    add(kBeneath);
    add(kPicture);
    for (const char* over : kOver) add(over);
    CKVTPageKit::WriteFile(u"TestPage.xml", xml + "</Layout>\n");
    std::filesystem::copy_file(COVER_TEST_SKIN, CKVTPageKit::HostPathOf(u"Cover.KSkin"));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(kit.Ctrl(id - 1), nullptr);
    const std::vector<UINT> pageIds = {page->GetPageID()};
    auto drawn = [&](int showOver) {
        for (UINT over = 302; over < id; ++over) kit.Ctrl(over)->ShowWindow(showOver);
        kvtframe::CKVTBackBuffer buffer;
        plat::FillSolid(buffer.Dc(), kScreen, RGB(255, 0, 255));
        kvtframe::DrawPages(pageIds, buffer, kScreen);
        return PixelsOf(buffer);
    };
    const std::vector<WORD> alone = drawn(0), covered = drawn(5);
    EXPECT_EQ(std::count(covered.begin(), covered.end(), kSpoilt), 0);
    int mismatches = 0;
    for (LONG y = 40; y < 160; ++y)
        for (LONG x = 40; x < 240; ++x) {
            const POINT p{x, y};
            const size_t i = static_cast<size_t>(y) * KVT_PAGE_WIDTH + x;
            if (std::none_of(std::begin(kPainted), std::end(kPainted), [&](const RECT& r) { return PtInRect(&r, p); }))
                mismatches += covered[i] != alone[i];
        }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
