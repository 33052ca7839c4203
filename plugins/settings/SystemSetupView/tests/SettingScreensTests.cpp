// The settings pages as a person sees them: on every sub page (the Wi-Fi
// page with its keyboard open too) each control that takes touches lies
// between the status bar's top strip (y 0-65) and its shortcut row (y 414
// on). (Controls over each other are the whole-unit crawl's to find.)
#include <string>

#include "KVTWifiDouble.h"
#include "SettingTestKit.h"
#include "WifiPage.h"

namespace {

const LONG kTopStripBottom = 65, kShortcutRowTop = 414;

// The shown controls of the settings pages that take touches (buttons,
// lists, sliders), with their rectangles.
std::vector<std::pair<UINT, RECT>> TouchableCtrls() {
    std::vector<std::pair<UINT, RECT>> found;
    for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(PAGEID_SYSTEMSETUP)) {
        RECT rc = {};
        pCtrl->GetWindowRect(&rc);
        if (!pCtrl->IsWindowVisible() || IsRectEmpty(&rc)) continue;
        plat::ComPtr<IKVTCtrlEvent> events;
        if (pCtrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid()) != S_OK || !events ||
            events->GetClassFlag() != 1)
            continue;
        found.push_back({pCtrl->GetDlgCtrlID(), rc});
    }
    return found;
}

std::string Text(UINT uID, const RECT& rc) {
    return std::to_string(uID) + " (" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ")-(" +
           std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + ")";
}

class SettingScreensTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        ASSERT_TRUE(kit.AddParser<CKVTWifiDouble>());
    }
    // The touchable controls the status bar covers.
    static std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        for (const auto& [uID, rc] : TouchableCtrls())
            if (rc.top < kTopStripBottom || rc.bottom > kShortcutRowTop)
                faults.push_back(Text(uID, rc) + " lies under the status bar");
        return faults;
    }
};

TEST_F(SettingScreensTest, EveryTouchableControlLiesClearOfTheStatusBar) {
    // (The sound page, 15, lays out from the sound page's "Audio.xml", which
    // page 18 shares: its field view is that page's to move.)
    const UINT kSubPages[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 17, 18, 20};
    ASSERT_NE(Load(u"SystemSetupView.dll", kSubPages[0]), nullptr);
    for (UINT uSubPageID : kSubPages) {
        SCOPED_TRACE(uSubPageID);
        Switch(uSubPageID);
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
    SCOPED_TRACE("the Wi-Fi keyboard");
    LISTWIFIITEMINFO secured = {};
    std::u16string(u"Office").copy(secured.tchName, 6);
    secured.nEncryption = 4;
    secured.nAuthMode = 7;
    kit.Parser<CKVTWifiDouble>()->SendEvent(WM_KVTWIFIINFO, WPARAM_WIFI_CARDSTATE, 1);
    kit.Parser<CKVTWifiDouble>()->SendEvent(WM_KVTWIFIINFO, WPARAM_WIFI_LISTITEM, reinterpret_cast<LPARAM>(&secured));
    Shown(IDC_WIFI_LIST)->BaseMsgEx(LSTCMD_SETSEL, 0, 0);
    root->DefWindowProcW(WM_COMMAND, IDC_WIFI_CONNECT, 0);
    ASSERT_TRUE(Visible(Shown(IDC_WIFIKB_BOARD)));
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
