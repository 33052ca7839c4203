// The image controls on a page shown by the host, headless: the page's
// layout names them, the host's screenshot shows them.
#include <gtest/gtest.h>

#include <filesystem>

#include "KVTPageKit.h"
#include "SkinTestKit.h"
#include "TestPage.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const char kLayout[] = R"(<Layout skin="ImageTest.KSkin" language="TestPage.lng">
  <Ctrl id="10" class="KVTPicture" rect="0,0,100,100" images="5"/>
  <Ctrl id="11" class="KVTTextCtrl" rect="200,0,200,40" texts="0" colors="0x0000FF">
    <Font face="KVT Test Fixed" height="20"/>
  </Ctrl>
  <Ctrl id="12" class="CKVTStretchImage" rect="400,100,100,60" images="4"/>
</Layout>)";

TEST(ImagePage, TheHostShowsPictureTextAndStretchedImage) {
    CKVTPageKit kit;
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", kLayout));
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TestPage.lng", u"0=Hello\r\n"));
    std::filesystem::copy_file(IMAGE_TEST_SKIN_FILE, CKVTPageKit::HostPathOf(u"ImageTest.KSkin"));
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    ASSERT_NE(kit.Ctrl(10), nullptr);
    ASSERT_NE(kit.Ctrl(11), nullptr);
    ASSERT_NE(kit.Ctrl(12), nullptr);

    std::string png = PlatGetRoot() + "/screen.png";
    ASSERT_TRUE(kit.Host().Screenshot(png));
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {10, 50, RGB(255, 0, 0)},   {90, 50, RGB(0, 255, 0)},      // the picture: red left, green right
        {276, 12, RGB(255, 0, 0)},  {280, 25, RGB(255, 0, 0)},     // "Hello" centred, in red ink
        {200, 12, RGB(0, 0, 0)},                                    // no ink beside it
        {410, 110, RGB(255, 0, 0)}, {490, 110, RGB(0, 255, 0)},    // the four quadrants
        {410, 150, RGB(0, 0, 255)}, {490, 150, RGB(255, 255, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelOfPng(png, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

}  // namespace
