// The page test kit's own services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "TestPage.h"
#include "plat/Testing.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PageKit, BuiltFilesAreCopiedIntoTheTestsProgramFolder) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"ScreenPage.xml", u"Pingbao.lng"}));
    for (const char* name : {"ScreenPage.xml", "Pingbao.lng"}) {
        std::string copy = Bytes(CKVTPageKit::HostPathOf(PlatFromUtf8(name)));
        EXPECT_FALSE(copy.empty()) << name;
        EXPECT_EQ(copy, Bytes(std::string(KVT_PROGRAM_FILES) + "/" + name)) << name;
    }
    EXPECT_FALSE(CKVTPageKit::InstallBuiltFiles({u"NoSuchPage.xml"}));
}

// A unit file is written with the folders it needs and read back; one that
// is not there reads empty. A list file is each entry in "$|$", CR LF after.
TEST(PageKit, UnitFilesAreWrittenWithTheirFoldersAndReadBack) {
    const std::u16string path = u"\\KVTFlash\\$KVT$\\Logo.cfg";
    const std::string bytes = CKVTPageKit::ListFileBytes({u"7", u""});
    EXPECT_EQ(bytes, std::string("$\0|\0$\0" "7\0$\0|\0$\0\r\0\n\0" "$\0|\0$\0$\0|\0$\0\r\0\n\0", 34));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(path, bytes));
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(u"\\kvtflash\\$kvt$\\LOGO.CFG"), bytes);
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(u"\\KVTFlash\\None.cfg"), std::string());
}

// A plug-in opened by itself answers through its entry points; a module
// that is missing, or exports neither, is not open and makes no page.
TEST(PageKit, APagePluginOpenedByItselfAnswersThroughItsEntryPoints) {
    {
        CKVTPagePlugin plugin(u"KVTTestPage.dll");
        ASSERT_TRUE(plugin.IsOpen());
        EXPECT_EQ(plugin.PageId(), TESTPAGE_ID);
        CKVTPage* page = nullptr;
        EXPECT_EQ(plugin.CreatePage(&page, 2), KVT_PAGE_CREATED);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_uSubPageID, 2u);
        page->ClosePage();
    }
    for (const char16_t* name : {u"KVTTestCtrls.dll", u"NoSuchPage.dll"}) {
        SCOPED_TRACE(PlatToUtf8(name));
        CKVTPagePlugin plugin(name);
        EXPECT_FALSE(plugin.IsOpen());
        EXPECT_EQ(plugin.PageId(), -1);
        CKVTPage* page = nullptr;
        EXPECT_EQ(plugin.CreatePage(&page, 1), -1);
        EXPECT_EQ(page, nullptr);
    }
}

// The control checks read the control, by id on the kit's page or given; a
// control that is not there is neither shown nor enabled and has no place.
TEST(PageKit, ControlChecksReadTheControlAndAMissingOneIsNeitherShownNorEnabled) {
    CKVTPageKit kit({u"KVTTestCtrls.dll"});
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    IKVTCtrlBase* button = kit.Ctrl(TESTPAGE_FALLBACK_ID);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(kit.Visible(TESTPAGE_FALLBACK_ID));
    EXPECT_TRUE(kit.Enabled(TESTPAGE_FALLBACK_ID));
    EXPECT_EQ(kit.BoxOf(TESTPAGE_FALLBACK_ID), (Box{0, 0, 50, 50}));
    button->ShowWindow(SW_HIDE);
    button->EnableWindow(FALSE);
    button->MoveWindow(5, 6, 70, 80);
    EXPECT_FALSE(Visible(button));
    EXPECT_FALSE(Enabled(button));
    EXPECT_EQ(BoxOf(button), (Box{5, 6, 70, 80}));
    EXPECT_FALSE(kit.Visible(TESTPAGE_FALLBACK_ID + 1));
    EXPECT_FALSE(kit.Enabled(TESTPAGE_FALLBACK_ID + 1));
    EXPECT_EQ(kit.BoxOf(TESTPAGE_FALLBACK_ID + 1), (Box{0, 0, 0, 0}));
}

// A screen that could not be read passes no check, not even "another colour
// than c".
TEST(PageKit, AScreenThatCannotBeReadFailsEveryCheck) {
    CKVTScreen screen(PlatGetRoot() + "/no-such.png");
    EXPECT_FALSE(screen.Read());
    EXPECT_EQ(screen.At(0, 0), CLR_INVALID);
    EXPECT_FALSE(screen.Near(0, 0, CLR_INVALID));
    EXPECT_FALSE(screen.InkIn(0, 0, 800, 480, RGB(0, 0, 0)));
    EXPECT_FALSE(screen.OtherThan(0, 0, 800, 480, RGB(0, 0, 0)));
    EXPECT_EQ(CKVTPageKit::PixelOfPng(PlatGetRoot() + "/no-such.png", 0, 0), CLR_INVALID);
}

}  // namespace
