// The drawing fixture with the slider and list test package on the unit
// root as well (images listed in ListTestSkin.txt).
#pragma once

#include <filesystem>

#include "SkinnedCtrlTest.h"

#define LIST_TEST_SKIN u"\\ListTest.KSkin"

// RGB555 values of the package's colours not in SkinTestKit.h.
constexpr WORD kNavy = 0x000F;    // 000080
constexpr WORD kMaroon = 0x3C00;  // 800000
constexpr WORD kForest = 0x01E0;  // 008000
constexpr WORD kOlive = 0x3DE0;   // 808000

class ListSkinTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        std::filesystem::copy_file(LIST_TEST_SKIN_FILE, PlatGetRoot() + "/ListTest.KSkin");
    }
};
