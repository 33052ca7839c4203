// The rear-seat page in the host with the core and image controls and the
// rear-seat parser's double: binding before any control, the requests, the
// source list and its paging, the tab layout, the output sources, the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "KVTRearSeatDouble.h"

namespace {

const UINT kOut1Tab = 5685, kOut2Tab = 5686, kOut1Label = 5688, kOut2Label = 5689, kLine = 5761;
const UINT kPrev = 5666, kNext = 5667, kSlider = 5684, kPicture = 5696;

// Mask bits and the buttons they make, in table order.
struct Source {
    int nBit;
    UINT uCtrlID;
    int nRow;
};
const Source kRow0{17, 5680, 0}, kRow1{12, 5633, 1}, kRow3{7, 5641, 3}, kRow4{6, 5643, 4}, kRow5{5, 5644, 5},
    kRow7{0, 5672, 7}, kRow8{2, 5648, 8}, kRow9{11, 5673, 9}, kRow10{1, 5646, 10}, kRow14{15, 5639, 14},
    kRow16{14, 5679, 16}, kRow20{25, 5691, 20};

DWORD MaskOf(const std::vector<Source>& sources) {
    DWORD mask = 0;
    for (const Source& s : sources) mask |= 1u << s.nBit;
    return mask;
}
const std::vector<Source> kSeven = {kRow0, kRow1, kRow3, kRow4, kRow5, kRow7, kRow8};

class RearSeatTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"LauncherLang.lng", u"rearPage.KSkin"})); }
    void TearDown() override {
        if (m_page && kvtframe::IsLivePage(m_page)) delete m_page;
    }
    CKVTPage* Load(UINT sub = 1, bool parser = true) {
        if (parser) m_kit.AddParser<CKVTRearSeatDouble>();
        m_page = m_kit.Load(u"RearSeatView.dll", sub);
        return m_page;
    }
    CKVTRearSeatDouble* Parser() { return m_kit.Parser<CKVTRearSeatDouble>(); }
    void Mask(DWORD mask, BYTE twoOutputs = 1) {
        REARSEATSOURCEMASK record = {};
        record.dwMask = mask;
        record.bySecondOutput = twoOutputs;
        m_page->WindowProc(WM_KVTREARSEATINFO, WPARAM_REARSEAT_SOURCEMASK, reinterpret_cast<LPARAM>(&record));
    }
    void Out(BYTE out1, BYTE out2) {
        REARSEATOUTSOURCE record = {out1, out2};
        m_page->WindowProc(WM_KVTREARSEATINFO, WPARAM_REARSEAT_OUTSOURCE, reinterpret_cast<LPARAM>(&record));
    }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::vector<UINT> VisibleOf(const std::vector<Source>& sources) {
        std::vector<UINT> shown;
        for (const Source& s : sources)
            if (Visible(Ctrl(s.uCtrlID))) shown.push_back(s.uCtrlID);
        return shown;
    }
    std::vector<int> SliderRange() {
        int lo = -1, hi = -1;
        Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        return {lo, hi};
    }
    int SliderPos() {
        int pos = -1;
        Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    }
    std::vector<ParserCall> CallsNamed(const std::string& name) { return Parser()->Calls(name); }

    CKVTPageKit m_kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* m_page = nullptr;
};

TEST_F(RearSeatTest, WithoutTheParserInitPageFailsBeforeAnyControl) {
    ASSERT_NE(Load(1, false), nullptr);
    EXPECT_FALSE(m_page->InitPage());
    EXPECT_EQ(Ctrl(kOut1Tab), nullptr);
    // Keys are dropped, and still answered.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kOut1Tab, BTNSTATE_PRESSED), 1);
}

TEST_F(RearSeatTest, BindsThenAsksForTheMaskThenTheOutputs) {
    ASSERT_NE(Load(), nullptr);
    std::vector<ParserCall> requests = CallsNamed("RequestInfo");
    // (Showing the page as sub page 1 asks for the outputs once more.)
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].args, std::vector<long long>{WPARAM_REARSEAT_SOURCEMASK});
    EXPECT_EQ(requests[1].args, std::vector<long long>{WPARAM_REARSEAT_OUTSOURCE});
    EXPECT_EQ(Ctrl(kOut1Tab), nullptr);  // nothing before the first mask
    // Outputs before the mask change nothing and do no harm.
    Out(3, 5);
    EXPECT_EQ(Ctrl(kOut1Label), nullptr);
}

// A second InitPage lets go of the first parser object (unregistered first)
// and binds a new one.
TEST_F(RearSeatTest, ASecondInitPageUnregistersTheOldParser) {
    ASSERT_NE(Load(), nullptr);
    CKVTRearSeatDouble* first = Parser();
    first->AddRef();
    ASSERT_TRUE(m_page->InitPage());
    std::vector<ParserCall> calls = first->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "UnregisterCallBack");
    EXPECT_NE(Parser(), first);
    first->Release();
}

TEST_F(RearSeatTest, MaskBitsMakeTheRowsOfTheList) {
    ASSERT_NE(Load(), nullptr);
    // Bit i makes row i of the list; bits on empty rows make nothing.
    Mask(MaskOf({kRow9, kRow10, kRow20}) | (1u << 23) | (1u << 18));
    for (const Source& s : {kRow9, kRow10, kRow20}) EXPECT_TRUE(Visible(Ctrl(s.uCtrlID))) << s.uCtrlID;
    EXPECT_TRUE(Visible(Ctrl(kPicture + 9)));
    EXPECT_EQ(Ctrl(0), nullptr);
    // Buttons go down the list in table order.
    EXPECT_EQ(BoxOf(Ctrl(kRow9.uCtrlID)).y, 65);
    EXPECT_EQ(BoxOf(Ctrl(kRow10.uCtrlID)).y, 122);
    EXPECT_EQ(BoxOf(Ctrl(kRow20.uCtrlID)).y, 179);
    // Captions from the launcher's language file.
    EXPECT_EQ(m_kit.Text(kRow10.uCtrlID), u"iPod");
}

TEST_F(RearSeatTest, SevenSourcesGiveTwoScreens) {
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf(kSeven));
    std::vector<Source> first(kSeven.begin(), kSeven.begin() + 6);
    std::vector<UINT> firstIds;
    for (const Source& s : first) firstIds.push_back(s.uCtrlID);
    EXPECT_EQ(VisibleOf(kSeven), firstIds);
    EXPECT_FALSE(Enabled(Ctrl(kPrev)));
    EXPECT_TRUE(Enabled(Ctrl(kNext)));
    EXPECT_EQ(SliderRange(), (std::vector<int>{0, 1}));

    m_kit.Send(WM_COMMAND, kNext, 0);
    EXPECT_EQ(VisibleOf(kSeven), std::vector<UINT>{kRow8.uCtrlID});
    EXPECT_TRUE(Visible(Ctrl(kPicture + kRow8.nRow)));
    EXPECT_FALSE(Visible(Ctrl(kPicture + kRow0.nRow)));
    EXPECT_TRUE(Enabled(Ctrl(kPrev)));
    EXPECT_FALSE(Enabled(Ctrl(kNext)));
    EXPECT_EQ(SliderPos(), 1);
    m_kit.Send(WM_COMMAND, kNext, 0);  // no third screen
    EXPECT_EQ(SliderPos(), 1);
    m_kit.Send(WM_COMMAND, kPrev, 0);
    EXPECT_EQ(VisibleOf(kSeven), firstIds);
}

// The slider only shows the list's screen: a touch on it moves nothing, the
// paging buttons move it.
TEST_F(RearSeatTest, TheSliderOnlyShowsTheScreenShown) {
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf(kSeven));
    EXPECT_FALSE(Enabled(Ctrl(kSlider)));
    const Box box = BoxOf(Ctrl(kSlider));
    m_kit.Touch(box.x + box.w / 2, box.y + box.h - 2);
    m_kit.Advance(300);
    EXPECT_EQ(SliderPos(), 0);
    EXPECT_TRUE(Visible(Ctrl(kRow0.uCtrlID)));
    m_kit.Send(WM_COMMAND, kNext, 0);
    EXPECT_EQ(SliderPos(), 1);
}

// One screen: both paging keys shown and disabled, neither leads anywhere.
TEST_F(RearSeatTest, OneScreenDisablesBothPagingKeys) {
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf({kRow0, kRow1}));
    EXPECT_TRUE(Visible(Ctrl(kPrev)));
    EXPECT_FALSE(Enabled(Ctrl(kPrev)));
    EXPECT_TRUE(Visible(Ctrl(kNext)));
    EXPECT_FALSE(Enabled(Ctrl(kNext)));
    m_kit.Send(WM_COMMAND, kNext, 0);
    EXPECT_EQ(VisibleOf({kRow0, kRow1}), (std::vector<UINT>{kRow0.uCtrlID, kRow1.uCtrlID}));
    EXPECT_EQ(SliderPos(), 0);
}

TEST_F(RearSeatTest, NoSourceHidesThePaging) {
    ASSERT_NE(Load(), nullptr);
    Mask(0);
    ASSERT_NE(Ctrl(kOut1Tab), nullptr);
    EXPECT_FALSE(Visible(Ctrl(kPrev)));
    EXPECT_FALSE(Visible(Ctrl(kNext)));
    EXPECT_EQ(SliderRange(), (std::vector<int>{0, 0}));
    Out(3, 5);  // nothing to select
}

TEST_F(RearSeatTest, TabLayouts) {
    // One output: the first tab moves down and alone.
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf({kRow0}), 0);
    EXPECT_FALSE(Enabled(Ctrl(kOut1Tab)));
    EXPECT_EQ(BoxOf(Ctrl(kOut1Tab)), (Box{14, 144, 152, 172}));
    EXPECT_EQ(BoxOf(Ctrl(kOut1Label)), (Box{18, 229, 144, 60}));
    for (UINT id : {kOut2Tab, kOut2Label, kLine}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
}

TEST_F(RearSeatTest, TwoOutputsFollowTheSubPage) {
    ASSERT_NE(Load(1), nullptr);
    Mask(MaskOf(kSeven));
    EXPECT_FALSE(Enabled(Ctrl(kOut1Tab)));
    EXPECT_TRUE(Enabled(Ctrl(kOut2Tab)));
    EXPECT_TRUE(Visible(Ctrl(kOut2Label)));
    Parser()->ClearCalls();
    m_page->SwitchSubPage(2);
    EXPECT_TRUE(Enabled(Ctrl(kOut1Tab)));
    EXPECT_FALSE(Enabled(Ctrl(kOut2Tab)));
    EXPECT_EQ(CallsNamed("RequestInfo").size(), 1u);
    EXPECT_EQ(CallsNamed("RequestInfo")[0].args, std::vector<long long>{WPARAM_REARSEAT_OUTSOURCE});
    m_page->SwitchSubPage(1);
    EXPECT_FALSE(Enabled(Ctrl(kOut1Tab)));
    EXPECT_TRUE(Enabled(Ctrl(kOut2Tab)));
}

TEST_F(RearSeatTest, OutputSourcesSelectAndNameTheButtons) {
    ASSERT_NE(Load(1), nullptr);
    Mask(MaskOf(kSeven) | MaskOf({kRow9, kRow10}));
    // Key 4 is row 8's: the ninth button (index 8, screen 1) under sub page 1.
    Out(4, 3);
    EXPECT_FALSE(Enabled(Ctrl(kRow8.uCtrlID)));
    EXPECT_TRUE(Visible(Ctrl(kRow8.uCtrlID)));
    EXPECT_FALSE(Visible(Ctrl(kRow0.uCtrlID)));
    EXPECT_EQ(SliderPos(), 1);
    EXPECT_EQ(m_kit.Text(kOut1Label), u"AV OUT1: Digital TV");
    EXPECT_EQ(m_kit.Text(kOut2Label), u"AV OUT2: Radio");
    // The next report enables it again; in sub page 2 the second byte selects.
    m_page->SwitchSubPage(2);
    Out(4, 3);
    EXPECT_TRUE(Enabled(Ctrl(kRow8.uCtrlID)));
    EXPECT_FALSE(Enabled(Ctrl(kRow3.uCtrlID)));
    EXPECT_EQ(SliderPos(), 0);
    // A key no button has leaves the label as it was.
    Out(200, 3);
    EXPECT_EQ(m_kit.Text(kOut1Label), u"AV OUT1: Digital TV");
}

// Key 0 stands for no source: the keyless rows 14 and 16 are never selected,
// and no label names them.
TEST_F(RearSeatTest, KeyZeroSelectsNothing) {
    ASSERT_NE(Load(1), nullptr);
    Mask(MaskOf({kRow14, kRow16, kRow0}));
    Out(0, 0);
    EXPECT_TRUE(Enabled(Ctrl(kRow14.uCtrlID)));
    EXPECT_TRUE(Enabled(Ctrl(kRow16.uCtrlID)));
    EXPECT_EQ(m_kit.Text(kOut1Label), u"");
    m_page->WindowProc(WM_KVTREARSEATINFO, WPARAM_REARSEAT_OUTSOURCE, 0);  // null record
    EXPECT_TRUE(Enabled(Ctrl(kRow14.uCtrlID)));
}

TEST_F(RearSeatTest, EveryKeyGoesToTheParser) {
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf({kRow3, kRow14, kRow16}));
    Parser()->ClearCalls();
    struct Case {
        UINT uCtrlID;
        LPARAM lState;
        LRESULT result;
        const char* name;
        long long key;
    };
    const Case cases[] = {
        {kRow3.uCtrlID, BTNSTATE_PRESSED, 0, "OnKeyDown", 3}, {kRow3.uCtrlID, BTNSTATE_HELD, 0, "OnKeyHold", 3},
        {kRow3.uCtrlID, BTNSTATE_RELEASED, 0, "OnKeyUp", 3},  {kOut1Tab, BTNSTATE_PRESSED, 0, "OnKeyDown", 90},
        {kOut2Tab, BTNSTATE_RELEASED, 0, "OnKeyUp", 98},      {kRow14.uCtrlID, BTNSTATE_PRESSED, 1, nullptr, 0},
        {kRow16.uCtrlID, BTNSTATE_PRESSED, 1, nullptr, 0},    {kRow3.uCtrlID, 7, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        Parser()->ClearCalls();
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, c.uCtrlID, c.lState), c.result) << c.uCtrlID;
        std::vector<ParserCall> calls = Parser()->Calls();
        if (!c.name) {
            EXPECT_TRUE(calls.empty()) << c.uCtrlID;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.uCtrlID;
        EXPECT_EQ(calls[0].name, c.name);
        EXPECT_EQ(calls[0].args, std::vector<long long>{c.key});
    }
    EXPECT_TRUE(m_kit.KeyCalls().empty());  // none to the host
}

TEST_F(RearSeatTest, ASecondMaskRebuildsNothing) {
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf({kRow0}));
    IKVTCtrlBase* button = Ctrl(kRow0.uCtrlID);
    Mask(MaskOf(kSeven));
    EXPECT_EQ(Ctrl(kRow0.uCtrlID), button);
    EXPECT_EQ(Ctrl(kRow1.uCtrlID), nullptr);
    EXPECT_FALSE(Visible(Ctrl(kPrev)) && Enabled(Ctrl(kPrev)));
}

TEST_F(RearSeatTest, ClosePageDeletesThePageAndTheNextIsNew) {
    ASSERT_NE(Load(), nullptr);
    Mask(MaskOf({kRow0}));
    EXPECT_TRUE(m_page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    EXPECT_EQ(Parser(), nullptr);  // released
    m_page = nullptr;
}

}  // namespace
