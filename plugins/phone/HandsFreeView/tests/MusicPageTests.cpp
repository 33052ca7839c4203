// The Bluetooth music page: what it asks for, its keys, the picture that
// follows the music state and its animation timer on the host window.
#include <algorithm>
#include <string>
#include <vector>

#include "HandsFreeTestKit.h"
#include "HandsFreeView.h"

namespace {

const UINT kPicture = 5152;
const int kAnimation[] = {245, 246, 247, 244};

int s_foreignTicks = 0;
void CALLBACK ForeignTimer(HWND, UINT, UINT_PTR, DWORD) { ++s_foreignTicks; }

}  // namespace

class MusicTest : public HandsFreeSubPageTest {
protected:
    MusicTest() : HandsFreeSubPageTest(8, u"MusicPage.xml") {}
    // The picture made as a button of the test control library, which
    // records the images it loads.
    void BeforeLoad() override { ASSERT_TRUE(PicturesAsButtons(u"MusicPage.xml", {kPicture})); }
    int Image() const {
        const TestCtrlRecord* record = RecordOf(m_page, kPicture);
        return record && record->images.size() == 1 ? record->images[0] : -1;
    }
    long Loads() const {
        const TestCtrlRecord* record = RecordOf(m_page, kPicture);
        return std::count_if(record->calls.begin(), record->calls.end(),
                             [](const std::string& c) { return c.rfind("LoadImage", 0) == 0; });
    }
    // The step of the animation an image is, -1 for none.
    static int Step(int image) {
        const int* at = std::find(std::begin(kAnimation), std::end(kAnimation), image);
        return at == std::end(kAnimation) ? -1 : static_cast<int>(at - std::begin(kAnimation));
    }
    // The images of the next n ticks.
    std::vector<int> Ticks(int n) {
        std::vector<int> images;
        for (int i = 0; i < n; ++i) {
            m_kit.Advance(500);
            images.push_back(Image());
        }
        return images;
    }
};

// Shown, the page names itself to the parser and asks for the music state
// only; its four keys go to the parser; the header buttons are hidden.
TEST_F(MusicTest, AsksForTheMusicStateAndSendsItsKeys) {
    CKVTRecordingParser* parser = ParserOf(m_page);
    ASSERT_NE(parser, nullptr);
    const std::vector<ParserCall> calls = parser->Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], (ParserCall{"SetCurSubPage", {8}}));
    EXPECT_EQ(calls.back(), (ParserCall{"RequestInfo", {WPARAM_BT_A2DPSTATE}}));
    EXPECT_FALSE(Enabled(m_page->GetCtrl(handsfree::kTabMusic)));
    EXPECT_FALSE(Shown(handsfree::kTopSetting));
    ClearParserCalls();
    for (UINT id : {5153u, 5154u, 5155u, 5156u}) Press(id, BTNSTATE_PRESSED);
    std::vector<long long> keys;
    for (const ParserCall& c : ParserCalls("OnKeyDown")) keys.push_back(c.args.at(0));
    EXPECT_EQ(keys, (std::vector<long long>{160, 161, 162, 163}));
}

// The music state as a table: what the picture shows and whether the
// animation runs after two reports.
TEST_F(MusicTest, ThePictureFollowsTheMusicState) {
    struct Case {
        int first, second;
        int image;     // after the second report
        bool running;  // the next tick steps the picture
    };
    const Case cases[] = {{3, 3, 244, true}, {3, 2, 247, false}, {3, 7, 244, false}, {2, 5, 244, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        Send(WPARAM_BT_A2DPSTATE, c.first);
        const long loads = Loads();
        Send(WPARAM_BT_A2DPSTATE, c.second);
        EXPECT_EQ(Loads(), loads + 1);  // the second report loads its image too
        EXPECT_EQ(Image(), c.image);
        m_kit.Advance(500);
        // A running animation loads its next frame (which frame depends on
        // where the last run stopped: it may be this one again); a stopped
        // one keeps the picture.
        EXPECT_EQ(Loads(), loads + (c.running ? 2 : 1));  // one timer only
        if (!c.running) { EXPECT_EQ(Image(), c.image); }
        Send(WPARAM_BT_A2DPSTATE, 0);
    }
}

// Four ticks of a run step through the four images and come back to where
// they started; a new run goes on where the last one stopped.
TEST_F(MusicTest, TheAnimationCyclesAndANewRunContinues) {
    Send(WPARAM_BT_A2DPSTATE, 3);
    const std::vector<int> run = Ticks(5);
    for (size_t i = 1; i < run.size(); ++i) EXPECT_EQ(Step(run[i]), (Step(run[i - 1]) + 1) % 4) << i;
    EXPECT_EQ(run[4], run[0]);
    Send(WPARAM_BT_A2DPSTATE, 2);
    Send(WPARAM_BT_A2DPSTATE, 3);
    EXPECT_EQ(Image(), 244);
    EXPECT_EQ(Step(Ticks(1)[0]), (Step(run[4]) + 1) % 4);
}

// Without the picture code 14 does nothing: no image, no timer.
TEST_F(MusicTest, WithoutThePictureTheStateDoesNothing) {
    m_page->DeleteCtrl(kPicture);
    ASSERT_EQ(m_page->GetCtrl(kPicture), nullptr);
    Send(WPARAM_BT_A2DPSTATE, 3);
    m_kit.Advance(1000);
    Send(WPARAM_BT_A2DPSTATE, 2);
}

// The animation's timer is the page's own on the host window: another
// page's timer of id 1 there keeps running while the animation starts and
// stops, and the page deleted while animating (code 250) gets no tick.
TEST_F(MusicTest, TheAnimationTimerIsThePagesOwn) {
    s_foreignTicks = 0;
    const HWND window = m_kit.Host().Window();
    ASSERT_EQ(SetTimer(window, 1, 500, ForeignTimer), 1u);
    Send(WPARAM_BT_A2DPSTATE, 3);
    m_kit.Advance(1000);
    Send(WPARAM_BT_A2DPSTATE, 2);
    m_kit.Advance(1000);
    EXPECT_EQ(s_foreignTicks, 4);
    Send(WPARAM_BT_A2DPSTATE, 3);
    ASSERT_TRUE(m_kit.Host().Comm().SetItem(WPARAM_COMM_SKINCOLOR, 1));
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    m_kit.Advance(1000);
    EXPECT_EQ(s_foreignTicks, 6);
    KillTimer(window, 1);
}
