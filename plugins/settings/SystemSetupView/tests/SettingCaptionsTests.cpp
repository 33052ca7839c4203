// The captions and titles the settings pages show, read from the language
// files the build ships: each control shows the text its number names there
// (a caption moved to another control, or two swapped, shows another's), and
// each page hands the status bar its title's file and number.
#include "GpsMonitorPage.h"
#include "KVTHeadRecorder.h"
#include "KVTWifiDouble.h"
#include "NetWorkIds.h"
#include "SettingTestKit.h"
#include "SystemSetPage.h"
#include "TimeSetPage.h"
#include "TriColorLightSetPage.h"
#include "WifiPage.h"

namespace {

struct Caption {
    UINT uCtrlID;
    const char16_t* file;
    int nText;
};

struct PageCaptions {
    const char* name;
    UINT uSubPageID;
    std::vector<Caption> captions;
};

class SettingCaptionsTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        ASSERT_TRUE(kit.AddParser<CKVTWifiDouble>());
    }
};

TEST_F(SettingCaptionsTest, EachControlShowsItsTextOfTheShippedLanguageFile) {
    const char16_t* kSettings = u"SettingLang.lng";
    const char16_t* kNetwork = u"IE.lng";
    const PageCaptions pages[] = {
        {"system",
         1,
         {{IDC_SYSSET_SWITCH1_LABLE, kSettings, 19},
          {IDC_SYSSET_SWITCH0_LABLE, kSettings, 20},
          {IDC_SYSSET_SWITCH3_LABLE, kSettings, 21},
          {IDC_SYSSET_SWITCH2_LABLE, kSettings, 22},
          {IDC_SYSSET_SWITCH4_LABLE, kSettings, 23},
          {IDC_SYSSET_SWITCH9_LABLE, kSettings, 66},
          {IDC_SYSSET_PRESET_RED, kSettings, 69},
          {IDC_SYSSET_PRESET_BLUE, kSettings, 70},
          {IDC_SYSSET_PRESET_GREEN, kSettings, 68},
          {IDC_SYSSET_PRESET_CYAN, kSettings, 71}}},
        {"date and time",
         7,
         {{IDC_SETTING_TIMESWITCH1, kSettings, 24},
          {IDC_SETTING_TIMESWITCH2, kSettings, 25},
          {IDC_SETTING_TIMESWITCH3, kSettings, 26},
          {IDC_SETTING_TIMESWITCH4, kSettings, 74}}},
        {"tri-colour light",
         10,
         {{IDC_LIGHTSET_CAPTION1, kSettings, 68},
          {IDC_LIGHTSET_CAPTION2, kSettings, 70},
          {IDC_LIGHTSET_CAPTION3, kSettings, 69}}},
        {"3G network", 18, {{IDC_3G_OK, kNetwork, 6}}},
        {"Wi-Fi", 20, {{IDC_WIFI_COMMAND2, kNetwork, 8}, {IDC_WIFI_CONNECT, kNetwork, 9}, {IDC_WIFI_FORGET, kNetwork, 21}}},
    };
    ASSERT_NE(Load(u"SystemSetupView.dll", 1), nullptr);
    for (const PageCaptions& page : pages) {
        SCOPED_TRACE(page.name);
        Switch(page.uSubPageID);
        for (const Caption& c : page.captions) {
            SCOPED_TRACE(c.uCtrlID);
            const std::u16string shipped = root->GetLanguageFileText(c.file, c.nText);
            ASSERT_FALSE(shipped.empty()) << "text " << c.nText << " is in the shipped file";
            EXPECT_EQ(CKVTPageKit::TextOf(Shown(c.uCtrlID)), shipped);
        }
    }
}

// The titles a sub page hands the status bar as it is built and shown (after
// a page that sets none on closing): the settings' own (SettingLang.lng 67),
// the GPS monitor's the launcher's name of the settings; the sound,
// shortcut-key, 3G and Wi-Fi pages set none.
TEST_F(SettingCaptionsTest, EachPageHandsTheStatusBarItsTitleOfTheShippedLanguageFile) {
    const std::string kSettings = PlatToUtf8(SETTING_LANGUAGE) + " " + std::to_string(SETTING_TITLE_TEXT);
    const std::string kMonitor =
        PlatToUtf8(SETTING_MONITOR_TITLE_LANGUAGE) + " " + std::to_string(SETTING_MONITOR_TITLE_TEXT);
    const struct {
        UINT uSubPageID;
        std::string title;  // empty: none
    } pages[] = {
        {1, kSettings},  {3, kSettings},  {4, kSettings},  {5, kSettings}, {6, kMonitor},
        {7, kSettings},  {8, kSettings},  {9, kSettings},  {10, kSettings}, {12, kSettings},
        {13, kSettings}, {14, kSettings}, {15, ""},        {17, ""},        {18, ""},
        {20, ""},
    };
    ASSERT_NE(Load(u"SystemSetupView.dll", 1), nullptr);
    CHeadRecorder head;
    root->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    for (const auto& page : pages) {
        SCOPED_TRACE(page.uSubPageID);
        Switch(page.uSubPageID == 15 ? 17 : 15);  // sets no title, closing or not
        head.titles.clear();
        Switch(page.uSubPageID);
        if (page.title.empty()) {
            EXPECT_TRUE(head.titles.empty());
            continue;
        }
        ASSERT_FALSE(head.titles.empty());
        for (const std::string& title : head.titles) EXPECT_EQ(title, page.title);
    }
    // The titles' texts are in the files the build ships.
    for (auto [file, nText] : {std::pair{SETTING_LANGUAGE, SETTING_TITLE_TEXT},
                               std::pair{SETTING_MONITOR_TITLE_LANGUAGE, SETTING_MONITOR_TITLE_TEXT}}) {
        EXPECT_FALSE(root->GetLanguageFileText(file, nText).empty()) << PlatToUtf8(file) << " " << nText;
    }
}

// A sub page names itself only as it shows: hidden for another sub page, or
// as the settings close for another page (whose own title, or none, must
// stand), it hands the status bar no title.
TEST_F(SettingCaptionsTest, ASubPageHandsTheStatusBarNoTitleAsItHides) {
    const UINT kTitled[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
    ASSERT_NE(Load(u"SystemSetupView.dll", 1), nullptr);
    CHeadRecorder head;
    root->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    for (UINT uSubPageID : kTitled) {
        SCOPED_TRACE(uSubPageID);
        Switch(uSubPageID);
        head.titles.clear();
        Switch(15);  // the sound page sets none
        EXPECT_TRUE(head.titles.empty()) << head.titles.front();
    }
    Switch(6);
    head.titles.clear();
    root->ClosePage();
    root = nullptr;
    EXPECT_TRUE(head.titles.empty()) << head.titles.front();
}

}  // namespace
