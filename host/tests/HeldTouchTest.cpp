// A person holds a control while its page or sub page goes away, then
// touches again: the held control ends with its page and the unit still
// answers the next touch (it once waited on itself for good).
#include <gtest/gtest.h>

#include <vector>

#include "KVTFrameHost.h"
#include "KVTPageKit.h"
#include "UnitTest.h"

namespace {

const UINT kLauncher = 1;

// The centres of the controls of the page on screen a finger can press.
std::vector<POINT> PressablePoints(UINT uPage) {
    std::vector<POINT> points;
    for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(uPage)) {
        RECT rc{};
        if (!pCtrl->IsWindowVisible() || !pCtrl->IsWindowEnabled() || !pCtrl->GetWindowRect(&rc)) continue;
        points.push_back(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    return points;
}

TEST_F(UnitTest, AControlHeldWhileItsPageOrSubPageGoesAwayLeavesTheUnitTouchable) {
    // Each page that holds sub pages: the sub page held on and the one switched to.
    const struct {
        UINT uPage, uHeldSub, uNextSub;
    } cases[] = {{3, 1, 2}, {4, 1, 2}, {13, 2, 5}, {16, 2, 7}, {17, 1, 4}, {87, 2, 3}, {89, 3, 5}, {94, 3, 8}};
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    for (const auto& c : cases) {
        ASSERT_TRUE(host.ShowPage(c.uPage, c.uHeldSub)) << c.uPage;
        host.Pump();
        const std::vector<POINT> points = PressablePoints(c.uPage);
        ASSERT_FALSE(points.empty()) << c.uPage;
        for (const POINT& pt : points) {
            for (bool bSubPage : {true, false}) {
                SCOPED_TRACE(testing::Message() << "page " << c.uPage << " held at " << pt.x << "," << pt.y
                                                << (bSubPage ? " across a sub page" : " across a page"));
                ASSERT_TRUE(host.ShowPage(c.uPage, c.uHeldSub));
                host.Pump();
                host.TouchDown(pt.x, pt.y);
                host.Pump();
                if (bSubPage)
                    host.SwitchSubPage(c.uNextSub);
                else
                    host.ShowPage(kLauncher);
                host.Pump();
                // The next touch, where the finger comes down again.
                host.TouchDown(pt.x, pt.y);
                host.TouchUp(pt.x, pt.y);
                host.Pump();
            }
        }
    }
    ASSERT_TRUE(host.ShowPage(kLauncher));
    EXPECT_EQ(host.CurrentPageId(), kLauncher);
}

}  // namespace
