// The host program as a process over the build's modules and unit root: its
// exit status and what it says on standard error when its folders, its
// command line, its display or a line of its script are wrong, each in one
// line; nothing it is given makes it hang; what a page saved is on disk
// even when the host is killed right after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "plat/Testing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A command's exit status and the output it sends to the pipe.
std::pair<int, std::string> RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> chunk;
    while (pipe && fgets(chunk.data(), chunk.size(), pipe)) out += chunk.data();
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The host program's exit status and its standard error. It runs in the
// test's root folder, with no unit root chosen but by its command line, and
// headless unless env names a display, an empty one included ("DISPLAY=:99",
// "DISPLAY="); should it hang, it is ended after a minute.
std::pair<int, std::string> RunHost(const std::string& args, const std::string& env = "") {
    const bool display = env.find("DISPLAY=") != std::string::npos;
    return RunCommand("cd " + PlatGetRoot() + " && env -u DISPLAY -u WAYLAND_DISPLAY -u KVT_ROOT " + env +
               " timeout -k 5 60 " + KVT_HOST_PROGRAM + (display ? " " : " --headless ") + args + " 2>&1 >/dev/null");
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each fault is one line naming the file; the host still starts where it can.
TEST(HostStart, SaysInOneLineWhatIsWrongWithItsFolders) {
    std::string root = PlatGetRoot() + "/unit";
    fs::copy(KVT_UNIT_DIR, root, fs::copy_options::recursive);
    std::string program = root + "/Windows/";
    const std::string modules = std::string(" --modules ") + KVT_DELIVERABLE_DIR;
    std::ofstream(program + "ScreenPage.xml") << "<Layout><Ctrl";
    std::ofstream(program + "ScreenSaverView.KSkin") << "KSKN";
    // A page left without controls: its layout gone, it makes none in code.
    const std::string bare = PlatGetRoot() + "/bare";
    fs::copy(KVT_UNIT_DIR, bare, fs::copy_options::recursive);
    fs::remove(bare + "/Windows/ScreenPage.xml");
    struct Case {
        std::string args;
        int status;
        std::string line;
    } cases[] = {
        {"--page 240 --root " + root + modules, 0,
         "kvthost: page 240: the layout " + program + "ScreenPage.xml is damaged at line 1: unclosed token\n"},
        {"--page 240 --root " + root + modules, 0,
         "kvthost: page 240: the skin package " + program + "ScreenSaverView.KSkin is damaged\n"},
        {"--page 240 --root " + bare + modules, 0,
         "kvthost: page 240: it has no controls: it made none in code, and its layout " + bare +
             "/Windows/ScreenPage.xml is missing\n"},
        {"--page 240 --root " + root + "/none" + modules, 1,
         "kvthost: the unit root '" + root + "/none' is missing or cannot be read\n"},
        {"--root " + root + " --modules " + root, 1,
         "kvthost: the module folder '" + root + "' holds no page plug-in (a module exporting QueryPageId and CreatePage)\n"},
        {"--root " + root + " --modules " + root + "/none", 1,
         "kvthost: the module folder '" + root + "/none' is missing or cannot be read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto [status, out] = RunHost(c.args);
        EXPECT_EQ(status, c.status);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
    }
    // The overlay page names a layout it does not ship: it makes its
    // controls in code, so nothing is said about it.
    std::string out = RunHost("--root " + root + modules).second;
    EXPECT_EQ(out.find("page 255"), std::string::npos) << out;
}


// What the host cannot do is said in one line each (a line the case names
// begins it), and the exit status is not 0 where the asked thing was not
// done: an unknown option, an option without its value, a page id beyond 32
// bits or not a number, a missing unit root, no display or one that does not
// answer, a page no plug-in has or a script that cannot be read (nothing is
// written then), a screenshot that is no PNG file or whose folder is missing
// or cannot be written, and a script's refused lines.
TEST(HostProgram, SaysInOneLineWhatWentWrongAndEndsWithAStatusThatTellsIt) {
    const std::string root = PlatGetRoot();
    const std::string unit = root + "/unit";
    fs::copy(KVT_UNIT_DIR, unit, fs::copy_options::recursive);
    std::ofstream(unit + "/Windows/CDC.KSkin") << "KSKN";  // the changer's, which only the script shows
    const std::string folders = " --root " + unit + " --modules " + KVT_DELIVERABLE_DIR;
    const std::string script = root + "/faults.kvts";
    const char* const kBluetooth = "event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} ";
    std::ofstream(script) << "page 10 2\n"
                          << "expect page 240\n"
                          << "expect page 4294967297\n"
                          << kBluetooth << "0xA71C 1 1234\n"
                          << kBluetooth << "0xB4BF 1 4096\n"
                          << "close 4294967296\n"
                          << "comm 4294967299 1\n"
                          << "wait 2000000000\n"
                          << "page 10\n"
                          << "page 10\n"
                          << "touch 800 10\n"
                          << "move 10 -1\n"
                          << "up 799 479\n"
                          << "screenshot " << root << "/shot.bmp\n";
    const std::string line = "kvthost: " + script + " line ";
    // Sub pages the plug-ins do not have; the page shown before stays.
    const std::string subPages = root + "/subpages.kvts";
    std::ofstream(subPages) << "page 16 9\npage 17 11\npage 89 11\npage 13 11\nexpect page 240\n";
    const std::string subLine = "kvthost: " + subPages + " line ";
    auto noSubPage = [&](int lineNo, UINT page, UINT sub) {
        const std::string asked = std::to_string(page) + " " + std::to_string(sub);
        return subLine + std::to_string(lineNo) + ": page " + std::to_string(page) + " cannot be shown: it has no sub page " +
               std::to_string(sub) + " (its plug-in made no page for it): page " + asked;
    };
    // SDL's connection to the session bus is never freed.
    std::ofstream(root + "/lsan.supp") << "leak:libdbus-1.so\n";
    struct Case {
        std::string env, args;
        int status;
        std::vector<std::string> lines;
        std::string absent = {};  // a file the host must not write
    } cases[] = {
        {"", "--bogus" + folders, 2, {"kvthost: unknown option --bogus"}},
        {"", "--root " + unit + " --page", 2, {"kvthost: --page takes a value; none given"}},
        {"", "--page 240 --modules " + std::string(KVT_DELIVERABLE_DIR) + " --root", 2,
         {"kvthost: --root takes a value; none given"}},
        {"", "--page 4294967298" + folders, 2,
         {"kvthost: --page takes a page id: '4294967298' is not a number from 0 to 4294967295"}},
        {"", "--page abc" + folders, 2, {"kvthost: --page takes a page id: 'abc' is not a number"}},
        {"", "--page -1" + folders, 2, {"kvthost: --page takes a page id: '-1' is not a number from 0 to 4294967295"}},
        {"", "--idle abc" + folders, 2,
         {"kvthost: --idle takes the idle time in seconds (0: never): 'abc' is not a number"}},
        {"", "--idle 4294968" + folders, 2,
         {"kvthost: --idle takes the idle time in seconds (0: never): '4294968' is not a number from 0 to 4294967"}},
        {"", "--page 240" + folders + " --idle", 2, {"kvthost: --idle takes a value; none given"}},
        {"", "--page 99 --screenshot " + root + "/page99.png" + folders, 1,
         {"kvthost: page 99 cannot be shown: no plug-in has it"}, root + "/page99.png"},
        {"", "--page 240 --screenshot " + root + "/shot.jpg" + folders, 1,
         {"kvthost: the screenshot " + root + "/shot.jpg cannot be written: its name must end in .png (it is written as PNG)"},
         root + "/shot.jpg"},
        {"", "--page 240 --screenshot " + root + folders, 1,
         {"kvthost: the screenshot " + root + " cannot be written: it names a folder"}},
        {"", "--page 240 --screenshot " + root + "/none/shot.png" + folders, 1,
         {"kvthost: the screenshot " + root + "/none/shot.png cannot be written: its folder " + root + "/none is missing"}},
        {"", "--page 240 --screenshot /proc/kvthost.png" + folders, 1,
         {"kvthost: the screenshot /proc/kvthost.png cannot be written: its folder /proc takes no new files"}},
        {"DISPLAY=:99 LSAN_OPTIONS=suppressions=" + root + "/lsan.supp:print_suppressions=0",
         "--page 240 --screenshot " + root + "/shot.png" + folders, 1,
         {"kvthost: no window can be opened on DISPLAY=:99"}, root + "/shot.png"},
        {"DISPLAY=", "--page 240 --screenshot " + root + "/shot.png" + folders, 1,
         {"kvthost: no display is named (DISPLAY or WAYLAND_DISPLAY); --headless runs without one"},
         root + "/shot.png"},
        {"", "--page 240 --modules " + std::string(KVT_DELIVERABLE_DIR), 1,
         {"kvthost: the unit root './kvtroot' (the default: no --root given) is missing or cannot be read"}},
        {"KVT_ROOT=" + root + "/none", "--page 240 --modules " + std::string(KVT_DELIVERABLE_DIR), 1,
         {"kvthost: the unit root '" + root + "/none' (from KVT_ROOT) is missing or cannot be read"}},
        {"", "--page 240 --script " + script + folders, 1,
         {line + "1: page 10 cannot be shown: it refused sub page 2 (its plug-in made no page); page 240 stays: page 10 2",
          line + "3: '4294967297' is not a number from 0 to 4294967295: expect page 4294967297",
          line + "4: item 1 (tip slots) is a record of 24 bytes; a plain value given: " + kBluetooth + "0xA71C 1 1234",
          line + "5: item 1 (system switches) is a record of 68 bytes; a plain value given: " + kBluetooth +
              "0xB4BF 1 4096",
          line + "6: '4294967296' is not a number from 0 to 4294967295: close 4294967296",
          line + "7: '4294967299' is not a number from 0 to 4294967295: comm 4294967299 1",
          line + "8: a wait of more than an hour (3600000 ms) is refused when no window is shown: wait 2000000000",
          "kvthost: page 10: the skin package " + unit + "/Windows/CDC.KSkin is damaged",
          line + "11: (800, 10) lies outside the 800 x 480 screen: touch 800 10",
          line + "12: (10, -1) lies outside the 800 x 480 screen: move 10 -1",
          line + "14: the screenshot " + root + "/shot.bmp cannot be written: its name must end in .png (it is written as PNG)"},
         root + "/shot.bmp"},
        {"", "--page 240 --script " + root + "/none.kvts --screenshot " + root + "/noscript.png" + folders, 1,
         {"kvthost: the script " + root + "/none.kvts cannot be read"}, root + "/noscript.png"},
        {"", "--page 240 --script " + subPages + folders, 1,
         {noSubPage(1, 16, 9), noSubPage(2, 17, 11), noSubPage(3, 89, 11), noSubPage(4, 13, 11)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        auto [status, out] = RunHost(c.args, c.env);
        EXPECT_EQ(status, c.status) << out;
        std::vector<std::string> lines = LinesOf(out);
        EXPECT_EQ(lines.size(), c.lines.size()) << out;
        for (size_t i = 0; i < std::min(lines.size(), c.lines.size()); ++i)
            EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
        if (!c.absent.empty()) { EXPECT_FALSE(fs::exists(c.absent)); }
    }
}

// Two hosts on one unit root would each keep the unit's saved state in
// memory and overwrite the other's: the second one ends at once. The root
// is held as a running host holds it.
TEST(HostProgram, ASecondHostOnAUnitRootInUseEnds) {
    const std::string unit = PlatGetRoot() + "/unit";
    fs::copy(KVT_UNIT_DIR, unit, fs::copy_options::recursive);
    const std::string args = "--page 240 --root " + unit + " --modules " + KVT_DELIVERABLE_DIR;
    {
        int held = open(unit.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(RunHost(args), (std::pair<int, std::string>{1, "kvthost: the unit root '" + unit +
                                                                      "' is in use by another kvthost\n"}));
        close(held);
    }
    EXPECT_EQ(RunHost(args), (std::pair<int, std::string>{0, ""}));  // free again
}

// The idle time the command line gives: the screen saver comes after it
// (the launcher untouched and silent), never with 0.
TEST(HostProgram, TheIdleTimeIsAnOption) {
    const std::string unit = PlatGetRoot() + "/unit";
    fs::copy(KVT_UNIT_DIR, unit, fs::copy_options::recursive);
    const std::string script = PlatGetRoot() + "/idle.kvts";
    struct Case {
        std::string idle, lines;
    } cases[] = {
        {"1", "wait 999\nexpect page 1\nwait 1\nexpect page 240\n"},
        {"0", "wait 3600000\nexpect page 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--idle " + c.idle);
        std::ofstream(script) << "set audio spectrum 0\n" << c.lines;
        EXPECT_EQ(RunHost("--idle " + c.idle + " --script " + script + " --root " + unit + " --modules " +
                          KVT_DELIVERABLE_DIR),
                  (std::pair<int, std::string>{0, ""}));
    }
}

// The PNG files directly in a folder.
std::set<std::string> PicturesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

// scripts/run.sh plays the demo session twice in a row on one build, both
// times to its end: each run finds the unit as the build made it (the demo
// drags the shortcut row and saves a car logo), and its screenshots land in
// the build's session folder, none in the checkout or where it was started.
TEST(HostProgram, TheDemoPlaysTwiceInARowOnOneBuild) {
    const std::set<std::string> before = PicturesIn(KVT_SOURCE_DIR);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        fs::remove(std::string(KVT_BUILD_DIR) + "/session/demo-240-1.png");
        auto [status, out] = RunCommand("cd " + PlatGetRoot() + " && env -u DISPLAY -u WAYLAND_DISPLAY KVT_BUILD_DIR=" +
                                 KVT_BUILD_DIR + " timeout -k 5 280 bash " + KVT_SOURCE_DIR +
                                 "/scripts/run.sh --script docs/demo.kvts 2>&1 >/dev/null");
        EXPECT_EQ(status, 0) << out;
        EXPECT_TRUE(fs::exists(std::string(KVT_BUILD_DIR) + "/session/demo-240-1.png"));
    }
    EXPECT_EQ(PicturesIn(KVT_SOURCE_DIR), before);
    EXPECT_TRUE(PicturesIn(PlatGetRoot()).empty());
}

// scripts/run.sh given an option without its value (the option last) says
// what kvthost alone says, in one line, with its status: nothing is
// appended to be taken for the value.
TEST(HostProgram, RunShWithAnOptionsValueForgottenSaysSoAsTheHostDoes) {
    for (const char* option : {"--script", "--screenshot", "--page", "--root", "--modules", "--idle"}) {
        SCOPED_TRACE(option);
        auto [status, out] = RunCommand("cd " + PlatGetRoot() + " && env -u DISPLAY -u WAYLAND_DISPLAY KVT_BUILD_DIR=" +
                                        KVT_BUILD_DIR + " timeout -k 5 60 bash " + KVT_SOURCE_DIR +
                                        "/scripts/run.sh --page 240 " + option + " 2>&1 >/dev/null");
        EXPECT_EQ(status, 2) << out;
        const std::vector<std::string> lines = LinesOf(out);
        ASSERT_EQ(lines.size(), 1u) << out;
        EXPECT_EQ(lines[0].rfind("kvthost: " + std::string(option) + " takes a value; none given", 0), 0u) << out;
    }
}

// The host over a copy of the build's unit root plays the script, headless,
// with its standard error read through a pipe. With killAt it is killed
// (SIGKILL) as soon as a line holding that text comes; otherwise it ends by
// itself. Returns the unit root.
std::string PlayAndMaybeKill(const std::string& name, const std::string& script, const std::string& killAt = "") {
    const std::string unit = PlatGetRoot() + "/" + name;
    fs::copy(KVT_UNIT_DIR, unit, fs::copy_options::recursive);
    const std::string scriptFile = unit + ".kvts";
    std::ofstream(scriptFile) << script;
    const std::vector<std::string> args = {KVT_HOST_PROGRAM, "--headless", "--root",   unit,
                                           "--modules",      KVT_DELIVERABLE_DIR, "--script", scriptFile};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    int err[2];
    EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, err[1], STDERR_FILENO);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, argv[0], &files, nullptr, argv.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    close(err[1]);
    std::string said;
    char chunk[512];
    bool killed = false;
    for (ssize_t n; !killed && (n = read(err[0], chunk, sizeof chunk)) > 0;) {
        said.append(chunk, static_cast<size_t>(n));
        if (!killAt.empty() && said.find(killAt) != std::string::npos) killed = kill(child, SIGKILL) == 0;
    }
    close(err[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (!killAt.empty()) { EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << said; }
    return unit;
}

std::string FileBytes(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : "<missing>";
}

// The car-logo page saves the second logo (its cell, then OK): Logo.cfg and
// the logo's bitmap are on disk as when the host ends by itself, although
// the host is killed right after (the refused line tells when) and would
// have waited an hour.
TEST(HostProgram, WhatAPageSavedIsOnDiskWhenTheHostIsKilledRightAfter) {
    const std::string save = "page 17 12\nwait 300\ntouch 357 105\ntouch 457 379\n";
    const std::string ended = PlayAndMaybeKill("ended", save);
    const std::string killed =
        PlayAndMaybeKill("killed", save + "expect page 99\nwait 3600000\n", "expect page 99");
    for (const char* file : {"/KVTFlash/Logo.cfg", "/KVTFlash/$KVT$/logo/Logo.bmp"}) {
        SCOPED_TRACE(file);
        // Compared whole, not printed: a bitmap is large.
        const std::string saved = FileBytes(ended + file);
        EXPECT_TRUE(saved != "<missing>" && saved != FileBytes(std::string(KVT_UNIT_DIR) + file)) << "not saved";
        const std::string kept = FileBytes(killed + file);
        EXPECT_TRUE(kept == saved) << (kept == "<missing>" ? "missing" : "other bytes") << " after the kill";
    }
}

// The lines of a registry file that hold a key's values: the key's line and
// the value lines after it.
std::string KeyLines(const std::string& registry, const std::string& keyLine) {
    std::istringstream in(registry);
    std::string lines;
    bool inKey = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("K ", 0) == 0) inKey = line == keyLine;
        if (inKey) lines += line + "\n";
    }
    return lines;
}

// The wallpaper page sets the fifth picture (its cell, then Set): the
// registry file holds the choice as when the host ends by itself, although
// the host is killed right after.
TEST(HostProgram, AWallpaperSetIsInTheRegistryWhenTheHostIsKilledRightAfter) {
    const std::string shown = "page 17 13\nwait 500\n";
    const std::string set = shown + "touch 499 259\nwait 300\ntouch 497 370\nwait 300\n";
    const std::string key = "K HKCU :Software :TXRSoftware";
    auto wallpaper = [&](const std::string& unit) { return KeyLines(FileBytes(unit + "/.registry"), key); };
    const std::string before = wallpaper(PlayAndMaybeKill("shown", shown));
    const std::string saved = wallpaper(PlayAndMaybeKill("set", set));
    const std::string kept =
        wallpaper(PlayAndMaybeKill("setkilled", set + "expect page 99\nwait 3600000\n", "expect page 99"));
    EXPECT_NE(saved, before) << "not saved";
    EXPECT_EQ(kept, saved);
}

}  // namespace
