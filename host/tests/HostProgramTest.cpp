// The host program as a process over the build's modules and unit root: its
// exit status and what it says on standard error when its folders, its
// command line, its display or a line of its script are wrong, each in one
// line; nothing it is given makes it hang.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

// The host program's exit status and its standard error. It runs in the
// test's root folder, with no unit root chosen but by its command line, and
// headless unless env names a display ("DISPLAY=:99"); should it hang, it is
// ended after a minute.
std::pair<int, std::string> RunHost(const std::string& args, const std::string& env = "") {
    const bool display = env.find("DISPLAY=") != std::string::npos;
    std::string command = "cd " + PlatGetRoot() + " && env -u DISPLAY -u WAYLAND_DISPLAY -u KVT_ROOT " + env +
                          " timeout -k 5 60 " + KVT_HOST_PROGRAM + (display ? " " : " --headless ") + args +
                          " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> chunk;
    while (pipe && fgets(chunk.data(), chunk.size(), pipe)) out += chunk.data();
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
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
    struct Case {
        std::string args;
        int status;
        std::string line;
    } cases[] = {
        {"--page 240 --root " + root + modules, 0,
         "kvthost: page 240: the layout " + program + "ScreenPage.xml is damaged at line 1: unclosed token\n"},
        {"--page 240 --root " + root + modules, 0,
         "kvthost: page 240: the skin package " + program + "ScreenSaverView.KSkin is damaged\n"},
        {"--page 240 --root " + root + "/none" + modules, 0,
         "kvthost: the unit root '" + root + "/none' is missing or cannot be read; pages will find none of their files\n"},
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
// done: a page id beyond 32 bits or not a number, a page no plug-in has, a
// screenshot whose folder is missing or cannot be written, and a script's
// refused lines. A display that does not answer leaves the host headless.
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
                          << "page 10\n";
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
        bool more = false;  // further lines follow (the pages find none of their files)
    } cases[] = {
        {"", "--page 4294967298" + folders, 2,
         {"kvthost: --page takes a page id: '4294967298' is not a number from 0 to 4294967295"}},
        {"", "--page abc" + folders, 2, {"kvthost: --page takes a page id: 'abc' is not a number"}},
        {"", "--page -1" + folders, 2, {"kvthost: --page takes a page id: '-1' is not a number from 0 to 4294967295"}},
        {"", "--page 99" + folders, 1, {"kvthost: page 99 cannot be shown: no plug-in has it"}},
        {"", "--page 240 --screenshot " + root + "/none/shot.png" + folders, 1,
         {"kvthost: the screenshot " + root + "/none/shot.png cannot be written: its folder " + root + "/none is missing"}},
        {"", "--page 240 --screenshot /proc/kvthost.png" + folders, 1,
         {"kvthost: the screenshot /proc/kvthost.png cannot be written"}},
        {"DISPLAY=:99 LSAN_OPTIONS=suppressions=" + root + "/lsan.supp:print_suppressions=0",
         "--page 240 --screenshot " + root + "/shot.png" + folders, 0,
         {"kvthost: no window can be opened on DISPLAY=:99"}},
        {"", "--page 240 --modules " + std::string(KVT_DELIVERABLE_DIR), 0,
         {"kvthost: the unit root './kvtroot' (the default: no --root given) is missing or cannot be read; pages will "
          "find none of their files"},
         true},
        {"", "--page 240 --script " + script + folders, 1,
         {line + "1: page 10 cannot be shown: it refused sub page 2 (its plug-in made no page); page 240 stays: page 10 2",
          line + "3: '4294967297' is not a number from 0 to 4294967295: expect page 4294967297",
          line + "4: item 1 (tip slots) is a record of 24 bytes; a plain value given: " + kBluetooth + "0xA71C 1 1234",
          line + "5: item 1 (system switches) is a record of 68 bytes; a plain value given: " + kBluetooth +
              "0xB4BF 1 4096",
          line + "6: '4294967296' is not a number from 0 to 4294967295: close 4294967296",
          line + "7: '4294967299' is not a number from 0 to 4294967295: comm 4294967299 1",
          line + "8: a wait of more than an hour (3600000 ms) is refused when no window is shown: wait 2000000000",
          "kvthost: page 10: the skin package " + unit + "/Windows/CDC.KSkin is damaged"}},
        {"", "--page 240 --script " + subPages + folders, 1,
         {noSubPage(1, 16, 9), noSubPage(2, 17, 11), noSubPage(3, 89, 11), noSubPage(4, 13, 11)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + c.args);
        auto [status, out] = RunHost(c.args, c.env);
        EXPECT_EQ(status, c.status) << out;
        std::vector<std::string> lines = LinesOf(out);
        if (c.more) EXPECT_GT(lines.size(), c.lines.size()) << out;
        else EXPECT_EQ(lines.size(), c.lines.size()) << out;
        for (size_t i = 0; i < std::min(lines.size(), c.lines.size()); ++i)
            EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
    }
    EXPECT_TRUE(fs::exists(root + "/shot.png"));  // written headless after all
}

}  // namespace
