// The whole unit by touch: from the home launcher, every visible, enabled
// control that takes touches is touched, page by page and sub page by sub
// page (the controls a touch opens, a keyboard's keys or a dialog's buttons,
// as well), and every screen seen is looked at. The build's pages and their
// sub pages come from the plug-ins (CKVTHost::ShownSubPages), not from a list.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "CrawlScreen.h"
#include "KVTFrameHost.h"
#include "KVTListItem.h"
#include "UnitPages.h"
#include "UnitTest.h"

namespace {

using namespace unitpages;

const UINT kLauncher = 1;
const UINT kHomeKey = 61440;    // the status bar's home key
const UINT kTopStrip = 61442;   // the status bar's top strip
const UINT kRowGround = 61473;  // the shortcut row's ground: shown where the row is
const UINT kTitle = 61450;      // the status bar's title of the page shown
const LONG kStripBottom = 65;   // the top strip's height
const LONG kRowTop = 414;       // the shortcut row's top
// Touches on one screen, and on what one touch opened (a keyboard's keys).
const size_t kTouchesPerScreen = 64;
const size_t kTouchesOfWhatOpened = 48;
// How long a device may take to answer a touch (a connection made).
const DWORD kLateAnswer = 2500;
// Touches in a row followed from a page's state (the launcher's grid pages).
const size_t kDeepestPath = 6;
// The untouched twin of a state: its clock's step and how long it is watched
// (a path is replayed anew before its touches would outlast it).
const DWORD kTwinStep = 100;
const DWORD kTwinTime = 12000;
const DWORD kMinute = 60000;
// How long a page shown anew is left before it is compared (its devices'
// answers, a tip's time).
const DWORD kSettled = 3500;

// Pages no touch reaches, each reached by what the unit gives it; the
// crawl fails when a touch reaches one (the idle time passed by accident).

// Pop-ups a timer closes, each with its time: once a touch shows one, the
// crawl waits that time (once in a state's crawl) and sees it go.
struct ClosingPopUp {
    UINT page, ctrl;
    DWORD ms;
};
const ClosingPopUp kClosingPopUps[] = {
    {1, 498, 3000},     // the launcher's tip on a missing device's key
    {2, 544, 5000},     // the radio's programme-type list
    {94, 0xC3EE, 3000}, // the climate and comfort pages' tip after a minus or plus
};

// The situations of the unit the crawl runs in: what a person or the car
// brings to the unit that shows other screens for the same touches. A row is
// its script lines, played on the simulated devices after the unit starts
// (docs/formats.md, "Host scripts"), and the states it concerns: none, the
// whole unit from the launcher; else only those pages (sub page 0: every sub
// page a touch shows), each opened after the lines (unless the lines left it
// on screen) and crawled without following touches to other pages.
using State = std::pair<UINT, UINT>;

// How a host of a situation starts: as the unit first starts (the devices'
// memory gone, unless the row's earlier host left it), as the row's earlier
// host, or started again on what the host before it left.
enum class Boot { Afresh, Earlier, Again, Untold };

// A touch of a setting made by several: the control touched, by its id or
// by what a person reads on it (its caption, its picture's text, a list's
// row), held for a while (a preset stored) or not.
struct Step {
    UINT ctrl;
    const char* said;
    DWORD hold = 0;
};

// What the storage card holds in a situation.
enum class Card {
    Plain,         // the build's card: its pictures, its music in "Media"
    Hostile,       // broken pictures, a FIFO and a link loop besides
    WithoutMusic,  // no "Media" folder: nothing to play
};

struct Situation {
    Situation(std::string lines, std::vector<State> states, const char* what, Card card = Card::Plain,
              std::string earlier = "")
        : lines(std::move(lines)), states(std::move(states)), what(what), card(card), earlier(std::move(earlier)) {}
    std::string lines;
    std::vector<State> states;
    const char* what;
    Card card;
    // Lines played in an earlier host on the same unit root, which then ends:
    // what it changed that the devices keep is found by the host the row
    // crawls, started afresh after it.
    std::string earlier;
    // Only looked at, touched nowhere: what changes how every page looks,
    // not what a touch does. Each state the whole unit's crawl reached as
    // the unit starts is opened in it and looked at.
    bool lookOnly = false;
    // Looked at, then again a minute and more on: the time it shows moved.
    bool minutePasses = false;
    // Looked at in the units its lines set, then in a host as the unit
    // first starts (its lines untold): a number whose unit changed shows
    // another number.
    bool unitsConverted = false;
    // Each setting its states' first screens make by a touch is compared,
    // the page shown anew, with the same page after a restart; or, where the
    // row names them, the setting its touches make in turn.
    bool keptOverARestart = false;
    std::vector<Step> touches;

    static Situation EveryPageLooked(std::string lines, const char* what) {
        Situation looked(std::move(lines), {}, what);
        looked.lookOnly = true;
        return looked;
    }
    static Situation SettingsKept(std::vector<State> states, const char* what) {
        Situation kept("", std::move(states), what);
        kept.keptOverARestart = true;
        return kept;
    }
    static Situation SetByTouches(State state, std::vector<Step> touches, const char* what) {
        Situation kept = SettingsKept({state}, what);
        kept.touches = std::move(touches);
        return kept;
    }
    static Situation EveryPageAMinuteOn(const char* what) {
        Situation looked = EveryPageLooked("", what);
        looked.minutePasses = true;
        return looked;
    }
    static Situation UnitsConverted(std::string lines, std::vector<State> states, const char* what) {
        Situation converted(std::move(lines), std::move(states), what);
        converted.unitsConverted = true;
        return converted;
    }
};

// The vehicle alerts' tip of a kind (1-26) shown at position 0.
std::string AlertTip(int kind) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X000000", kind);
    return std::string("event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex 01000000 00000000 00000000 ") + hex +
           " 00000000 00000000\n";
}

// The 12-hour clock as a person reading it sets it: the unit's, and the
// car's own clock form (its time page), which its heating timers follow.
const char kTwelveHours[] = "set comm hour24 0\nset canbus timeset0 0\n";

std::vector<Situation> Situations() {
    std::vector<Situation> rows = {
        {"", {}, "as the unit starts: an audio CD in the disc player"},
        {"set disc media 4\n", {}, "a disc of MP3 files: the disc keys show the MP3 page's modes"},
        // Phones.
        {"set bluetooth calls 1\nset bluetooth state 4\n", {{13, 2}}, "a call coming in on the hands-free phone"},
        {"set bluetooth calls 1\nset bluetooth state 5\n", {{13, 2}, {12, 1}},
         "a call going on: the hands-free pages, the overlay's call panel and its keypad over a page"},
        {"set bluetooth calls 2\nset bluetooth state 5\n", {{13, 2}}, "two calls on the hands-free phone"},
        {"set carphone call1 1\nset carphone incall 1\n", {{89, 3}}, "a call coming in on the car phone"},
        {"set carphone call1 3\nset carphone call2 4\nset carphone incall 1\n", {{89, 3}}, "two calls on the car phone"},
        {"set carphone connect 0\n", {{89, 1}}, "the car phone's connect notice, then a tab touched"},
        {"set carphone pbsync 1\n", {{89, 1}}, "the car phone's phonebook-sync notice, then a tab touched"},
        {"set bluetooth moduletype 2\n", {{13, 3}, {13, 4}}, "module type 2 from the set-up sub pages' first showing"},
        {"set bluetooth moduletype 4\n", {{13, 3}, {13, 4}}, "module type 4 from the set-up sub pages' first showing"},
        {"set bluetooth moduletype 5\n", {{13, 3}, {13, 4}}, "module type 5 from the set-up sub pages' first showing"},
        {"processor runstate 1\nset bluetooth state 0\n", {{26, 1}}, "the telematics service with no phone"},
        {"processor runstate 1\n", {{26, 1}}, "the telematics service with a phone connected (state 2)"},
        {"processor runstate 1\nset bluetooth calls 1\nset bluetooth state 3\n", {{26, 1}},
         "the telematics service while calling"},
        {"processor runstate 1\nset bluetooth calls 1\nset bluetooth state 5\n", {{26, 1}},
         "the telematics service in a call"},
        {"set bluetooth contacts2 6\n", {{13, 5}}, "a contacts list 2 beside list 1"},
        // Vehicle.
        {"set canbus funcs 0x8\nset canbus funcs2 0\n", {{94, 1}}, "a car offering one function, the page's first opening"},
        {"set canbus funcs 0x30000\nset canbus funcs2 0\n", {{94, 1}}, "a car offering two functions"},
        {"set canbus funcs 0\nset canbus funcs2 0x2\n", {{94, 1}}, "a car offering one function of the second word"},
        {"set canbus warn 0x80000001\nset canbus state 0x1\nset mcu warnings 0x10407\nset mcu states 0x10D\n",
         {{94, 21}, {94, 22}, {87, 6}, {87, 7}}, "active warnings and state messages, bit 0 among them"},
        {"set tyre warning 0xF\nset canbus tyrewarn 15\nset mcu tyrelow 0xF\n", {{16, 1}, {94, 37}}, "tyre warnings"},
        {"set radar front 0\n", {{15, 1}}, "the radar's front end switched off"},
        {"set radar rear 0\n", {{15, 1}}, "the radar's rear end switched off"},
        // Media and overlays.
        {"set disc media 1\n", {{3, 1}, {3, 2}, {3, 3}}, "a DVD in each of the disc player's modes"},
        {"set disc media 2\n", {{3, 1}, {3, 2}, {3, 3}}, "a VCD in each of the disc player's modes"},
        {"set disc media 4\n", {{3, 1}, {3, 2}, {3, 3}}, "a disc of files in each of the disc player's modes"},
        {"set disc media 1\nset disc track 12\n", {{3, 1}}, "a DVD playing a chapter of its list's second page"},
        {"set mcu btkeys 0x1FFFF\n", {{82, 1}}, "the car player offering every key: three pages of keys"},
        {"page 4 1\nwait 500\ntouch 629 88\nwait 300\ntouch 270 324\nwait 3000\n", {{4, 1}},
         "a virtual disc slot emptied by DELETE"},
        {"page 5 1\nwait 500\n", {{5, 2}}, "the TV's second sub page after its first"},
        {"page 5 2\nwait 500\n", {{5, 1}}, "the TV's first sub page after its second"},
        {"set audio volume 20\n", {{12, 1}}, "the overlay's volume bar over a page"},
        // Settings.
        {"page 17 20\nwait 500\nset wifi removed 2\nwait 500\nset wifi removed 0\nwait 500\n", {{17, 20}},
         "a Wi-Fi network that leaves and comes back"},
        {kTwelveHours, {{17, 7}, {1, 1}, {89, 5}}, "the 12-hour clock"},
        // The status bar shows the time over every page, beside its title.
        Situation::EveryPageLooked(kTwelveHours, "the 12-hour clock over every page"),
        // What a person sets by touch comes back after a restart: the
        // settings' sub pages, the sound page, the radio, the car's
        // settings, the phone's name and PIN.
        Situation::SettingsKept({{17, 0}}, "a setting made by touch, then the unit started again"),
        Situation::SettingsKept({{18, 0}, {2, 0}, {13, 7}}, "a setting made by touch, then the unit started again"),
        Situation::SettingsKept({{94, 0}}, "a setting made by touch, then the unit started again"),
        // Settings made with several touches: a radio preset stored by
        // holding its key, the hands-free phone's name and PIN typed on its
        // set-up page, the navigation program chosen from the card.
        Situation::SetByTouches({2, 1}, {{522, nullptr, 2500}},
                                "the radio's first preset stored by holding its key, then the unit started again"),
        Situation::SetByTouches({13, 7}, {{5161, nullptr}, {0, "DEL"}, {0, "DEL"}, {0, "Q"}, {0, "W"}, {0, "OK"}},
                                "the phone's name typed on its set-up page, then the unit started again"),
        Situation::SetByTouches({13, 7},
                                {{5162, nullptr}, {0, "1"}, {0, "9"}, {0, "8"}, {0, "7"}, {0, "OK"}},
                                "the phone's PIN typed on its set-up page, then the unit started again"),
        Situation::SetByTouches({17, 3}, {{1610, nullptr}, {0, "Navi"}, {0, "navi.exe"}},
                                "the navigation program chosen from the card, then the unit started again"),
        // The time shown moves on every page (the status bar's clock, the
        // launcher's, the date and time page's).
        Situation::EveryPageAMinuteOn("a minute and more passing on every page"),
        {"set settings wheelkeys 0x3FF\n", {{17, 9}}, "every steering-wheel key learned"},
        {"", {{17, 13}, {17, 12}, {128, 1}}, "a storage card with broken pictures, a FIFO and a link loop",
         Card::Hostile},
        {"", {{3, 5}, {128, 1}}, "a storage card without music: nothing to play", Card::WithoutMusic},
        {"", {{1, 1}, {2, 0}, {17, 7}, {17, 8}, {17, 10}, {17, 20}, {18, 1}, {82, 1}},
         "a host started afresh on a unit whose settings an earlier one changed", Card::Plain,
         "processor language Deutsch\nset comm hour24 0\nset audio level0 3\nset audio balance 11\n"
         "set settings light1 90\nset settings lightcolumn 3\nset wifi saved 5\nset tuner band 1\nwait 500\n"},
    };
    // The storage card pulled out while each page that reads it shows.
    for (const State& state : std::vector<State>{{17, 12}, {17, 13}, {128, 1}, {127, 1}, {25, 1}})
        rows.push_back({"page " + std::to_string(state.first) + " " + std::to_string(state.second) +
                            "\nwait 500\ncard out\nwait 500\n",
                        {state},
                        "the storage card pulled out while its page shows"});
    // The driving video lock on every page that shows video.
    for (int media : {1, 2, 4})
        rows.push_back({"set disc media " + std::to_string(media) + "\nset comm videolock 1\n", {{3, 1}, {3, 2}, {3, 3}},
                        "the driving video lock on, in each of the disc player's modes"});
    rows.push_back({"set comm videolock 1\n", {{5, 0}, {8, 0}, {82, 0}, {128, 0}}, "the driving video lock on"});
    // Each overlay over a page, its keys touched: the bars, the call panel,
    // the keypads, the media overlay, the prompts, the voice assistant and
    // the device identity.
    for (int kind : {1, 2, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 24, 30, 31, 32, 33, 34, 35, 36, 37, 38})
        rows.push_back({"tip 1 " + std::to_string(kind) + " 0 0 0 0\n", {{12, 1}}, "an overlay over a page"});
    // The call keypad is offered only while a call goes on.
    rows.push_back({"set bluetooth calls 1\nset bluetooth state 5\ntip 1 19 0 0 0 0\n", {{12, 1}},
                    "the call keypad over a page during a call"});
    // Each device going away while its page shows. The hands-free pages are
    // crawled once what they started as they showed has ended (the device
    // search's first search, 2 s), so that a touch is not judged at the
    // very moment the same work ends by itself.
    for (UINT sub = 1; sub <= 10; ++sub)
        rows.push_back({"page 13 " + std::to_string(sub) + "\nwait 500\nset bluetooth state 0\nwait 2500\n", {{13, sub}},
                        "the phone disconnecting while a hands-free page shows"});
    for (UINT sub = 1; sub <= 8; ++sub)
        rows.push_back({"set carphone hfp 1\nset carphone link 1\npage 89 " + std::to_string(sub) +
                            "\nwait 500\nset carphone link 0\nset carphone hfp 0\nwait 500\n",
                        {{89, sub}},
                        "the phone disconnecting while a car phone page shows"});
    rows.push_back({"page 7\nwait 500\nset comm devices 0xEC\nset ipod state 4\nwait 500\n", {{7, 1}},
                    "the iPod unplugged while its page shows"});
    for (UINT sub = 1; sub <= 3; ++sub)
        rows.push_back({"page 3 " + std::to_string(sub) + "\nwait 500\nset disc state 10\nwait 500\n", {{3, sub}},
                        "the disc taken out while its page shows"});
    rows.push_back({"page 94 2\nwait 500\nset canbus funcs 0\nset canbus funcs2 0\nwait 500\n", {{94, 2}},
                    "the car withdrawing its functions while one shows"});
    // Other units and bands.
    rows.push_back({"set comm mode 2\nset comm devices 0\n", {{1, 1}},
                    "the launcher's keys of missing devices, each showing its tip"});
    rows.push_back({"set tuner band 1\n", {{2, 0}}, "the radio on AM"});
    rows.push_back({"set mcu distunit 1\n", {{87, 0}, {94, 0}}, "the car's units in miles"});
    rows.push_back({"set canbus units0 1\nset canbus units1 1\nset canbus units5 1\n", {{94, 19}, {94, 33}},
                    "the car's unit page set to miles: the fuel and trip and the driving data pages"});
    rows.push_back({kTwelveHours, {{94, 18}, {94, 11}},
                    "the 12-hour clock on the car's heating and time pages"});
    rows.push_back({"", {{94, 27}}, "the tyre settings page, its rows pressed and their dialogues answered"});
    // A call over another page: ringing, talking, two calls, just ended,
    // the phone gone, over the radio; ringing over the settings too.
    const std::pair<std::string, const char*> calls[] = {
        {"set bluetooth calls 1\nset bluetooth state 4\n", "a call ringing over another page"},
        {"set bluetooth calls 1\nset bluetooth state 5\n", "a call going on over another page"},
        {"set bluetooth calls 2\nset bluetooth state 5\n", "two calls over another page"},
        {"set bluetooth calls 1\nset bluetooth state 5\nwait 2000\nset bluetooth calls 0\nset bluetooth state 2\n",
         "a call just ended over another page"},
        {"set bluetooth calls 1\nset bluetooth state 4\nwait 1000\nset bluetooth state 0\n",
         "a ringing call whose phone went away, over another page"}};
    for (const auto& [lines, what] : calls) rows.push_back({"page 2\nwait 500\n" + lines, {{2, 0}}, what});
    rows.push_back({"page 17 1\nwait 500\n" + calls[0].first, {{17, 1}}, calls[0].second});
    // The car's numbers in miles, each against the same page in km.
    rows.push_back(Situation::UnitsConverted("set canbus units0 1\nset canbus units1 1\nset canbus units5 1\n",
                                             {{94, 19}, {94, 33}}, "the car's numbers in miles against its pages in km"));
    // Each alert kind over a page, its tip's own buttons touched.
    for (int kind = 1; kind <= 26; ++kind)
        rows.push_back({"set mcu warnkind " + std::to_string(kind < 6 || kind > 25 ? 13 : kind) + "\n" + AlertTip(kind),
                        {{12, 1}},
                        "an alert tip over a page"});
    return rows;
}

// Puts the hostile storage card's files in the unit root's card (put), or
// takes them away: pictures that do not decode, a FIFO named as a picture
// and a folder link to its own folder, in each folder a page reads.
void HostileCard(const std::string& root, bool put) {
    namespace fs = std::filesystem;
    for (const char* folder : {"StorageCard", "StorageCard/CarLogos", "StorageCard/Media"}) {
        const fs::path dir = fs::path(root) / folder;
        std::error_code ec;
        if (!put) {
            for (const char* name : {"Broken.bmp", "Broken.png", "Fifo.bmp", "Loop"}) fs::remove(dir / name, ec);
            continue;
        }
        fs::create_directories(dir, ec);
        // A BMP header of an 800 x 480 picture of 16 bits, and no pixels.
        std::ofstream(dir / "Broken.bmp", std::ios::binary)
            << std::string("BM\x36\xB8\x0B\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x20\x03\0\0\xE0\x01\0\0\x01\0\x10\0", 30);
        std::ofstream(dir / "Broken.png", std::ios::binary) << "\x89PNG\r\n\x1A\n broken";
        ::mkfifo((dir / "Fifo.bmp").c_str(), 0644);
        fs::create_directory_symlink(".", dir / "Loop", ec);
    }
}

// Puts the card's music folder back in place (put), or sets it aside in the
// unit root, where no page reads it.
void CardMusic(const std::string& root, bool put) {
    namespace fs = std::filesystem;
    const fs::path media = fs::path(root) / "StorageCard" / "Media", aside = fs::path(root) / ".media-aside";
    std::error_code ec;
    if (put && fs::exists(aside, ec)) fs::rename(aside, media, ec);
    if (!put && fs::exists(media, ec)) fs::rename(media, aside, ec);
}

// What the crawl finds wrong.
enum class Fault {
    NotReached,
    UnderRow,
    UnderStrip,
    Covered,
    Caption,
    Inert,
    TextCovered,
    OutsidePanel,
    EmptyList,
    ShortList,
    MissingPicture,
    Unreadable,
    TextsOverlap,
    OtherPage,
    StaysOpen,
    NotAsItsKind,
    TimeStands,
    NotKept,
    DayHours,
    NotConverted
};
const char* NameOf(Fault kind) {
    switch (kind) {
    case Fault::NotReached: return "not reached by touch";
    case Fault::UnderRow: return "under the shortcut row";
    case Fault::UnderStrip: return "under the top strip";
    case Fault::Covered: return "a touch lands on another control";
    case Fault::Caption: return "caption does not fit";
    case Fault::Inert: return "a touch changes nothing";
    case Fault::TextCovered: return "its text lies under another control";
    case Fault::OutsidePanel: return "reaches past its panel";
    case Fault::EmptyList: return "an empty list beside a count above zero";
    case Fault::ShortList: return "a list short of the count beside it";
    case Fault::MissingPicture: return "its picture or a glyph is missing";
    case Fault::Unreadable: return "its text does not stand out from its ground";
    case Fault::TextsOverlap: return "its text is drawn over another";
    case Fault::OtherPage: return "opens a page whose title names another";
    case Fault::StaysOpen: return "a pop-up its timer should close stays";
    case Fault::NotAsItsKind: return "a touch does not do what its kind of control must";
    case Fault::TimeStands: return "the time it shows stands still";
    case Fault::NotKept: return "what a touch set is not kept over a restart";
    case Fault::DayHours: return "a time of day in the 24-hour form under the 12-hour clock";
    case Fault::NotConverted: return "a number shows the same in another unit";
    }
    return "";
}

// A place in the unit: a page, its sub page (0: any) and a control (0: the
// page itself). A fault between two controls (one covering another, texts
// over each other) names the others it is excused with, and the state it
// is excused in: a control shown (the pop-up open), else any.
struct Entry {
    UINT page, sub, ctrl;
    Fault kind;
    const char* why;
    std::vector<UINT> with;
    UINT state;
};

// What a fault is between: the other control (the one covering, or the text
// drawn under it), and whether a control of the state's page is shown.
struct Between {
    UINT with = 0;
    std::function<bool(UINT)> shown;
};

bool Matches(const Entry& e, UINT page, UINT sub, UINT ctrl, Fault kind, const Between& between) {
    if (e.page != page || (e.sub != 0 && e.sub != sub) || e.ctrl != ctrl || e.kind != kind) return false;
    if (!e.with.empty() && std::find(e.with.begin(), e.with.end(), between.with) == e.with.end()) return false;
    return e.state == 0 || (between.shown && between.shown(e.state));
}

// The faults between two controls: an entry of them names the other.
bool IsBetween(Fault kind) { return kind == Fault::Covered || kind == Fault::TextCovered || kind == Fault::TextsOverlap; }

// Controls of a sub page kept, or left open, for one reason; none named: the
// page itself. One between two controls names the others (and the state).
struct Places {
    UINT page, sub;
    std::vector<UINT> ctrls;
    Fault kind;
    const char* why;
    std::vector<UINT> with = {};
    UINT state = 0;
};

std::vector<Entry> Each(std::initializer_list<Places> rows) {
    std::vector<Entry> entries;
    for (const Places& row : rows) {
        if (row.ctrls.empty()) entries.push_back({row.page, row.sub, 0, row.kind, row.why, row.with, row.state});
        for (UINT ctrl : row.ctrls) entries.push_back({row.page, row.sub, ctrl, row.kind, row.why, row.with, row.state});
    }
    return entries;
}

// The car phone's notices (connecting, the phonebook's sync) are the car's:
// shown until the car clears them, over whichever sub page a tab shows, their
// keys taking the touches there.
const char* const kCarPhoneNotice = "the car phone's notice, up until the car clears it, over the sub page a tab shows";

// Where the unit places a control so, and keeps it there.
const std::vector<Entry> kKeptByTheUnit = Each({
    {8, 0, {496}, Fault::UnderRow, "the AUX input's touch area covers the video, the row's part too"},
    {15, 2, {}, Fault::NotReached, "the parking radar's second layout: the host shows it for another kind of car"},
    {27, 0, {}, Fault::NotReached, "the voice link's screens but the first: the outside voice system switches them, its soft keys' meaning is its own"},
    // The vehicle settings' pop-ups open over their rows, enabled, and take
    // the touches that land on them; the rows stay shown beneath.
    {94, 6, {50283, 50284, 50285, 50286, 50287}, Fault::Covered,
     "the climate page's panel and its pictures over the climate keys", {50294, 50295, 50296}},
    {94, 7, {50134, 50135, 50138, 50139}, Fault::Covered,
     "the comfort page's tip, shown three seconds after its row's minus or plus", {50158}},
    {94, 8, {50186, 50190, 50202, 50206}, Fault::Covered,
     "the factory reset's question and its confirm and cancel keys", {50181, 50183}},
    {94, 18, {50690, 50691, 50692, 50694, 50695, 50696, 50698, 50700, 50702, 50704, 50706, 50708}, Fault::Covered,
     "the engine heating's timer panel", {50709, 50719}, 50709},
    {94, 27, {51250, 51257, 51258}, Fault::Covered, "the tyre settings' dialogues' keys", {51266, 51267, 51274}},
    {94, 32, {52002, 52013, 52014}, Fault::Covered, "the more-function page's restore question and its keys", {50181, 50183}},
    // The same pop-ups over their rows' captions and values, their titles
    // over the rows' captions that still show beside them.
    {94, 6, {50277, 50278, 50279}, Fault::TextCovered, "the climate page's seat panel over the climate keys' captions", {50294}},
    {94, 7, {50133, 50135, 50137, 50139}, Fault::TextCovered,
     "the comfort page's tip, shown three seconds after its row's minus or plus", {50159}},
    {94, 8, {50184, 50186, 50190, 50200, 50202, 50204, 50206}, Fault::TextCovered,
     "the factory reset's question and its confirm and cancel keys", {50181, 50183}},
    {94, 8, {50181}, Fault::TextsOverlap, "the factory reset's question over the row it asks about", {50186, 50202}},
    {94, 18, {50689, 50691, 50693, 50695, 50697, 50700, 50701, 50704, 50705, 50708}, Fault::TextCovered,
     "the engine heating's timer panel", {50709, 50710, 50714, 50719, 50721}, 50709},
    {94, 18, {50710}, Fault::TextsOverlap, "the engine heating's timer panel's title over the rows' captions",
     {50689, 50705}, 50709},
    {94, 27, {51248, 51250, 51252, 51256, 51258}, Fault::TextCovered, "the tyre settings' dialogues", {51264, 51265, 51266, 51268, 51269, 51270}},
    {94, 32, {52000, 52002, 52012, 52014}, Fault::TextCovered,
     "the more-function page's restore question and its keys", {50181, 50183}},
    {17, 6, {1738, 1739, 1740, 1741, 1743}, Fault::TextCovered,
     "the GPS page's reset notice over its readings while the receiver starts afresh", {1744}},
    // Controls inert on purpose: a person expects nothing to happen there.
    {1, 1, {439}, Fault::Inert, "the launcher's clock: a short touch does nothing, a long press shows the car logo (when one is chosen)"},
    {12, 1, {61454}, Fault::Inert, "the navigation key: the navigation program is an outside one the host does not have, and the line below says it is not running"},
    {25, 1, {61467}, Fault::Inert, "the driving recorder's key while its program is missing from the card: the line below asks for the recorder card"},
    {127, 1, {32513, 32514}, Fault::Inert, "a program key with no program list on the card: the message below already says so"},
    {3, 1, {848}, Fault::Inert, "the disc list's slider let go at the list page shown: the page asks only for another"},
    {255, 0, {4868, 4869, 4870, 4871, 4872, 4873, 4874, 4875, 4876, 4877, 4878, 4879}, Fault::Inert,
     "the call keypad's keys send their tones to the phone (heard in the car), shown as the call's number where the call shows; over a page without the call panel the screen stays"},
    // The vehicle settings: a pop-up's own panel beside its keys, a key that
    // opens what is open already, a row under an open pop-up (the touch lands
    // on the pop-up), the lists of active messages.
    {94, 6, {50294}, Fault::Inert, "the climate page's seat panel: its ground beside its pictures and close key does nothing"},
    {94, 6, {50293}, Fault::Inert, "the climate page's SEATS key while its panel is open already"},
    {94, 7, {50158}, Fault::Inert, "the comfort page's tip: a notice for its three seconds, a touch on it does nothing"},
    {94, 8, {50181}, Fault::Inert, "the factory reset's question: its panel beside its Yes and No keys does nothing"},
    {94, 32, {50181}, Fault::Inert, "the more-function page's question: its panel beside its Yes and No keys does nothing"},
    {94, 8, {50179, 50194, 50198}, Fault::Inert, "a Restore key while its own question is open: the same question stays"},
    {94, 32, {52006}, Fault::Inert, "a Restore key while its own question is open: the same question stays"},
    {4, 1, {1059, 1060, 1061}, Fault::TextCovered,
     "the virtual disc's delete question and its deleting notice (1063) stand over the play page until the device reports the slot deleted", {1062, 1063}},
    {94, 18, {50709}, Fault::Inert, "the engine heating's timer panel: its ground beside its keys does nothing"},
    {94, 18, {50700, 50704, 50708}, Fault::Inert, "a timer's text while its own panel is open: the panel stays as it is"},
    {94, 21, {49666}, Fault::Inert, "a list of active messages: its rows only inform"},
    {94, 22, {49671}, Fault::Inert, "a list of active messages: its rows only inform"},
    {94, 35, {52238}, Fault::Inert, "a list of active messages: its rows only inform"},
    {94, 36, {52262, 52267}, Fault::Inert, "a list of active messages: its rows only inform"},
    {87, 6, {49666}, Fault::Inert, "a list of active messages: its rows only inform"},
    {87, 7, {49671}, Fault::Inert, "a list of active messages: its rows only inform"},
    {94, 21, {49667, 49668, 49669}, Fault::Inert, "a list's arrows and scroll bar while the whole list fits"},
    {94, 22, {49672, 49673, 49674}, Fault::Inert, "a list's arrows and scroll bar while the whole list fits"},
    {94, 35, {52239, 52240, 52241}, Fault::Inert, "a list's arrows and scroll bar while the whole list fits"},
    {94, 36, {52263, 52264, 52265}, Fault::Inert, "a list's arrows and scroll bar while the whole list fits"},
    {87, 6, {49667, 49668, 49669}, Fault::Inert, "a list's arrows and scroll bar while the whole list fits"},
    {87, 7, {49672, 49673, 49674}, Fault::Inert, "a list's arrows and scroll bar while the whole list fits"},
    // The phone pages.
    {13, 10, {23128, 23135}, Fault::Inert, "the edit key of the speed-dial entry whose delete question is open: the question names it already"},
    {13, 4, {5177}, Fault::Inert, "the paired phones' list touched below its last row: no row is there"},
    {13, 5, {5242, 5243}, Fault::Inert, "contacts list 2 shows all its rows: its arrow and slider have nowhere to go", {}, 5188},
    {13, 7, {5158, 5160}, Fault::Inert, "the name and PIN fields only show them (their look marks the one edited); the EDIT keys beside them edit"},
    {13, 7, {5197}, Fault::Inert, "the open keyboard's ground between its keys: it takes the touch so that nothing beneath it does"},
    {89, 8, {22983, 22985}, Fault::Inert, "the name and PIN fields only show them (their look marks the one edited); the buttons below choose"},
    // Keys to the unit's system whose meaning the system keeps (a disc's
    // menu, the video shown full screen): the host, standing in for the
    // system, draws no video and shows nothing for them.
    {8, 0, {496}, Fault::Inert, "the AUX input's touch area over the video"},
    {5, 0, {1330}, Fault::Inert, "the TV's touch area over the video"},
    {3, 0, {816}, Fault::Inert, "the disc player's menu key to the unit's system (host key 68)"},
    {7, 1, {2071}, Fault::Inert, "the iPod's 123 key to the unit's system outside the iPod's mode 2 (host key 68)"},
    {17, 12, {1789, 1790}, Fault::Inert, "the car-logo page's up and down keys: every logo fits on one page of cells"},
    {17, 13, {1818}, Fault::Inert, "the wallpaper page's save: the choice goes to the registry and the system's notice, and the host draws no wallpaper of its own"},
    {17, 17, {1940, 1942, 1943, 1944, 1945, 1946, 1947, 1948, 1949, 1950, 1952, 1955, 1959, 1960, 1961, 1962, 1963, 1964,
              1965, 1966, 1967, 1968, 1969, 1970, 1971, 1972, 1973, 1974, 1975, 1976, 1977, 1978, 1979, 1980},
     Fault::Inert, "the shortcut-key page's icons: a touch picks one up, only a drag onto a slot of the shortcut row sets it"},
    {17, 18, {6176}, Fault::Inert, "the 3G page's OK before an operator is chosen"},
    {17, 20, {6165, 6166}, Fault::Inert, "the Wi-Fi list's page keys: every network fits on one page of the list"},
    {17, 20, {6169, 6197}, Fault::Inert, "the Wi-Fi page's Connect and Forget with no network chosen in the list"},
    {89, 4, {22958}, Fault::TextCovered, kCarPhoneNotice, {23182}},
    {5, 1, {1285, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293}, Fault::Inert,
     "the TV tuner's menu, band, sound, list and pad keys: the tuner answers them in its own picture, which the unit's video system shows; the host draws no video"},
    {5, 2, {1294, 1295, 1296, 1297, 1298, 1299, 1300, 1301, 1302, 1303}, Fault::Inert,
     "the TV tuner's system, colour, exit, picture, SW, EPG, teletext, record and info keys: the tuner answers them in its own picture, which the unit's video system shows; the host draws no video"},
    {5, 2, {1328}, Fault::Inert, "the TV's AV key: the unit's video system switches the input, the host draws no video"},
    {255, 0, {4897}, Fault::Inert, "the call panel's ground: it takes the touch so that nothing of the page beneath it does while the call shows"},
    {13, 1, {5134}, Fault::Caption, "the number line scrolls a call's number and the tones typed after it when they are longer than it"},
    {89, 1, {22910}, Fault::NotAsItsKind,
     "CALL while a call rings answers it, and with two calls swaps them: the call screen shows the caller, not the digits typed before"},
    {17, 20, {6168}, Fault::NotKept, "Refresh measures the networks' signals anew at each scan; a restart's scan measures them again"},
    {4, 1, {1067}, Fault::Inert, "the delete question's cover beside its YES and NO keys does nothing: only the question's keys answer", {},
     1063},
    {18, 1, {4832}, Fault::NotKept,
     "the sound page's tab: which view shows (the levels or the balance/fader grid) is the page's own while the unit runs; a restart opens the page on its levels, its first view"},
    {7, 1, {2059}, Fault::Inert, "the iPod list's slider let go at the list top shown: the list stays where it is"},
    {4, 1, {1056}, Fault::NotAsItsKind,
     "the virtual disc list's slider of three positions touched at its middle, at the list's top: a touch picks the "
     "position whose stretch of the track it falls in, counted from the top, and the middle is still the first's"},
    {128, 1, {32848}, Fault::NotAsItsKind,
     "the media player list's slider let go at the list page shown: the page asks only for another"},
    {128, 2, {32848}, Fault::NotAsItsKind,
     "the media player list's slider let go at the list page shown: the page asks only for another"},
    {89, 6, {23128}, Fault::Inert,
     "a speed-dial entry's CALL while the car's notice says no phone is connected: the notice already says why", {},
     23181},
    {89, 6, {23104}, Fault::Inert,
     "a speed-dial entry's name while the car's notice says no phone is connected: the notice already says why", {},
     23181},
    {89, 8, {23035}, Fault::NotAsItsKind,
     "the PIN keyboard's accept with fewer than four digits: it empties the entry for another try, the keyboard stays open until a PIN of four digits"},
    // Found once a moving screen no longer proved a touch alive.
    {13, 5, {5185}, Fault::Inert, "the contacts' list 2 key while list 2 shows", {}, 5188},
    {3, 0, {849}, Fault::Inert, "the disc list's key one page back, with the list at its top"},
    {13, 5, {5244}, Fault::Inert, "contacts list 2 shows all its rows: its arrow and slider have nowhere to go", {}, 5188},
    {12, 1, {61454}, Fault::Covered, "an overlay's panel over the page takes the touches it covers while it shows", {5020}},
    // The GPS page's readings (the receiver's sentences, its satellites)
    // move by themselves: a page shown after a restart differs from the one
    // before it whatever was touched.
    {17, 6, {1537, 1538, 1539, 1540, 1542, 1742}, Fault::NotKept,
     "the GPS page's readings move by themselves, a restart or not"},
});

// Keys whose answer is by its nature off the screen, each with what a person
// meets instead: a tone, the car's horn or lights, the system's volume
// where no bar shows.
const std::vector<Entry> kAnsweredOffScreen = Each({
    // The car's body keys: what they move is the car's, nothing of it shows
    // on the unit.
    {94, 15, {50672}, Fault::Inert, "Trunk: the tailgate opens or shuts on the car"},
    {94, 15, {50673}, Fault::Inert, "Fuel door: the fuel door opens or shuts on the car"},
    {94, 15, {50674, 50675}, Fault::Inert, "Windows up, Windows down: the car's windows move"},
    {94, 15, {50676}, Fault::Inert, "Sunroof: the car's sunroof opens or shuts"},
    {94, 15, {50677}, Fault::Inert, "Mirror fold: the car's mirrors fold or unfold"},
    {94, 16, {50680}, Fault::Inert, "Horn: the car's horn sounds"},
    {94, 16, {50681}, Fault::Inert, "Hazard lights: the car's hazard lights flash or stop"},
    {94, 16, {50682}, Fault::Inert, "Find car: the car sounds and flashes where it is parked"},
    {94, 16, {50683}, Fault::Inert, "Panic: the car's alarm sounds or stops"},
});

// Faults of the unit an open issue names, each with its issue's point: taken
// out as each is mended (one no longer seen is printed).
const std::vector<Entry> kOpen = Each({
});

// The tables of places excused, each by the word its findings are written with.
struct Table {
    const char* tag;
    const std::vector<Entry>* entries;
};
const Table kTables[] = {{"kept", &kKeptByTheUnit}, {"heard", &kAnsweredOffScreen}, {"open", &kOpen}};

std::string Where(UINT page, UINT sub, UINT ctrl) {
    std::string where = "page " + std::to_string(page);
    if (sub) where += " sub page " + std::to_string(sub);
    if (ctrl) where += " control " + std::to_string(ctrl);
    return where;
}

// A line of one finding: its fields apart by tabs, a text's own tabs and
// line ends made spaces.
std::string Field(std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// What crawling found: each fault once by its place and kind, the pages and
// sub pages reached, the table entries its faults matched and its count of
// screens and touches. A part of the crawl run as a process of its own
// writes them to a file, a line each, which the whole crawl reads back.
struct Findings {
    std::vector<std::pair<std::string, std::string>> faults;  // where and kind, what
    std::set<UINT> reachedPages;
    std::map<UINT, std::set<std::set<std::string>>> reachedSubPages;
    std::set<std::pair<const std::vector<Entry>*, size_t>> seen;
    size_t screens = 0, touches = 0;

    void Report(UINT page, UINT sub, UINT ctrl, Fault kind, const std::string& what, const Between& between = {}) {
        for (const Table& table : kTables)
            for (size_t i = 0; i < table.entries->size(); ++i)
                if (Matches((*table.entries)[i], page, sub, ctrl, kind, between)) {
                    seen.insert({table.entries, i});
                    return;
                }
        Add(Where(page, sub, ctrl) + ": " + NameOf(kind), what);
    }

    void Add(const std::string& where, const std::string& what) {
        for (const auto& fault : faults)
            if (fault.first == where) return;
        faults.emplace_back(where, what);
    }

    void Merge(const Findings& other) {
        for (const auto& [where, what] : other.faults) Add(where, what);
        reachedPages.insert(other.reachedPages.begin(), other.reachedPages.end());
        for (const auto& [page, shown] : other.reachedSubPages) reachedSubPages[page].insert(shown.begin(), shown.end());
        seen.insert(other.seen.begin(), other.seen.end());
        screens += other.screens;
        touches += other.touches;
    }

    void Write(std::ostream& out) const {
        for (const auto& [where, what] : faults) out << "fault\t" << Field(where) << "\t" << Field(what) << "\n";
        for (UINT page : reachedPages) out << "page\t" << page << "\n";
        for (const auto& [page, shown] : reachedSubPages)
            for (const auto& signatures : shown) {
                out << "sub\t" << page;
                for (const std::string& signature : signatures) out << "\t" << signature;
                out << "\n";
            }
        for (const auto& [entries, i] : seen)
            for (const Table& table : kTables)
                if (table.entries == entries) out << table.tag << "\t" << i << "\n";
        out << "count\t" << screens << "\t" << touches << "\n";
    }

    static Findings Read(std::istream& in) {
        Findings found;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> f = Fields(line);
            if (f.size() == 3 && f[0] == "fault") found.faults.emplace_back(f[1], f[2]);
            if (f.size() == 2 && f[0] == "page") found.reachedPages.insert(std::stoul(f[1]));
            if (f.size() >= 2 && f[0] == "sub")
                found.reachedSubPages[std::stoul(f[1])].insert(std::set<std::string>(f.begin() + 2, f.end()));
            for (const Table& table : kTables)
                if (f.size() == 2 && f[0] == table.tag) found.seen.insert({table.entries, std::stoul(f[1])});
            if (f.size() == 3 && f[0] == "count") {
                found.screens = std::stoul(f[1]);
                found.touches = std::stoul(f[2]);
            }
        }
        return found;
    }

    // The entries of a table no fault matched.
    std::vector<const Entry*> NotSeen(const std::vector<Entry>& table) const {
        std::vector<const Entry*> stale;
        for (size_t i = 0; i < table.size(); ++i)
            if (!seen.count({&table, i})) stale.push_back(&table[i]);
        return stale;
    }
};

// A control a person can touch on the screen, where the touch goes.
struct Target {
    UINT layer, id;
    Box box;
    POINT at;
    std::string key;      // the layer, id, place and caption: a control as a person tells it from others
    std::string caption;  // what it says
    std::string said;     // what a person reads on it: its caption, else the text its picture draws
};

// What a touch may change that a person sees: the screen's pixels and
// its controls (shown, their places and texts). What the devices were
// told proves nothing: a key a device ignores changes nothing here.
struct Seen {
    std::vector<WORD> pixels;
    std::map<std::string, std::string> ctrls;  // by layer and id: its place and text
    std::map<std::string, std::string> texts;  // by layer and id: its text
    std::string rows;                          // a judged list's rows as drawn, where a rule reads them
};

// What the crawl tells of a control beside its caption: its class, where it
// lies, what a call it places must show and where its touch led.
struct Traits {
    bool scrollBar;  // a slider beside a list
    bool onPanel;    // wholly on a pop-up's panel
    bool checkBox;   // a switch
    // What a call placed now must show: the number the crawl dialled, else
    // the contact chosen (its list's selected row: its name and number).
    std::vector<std::string> calling;
    // Shown as the current one before the touch: a disabled twin (its id
    // and place) drawn over it, as a sub page marks its own tab.
    bool current = false;
    // The touch showed another sub page of its page, the control still shown
    // at its place with its caption (a tab or a menu row).
    bool opensSubPage = false;
};

// A touch as its result is judged: the control touched, the unit before
// and after it (the pixels its untouched twin changed meanwhile marked), the
// captions of the screen's keys, what was told of the control.
struct Touched {
    const Target& t;
    const Seen& before;
    const Seen& after;
    const std::vector<bool>& moved;
    const std::set<std::string>& captions;
    const Traits& traits;
};

// What a text says of a number: its digits and dialling signs.
std::string Dialled(const std::string& text) {
    std::string dialled;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '#' || c == '+') dialled += c;
    return dialled;
}

// A key's caption, trimmed and in lower case.
std::string Plain(const std::string& caption) {
    std::string plain;
    for (char c : caption)
        if (!std::isspace(static_cast<unsigned char>(c))) plain += char(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

// A pixel of the screen (rows bottom-up) at x, y.
size_t PixelAt(LONG x, LONG y) { return size_t(KVT_PAGE_HEIGHT - 1 - y) * KVT_PAGE_WIDTH + size_t(x); }

// Whether a pixel within the box's rows but outside the box itself changed
// by the touch (its twin left it): the value in a + or - key's row.
bool RowChanged(const Touched& k) {
    const Box& b = k.t.box;
    for (LONG y = std::max<LONG>(b.y, 0); y < std::min<LONG>(b.y + b.h, KVT_PAGE_HEIGHT); ++y)
        for (LONG x = 0; x < KVT_PAGE_WIDTH; ++x) {
            if (x >= b.x && x < b.x + b.w) continue;
            const size_t i = PixelAt(x, y);
            if (k.before.pixels[i] != k.after.pixels[i] && !k.moved[i]) return true;
        }
    return false;
}

// Whether the touched control's own look changed by the touch where its
// twin left it: a switch flipped, a tab marked as the current one.
bool OwnLookChanged(const Touched& k) {
    const Box& b = k.t.box;
    for (LONG y = std::max<LONG>(b.y, 0); y < std::min<LONG>(b.y + b.h, KVT_PAGE_HEIGHT); ++y)
        for (LONG x = std::max<LONG>(b.x, 0); x < std::min<LONG>(b.x + b.w, KVT_PAGE_WIDTH); ++x) {
            const size_t i = PixelAt(x, y);
            if (k.before.pixels[i] != k.after.pixels[i] && !k.moved[i]) return true;
        }
    return false;
}

// The control (by layer and id) a key typed its digit or dialling sign
// into: its number grew by that sign; empty for none.
std::string TypedInto(const Touched& k) {
    if (k.t.said.size() != 1 || Dialled(k.t.said).empty()) return "";
    for (const auto& [name, text] : k.after.texts) {
        auto was = k.before.texts.find(name);
        const std::string before = was == k.before.texts.end() ? "" : Dialled(was->second);
        if (Dialled(text) == before + k.t.said) return name;
    }
    return "";
}

// Whether a text is a phone number: dialling signs, spaces and dashes, a
// digit among them.
bool IsNumber(const std::string& text) {
    return !Dialled(text).empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return !Dialled(std::string(1, c)).empty() || c == ' ' || c == '-';
    });
}

// Whether a text shows a number or a name: the number's digits and signs
// alone (however the text spaces them), or the name as a line of its own
// ("Alice Martin 1" shows no "Alice Martin").
bool ShowsCalled(const std::string& text, const std::string& called) {
    if (IsNumber(called)) return Dialled(text) == Dialled(called);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find_first_not_of(" \t\r"), last = line.find_last_not_of(" \t\r");
        if (first != std::string::npos && line.substr(first, last - first + 1) == called) return true;
    }
    return false;
}

// What a touch on a kind of control must do, where the screen can tell:
// the kind told by the control (its caption, its place), and what its
// touch must change, judged on touches that changed something.
struct Rule {
    const char* kind;
    const char* must;
    bool readsRows;  // it judges the rows of the list beside it
    bool (*is)(const Target& t, const std::set<std::string>& captions, const Traits& traits);
    bool (*did)(const Touched& k);
};

const Rule kRules[] = {
    {"a keypad's digit key", "must add its digit to the number shown", false,
     [](const Target& t, const std::set<std::string>& captions, const Traits&) {
         if (t.said.size() != 1 || !std::isdigit(static_cast<unsigned char>(t.said[0]))) return false;
         for (char d = '0'; d <= '9'; ++d)
             if (!captions.count(std::string(1, d))) return false;  // a keypad shows every digit
         return true;
     },
     [](const Touched& k) { return !TypedInto(k).empty(); }},
    {"a pop-up's answer key", "must take its pop-up down", false,
     [](const Target& t, const std::set<std::string>&, const Traits& traits) {
         static const std::set<std::string> kAnswers = {"ok", "cancel", "yes", "no", "close"};
         return traits.onPanel && kAnswers.count(Plain(t.said)) > 0;
     },
     [](const Touched& k) {
         const std::string name = std::to_string(k.t.layer) + ":" + std::to_string(k.t.id);
         auto now = k.after.ctrls.find(name);
         return now == k.after.ctrls.end() || now->second.find(k.t.key) == std::string::npos;
     }},
    {"a list's scroll bar", "must change the rows its list shows", true,
     [](const Target&, const std::set<std::string>&, const Traits& traits) { return traits.scrollBar; },
     [](const Touched& k) { return k.before.rows.empty() || k.before.rows != k.after.rows; }},
    {"a + or - key", "must change the value in its row", false,
     [](const Target& t, const std::set<std::string>&, const Traits&) {
         static const std::set<std::string> kSteps = {"+", "-", "\u2212"};
         return kSteps.count(Plain(t.said)) > 0;
     },
     RowChanged},
    {"a switch", "must flip: its own look changes", false,
     [](const Target&, const std::set<std::string>&, const Traits& traits) { return traits.checkBox; },
     OwnLookChanged},
    {"a call key", "must show the number dialled or the contact chosen on its call screen", false,
     [](const Target& t, const std::set<std::string>&, const Traits& traits) {
         return Plain(t.said) == "call" && !traits.calling.empty();
     },
     [](const Touched& k) {
         for (const auto& [name, text] : k.after.texts) {
             auto was = k.before.texts.find(name);
             if (was != k.before.texts.end() && was->second == text) continue;  // shown before the call
             for (const std::string& called : k.traits.calling)
                 if (ShowsCalled(text, called)) return true;
         }
         return false;
     }},
    {"a tab or menu row", "must open the sub page it names: shown there as its current one", false,
     [](const Target&, const std::set<std::string>&, const Traits& traits) {
         return traits.opensSubPage && !traits.current;
     },
     OwnLookChanged},
};

plat::ComPtr<IKVTCtrlEvent> EventsOf(IKVTCtrlBase* ctrl) {
    plat::ComPtr<IKVTCtrlEvent> events;
    ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    return events;
}

bool TakesTouches(IKVTCtrlBase* ctrl) {
    plat::ComPtr<IKVTCtrlEvent> events = EventsOf(ctrl);
    const Box box = BoxOf(ctrl);
    return events && events->GetClassFlag() == 1 && ctrl->IsWindowVisible() && box.w > 0 && box.h > 0;
}

bool Inside(const Box& b, POINT pt) { return pt.x >= b.x && pt.x < b.x + b.w && pt.y >= b.y && pt.y < b.y + b.h; }
bool Within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
bool Meet(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class Crawl {
public:
    Crawl(const Catalogue& cat) : m_cat(cat) {}

    // Crawls one state of the unit in a situation; start brings a new host
    // into it (its lines played, at the launcher for the whole unit). The
    // status bar's controls are touched where the whole unit is crawled from
    // the launcher (on each page they do the same); the alerts' and the
    // overlay's in each state. The states a touch reaches are queued.
    void Run(const Situation& situation, const State& state, bool touchHead, const std::string& trail,
             const std::function<std::unique_ptr<CKVTPageKit>(const Situation&, Boot boot)>& start) {
        m_trail.open(trail);
        m_start = [&start, &situation](Boot boot) { return start(situation, boot); };
        m_earlier = !situation.earlier.empty();
        m_twelveHours = (situation.lines + situation.earlier).find("set comm hour24 0") != std::string::npos;
        m_scope = situation.states;
        m_steps = situation.touches;
        m_situation = situation.what;
        m_touchHead = touchHead;
        m_queued.insert(state);
        if (situation.minutePasses)
            AMinuteOn(state.first, state.second);
        else if (situation.keptOverARestart)
            CheckKept(state.first, state.second);
        else if (situation.unitsConverted)
            CheckConverted(state.first, state.second);
        else if (situation.lookOnly)
            LookOnly(state.first, state.second);
        else
            CrawlState(state.first, state.second);
        m_kit.reset();
    }

    // The states the crawl's touches reached, its own among them.
    const std::set<State>& Queued() const { return m_queued; }

    // A fault, with the situation and the touches since the state opened
    // that led to it.
    // One between two controls names the other (`with`).
    void Report(UINT page, UINT sub, UINT ctrl, Fault kind, const std::string& what, UINT with = 0) {
        std::string path;
        for (const std::string& key : m_touched) path += (path.empty() ? "; after touching " : ", ") + key;
        const UINT shownPage = m_kit && Host().HasCurrentPage() ? Host().CurrentPageId() : page;
        m_found.Report(page, sub, ctrl, kind, what + " (" + m_situation + path + ")",
                       Between{with, [shownPage](UINT id) { return Shows(shownPage, id); }});
    }

    const Findings& Found() {
        m_found.screens = m_screens.size();
        return m_found;
    }

private:
    // What differs between two looks at the unit: pixels (their indexes)
    // and controls (by name).
    struct Change {
        std::vector<size_t> pixels;
        std::set<std::string> ctrls;
    };

    // The same state left untouched, as its twin showed it: what changed by
    // itself at each step of the clock after the path was replayed.
    struct Motion {
        DWORD startPhase = 0;  // the twin host's start within a minute of the clock
        std::vector<std::pair<DWORD, Change>> steps;  // ms after the path: what changed since the step before
    };

    // The sub page a state of the page names: a container's sub page id, or
    // the host's for a page that shows its sub pages itself.
    UINT SubOf(UINT page) {
        CKVTHost& host = Host();
        auto subs = m_cat.subPages.find(page);
        if (subs == m_cat.subPages.end()) return host.CurrentSubPageId();
        const std::set<std::string> shown = ShownSignatures(host, page);
        for (const auto& [sub, signature] : subs->second)
            if (signature == shown) return sub;
        for (const auto& [sub, signature] : subs->second)
            if (std::includes(shown.begin(), shown.end(), signature.begin(), signature.end())) return sub;
        return 0;
    }


    // Whether the situation crawls the state: every state of the whole unit,
    // else only those of its pages.
    bool InScope(UINT page, UINT sub) const {
        if (m_scope.empty()) return true;
        for (const State& s : m_scope)
            if (s.first == page && (s.second == 0 || s.second == sub)) return true;
        return false;
    }

    // The state in a new host (the pages' objects and what they keep made
    // afresh): one host per state and per replay of a path. The page is
    // shown unless the situation's lines left it on screen.
    void Open(UINT page, UINT sub) {
        m_touched.clear();
        m_typedInto.clear();
        m_kit.reset();
        m_trail << "open\t" << page << "\t" << sub << std::endl;
        if (m_earlier) m_start(Boot::Earlier);
        m_hostStart = GetTickCount();
        m_kit = m_start(Boot::Afresh);
        CKVTHost& host = Host();
        if (host.HasCurrentPage() && host.CurrentPageId() == page && host.CurrentSubPageId() == sub) return;
        std::string why;
        EXPECT_TRUE(host.ShowPage(page, sub, &why)) << Where(page, sub, 0) << ": " << why;
        m_kit->Advance(500);
    }

    // A pop-up a timer closes, shown now (and not waited for yet in this
    // state's crawl), gone once its time has passed.
    void CheckClosing(UINT page, UINT sub) {
        for (const ClosingPopUp& popUp : kClosingPopUps) {
            if (popUp.page != page || !Shows(page, popUp.ctrl) || !m_waitedFor.insert(popUp.ctrl).second) continue;
            m_kit->Advance(popUp.ms);
            if (Shows(page, popUp.ctrl))
                Report(page, sub, popUp.ctrl, Fault::StaysOpen, "still shown " + std::to_string(popUp.ms) + " ms on");
        }
    }

    static bool Shows(UINT layer, UINT id) {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
            if (ctrl->GetDlgCtrlID() == id && ctrl->IsWindowVisible()) return true;
        return false;
    }

    // A key that names a page (the launcher's and the shortcut row's keys)
    // opens a page whose title, in the status bar, names it too: the one
    // holds the other, as "Radio" and "AM/FM Radio", case and spaces aside.
    void CheckNamedPage(const Target& t, UINT page, UINT sub, const State& reached) {
        const bool names = t.layer == kLauncher || (t.layer == KVT_STATUSBAR_PAGE && t.box.y >= kRowTop);
        if (!names || t.caption.empty() || reached.first == 0 || reached.first == page) return;
        std::string title;
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_STATUSBAR_PAGE))
            if (ctrl->GetDlgCtrlID() == kTitle && ctrl->IsWindowVisible()) title = PlatToUtf8(CKVTPageKit::TextOf(ctrl));
        auto plain = [](const std::string& text) {
            std::string letters;
            for (char c : text)
                if (std::isalnum(static_cast<unsigned char>(c))) letters += char(std::tolower(static_cast<unsigned char>(c)));
            return letters;
        };
        const std::string key = plain(t.caption), named = plain(title);
        if (named.find(key) != std::string::npos || key.find(named) != std::string::npos) return;
        Report(t.layer, t.layer == page ? sub : 0, t.id, Fault::OtherPage,
               "\"" + t.caption + "\" opens page " + std::to_string(reached.first) + " sub page " +
                   std::to_string(reached.second) + ", titled \"" + title + "\"");
    }

    // The state opened afresh and the touches of the path replayed, after
    // its untouched twin showed what it changes by itself. The host starts
    // at the same second of a minute as its twin's did, so that a clock
    // showing minutes moves in both alike.
    void Replay(UINT page, UINT sub, const std::vector<Target>& path) {
        m_motion = &MotionOf(page, sub, path);
        m_kit.reset();
        PlatAdvanceClock((kMinute + m_motion->startPhase - GetTickCount() % kMinute) % kMinute);
        Open(page, sub);
        for (const Target& t : path)
            if (Usable(t)) Touch(t);
        m_pathEnd = GetTickCount();
    }

    // The milliseconds since the path was replayed.
    DWORD Elapsed() const { return GetTickCount() - m_pathEnd; }

    // The state with the path replayed and left untouched for the time its
    // touches may take (kept for each path): the clock moved a step at a
    // time, what the screen showed compared at each step with the step
    // before.
    const Motion& MotionOf(UINT page, UINT sub, const std::vector<Target>& path) {
        std::string key = Where(page, sub, 0);
        for (const Target& t : path) key += "\n" + t.key;
        auto known = m_motions.find(key);
        if (known != m_motions.end()) return known->second;
        Motion motion;
        Open(page, sub);
        motion.startPhase = m_hostStart % kMinute;
        for (const Target& t : path)
            if (Usable(t)) Press(t);
        Seen last, now;
        Look(last, false);
        const auto* bits = static_cast<const WORD*>(Host().Screen().Bits());
        for (DWORD at = kTwinStep; at <= kTwinTime; at += kTwinStep) {
            m_kit->Advance(kTwinStep);
            // The controls are read again only when the screen changed.
            if (std::equal(last.pixels.begin(), last.pixels.end(), bits)) continue;
            Look(now, false);
            Change change;
            Add(change, last, now);
            motion.steps.emplace_back(at, std::move(change));
            std::swap(last, now);
        }
        m_kit.reset();
        return m_motions[key] = std::move(motion);
    }

    CKVTHost& Host() { return m_kit->Host(); }

    // The touchable controls on screen, the topmost layer first, each where a
    // touch reaches it; faults of the screen are reported on the way.
    std::vector<Target> Targets(UINT page, UINT sub) {
        std::vector<std::pair<UINT, std::vector<IKVTCtrlBase*>>> layers;
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page}) {
            std::vector<IKVTCtrlBase*> ctrls = kvtframe::ShownCtrls(layer);
            std::reverse(ctrls.begin(), ctrls.end());  // topmost first
            layers.emplace_back(layer, ctrls);
        }
        // Every touchable control above, in touch order.
        std::vector<std::pair<UINT, IKVTCtrlBase*>> order;
        for (auto& [layer, ctrls] : layers)
            for (IKVTCtrlBase* ctrl : ctrls)
                if (TakesTouches(ctrl)) order.emplace_back(layer, ctrl);
        std::vector<Target> targets;
        for (size_t i = 0; i < order.size(); ++i) {
            auto [layer, ctrl] = order[i];
            const Box box = BoxOf(ctrl);
            const UINT id = ctrl->GetDlgCtrlID();
            // The control above that a touch at pt reaches first, or null.
            auto above = [&](POINT pt) -> IKVTCtrlBase* {
                for (size_t j = 0; j < i; ++j)
                    if (order[j].second->IsWindowEnabled() && Inside(BoxOf(order[j].second), pt) &&
                        EventsOf(order[j].second)->HitTest(pt))
                        return order[j].second;
                return nullptr;
            };
            POINT centre{box.x + box.w / 2, box.y + box.h / 2};
            IKVTCtrlBase* over = above(centre);
            // Under a ground that hides the whole page while it stands (the
            // call panel's), whatever lies on that ground.
            bool hidden = false;
            for (size_t j = 0; j < i && !hidden; ++j)
                hidden = HidesThePage(BoxOf(order[j].second)) && Within(box, BoxOf(order[j].second));
            // A control on a larger one (a button on a touch panel) is no
            // fault, nor a hidden one, as for the texts a ground covers.
            if (over && !Within(BoxOf(over), box) && !hidden)
                Report(layer, layer == page ? sub : 0, id, Fault::Covered,
                       "its centre lies under control " + std::to_string(over->GetDlgCtrlID()) + " at " +
                           ToString(BoxOf(over)),
                       over->GetDlgCtrlID());
            POINT at = centre;
            for (int k = 0; over && k < 25; ++k) {
                at = POINT{box.x + box.w * (1 + 2 * (k % 5)) / 10, box.y + box.h * (1 + 2 * (k / 5)) / 10};
                over = above(at);
            }
            if (over) continue;  // wholly under others: nothing to touch
            // Wholly under a greyed control, which lets a touch through: a
            // person sees the greyed key, and the touch reaches one unseen.
            for (size_t j = 0; j < i && ctrl->IsWindowEnabled(); ++j) {
                IKVTCtrlBase* greyed = order[j].second;
                if (greyed->IsWindowEnabled() || !Within(box, BoxOf(greyed))) continue;
                Report(layer, layer == page ? sub : 0, id, Fault::Covered,
                       "it lies wholly under greyed control " + std::to_string(greyed->GetDlgCtrlID()) +
                           ", which lets its touches through",
                       greyed->GetDlgCtrlID());
                break;
            }
            if (ctrl->IsWindowEnabled()) {
                const std::string caption = PlatToUtf8(CKVTPageKit::TextOf(ctrl));
                targets.push_back(Target{layer, id, box, at, KeyOf(layer, ctrl), caption,
                                         caption.empty() ? m_pictures.DrawnCaption(ctrl) : caption});
            }
        }
        return targets;
    }

    static std::string KeyOf(UINT layer, IKVTCtrlBase* ctrl) {
        return std::to_string(layer) + ":" + std::to_string(ctrl->GetDlgCtrlID()) + ToString(BoxOf(ctrl)) +
               PlatToUtf8(CKVTPageKit::TextOf(ctrl));
    }

    static std::string ToString(const Box& box) {
        std::ostringstream out;
        out << box;
        return out.str();
    }

    // A touchable control of the page under the status bar's top strip or
    // its shortcut row, where they show.
    void CheckHead(UINT page, UINT sub) {
        Box strip{}, row{};
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_STATUSBAR_PAGE)) {
            if (!ctrl->IsWindowVisible()) continue;
            if (ctrl->GetDlgCtrlID() == kTopStrip) strip = BoxOf(ctrl);
            if (ctrl->GetDlgCtrlID() == kRowGround) row = BoxOf(ctrl);
        }
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(page)) {
            if (!TakesTouches(ctrl)) continue;
            const Box box = BoxOf(ctrl);
            if (row.h > 0 && Meet(box, row))
                Report(page, sub, ctrl->GetDlgCtrlID(), Fault::UnderRow, "at " + ToString(box));
            if (strip.h > 0 && Meet(box, strip))
                Report(page, sub, ctrl->GetDlgCtrlID(), Fault::UnderStrip, "at " + ToString(box));
        }
    }

    // Each shown control's caption drawn alone: a line cut by the rectangle
    // it is drawn in (across, or a quarter of its height), or shortened with
    // "...".
    void CheckCaptions(UINT page, UINT sub) {
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page}) {
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer)) {
                if (!ctrl->IsWindowVisible()) continue;
                const std::u16string caption = CKVTPageKit::TextOf(ctrl);
                if (caption.empty()) continue;
                const UINT id = ctrl->GetDlgCtrlID();
                const std::string key = std::to_string(layer) + ":" + std::to_string(id) + ":" + PlatToUtf8(caption) +
                                        ":" + ToString(BoxOf(ctrl));
                if (!m_captionsSeen.insert(key).second) continue;
                std::string what = CaptionFault(ctrl, caption);
                if (!what.empty()) Report(layer, layer == page ? sub : 0, id, Fault::Caption, what);
            }
        }
    }

    // The texts a control draws, drawn alone (the platform's text log).
    std::vector<PlatTextRecord> DrawAlone(IKVTCtrlBase* ctrl) {
        if (!m_scratch) m_scratch = std::make_unique<kvtframe::CKVTBackBuffer>();
        plat::ComPtr<IKVTCtrlEvent> events = EventsOf(ctrl);
        if (!events || !m_scratch->IsValid()) return {};
        PlatClearTextLog();
        PlatLogTexts(true);
        events->Draw(m_scratch->Dc(), m_scratch->Target(), m_scratch->Bits(), m_scratch->Description(),
                     RECT{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT});
        PlatLogTexts(false);
        return PlatTextLog();
    }

    std::string CaptionFault(IKVTCtrlBase* ctrl, const std::u16string& caption) {
        const std::string quoted = "\"" + PlatToUtf8(caption) + "\"";
        for (const PlatTextRecord& r : DrawAlone(ctrl)) {
            if (r.text.empty()) continue;
            const std::string drawn = "\"" + PlatToUtf8(r.text) + "\"";
            const bool shortened = r.text.size() > 3 && caption.find(r.text) == std::u16string::npos &&
                                   (r.text.rfind(u"...") == r.text.size() - 3 || r.text.rfind(u"...:") == r.text.size() - 4);
            if (shortened) return quoted + " is drawn as " + drawn;
            const LONG width = r.box.right - r.box.left, height = r.box.bottom - r.box.top;
            const LONG cut = std::max<LONG>(0, r.clip.left - r.box.left) + std::max<LONG>(0, r.box.right - r.clip.right);
            if (r.clip.right <= r.clip.left || cut > 1)
                return quoted + ": " + drawn + " is " + std::to_string(width) + " pixels wide, " + std::to_string(cut) +
                       " of them cut by its rectangle";
            // A line's cell holds room above and below its letters: more
            // than a quarter of it cut takes some of them.
            const LONG cutHigh = std::max<LONG>(0, r.clip.top - r.box.top) + std::max<LONG>(0, r.box.bottom - r.clip.bottom);
            if (r.clip.bottom <= r.clip.top || cutHigh * 4 > height)
                return quoted + ": " + drawn + " is " + std::to_string(height) + " pixels high, " +
                       std::to_string(cutHigh) + " of them cut by its rectangle";
        }
        return "";
    }

    // Looks at the screen once: its controls under the head, its captions.
    // A screen as its shown controls, their places and captions tell it.
    static std::string ScreenOf(UINT page, UINT sub) {
        std::string screen = std::to_string(page) + "/" + std::to_string(sub);
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
                if (ctrl->IsWindowVisible()) screen += " " + KeyOf(layer, ctrl);
        return screen;
    }

    void LookAt(UINT page, UINT sub) {
        if (!m_screens.insert(ScreenOf(page, sub)).second) return;
        CheckHead(page, sub);
        CheckCaptions(page, sub);
        CheckCoveredTexts(page, sub);
        CheckPanels(page, sub);
        CheckLists(page, sub);
        CheckLooks(page, sub);
        CheckDayHours(page, sub);
        Targets(page, sub);
    }

    // Under the 12-hour clock, no text shows a time of day in the 24-hour
    // form (an hour of 13 to 23 before its minutes).
    void CheckDayHours(UINT page, UINT sub) {
        if (!m_twelveHours) return;
        static const std::regex kDayHours("(^|[^0-9:.])(1[3-9]|2[0-3]):[0-5][0-9]($|[^0-9:])");
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer)) {
                const std::string text = PlatToUtf8(CKVTPageKit::TextOf(ctrl));
                if (ctrl->IsWindowVisible() && std::regex_search(text, kDayHours))
                    Report(layer, layer == page ? sub : 0, ctrl->GetDlgCtrlID(), Fault::DayHours, "\"" + text + "\"");
            }
    }

    // The screen as the person's eye sees it (drawn anew, the focus's look
    // taken off): pictures and glyphs, the texts' contrast, texts over each
    // other.
    void CheckLooks(UINT page, UINT sub) {
        std::vector<crawlscreen::Shown> shown;
        for (const auto& [layer, ctrls] : Drawn(page))
            for (IKVTCtrlBase* ctrl : ctrls) shown.push_back({layer, ctrl, DrawAlone(ctrl)});
        static const std::map<crawlscreen::Look, Fault> kFaults = {
            {crawlscreen::Look::MissingPicture, Fault::MissingPicture},
            {crawlscreen::Look::Unreadable, Fault::Unreadable},
            {crawlscreen::Look::Overlap, Fault::TextsOverlap}};
        const auto* screen = static_cast<const WORD*>(Host().Screen().Bits());
        for (const crawlscreen::Finding& f : crawlscreen::LookAt(shown, screen, m_pictures))
            Report(f.layer, f.layer == page ? sub : 0, f.ctrl, kFaults.at(f.look), f.what, f.with);
    }

    // The layers over the page, bottom first, each with its shown controls
    // in drawing order.
    static std::vector<std::pair<UINT, std::vector<IKVTCtrlBase*>>> Drawn(UINT page) {
        std::vector<std::pair<UINT, std::vector<IKVTCtrlBase*>>> layers;
        for (UINT layer : {page, UINT(KVT_STATUSBAR_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_OVERLAY_PAGE)}) {
            std::vector<IKVTCtrlBase*> shown;
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
                if (ctrl->IsWindowVisible() && BoxOf(ctrl).w > 0 && BoxOf(ctrl).h > 0) shown.push_back(ctrl);
            layers.emplace_back(layer, shown);
        }
        return layers;
    }

    // A control that hides the whole page between the strip and the row on
    // purpose (a screen of its own: a dialog's backdrop, a keyboard's page).
    static bool HidesThePage(const Box& b) {
        return b.x <= 0 && b.y <= kStripBottom && b.x + b.w >= KVT_PAGE_WIDTH && b.y + b.h >= kRowTop;
    }

    // The letters of a control's text as drawn alone: each line's cells within
    // its rectangle, without the room above and below the letters.
    std::vector<RECT> Letters(UINT layer, IKVTCtrlBase* ctrl) {
        const std::string key = std::to_string(layer) + ":" + KeyOf(layer, ctrl);
        auto known = m_letters.find(key);
        if (known != m_letters.end()) return known->second;
        std::vector<RECT> letters;
        for (const PlatTextRecord& r : DrawAlone(ctrl)) {
            if (r.text.empty()) continue;
            const LONG room = (r.box.bottom - r.box.top) / 4;
            RECT cut{std::max(r.box.left, r.clip.left) + 1, std::max(r.box.top + room, r.clip.top),
                     std::min(r.box.right, r.clip.right) - 1, std::min(r.box.bottom - room, r.clip.bottom)};
            if (cut.right > cut.left && cut.bottom > cut.top) letters.push_back(cut);
        }
        return m_letters[key] = letters;
    }

    // What a control, drawn alone, paints opaquely within the letters of its
    // text: the same colour over two grounds. Pixels by their index in the
    // screen's bits (rows bottom-up). Kept by the control's place and text;
    // taken anew where its look may have changed since (a key's marked
    // picture back to its plain one).
    using Ink = std::vector<std::pair<size_t, WORD>>;
    const Ink& InkOf(UINT layer, IKVTCtrlBase* ctrl, bool anew = false) {
        const std::string key = std::to_string(layer) + ":" + KeyOf(layer, ctrl);
        if (anew) m_inks.erase(key);
        auto known = m_inks.find(key);
        if (known != m_inks.end()) return known->second;
        Ink& ink = m_inks[key];
        const std::vector<RECT> letters = Letters(layer, ctrl);
        plat::ComPtr<IKVTCtrlEvent> events = EventsOf(ctrl);
        if (!events || !m_scratch || !m_scratch->IsValid()) return ink;
        auto* bits = static_cast<WORD*>(m_scratch->Bits());
        auto each = [&](const std::function<void(size_t)>& visit) {
            for (const RECT& r : letters)
                for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, KVT_PAGE_HEIGHT); ++y)
                    for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, KVT_PAGE_WIDTH); ++x)
                        visit(size_t(KVT_PAGE_HEIGHT - 1 - y) * KVT_PAGE_WIDTH + size_t(x));
        };
        std::map<size_t, WORD> first;
        for (WORD ground : {WORD(0x0841), WORD(0xF7BE)}) {
            each([&](size_t i) { bits[i] = ground; });
            events->Draw(m_scratch->Dc(), m_scratch->Target(), m_scratch->Bits(), m_scratch->Description(),
                         RECT{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT});
            if (first.empty()) each([&](size_t i) { first[i] = bits[i]; });
            else each([&](size_t i) {
                if (first[i] == bits[i]) ink.emplace_back(i, bits[i]);
            });
        }
        return ink;
    }

    // Two colours of 16 bits a person tells apart (a channel differs by more
    // than a quarter of its range): not a translucent ground's shade.
    static bool Unlike(WORD a, WORD b) {
        auto channel = [](WORD c, int shift, int bits) { return (c >> shift & ((1 << bits) - 1)) << (8 - bits); };
        for (auto [shift, bits] : {std::pair{11, 5}, {5, 6}, {0, 5}})
            if (std::abs(channel(a, shift, bits) - channel(b, shift, bits)) > 64) return true;
        return false;
    }

    // A caption or label whose letters, as a person sees the screen, are not
    // what the control paints there, wholly or in part (more than a
    // twentieth of what it paints opaquely): another control drawn after it
    // covers them. A control that hides the whole page between the strip
    // and the row on purpose is no fault; neither are the alerts' tips and
    // the overlay's bars and panels, shown a while over whatever a page shows.
    void CheckCoveredTexts(UINT page, UINT sub) {
        DropFocus(page);
        Repaint();
        const auto layers = Drawn(page);
        const auto* screen = static_cast<const WORD*>(Host().Screen().Bits());
        for (size_t l = 0; l < layers.size(); ++l) {
            const auto& [layer, ctrls] = layers[l];
            for (IKVTCtrlBase* ctrl : ctrls) {
                if (CKVTPageKit::TextOf(ctrl).empty()) continue;
                size_t differ = 0, at = 0;
                auto covered = [&](const Ink& ink) {
                    differ = 0;
                    for (const auto& [i, colour] : ink)
                        if (Unlike(screen[i], colour) && differ++ == 0) at = i;
                    return ink.size() >= 10 && differ * 20 > ink.size();
                };
                if (!covered(InkOf(layer, ctrl)) || !covered(InkOf(layer, ctrl, true))) continue;
                const Ink& ink = InkOf(layer, ctrl);
                const POINT pt{LONG(at % KVT_PAGE_WIDTH), LONG(KVT_PAGE_HEIGHT - 1 - at / KVT_PAGE_WIDTH)};
                // The control a person sees there: the topmost other one
                // drawn after it.
                IKVTCtrlBase* cover = nullptr;
                UINT coverLayer = 0;
                for (size_t m = layers.size(); m-- > l && !cover;)
                    for (auto c = layers[m].second.rbegin(); c != layers[m].second.rend() && *c != ctrl && !cover; ++c)
                        if (Inside(BoxOf(*c), pt) &&
                            !((*c)->GetDlgCtrlID() == ctrl->GetDlgCtrlID() && BoxOf(*c) == BoxOf(ctrl))) {
                            cover = *c;
                            coverLayer = layers[m].first;
                        }
                // A twin of the control (its id and place) drawn over it is
                // no cover: the person sees the same control; nor is its
                // ground, by its picture's role (a panel, a plate, a frame,
                // a background, the row's ground), when it lies wholly on it.
                if (!cover || (Within(BoxOf(ctrl), BoxOf(cover)) && m_pictures.IsTextGround(cover))) continue;
                if (cover && (HidesThePage(BoxOf(cover)) || coverLayer == KVT_VEHICLEALERT_PAGE ||
                              (coverLayer == KVT_OVERLAY_PAGE && layer != KVT_STATUSBAR_PAGE)))
                    continue;
                Report(layer, layer == page ? sub : 0, ctrl->GetDlgCtrlID(), Fault::TextCovered,
                       "\"" + PlatToUtf8(CKVTPageKit::TextOf(ctrl)) + "\" at " + ToString(BoxOf(ctrl)) + ": " +
                           std::to_string(differ) + " of its " + std::to_string(ink.size()) +
                           " pixels covered, at (" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")" +
                           (cover ? " by control " + std::to_string(cover->GetDlgCtrlID()) + " at " +
                                        ToString(BoxOf(cover))
                                  : std::string()),
                       cover ? cover->GetDlgCtrlID() : 0);
            }
        }
    }

    // A button of a tip, a dialog or a notice reaching past the panel
    // picture it lies on: a larger control drawn before it that takes no
    // touches, under half the button or more and no background of half the
    // screen. On a page
    // the panel also holds another button wholly (a dialog's panel, not a
    // picture the button only touches).
    void CheckPanels(UINT page, UINT sub) {
        for (const auto& [layer, ctrls] : Drawn(page)) {
            if (layer == KVT_STATUSBAR_PAGE) continue;
            for (size_t i = 0; i < ctrls.size(); ++i) {
                if (!TakesTouches(ctrls[i])) continue;
                const Box b = BoxOf(ctrls[i]);
                for (size_t j = 0; j < i; ++j) {
                    const Box p = BoxOf(ctrls[j]);
                    const LONG overlap = std::max<LONG>(0, std::min(b.x + b.w, p.x + p.w) - std::max(b.x, p.x)) *
                                         std::max<LONG>(0, std::min(b.y + b.h, p.y + p.h) - std::max(b.y, p.y));
                    if (TakesTouches(ctrls[j]) || overlap * 2 < b.w * b.h || Within(b, p) ||
                        p.w * p.h < 2 * b.w * b.h || p.w * p.h * 2 > KVT_PAGE_WIDTH * KVT_PAGE_HEIGHT)
                        continue;
                    bool holdsOne = layer != page;
                    for (size_t k = j + 1; k < ctrls.size() && !holdsOne; ++k)
                        holdsOne = k != i && TakesTouches(ctrls[k]) && Within(BoxOf(ctrls[k]), p);
                    bool onAnother = false;  // wholly on another panel beside
                    for (size_t k = 0; k < i && !onAnother; ++k)
                        onAnother = k != j && !TakesTouches(ctrls[k]) && Within(b, BoxOf(ctrls[k])) &&
                                    BoxOf(ctrls[k]).w * BoxOf(ctrls[k]).h * 2 <= KVT_PAGE_WIDTH * KVT_PAGE_HEIGHT;
                    if (!holdsOne || onAnother) continue;
                    Report(layer, layer == page ? sub : 0, ctrls[i]->GetDlgCtrlID(), Fault::OutsidePanel,
                           "at " + ToString(b) + ", its panel " + std::to_string(ctrls[j]->GetDlgCtrlID()) + " at " +
                               ToString(p));
                    break;
                }
            }
        }
    }

    // Whether a list control shows a row: one with a text in one of its
    // first cells (rows made ahead, still blank, show none); -1 for a
    // control that is no list.
    static int ShowsRows(IKVTCtrlBase* ctrl) {
        int rows = -1;
        ctrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&rows), 0);
        if (rows < 0) {
            ctrl->BaseMsgEx(LSTONECMD_GETCOUNT, reinterpret_cast<WPARAM>(&rows), 0);
            return rows < 0 ? -1 : rows > 0;
        }
        const int kFirstCells = 3;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < kFirstCells; ++column) {
                CKVTListItem cell;
                cell.nRow = row;
                cell.nColumn = column;
                ctrl->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
                if (cell.pszText && cell.pszText[0]) return 1;
            }
        return 0;
    }

    // A list showing no rows, or fewer than a page or the rest of the count,
    // while a label of its page counts items above zero ("Track 1/20"; not a
    // time, a date or a version; the smallest count of several).
    void CheckLists(UINT page, UINT sub) {
        static const std::regex kCount(R"((^|[^0-9:/.])(\d+) ?/ ?(\d+)($|[^0-9:/.]))");
        const auto layers = Drawn(page);
        std::string counting;
        long count = 0;
        for (IKVTCtrlBase* ctrl : layers[0].second) {
            const std::string text = PlatToUtf8(CKVTPageKit::TextOf(ctrl));
            std::smatch m;
            if (std::regex_search(text, m, kCount) && std::stol(m[3]) > 0 && (!count || std::stol(m[3]) < count)) {
                counting = text;
                count = std::stol(m[3]);
            }
        }
        if (counting.empty()) return;
        for (IKVTCtrlBase* ctrl : layers[0].second) {
            const int rows = ShowsRows(ctrl);
            if (rows == 0)
                Report(page, sub, ctrl->GetDlgCtrlID(), Fault::EmptyList,
                       "no rows at " + ToString(BoxOf(ctrl)) + " beside \"" + counting + "\"");
            int held = 0;  // rows of a list of rows (not a list of one item)
            ctrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&held), 0);
            const std::string shortOf = held > 0 ? crawlscreen::ShortOfCount(BoxOf(ctrl), DrawAlone(ctrl), count) : "";
            if (!shortOf.empty())
                Report(page, sub, ctrl->GetDlgCtrlID(), Fault::ShortList,
                       shortOf + " at " + ToString(BoxOf(ctrl)) + " beside \"" + counting + "\"");
        }
    }

    // After a touch: what it reached, which is looked at and crawled in turn.
    std::pair<UINT, UINT> Reached() {
        CKVTHost& host = Host();
        // An outside program's stand-in over the page takes every touch
        // until the home key closes it: the page is left.
        if (!host.HasCurrentPage() || !host.ProgramOnScreen().empty()) return {0, 0};
        const UINT page = host.CurrentPageId();
        m_found.reachedPages.insert(page);
        m_found.reachedSubPages[page].insert(ShownSignatures(host, page));
        const UINT sub = SubOf(page);
        LookAt(page, sub);
        if (sub && InScope(page, sub)) m_queued.insert({page, sub});
        return {page, sub};
    }

    // The target still shown as it was found, and the control a touch at its
    // point reaches (one of the same place and look beneath does not count).
    bool Usable(const Target& t) {
        IKVTCtrlBase* reached = ReachedAt(t.at);
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(t.layer))
            if (ctrl == reached && ctrl->GetDlgCtrlID() == t.id && KeyOf(t.layer, ctrl) == t.key) return true;
        return false;
    }

    // The control a touch at pt reaches: the topmost layer's first, within a
    // layer the one drawn last; null where none takes it. A control shown
    // since the targets were found (a notice's cover) takes the touch.
    IKVTCtrlBase* ReachedAt(POINT pt) {
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE),
                           Host().CurrentPageId()}) {
            const std::vector<IKVTCtrlBase*> ctrls = kvtframe::ShownCtrls(layer);
            for (auto it = ctrls.rbegin(); it != ctrls.rend(); ++it)
                if (TakesTouches(*it) && (*it)->IsWindowEnabled() && Inside(BoxOf(*it), pt) &&
                    EventsOf(*it)->HitTest(pt))
                    return *it;
        }
        return nullptr;
    }

    void Touch(const Target& t) {
        ++m_found.touches;
        m_touched.push_back(t.key);
        Press(t);
    }

    // A touch on the control, written to the trail first: a crash names the
    // touches that led to it.
    void Press(const Target& t) {
        m_trail << "touch\t" << Field(t.key) << std::endl;
        m_kit->Touch(t.at.x, t.at.y);
        m_kit->Advance(300);
    }

    // The head's controls are touched once in a state's crawl (on each page
    // they do the same), the status bar's only where the crawl says so.
    bool Fresh(const Target& t) {
        if (t.layer == KVT_STATUSBAR_PAGE && !m_touchHead) return false;
        if (t.layer == KVT_STATUSBAR_PAGE || t.layer == KVT_OVERLAY_PAGE || t.layer == KVT_VEHICLEALERT_PAGE)
            return m_headTouched.insert({t.layer, t.id}).second;
        return true;
    }

    // The focus's look (a button last touched) taken off: it marks where the
    // last touch went, whatever it did.
    void DropFocus(UINT page) {
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
                if (plat::ComPtr<IKVTCtrlEvent> events = EventsOf(ctrl)) events->OnKillFocus();
    }

    // The whole screen drawn anew: what each control shows now.
    void Repaint() {
        InvalidateRect(Host().Window(), nullptr, FALSE);
        Host().Pump();
    }

    // What the unit shows and tells now, taken into `seen`, whose buffers
    // are used again (the crawl looks before and after every touch); the
    // screen drawn anew, the focus's look taken off, unless a twin looks at
    // it as it stands.
    void Look(Seen& seen, bool repaint = true) {
        CKVTHost& host = Host();
        if (repaint) {
            DropFocus(host.CurrentPageId());
            Repaint();
        }
        const auto* bits = static_cast<const WORD*>(host.Screen().Bits());
        seen.pixels.assign(bits, bits + size_t{KVT_PAGE_WIDTH} * KVT_PAGE_HEIGHT);
        seen.ctrls = ControlsShown(host.HasCurrentPage() ? host.CurrentPageId() : 0);
        seen.texts.clear();
        const UINT page = host.HasCurrentPage() ? host.CurrentPageId() : 0;
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
                if (ctrl->IsWindowVisible())
                    seen.texts[std::to_string(layer) + ":" + std::to_string(ctrl->GetDlgCtrlID())] +=
                        PlatToUtf8(CKVTPageKit::TextOf(ctrl));
        seen.rows.clear();
    }

    static std::map<std::string, std::string> ControlsShown(UINT page) {
        std::map<std::string, std::string> shown;
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
                if (ctrl->IsWindowVisible())
                    shown[std::to_string(layer) + ":" + std::to_string(ctrl->GetDlgCtrlID())] += KeyOf(layer, ctrl) + " ";
        return shown;
    }

    template <class Map>
    static void Differing(const Map& a, const Map& b, std::set<std::string>& names) {
        for (const auto& [name, value] : a)
            if (!b.count(name) || b.at(name) != value) names.insert(name);
        for (const auto& [name, value] : b)
            if (!a.count(name)) names.insert(name);
    }
    static void Add(Change& change, const Seen& a, const Seen& b) {
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i] != b.pixels[i]) change.pixels.push_back(i);
        Differing(a.ctrls, b.ctrls, change.ctrls);
    }

    // Whether a touch made at `from` (ms after the path) changed something
    // between `before` and now that the untouched twin did not change by
    // itself over the same time: a ticking clock or a playing track's time
    // proves no key alive.
    bool TouchChanged(const Seen& before, DWORD from) {
        Seen& now = m_after;
        Look(now);
        const DWORD to = Elapsed();
        m_moved.assign(now.pixels.size(), false);
        std::set<std::string> movedCtrls;
        for (const auto& [at, change] : m_motion->steps)
            if (at > from && at <= to) {
                for (size_t i : change.pixels) m_moved[i] = true;
                movedCtrls.insert(change.ctrls.begin(), change.ctrls.end());
            }
        for (size_t i = 0; i < now.pixels.size(); ++i)
            if (before.pixels[i] != now.pixels[i] && !m_moved[i]) return true;
        Change touched;
        Differing(before.ctrls, now.ctrls, touched.ctrls);
        auto beyond = [](const std::set<std::string>& a, const std::set<std::string>& b) {
            return std::any_of(a.begin(), a.end(), [&](const std::string& name) { return !b.count(name); });
        };
        return beyond(touched.ctrls, movedCtrls);
    }

    // A touch on the page's state that changed nothing the untouched state
    // did not change by itself, even a while later. A list without rows is
    // none: there is nothing to touch in it.
    bool CheckChanged(const Target& t, UINT page, UINT sub, const Seen& before, DWORD from) {
        if (TouchChanged(before, from)) return true;
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(t.layer))
            if (ctrl->GetDlgCtrlID() == t.id && ShowsRows(ctrl) == 0) return false;
        m_kit->Advance(kLateAnswer);
        if (TouchChanged(before, from)) return true;
        Report(t.layer, t.layer == page ? sub : 0, t.id, Fault::Inert,
               (t.said.empty() ? "" : "\"" + t.said + "\" ") + "touched at (" + std::to_string(t.at.x) + ", " +
                   std::to_string(t.at.y) + ")");
        return false;
    }

    // A touch that changed something, judged by what its kind of control
    // must do (kRules), also a while later: a device's answer may take time.
    void CheckKind(const Target& t, const Rule* rule, UINT page, UINT sub, const Seen& before, DWORD from,
                   const std::set<std::string>& captions, const Traits& traits) {
        if (!rule) return;
        auto done = [&] {
            if (rule->readsRows) m_after.rows = RowsBeside(t);
            return rule->did(Touched{t, before, m_after, m_moved, captions, traits});
        };
        if (done()) return;
        m_kit->Advance(kLateAnswer);
        TouchChanged(before, from);
        if (done()) return;
        Report(t.layer, t.layer == page ? sub : 0, t.id, Fault::NotAsItsKind,
               std::string(rule->kind) + (t.said.empty() ? "" : " \"" + t.said + "\"") + " " + rule->must);
    }

    // The shown control a target stands for.
    static IKVTCtrlBase* CtrlOf(const Target& t) {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(t.layer))
            if (ctrl->GetDlgCtrlID() == t.id && ctrl->IsWindowVisible() && KeyOf(t.layer, ctrl) == t.key) return ctrl;
        return nullptr;
    }

    // A list of the target's layer beside it, an upright scroll bar's: the
    // target's height mostly within the list's, its left edge within the
    // list or just right of it.
    static IKVTCtrlBase* ListBeside(const Target& t) {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(t.layer)) {
            int rows = -1;
            ctrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&rows), 0);
            if (rows < 0 || !ctrl->IsWindowVisible()) continue;
            const Box l = BoxOf(ctrl);
            const LONG shared = std::min(l.y + l.h, t.box.y + t.box.h) - std::max(l.y, t.box.y);
            if (t.box.h > t.box.w && shared * 2 >= t.box.h && t.box.x >= l.x && t.box.x <= l.x + l.w + 60) return ctrl;
        }
        return nullptr;
    }

    // What a call placed by a touch now must show (`before`: the screen
    // now): the number the crawl typed into a control that still shows it,
    // else the contact chosen in a list of the page (its selected row's
    // texts, one of them a phone number).
    std::vector<std::string> Calling(UINT page, const Seen& before) const {
        auto typed = before.texts.find(m_typedInto);
        if (typed != before.texts.end() && !Dialled(typed->second).empty()) return {Dialled(typed->second)};
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(page)) {
            int rows = -1, chosen = -1;
            ctrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&rows), 0);
            if (rows <= 0 || !ctrl->IsWindowVisible()) continue;
            ctrl->BaseMsgEx(LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&chosen), 0);
            if (chosen < 0 || chosen >= rows) continue;
            std::vector<std::string> cells;
            bool number = false;
            for (int column = 0; column < 3; ++column) {
                CKVTListItem cell;
                cell.nRow = chosen;
                cell.nColumn = column;
                ctrl->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
                if (!cell.pszText || !cell.pszText[0]) continue;
                const std::string text = PlatToUtf8(cell.pszText);
                cells.push_back(text);
                number = number || (Dialled(text).size() >= 3 && IsNumber(text));
            }
            if (number) return cells;
        }
        return {};
    }

    // What the crawl tells of a target before it is touched: a slider (by
    // its class) is a scroll bar beside a list, a check box a switch; an
    // answer key lies on a pop-up's panel: a ground drawn before it, holding
    // it wholly, narrower than the screen and smaller than half of it.
    Traits TraitsOf(const Target& t, UINT page, const Seen& before) {
        Traits traits{false, false, false, Calling(page, before)};
        IKVTCtrlBase* ctrl = CtrlOf(t);
        if (!ctrl) return traits;
        const std::string cls = typeid(*ctrl).name();
        traits.scrollBar = cls.find("Slider") != std::string::npos && ListBeside(t);
        traits.checkBox = cls.find("CheckBox") != std::string::npos;
        for (IKVTCtrlBase* twin : kvtframe::ShownCtrls(t.layer))
            traits.current = traits.current || (twin != ctrl && twin->GetDlgCtrlID() == t.id && BoxOf(twin) == t.box &&
                                                twin->IsWindowVisible() && !twin->IsWindowEnabled());
        for (IKVTCtrlBase* under : kvtframe::ShownCtrls(t.layer)) {
            if (under == ctrl) break;
            const Box p = BoxOf(under);
            traits.onPanel = traits.onPanel ||
                             (under->IsWindowVisible() && Within(t.box, p) && p.w * 10 < KVT_PAGE_WIDTH * 9 &&
                              p.w * p.h * 2 < KVT_PAGE_WIDTH * KVT_PAGE_HEIGHT && m_pictures.IsTextGround(under));
        }
        return traits;
    }

    // The rule for the target's kind of control, or none.
    static const Rule* RuleFor(const Target& t, const std::set<std::string>& captions, const Traits& traits) {
        for (const Rule& rule : kRules)
            if (rule.is(t, captions, traits)) return &rule;
        return nullptr;
    }

    // The rows the list beside a scroll bar draws, apart by line ends.
    std::string RowsBeside(const Target& t) {
        IKVTCtrlBase* list = ListBeside(t);
        std::string rows;
        if (list)
            for (const PlatTextRecord& r : DrawAlone(list)) rows += PlatToUtf8(r.text) + "\n";
        return rows;
    }

    static std::set<std::string> KeysOf(const std::vector<Target>& targets) {
        std::set<std::string> keys;
        for (const Target& t : targets) keys.insert(t.key);
        return keys;
    }

    // Touches each control of the screen the path leads to that the screen
    // before it did not have, and the one that led here; a touch that opens
    // more (a keyboard, a dialog, the launcher's next grid page) is followed
    // in turn.
    void Explore(UINT page, UINT sub, UINT opened, const std::vector<Target>& path, const std::set<std::string>& before) {
        std::vector<Target> targets = Targets(page, opened);
        const std::set<std::string> here = KeysOf(targets);
        std::set<std::string> captions;  // what the screen's keys say
        for (const Target& t : targets) captions.insert(t.said);
        // A call key comes right after the keys that dial a number or choose
        // a contact for it (a keypad's keys, a list), before a key that
        // leads away; the control that led here comes last: what this screen
        // offers first.
        auto dialling = [](const Target& t) {
            IKVTCtrlBase* ctrl = CtrlOf(t);
            return (t.said.size() == 1 && !Dialled(t.said).empty()) || (ctrl && ShowsRows(ctrl) > 0);
        };
        auto call = [](const Target& t) { return Plain(t.said) == "call"; };
        auto lastDialling = std::find_if(targets.rbegin(), targets.rend(), dialling).base();
        if (lastDialling != targets.begin()) std::stable_partition(targets.begin(), lastDialling, std::not_fn(call));
        std::stable_partition(targets.begin(), targets.end(),
                              [&](const Target& t) { return path.empty() || path.back().key != t.key; });
        size_t touched = 0;
        for (const Target& t : targets) {
            if (touched >= (path.empty() ? kTouchesPerScreen : kTouchesOfWhatOpened)) break;
            // What the screen before had is touched there, but for the
            // control that led here (a grid's next key, touched again).
            const bool again = !path.empty() && path.back().key == t.key;
            if ((before.count(t.key) && !again) || !Fresh(t)) continue;
            // Nor is a control touched earlier on the path touched again: a
            // dialog opened, closed and opened again leads nowhere new.
            if (!again && std::any_of(path.begin(), path.end(), [&](const Target& p) { return p.key == t.key; }))
                continue;
            // The path is replayed for a control gone, or when the touch
            // and its late answer would outlast the twin's time.
            if (!Usable(t) || Elapsed() + 300 + kLateAnswer > kTwinTime) Replay(page, sub, path);
            // A call key waiting for its list's load or a contact chosen:
            // the load waited for, a row of the list chosen, as a person
            // does before the call.
            if (call(t) && !Usable(t)) {
                m_kit->Advance(kLateAnswer);
                ChooseRow(page);
            }
            if (!Usable(t)) continue;
            ++touched;
            Seen& before = m_before;
            Look(before);
            Traits traits = TraitsOf(t, page, before);
            if (traits.scrollBar) before.rows = RowsBeside(t);
            const DWORD from = Elapsed();
            Touch(t);
            // Left with the home key; the next control is looked for where
            // that leads (the launcher keeps its grid page), else after the
            // path is replayed. A touch that led to another sub page of its
            // page is judged there first.
            const State reached = Reached();
            traits.opensSubPage = reached.first == page && reached.second != 0 && reached.second != opened && CtrlOf(t);
            const Rule* rule = RuleFor(t, captions, traits);
            if (reached != std::make_pair(page, opened)) {
                CheckNamedPage(t, page, opened, reached);
                if (rule && reached.first == page) {
                    Look(m_after);
                    m_moved.assign(m_after.pixels.size(), false);
                    CheckKind(t, rule, page, opened, before, from, captions, traits);
                }
                GoHome();
                continue;
            }
            if (CheckChanged(t, page, opened, before, from)) {
                CheckKind(t, rule, page, opened, before, from, captions, traits);
                // The control the key typed into holds the number a call
                // key then calls.
                const std::string typed = TypedInto(Touched{t, before, m_after, m_moved, captions, traits});
                if (!typed.empty()) m_typedInto = typed;
            }
            CheckClosing(page, opened);
            const std::vector<Target> now = Targets(page, opened);
            bool more = false;
            for (const Target& n : now) more = more || !here.count(n.key);
            if (!more || path.size() >= kDeepestPath || !m_explored.insert(ScreenOf(page, opened)).second) continue;
            std::vector<Target> longer = path;
            longer.push_back(t);
            Explore(page, sub, opened, longer, here);
        }
    }

    void CrawlState(UINT page, UINT sub) {
        Replay(page, sub, {});
        const UINT opened = SubOf(page);
        LookAt(page, opened);
        m_explored.insert(ScreenOf(page, opened));
        Explore(page, sub, opened, {}, {});
    }

    // The state opened and looked at; nothing touched.
    void LookOnly(UINT page, UINT sub) {
        Open(page, sub);
        LookAt(page, SubOf(page));
    }

    // The page shown anew (left for the launcher and shown again, its
    // answers and its picture searches waited for), as the eye sees it; the
    // pixels of the clocks it shows marked in `clocks`.
    std::vector<WORD> PageAnew(UINT page, UINT sub, std::vector<bool>& clocks) {
        CKVTHost& host = Host();
        std::string why;
        if (host.HasCurrentPage() && host.CurrentPageId() != kLauncher) {
            EXPECT_TRUE(host.ShowPage(kLauncher, 1, &why)) << why;
        }
        m_kit->Advance(500);
        EXPECT_TRUE(host.ShowPage(page, sub, &why)) << Where(page, sub, 0) << ": " << why;
        m_kit->Advance(kSettled);
        // A picture search the page started (the car logos on the card)
        // ends in its own time.
        EXPECT_EQ(m_kit->RunScript("settle 10000\n"), 0) << Where(page, sub, 0);
        DropFocus(page);
        Repaint();
        MarkClocks(page, clocks);
        const auto* bits = static_cast<const WORD*>(host.Screen().Bits());
        return std::vector<WORD>(bits, bits + size_t{KVT_PAGE_WIDTH} * KVT_PAGE_HEIGHT);
    }

    // Marks the pixels of the clocks shown: a clock's face, the letters of
    // a text showing the time of day (or the minute before, which a clock's
    // next tick has not moved on yet). A minute may turn between two looks.
    void MarkClocks(UINT page, std::vector<bool>& clocks) {
        clocks.resize(size_t{KVT_PAGE_WIDTH} * KVT_PAGE_HEIGHT);
        auto mark = [&](RECT r) {
            for (LONG y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, KVT_PAGE_HEIGHT); ++y)
                for (LONG x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, KVT_PAGE_WIDTH); ++x)
                    clocks[PixelAt(x, y)] = true;
        };
        const std::regex times[] = {TimeOfDay(0), TimeOfDay(1)};
        auto showsTime = [&](const std::u16string& text) {
            return std::regex_search(PlatToUtf8(text), times[0]) || std::regex_search(PlatToUtf8(text), times[1]);
        };
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer)) {
                if (!ctrl->IsWindowVisible()) continue;
                if (std::string(typeid(*ctrl).name()).find("CKVTClock") != std::string::npos) {
                    const Box b = BoxOf(ctrl);
                    mark(RECT{b.x, b.y, b.x + b.w, b.y + b.h});
                } else if (showsTime(CKVTPageKit::TextOf(ctrl))) {
                    for (const PlatTextRecord& r : DrawAlone(ctrl))
                        if (showsTime(r.text))
                            mark(RECT{std::max(r.box.left, r.clip.left), std::max(r.box.top, r.clip.top),
                                      std::min(r.box.right, r.clip.right), std::min(r.box.bottom, r.clip.bottom)});
                }
            }
    }

    // A host started again on what the one before left (the devices' and
    // the processor's memory kept).
    void Restart() {
        m_kit.reset();
        m_kit = m_start(Boot::Again);
    }

    // The first pixel two looks at a page differ at that is not one of the
    // page's own motion (the clocks, a receiver's readings); none: npos.
    static size_t Differs(const std::vector<WORD>& a, const std::vector<WORD>& b, const std::vector<bool>& moving) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && !moving[i]) return i;
        return std::string::npos;
    }

    // The control of the page drawn last at a point, said in words.
    static std::string ControlAt(UINT page, size_t pixel) {
        const POINT pt{LONG(pixel % KVT_PAGE_WIDTH), LONG(KVT_PAGE_HEIGHT - 1 - pixel / KVT_PAGE_WIDTH)};
        std::string at = "(" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")";
        for (const auto& [layer, ctrls] : Drawn(page))
            for (IKVTCtrlBase* ctrl : ctrls)
                if (Inside(BoxOf(ctrl), pt))
                    at = "(" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + "), control " +
                         std::to_string(ctrl->GetDlgCtrlID()) + " \"" + PlatToUtf8(CKVTPageKit::TextOf(ctrl)) + "\"";
        return at;
    }

    // Each setting the state's first screen makes by a touch on its page's
    // controls, kept over a restart: the page shown anew after the touch
    // (what it shows changed) shows the same in a host started again on the
    // same root, but for what moves by itself (the clocks, a receiver's
    // readings: what the page shown anew, then again after a restart,
    // shows otherwise with nothing touched). Each touch starts from the
    // devices as the unit first starts.
    void CheckKept(UINT page, UINT sub) {
        // A row's page of sub page 0: each of its sub pages in turn.
        auto subs = m_cat.subPages.find(page);
        for (const State& s : m_scope)
            if (s.first == page && s.second == 0 && subs != m_cat.subPages.end())
                for (const auto& [other, signature] : subs->second) m_queued.insert({page, other});
        Open(page, sub);
        const UINT opened = SubOf(page);
        std::vector<Target> targets;
        for (const Target& t : Targets(page, opened))
            if (t.layer == page && targets.size() < kTouchesPerScreen) targets.push_back(t);
        std::vector<bool> moving;
        const std::vector<WORD> first = PageAnew(page, sub, moving);
        Restart();
        const std::vector<WORD> second = PageAnew(page, sub, moving);
        for (size_t i = 0; i < first.size(); ++i) moving[i] = moving[i] || first[i] != second[i];
        if (!m_steps.empty()) {
            Open(page, sub);
            std::string said;
            for (const Step& step : m_steps) said += std::string(said.empty() ? "" : ", ") + (step.said ? step.said : std::to_string(step.ctrl));
            // Named by the control of the last touch, the one that makes the
            // setting (a keyboard's OK, a file's row, the preset held).
            const bool set = SetAndRestart(page, sub, opened, moving, "\"" + said + "\" touched", [&] {
                // A control a step's touch brings (a folder's files listed)
                // may take its time.
                auto wait = [&] {
                    m_kit->Advance(kLateAnswer);
                    return m_kit->RunScript("settle 10000\n") == 0;
                };
                UINT last = 0;
                for (const Step& step : m_steps)
                    if (!(last = Press(step)) && !(wait() && (last = Press(step)))) {
                        ADD_FAILURE() << Where(page, sub, 0) << ": no control \"" << (step.said ? step.said : "")
                                      << "\" " << step.ctrl << " to touch (" << m_situation << ")";
                        return UINT(0);
                    }
                return last;
            });
            EXPECT_TRUE(set) << Where(page, sub, 0) << ": \"" << said << "\" touched set nothing the page shows ("
                             << m_situation << ")";
            return;
        }
        for (const Target& t : targets) {
            Open(page, sub);
            if (!Usable(t)) continue;
            SetAndRestart(page, sub, opened, moving, (t.said.empty() ? "" : "\"" + t.said + "\" ") + "touched", [&] {
                if (!Usable(t)) return UINT(0);
                Touch(t);
                return t.id;
            });
        }
    }

    // A setting made by `set`'s touches on the page shown, kept over a
    // restart: the page shown anew after them (where what it shows
    // changed) shows the same in a host started again on the same root,
    // but for the pixels `moving` marks and the clocks each look shows; a
    // fault is named by the control `set` touched last (0: none was there).
    // Whether the touches set something the page shows.
    bool SetAndRestart(UINT page, UINT sub, UINT opened, std::vector<bool> moving, const std::string& touched,
                       const std::function<UINT()>& set) {
        const std::vector<WORD> unset = PageAnew(page, sub, moving);
        const UINT ctrl = set();
        if (!ctrl) return false;
        m_kit->Advance(kLateAnswer);
        CKVTHost& host = Host();
        if (!host.HasCurrentPage() || host.CurrentPageId() != page || !host.ProgramOnScreen().empty()) return false;
        const std::vector<WORD> shown = PageAnew(page, sub, moving);
        if (Differs(shown, unset, moving) == std::string::npos) return false;
        Restart();
        const std::vector<WORD> again = PageAnew(page, sub, moving);
        const size_t differ = Differs(shown, again, moving);
        if (differ != std::string::npos)
            Report(page, opened, ctrl, Fault::NotKept,
                   touched + ": after a restart its page differs at " + ControlAt(page, differ));
        return true;
    }

    // A step of a setting made by several touches, on the control it names
    // (the page's own first, the topmost shown, enabled one), else on the
    // row of a shown list that draws its text; held for its time. The
    // control touched (the list of the row), 0 for none.
    UINT Press(const Step& step) {
        const UINT page = Host().CurrentPageId();
        std::optional<POINT> at;
        UINT touched = 0;
        for (UINT layer : {page, UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE)}) {
            std::vector<IKVTCtrlBase*> ctrls = kvtframe::ShownCtrls(layer);
            for (auto c = ctrls.rbegin(); c != ctrls.rend() && !at; ++c) {
                if (!TakesTouches(*c) || !(*c)->IsWindowEnabled()) continue;
                const std::string caption = PlatToUtf8(CKVTPageKit::TextOf(*c));
                const std::string said = caption.empty() ? m_pictures.DrawnCaption(*c) : caption;
                if (step.ctrl ? (*c)->GetDlgCtrlID() == step.ctrl : Plain(said) == Plain(step.said)) {
                    const Box b = BoxOf(*c);
                    at = POINT{b.x + b.w / 2, b.y + b.h / 2};
                    touched = (*c)->GetDlgCtrlID();
                }
            }
            if (at || step.ctrl) continue;
            for (IKVTCtrlBase* list : ctrls)
                if (list->IsWindowVisible() && ShowsRows(list) > 0)
                    for (const PlatTextRecord& r : DrawAlone(list))
                        if (!at && PlatToUtf8(r.text) == step.said) {
                            at = POINT{(r.box.left + r.box.right) / 2, (r.box.top + r.box.bottom) / 2};
                            touched = list->GetDlgCtrlID();
                        }
        }
        if (!at) return 0;
        m_trail << "touch\t" << (step.said ? step.said : std::to_string(step.ctrl)) << std::endl;
        m_touched.push_back(step.said ? step.said : std::to_string(step.ctrl));
        Host().TouchDown(at->x, at->y);
        m_kit->Advance(step.hold);
        Host().TouchUp(at->x, at->y);
        m_kit->Advance(300);
        return touched;
    }

    // The time of day as a clock's text shows it, `ago` minutes before now:
    // the hour of either clock and the minutes apart by a colon or a point,
    // no other digits or such signs beside.
    static std::regex TimeOfDay(int ago) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        const int kDay = 24 * 60, minutes = (now.wHour * 60 + now.wMinute + kDay - ago) % kDay;
        const int hour = minutes / 60, minute = minutes % 60;
        return std::regex("(^|[^0-9:.])(0?" + std::to_string(hour) + "|0?" + std::to_string((hour + 11) % 12 + 1) +
                          ")[:.]" + (minute < 10 ? "0" : "") + std::to_string(minute) + "($|[^0-9:.])");
    }

    // A row of a list of the page chosen, the first it draws, as a person
    // chooses a contact to call.
    void ChooseRow(UINT page) {
        for (IKVTCtrlBase* list : kvtframe::ShownCtrls(page))
            if (list->IsWindowVisible() && list->IsWindowEnabled() && ShowsRows(list) > 0)
                for (const PlatTextRecord& r : DrawAlone(list))
                    if (const std::string row = PlatToUtf8(r.text); !row.empty()) {
                        Press(Step{0, row.c_str()});
                        return;
                    }
    }

    // The shown controls whose text holds the time of day now, by layer and
    // id.
    static std::map<std::pair<UINT, UINT>, std::string> TimesShown(UINT page) {
        const std::regex time = TimeOfDay(0);
        std::map<std::pair<UINT, UINT>, std::string> times;
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer)) {
                const std::string text = PlatToUtf8(CKVTPageKit::TextOf(ctrl));
                if (ctrl->IsWindowVisible() && std::regex_search(text, time)) times[{layer, ctrl->GetDlgCtrlID()}] = text;
            }
        return times;
    }

    // A number a page shows with the unit beside it.
    struct Quantity {
        std::string number, unit;
    };

    // The page's numbers other than 0 (a control's text a number alone), by
    // id, each with its unit: the text of the nearest label right of it on
    // its line that is no number.
    static std::map<UINT, Quantity> Quantities(UINT page) {
        static const std::regex kNumber(" *-?[0-9]+([.,][0-9]+)? *");
        const std::vector<IKVTCtrlBase*> ctrls = kvtframe::ShownCtrls(page);
        std::map<UINT, Quantity> quantities;
        for (IKVTCtrlBase* n : ctrls) {
            const std::string number = PlatToUtf8(CKVTPageKit::TextOf(n));
            if (!n->IsWindowVisible() || !std::regex_match(number, kNumber) ||
                Dialled(number).find_first_not_of('0') == std::string::npos)
                continue;
            const Box nb = BoxOf(n);
            LONG nearest = KVT_PAGE_WIDTH;
            for (IKVTCtrlBase* u : ctrls) {
                const std::string unit = PlatToUtf8(CKVTPageKit::TextOf(u));
                const Box ub = BoxOf(u);
                const bool beside = ub.x > nb.x + nb.w / 2 && ub.y < nb.y + nb.h && nb.y < ub.y + ub.h;
                if (u->IsWindowVisible() && beside && !unit.empty() && !std::regex_match(unit, kNumber) &&
                    ub.x - nb.x < nearest) {
                    nearest = ub.x - nb.x;
                    quantities[n->GetDlgCtrlID()] = {number, unit};
                }
            }
        }
        return quantities;
    }

    // The state opened in the units the row's lines set, then in a host as
    // the unit first starts: each number whose unit changed shows another
    // number (the car converted it).
    void CheckConverted(UINT page, UINT sub) {
        Open(page, sub);
        const UINT opened = SubOf(page);
        m_kit->Advance(kSettled);
        const std::map<UINT, Quantity> converted = Quantities(page);
        m_kit.reset();
        m_kit = m_start(Boot::Untold);
        std::string why;
        EXPECT_TRUE(Host().ShowPage(page, sub, &why)) << Where(page, sub, 0) << ": " << why;
        m_kit->Advance(kSettled);
        const std::map<UINT, Quantity> first = Quantities(page);
        for (const auto& [id, shown] : converted) {
            auto was = first.find(id);
            if (was != first.end() && shown.unit != was->second.unit && Plain(shown.number) == Plain(was->second.number))
                Report(page, opened, id, Fault::NotConverted,
                       "\"" + shown.number + "\" " + shown.unit + ", as in " + was->second.unit);
        }
    }

    // The state opened, left alone a minute and more: each control that
    // showed the time of day shows it moved on.
    void AMinuteOn(UINT page, UINT sub) {
        Open(page, sub);
        const UINT opened = SubOf(page);
        const auto before = TimesShown(page);
        m_kit->Advance(kMinute + kLateAnswer);
        const auto after = TimesShown(page);
        for (const auto& [at, text] : before)
            if (!after.count(at))
                Report(at.first, at.first == page ? opened : 0, at.second, Fault::TimeStands,
                       "\"" + text + "\" a minute and more on");
    }

    // Back with the status bar's home key, where it shows.
    void GoHome() {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_STATUSBAR_PAGE))
            if (ctrl->GetDlgCtrlID() == kHomeKey && ctrl->IsWindowVisible() && ctrl->IsWindowEnabled()) {
                const Box b = BoxOf(ctrl);
                m_touched.push_back("the home key");
                m_trail << "touch\tthe home key" << std::endl;
                m_kit->Touch(b.x + b.w / 2, b.y + b.h / 2);
                m_kit->Advance(300);
                Reached();
                return;
            }
    }

    const Catalogue& m_cat;
    std::ofstream m_trail;  // what the crawl opened and touched, a line each
    std::map<std::string, Motion> m_motions;  // by the state and path replayed
    Seen m_before, m_after;                   // around the touch judged
    std::vector<bool> m_moved;                // pixels its twin changed meanwhile
    const Motion* m_motion = nullptr;         // the twin of the path last replayed
    DWORD m_hostStart = 0, m_pathEnd = 0;
    std::set<State> m_queued;
    std::set<UINT> m_waitedFor;  // the pop-ups whose timer was waited for
    bool m_touchHead = false;
    std::vector<std::string> m_touched;  // the touches since the state opened
    std::string m_typedInto;             // the control the host's keys typed a number into
    Findings m_found;
    std::set<std::string> m_screens, m_explored, m_captionsSeen;
    std::map<std::string, std::vector<RECT>> m_letters;
    std::map<std::string, Ink> m_inks;
    std::vector<State> m_scope;
    std::string m_situation;
    std::set<std::pair<UINT, UINT>> m_headTouched;
    std::unique_ptr<kvtframe::CKVTBackBuffer> m_scratch;
    crawlscreen::Pictures m_pictures{std::string(KVT_UNIT_DIR) + "/Windows", KVT_SKIN_SOURCES};
    std::function<std::unique_ptr<CKVTPageKit>(Boot boot)> m_start;
    bool m_earlier = false;  // each host follows an earlier one on its root
    bool m_twelveHours = false;  // the unit's clock set to 12 hours
    std::vector<Step> m_steps;  // the touches that make the setting a row compares over a restart
    std::unique_ptr<CKVTPageKit> m_kit;
};

// Pages and container sub pages of the build no touch reached, in any
// part of the crawl.
void CheckReached(const Catalogue& cat, Findings& found) {
    for (UINT page : cat.pages) {
        if (kNotByTouch.count(page) && found.reachedPages.count(page))
            found.Add(Where(page, 0, 0) + ": reached, though no touch should", kNotByTouch.at(page));
        if (kNotByTouch.count(page)) continue;
        if (!found.reachedPages.count(page)) found.Report(page, 0, 0, Fault::NotReached, "no touch opens it");
        auto subs = cat.subPages.find(page);
        if (subs == cat.subPages.end() || !found.reachedPages.count(page)) continue;
        for (const auto& [sub, shown] : subs->second) {
            bool reached = false;
            for (const auto& seen : found.reachedSubPages[page])
                reached = reached || std::includes(seen.begin(), seen.end(), shown.begin(), shown.end());
            if (!reached) found.Report(page, sub, 0, Fault::NotReached, "no touch shows it");
        }
    }
}

void WriteCatalogue(const Catalogue& cat, std::ostream& out) {
    for (UINT page : cat.pages) out << "page\t" << page << "\n";
    for (const auto& [page, subs] : cat.subPages)
        for (const auto& [sub, signatures] : subs) {
            out << "sub\t" << page << "\t" << sub;
            for (const std::string& signature : signatures) out << "\t" << signature;
            out << "\n";
        }
}

Catalogue ReadCatalogue(std::istream& in) {
    Catalogue cat;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 2 && f[0] == "page") cat.pages.push_back(std::stoul(f[1]));
        if (f.size() >= 3 && f[0] == "sub")
            cat.subPages[std::stoul(f[1])][std::stoul(f[2])] = std::set<std::string>(f.begin() + 3, f.end());
    }
    return cat;
}

// A state of the unit crawled in a situation, by a process of its own (a
// new run of this test program).
struct Job {
    size_t situation;
    State state;
    bool touchHead;  // the status bar's controls touched too
};

std::string JobText(const Job& job) {
    return std::to_string(job.situation) + " " + std::to_string(job.state.first) + " " +
           std::to_string(job.state.second) + " " + (job.touchHead ? "1" : "0");
}

Job ParseJob(const std::string& text) {
    std::istringstream in(text);
    Job job{};
    int head = 0;
    in >> job.situation >> job.state.first >> job.state.second >> head;
    job.touchHead = head != 0;
    return job;
}

// The situations' states to crawl, as the crawl of each reaches more. The
// whole unit is crawled from the launcher in each of its situations in turn,
// a state once, in the first that reaches it; a situation of some pages
// crawls its states anew.
class Plan {
public:
    // Only the rows of `rows` where it names any. A row only looked at takes
    // the states the whole unit's crawl reached in its first situation, once
    // it is through; without it, the first sub page of each page a touch
    // reaches.
    Plan(const std::vector<Situation>& situations, const std::set<size_t>& rows, const std::vector<UINT>& pages) {
        Track unit;
        for (size_t i = 0; i < situations.size(); ++i) {
            if (!rows.empty() && !rows.count(i)) continue;
            if (situations[i].lookOnly) {
                m_looks.push_back(i);
                continue;
            }
            if (situations[i].states.empty()) {
                unit.situations.push_back(i);
                continue;
            }
            Track track;
            track.situations = {i};
            for (const State& state : situations[i].states) track.Add({state.first, state.second ? state.second : 1});
            m_tracks.push_back(track);
        }
        if (!unit.situations.empty()) {
            unit.Add({kLauncher, 1});
            m_tracks.insert(m_tracks.begin(), unit);
        }
        if (unit.situations.empty()) {
            std::set<State> firsts;
            for (UINT page : pages)
                if (!unitpages::IsLayer(page) && !kNotByTouch.count(page)) firsts.insert({page, 1});
            AddLooks(firsts);
        }
    }

    // The next job, or none while those running may yet add more.
    bool Next(Job& job) {
        for (Track& track : m_tracks) {
            if (track.pending.empty()) continue;
            const bool head = &track == &m_tracks.front() && track.at == 0 && track.pending.front().first == kLauncher &&
                              track.crawled.size() == 1;
            job = Job{track.situations[track.at], track.pending.front(), head};
            track.pending.erase(track.pending.begin());
            ++track.running;
            m_trackOf.push_back(&track - m_tracks.data());
            return true;
        }
        return false;
    }

    // A job (by its number) ended, having reached these states.
    void Done(size_t jobNumber, const std::set<State>& reached) {
        Track& track = m_tracks[m_trackOf.at(jobNumber)];
        --track.running;
        for (const State& state : reached) track.Add(state);
        // The whole unit's next situation starts from the launcher again;
        // after its last, the rows only looked at take what it reached.
        if (track.pending.empty() && track.running == 0 && track.at + 1 < track.situations.size()) {
            ++track.at;
            track.pending.push_back({kLauncher, 1});
        } else if (&track == &m_tracks.front() && track.pending.empty() && track.running == 0) {
            std::set<State> first;  // as the unit starts: no situation's lines to look with
            for (const auto& [state, situation] : track.crawledIn)
                if (situation == track.situations.front()) first.insert(state);
            AddLooks(first);
        }
    }

    bool Finished() const {
        for (const Track& track : m_tracks)
            if (!track.pending.empty() || track.running) return false;
        return true;
    }

private:
    void AddLooks(const std::set<State>& states) {
        for (size_t look : m_looks) {
            Track track;
            track.situations = {look};
            for (const State& state : states) track.Add(state);
            m_tracks.push_back(track);
        }
        m_looks.clear();
    }

    struct Track {
        std::vector<size_t> situations;
        size_t at = 0;
        std::set<State> crawled;
        std::map<State, size_t> crawledIn;  // the situation each was first crawled in
        std::vector<State> pending;
        int running = 0;
        void Add(const State& state) {
            if (!crawled.insert(state).second) return;
            pending.push_back(state);
            crawledIn[state] = situations[at];
        }
    };
    std::vector<Track> m_tracks;
    std::vector<size_t> m_trackOf;
    std::vector<size_t> m_looks;  // rows only looked at, waiting for their states
};

// A worker: this test program again, crawling the jobs it reads from its
// standard input, a line each ("<number> <job> <findings file>"), and
// answering each on descriptor 3 ("<number> ok" or "<number> failed"). The
// unit's modules, its pictures decoded and its root serve every job a worker
// crawls; each job's output goes to a log beside its findings. The
// sanitizer's quarantine of freed memory is kept small: a host made and
// destroyed for every replay would otherwise touch fresh memory all along.
struct Worker {
    pid_t pid = -1;
    int jobs = -1, answers = -1;  // the pipes' ends the crawl writes and reads
    long job = -1;                // the job it crawls now, or none
    long last = -1;               // the job it crawled last
    bool failed = false;          // a job of it failed: so does its end
};

Worker SpawnWorker(const std::string& log) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = "--gtest_filter=" + std::string(test->test_suite_name()) + "." + test->name();
    const std::string exe = "/proc/self/exe";
    std::vector<std::string> env = {"KVT_CRAWL_WORKER=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KVT_CRAWL_", 10) != 0 && std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) env.push_back(*e);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "quarantine_size_mb=16");
    std::vector<char*> envp, argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int jobs[2], answers[2];
    Worker worker;
    if (::pipe2(jobs, O_CLOEXEC) != 0) return worker;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(jobs[0]);
        ::close(jobs[1]);
        return worker;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, jobs[0], 0);
    posix_spawn_file_actions_adddup2(&files, answers[1], 3);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    if (posix_spawn(&worker.pid, exe.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) worker.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(jobs[0]);
    ::close(answers[1]);
    worker.jobs = jobs[1];
    worker.answers = answers[0];
    return worker;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How a job's process ended that did not end well: the signal, or the
// sanitizer's or the test's first words of its failure, after the touches
// its trail names since it last opened a state.
std::string Ending(int status, const std::string& out) {
    std::string how = "failed";
    if (WIFSIGNALED(status)) how = std::string("ended by signal ") + sigabbrev_np(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    std::istringstream log(ReadAll(out + ".log"));
    static const std::regex kCause(R"((ERROR: \w+Sanitizer: .*)|(runtime error: .*)|(Failure$))");
    for (std::string line; how == "failed" && std::getline(log, line);) {
        std::smatch m;
        if (std::regex_search(line, m, kCause)) how = "ended with \"" + m.str() + "\"";
    }
    std::string opened, touches;
    std::istringstream trail(ReadAll(out + ".trail"));
    for (std::string line; std::getline(trail, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 3 && f[0] == "open") {
            opened = "page " + f[1] + " sub page " + f[2];
            touches.clear();
        }
        if (f.size() == 2 && f[0] == "touch") touches += (touches.empty() ? "" : ", ") + f[1];
    }
    if (opened.empty()) return how;
    return how + " on " + opened + (touches.empty() ? " before any touch" : " after touching " + touches);
}

class CrawlTest : public UnitTest {
protected:
    // The unit with every function offered, in the situation: its card
    // (put back in its slot first: a row pulls it out), its lines played,
    // then the launcher shown for the whole unit; an earlier host of the row
    // plays the row's earlier lines instead.
    //
    // The host is made only once what this boot forgets of the devices'
    // memory is gone: it reads the colour and the processor's file as it is
    // made, and an earlier replay's would colour this one.
    std::unique_ptr<CKVTPageKit> StartIn(const Situation& situation, Boot boot) {
        const bool earlier = boot == Boot::Earlier;
        HostileCard(m_root, situation.card == Card::Hostile);
        CardMusic(m_root, situation.card != Card::WithoutMusic);
        // Every replay starts from the devices as the unit first starts: what
        // an earlier replay's touch set on one is not kept for the next, but
        // what the row's earlier host changed.
        if (earlier || boot == Boot::Untold || (situation.earlier.empty() && boot == Boot::Afresh))
            std::filesystem::remove_all(m_root + "/SimDevices");
        auto kit = std::make_unique<CKVTPageKit>();
        Start(*kit);
        const std::string lines = earlier                ? situation.earlier
                                  : boot == Boot::Untold ? ""
                                                         : situation.lines + (situation.states.empty() ? "page 1\n" : "");
        EXPECT_EQ(kit->RunScript("card in\ncomm 160 hex FFFFFFFF FFFFFFFF 01\n" + lines + "wait 500\n"), 0)
            << situation.what;
        return kit;
    }

    // Crawls a job with the catalogue beside its findings file; writes what
    // it found there, with the states it reached.
    void CrawlJob(const Job& job, const std::string& out) {
        std::ifstream in(std::filesystem::path(out).parent_path() / "catalogue");
        const Catalogue cat = ReadCatalogue(in);
        Crawl crawl(cat);
        crawl.Run(Situations().at(job.situation), job.state, job.touchHead, out + ".trail",
                  [this](const Situation& situation, Boot boot) { return StartIn(situation, boot); });
        std::ofstream file(out);
        crawl.Found().Write(file);
        for (const State& state : crawl.Queued()) file << "state\t" << state.first << "\t" << state.second << "\n";
    }

    // Each job on a unit as a new process finds it: its root copied afresh,
    // at the same place each time and its files as old as the build's (what
    // the pictures and layouts read so far keep for an unchanged file serves
    // the next job too), the registry read anew from it and the clock at the
    // morning a test starts at, its tick at the same second of a minute.
    void Afresh(const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        // The platform reads the registry again once the root has changed:
        // a look from an empty one, then the root's own file.
        PlatSetRoot(root.string() + ".none");
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key) == ERROR_SUCCESS) RegCloseKey(key);
        fs::remove_all(root);
        fs::create_directories(root);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(KVT_UNIT_DIR)) {
            const fs::path to = root / fs::relative(entry.path(), KVT_UNIT_DIR);
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else {
                fs::copy_file(entry.path(), to);
                fs::last_write_time(to, entry.last_write_time());
            }
        }
        PlatSetRoot(root.string());
        m_root = root.string();
        // The tick a minute on from where a test starts (10 s), as far as
        // anything that counts minutes or seconds can tell.
        PlatAdvanceClock((kMinute + 10000 - GetTickCount() % kMinute) % kMinute);
        const SYSTEMTIME morning = {2026, 1, 4, 1, 8, 0, 0, 0};
        SetLocalTime(&morning);
    }

    // A worker's part: the jobs its standard input names, one by one, each
    // with its output in a log beside its findings, each answered on
    // descriptor 3. The unit's modules stay loaded from one host to the
    // next, as in the unit, where the host that loads them lives as long as
    // they do.
    void Work() {
        std::vector<HMODULE> kept;
        for (const auto& entry : std::filesystem::directory_iterator(KVT_DELIVERABLE_DIR))
            if (entry.path().extension() == ".so")
                kept.push_back(LoadLibraryW(PlatFromUtf8(entry.path().stem().string() + ".dll").c_str()));
        FILE* answers = ::fdopen(3, "w");
        ASSERT_NE(answers, nullptr);
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream fields(line);
            std::string number, situation, page, sub, head, out;
            fields >> number >> situation >> page >> sub >> head >> out;
            Afresh(std::filesystem::path(out).parent_path() / ("root" + std::to_string(::getpid())));
            std::fflush(stdout);
            std::fflush(stderr);
            const int log = ::open((out + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(log, 0) << out;
            ::dup2(log, 1);
            ::dup2(log, 2);
            ::close(log);
            const int parts = result.total_part_count();
            CrawlJob(ParseJob(situation + " " + page + " " + sub + " " + head), out);
            bool failed = false;
            for (int i = parts; i < result.total_part_count(); ++i) failed = failed || result.GetTestPartResult(i).failed();
            std::fflush(stdout);
            std::fprintf(answers, "%s %s\n", number.c_str(), failed ? "failed" : "ok");
            std::fflush(answers);
        }
        std::fclose(answers);
        for (HMODULE module : kept)
            if (module) FreeLibrary(module);
    }
};

std::set<State> StatesIn(const std::string& path) {
    std::set<State> states;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 3 && f[0] == "state") states.insert({std::stoul(f[1]), std::stoul(f[2])});
    }
    return states;
}

// An entry of the crawl's tables that names no control stands for a page no
// touch reaches, never for every control of a page or sub page, which would
// hide a new fault there.
TEST(CrawlTables, EveryEntryNamesItsControlsButAPageNoTouchReaches) {
    for (const Table& table : kTables)
        for (const Entry& e : *table.entries)
            EXPECT_TRUE(e.ctrl != 0 || e.kind == Fault::NotReached)
                << Where(e.page, e.sub, e.ctrl) << ": " << NameOf(e.kind) << ": " << e.why;
}

// An entry excusing a fault between two controls (one covering another,
// texts over each other) names the others it may be with: one that matched
// any would hide a new control pushed over it.
TEST(CrawlTables, AnExcuseBetweenTwoControlsNamesTheOther) {
    for (const Table& table : kTables)
        for (const Entry& e : *table.entries)
            if (IsBetween(e.kind)) {
                EXPECT_FALSE(e.with.empty()) << Where(e.page, e.sub, e.ctrl) << ": " << NameOf(e.kind) << ": " << e.why;
            }
}

// An excuse between two controls matches only its other control, in its
// state.
TEST(CrawlTables, AnExcuseMatchesOnlyItsOtherControlInItsState) {
    const Entry panel{94, 18, 50689, Fault::TextCovered, "a panel", {50709}, 50709};
    auto shown = [](std::set<UINT> ids) { return [ids](UINT id) { return ids.count(id) > 0; }; };
    const struct {
        const char* what;
        UINT sub, ctrl, with;
        std::set<UINT> shownIds;
        bool matches;
    } cases[] = {
        {"covered by the panel, the panel open", 18, 50689, 50709, {50709}, true},
        {"covered by a row key, the panel open", 18, 50689, 50698, {50709}, false},
        {"covered by the panel, which is not shown", 18, 50689, 50709, {}, false},
        {"another label", 18, 50690, 50709, {50709}, false},
        {"another sub page", 17, 50689, 50709, {50709}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matches(panel, 94, c.sub, c.ctrl, Fault::TextCovered, Between{c.with, shown(c.shownIds)}), c.matches)
            << c.what;
}

// A list is short of its count when it shows fewer rows with a text than a
// full page or the rest of the count on the last page; the rows are told by
// the tops of the cells it draws, a page by its height over the rows' pitch.
TEST(CrawlRules, ACallShowsTheNumberDialledOrTheNameChosen) {
    const struct {
        const char* text;
        const char* called;
        bool shows;
    } cases[] = {
        {"+49 170 1000", "+49 170 1000", true},
        {"+491701000", "+49 170 1000", true},
        {"+49 170 1666", "+49 170 1000", false},
        {"Alice Martin\nCurrent", "Alice Martin", true},
        {"  Alice Martin ", "Alice Martin", true},
        {"Alice Martin 1", "Alice Martin", false},
        {"Paul Weber 27", "Paul Weber 27", true},
        {"27", "Paul Weber 27", false},
        {"Calling 12345", "12345", true},
        {"Calling 123456", "12345", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowsCalled(c.text, c.called), c.shows) << c.text << " / " << c.called;
}

TEST(CrawlScreen, AListIsShortOfItsCountByTheRowsItDraws) {
    // Cells of 20 pixels; rows of 40 from y 100 in a list 200 high: a page of 5.
    auto rows = [](int count, int cellsPerRow = 1) {
        std::vector<PlatTextRecord> texts;
        for (int row = 0; row < count; ++row)
            for (int cell = 0; cell < cellsPerRow; ++cell) {
                const LONG top = 100 + 40 * row + 3 * cell, left = 10 + 150 * cell;
                texts.push_back({u"Track", {left, top, left + 60, top + 20}, {0, 0, 800, 480}, 0, {}});
            }
        return texts;
    };
    const Box list{0, 100, 400, 200};
    const struct {
        const char* what;
        std::vector<PlatTextRecord> texts;
        long count;
        bool isShort;
    } cases[] = {
        {"one row of 12", rows(1), 12, true},
        {"the last page's one row of 6, centred in rows of 40",
         {{u"Track", {10, 110, 70, 130}, {0, 0, 800, 480}, 0, {}}}, 6, false},
        {"one row of 12, centred in rows of 40", {{u"Track", {10, 110, 70, 130}, {0, 0, 800, 480}, 0, {}}}, 12, true},
        {"three rows of 12", rows(3), 12, true},
        {"a full page of 12", rows(5), 12, false},
        {"the last page's rest of 12", rows(2), 12, false},
        {"every row of 3", rows(3), 3, false},
        {"two rows of 3", rows(2), 3, true},
        {"two cells a row, a full page", rows(5, 2), 12, false},
        {"two cells a row, one row of 12", rows(1, 2), 12, true},
        {"no row: the empty list's check", rows(0), 12, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!crawlscreen::ShortOfCount(list, c.texts, c.count).empty(), c.isShort) << c.what;
}

// Run by CTest: reads the build's pages and sub pages, then crawls each
// state in each situation as the crawl reaches it, by processes of their
// own side by side (as many at once as the machine has cores), and looks at
// what they found together. Run again by itself as a worker (KVT_CRAWL_WORKER).
TEST_F(CrawlTest, EveryPageIsReachedByTouchAndEveryScreenIsWhole) {
    if (std::getenv("KVT_CRAWL_WORKER")) {
        Work();
        return;
    }
    Catalogue cat;
    cat = unitpages::ReadCatalogue(*StartIn(Situation{"", {}, "as the unit starts"}, Boot::Afresh));
    ASSERT_FALSE(cat.pages.empty());
    const std::string dir = m_root + "/crawl";
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir + "/catalogue");
        WriteCatalogue(cat, out);
    }
    const std::vector<Situation> situations = Situations();
    // KVT_CRAWL_ROWS, row numbers apart by commas, crawls only those rows.
    std::set<size_t> rows;
    std::istringstream only(std::getenv("KVT_CRAWL_ROWS") ? std::getenv("KVT_CRAWL_ROWS") : "");
    for (std::string row; std::getline(only, row, ',');) rows.insert(std::stoul(row));
    Plan plan(situations, rows, cat.pages);
    // A worker that went away is seen by its answers' end, not by a write.
    ::signal(SIGPIPE, SIG_IGN);
    // One worker per core this process may run on (as nproc counts them), not
    // per core of the machine: pinned to two cores, it runs two.
    cpu_set_t allowed;
    const size_t cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? std::max(1, CPU_COUNT(&allowed)) : 1;
    std::vector<Worker> workers;
    std::vector<Job> jobs;
    auto outOf = [&](size_t number) { return dir + "/job" + std::to_string(number); };
    auto what = [&](size_t number) {
        const Job& job = jobs[number];
        return "the crawl of page " + std::to_string(job.state.first) + " sub page " + std::to_string(job.state.second) +
               " (" + situations[job.situation].what + ")";
    };
    Job job;
    while (!plan.Finished()) {
        // A job for an idle worker, or a new one while there are fewer than
        // the cores it may use.
        auto idle = std::find_if(workers.begin(), workers.end(), [](const Worker& w) { return w.job < 0; });
        if ((idle != workers.end() || workers.size() < cores) && plan.Next(job)) {
            if (idle == workers.end()) {
                workers.push_back(SpawnWorker(dir + "/worker" + std::to_string(workers.size()) + ".log"));
                ASSERT_GT(workers.back().pid, 0) << "a crawl worker cannot be started";
                idle = workers.end() - 1;
            }
            idle->job = long(jobs.size());
            jobs.push_back(job);
            const std::string line = std::to_string(idle->job) + " " + JobText(job) + " " + outOf(idle->job) + "\n";
            EXPECT_EQ(::write(idle->jobs, line.data(), line.size()), ssize_t(line.size()));
            continue;
        }
        // The next answer of a busy worker, or its end.
        std::vector<pollfd> busy;
        for (const Worker& w : workers)
            if (w.job >= 0) busy.push_back({w.answers, POLLIN, 0});
        ASSERT_FALSE(busy.empty());
        ASSERT_GT(::poll(busy.data(), busy.size(), -1), 0);
        for (const pollfd& p : busy) {
            if (!p.revents) continue;
            auto w = std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.answers == p.fd; });
            const size_t number = size_t(w->job);
            char answer[64] = {};
            const ssize_t got = ::read(w->answers, answer, sizeof answer - 1);
            if (got > 0) {
                const bool ok = std::string(answer) == std::to_string(number) + " ok\n";
                EXPECT_TRUE(ok) << what(number) << " failed:\n" << ReadAll(outOf(number) + ".log");
                w->failed = w->failed || !ok;
                w->last = w->job;
                w->job = -1;
            } else {
                int status = 0;
                ::waitpid(w->pid, &status, 0);
                ADD_FAILURE() << what(number) << " " << Ending(status, outOf(number)) << ":\n"
                              << ReadAll(outOf(number) + ".log");
                ::close(w->jobs);
                ::close(w->answers);
                workers.erase(w);
            }
            plan.Done(number, StatesIn(outOf(number)));
        }
    }
    // The workers end with their input; one that ends badly then, though
    // its jobs did not fail (a leak found), says so in its last job's log.
    for (Worker& w : workers) {
        ::close(w.jobs);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        ::close(w.answers);
        if (w.failed || w.last < 0) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a crawl worker " << Ending(status, outOf(size_t(w.last))) << " after its jobs:\n"
            << ReadAll(outOf(size_t(w.last)) + ".log");
    }
    // What the jobs found, in the order they were started.
    Findings found;
    found.reachedPages.insert(kLauncher);
    for (size_t number = 0; number < jobs.size(); ++number) {
        std::ifstream in(dir + "/job" + std::to_string(number));
        found.Merge(Findings::Read(in));
    }
    if (rows.empty()) CheckReached(cat, found);
    std::ostringstream faults;
    for (const auto& [where, what] : found.faults) faults << "\n  " << where << ": " << what;
    EXPECT_TRUE(found.faults.empty()) << found.faults.size() << " faults over " << found.screens << " screens and "
                                      << found.touches << " touches:" << faults.str();
    for (const Entry* e : found.NotSeen(kKeptByTheUnit))
        std::printf("kept place no longer seen (remove it): %s: %s\n", Where(e->page, e->sub, e->ctrl).c_str(),
                    NameOf(e->kind));
    for (const Entry* e : found.NotSeen(kOpen))
        std::printf("open fault no longer seen (mended? remove it): %s: %s: %s\n",
                    Where(e->page, e->sub, e->ctrl).c_str(), NameOf(e->kind), e->why);
    std::printf("crawl: %zu states crawled, %zu screens, %zu touches\n", jobs.size(), found.screens, found.touches);
}

}  // namespace
