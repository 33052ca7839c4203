// The sound page (sub page 15) with the audio parser's double: its set-up and
// requests, the values it shows, the keys and a level let go, the attribute
// records (items, ranges, views), the columns laid out, the sound field's
// points and marker, the extra switch and bad input. Commands to the pad are
// read from the test control library's records, places and texts from the
// real controls.
#include <cstring>
#include <string>
#include <vector>

#include "AudioSetPage.h"
#include "KVTCtrlExInterface.h"
#include "KVTHelpers.h"
#include "KVTPageChecks.h"
#include "KVTSetAudioDouble.h"
#include "KVTSoundLayouts.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

const UINT kTab = IDC_SOUND_TAB, kPad = IDC_SOUND_GRIDPAD, kExtra = IDC_SOUND_EXTRASWITCH;
using kvtsoundtest::Attributes;
using kvtsoundtest::kColumns;
const Box kEmpty = {0, 0, 0, 0};

// A small layout: the five controls of items 0-3 and 6-11 at the landed
// template sizes (buttons 44 x 44, bars 24 x 125, value labels 30 high), the
// view switch, the pad and, with `extra`, the extra switch; no level area.
std::string Layout(bool extra = true) {
    using kvtsoundtest::Ctrl;
    return kvtsoundtest::Layout(44, 24, Ctrl(IDC_SOUND_SWITCH4, "KVTCheckBox", "300,390,53,54"),
                                extra ? Ctrl(kExtra, "KVTCheckBox", "620,300,160,54") : "");
}

class AudioSetTest : public SettingTest {
protected:
    using SettingTest::SettingTest;
    // The sound page on screen, with the audio double unless not; its layout
    // the built one, another written in its place, or none ("-").
    CKVTAudioSetPage* Open(const std::string& layout = "", bool bParser = true) {
        if (layout == "-") {
            WCHAR path[MAX_PATH];
            GetAppPath(path, MAX_PATH, u"Audio.xml");
            DeleteFileW(path);
        } else if (!layout.empty() && !CKVTPageKit::WriteFile(u"Audio.xml", layout)) {
            return nullptr;
        }
        // A page made again when one is on screen.
        if (root) Switch(15);
        else if (bParser && !kit.AddParser<CKVTSetAudioDouble>()) return nullptr;
        if (!root && !Load(u"SystemSetupView.dll", 15)) return nullptr;
        page = static_cast<CKVTAudioSetPage*>(SubPage());
        return page;
    }
    CKVTSetAudioDouble* Audio() { return kit.Parser<CKVTSetAudioDouble>(); }
    IKVTCtrlBase* Ctrl(UINT id) { return page->GetCtrl(id); }
    void Info(UINT code, LPARAM value) { root->WindowProc(WM_KVTSETAUDIOINFO, code, value); }
    template <class Record>
    void InfoRecord(UINT code, const Record& record) {
        root->WindowProc(WM_KVTSETAUDIOINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    void Info(const STAUDIOATBU& info) { InfoRecord(WPARAM_AUDIO_ALLATBU, info); }
    int Pos(UINT id) {
        int pos = -1;
        Ctrl(id)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    }
    int Checked(UINT id) {
        int check = -1;
        Ctrl(id)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&check), 0);
        return check;
    }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(Ctrl(id)); }

    CKVTAudioSetPage* page = nullptr;
};

// The pad and the switches from the test control library, which records
// every command.
class AudioSetCallsTest : public AudioSetTest {
protected:
    AudioSetCallsTest() : AudioSetTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
    std::vector<std::string> Commands(UINT id, const std::string& code) {
        return kvtsoundtest::Commands(Ctrl(id), code);
    }
    static std::string Point(int x, int y) {
        return "BaseMsgEx PADCMD_ADDPRESET {" + std::to_string(x) + "," + std::to_string(y) + "} 8";
    }
};

// ---- Life

TEST_F(AudioSetCallsTest, TheParserIsBoundBeforeTheBaseAndAskedForEveryItem) {
    ASSERT_NE(Open(), nullptr);
    const std::vector<ParserCall> calls = Audio()->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "RegisterCallBack");
    EXPECT_EQ(calls[0].args[1], reinterpret_cast<long long>(static_cast<CKVTPage*>(page)));
    EXPECT_LT(calls[0].order, SubPageSetting()->Calls("RegisterCallBack").front().order)
        << "before the settings base binds its parser";
    EXPECT_EQ(calls[1], (ParserCall{"RequestInfo", {WPARAM_AUDIO_EQPRESET, 0}})) << "the texts' effect name";
    EXPECT_EQ(calls[2], (ParserCall{"RequestInfo", {WPARAM_AUDIO_ALLITEMS, 0}}));
    EXPECT_EQ(Commands(kPad, "PADCMD_LINECOLOR"), std::vector<std::string>{"BaseMsgEx PADCMD_LINECOLOR 16744448 0"});
    for (UINT id : {UINT{IDC_SOUND_SWITCH4}, UINT{IDC_SOUND_SWITCH17}, kExtra})
        EXPECT_EQ(Commands(id, "CHKCMD_TOGGLE"), std::vector<std::string>{"BaseMsgEx CHKCMD_TOGGLE 0 0"}) << id;
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_SOUND))) << "the menu's sound button highlighted";
    EXPECT_EQ(Text(kExtra), u"Surround");
    EXPECT_EQ(Text(IDC_SOUND_GRIDLEFT), u"Left");
    EXPECT_EQ(Text(SOUND_NAME(6)), u"Sub Bass");

    // Another sub page: the page unregisters and lets the parser go.
    CKVTSetAudioDouble* audio = Audio();
    audio->AddRef();
    Switch(7);
    EXPECT_EQ(audio->Calls("UnregisterCallBack").size(), 1u);
    EXPECT_EQ(audio->Calls("UnregisterCallBack")[0].args[1], calls[0].args[1]);
    EXPECT_EQ(audio->Release(), 0u) << "the page's reference is gone";
}

TEST_F(AudioSetTest, OnlyThePagesOwnControlsOfTheSharedLayoutAreMade) {
    ASSERT_NE(Open(), nullptr);
    for (UINT id : {4600u, 4705u, 4720u, 4725u}) EXPECT_EQ(Ctrl(id), nullptr) << id << " is the sound page's";
    for (UINT id : {kExtra, kTab, kPad, 4629u, 4717u}) EXPECT_NE(Ctrl(id), nullptr) << id;
    const Box area = BoxOf(Ctrl(IDC_SOUND_LEVELAREA));
    EXPECT_GE(area.x, 200);
    EXPECT_LE(area.x + area.w, 800);
}

TEST_F(AudioSetTest, WithoutTheParserThePageBuildsAndNothingIsSent) {
    ASSERT_NE(Open("", false), nullptr);
    EXPECT_EQ(Audio(), nullptr);
    EXPECT_NE(Ctrl(kPad), nullptr);
    EXPECT_EQ(Press(SOUND_LOWER(0)), 0) << "a key, with nobody to take it";
    for (const ParserCall& call : kit.CommCalls()) EXPECT_NE(call.name.rfind("OnKey", 0), 0u) << call.name;
}

// ---- Values

TEST_F(AudioSetTest, ReportsShowTheirValues) {
    ASSERT_NE(Open(), nullptr);
    Info(Attributes(4));
    Info(WPARAM_AUDIO_LEVEL2, 7);
    EXPECT_EQ(Pos(SOUND_SLIDER(2)), 7);
    EXPECT_EQ(Text(SOUND_VALUE(2)), u"7");
    // The value is kept: a narrower range clamps the bar, a wider one puts it
    // back at the value.
    STAUDIOATBU narrow = Attributes(4);
    narrow.byLevelMax = 5;
    Info(narrow);
    EXPECT_EQ(Pos(SOUND_SLIDER(2)), 5);
    Info(Attributes(4));
    EXPECT_EQ(Pos(SOUND_SLIDER(2)), 7);

    const struct {
        UINT code;
        LPARAM value;
        UINT ctrl;
        int checked;
    } switches[] = {{4, 0, IDC_SOUND_SWITCH4, 0}, {4, 1, IDC_SOUND_SWITCH4, 1}, {4, -1, IDC_SOUND_SWITCH4, 0},
                    {17, 2, IDC_SOUND_SWITCH17, 1}};
    for (const auto& s : switches) {
        Info(s.code, s.value);
        EXPECT_EQ(Checked(s.ctrl), s.checked) << s.code << " = " << s.value;
    }
    const struct {
        LPARAM value;
        std::u16string text;  // texts 23, 26, 23
    } presets[] = {{0, u"User"}, {3, u"Jazz"}, {9, u"User"}};
    for (const auto& p : presets) {
        Info(WPARAM_AUDIO_EQPRESET, p.value);
        EXPECT_EQ(Text(IDC_SOUND_PRESETNAME), p.text) << p.value;
    }
}

TEST_F(AudioSetTest, ReportsForMissingControlsOnlyStore) {
    ASSERT_NE(Open(Layout()), nullptr);
    ASSERT_EQ(Ctrl(SOUND_SLIDER(14)), nullptr);
    Info(WPARAM_AUDIO_VOLUME, 9);
    Info(WPARAM_AUDIO_EQPRESET, 2);
    Info(WPARAM_AUDIO_SWITCH17, 1);
    EXPECT_EQ(Ctrl(IDC_SOUND_PRESETNAME), nullptr);
}

TEST_F(AudioSetCallsTest, BalanceAndFaderMoveTheMarkerWithinTheField) {
    ASSERT_NE(Open(Layout()), nullptr);
    // Positions that come before the field are kept and placed once it is
    // built (a unit may answer them before its attributes record).
    Info(WPARAM_AUDIO_FADER, 1);
    Info(WPARAM_AUDIO_BALANCE, 3);
    EXPECT_TRUE(Commands(kPad, "PADCMD_SELECTPRESET2").empty()) << "no field yet";
    Info(Attributes(4));
    EXPECT_EQ(Commands(kPad, "PADCMD_SELECTPRESET2").back(), "BaseMsgEx PADCMD_SELECTPRESET2 16 0") << "5 x 3 + 1";
    PlatClearInvalidateLog();
    Info(WPARAM_AUDIO_FADER, 2);
    Info(WPARAM_AUDIO_BALANCE, 3);
    EXPECT_EQ(Commands(kPad, "PADCMD_SELECTPRESET2").back(), "BaseMsgEx PADCMD_SELECTPRESET2 17 0");
    const std::vector<PlatInvalidateRecord> invalidated = PlatInvalidateLog();
    ASSERT_FALSE(invalidated.empty());
    const RECT& rc = invalidated.back().rc;
    EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}), (std::vector<LONG>{257, 139, 541, 379}));
    const size_t selections = Commands(kPad, "PADCMD_SELECTPRESET2").size();
    for (UINT code : {WPARAM_AUDIO_FADER, WPARAM_AUDIO_BALANCE})
        for (LPARAM value : {5, -1, -1000}) Info(code, value);
    EXPECT_EQ(Commands(kPad, "PADCMD_SELECTPRESET2").size(), selections) << "no point outside the field";
}

// ---- Keys

TEST_F(AudioSetTest, ButtonStatesOfThePagesControlsAreKeys) {
    ASSERT_NE(Open(), nullptr);
    const struct {
        LPARAM state;
        std::string call;
    } states[] = {{BTNSTATE_PRESSED, "OnKeyDown"}, {BTNSTATE_HELD, "OnKeyHold"}, {BTNSTATE_RELEASED, "OnKeyUp"}};
    for (const auto& s : states) {
        Audio()->ClearCalls();
        EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, SOUND_LOWER(0), s.state), 0);
        EXPECT_EQ(Audio()->Calls(), std::vector<ParserCall>{ParserCall(s.call, {2})});
    }
    Audio()->ClearCalls();
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, SOUND_LOWER(0), 3), 0);
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, kPad, BTNSTATE_PRESSED), 1) << "no key";
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, IDC_SETMENU_SOUND, BTNSTATE_PRESSED), 1) << "the menu's control";
    EXPECT_TRUE(Audio()->Calls().empty());

    // A control bound as a host key goes to the host, once through the root.
    page->SetPageCtrlKeyID(IDC_SOUND_GRIDUP, 77, true);
    Press(IDC_SOUND_GRIDUP);
    std::vector<ParserCall> keys;
    for (const ParserCall& call : kit.CommCalls())
        if (call.name == "OnKeyDown") keys.push_back(call);
    EXPECT_EQ(keys, std::vector<ParserCall>{ParserCall("OnKeyDown", {77})});
    EXPECT_TRUE(Audio()->Calls().empty());
}

// With the built layout the extra switch is the audio parser's key 11 (its
// mark the parser's report), and the sound field's background and the
// effect name's frame only show.
TEST_F(AudioSetTest, TheExtraSwitchIsAKeyTheFramesOnlyShow) {
    ASSERT_NE(Open(), nullptr);
    Audio()->ClearCalls();
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, kExtra, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(Audio()->Calls(), std::vector<ParserCall>{ParserCall("OnKeyDown", {11})});
    EXPECT_FALSE(Enabled(Ctrl(IDC_SOUND_PRESETBACK)));
    EXPECT_FALSE(Enabled(Ctrl(IDC_SOUND_GRIDBACK)));
}

TEST_F(AudioSetTest, TheViewSwitchTogglesAndTheMenuArrowsGoToTheBase) {
    ASSERT_NE(Open(), nullptr);
    Info(Attributes(4));
    ASSERT_TRUE(Visible(Ctrl(SOUND_UPPER(0))));
    EXPECT_EQ(page->DefWindowProcW(WM_COMMAND, kTab, 0), 1);
    EXPECT_TRUE(Visible(Ctrl(kPad)));
    EXPECT_FALSE(Visible(Ctrl(SOUND_UPPER(0))));
    EXPECT_EQ(page->DefWindowProcW(WM_COMMAND, kTab, 0), 1);
    EXPECT_FALSE(Visible(Ctrl(kPad)));
    EXPECT_TRUE(Visible(Ctrl(SOUND_UPPER(0))));
    EXPECT_EQ(page->DefWindowProcW(WM_COMMAND, 4000, 0), 1);
    for (UINT id : {IDC_SETMENU_NEXT, IDC_SETMENU_FIRST})
        EXPECT_EQ(page->DefWindowProcW(WM_COMMAND, id, 0), page->CKVTPage::DefWindowProcW(WM_COMMAND, id, 0)) << id;
}

TEST_F(AudioSetTest, OnlyALevelBarLetGoSetsItsItem) {
    ASSERT_NE(Open(), nullptr);
    Info(Attributes(4));
    Ctrl(SOUND_SLIDER(3))->BaseMsgEx(SLDCMD_SETPOSNOW, 11, 0);
    const struct {
        WPARAM wParam;
        bool sent;
    } cases[] = {
        {(SOUND_SLIDER(3) << 16) | 5, false},  // still moving
        {(4609u << 16) | 4, false},            // below the first bar
        {(SOUND_NAME(3) << 16) | 4, false},    // not a bar
        {(SOUND_SLIDER(3) << 16) | 4, true},
    };
    for (const auto& c : cases) {
        Audio()->ClearCalls();
        EXPECT_EQ(page->DefWindowProcW(WM_VSCROLL, c.wParam, 0), 1);
        EXPECT_EQ(Audio()->Calls("SetValue").size(), c.sent ? 1u : 0u) << std::hex << c.wParam;
    }
    EXPECT_EQ(Audio()->Calls("SetValue")[0], (ParserCall{"SetValue", {3, 11}}));
    EXPECT_EQ(Text(SOUND_VALUE(3)), u"11");
    // Kept as item 3's value: a narrower range and back bring the bar there.
    STAUDIOATBU narrow = Attributes(4);
    narrow.byLevel3Max = 2;
    Info(narrow);
    Info(Attributes(4));
    EXPECT_EQ(Pos(SOUND_SLIDER(3)), 11);
}

// ---- Attributes

TEST_F(AudioSetTest, TheRecordSetsRangesItemsAndViews) {
    ASSERT_NE(Open(Layout()), nullptr);
    STAUDIOATBU info = Attributes(6);
    std::memcpy(&info, "\x0E\x0A\x00\x00\x06\x0C\x00\x00", 8);  // word A 0x0A0E, word B 0x0C06
    Info(info);
    const struct {
        UINT item;
        int max;
    } ranges[] = {{0, 10}, {2, 10}, {3, 12}, {6, 14}, {11, 14}};
    for (const auto& r : ranges) {
        int low = -1, high = -1;
        Ctrl(SOUND_SLIDER(r.item))
            ->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
        EXPECT_EQ((std::vector<int>{low, high}), (std::vector<int>{0, r.max})) << r.item;
    }
    // The field present: items 8-11 away whatever else, the view switch kept.
    for (UINT id : {SOUND_UPPER(8), SOUND_SLIDER(11)}) EXPECT_EQ(BoxOf(Ctrl(id)), kEmpty) << id;
    EXPECT_EQ(BoxOf(Ctrl(kTab)), (Box{670, 83, 103, 66}));

    const struct {
        const char* what;
        int32_t secondView;
        bool tabKept;
    } cases[] = {{"second view", 1, true}, {"one view only", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page->DefWindowProcW(WM_COMMAND, kTab, 0);  // the field's view
        STAUDIOATBU noField = Attributes();
        noField.bKeepTab = c.secondView;
        Info(noField);
        EXPECT_NE(BoxOf(Ctrl(SOUND_UPPER(8))), kEmpty) << "items 8-11 without a field";
        EXPECT_EQ(BoxOf(Ctrl(kTab)) != kEmpty, c.tabKept);
        EXPECT_EQ(Visible(Ctrl(SOUND_UPPER(0))), !c.tabKept) << "the levels forced";
        if (c.tabKept) page->DefWindowProcW(WM_COMMAND, kTab, 0);
        Info(Attributes(6));
    }
}

// The columns as the formula places them: gaps hg = (W - bw n) / (n + 1),
// vg = (H - 2 bh - lh - sh - 40) / 4 (the value label's height lh taken
// from the gaps, so that the names end inside the area), from the area's
// left + hg and top + vg.
struct Column {
    int x, bw, bh, sw, sh, lh, hg, vg, y0;
};
Column ColumnAt(int i, int count, int bw, int bh, int sw, int sh, int lh) {
    const int hg = (670 - bw * count) / (count + 1), vg = (318 - 2 * bh - lh - sh - 40) / 4;
    return Column{hg + i * (bw + hg), bw, bh, sw, sh, lh, hg, vg, 60 + vg};
}

TEST_F(AudioSetTest, TheColumnsArePlacedByTheFormulaFromTheTemplates) {
    const struct {
        const char* what;
        std::string layout;
        int bw, bh, sw, sh, lh;
    } cases[] = {{"the landed template sizes", Layout(), 44, 44, 24, 125, 30},
                 {"no layout: the defaults", "-", 57, 57, 57, 125, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Open(c.layout), nullptr);
        Info(Attributes(4));
        const UINT items[] = {0, 1, 2, 3, 6, 7};
        for (int i = 0; i < 6; ++i) {
            const Column k = ColumnAt(i, 6, c.bw, c.bh, c.sw, c.sh, c.lh);
            const UINT item = items[i];
            EXPECT_EQ(BoxOf(Ctrl(SOUND_UPPER(item))), (Box{k.x, k.y0 + k.vg, k.bw, k.bh})) << item;
            EXPECT_EQ(BoxOf(Ctrl(SOUND_VALUE(item))), (Box{k.x, k.y0 + k.bh + k.vg, k.bw, 30})) << item;
            EXPECT_EQ(BoxOf(Ctrl(SOUND_SLIDER(item))),
                      (Box{k.x + (k.bw - k.sw) / 2, k.y0 + k.lh + k.bh + 2 * k.vg, k.sw, k.sh}))
                << item;
            EXPECT_EQ(BoxOf(Ctrl(SOUND_LOWER(item))),
                      (Box{k.x, k.y0 + k.lh + k.bh + 3 * k.vg + k.sh, k.bw, k.bh}))
                << item;
            EXPECT_EQ(BoxOf(Ctrl(SOUND_NAME(item))),
                      (Box{k.x - k.hg / 2, k.y0 + k.lh + 2 * k.bh + 2 * k.vg + k.sh, k.bw + k.hg, 40}))
                << item;
            EXPECT_FALSE(Enabled(Ctrl(SOUND_SLIDER(item))));
        }
        // Item 0 away and back: every column keeps its size.
        STAUDIOATBU without0 = Attributes(4);
        without0.bSetting[0] = 0;
        Info(without0);
        EXPECT_EQ(BoxOf(Ctrl(SOUND_UPPER(0))), kEmpty);
        EXPECT_EQ(BoxOf(Ctrl(SOUND_UPPER(1))).w, c.bw);
        Info(Attributes(4));
        EXPECT_EQ(BoxOf(Ctrl(SOUND_UPPER(0))), (Box{ColumnAt(0, 6, c.bw, c.bh, c.sw, c.sh, c.lh).x,
                                                     ColumnAt(0, 6, c.bw, c.bh, c.sw, c.sh, c.lh).y0 +
                                                         ColumnAt(0, 6, c.bw, c.bh, c.sw, c.sh, c.lh).vg,
                                                     c.bw, c.bh}));
    }
    // The formula's own figures for the defaults.
    const Column d = ColumnAt(0, 6, 57, 57, 57, 125, 0);
    EXPECT_EQ((std::vector<int>{d.hg, d.vg, d.x, ColumnAt(5, 6, 57, 57, 57, 125, 0).x, d.y0 + d.vg}),
              (std::vector<int>{46, 9, 46, 561, 78}));
}

TEST_F(AudioSetTest, NoPresentItemPlacesNothing) {
    ASSERT_NE(Open(Layout()), nullptr);
    STAUDIOATBU info = Attributes(4);
    for (int32_t& item : info.bSetting) item = 0;
    info.bSetting6 = info.bSetting7 = 0;
    Info(info);
    for (UINT i : kColumns)
        for (UINT id : {SOUND_UPPER(i), SOUND_LOWER(i), SOUND_SLIDER(i), SOUND_NAME(i), SOUND_VALUE(i)})
            EXPECT_EQ(BoxOf(Ctrl(id)), kEmpty) << id;
}

// ---- The sound field

TEST_F(AudioSetCallsTest, TheFieldsPointsFillThePadRowByRow) {
    const struct {
        int steps, step, origin;
    } cases[] = {{4, 50, 0}, {7, 28, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        ASSERT_NE(Open(Layout()), nullptr);
        Info(Attributes(c.steps));
        const std::vector<std::string> points = Commands(kPad, "PADCMD_ADDPRESET");
        ASSERT_EQ(points.size(), static_cast<size_t>((c.steps + 1) * (c.steps + 1)));
        for (int r = 0; r <= c.steps; ++r)
            for (int k = 0; k <= c.steps; ++k)
                EXPECT_EQ(points[r * (c.steps + 1) + k], Point(c.origin + k * c.step, c.origin + r * c.step));
    }
}

TEST_F(AudioSetCallsTest, ANewStepCountAddsASetAndTheMarkerCountsFromIt) {
    ASSERT_NE(Open(Layout()), nullptr);
    Info(Attributes(4));
    Info(Attributes(4));  // the same count adds nothing
    Info(Attributes(6));
    STAUDIOATBU zero = Attributes(6);
    zero.byGridSize = 0;
    Info(zero);  // nor does a count of 0
    const std::vector<std::string> points = Commands(kPad, "PADCMD_ADDPRESET");
    ASSERT_EQ(points.size(), 25u + 49u);
    EXPECT_EQ(points[25], Point(1, 1)) << "200 / 6 = 33, origin (200 - 198) / 2";
    Info(WPARAM_AUDIO_FADER, 2);
    Info(WPARAM_AUDIO_BALANCE, 3);
    EXPECT_EQ(Commands(kPad, "PADCMD_SELECTPRESET2").back(), "BaseMsgEx PADCMD_SELECTPRESET2 48 0")
        << "25 + 7 x 3 + 2";
    Info(Attributes(255));
    EXPECT_EQ(Commands(kPad, "PADCMD_ADDPRESET").size(), 74u + 256u * 256u);
}

TEST_F(AudioSetTest, TheExtraSwitchShowsInTheFieldViewWhenPresent) {
    ASSERT_NE(Open(Layout()), nullptr);
    Info(Attributes(4));
    STAUDIOATBUEX extra = {};
    extra.bExtraSwitch = 1;
    extra.bExtraSwitchOn = 1;
    InfoRecord(WPARAM_AUDIO_ALLATBUEX, extra);
    EXPECT_FALSE(Visible(Ctrl(kExtra))) << "the levels' view";
    EXPECT_EQ(Checked(kExtra), 1);
    page->DefWindowProcW(WM_COMMAND, kTab, 0);
    EXPECT_TRUE(Visible(Ctrl(kExtra)));
    extra = {};
    InfoRecord(WPARAM_AUDIO_ALLATBUEX, extra);
    EXPECT_FALSE(Visible(Ctrl(kExtra))) << "hidden at once";
    EXPECT_EQ(Checked(kExtra), 0);
    page->DefWindowProcW(WM_COMMAND, kTab, 0);
    page->DefWindowProcW(WM_COMMAND, kTab, 0);
    EXPECT_FALSE(Visible(Ctrl(kExtra))) << "and in the field's view";
    EXPECT_TRUE(Visible(Ctrl(kPad)));
}

// ---- Bad input

TEST_F(AudioSetTest, NullRecordsAndUnknownCodesChangeNothing) {
    ASSERT_NE(Open(Layout()), nullptr);
    Info(Attributes(4));
    const Box before = BoxOf(Ctrl(SOUND_UPPER(0)));
    for (UINT code : {224u, 0xE001u, 223u, 18u, 0xFFFFu})  // 224 and 0xE001 without a record
        Info(code, 0);
    EXPECT_EQ(BoxOf(Ctrl(SOUND_UPPER(0))), before);
    EXPECT_TRUE(Visible(Ctrl(SOUND_UPPER(0))));
}

}  // namespace
