// The layers over the current page (the status bar, the vehicle alerts, the
// overlay page) closed and shown again by a script, over the build's modules
// and unit root.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostScript.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTScreen.h"
#include "KVTSimDevice.h"
#include "UnitTest.h"

namespace {

const UINT kVolumeNumber = 4880;  // the overlay's volume bar: its number

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether the overlay page shows its control of that id (drawn and visible).
bool OverlayShows(UINT id) {
    for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE))
        if (ctrl->GetDlgCtrlID() == id && Visible(ctrl)) return true;
    return false;
}

// Touches the overlay's control of that id, shown, at its middle.
void TouchOverlayCtrl(CKVTPageKit& kit, CHostScript& script, UINT id) {
    CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
    IKVTCtrlBase* ctrl = overlay ? overlay->GetCtrl(id) : nullptr;
    ASSERT_TRUE(ctrl && Visible(ctrl)) << "control " << id;
    const Box box = BoxOf(ctrl);
    ASSERT_EQ(script.Run("touch " + std::to_string(box.x + box.w / 2) + " " + std::to_string(box.y + box.h / 2) +
                         "\nwait 300\n"),
              0);
}

// Shown again after its ClosePage, the overlay page is whole: a volume
// change brings its bar with the number, whichever page was shown between,
// and nothing is said about its files.
TEST_F(UnitTest, TheOverlayClosedAndShownAgainIsWhole) {
    // The volume bar asked for in tip slot 1, then a volume change.
    const std::string volume = "tip 0 0 1 1 0 0\nset audio volume 13\nwait 500\nexpect text " +
                               std::to_string(kVolumeNumber) + " \"13\"\n";
    const char* const cases[] = {
        "",
        "close 255\npage 255\n",
        "close 255\npage 255\npage 1\n",
        "page 240\nclose 255\npage 255\nclose 255\npage 255\npage 1\n",
        // Any page brings the closed layer back, as the unit shows it always.
        "close 255\npage 2\n",
    };
    for (const char* steps : cases) {
        SCOPED_TRACE(steps);
        CKVTPageKit kit;
        Start(kit);
        CHostScript script(kit.Host());
        ASSERT_EQ(script.Run("page 1\n"), 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(script.Run(steps + volume), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// The overlay made anew after its ClosePage shows the overlays the host
// asked for before: the volume bar asked for, then the overlay closed, the
// next page shown and a volume change bring the bar with the number.
TEST_F(UnitTest, TheOverlayShownAgainShowsTheOverlaysAskedBefore) {
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    EXPECT_EQ(script.Run("page 1\ntip 0 0 1 1 0 0\nwait 300\nclose 255\npage 2\nset audio volume 13\nwait 500\n"
                         "expect text " + std::to_string(kVolumeNumber) + " \"13\"\n"),
              0);
}

// A layer's page line shows it over the current page, which stays.
TEST_F(UnitTest, APageLineForALayerLeavesTheCurrentPage) {
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    EXPECT_EQ(script.Run("page 240\nclose 0\npage 0\nexpect page 240\nclose 253\npage 253\nexpect page 240\n"), 0);
    EXPECT_TRUE(kit.Host().Page(KVT_STATUSBAR_PAGE)->m_bShowPage);
}

// The call panel and its keypad, in whichever slots the host asks for them,
// stand apart between the status bar's strip and its shortcut row, on the
// panel's ground below the strip: the call's keys (End, Answer) stay whole
// beside the open keypad, which lies over the ground.
TEST_F(UnitTest, TheCallPanelAndItsKeypadStandApartBelowTheStrip) {
    const LONG kStripBottom = 65, kRowTop = 414;
    const UINT kEnd = 4894, kAnswer = 4893, kGround = 4897;
    auto inCall = [&](UINT id) { return id >= 4892 && id <= 4899 && id != kGround; };
    auto inKeypad = [](UINT id) { return id >= 4865 && id <= 4879; };
    const char* const tips[] = {"tip 1 2 1 12 0 0", "tip 1 2 1 19 0 0", "tip 1 12 0 0 1 2",
                                "tip 0 0 1 2 1 12", "tip 1 19 1 2 0 0"};
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    // A call ringing (End and Answer offered): the keypad without a field is
    // the call's.
    ASSERT_EQ(script.Run("page 2\nset bluetooth calls 1\nset bluetooth state 4\nwait 300\n"), 0);
    for (const char* tip : tips) {
        SCOPED_TRACE(tip);
        ASSERT_EQ(script.Run(std::string("tip 0 0 0 0 0 0\n") + tip + "\nwait 300\n"), 0);
        std::vector<IKVTCtrlBase*> call, keypad;
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE)) {
            const Box box = BoxOf(ctrl);
            if (!ctrl->IsWindowVisible() || box.w <= 0 || box.h <= 0) continue;
            const UINT id = ctrl->GetDlgCtrlID();
            EXPECT_GE(box.y, kStripBottom) << "control " << id << " at " << box << " on the strip";
            EXPECT_LE(box.y + box.h, kRowTop) << "control " << id << " at " << box << " on the shortcut row";
            if (inCall(id)) call.push_back(ctrl);
            if (inKeypad(id)) keypad.push_back(ctrl);
        }
        ASSERT_FALSE(call.empty());
        ASSERT_FALSE(keypad.empty());
        for (IKVTCtrlBase* a : call)
            for (IKVTCtrlBase* b : keypad)
                EXPECT_FALSE(Overlap(BoxOf(a), BoxOf(b))) << "the keypad's " << b->GetDlgCtrlID() << " at " << BoxOf(b)
                                                       << " over the call panel's " << a->GetDlgCtrlID() << " at "
                                                       << BoxOf(a);
        for (UINT id : {kEnd, kAnswer}) {
            IKVTCtrlBase* key = kit.Host().Page(KVT_OVERLAY_PAGE)->GetCtrl(id);
            ASSERT_NE(key, nullptr) << id;
            EXPECT_TRUE(Visible(key) && Enabled(key)) << id;
        }
    }
}

// The keypad with its text field shows what is typed on it: the unit keeps
// the text, answers each key and tells the pages (item 14); the call key
// takes the number, and the field starts empty each time the keypad shows.
// The keypad without a field types nothing there.
TEST_F(UnitTest, TheKeypadsFieldShowsWhatIsTypedOnIt) {
    const UINT kField = 4867, kBack = 4866, kCall = 4879, kZero = 4878, kOne = 4868;  // 4868-4876: 1-9
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("page 2\nwait 300\n"), 0);
    auto press = [&](UINT id) { TouchOverlayCtrl(kit, script, id); };
    auto field = [&]() {
        CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
        return overlay ? CKVTPageKit::TextOf(overlay->GetCtrl(kField)) : u"?";
    };
    // What the unit keeps typed (item 14).
    auto typed = [&]() {
        KVTItem item;
        if (!kit.Host().Comm().GetItem(WPARAM_COMM_KEYPADTEXT, item) || item.IsValue() || !item.Param()) return std::u16string();
        return std::u16string(reinterpret_cast<const char16_t*>(item.Param()));
    };
    const struct {
        const char* tip;  // the overlays shown first; empty: as they are
        std::vector<UINT> keys;
        std::u16string shown;  // typed, and in the field where it shows
        bool fieldShown = true;
    } cases[] = {
        {"tip 1 12 0 0 0 0", {kOne, kOne + 1, kOne + 8, kZero}, u"1290"},
        {"", {kBack}, u"129"},
        {"", {kBack, kBack, kBack, kBack}, u""},
        {"set bluetooth state 0", {kOne + 4, kCall}, u""},  // no phone to call it
        {"", std::vector<UINT>(17, kOne + 6), u"7777777777777777"},  // 16 at most
        {"tip 0 12 0 0 0 0", {}, u""},                              // hidden: emptied
        {"tip 1 12 0 0 0 0", {kOne + 2}, u"3"},                     // shown again: starts anew
        {"set bluetooth calls 1\nset bluetooth state 5\ntip 0 0 1 19 0 0", {kOne, kOne}, u"", false},  // a call's keypad
        {"tip 0 0 0 0 1 12", {kOne + 1}, u"2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tip) + " then " + std::to_string(c.keys.size()) + " keys");
        if (*c.tip) {
            ASSERT_EQ(script.Run(std::string(c.tip) + "\nwait 300\n"), 0);
        }
        for (UINT key : c.keys) press(key);
        EXPECT_EQ(PlatToUtf8(typed()), PlatToUtf8(c.shown));
        if (c.fieldShown) {
            EXPECT_EQ(PlatToUtf8(field()), PlatToUtf8(c.shown));
        }
    }
}

// The keypad's call key calls the number typed on the hands-free phone: the
// keypad goes and the call panel shows the number called. With nothing typed
// its clear and call keys are greyed; with no phone connected, or a call
// held, nothing is called (the field emptied, the keypad stays).
TEST_F(UnitTest, TheKeypadsCallKeyCallsTheNumberTyped) {
    const UINT kBack = 4866, kCall = 4879, kOne = 4868, kFive = 4872, kParty = 4896;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("page 2\nwait 300\n"), 0);
    // A control the overlay shows, or null.
    auto shown = [&](UINT id) -> IKVTCtrlBase* {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE))
            if (ctrl->GetDlgCtrlID() == id && Visible(ctrl)) return ctrl;
        return nullptr;
    };
    auto live = [&](UINT id) { return shown(id) && Enabled(shown(id)); };
    auto party = [&]() {
        return shown(kParty) ? PlatToUtf8(CKVTPageKit::TextOf(shown(kParty))) : std::string("none");
    };
    const struct {
        const char* what;
        const char* lines;
        std::vector<UINT> keys;
        bool clearLive, callLive, keypadShown;
        std::string party;  // the call panel's party, "none" without the panel
    } cases[] = {
        {"nothing typed", "", {}, false, false, true, "none"},
        {"1 typed", "", {kOne}, true, true, true, "none"},
        {"1 typed and taken back", "", {kOne, kBack}, false, false, true, "none"},
        {"5 5 typed, Call", "", {kFive, kFive, kCall}, false, false, false, "55"},
        {"no phone: 5 typed, Call", "set bluetooth state 0\n", {kFive, kCall}, false, false, true, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(script.Run(std::string("set bluetooth calls 0\nset bluetooth state 2\ntip 0 0 0 0 0 0\nwait 300\n"
                                         "tip 1 12 0 0 0 0\nwait 300\n") +
                             c.lines),
                  0);
        for (UINT key : c.keys) TouchOverlayCtrl(kit, script, key);
        ASSERT_EQ(script.Run("wait 300\n"), 0);
        EXPECT_EQ(live(kBack), c.clearLive);
        EXPECT_EQ(live(kCall), c.callLive);
        EXPECT_EQ(shown(kOne) != nullptr, c.keypadShown);
        EXPECT_EQ(party(), c.party);
    }
}

// The overlays' keys as a person expects them: a prompt's answer takes the
// prompt down, and OK does what the prompt asked (the paired devices to
// connect a phone, the navigation); the voice panel's talk key and state box
// switch the phone's assistant and leave the panel up, its close key takes it
// down; the call panel's HF shows the hands-free page; the device identity's
// answers take their prompt down.
TEST_F(UnitTest, TheOverlaysKeysAnswer) {
    const struct {
        const char* tip;
        UINT key;       // the control pressed
        UINT page;      // the page on screen after it
        bool takenDown; // the overlay gone
        bool switches;  // the phone's assistant switched
    } cases[] = {
        {"tip 1 30 0 0 0 0", 5009, 13, true, false}, {"tip 1 30 0 0 0 0", 5010, 2, true, false},
        {"tip 0 0 1 31 0 0", 5013, 12, true, false}, {"tip 0 0 1 31 0 0", 5014, 2, true, false},
        {"tip 1 32 0 0 0 0", 5018, 2, true, false},  {"tip 1 38 0 0 0 0", 5025, 2, true, false},
        {"tip 1 35 0 0 0 0", 5020, 2, false, true},  {"tip 1 35 0 0 0 0", 5021, 2, false, true},
        {"tip 1 35 0 0 0 0", 5022, 2, true, false},
        // The device identity's OK and Cancel, and its notice's OK: the
        // system takes the prompt it answers down.
        {"tip 1 36 0 0 0 0", 5032, 2, true, false},  {"tip 1 36 0 0 0 0", 5033, 2, true, false},
        {"tip 1 37 0 0 0 0", 5032, 2, true, false},
        // The call panel, offered in a call.
        {"set bluetooth calls 1\nset bluetooth state 5\ntip 0 0 0 0 1 2", 4899, 13, true, false},
    };
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    auto assistant = [&]() {
        long long state = -1;
        kvtparsers::FindSimDevice("bluetooth")->GetField("voiceassist", state);
        return state;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tip) + ", control " + std::to_string(c.key));
        ASSERT_EQ(script.Run(std::string("page 2\ntip 0 0 0 0 0 0\n") + c.tip + "\nwait 300\n"), 0);
        ASSERT_TRUE(OverlayShows(c.key));
        const long long before = assistant();
        const Box box = BoxOf(kit.Host().Page(KVT_OVERLAY_PAGE)->GetCtrl(c.key));
        ASSERT_EQ(script.Run("touch " + std::to_string(box.x + box.w / 2) + " " + std::to_string(box.y + box.h / 2) +
                             "\nwait 300\n"),
                  0);
        EXPECT_EQ(OverlayShows(c.key), !c.takenDown);
        EXPECT_EQ(script.Run("expect page " + std::to_string(c.page) + "\n"), 0);
        EXPECT_EQ(assistant(), c.switches ? !before : before);
    }
}

// A call ringing over a page other than the hands-free's puts the call
// panel up, as the car's system does, and the page stays; the panel offers
// what the call's state allows (Answer while it rings, End while there is a
// call, Phone while it goes on) and goes with the call, whichever way it
// ends. Over the hands-free page the dial page shows the call instead.
TEST_F(UnitTest, TheCallPanelComesWithACallRingingAndGoesWithIt) {
    const UINT kPanel = 4892, kAnswer = 4893, kEnd = 4894, kPhone = 4895, kTime = 4898;
    const struct {
        const char* what;
        std::vector<UINT> touches;  // on the panel
        const char* then;           // the phone's own doing after
        std::vector<UINT> offered;  // none: the panel gone
        bool ticks;                 // the call time counts
    } cases[] = {
        {"ringing", {}, "", {kAnswer, kEnd}, false},
        {"answered", {kAnswer}, "", {kEnd, kPhone}, true},
        {"rejected", {kEnd}, "", {}, false},
        {"answered, then ended", {kAnswer, kEnd}, "", {}, false},
        {"answered, then ended by the phone", {kAnswer}, "set bluetooth state 2\n", {}, false},
        {"the caller gone", {}, "set bluetooth calls 0\nset bluetooth state 2\n", {}, false},
    };
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(script.Run("page 2\nset bluetooth calls 0\nset bluetooth state 2\ntip 0 0 0 0 0 0\nwait 300\n"), 0);
        ASSERT_FALSE(OverlayShows(kPanel));
        ASSERT_EQ(script.Run("set bluetooth calls 1\nset bluetooth state 4\nwait 300\n"), 0);
        for (UINT id : c.touches) TouchOverlayCtrl(kit, script, id);
        ASSERT_EQ(script.Run(std::string(c.then) + "wait 2500\n"), 0);
        EXPECT_EQ(OverlayShows(kPanel), !c.offered.empty());
        for (UINT id : {kAnswer, kEnd, kPhone})
            EXPECT_EQ(OverlayShows(id), std::count(c.offered.begin(), c.offered.end(), id) > 0) << "control " << id;
        if (c.ticks) {
            EXPECT_FALSE(CKVTPageKit::TextOf(kit.Host().Page(KVT_OVERLAY_PAGE)->GetCtrl(kTime)).empty());
        }
        EXPECT_EQ(script.Run("expect page 2\n"), 0) << "the radio stays beneath";
    }

    // Over the hands-free pages: their dial page shows the call, no panel.
    ASSERT_EQ(script.Run("set bluetooth calls 0\nset bluetooth state 2\npage 13 7\nwait 300\n"
                         "set bluetooth calls 1\nset bluetooth state 4\nwait 500\nexpect page 13\n"),
              0);
    EXPECT_FALSE(OverlayShows(kPanel));
}

// The hands-free page shows a ringing call itself: the call panel put up
// over the radio goes as its dial page shows, leaving every key of the dial
// pad uncovered, and comes back over the next page while the call rings.
TEST_F(UnitTest, TheCallPanelLeavesTheHandsFreeDialPadUncovered) {
    const UINT kPanel = 4892, kAnswer = 4893, kEnd = 4894;
    // The dial pad: 1-9, *, 0, # (5136-5147), CALL and END (5149, 5150).
    std::vector<UINT> dialKeys{5149, 5150};
    for (UINT id = 5136; id <= 5147; ++id) dialKeys.push_back(id);
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("page 2\nset bluetooth calls 1\nset bluetooth state 4\nwait 300\n"), 0);
    ASSERT_TRUE(OverlayShows(kPanel));

    ASSERT_EQ(script.Run("page 13 2\nwait 300\nexpect page 13\n"), 0);
    for (UINT id : {kPanel, kAnswer, kEnd}) EXPECT_FALSE(OverlayShows(id)) << "control " << id;
    std::vector<Box> dialPad;
    for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(13))
        if (std::count(dialKeys.begin(), dialKeys.end(), ctrl->GetDlgCtrlID()) && Visible(ctrl))
            dialPad.push_back(BoxOf(ctrl));
    ASSERT_EQ(dialPad.size(), dialKeys.size()) << "the dial page shows its whole pad";
    for (IKVTCtrlBase* over : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE)) {
        if (!Visible(over)) continue;
        for (const Box& key : dialPad) EXPECT_FALSE(Overlap(BoxOf(over), key)) << "overlay control " << over->GetDlgCtrlID();
    }

    ASSERT_EQ(script.Run("page 2\nwait 300\n"), 0);
    EXPECT_TRUE(OverlayShows(kPanel)) << "the call still rings";
    EXPECT_TRUE(OverlayShows(kAnswer));
}

// A call shown over a page stands on a ground over the whole page between
// the status bar's strip and its shortcut row: no key of the page has its
// middle under it without lying wholly under it (a key of the launcher's own
// row, below the ground's edge, stays whole to touch at its middle), and a
// touch on any key of the page under it while the call rings reaches none
// of it (the page after the call rejected is the page before).
TEST_F(UnitTest, TheCallPanelLeavesNoKeyOfThePageHalfCoveredOrLive) {
    const UINT kGround = 4897, kEnd = 4894;
    const struct {
        const char* what;
        const char* page;
    } cases[] = {
        {"the radio", "page 2\n"},           {"the launcher", "page 1 1\n"},         {"the video settings", "page 17 4\n"},
        {"the sound settings", "page 18 1\n"}, {"the Wi-Fi settings", "page 17 20\n"},
    };
    auto takesTouches = [](IKVTCtrlBase* ctrl) {
        plat::ComPtr<IKVTCtrlEvent> events;
        ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
        return events && events->GetClassFlag() == 1 && Visible(ctrl);
    };
    // What the page shows: its page, each control shown, where, its text.
    auto pageShown = [](CKVTPageKit& kit) {
        std::vector<std::string> shown{std::to_string(kit.Host().CurrentPageId())};
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(kit.Host().CurrentPageId()))
            if (Visible(ctrl)) {
                const Box box = BoxOf(ctrl);
                shown.push_back(std::to_string(ctrl->GetDlgCtrlID()) + " " + std::to_string(box.x) + "," +
                                std::to_string(box.y) + " " + PlatToUtf8(CKVTPageKit::TextOf(ctrl)) +
                                (ctrl->IsWindowEnabled() ? "" : " disabled"));
            }
        return shown;
    };
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(script.Run(std::string("set bluetooth calls 0\nset bluetooth state 2\n") + c.page + "wait 1000\n"), 0);
        const std::vector<std::string> before = pageShown(kit);
        ASSERT_EQ(script.Run("set bluetooth calls 1\nset bluetooth state 4\nwait 300\n"), 0);
        IKVTCtrlBase* ground = kit.Host().Page(KVT_OVERLAY_PAGE)->GetCtrl(kGround);
        ASSERT_TRUE(ground && Visible(ground));
        const Box under = BoxOf(ground);
        EXPECT_EQ(under, (Box{0, 65, 800, 349})) << "the page between the strip and the shortcut row";
        std::vector<Box> keys;
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(kit.Host().CurrentPageId())) {
            const Box key = BoxOf(ctrl);
            const LONG middle = key.y + key.h / 2;
            if (!takesTouches(ctrl) || !Overlap(key, under) || middle >= under.y + under.h) continue;
            EXPECT_TRUE(key.x >= under.x && key.y >= under.y && key.x + key.w <= under.x + under.w &&
                        key.y + key.h <= under.y + under.h)
                << "control " << ctrl->GetDlgCtrlID() << " lies half under the call, its middle too";
            keys.push_back(key);
        }
        ASSERT_FALSE(keys.empty());
        // Each key touched at its middle, but where a key of the panel lies
        // there (the touch is the panel's).
        auto onPanelKey = [&](POINT pt) {
            for (IKVTCtrlBase* over : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE)) {
                const Box b = BoxOf(over);
                if (over != ground && takesTouches(over) && pt.x >= b.x && pt.x < b.x + b.w && pt.y >= b.y &&
                    pt.y < b.y + b.h)
                    return true;
            }
            return false;
        };
        for (const Box& key : keys) {
            const POINT middle{key.x + key.w / 2, key.y + key.h / 2};
            if (onPanelKey(middle)) continue;
            ASSERT_EQ(script.Run("touch " + std::to_string(middle.x) + " " + std::to_string(middle.y) + "\nwait 300\n"),
                      0);
        }
        TouchOverlayCtrl(kit, script, kEnd);
        ASSERT_EQ(script.Run("wait 1000\n"), 0);
        EXPECT_FALSE(OverlayShows(kGround)) << "the ground goes with the call";
        EXPECT_EQ(pageShown(kit), before) << "no touch reached the page";
    }
}

// The call panel's Phone moves the call's sound to the handset, and its
// key then reads "Car" on a ground of its own; touched again the sound is
// back in the car and the key as it was.
TEST_F(UnitTest, TheCallPanelsPhoneKeyMovesTheSound) {
    const UINT kAnswer = 4893, kPhone = 4895;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("page 2\nset bluetooth calls 1\nset bluetooth state 4\nwait 300\n"), 0);
    TouchOverlayCtrl(kit, script, kAnswer);
    const Box key = BoxOf(kit.Host().Page(KVT_OVERLAY_PAGE)->GetCtrl(kPhone));
    const std::string png = m_root + "/phone-key.png";
    auto ground = [&] {
        EXPECT_TRUE(kit.Host().Screenshot(png));
        return CKVTPageKit::PixelOfPng(png, key.x + 6, key.y + 6);
    };
    auto sound = [] {
        long long toggle = -1;
        kvtparsers::FindSimDevice("bluetooth")->GetField("dialtoggle", toggle);
        return toggle;
    };
    const COLORREF inCar = ground();
    ASSERT_EQ(sound(), 1);
    TouchOverlayCtrl(kit, script, kPhone);
    EXPECT_EQ(sound(), 0) << "on the handset";
    EXPECT_NE(ground(), inCar) << "the key shows it";
    TouchOverlayCtrl(kit, script, kPhone);
    EXPECT_EQ(sound(), 1) << "back in the car";
    EXPECT_EQ(ground(), inCar);
}

// The keypad without a field sends a call's tones: the unit offers it only
// while the phone holds a call, and takes it down when the call ends.
TEST_F(UnitTest, TheCallKeypadShowsOnlyInACall) {
    const UINT kOne = 4868;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("page 2\ntip 1 19 0 0 0 0\nwait 300\n"), 0);
    EXPECT_FALSE(OverlayShows(kOne)) << "without a call";
    ASSERT_EQ(script.Run("set bluetooth calls 1\nset bluetooth state 5\ntip 1 19 0 0 0 0\nwait 300\n"), 0);
    EXPECT_TRUE(OverlayShows(kOne)) << "in a call";
    ASSERT_EQ(script.Run("set bluetooth state 2\nwait 300\n"), 0);
    EXPECT_FALSE(OverlayShows(kOne)) << "after the call";
}

// The call keypad's keys send their tones in a call going on: the phone's
// module says the tones sent, which the call panel beside the keypad shows
// after its party's number. A call being set up sends none, and the next
// call starts with none.
TEST_F(UnitTest, TheCallKeypadsKeysSendTheirTones) {
    const UINT kParty = 4896, kOne = 4868, kNine = 4876, kZero = 4878, kStar = 4877, kHash = 4879;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    const struct {
        const char* call;
        std::vector<UINT> keys;
        const char16_t* shown;  // null: as before the keys
    } cases[] = {
        {"set bluetooth calls 1\nset bluetooth state 3\n", {kOne, kNine}, nullptr},
        {"set bluetooth state 5\n", {kOne, kNine, kZero, kStar, kHash}, u"0171 555 0123 190*#"},
        {"set bluetooth state 2\nset bluetooth calls 1\nset bluetooth state 5\n", {kNine}, u"0171 555 0123 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_EQ(script.Run(std::string("page 2\n") + c.call + "tip 0 0 0 0 0 0\ntip 1 2 1 19 0 0\nwait 300\n"), 0);
        CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
        ASSERT_NE(overlay, nullptr);
        const std::u16string before = CKVTPageKit::TextOf(overlay->GetCtrl(kParty));
        for (UINT key : c.keys) TouchOverlayCtrl(kit, script, key);
        EXPECT_EQ(PlatToUtf8(CKVTPageKit::TextOf(overlay->GetCtrl(kParty))), PlatToUtf8(c.shown ? c.shown : before));
    }
}

// A text bar shows only what its own item says: after the fader's bar, the
// sound preset's bar for no preset (the device's first eq, 7) and the source
// label's bar for no source show none of the fader's text.
TEST_F(UnitTest, ATextBarShowsNoTextOfAnotherBar) {
    const UINT kBarText = 4891;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    CKVTPage* overlay = nullptr;
    auto text = [&]() { return PlatToUtf8(CKVTPageKit::TextOf(overlay->GetCtrl(kBarText))); };
    for (const char* kind : {"14", "33"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(script.Run("page 2\ntip 0 0 0 0 0 0\ntip 1 9 0 0 0 0\nwait 300\n"), 0);
        overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
        ASSERT_NE(overlay, nullptr);
        const std::string fader = text();
        ASSERT_FALSE(fader.empty());
        ASSERT_EQ(script.Run(std::string("tip 0 0 0 0 0 0\ntip 1 ") + kind + " 0 0 0 0\nwait 300\n"), 0);
        overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
        ASSERT_TRUE(OverlayShows(kBarText));
        EXPECT_NE(text(), fader);
    }
}

// The service notice shows the notice the phone's module reports: never a
// prompt with no message.
TEST_F(UnitTest, TheServiceNoticeShowsTheModulesNotice) {
    const UINT kNotice = 5017;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    for (int notice : {0, 3}) {
        SCOPED_TRACE(notice);
        ASSERT_EQ(script.Run("page 2\ntip 0 0 0 0 0 0\nset bluetooth notice " + std::to_string(notice) +
                             "\ntip 1 32 0 0 0 0\nwait 300\n"),
                  0);
        CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
        ASSERT_NE(overlay, nullptr);
        const std::u16string expected = overlay->GetLanguageFileText(u"TelSoTipInfo.lng", notice);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(PlatToUtf8(CKVTPageKit::TextOf(overlay->GetCtrl(kNotice))), PlatToUtf8(expected));
    }
}

// The call panel's time stands on its header band with the party, whole:
// no edge of the band runs through it.
TEST_F(UnitTest, TheCallPanelsTimeStandsOnItsHeaderBand) {
    const UINT kPanel = 4892, kTime = 4898;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("set bluetooth calls 1\nset bluetooth state 5\npage 2\ntip 1 2 0 0 0 0\nwait 1500\n"), 0);
    CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(CKVTPageKit::TextOf(overlay->GetCtrl(kTime)).empty());
    const Box panel = BoxOf(overlay->GetCtrl(kPanel)), time = BoxOf(overlay->GetCtrl(kTime));
    CKVTScreen screen(kit.Host());
    ASSERT_TRUE(screen.Read());
    const int x = panel.x + 5;  // left of every text of the band
    const COLORREF band = screen.At(x, panel.y + 5);
    for (int y = time.y; y < time.y + time.h; ++y) EXPECT_EQ(screen.At(x, y), band) << "y " << y;
}

// No overlay lies over the status bar's shortcut row: each type asked for
// in any slot stands above it.
TEST_F(UnitTest, NoOverlayLiesOverTheStatusBarsShortcutRow) {
    const UINT kRow = 61473;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("set bluetooth calls 1\nset bluetooth state 5\npage 2\nwait 300\n"), 0);
    CKVTPage* bar = kit.Host().Page(KVT_STATUSBAR_PAGE);
    ASSERT_NE(bar, nullptr);
    for (int slot = 0; slot < 3; ++slot) {
        for (int type = 1; type <= 38; ++type) {
            SCOPED_TRACE("slot " + std::to_string(slot) + ", type " + std::to_string(type));
            std::string tip = "tip 0 0 0 0 0 0";
            tip[4 + 4 * slot] = '1';
            tip.replace(6 + 4 * slot, 1, std::to_string(type));
            ASSERT_EQ(script.Run("tip 0 0 0 0 0 0\n" + tip + "\nwait 300\n"), 0);
            IKVTCtrlBase* row = bar->GetCtrl(kRow);
            ASSERT_TRUE(row && Visible(row));
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE)) {
                const Box box = BoxOf(ctrl);
                if (!Visible(ctrl) || box.w <= 0 || box.h <= 0) continue;
                EXPECT_FALSE(Overlap(box, BoxOf(row))) << "the overlay's " << ctrl->GetDlgCtrlID() << " at " << box;
            }
        }
    }
}

// No overlay lies over the status bar's clock or title: each type asked for
// in the top slot stands clear of them.
TEST_F(UnitTest, NoOverlayLiesOverTheStatusBarsClockOrTitle) {
    const UINT kClock = 61449, kTitle = 61450;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("set bluetooth calls 1\nset bluetooth state 5\npage 2\nwait 300\n"), 0);
    CKVTPage* bar = kit.Host().Page(KVT_STATUSBAR_PAGE);
    ASSERT_NE(bar, nullptr);
    for (int type = 1; type <= 38; ++type) {
        SCOPED_TRACE(type);
        ASSERT_EQ(script.Run("tip 0 0 0 0 0 0\ntip 1 " + std::to_string(type) + " 0 0 0 0\nwait 300\n"), 0);
        for (UINT id : {kClock, kTitle}) {
            IKVTCtrlBase* text = bar->GetCtrl(id);
            ASSERT_TRUE(text && Visible(text)) << id;
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_OVERLAY_PAGE)) {
                const Box box = BoxOf(ctrl);
                if (!Visible(ctrl) || box.w <= 0 || box.h <= 0) continue;
                EXPECT_FALSE(Overlap(box, BoxOf(text)))
                    << "the overlay's " << ctrl->GetDlgCtrlID() << " at " << box << " over " << id;
            }
        }
    }
}

// The identity prompt shows the unit's identity, which the unit answers
// when the prompt asks for it: no blank line where the identity belongs.
TEST_F(UnitTest, TheIdentityPromptShowsTheUnitsIdentity) {
    const UINT kIdentityLine = 5029;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    ASSERT_EQ(script.Run("page 2\ntip 1 37 0 0 0 0\nwait 300\n"), 0);
    CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
    ASSERT_NE(overlay, nullptr);
    const std::u16string prefix = overlay->GetLanguageFileText(u"UUIDInfo.lng", 0);
    ASSERT_FALSE(prefix.empty());
    const std::u16string shown = CKVTPageKit::TextOf(overlay->GetCtrl(kIdentityLine));
    EXPECT_EQ(shown.rfind(prefix, 0), 0u) << PlatToUtf8(shown);
    EXPECT_GT(shown.size(), prefix.size()) << PlatToUtf8(shown);
}

// The overlay's status icon row shows only while the status bar, whose own
// icons stand at the same place, does not: the same icons are never shown
// twice, nor the temperature cut by them.
TEST_F(UnitTest, TheOverlaysIconRowStandsOnlyWhereTheStatusBarShowsNone) {
    const UINT kRow = 4900, kLinkedIcon = 4902;  // the row, and the icon of the phone linked at start
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    auto rowShown = [&]() {
        CKVTPage* overlay = kit.Host().Page(KVT_OVERLAY_PAGE);
        return overlay && Visible(overlay->GetCtrl(kRow)) && Visible(overlay->GetCtrl(kLinkedIcon));
    };
    ASSERT_EQ(script.Run("page 1\nicons show\nwait 300\n"), 0);
    EXPECT_FALSE(rowShown()) << "over the status bar";
    ASSERT_EQ(script.Run("close 0\nwait 300\n"), 0);
    EXPECT_TRUE(rowShown()) << "with the status bar closed";
    ASSERT_EQ(script.Run("page 0\nwait 300\n"), 0);
    EXPECT_FALSE(rowShown()) << "with the status bar shown again";
}

// The unit starts with its sound on: no page shows the mute icon, and the
// volume bar's speaker is not struck through.
TEST_F(UnitTest, TheUnitStartsNotMuted) {
    const UINT kMuteIcon = 61446, kBarMute = 4889;
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    for (UINT page : {1u, 2u, 7u}) {
        ASSERT_EQ(script.Run("page " + std::to_string(page) + "\nwait 300\n"), 0);
        EXPECT_FALSE(Visible(kit.Host().Page(KVT_STATUSBAR_PAGE)->GetCtrl(kMuteIcon))) << "page " << page;
    }
    ASSERT_EQ(script.Run("tip 0 0 1 1 0 0\nwait 300\n"), 0);
    int checked = -1;
    IKVTCtrlBase* check = kit.Host().Page(KVT_OVERLAY_PAGE)->GetCtrl(kBarMute);
    ASSERT_NE(check, nullptr);
    check->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&checked), 0);
    EXPECT_EQ(checked, 0);
}

}  // namespace
