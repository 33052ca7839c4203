// The overlay page's media line, call panel, keypad, prompts, voice panel and
// device identity, in the host with the core and image controls (and, where
// a control must fail, the framework's test controls).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "KVTScreen.h"
#include "OverlayViewFixture.h"
#include "TestCtrl.h"

namespace {

using namespace overlaytest;

const UINT kMediaName = 4909, kMediaText = 4910, kCallBg = 4892, kParty = 4896, kCallTime = 4898;
const UINT kPadBg = 4865, kPadClear = 4866, kPadStar = 4877, kPadEnter = 4879;

class OverlayPanelTest : public OverlayViewTest {
protected:
    // Text n of a language file of the unit, as the page reads it.
    std::u16string Lng(LPCWSTR file, int n) { return page->GetLanguageFileText(file, n); }
    std::u16string Dvd(int n) { return Lng(u"DVD.lng", n); }
    std::u16string Launcher(int n) { return Lng(u"LauncherLang.lng", n); }

    void Source(int source) { kit.Send(WM_KVTCOMMINFO, WPARAM_COMM_CURSOURCE, source); }
    // Sends an event from the page's double of that class.
    template <class Double>
    void Event(UINT msg, UINT code, LPARAM value) {
        kit.Parser<Double>()->SendEvent(msg, code, value);
        kit.Host().Pump();
    }
    void BluetoothEvent(UINT code, LPARAM value) { Event<CKVTBluetoothDouble>(WM_KVTBLUETOOTHINFO, code, value); }
    // A text item of the page's own comm object.
    void CommText(UINT code, const WCHAR* text) { Event<CCommDouble>(WM_KVTCOMMINFO, code, reinterpret_cast<LPARAM>(text)); }
    // The key bound to a control: its id, with 1000 added for a comm key.
    UINT KeyOf(UINT id) {
        bool comm = false;
        UINT key = page->GetPageCtrlKeyID(id, comm);
        return key + (comm ? 1000 : 0);
    }
    std::vector<ParserCall> CallsOf(const CLSID& clsid) { return kit.Parser(clsid)->Calls(); }
};

// Whether a panel's message label stands in its place as the panel centres
// a message: the place's left edge and width, inside it, about its middle.
::testing::AssertionResult CentredIn(const Box& label, const Box& place) {
    const int middle = place.y + place.h / 2, labelMiddle = label.y + label.h / 2;
    if (label.x == place.x && label.w == place.w && label.y >= place.y && label.y + label.h <= place.y + place.h &&
        std::abs(labelMiddle - middle) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << label << " is not centred in " << place;
}

// ---- The media texts: what each parser's report makes of the three texts,
// shown by the media overlay as "<1>    <2>  <3>".

// The parser class that reports with a media message.
const CLSID& ParserOf(UINT msg) {
    switch (msg) {
    case WM_KVTRADIOINFO:
        return CLSID_KVTRadio;
    case WM_KVTSATRADIOINFO:
        return CLSID_KVTSatRadio;
    case WM_KVTDVDINFO:
        return CLSID_KVTDvdNew;
    case WM_KVTDVDVIRTINFO:
        return CLSID_KVTDvdVirt;
    case WM_KVTIPODINFO:
        return CLSID_KVTIPodNew;
    default:
        return CLSID_KVTCdc;
    }
}

struct MediaCase {
    const char* what;
    int source;
    UINT msg;
    UINT code;
    std::function<LPARAM()> value;  // the record or value, built for the call
    std::u16string media1, media2, media3;
};

TEST_F(OverlayPanelTest, EachParsersReportMakesTheThreeMediaTexts) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 0, 0, 1, 24));
    // Records live until the end of the test; each case builds its own.
    std::vector<std::shared_ptr<void>> keep;
    auto record = [&keep](auto value) {
        auto held = std::make_shared<decltype(value)>(value);
        keep.push_back(held);
        return [held] { return reinterpret_cast<LPARAM>(held.get()); };
    };
    auto number = [](LPARAM value) { return [value] { return value; }; };
    std::u16string longText(5000, u'x');  // no terminator in its first 1024
    const SATRADIOINFO jazz{0, {}, 1, 12, u"Jazz"};
    const MediaCase cases[] = {
        {"radio with a preset", 1, WM_KVTRADIOINFO, 3, record(RADIOSTATIONINFO{0, {}, 1, 3, 98.1f, {}, 0, 0}), u"FM1",
         u"CH3 98.10", u"MHz"},
        {"radio without a preset", 1, WM_KVTRADIOINFO, 3, record(RADIOSTATIONINFO{0, {}, 1, 0, 98.1f, {}, 0, 0}), u"FM1",
         u"98.10", u"MHz"},
        {"radio FM low", 1, WM_KVTRADIOINFO, 3, record(RADIOSTATIONINFO{2, {}, 2, 0, 65.5f, {}, 0, 0}), u"FML2", u"65.50",
         u"MHz"},
        {"radio AM", 1, WM_KVTRADIOINFO, 3, record(RADIOSTATIONINFO{1, {}, 1, 6, 999.0f, {}, 0, 0}), u"AM1",
         u"CH6 999.00", u"KHz"},
        {"radio of an unknown band", 1, WM_KVTRADIOINFO, 3, record(RADIOSTATIONINFO{5, {}, 1, 6, 999.0f, {}, 0, 0}), u"",
         u"", u""},
        {"disc fast with speed 2", 2, WM_KVTDVDINFO, 2, record(DVDPLAYSTATE{3, 0, 0, 2}), Dvd(15) + u"X2", u"", u""},
        {"disc in state -1", 3, WM_KVTDVDINFO, 2, record(DVDPLAYSTATE{-1, 0, 0, 2}), u"", u"", u""},
        {"disc state 9", 4, WM_KVTDVDINFO, 2, record(DVDPLAYSTATE{9, 0, 0, 2}), Dvd(14), u"", u""},
        {"disc track of a count", 2, WM_KVTDVDINFO, 4, record(DVDPLAYINFO{3, 12, {}, {}}), u"", Dvd(24) + u" 3/12 ", u""},
        {"disc track without a count", 2, WM_KVTDVDINFO, 4, record(DVDPLAYINFO{3, 0, {}, {}}), u"", Dvd(24) + u" 3 ", u""},
        {"disc without a track", 2, WM_KVTDVDINFO, 4, record(DVDPLAYINFO{-1, 0, {}, {}}), u"", Dvd(24) + u" ", u""},
        {"changer track 5 of 12 on disc 2", 7, WM_KVTCHANGERINFO, 3, record(CHANGERPLAYINFO{5, 12, 2, 0, 0, 0, 0, 0, 0}),
         u"", Dvd(25) + u" 2   " + Dvd(24) + u" 5/12", u""},
        {"changer track without a count or disc", 7, WM_KVTCHANGERINFO, 13,
         record(CHANGERPLAYINFO{5, 0, -1, 0, 0, 0, 0, 0, 0}), u"", u"  " + Dvd(24) + u" 5 ", u""},
        {"changer showing no track", 7, WM_KVTCHANGERINFO, 3, record(CHANGERPLAYINFO{5, -1, -1, 0, 0, 0, 0, 0, 0}), u"",
         u" ", u""},
        {"changer state 12", 7, WM_KVTCHANGERINFO, 1, record(CHANGERPLAYSTATE{12, 0, 0, 0}), u" ", u"", u""},
        {"changer fast back with speed 4", 7, WM_KVTCHANGERINFO, 1, record(CHANGERPLAYSTATE{4, 0, 0, 4}),
         Dvd(16) + u"X4", u"", u""},
        {"virtual disc progress", 8, WM_KVTDVDVIRTINFO, 3, record(DVDVIRTPROGRESS{2, 9, 1, 0, 0, 0, 0, 0, 0}), u"",
         Dvd(24) + u" 2/9 ", u""},
        {"iPod in state 4", 5, WM_KVTIPODINFO, 2, record(IPODPLAYSTATE{4, 0, 0}), Dvd(26) + u" iPod", u"", u""},
        {"iPod in state 0", 28, WM_KVTIPODINFO, 2, record(IPODPLAYSTATE{0, 0, 0}), Dvd(17), u"", u""},
        {"iPod track of a total", 5, WM_KVTIPODINFO, 3, record(IPODPLAYINFO{3, 10, 0, 0, 0, 0, 0, 0}), u"", Dvd(24) + u" 3/10",
         u""},
        {"iPod without a track", 5, WM_KVTIPODINFO, 3, record(IPODPLAYINFO{0, 0, 0, 0, 0, 0, 0, 0}), u"", Dvd(24) + u" ", u""},
        {"satellite state 1", 9, WM_KVTSATRADIOINFO, 2, number(1), u" " + Launcher(79), u"", u""},
        {"satellite state 2", 9, WM_KVTSATRADIOINFO, 2, number(2), u"", u"", u""},
        {"satellite state 7", 9, WM_KVTSATRADIOINFO, 2, number(7), u" " + Launcher(28), u"", u""},
        {"satellite channel", 9, WM_KVTSATRADIOINFO, 3, record(jazz), u"", u"Band1", u"12  Jazz"},
        {"satellite channel without a name", 9, WM_KVTSATRADIOINFO, 3, record(SATRADIOINFO{1, {}, 0, 7, nullptr}), u"",
         u"Band2", u"7  "},
        {"TV channel 0", 10, WM_KVTTVINFO, 3, number(0), u"", u"--", u""},
        {"TV channel 21", 11, WM_KVTTVINFO, 3, number(21), u"", u"21", u""},
        {"TV state 2 (Tv.lng)", 10, WM_KVTTVINFO, 2, number(2), Lng(u"TV.lng", 15) + u" ", u"", u""},
        {"TV state 1", 10, WM_KVTTVINFO, 2, number(1), u"", u"", u""},
        {"TV without a text", 10, WM_KVTTVINFO, 4, number(0), u"", u"", u""},
        {"TV text without a terminator", 10, WM_KVTTVINFO, 4,
         [&longText] { return reinterpret_cast<LPARAM>(longText.data()); }, u"", u"", std::u16string(1024, u'x')},
    };
    ASSERT_FALSE(Dvd(24).empty());
    for (const MediaCase& c : cases) {
        SCOPED_TRACE(c.what);
        Source(6);  // empties the three texts
        Source(c.source);
        LPARAM value = c.value();
        if (c.msg == WM_KVTTVINFO) kit.Send(c.msg, c.code, value);  // no TV parser is bound
        else kvtparsers::SendClassEvent(ParserOf(c.msg), c.msg, c.code, value);
        EXPECT_EQ(kit.Text(kMediaText), c.media1 + u"    " + c.media2 + u"  " + c.media3);
    }
}

// Only the current source's parser is heard; the virtual disc's state waits
// for the next composition; a null record changes nothing.
TEST_F(OverlayPanelTest, OnlyTheCurrentSourcesReportsComposeTheMediaText) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 0, 0, 1, 24));
    Source(1);
    RADIOSTATIONINFO station{0, {}, 1, 3, 98.1f, {}, 0, 0};
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 3, reinterpret_cast<LPARAM>(&station));
    const std::u16string radio = u"FM1    CH3 98.10  MHz";
    EXPECT_EQ(kit.Text(kMediaText), radio);

    DVDPLAYSTATE state{1, 0, 0, 0};
    kvtparsers::SendClassEvent(CLSID_KVTDvdNew, WM_KVTDVDINFO, 2, reinterpret_cast<LPARAM>(&state));
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 3, 0);
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 4, reinterpret_cast<LPARAM>(&station));
    EXPECT_EQ(kit.Text(kMediaText), radio);

    Source(8);
    DVDVIRTWORKSTATUS status{0, {}, -1};
    kvtparsers::SendClassEvent(CLSID_KVTDvdVirt, WM_KVTDVDVIRTINFO, 1, reinterpret_cast<LPARAM>(&status));
    EXPECT_EQ(kit.Text(kMediaText), radio);
    DVDVIRTPROGRESS progress{4, 0, 1, 0, 0, 0, 0, 0, 0};
    kvtparsers::SendClassEvent(CLSID_KVTDvdVirt, WM_KVTDVDVIRTINFO, 5, reinterpret_cast<LPARAM>(&progress));
    EXPECT_EQ(kit.Text(kMediaText), Dvd(12) + u"    " + Dvd(24) + u" 4   ");
}

// The media line of a type-34 slot: the source name, a colon, three spaces
// and the texts; the name alone without texts; nothing with only the first.
TEST_F(OverlayPanelTest, TheMediaLineComposesTheSourceNameAndTheTexts) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    Source(1);
    Tip(Tips(0, 0, 0, 0, 1, 24));
    RADIOSTATIONINFO station{0, {}, 1, 3, 98.1f, {}, 0, 0};
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 3, reinterpret_cast<LPARAM>(&station));
    EXPECT_EQ(redraws.Count(), 0);  // no type-34 slot

    Tip(Tips(1, 34, 0, 0, 1, 24));
    EXPECT_EQ(g_asks.back(), "comm 17");
    redraws.Reset();
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 3, reinterpret_cast<LPARAM>(&station));
    EXPECT_EQ(kit.Text(kBarText), Launcher(112) + u":   FM1 CH3 98.10 MHz");
    EXPECT_EQ(redraws.Count(), 1);

    Source(23);  // empties the texts: the name alone
    EXPECT_EQ(kit.Text(kBarText), Launcher(235));
    Source(9);
    kvtparsers::SendClassEvent(CLSID_KVTSatRadio, WM_KVTSATRADIOINFO, 2, 1);
    EXPECT_EQ(kit.Text(kBarText), u"");
    SATRADIOINFO channel{0, {}, 0, 12, u"Jazz"};
    kvtparsers::SendClassEvent(CLSID_KVTSatRadio, WM_KVTSATRADIOINFO, 3, reinterpret_cast<LPARAM>(&channel));
    EXPECT_EQ(kit.Text(kBarText), Launcher(226) + u":    " + Launcher(79) + u" Band1 12  Jazz");
}

// A media line built after the source and its texts were reported shows
// them at once, beside a media overlay built before it (the host's order of
// a source change, then the overlays asked for).
TEST_F(OverlayPanelTest, ANewMediaLineShowsTheTextsReportedBefore) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    Source(1);
    RADIOSTATIONINFO station{0, {}, 1, 3, 98.1f, {}, 0, 0};
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 3, reinterpret_cast<LPARAM>(&station));
    Tip(Tips(0, 0, 0, 0, 1, 24));
    EXPECT_EQ(kit.Text(kMediaName), Launcher(112));
    redraws.Reset();
    Tip(Tips(1, 34, 0, 0, 0, 24));
    EXPECT_EQ(kit.Text(kBarText), Launcher(112) + u":   FM1 CH3 98.10 MHz");
    EXPECT_GE(redraws.Count(), 1);
}

// What each source change names and asks its parser for.
TEST_F(OverlayPanelTest, ASourceChangeNamesTheSourceAndAsksItsParser) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    Tip(Tips(0, 0, 0, 0, 1, 24));
    EXPECT_EQ(g_asks, (std::vector<std::string>{"comm 17"}));
    struct Case {
        int source;
        std::u16string name;
        const CLSID* parser;
        std::vector<ParserCall> asks;
    } cases[] = {
        {10, Launcher(145), &CLSID_KVTRadio, {}},
        {11, Launcher(131), &CLSID_KVTRadio, {}},
        {7, Launcher(129), &CLSID_KVTCdc, {{"RequestInfo", {0xB4BE, 1, 0}}, {"RequestInfo", {0xB4BE, 3, 0}}}},
        {7, Launcher(129), &CLSID_KVTCdc, {}},  // the same source again
        {2, Launcher(111), &CLSID_KVTDvdNew, {{"RequestInfo", {2, 0}}, {"RequestInfo", {4, 0}}}},
        {28, Launcher(128), &CLSID_KVTIPodNew, {{"RequestInfo", {3}}, {"RequestInfo", {2}}}},
        {8, Launcher(205), &CLSID_KVTDvdVirt, {{"RequestInfo", {1}}, {"RequestInfo", {3}}}},
        {9, Launcher(226), &CLSID_KVTSatRadio, {{"RequestInfo", {255}}}},
        {1, Launcher(112), &CLSID_KVTRadio, {{"RequestInfo", {3}}}},
        {24, Launcher(112), &CLSID_KVTRadio, {}},  // keeps the name, clears the title
        {99, u"", &CLSID_KVTRadio, {}},
        {0, u"", &CLSID_KVTRadio, {}},  // no source, as at start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ClearCalls();
        head.titles.clear();
        Source(c.source);
        EXPECT_EQ(kit.Text(kMediaName), c.name);
        EXPECT_EQ(CallsOf(*c.parser), c.asks);
        // 24 clears the title as a source without a name; no source, or one
        // the line does not know, leaves it.
        size_t clears = c.source == 24 ? 1 : 0;
        EXPECT_EQ(head.titles, std::vector<std::string>(clears, "text ''"));
    }
    page->ClearInterfacePointer(KVT_IFACE_HEADPAGE);
}

// Source 23 empties the texts; the source label (comm 21) needs a type-33
// slot and names the source by its label text.
TEST_F(OverlayPanelTest, TheSourceLabelAndTheEmptyingSources) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 24, 0, 0));
    Source(1);
    RADIOSTATIONINFO station{0, {}, 1, 3, 98.1f, {}, 0, 0};
    kvtparsers::SendClassEvent(CLSID_KVTRadio, WM_KVTRADIOINFO, 3, reinterpret_cast<LPARAM>(&station));
    Source(23);
    EXPECT_EQ(kit.Text(kMediaText), u"      ");
    EXPECT_EQ(kit.Text(kMediaName), Launcher(235));

    CRedrawCounter redraws(kit.Host().Window());
    kit.Send(WM_KVTCOMMINFO, WPARAM_COMM_SOURCELABEL, 11);
    EXPECT_EQ(redraws.Count(), 0);  // no type-33 slot
    Tip(Tips(1, 33, 1, 24, 0, 0));
    EXPECT_EQ(g_asks.back(), "comm 21");
    kit.Send(WM_KVTCOMMINFO, WPARAM_COMM_SOURCELABEL, 0x100 | 11);
    EXPECT_EQ(kit.Text(kBarText), Launcher(130));
    kit.Send(WM_KVTCOMMINFO, WPARAM_COMM_SOURCELABEL, 10);
    EXPECT_EQ(kit.Text(kBarText), Launcher(144));
    EXPECT_EQ(redraws.Count(), 2);
}

// A media overlay built first names the source reported before it was
// built (the answer to its comm 17 repeats it and changes nothing); the next
// change names the new one.
TEST_F(OverlayPanelTest, AMediaOverlayBuiltFirstNamesTheSourceReportedBefore) {
    ASSERT_NE(Load(), nullptr);
    Source(1);
    ClearCalls();
    Tip(Tips(1, 24, 0, 0, 0, 0));
    EXPECT_EQ(kit.BoxOf(4908), (Box{170, 65, 461, 67}));
    EXPECT_EQ(kit.BoxOf(kMediaName), (Box{170, 65, 107, 67}));
    EXPECT_EQ(kit.BoxOf(kMediaText), (Box{277, 65, 354, 67}));
    EXPECT_EQ(g_asks, (std::vector<std::string>{"comm 17"}));
    EXPECT_EQ(CallsOf(CLSID_KVTRadio), (std::vector<ParserCall>{{"RequestInfo", {3}}}));
    EXPECT_EQ(kit.Text(kMediaName), Launcher(112));
    Source(1);
    EXPECT_EQ(kit.Text(kMediaName), Launcher(112));
    Source(2);
    EXPECT_EQ(kit.Text(kMediaName), Launcher(111));
    // Hidden and shown again in another slot: reused, name kept.
    Tip(Tips(0, 24, 0, 0, 0, 0));
    Tip(Tips(0, 24, 1, 24, 0, 0));
    EXPECT_EQ(kit.BoxOf(4908), (Box{170, 340, 461, 67}));
    EXPECT_EQ(kit.Text(kMediaName), Launcher(111));
}

// With no source, as at start, the media overlay shows nothing in its slot
// and leaves the page's title; a source reported shows the bar, and no
// source again hides it.
TEST_F(OverlayPanelTest, AMediaOverlayWithNoSourceShowsNothing) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    Source(0);
    Tip(Tips(1, 24, 0, 0, 0, 0));
    const UINT bar[] = {4908, kMediaName, kMediaText};
    for (UINT id : bar) EXPECT_FALSE(kit.Visible(id)) << id;
    Source(1);
    for (UINT id : bar) EXPECT_TRUE(kit.Visible(id)) << id;
    Source(0);
    for (UINT id : bar) EXPECT_FALSE(kit.Visible(id)) << id;
    Tip(Tips(0, 24, 0, 0, 0, 0));
    Tip(Tips(1, 24, 0, 0, 0, 0));
    for (UINT id : bar) EXPECT_FALSE(kit.Visible(id)) << "built again: " << id;
    EXPECT_TRUE(head.titles.empty());
    page->ClearInterfacePointer(KVT_IFACE_HEADPAGE);
}

// ---- The call panel.

TEST_F(OverlayPanelTest, TheCallPanelInSlot1AndTheBluetoothReports) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 2, 0, 0));
    EXPECT_EQ(g_asks,
              (std::vector<std::string>{"bluetooth 3", "bluetooth 7", "bluetooth 8", "bluetooth 17", "bluetooth 2"}));
    EXPECT_EQ(kit.BoxOf(kCallBg), (Box{360, 65, 440, 277}));
    EXPECT_EQ(kit.BoxOf(4893), (Box{491, 151, 181, 85}));
    EXPECT_EQ(kit.BoxOf(4899), (Box{734, 75, 58, 40}));
    EXPECT_EQ(kit.BoxOf(4894), (Box{412, 251, 161, 80}));
    EXPECT_EQ(kit.BoxOf(4895), (Box{588, 251, 161, 80}));
    EXPECT_EQ(kit.BoxOf(kParty), (Box{395, 65, 341, 60}));
    EXPECT_EQ(kit.BoxOf(kCallTime), (Box{651, 108, 101, 27}));
    EXPECT_EQ(KeyOf(4893), 1u);
    EXPECT_EQ(KeyOf(4894), 3u);
    EXPECT_EQ(KeyOf(4895), 4u);
    EXPECT_EQ(KeyOf(4899), 1160u);
    EXPECT_TRUE(TakesTouch(365, 335));

    CRedrawCounter redraws(kit.Host().Window());
    struct Case {
        UINT code;
        const WCHAR* text;  // the party's text, or null for a value
        LPARAM value;
        std::u16string party, time;
    } cases[] = {
        {3, u"Anna", 0, u"Anna", u""},
        {8, nullptr, 125, u"Anna", u"02:05"},
        {4, u"0123456789", 0, u"0123456789", u"02:05"},
        {8, nullptr, 0, u"0123456789", u""},
        {7, u"Bob", 0, u"Bob", u""},
        {3, nullptr, 0, u"Bob", u""},  // a null text changes nothing
        {8, nullptr, 3600 + 61, u"Bob", u"61:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        redraws.Reset();
        BluetoothEvent(c.code, c.text ? reinterpret_cast<LPARAM>(c.text) : c.value);
        EXPECT_EQ(kit.Text(kParty), c.party);
        EXPECT_EQ(kit.Text(kCallTime), c.time);
        EXPECT_EQ(redraws.Count(), 1);
    }
    // Other reports of the Bluetooth parser are not the panel's.
    redraws.Reset();
    BluetoothEvent(32, 5);
    EXPECT_EQ(redraws.Count(), 0);
}

// The panel offers the call keys the call's state allows: Answer while the
// call rings, End while there is a call, Phone while it goes on; a state
// told while another overlay shows changes nothing of the panel.
TEST_F(OverlayPanelTest, TheCallPanelOffersTheKeysOfTheCallsState) {
    const UINT kAnswer = 4893, kEnd = 4894, kPhone = 4895;
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 2, 0, 0));
    const struct {
        LPARAM state;
        bool answer, end, phone;
    } cases[] = {{3, false, true, false}, {4, true, true, false}, {5, false, true, true}, {2, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        BluetoothEvent(2, c.state);
        EXPECT_EQ(kit.Visible(kAnswer), c.answer);
        EXPECT_EQ(kit.Visible(kEnd), c.end);
        EXPECT_EQ(kit.Visible(kPhone), c.phone);
    }
}

// The call keys reach the Bluetooth parser when pressed and released, and
// nothing while held; the hands-free key reaches the comm object.
TEST_F(OverlayPanelTest, AHeldCallKeySendsNothingWhileHeld) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 2, 0, 0));
    ClearCalls();
    kit.Host().TouchDown(580, 190);  // 4893
    kit.Advance(1200);
    kit.Host().TouchUp(580, 190);
    EXPECT_EQ(Bluetooth()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {1}}, {"OnKeyUp", {1}}}));
    kit.Touch(760, 95);  // 4899
    EXPECT_EQ(Comm()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {160}}, {"OnKeyUp", {160}}}));
}

// ---- The keypad.

TEST_F(OverlayPanelTest, TheKeypadWithItsTextFieldInSlot0) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(1, 12, 0, 0, 0, 0));
    EXPECT_TRUE(g_asks.empty());
    EXPECT_EQ(kit.BoxOf(kPadBg), (Box{0, 65, 355, 349}));
    EXPECT_EQ(kit.BoxOf(kKeypadText), (Box{14, 75, 244, 53}));
    EXPECT_EQ(kit.BoxOf(kPadClear), (Box{265, 73, 79, 59}));
    const UINT keys[] = {4868, 4869, 4870, 4871, 4872, 4873, 4874, 4875, 4876, 4878};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(kit.BoxOf(keys[i]), (Box{10 + 115 * (i % 3), 139 + 68 * (i / 3), 106, 65}));
        EXPECT_EQ(KeyOf(keys[i]), 1000u + (i < 9 ? 24 + i : 23));
    }
    EXPECT_EQ(kit.BoxOf(kPadEnter), (Box{125, 343, 216, 65}));
    EXPECT_EQ(KeyOf(kPadEnter), 1036u);
    EXPECT_EQ(KeyOf(kPadClear), 1034u);
    EXPECT_EQ(kit.Ctrl(kPadStar), nullptr);

    // The host's keypad text shows in the field.
    CRedrawCounter redraws(kit.Host().Window());
    CommText(WPARAM_COMM_KEYPADTEXT, u"0451");
    EXPECT_EQ(kit.Text(kKeypadText), u"0451");
    EXPECT_EQ(redraws.Count(), 1);
    CommText(WPARAM_COMM_KEYPADTEXT, nullptr);
    EXPECT_EQ(kit.Text(kKeypadText), u"0451");
}

TEST_F(OverlayPanelTest, TheKeypadWithoutTextFieldLiesLowerWithThreeKeysInItsLastRow) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(1, 19, 0, 0, 0, 0));
    EXPECT_EQ(kit.Ctrl(kKeypadText), nullptr);
    EXPECT_EQ(kit.Ctrl(kPadClear), nullptr);
    EXPECT_EQ(kit.BoxOf(kPadBg), (Box{0, 101, 355, 297}));
    EXPECT_EQ(kit.BoxOf(4868), (Box{10, 116, 106, 65}));
    EXPECT_EQ(kit.BoxOf(4876), (Box{240, 252, 106, 65}));
    EXPECT_EQ(kit.BoxOf(4878), (Box{10, 320, 106, 65}));
    EXPECT_EQ(kit.BoxOf(kPadStar), (Box{125, 320, 106, 65}));
    EXPECT_EQ(kit.BoxOf(kPadEnter), (Box{240, 320, 106, 65}));
    EXPECT_EQ(KeyOf(kPadStar), 1033u);
    EXPECT_TRUE(kit.Visible(kPadStar));

    // No text field shown: the host's keypad text changes nothing.
    CRedrawCounter redraws(kit.Host().Window());
    CommText(WPARAM_COMM_KEYPADTEXT, u"12");
    EXPECT_EQ(redraws.Count(), 0);

    // Hidden, then the keypad with its field in the same slot: the star key
    // is left hidden and the enter key spans two columns again.
    Tip(Tips(0, 19, 0, 0, 0, 0));
    Tip(Tips(1, 12, 0, 0, 0, 0));
    EXPECT_FALSE(kit.Visible(kPadStar));
    EXPECT_EQ(kit.BoxOf(kPadEnter), (Box{125, 343, 216, 65}));
    EXPECT_EQ(kit.BoxOf(4868), (Box{10, 139, 106, 65}));
    // Changed to type 19: deleted and built again, the field gone.
    Tip(Tips(1, 19, 0, 0, 0, 0));
    EXPECT_EQ(kit.Ctrl(kKeypadText), nullptr);
    EXPECT_EQ(kit.BoxOf(kPadEnter), (Box{240, 320, 106, 65}));
}

// A held keypad key repeats to the comm object every 500 ms.
TEST_F(OverlayPanelTest, AHeldKeypadKeyRepeatsEvery500ms) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(1, 12, 0, 0, 0, 0));
    ClearCalls();
    kit.Host().TouchDown(60, 170);  // 4868
    kit.Advance(1100);
    kit.Host().TouchUp(60, 170);
    EXPECT_EQ(Comm()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {24}}, {"OnKeyHold", {24}},
                                                        {"OnKeyHold", {24}}, {"OnKeyUp", {24}}}));
}

// Key bindings are made once, when a control is made, and hold for a
// control that is reused.
TEST_F(OverlayPanelTest, KeysAreBoundAtCreationAndStayBoundWhenReused) {
    ASSERT_NE(Load(), nullptr);
    const UINT ids[] = {4868, 4878, 4893, 4899, 5009, 5010};
    const UINT keys[] = {1024, 1023, 1, 1160, 1082, 1115};
    auto expectKeys = [&](bool bound) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(KeyOf(ids[i]), bound ? keys[i] : 0u) << ids[i];
    };
    Tip(Tips(1, 12, 1, 2, 1, 30));
    expectKeys(true);
    Tip(Tips(0, 12, 0, 2, 0, 30));  // hidden: the controls stay
    Tip(Tips(1, 12, 1, 2, 1, 30));  // and are reused
    expectKeys(true);
    // A reused control is not bound again.
    Tip(Tips(0, 12, 0, 2, 0, 30));
    for (UINT id : ids) page->SetPageCtrlKeyID(id, 0, false);
    Tip(Tips(1, 12, 1, 2, 1, 30));
    expectKeys(false);
    // Another type deletes them; made again, they are bound again.
    Tip(Tips(1, 13, 1, 13, 1, 13));
    EXPECT_EQ(kit.Ctrl(4868), nullptr);
    Tip(Tips(1, 12, 1, 2, 1, 30));
    expectKeys(true);
}

// A key that cannot be made leaves no gap: the next key of its row takes
// its cell (the framework's test controls refuse one id).
TEST(OverlayFailedKey, TheNextKeyTakesTheCellOfAKeyThatCannotBeMade) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"OverlayView.KSkin"}));
    CKVTPageKit kit({u"KVTTestCtrls.dll"});
    HMODULE controls = LoadLibraryW(u"KVTTestCtrls.dll");
    auto refuse = reinterpret_cast<void (*)(UINT)>(GetProcAddress(controls, "TestCtrlsRefuseId"));
    ASSERT_NE(refuse, nullptr);
    refuse(4869);
    CKVTPage* page = kit.Load(u"OverlayView.dll");
    ASSERT_NE(page, nullptr);
    TIPSHOWINFO tip = Tips(1, 12, 1, 2, 0, 0);
    kit.Send(WM_KVTTIPINFO, 1, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(kit.Ctrl(4870), nullptr);
    EXPECT_EQ(kit.BoxOf(4870).x, 125);
    EXPECT_EQ(kit.BoxOf(4870).y, 139);
    EXPECT_EQ(kit.Ctrl(4869), nullptr);
    // The enter key's images (its greyed one last) and the call party's colour as the controls got them.
    const TestCtrlRecord *enter = TestRecordOf(kit.Ctrl(kPadEnter)), *party = TestRecordOf(kit.Ctrl(kParty));
    EXPECT_TRUE(enter && party) << "the enter key and the call party are recording controls";
    if (enter && party) {
        EXPECT_EQ(enter->images, (std::vector<int>{38, 37, 38, 72}));  // greyed while nothing is typed
        EXPECT_NE(std::find(party->calls.begin(), party->calls.end(), "SetTextColor 0xf0f0f"), party->calls.end());
    }
    refuse(0);
    if (kvtframe::IsLivePage(page)) delete page;
    FreeLibrary(controls);
}

// ---- Prompts, voice panel, device identity and the reserved overlays.

TEST_F(OverlayPanelTest, TheConnectionPromptAndTheNoNavigationPrompt) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    Tip(Tips(1, 30, 0, 0, 0, 0));
    EXPECT_TRUE(g_asks.empty());
    EXPECT_EQ(kit.BoxOf(5007), (Box{176, 126, 445, 240}));
    EXPECT_TRUE(CentredIn(kit.BoxOf(5008), Box{186, 136, 405, 158}));
    EXPECT_EQ(kit.BoxOf(5009), (Box{183, 294, 216, 65}));
    EXPECT_EQ(kit.BoxOf(5010), (Box{399, 294, 216, 65}));
    EXPECT_EQ(KeyOf(5009), 1082u);
    EXPECT_EQ(KeyOf(5010), 1115u);
    EXPECT_EQ(kit.Text(5008), Lng(u"TeleService.lng", 9));
    EXPECT_EQ(kit.Text(5009), Lng(u"TeleService.lng", 5));
    EXPECT_EQ(kit.Text(5010), Lng(u"TeleService.lng", 4));
    kit.Host().Pump();
    EXPECT_EQ(redraws.Count(), 0);

    // The start-navigation prompt in slot 2, the no-navigation prompt in
    // slot 1 (its redraw is posted).
    Tip(Tips(1, 30, 1, 38, 1, 31));
    kit.Host().Pump();
    EXPECT_EQ(redraws.Count(), 1);
    EXPECT_TRUE(CentredIn(kit.BoxOf(5024), Box{194, 136, 405, 158}));
    EXPECT_EQ(kit.BoxOf(5025), (Box{183, 294, 431, 65}));
    EXPECT_EQ(kit.Text(5024), Lng(u"TeleService.lng", 11));
    EXPECT_EQ(kit.Text(5012), Lng(u"TeleService.lng", 10));
    EXPECT_EQ(KeyOf(5025), 1130u);
    EXPECT_EQ(KeyOf(5013), 1015u);
    EXPECT_EQ(KeyOf(5014), 1115u);
}

// A service notice shows in the telematics prompt's label; the layer is
// redrawn only while a slot shows the prompt.
TEST_F(OverlayPanelTest, AServiceNoticeSetsThePromptsLabel) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    BluetoothEvent(63, 2);  // no label yet: nothing
    EXPECT_EQ(redraws.Count(), 0);
    Tip(Tips(0, 0, 0, 0, 1, 32));
    EXPECT_EQ(g_asks, (std::vector<std::string>{"bluetooth 63"}));
    EXPECT_EQ(kit.BoxOf(5018), (Box{183, 294, 431, 65}));
    EXPECT_EQ(KeyOf(5018), 1114u);
    BluetoothEvent(63, 2);
    EXPECT_EQ(kit.Text(5017), Lng(u"TelSoTipInfo.lng", 2));
    EXPECT_EQ(redraws.Count(), 1);

    // Hidden, then another overlay in its slot: the label stays on the page
    // but no slot shows the prompt; a notice sets it and posts nothing.
    Tip(Tips(0, 0, 0, 0, 0, 32));
    Tip(Tips(0, 0, 0, 0, 1, 1));
    redraws.Reset();
    BluetoothEvent(63, 1);
    EXPECT_EQ(kit.Text(5017), Lng(u"TelSoTipInfo.lng", 1));
    EXPECT_EQ(redraws.Count(), 0);
}

// The identity prompt in its two forms, the identity texts and the answers.
TEST_F(OverlayPanelTest, TheDeviceIdentityPromptInItsTwoForms) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    const int gx = 180, gy = 92;
    Tip(Tips(1, 37, 0, 0, 0, 0));
    EXPECT_EQ(g_asks, (std::vector<std::string>{"comm 244"}));
    EXPECT_EQ(kit.BoxOf(5028), (Box{gx, gy, 458, 305}));
    EXPECT_EQ(kit.BoxOf(5029), (Box{gx + 31, gy + 20, 396, 56}));
    EXPECT_EQ(kit.Ctrl(5030), nullptr);
    EXPECT_TRUE(CentredIn(kit.BoxOf(5031), Box{gx + 51, gy + 100, 356, 120}));
    EXPECT_EQ(kit.Text(5031), Lng(u"UUIDInfo.lng", 5));
    EXPECT_EQ(kit.BoxOf(5032), (Box{gx + 167, gy + 230, 123, 58}));
    EXPECT_EQ(kit.Text(5032), Lng(u"UUIDInfo.lng", 3));
    EXPECT_EQ(kit.Ctrl(5033), nullptr);

    // The identity follows text 0 directly; the second line has no label
    // here and asks no redraw.
    CommText(WPARAM_COMM_UUID, u"KVT-0042");
    EXPECT_EQ(kit.Text(5029), Lng(u"UUIDInfo.lng", 0) + u"KVT-0042");
    kit.Host().Pump();
    EXPECT_EQ(redraws.Count(), 1);
    CommText(WPARAM_COMM_UUID2, u"driver@example");
    CommText(WPARAM_COMM_UUID, nullptr);
    kit.Host().Pump();
    EXPECT_EQ(redraws.Count(), 2);
    EXPECT_EQ(kit.Text(5029), Lng(u"UUIDInfo.lng", 0) + u"KVT-0042");

    // 5032 while a type-37 prompt shows: (244, 4, 4).
    ClearCalls();
    kit.Touch(gx + 200, gy + 250);
    kit.Host().Pump();  // the button posts WM_COMMAND
    EXPECT_EQ(Comm()->Calls(), (std::vector<ParserCall>{{"SendCommCmd", {244, 4, 4}}}));

    // Type 36 in slot 2 (slot 0 changes to another type): two lines, two
    // answers.
    Tip(Tips(1, 1, 0, 0, 1, 36));
    EXPECT_EQ(kit.BoxOf(5030), (Box{gx + 31, gy + 80, 396, 56}));
    EXPECT_TRUE(CentredIn(kit.BoxOf(5031), Box{gx + 51, gy + 140, 356, 80}));
    EXPECT_EQ(kit.Text(5031), Lng(u"UUIDInfo.lng", 2));
    EXPECT_EQ(kit.BoxOf(5032), (Box{gx + 71, gy + 230, 123, 58}));
    EXPECT_EQ(kit.BoxOf(5033), (Box{gx + 265, gy + 230, 123, 58}));
    EXPECT_EQ(kit.Text(5033), Lng(u"UUIDInfo.lng", 4));
    redraws.Reset();
    CommText(WPARAM_COMM_UUID2, u"driver@example");
    EXPECT_EQ(kit.Text(5030), Lng(u"UUIDInfo.lng", 1) + u"driver@example");
    kit.Host().Pump();
    EXPECT_EQ(redraws.Count(), 1);
    ClearCalls();
    kit.Touch(gx + 100, gy + 250);
    kit.Touch(gx + 300, gy + 250);
    kit.Host().Pump();
    EXPECT_EQ(Comm()->Calls(), (std::vector<ParserCall>{{"SendCommCmd", {244, 1, 1}}, {"SendCommCmd", {244, 0, 0}}}));
}

// The panels' messages as a person sees them: dark on the light panel (a
// contrast of 3:1 at least), the lines centred in the message's place both
// ways, and set in from the panel's edges.
TEST_F(OverlayPanelTest, EachPanelsMessageReadsCentredOnItsPanel) {
    ASSERT_NE(Load(), nullptr);
    const struct {
        const char* what;
        TIPSHOWINFO tip;
        Box panel, place;  // the panel, and where its message stands
    } cases[] = {
        {"connection prompt", Tips(1, 30, 0, 0, 0, 0), {176, 126, 445, 240}, {186, 136, 405, 158}},
        {"start-navigation prompt", Tips(0, 0, 1, 31, 0, 0), {176, 126, 445, 240}, {186, 136, 405, 158}},
        {"service notice", Tips(0, 0, 0, 0, 1, 32), {176, 126, 445, 240}, {186, 136, 405, 158}},
        {"no-navigation prompt", Tips(1, 38, 0, 0, 0, 0), {176, 126, 445, 240}, {194, 136, 405, 158}},
        {"identity question", Tips(1, 36, 0, 0, 0, 0), {180, 92, 458, 305}, {231, 232, 356, 80}},
        {"identity notice", Tips(1, 37, 0, 0, 0, 0), {180, 92, 458, 305}, {231, 192, 356, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tip(Tips(0, 0, 0, 0, 0, 0));
        Tip(c.tip);
        BluetoothEvent(63, 2);  // the service notice's text
        kit.Host().Pump();
        CKVTScreen shot(kit.Host());
        ASSERT_TRUE(shot.Read());
        const COLORREF ground = shot.At(c.panel.x + 5, c.place.y + c.place.h / 2);
        EXPECT_GE(shot.ContrastIn(c.place.x, c.place.y, c.place.w, c.place.h, ground), 3.0);
        // The ink: the pixels of the place that stand out from the panel (its
        // faint separator line aside).
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (int y = c.place.y; y < c.place.y + c.place.h; ++y)
            for (int x = c.place.x; x < c.place.x + c.place.w; ++x)
                if (CKVTScreen::Contrast(shot.At(x, y), ground) >= 2.5)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_LE(left, right) << "no text";
        EXPECT_NEAR(left - c.place.x, c.place.x + c.place.w - 1 - right, 12) << "across, ink " << left << "-" << right;
        EXPECT_NEAR(top - c.place.y, c.place.y + c.place.h - 1 - bottom, 12) << "down, ink " << top << "-" << bottom;
        EXPECT_GE(left - c.panel.x, 10);
        EXPECT_GE(top - c.panel.y, 10);
    }
}

// The voice panel: its state box follows the Bluetooth parser's report 65
// without a redraw request, and a click does not toggle it.
TEST_F(OverlayPanelTest, TheVoicePanelsStateFollowsTheBluetoothReport) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 35, 0, 0));
    EXPECT_EQ(g_asks, (std::vector<std::string>{"bluetooth 65"}));
    EXPECT_EQ(kit.BoxOf(5019), (Box{180, 92, 458, 305}));
    EXPECT_EQ(kit.BoxOf(5020), (Box{329, 113, 158, 158}));
    EXPECT_EQ(kit.BoxOf(5021), (Box{284, 317, 243, 67}));
    EXPECT_EQ(kit.BoxOf(5022), (Box{563, 100, 67, 54}));
    EXPECT_EQ(KeyOf(5020), 1125u);
    EXPECT_EQ(KeyOf(5021), 1121u);
    EXPECT_EQ(KeyOf(5022), 1205u);
    EXPECT_TRUE(kit.Enabled(5020));

    CRedrawCounter redraws(kit.Host().Window());
    auto checked = [&] {
        int state = -1;
        if (IKVTCtrlBase* check = kit.Ctrl(5020)) check->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&state), 0);
        return state;
    };
    BluetoothEvent(65, 1);
    EXPECT_EQ(checked(), 1);
    EXPECT_EQ(redraws.Count(), 0);
    ClearCalls();
    kit.Touch(400, 190);
    kit.Host().Pump();  // a check box posts its press and release
    EXPECT_EQ(checked(), 1);
    EXPECT_EQ(Comm()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {125}}, {"OnKeyUp", {125}}}));
    BluetoothEvent(65, 0);
    EXPECT_EQ(checked(), 0);
}

// Every key of a panel lies within the panel's picture, as a person reads it
// as the panel's own: the voice assistant's close key in its top right
// corner too.
TEST_F(OverlayPanelTest, EachPanelsKeysLieWithinThePanel) {
    ASSERT_NE(Load(), nullptr);
    const struct {
        int type;
        UINT background;
        std::vector<UINT> keys;
    } cases[] = {
        {30, 5007, {5009, 5010}}, {31, 5011, {5013, 5014}},       {32, 5015, {5018}}, {38, 5023, {5025}},
        {35, 5019, {5020, 5021, 5022}}, {36, 5028, {5032, 5033}}, {37, 5028, {5032}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Tip(Tips(0, 0, 0, 0, 0, 0));
        Tip(Tips(1, c.type, 0, 0, 0, 0));
        const Box panel = kit.BoxOf(c.background);
        for (UINT key : c.keys) {
            const Box box = kit.BoxOf(key);
            EXPECT_TRUE(box.x >= panel.x && box.y >= panel.y && box.x + box.w <= panel.x + panel.w &&
                        box.y + box.h <= panel.y + panel.h)
                << key << " at " << box << " past the panel at " << panel;
        }
    }
}

// Types 11, 25 and 26 take a slot with nothing visible: their controls (the
// oil and warning overlays') lie at zero size and no touch is kept.
TEST_F(OverlayPanelTest, TheReservedOverlaysShowNothing) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(1, 11, 1, 25, 1, 26));
    EXPECT_TRUE(g_asks.empty());
    for (UINT id : {4912u, 4915u, 4916u, 4931u, 4943u, 4944u, 4945u}) {
        SCOPED_TRACE(id);
        ASSERT_NE(kit.Ctrl(id), nullptr);
        EXPECT_EQ(kit.BoxOf(id), (Box{0, 0, 0, 0}));
    }
    EXPECT_FALSE(TakesTouch(0, 0));
    EXPECT_FALSE(TakesTouch(400, 240));
}

}  // namespace
