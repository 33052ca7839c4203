// Buttons.cfg, the launcher's button-order file, on a page object of the
// plug-in's class made here (the file's reader is the page's own).
#include <gtest/gtest.h>

#include <string>

#include "KVTPageKit.h"
#include "MenuView.h"
#include "plat/Testing.h"

namespace {

// Checks the button-order file by a round trip through the page's own writer and reader, and by
// bytes written straight to the unit's file system. The fixture sets up a page for each of the two
// flash folders. A test then builds a launcher from an enable record, saves it, and compares the
// bytes or the rows read back. Build must come before a save, since the saved rows are those of
// the current launcher buttons.
class CButtonsPage : public CKVTMenuView {
public:
    using CKVTMenuView::ReadBtnCfg;
    // The launcher built with the functions of the enable record.
    void Build(const FUNCENABLEINFO& functions) {
        // After the first enable record the page takes one only while this flag is set, so a
        // second Build depends on it.
        m_bReloadingCtrls = 1;
        WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&functions));
    }
};

class ButtonsFileTest : public ::testing::TestWithParam<const char16_t*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"MenuView.Xml", u"LauncherLang.lng", u"MenuView.KSkin"}));
        ASSERT_TRUE(CreateDirectoryW(GetParam(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(m_folder.c_str(), nullptr));
        m_page.SetCallBackFunAndHWnd(nullptr, nullptr, m_kit.Host().Window());
        m_page.InitPage();
    }
    std::u16string File() const { return m_folder + u"\\Buttons.cfg"; }

    // Declared before the page, so the host outlives it on destruction.
    CKVTPageKit m_kit{{u"CoreWidgets.dll"}};
    std::u16string m_folder = std::u16string(GetParam()) + u"\\$KVT$";
    CButtonsPage m_page;
};

// The flash folder is "\KVTFlash" when it exists, else "\NANDFlash".
INSTANTIATE_TEST_SUITE_P(Flash, ButtonsFileTest, ::testing::Values(u"\\KVTFlash", u"\\NANDFlash"));

TEST_P(ButtonsFileTest, SavesTheRowsOfTheLauncherButtons) {
    m_page.Build({(1u << 6) | (1u << 5), {0, 0, 0, 0}, 1});  // 267 and 268: rows 3 and 4
    EXPECT_EQ(m_page.SaveBtnCfg(), 1);
    // Little-endian 32-bit values: the count 2, then rows 3 and 4, 12 bytes in all.
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(File()), std::string("\x02\0\0\0\x03\0\0\0\x04\0\0\0", 12));
    int count = 0, rows[MENU_ROWS] = {};
    EXPECT_EQ(m_page.ReadBtnCfg(count, rows), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rows[0], 3);
    EXPECT_EQ(rows[1], 4);

    m_page.Build({0, {0, 0, 0, 0}, 1});
    EXPECT_EQ(m_page.SaveBtnCfg(), 0);
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(File()), std::string("\0\0\0\0", 4));
}

TEST_P(ButtonsFileTest, ABadFileReadsNoRow) {
    // The first case holds all 47 rows it announces, so only the limit of 46 can refuse it;
    // "short" announces two rows but holds one.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count 47", std::string("\x2F\0\0\0", 4) + std::string(47 * 4, '\x01')},
        {"count -1", std::string("\xFF\xFF\xFF\xFF", 4) + std::string(8, '\x01')},
        {"short", std::string("\x02\0\0\0\x03\0\0\0", 8)},
        {"no count", std::string("\x02\0", 2)},
    };
    for (const Case& c : cases) {
        CKVTPageKit::WriteUnitFile(File(), c.bytes);
        // One element beyond the limit, so a 47th row would show up here.
        int count = 0, rows[MENU_ROWS + 1] = {};
        EXPECT_EQ(m_page.ReadBtnCfg(count, rows), 0) << c.what;
        for (int row : rows) EXPECT_EQ(row, 0) << c.what;
    }
    DeleteFileW(File().c_str());
    int count = 0, rows[MENU_ROWS] = {};
    EXPECT_EQ(m_page.ReadBtnCfg(count, rows), 0);
}

TEST_P(ButtonsFileTest, AFullVolumeKeepsTheOldFile) {
    m_page.Build({1u << 6, {0, 0, 0, 0}, 1});
    ASSERT_EQ(m_page.SaveBtnCfg(), 1);
    std::string before = CKVTPageKit::UnitFileBytes(File());
    m_page.Build({(1u << 6) | (1u << 5), {0, 0, 0, 0}, 1});
    // The two-button file needs 12 bytes, more than the 4 left.
    PlatSetFreeSpace(GetParam(), 4);
    EXPECT_EQ(m_page.SaveBtnCfg(), 0);
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(File()), before);
}

}  // namespace
