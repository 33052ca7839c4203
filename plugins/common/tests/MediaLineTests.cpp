// The media line's routes: media messages handed to a page's handler by the
// current source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTMediaLine.h"

namespace {

// A page with two handlers that note what reaches them.
struct CRoutedPage {
    void OnDisc(UINT uCode, LPARAM lParam) {
        calls.push_back("disc " + std::to_string(uCode) + " " + std::to_string(lParam));
    }
    void OnIpod(UINT uCode, LPARAM) { calls.push_back("ipod " + std::to_string(uCode)); }
    std::vector<std::string> calls;
};

const UINT kDiscMsg = 0xA001, kIpodMsg = 0xA002, kOtherMsg = 0xA003;

// The disc for sources 2-4; the iPod for 5 and, by a second route, 28.
const kvtpage::MediaRoute<CRoutedPage> kRoutes[] = {
    {kDiscMsg, 2, 4, &CRoutedPage::OnDisc},
    {kIpodMsg, 5, 5, &CRoutedPage::OnIpod},
    {kIpodMsg, 28, 28, &CRoutedPage::OnIpod},
};

TEST(MediaLine, AMessageReachesTheHandlerOfItsRouteOnlyWhileTheSourceIsInIt) {
    struct Case {
        int source;
        UINT msg;
        std::vector<std::string> calls;
    } cases[] = {
        {2, kDiscMsg, {"disc 7 9"}},  {4, kDiscMsg, {"disc 7 9"}}, {1, kDiscMsg, {}},  {5, kDiscMsg, {}},
        {5, kIpodMsg, {"ipod 7"}},    {28, kIpodMsg, {"ipod 7"}},  {6, kIpodMsg, {}},  {3, kOtherMsg, {}},
    };
    for (const Case& c : cases) {
        CRoutedPage page;
        kvtpage::RouteMediaMessage(page, kRoutes, c.source, c.msg, 7, 9);
        EXPECT_EQ(page.calls, c.calls) << c.source << " " << c.msg;
    }
}

}  // namespace
