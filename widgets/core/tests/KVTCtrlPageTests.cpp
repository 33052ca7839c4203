// The seven text and state controls on a page in the host: the test page
// plug-in lays them out, the host draws the page, and its screenshot shows
// each of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

// One control of each class, texts in the fixed test face (characters 10
// pixels wide, 20 high), images from the controls' test skin: 1 red and 2
// green (40 x 20), 40 the digit glyph 0.
const char kLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Layout>
  <Ctrl id="101" class="KVTButtonEx" rect="20,20,100,40" images="1"/>
  <Ctrl id="102" class="KVTCheckBox" rect="20,100,200,40" images="1,2" texts="0" colors="0xFFFFFF">
    <Font face="KVT Test Fixed" height="20"/>
    <Msg cmd="0x301" wparam="1" lparam="0"/>
  </Ctrl>
  <Ctrl id="103" class="KVTLable" rect="20,180,200,40" texts="1" colors="0xFFFFFF" format="36">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
  <Ctrl id="104" class="KVTLcdLable" rect="400,20,200,60" texts="2" colors="0x00FFFF">
    <Msg cmd="0x404" wparam="40" lparam="0"/>
  </Ctrl>
  <Ctrl id="105" class="KVTScrollLable" rect="400,100,300,80" texts="3" colors="0xFFFFFF">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
  <Ctrl id="106" class="KVTImageLable" rect="400,200,100,20" images="40,2" texts="4"/>
  <Ctrl id="107" class="KVTListOne" rect="20,260,200,40" images="1" colors="0xFFFFFF" format="36">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
</Layout>
)";

const char16_t kTexts[] = u"0=Check\r\n1=Label\r\n2=8:8\r\n3=Scroll\r\n4=10\r\n";

COLORREF At(HDC hdc, int x, int y) { return GetPixel(hdc, x, y); }

// Cells of the test face along row y from x: '#' where a cell's first column
// differs from the background colour.
std::string Cells(HDC hdc, int x, int y, int nCells, COLORREF crBack) {
    std::string s;
    for (int i = 0; i < nCells; ++i) s += At(hdc, x + 10 * i, y) == crBack ? '.' : '#';
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

class CtrlPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", kLayout));
        ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TestPage.lng", kTexts));
        std::filesystem::copy_file(CTRL_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"TestPage.KSkin"));
        ASSERT_NE(m_kit.Load(u"KVTTestPage.dll"), nullptr);
    }

    CKVTPageKit m_kit{{u"CoreWidgets.dll"}};
};

TEST_F(CtrlPageTest, TheScreenshotShowsEachControl) {
    IKVTCtrlBase* pList = m_kit.Ctrl(107);
    ASSERT_NE(pList, nullptr);
    pList->BaseMsgEx(LSTONECMD_INSERT, reinterpret_cast<WPARAM>(u"Item"), -1);
    pList->BaseMsgEx(LSTONECMD_SELECT, 0, 0);
    m_kit.Host().Pump();

    std::string shot = PlatGetRoot() + "/CtrlPage.png";
    ASSERT_TRUE(m_kit.Host().Screenshot(shot));
    HBITMAP hShot = PlatLoadPicture(u"\\CtrlPage.png", nullptr);
    ASSERT_NE(hShot, nullptr);
    plat::MemoryDc dc(hShot, plat::MemoryDc::kTakeBitmap);
    HDC hdc = dc.Get();
    const COLORREF crBack = At(hdc, 790, 470);  // no control there

    // The animated button's image, centred.
    EXPECT_EQ(At(hdc, 50, 20), RGB(255, 0, 0));
    // The checked box shows record 1 at its left, its text beside it.
    EXPECT_EQ(At(hdc, 20, 110), RGB(0, 255, 0));
    EXPECT_EQ(Cells(hdc, 65, 120, 8, crBack), "#####");
    // The label's text.
    EXPECT_EQ(Cells(hdc, 20, 200, 8, crBack), "#####");
    // A lit segment of the LCD label's first 8, and none beside it.
    EXPECT_EQ(At(hdc, 410, 20), RGB(255, 255, 0));
    EXPECT_EQ(At(hdc, 410, 30), crBack);
    // The scrolling label's line from its top-left corner.
    EXPECT_EQ(Cells(hdc, 400, 110, 10, crBack), "######");
    // The image label's glyph 1 (green, 40 wide) then glyph 0, ending at its right edge.
    EXPECT_EQ(At(hdc, 470, 210), RGB(0, 255, 0));
    EXPECT_NE(At(hdc, 495, 210), RGB(0, 255, 0));
    EXPECT_NE(At(hdc, 495, 210), crBack);
    EXPECT_EQ(At(hdc, 449, 210), crBack);
    // The one-item list's item over its background.
    EXPECT_EQ(At(hdc, 21, 261), RGB(255, 0, 0));
    EXPECT_EQ(Cells(hdc, 25, 280, 8, RGB(255, 0, 0)), "####");

    if (const char* keep = getenv("KVT_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::string(keep) + "/CtrlPage.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
