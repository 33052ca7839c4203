// The search for a running program's window and the program-file check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellLaunch.h"
#include "plat/Testing.h"

namespace {

const WCHAR kOpera[] = u"\\NandFlash\\Opera\\Opera.exe";

// Windows opened in order (the last one ends up first in the z-order): each
// a program path and whether it is owned by the first window.
struct Opened {
    const char16_t* program;
    // Has no effect on a case's first window, which has no earlier one to be its owner.
    bool owned;
};

struct Case {
    const char* what;
    std::vector<Opened> windows;
    // Both indexes count in opening order, the reverse of the z-order.
    int start;    // index of the start window, -1 none
    LPCWSTR path;
    int found;    // index of the window found, -1 none
};

TEST(EnumWindow, FindsTheUnownedWindowOfTheProgramFromTheLastWindowBack) {
    const std::vector<Case> cases = {
        {"none open", {}, -1, kOpera, -1},
        {"the program's window", {{u"\\Windows\\Shell.exe", false}, {kOpera, false}}, -1, kOpera, 1},
        {"paths compare case-blind", {{u"\\NANDFLASH\\opera\\OPERA.EXE", false}}, -1, kOpera, 0},
        {"an owned window is skipped", {{u"\\Windows\\Shell.exe", false}, {kOpera, true}}, -1, kOpera, -1},
        {"the start window is skipped", {{kOpera, false}, {u"\\Windows\\Shell.exe", false}}, 0, kOpera, -1},
        {"the search runs from the last window back",
         {{kOpera, false}, {u"\\Windows\\Shell.exe", false}, {kOpera, false}}, -1, kOpera, 0},
        {"another program", {{u"\\StorageCard\\Opera\\Opera.exe", false}}, -1, kOpera, -1},
        {"no path", {{kOpera, false}}, -1, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run for each case, because the expectations count only that case's windows: an Opera
        // window left over would be found in "another program", which expects none.
        PlatBeginTest();
        std::vector<HWND> windows;
        for (const Opened& o : c.windows) {
            HWND owner = o.owned && !windows.empty() ? windows.front() : nullptr;
            windows.push_back(PlatOpenProgramWindow(u"w", owner, o.program));
            // A failed ASSERT leaves the whole test, so the later cases do not run either.
            ASSERT_NE(windows.back(), nullptr);
        }
        HWND start = c.start >= 0 ? windows[c.start] : nullptr;
        HWND expected = c.found >= 0 ? windows[c.found] : nullptr;
        // With Opera, Shell, Opera opened in turn, windows 0 and 2 both match; window 0 lies last
        // in the z-order and is met first, so index 0 is expected.
        EXPECT_EQ(EnumWindow(start, c.path), expected);
    }
}

TEST(IsProgramFile, OnlyAnExistingRegularFileIsAProgram) {
    // CreateDirectoryW makes only the last folder of a path, so the parent comes first.
    ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard", nullptr));
    ASSERT_TRUE(CreateDirectoryW(u"\\StorageCard\\App", nullptr));
    // The file stays empty: IsProgramFile reads attributes only, never the contents.
    HANDLE file = CreateFileW(u"\\StorageCard\\App\\App.exe", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(kvtshell::IsProgramFile(u"\\storagecard\\app\\APP.EXE"));
    // The folder exists, so only the directory attribute turns it down.
    EXPECT_FALSE(kvtshell::IsProgramFile(u"\\StorageCard\\App"));
    EXPECT_FALSE(kvtshell::IsProgramFile(u"\\StorageCard\\App\\Missing.exe"));
    EXPECT_FALSE(kvtshell::IsProgramFile(nullptr));
}

TEST(TahomaFont, HasTheLaunchersFace) {
    LOGFONTW font = kvtshell::TahomaFont(40);
    EXPECT_EQ(font.lfHeight, 40);
    // The call gives only a height, so 500 is the weight TahomaFont fills in by itself.
    EXPECT_EQ(font.lfWeight, 500);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfQuality, 5);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Tahoma");
}

}  // namespace
