// The vehicle alert page's members the page itself never calls (the offset
// and position of the tips made next, the skin reload), on a page object of
// the test's own in the host's window, its parsers' doubles bound.
#include <gtest/gtest.h>

#include "KVTCanBusSetDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageKit.h"
#include "KVTRedrawCounter.h"
#include "KVTSyncDouble.h"
#include "../VehicleAlertView.h"

namespace {

constexpr UINT kOk = 0xC0D7;

class VehicleAlertMemberTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CanBusTip.KSkin", u"OKOverlayView.xml"}));
        kit.AddParser<CKVTCommDouble>();
        kit.AddParser<CKVTMcuCommDouble>();
        kit.AddParser<CKVTCanBusSetDouble>();
        kit.AddParser<CKVTCarBtDouble>();
        kit.AddParser<CKVTSyncDouble>();
        page.SetCallBackFunAndHWnd(nullptr, nullptr, kit.Host().Window());
        page.AddInterfacePointer(static_cast<ICtrlManger*>(&kit.Host().CtrlManager()), KVT_IFACE_CTRLMANAGER);
        page.InitPage();
    }
    LRESULT Request(const TIPSHOWINFO& tips, WPARAM mode = 1) {
        return page.WindowProc(WM_KVTCANBUSTIPINFO, mode, reinterpret_cast<LPARAM>(&tips));
    }
    Box OkBox() { return BoxOf(page.GetCtrl(kOk)); }

    CKVTPageKit kit;
    CKVTVehicleAlertView page;
};

TEST_F(VehicleAlertMemberTest, APositionOutsideTheThreeKeepsTheOneSet) {
    const TIPSHOWINFO atTwo{{0, 0, 1}, {0, 0, 22}};
    Request(TIPSHOWINFO{});  // the current position is 2 afterwards
    for (int pos : {3, -1, TIP_SLOTS + 100}) {
        page.SetLeftTopPoint(POINT{10, 20}, pos);
        Request(atTwo, 0);
        EXPECT_EQ(OkBox(), (Box{10 + 182, 20 + 136, 164, 52})) << pos;
    }
    page.SetLeftTopPoint(POINT{30, 40}, 0);
    Request(TIPSHOWINFO{{1, 0, 0}, {22, 0, 0}}, 0);
    EXPECT_EQ(OkBox(), (Box{30 + 182, 40 + 136, 164, 52}));
}

TEST_F(VehicleAlertMemberTest, WhileTheSkinReloadsEveryMessageIsDropped) {
    CKVTRedrawCounter redraws(kit.Host().Window());
    CKVTVehicleAlertView::m_bReloadSkinColor = 1;
    EXPECT_EQ(Request(TIPSHOWINFO{{1, 0, 0}, {22, 0, 0}}), 1);
    EXPECT_EQ(page.DefWindowProcW(WM_COMMAND, kOk, 0), 1);  // keys and commands are not messages of the dispatcher
    CKVTVehicleAlertView::m_bReloadSkinColor = 0;
    EXPECT_EQ(page.GetCtrl(kOk), nullptr);
    EXPECT_EQ(redraws.Count(), 1);

    Request(TIPSHOWINFO{{1, 0, 0}, {22, 0, 0}});
    ASSERT_NE(page.GetCtrl(kOk), nullptr);
    kit.Parser<CKVTMcuCommDouble>()->ClearCalls();
    page.ReLoadingSkinColor(0);
    EXPECT_EQ(CKVTVehicleAlertView::m_bReloadSkinColor, 0);
    EXPECT_EQ(page.GetCtrl(kOk), nullptr);
    EXPECT_EQ(kit.Parser<CKVTMcuCommDouble>()->Calls(), (std::vector<ParserCall>{{"RequestInfo", {244}}}));
    // The lists were emptied with the controls: hiding the tip touches none.
    EXPECT_EQ(Request(TIPSHOWINFO{}), 1);
}

}  // namespace
