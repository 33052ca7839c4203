// The parking radar plug-in in the host, with the radar parser's double and
// the test control library (pictures from the image library): the container
// and its layouts, the shared display of the distance texts, the gauge and
// the moving car, each layout's segments, keys and bad input.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KVTFrameHost.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTRadarDouble.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

bool g_failNextNothrowNew = false;

}  // namespace

// The plug-in's page objects are made with new (std::nothrow): a test makes
// the next such allocation fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_failNextNothrowNew) {
        g_failNextNothrowNew = false;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

const UINT kPage = 15;
const UINT kBackground = 5376, kFrontA = 5377, kFrontB = 5378, kFrontD = 5379, kFrontC = 5380, kRearA = 5381,
           kRearB = 5382, kRearC = 5383, kRearD = 5384, kCar = 5385, kMovingCar = 5386, kFrontText = 5387,
           kRearText = 5388, kEndPiece = 5396, kFrontE = 5399, kFrontF = 5400, kRearE = 5401, kRearF = 5408;
const UINT kBars[] = {5389, 5390, 5391, 5392, 5393, 5394};  // steps 7 to 2

const std::vector<UINT> kLayout1Ids = {kBackground, kFrontE, kFrontA, kFrontB, kFrontC, kFrontD, kFrontF, kRearE,
                                       kRearA, kRearB, kRearD, kRearC, kRearF, kCar, kRearText, kFrontText,
                                       5389, 5390, 5391, 5392, 5393, 5394, kEndPiece, kMovingCar};
// Those of the test control library, which records their calls (the
// background is the image library's picture).
const std::vector<UINT> kRecordedIds(kLayout1Ids.begin() + 1, kLayout1Ids.end());
const std::vector<UINT> kLayout2Segments = {kFrontA, kFrontE, kFrontB, kFrontC, kFrontF, kFrontD,
                                            kRearA, kRearB, kRearD, kRearC};

// A record from its fields by index; the others 0.
RADARINFO Record(std::initializer_list<std::pair<int, int32_t>> fields) {
    RADARINFO info = {};
    for (const auto& f : fields) info.r[f.first] = f.second;
    return info;
}

// Every control the page's creation callback hands the host, one reference
// each held.
struct Created {
    std::vector<std::pair<UINT, IKVTCtrlBase*>> ctrls;
    ~Created() {
        for (auto& c : ctrls) c.second->Release();
    }
};
int CollectCtrl(IKVTCtrlBase* pCtrl, UINT, UINT, void* lpVoid) {
    pCtrl->AddRef();
    static_cast<Created*>(lpVoid)->ctrls.emplace_back(static_cast<UINT>(pCtrl->GetDlgCtrlID()), pCtrl);
    return 0;
}

class RadarTest : public ::testing::Test {
protected:
    RadarTest() : m_kit({u"KVTTestCtrls.dll", u"ExtraWidgets.dll"}) {}

    void SetUp() override { ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"Radar.lng", 8)); }

    // The plug-in shown with a layout, the radar parser bound or not; the
    // container. Shown again, the page is closed first and made anew.
    CKVTPage* Load(UINT layout, bool bound = true) {
        if (bound) m_kit.AddParser<CKVTRadarDouble>();
        else kvtparsers::UnregisterParserDouble(CLSID_KVTRadarParser);
        if (!m_container) {
            m_container = m_kit.Load(u"ParkSensorView.dll", layout);
            return m_container;
        }
        m_kit.Host().ClosePage(kPage);
        m_container = m_kit.Host().ShowPage(kPage, layout) ? m_kit.Page() : nullptr;
        return m_container;
    }
    // The newest radar double: the layout's.
    CKVTRadarDouble* Radar() { return m_kit.Parser<CKVTRadarDouble>(); }
    // The container's radar double: the oldest live one.
    CKVTRecordingParser* ContainerRadar() {
        std::vector<CKVTRecordingParser*> all = kvtparsers::FindParsers(CLSID_KVTRadarParser);
        return all.empty() ? nullptr : all.front();
    }
    // The layout shown: the page the newest double registered, unless that is
    // the container.
    CKVTPage* Layout() {
        CKVTRadarDouble* radar = Radar();
        if (!radar) return nullptr;
        for (const ParserCall& c : radar->Calls("RegisterCallBack")) {
            auto* page = reinterpret_cast<CKVTPage*>(c.args[1]);
            if (page != m_container && kvtframe::IsLivePage(page)) return page;
        }
        return nullptr;
    }
    // The control shown on the page (the layout's), bound or not.
    IKVTCtrlBase* Ctrl(UINT id) { return kvtframe::FindShownCtrl({kPage}, id); }
    std::vector<std::string> Calls(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }
    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->images : std::vector<int>{};
    }
    // The calls of a control after the first `from`, and of one kind.
    std::vector<std::string> CallsSince(UINT id, size_t from, const std::string& kind) {
        std::vector<std::string> calls = Calls(id), since;
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].rfind(kind, 0) == 0) since.push_back(calls[i]);
        return since;
    }
    // How many calls each control has had so far.
    std::map<UINT, size_t> Marks(const std::vector<UINT>& ids) {
        std::map<UINT, size_t> marks;
        for (UINT id : ids) marks[id] = Calls(id).size();
        return marks;
    }

    // A report as the host delivers it: through the container (its result),
    // which hands it to the layout, and to the layout through its own binding.
    LRESULT Report(const RADARINFO& info) { return Info(WPARAM_RADAR_INFO, reinterpret_cast<LPARAM>(&info)); }
    LRESULT Info(UINT code, LPARAM lParam) {
        LRESULT result = m_container->WindowProc(WM_KVTRADARINFO, code, lParam);
        if (CKVTPage* layout = Layout()) layout->WindowProc(WM_KVTRADARINFO, code, lParam);
        return result;
    }
    // The layout built again with a creation callback that collects every
    // control made.
    void SwitchCollecting(UINT layout, Created& created) {
        m_container->SetCallBackFunAndHWnd(&CollectCtrl, &created, m_kit.Host().Window());
        m_container->SwitchSubPage(layout);
    }

    CKVTPageKit m_kit;
    CKVTPage* m_container = nullptr;
};

// CreatePage: 1 and the out pointer untouched when the container cannot be
// made; then 0, then 255 with the same container; after ClosePage a new one.
TEST_F(RadarTest, CreatePageMakesOneContainerUntilItIsClosed) {
    CKVTPagePlugin plugin(u"ParkSensorView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 15);
    CKVTPage* untouched = reinterpret_cast<CKVTPage*>(0x1234);
    g_failNextNothrowNew = true;
    EXPECT_EQ(plugin.CreatePage(&untouched, 1), KVT_PAGE_NOMEMORY);
    EXPECT_EQ(untouched, reinterpret_cast<CKVTPage*>(0x1234));
    g_failNextNothrowNew = false;

    CKVTPage *first = nullptr, *again = nullptr, *fresh = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 1), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPageID(), kPage);
    EXPECT_EQ(plugin.CreatePage(&again, 2), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_uSubPageID, 2u);
    first->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(first));
    EXPECT_EQ(plugin.CreatePage(&fresh, 1), KVT_PAGE_CREATED);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->WindowProc(WM_KVTRADARINFO, WPARAM_RADAR_INFO, 0), 1);  // no layout yet
    fresh->ClosePage();
}

// Without the radar parser the container's InitPage answers 0 and makes
// nothing; layout 2 then has no controls, layout 1 has each of its controls
// once.
TEST_F(RadarTest, AnUnboundParserLeavesLayoutTwoEmptyAndLayoutOneBuiltOnce) {
    ASSERT_NE(Load(2, false), nullptr);
    EXPECT_EQ(m_container->InitPage(), FALSE);
    EXPECT_EQ(m_container->GetCtrl(kBackground), nullptr);
    for (UINT id : kLayout1Ids) EXPECT_EQ(Ctrl(id), nullptr) << id;

    Created created;
    SwitchCollecting(1, created);
    std::vector<UINT> ids;
    for (const auto& c : created.ctrls) ids.push_back(c.first);
    EXPECT_EQ(ids, kLayout1Ids);
    EXPECT_EQ(m_container->GetCtrl(kBackground), nullptr);
}

// Bound, layout 1's framework InitPage runs twice: each control is made
// twice and the first of each id let go, so one control per id remains;
// Start(1) goes once to the layout's own binding, never to the container's.
// Layout 2 makes its controls once and starts too.
TEST_F(RadarTest, BoundLayoutsStartTheParserOnceWithOneControlPerId) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT layout : {1u, 2u}) {
        SCOPED_TRACE(layout);
        Created created;
        SwitchCollecting(layout, created);
        EXPECT_EQ(Radar()->Calls("Start"), std::vector<ParserCall>{ParserCall("Start", {1})});
        EXPECT_TRUE(ContainerRadar()->Calls("Start").empty());
        std::map<UINT, int> made;
        for (auto& c : created.ctrls) ++made[c.first];
        EXPECT_EQ(made.size(), layout == 1 ? kLayout1Ids.size() : 22u);
        // The stale controls, let go by the framework, end with the test's
        // reference; the live one is the page's.
        std::vector<std::pair<UINT, IKVTCtrlBase*>> live;
        for (const auto& c : created.ctrls) {
            EXPECT_EQ(made[c.first], layout == 1 ? 2 : 1) << c.first;
            if (c.second == Ctrl(c.first)) live.push_back(c);
            else EXPECT_EQ(c.second->Release(), 0u) << "a stale control of " << c.first << " lives on";
        }
        EXPECT_EQ(live.size(), made.size());
        created.ctrls = live;
    }
}

// SwitchSubPage(3) removes the layout and shows none; ClosePage deletes the
// layout and the container, and the page is made anew when shown again.
TEST_F(RadarTest, AnotherSubPageRemovesTheLayoutAndClosingDeletesBoth) {
    ASSERT_NE(Load(1), nullptr);
    CKVTPage* layout = Layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(m_container->SwitchSubPage(3));
    EXPECT_FALSE(kvtframe::IsLivePage(layout));
    EXPECT_EQ(Ctrl(kBackground), nullptr);
    RADARINFO info = Record({{RADAR_REAR_ACTIVE, 1}});
    EXPECT_EQ(Report(info), 1);
    EXPECT_EQ(m_container->DefWindowProcW(WM_COMMAND, kBackground, 0), 1);

    ASSERT_TRUE(m_container->SwitchSubPage(2));
    layout = Layout();
    ASSERT_TRUE(m_kit.Host().ClosePage(kPage));
    EXPECT_FALSE(kvtframe::IsLivePage(layout));
    EXPECT_FALSE(kvtframe::IsLivePage(m_container));
    ASSERT_TRUE(m_kit.Host().ShowPage(kPage, 1));
    m_container = m_kit.Page();
    ASSERT_NE(m_container, nullptr);
    EXPECT_NE(Ctrl(kFrontText), nullptr);
}

// The gauge: the nearest rear level but 0 and -1 (v) hides the bars of the
// steps beyond it and places the car; levels a record may carry anywhere in
// its range place it within the coordinates a rectangle can hold.
// Both layouts as a person sees them: the segments stand side by side (no
// touch meets two of them), none under the status bar's strip (y 0-65) and
// none on the car picture.
TEST_F(RadarTest, EachLayoutsSegmentsStandApartBelowTheStatusBar) {
    const int kStripBottom = 65;
    const std::vector<UINT> layout1Segments = {kFrontE, kFrontA, kFrontB, kFrontC, kFrontD, kFrontF,
                                               kRearE,  kRearA,  kRearB,  kRearD,  kRearC,  kRearF};
    for (UINT layout : {1u, 2u}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        ASSERT_NE(Load(layout), nullptr);
        std::vector<UINT> segments = layout == 1 ? layout1Segments : kLayout2Segments;
        std::vector<UINT> touchable = segments;
        touchable.push_back(kCar);
        for (size_t i = 0; i < touchable.size(); ++i) {
            ASSERT_NE(Ctrl(touchable[i]), nullptr) << touchable[i];
            const Box a = BoxOf(Ctrl(touchable[i]));
            EXPECT_GE(a.y, kStripBottom) << touchable[i];
            for (size_t j = i + 1; j < touchable.size(); ++j) {
                const Box b = BoxOf(Ctrl(touchable[j]));
                const bool meet = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                EXPECT_FALSE(meet) << touchable[i] << " " << a << " and " << touchable[j] << " " << b;
            }
        }
    }
}

// What the radar shows only informs: no control of either layout takes a
// touch (its buttons are disabled, drawn as their first image still).
TEST_F(RadarTest, NoControlOfEitherLayoutTakesATouch) {
    ASSERT_NE(Load(1), nullptr);
    for (UINT layout : {1u, 2u}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        Created created;
        SwitchCollecting(layout, created);
        ASSERT_FALSE(created.ctrls.empty());
        for (const auto& c : created.ctrls) {
            IKVTCtrlBase* shown = Ctrl(c.first);
            ASSERT_NE(shown, nullptr) << c.first;
            EXPECT_FALSE(shown->IsWindowEnabled()) << c.first;
        }
    }
}

TEST_F(RadarTest, TheNearestRearLevelSetsTheBarsAndTheCar) {
    ASSERT_NE(Load(1), nullptr);
    struct Case {
        std::vector<int32_t> rear;  // A-D
        int nHiddenBars;            // the first so many of steps 7 to 2
        Box car;
    } cases[] = {
        {{0, 3, -1, 5}, 4, {424, 329, 261, 126}},
        {{0, -1, 0, -1}, 0, {304, 329, 261, 126}},
        {{7, 9, 0, 0}, 0, {304, 329, 261, 126}},
        {{1, 0, 0, 0}, 6, {484, 329, 261, 126}},
        {{8, 9, 0, 0}, 0, {304, 329, 261, 126}},
        {{-2, 4, 0, 0}, 6, {574, 329, 261, 126}},
        {{INT_MIN, 0, 0, 0}, 6, {INT_MAX - 261, 329, 261, 126}},
        {{INT_MAX, 0, 0, 0}, 0, {304, 329, 261, 126}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rear));
        RADARINFO info = Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_A, c.rear[0]}, {RADAR_REAR_B, c.rear[1]},
                                 {RADAR_REAR_C, c.rear[2]}, {RADAR_REAR_D, c.rear[3]}});
        Report(info);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Visible(Ctrl(kBars[k])), k >= c.nHiddenBars) << kBars[k];
        EXPECT_EQ(BoxOf(Ctrl(kMovingCar)), c.car);
    }
    // The same v again leaves the car where it is; the rear radar switched
    // off puts the gauge back at rest, as with nothing seen.
    RADARINFO same = Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_A, 2}});
    Report(same);
    Ctrl(kMovingCar)->MoveWindow(0, 0, 261, 126);
    Report(same);
    EXPECT_EQ(BoxOf(Ctrl(kMovingCar)), (Box{0, 0, 261, 126}));
    RADARINFO off = Record({{RADAR_REAR_A, 1}});
    Report(off);
    EXPECT_EQ(BoxOf(Ctrl(kMovingCar)), (Box{304, 329, 261, 126}));
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(Visible(Ctrl(kBars[k]))) << kBars[k];
}

// Before the rear radar ever showed anything, a report with it off leaves the
// gauge as the layout made it.
TEST_F(RadarTest, TheGaugeWaitsForTheRearRadar) {
    ASSERT_NE(Load(1), nullptr);
    const Box start = BoxOf(Ctrl(kMovingCar));
    Report(Record({{RADAR_REAR_A, 1}}));
    EXPECT_EQ(BoxOf(Ctrl(kMovingCar)), start);
}

// The distance texts ("Tn" is text n of "Radar.lng") and their colours; a
// state without a word empties the text and keeps the colour.
TEST_F(RadarTest, TheDistanceTextsShowTheDistanceOrTheState) {
    ASSERT_NE(Load(2), nullptr);
    struct Case {
        const char* name;
        RADARINFO info;
        std::string front, frontColour, rear, rearColour;  // colour "" : not set
    } cases[] = {
        {"front distance", Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_STATE, 3}, {RADAR_FRONT_DISTANCE, 125}}),
         "  T2 1.25M  ", "0xffffff", "", "0xffffff"},
        {"rear distance", Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_STATE, 3}, {RADAR_REAR_DISTANCE, 85}}),
         "", "0xffffff", " T1 0.85M  ", "0xffffff"},
        {"ready", Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_REAR_ACTIVE, 1}}), " T2  T4", "0xffffff", " T1  T4",
         "0xffffff"},
        {"fault", Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_STATE, 1}, {RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_STATE, 1}}),
         " T2  T7", "0xff", " T1  T7", "0xff"},
        {"active", Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_STATE, 2}, {RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_STATE, 2}}),
         " T2  T5", "0xff00", " T1  T6", "0xff00"},
        {"no word", Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_STATE, 9}, {RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_STATE, -4}}),
         "", "", "", ""},
        {"distance state without a distance",
         Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_STATE, 3}, {RADAR_FRONT_DISTANCE, -1}, {RADAR_REAR_ACTIVE, 1},
                 {RADAR_REAR_STATE, 3}, {RADAR_REAR_DISTANCE, -1}}),
         "", "0xffffff", "", "0xffffff"},
        {"both off, blank", Record({{RADAR_FRONT_STATE, 4}}), "", "0xffffff", "", "0xffffff"},
        {"both off", Record({}), " T3 ", "0xffffff", "", "0xffffff"},
        {"front off", Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_STATE, 2}}), "", "0xffffff", " T1  T6", "0xff00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<UINT, size_t> marks = Marks({kFrontText, kRearText});
        Report(c.info);
        EXPECT_EQ(PlatToUtf8(CKVTPageKit::TextOf(Ctrl(kFrontText))), c.front);
        EXPECT_EQ(PlatToUtf8(CKVTPageKit::TextOf(Ctrl(kRearText))), c.rear);
        for (auto [id, colour] : {std::pair<UINT, std::string>{kFrontText, c.frontColour}, {kRearText, c.rearColour}}) {
            // Once per delivery, the same each time.
            std::vector<std::string> colours = CallsSince(id, marks[id], "SetTextColor");
            const std::set<std::string> expected =
                colour.empty() ? std::set<std::string>{} : std::set<std::string>{"SetTextColor " + colour};
            EXPECT_EQ(std::set<std::string>(colours.begin(), colours.end()), expected) << id;
        }
    }
}

TEST_F(RadarTest, ADistanceTextIsCutTo79Characters) {
    const std::u16string longText(100, u'x');
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"Radar.lng", u"3=" + longText + u"\r\n"));
    ASSERT_NE(Load(1), nullptr);
    Report(Record({}));
    EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kFrontText)), u" " + longText.substr(0, 78));
}

// Layout 1: a segment's zero image, its step (a level above 7: step 7), or
// the fault image; only a changed level loads an image.
TEST_F(RadarTest, LayoutOneShowsEachChangedSegmentsStepOrFault) {
    ASSERT_NE(Load(1), nullptr);
    struct Case {
        int nField;
        int32_t level;
        UINT uCtrl;
        int nImage;
    } cases[] = {
        {RADAR_REAR_C, 0, kRearC, 7},      {RADAR_REAR_C, 3, kRearC, 56},     {RADAR_FRONT_B, 15, kFrontB, 1000},
        {RADAR_FRONT_B, -3, kFrontB, 1000}, {RADAR_FRONT_C, 9, kFrontC, 129},  {RADAR_FRONT_C, 1, kFrontC, 123},
        {RADAR_REAR_F, 2, kRearF, 63},      {RADAR_FRONT_E, 7, kFrontE, 145},  {RADAR_REAR_E, INT_MIN, kRearE, 1000},
        {RADAR_FRONT_D, INT_MAX, kFrontD, 113},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uCtrl << " level " << c.level);
        RADARINFO info = Record({{c.nField, c.level}});
        Report(info);
        EXPECT_EQ(Images(c.uCtrl), (std::vector<int>{c.nImage, c.nImage}));
    }
    // The same record again, through both paths and through the parsers as
    // the host sends: no image is loaded.
    RADARINFO info = Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_B, 4}, {RADAR_FRONT_F, 15}});
    Report(info);
    std::vector<UINT> segments = {kFrontA, kFrontB, kFrontC, kFrontD, kFrontE, kFrontF,
                                  kRearA,  kRearB,  kRearC,  kRearD,  kRearE,  kRearF};
    std::map<UINT, size_t> marks = Marks(segments);
    Report(info);
    EXPECT_EQ(kvtparsers::SendClassEvent(CLSID_KVTRadarParser, WM_KVTRADARINFO, WPARAM_RADAR_INFO,
                                         reinterpret_cast<LPARAM>(&info)),
              2);
    for (UINT id : segments) EXPECT_TRUE(CallsSince(id, marks[id], "LoadImage").empty()) << id;
}

// Layout 2: a segment is lit only while its end is active, up to its step
// count (front B above it: its zero image); front E and F load at every
// report, the others only when their level changes.
TEST_F(RadarTest, LayoutTwoLightsSegmentsOfAnActiveEnd) {
    ASSERT_NE(Load(2), nullptr);
    struct Case {
        RADARINFO info;
        UINT uCtrl;
        int nImage;
    } cases[] = {
        {Record({{RADAR_FRONT_A, 2}}), kFrontA, 20},
        {Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_A, 1}}), kFrontA, 21},
        {Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_B, 5}}), kFrontB, 27},
        {Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_B, 4}}), kFrontB, 31},
        {Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_B, 6}}), kRearB, 53},
        {Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_C, 9}}), kRearC, 35},
        {Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_D, -2}}), kFrontD, 8},
        {Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_F, 3}}), kFrontF, 14},
        {Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_E, INT_MAX}}), kFrontE, 26},
        {Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_B, INT_MIN}}), kRearB, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uCtrl << " image " << c.nImage);
        Report(c.info);
        EXPECT_EQ(Images(c.uCtrl), (std::vector<int>{c.nImage, c.nImage}));
    }

    // The same levels again with the front now active: E and F load as at
    // every report, and the front's lit segment (A) with them; the rear
    // stays off.
    RADARINFO info = Record({{RADAR_FRONT_A, 2}, {RADAR_FRONT_E, 1}, {RADAR_REAR_C, 2}});
    Report(info);
    std::map<UINT, size_t> marks = Marks(kLayout2Segments);
    info.r[RADAR_FRONT_ACTIVE] = 1;
    m_container->WindowProc(WM_KVTRADARINFO, WPARAM_RADAR_INFO, reinterpret_cast<LPARAM>(&info));
    for (UINT id : kLayout2Segments) {
        const bool bLoads = id == kFrontE || id == kFrontF || id == kFrontA;
        EXPECT_EQ(CallsSince(id, marks[id], "LoadImage").size(), bLoads ? 1u : 0u) << id;
    }
    EXPECT_EQ(Images(kFrontE), (std::vector<int>{24, 24}));
    EXPECT_EQ(Images(kFrontA), (std::vector<int>{22, 22}));

    // The front switched off again, the levels kept: A goes dark at once.
    info.r[RADAR_FRONT_ACTIVE] = 0;
    m_container->WindowProc(WM_KVTRADARINFO, WPARAM_RADAR_INFO, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(Images(kFrontA), (std::vector<int>{20, 20}));
}

// Layout 2's car warns while the nearest remembered level is 1, an end
// switched off remembering none; the rear E and F levels (indexes 16 and 17)
// are never read.
TEST_F(RadarTest, LayoutTwosCarWarnsAtTheNearestStep) {
    ASSERT_NE(Load(2), nullptr);
    struct Case {
        const char* name;
        RADARINFO info;
        int nImage;
    } cases[] = {
        {"front A at 1, the others 0, -1 or farther",
         Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_REAR_ACTIVE, 1}, {RADAR_FRONT_A, 1}, {RADAR_FRONT_B, -1},
                 {RADAR_REAR_B, 5}, {RADAR_FRONT_E, 2}}),
         102},
        {"the front switched off", Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_FRONT_A, 1}, {RADAR_REAR_B, 5}}), 101},
        {"all 0", Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_REAR_ACTIVE, 1}}), 101},
        {"a -2 beside a 1",
         Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_REAR_ACTIVE, 1}, {RADAR_FRONT_A, 1}, {RADAR_REAR_C, -2}}), 101},
        {"rear E and F at 1", Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_E, 1}, {RADAR_REAR_F, 1}}), 101},
        {"rear D at 1", Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_D, 1}, {RADAR_REAR_E, -2}}), 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report(c.info);
        EXPECT_EQ(Images(kCar), (std::vector<int>{c.nImage, c.nImage}));
    }
}

// Keys of the page's key table: a comm key to the host, any other to the
// radar parser of the page that gets the button's state (the container
// through the host, the layout called straight); key 0 gives 1. Unbound,
// nothing goes out, host keys included.
TEST_F(RadarTest, KeysGoOutOnlyWhileTheParserIsBound) {
    const UINT kHostKey = 200;  // leads nowhere in the host's key table
    for (bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "bound" : "unbound");
        ASSERT_NE(Load(1, bound), nullptr);
        CKVTPage* layout = bound ? Layout() : nullptr;
        m_container->SetPageCtrlKeyID(kFrontA, 9, false);
        m_container->SetPageCtrlKeyID(kFrontB, kHostKey, true);
        m_kit.Host().Comm().ClearCalls();

        EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kFrontA, BTNSTATE_PRESSED), bound ? 0 : 1);
        EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kFrontA, BTNSTATE_HELD), bound ? 0 : 1);
        EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kFrontB, BTNSTATE_PRESSED), bound ? 0 : 1);
        EXPECT_EQ(m_kit.Send(WM_BTNSTATE, kFrontC, BTNSTATE_PRESSED), 1);  // key 0
        if (layout) {
            EXPECT_EQ(layout->DefWindowProcW(WM_BTNSTATE, kFrontA, BTNSTATE_RELEASED), 0);
            EXPECT_EQ(layout->DefWindowProcW(WM_BTNSTATE, kFrontB, BTNSTATE_RELEASED), 0);
        }

        std::vector<ParserCall> hostKeys = m_kit.KeyCalls();
        if (!bound) {
            EXPECT_TRUE(hostKeys.empty());
            continue;
        }
        EXPECT_EQ(hostKeys, (std::vector<ParserCall>{ParserCall("OnKeyDown", {kHostKey}), ParserCall("OnKeyUp", {kHostKey})}));
        auto keys = [](CKVTRecordingParser* parser) {
            std::vector<ParserCall> calls;
            for (const ParserCall& c : parser->Calls())
                if (c.name.rfind("OnKey", 0) == 0) calls.push_back(c);
            return calls;
        };
        EXPECT_EQ(keys(ContainerRadar()),
                  (std::vector<ParserCall>{ParserCall("OnKeyDown", {9}), ParserCall("OnKeyHold", {9})}));
        EXPECT_EQ(keys(Radar()), std::vector<ParserCall>{ParserCall("OnKeyUp", {9})});
    }
}

// Bad input: a null record, another code and a record short of its size (the
// host refuses it) change nothing; levels and distances at the ends of their
// range are shown without overflow.
TEST_F(RadarTest, BadRecordsChangeNothing) {
    for (UINT layout : {1u, 2u}) {
        SCOPED_TRACE(layout);
        ASSERT_NE(Load(layout), nullptr);
        m_kit.Host().Pump();
        std::map<UINT, size_t> marks = Marks(kRecordedIds);
        Info(WPARAM_RADAR_INFO, 0);
        RADARINFO info = Record({{RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_A, 2}});
        Info(2, reinterpret_cast<LPARAM>(&info));
        EXPECT_NE(m_kit.RunScript("event {31EBD167-9D38-4ABB-AE75-5CEB05A041D3} 0xB4C0 1 hex 01000000 01000000\n"
                                  "wait 10\n"),
                  0);
        for (UINT id : kRecordedIds) EXPECT_EQ(Calls(id).size(), marks[id]) << id;

        for (int32_t extreme : {INT_MIN, INT_MAX}) {
            RADARINFO ends = {};
            for (int32_t& field : ends.r) field = extreme;
            Report(ends);
        }
        EXPECT_EQ(BoxOf(Ctrl(kMovingCar)).x, 304);  // v = INT_MAX: the rest place
        RADARINFO far = Record({{RADAR_FRONT_ACTIVE, 1}, {RADAR_FRONT_STATE, 3}, {RADAR_FRONT_DISTANCE, INT_MAX},
                                {RADAR_REAR_ACTIVE, 1}, {RADAR_REAR_STATE, 3}, {RADAR_REAR_DISTANCE, INT_MIN}});
        Report(far);
        EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kFrontText)), u"  T2 21474836.47M  ");
        EXPECT_EQ(CKVTPageKit::TextOf(Ctrl(kRearText)), u" T1 -21474836.48M  ");
    }
}

}  // namespace
