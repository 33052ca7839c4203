// The pages the unit shows by itself, over the build's modules and unit
// root: the screen saver once it is left untouched for its idle time (the
// spectrum instead while sound plays), which its wake key leaves for the
// page shown before, and the update pages a device's report asks for.
#include <gtest/gtest.h>

#include <string>

#include "HostScript.h"
#include "UnitTest.h"

namespace {

const std::string kIdle = std::to_string(CKVTHost::kDefaultIdleTime);
const std::string kAlmostIdle = std::to_string(CKVTHost::kDefaultIdleTime - 1);
// A touch on the radio page's frequency, a label: nothing changes.
const char kHarmlessTouch[] = "touch 460 90\n";
// No sound: the audio device's spectrum flat.
const char kSilence[] = "set audio spectrum 0\n";

class Unattended : public UnitTest {
protected:
    // The unit at the radio page, touched last there, then the lines.
    void Play(CKVTPageKit& kit, const std::string& lines) {
        Start(kit);
        CHostScript script(kit.Host());
        ASSERT_EQ(script.Run("page 2\nwait 500\n" + std::string(kHarmlessTouch) + lines), 0);
    }
};

// What the idle time shows after the radio page: a wait passes it on the
// virtual clock to the millisecond, a touch starts it anew, and neither the
// screen saver, the spectrum nor an update page is taken away by it.
TEST_F(Unattended, TheIdleTimeShowsTheScreenSaverOrWithSoundTheSpectrum) {
    struct Case {
        const char* what;
        std::string lines;
        UINT page;
    } cases[] = {
        {"silence, untouched", kSilence + ("wait " + kIdle + "\n"), 240},
        {"silence, a millisecond before the time", kSilence + ("wait " + kAlmostIdle + "\n"), 2},
        {"silence, the time waited in two parts", kSilence + ("wait " + kAlmostIdle + "\nwait 1\n"), 240},
        {"the radio plays (the unit as it starts)", "wait " + kIdle + "\n", 241},
        {"a source no page names plays nothing", "set audio source 99\nwait " + kIdle + "\n", 240},
        {"a touch before the time starts it anew",
         kSilence + ("wait " + kAlmostIdle + "\n") + kHarmlessTouch + "wait " + kAlmostIdle + "\n", 2},
        {"untouched again after the touch",
         kSilence + ("wait " + kAlmostIdle + "\n") + kHarmlessTouch + "wait " + kIdle + "\n", 240},
        {"the screen saver stays when sound starts", kSilence + ("wait " + kIdle + "\nset audio spectrum 60\nwait " +
                                                                 kIdle + "\n"),
         240},
        {"the spectrum stays when the sound ends", "wait " + kIdle + "\n" + kSilence + "wait " + kIdle + "\n", 241},
        {"the microcontroller update stays", "page 246\nwait " + kIdle + "\n", 246},
        {"the Bluetooth-module update stays", "page 249\nwait " + kIdle + "\n", 249},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKVTPageKit kit;
        Play(kit, c.lines);
        EXPECT_EQ(kit.Host().CurrentPageId(), c.page);
    }
}

TEST_F(Unattended, NoIdleTimeNeverShowsTheScreenSaver) {
    CKVTPageKit kit;
    kit.Host().SetIdleTime(0);
    Play(kit, std::string(kSilence) + "wait 3600000\n");
    EXPECT_EQ(kit.Host().CurrentPageId(), 2u);
}

// The screen saver's key (a touch anywhere on it, the status bar's places
// too: it covers the whole screen) and a touch on the spectrum bring back
// the page shown before, its sub page too; the spectrum's other key shows
// the sound settings.
TEST_F(Unattended, TheWakeKeysBringBackThePageShownBefore) {
    struct Case {
        const char* what;
        std::string lines;
        UINT page, sub;
    } cases[] = {
        {"the screen saver touched", kSilence + ("wait " + kIdle + "\ntouch 400 240\n"), 2, 1},
        {"the spectrum touched", "wait " + kIdle + "\ntouch 400 300\n", 2, 1},
        {"a sub page comes back", kSilence + ("page 17 15\nwait " + kIdle + "\ntouch 400 240\n"), 17, 15},
        {"the spectrum's sound settings key", "wait " + kIdle + "\ntouch 710 100\n", 18, 1},
        {"where the status bar's home key would be: the screen saver covers it",
         kSilence + ("wait " + kIdle + "\ntouch 50 30\n"), 2, 1},
        {"shown by a line, the screen saver wakes to the page before it", "page 240\ntouch 400 240\n", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKVTPageKit kit;
        Play(kit, c.lines + "wait 300\n");
        EXPECT_EQ(kit.Host().CurrentPageId(), c.page);
        EXPECT_EQ(kit.Host().CurrentSubPageId(), c.sub);
    }
}

// A field of a simulated device set to 1 is its report, which shows its
// page; set to 0 it shows nothing.
TEST_F(Unattended, ADevicesReportShowsItsUpdatePage) {
    struct Case {
        const char* lines;
        UINT page;
    } cases[] = {
        {"set mcuupdate ask 1\n", 246},
        {"set bluetooth firmware 1\n", 249},
        {"set mcuupdate ask 0\nset bluetooth firmware 0\n", 2},
        {"set mcuupdate ask 1\nwait 300\ntouch 50 30\n", 1},     // left by the home key
        {"set bluetooth firmware 1\nwait 300\ntouch 50 30\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CKVTPageKit kit;
        Play(kit, std::string(c.lines) + "wait 300\n");
        EXPECT_EQ(kit.Host().CurrentPageId(), c.page);
    }
}

// A call the phone holds brings up the hands-free dial page, with its call
// panel, while a hands-free page shows (a speed-dial entry touched calls);
// any other page keeps its screen (the telematics page shows its own call).
TEST_F(Unattended, ACallOnAHandsFreePageShowsItsDialPage) {
    struct Case {
        const char* lines;
        UINT page, sub;
    } cases[] = {
        {"page 13 10\nwait 500\nset bluetooth calls 1\n", 13, 1},
        {"page 13 10\nwait 500\ntouch 335 133\n", 13, 1},  // the first speed-dial entry
        {"page 13 6\nwait 500\nset bluetooth calls 1\n", 13, 1},
        {"page 26 1\nwait 500\nset bluetooth calls 1\n", 26, 1},
        {"page 2 1\nwait 500\nset bluetooth calls 1\n", 2, 1},
        {"page 13 10\nwait 500\nset bluetooth calls 0\n", 13, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CKVTPageKit kit;
        Play(kit, std::string(c.lines) + "wait 500\n");
        EXPECT_EQ(kit.Host().CurrentPageId(), c.page);
        EXPECT_EQ(kit.Host().CurrentSubPageId(), c.sub);
    }
}

}  // namespace
