// The layers over the current page (the status bar, the vehicle alerts, the
// overlay page) closed and shown again by a script, over the build's modules
// and unit root.
#include <gtest/gtest.h>

#include <string>

#include "HostScript.h"
#include "UnitTest.h"

namespace {

const UINT kVolumeNumber = 4880;  // the overlay's volume bar: its number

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

// A layer's page line shows it over the current page, which stays.
TEST_F(UnitTest, APageLineForALayerLeavesTheCurrentPage) {
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    EXPECT_EQ(script.Run("page 240\nclose 0\npage 0\nexpect page 240\nclose 253\npage 253\nexpect page 240\n"), 0);
    EXPECT_TRUE(kit.Host().Page(KVT_STATUSBAR_PAGE)->m_bShowPage);
}

}  // namespace
