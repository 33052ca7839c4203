// The satellite radio page in the host with the satellite radio parser's
// double: the controls in code and from the layout, the channel, the preset
// names, the receiver state, the title, the keys, the parser's release, bad
// records and the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTHeadRecorder.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "KVTSatRadioDouble.h"
#include "plat/Testing.h"

namespace {

// Loads the page into a test host, sends it reports and key messages through its window
// procedures, and compares the controls' texts, boxes and enabled flags with fixed expectations. A
// test first calls Load, which fills m_page; the helpers work through that pointer. The parser
// double records the calls the page makes, so the tests can check their order and arguments.
// Control ids and text numbers are written out as literals, so a change to the page's defines has
// to be repeated here.
const UINT kBand = 2816, kBandLabel = 2822, kNumber = 2823, kPreset1 = 2824, kChannel = 2830, kState = 2832;

class OrbitTunerTest : public ::testing::Test {
protected:
    // With the built layout, without one, or with another written in its
    // place.
    CKVTPage* Load(bool layout = true, bool parser = true, const char* otherLayout = nullptr) {
        // The language and skin files go in for every test; leaving out the layout makes the page
        // build its controls in CreateCtrls.
        std::vector<std::u16string> files = {u"LauncherLang.lng", u"OrbitTunerView.KSkin"};
        if (layout) files.push_back(u"OrbitTunerView.Xml");
        if (!CKVTPageKit::InstallBuiltFiles(files)) return nullptr;
        // Written after the built files, so that it replaces the built layout, and before the page
        // loads and reads it.
        if (otherLayout && !CKVTPageKit::WriteFile(u"OrbitTunerView.Xml", otherLayout)) return nullptr;
        // The double has to be there before the page loads, because InitPage binds to it during
        // loading.
        if (parser) m_kit.AddParser<CKVTSatRadioDouble>();
        m_page = m_kit.Load(u"OrbitTunerView.dll");
        return m_page;
    }
    CKVTSatRadioDouble* SatRadio() { return m_kit.Parser<CKVTSatRadioDouble>(); }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    // Passes a record by its address, as the page casts lParam back to a pointer. The work state
    // travels as a plain number, so its tests call WindowProc directly.
    LRESULT Info(UINT code, const void* record) {
        return m_page->WindowProc(WM_KVTSATRADIOINFO, code, reinterpret_cast<LPARAM>(record));
    }
    // Index i stands for preset i + 1, so preset 2 being current gives false at index 1.
    std::vector<bool> PresetsEnabled() {
        std::vector<bool> enabled;
        for (UINT i = 0; i < 6; ++i) enabled.push_back(Enabled(Ctrl(kPreset1 + i)));
        return enabled;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(OrbitTunerTest, WithoutALayoutThePresetsAreMadeInTwoRowsWithTheirKeys) {
    ASSERT_NE(Load(false), nullptr);
    for (UINT i = 0; i < 6; ++i) {
        ASSERT_NE(Ctrl(kPreset1 + i), nullptr) << i;
        // For i = 4 the remainder is 1 and the quotient 1, giving x = 93 + 205 = 298 and y = 267 +
        // 60 = 327.
        EXPECT_EQ(BoxOf(Ctrl(kPreset1 + i)), (Box{93 + 205 * LONG(i % 3), 267 + 60 * LONG(i / 3), 205, 60}));
        bool comm = true;
        // comm starts as true, so the check below passes only if the call itself sets it to false.
        EXPECT_EQ(m_page->GetPageCtrlKeyID(kPreset1 + i, comm), i + 1);
        EXPECT_FALSE(comm) << "a parser key";
    }
    struct Expected {
        UINT id;
        Box rect;
        UINT key;
    } table[] = {
        {2831, {0, 62, 800, 204}, 0},    {kBand, {0, 397, 266, 83}, 15},       {2818, {266, 397, 266, 83}, 8},
        {2819, {532, 397, 268, 83}, 9},  {kChannel, {77, 86, 653, 120}, 0},    {kBandLabel, {177, 207, 226, 40}, 0},
        {kState, {403, 207, 226, 40}, 0},
    };
    // A key of 0 is expected where the control's row in CtrlRows sets no key.
    for (const Expected& e : table) {
        EXPECT_EQ(BoxOf(Ctrl(e.id)), e.rect) << e.id;
        EXPECT_EQ(m_page->GetPageCtrlKeyID(e.id), e.key) << e.id;
    }
    EXPECT_EQ(Ctrl(kNumber), nullptr);
    EXPECT_EQ(m_kit.Text(kBand), u"BAND");
    // The channel number has nowhere to go.
    SATRADIOINFO info = {0, {}, 0, 42, u"NAME"};
    Info(WPARAM_SATRADIO_CURCHANNEL, &info);
    EXPECT_EQ(m_kit.Text(kChannel), u"42  NAME");
}

TEST_F(OrbitTunerTest, BindsFirstThenMakesTheControlsThenAsksForEverything) {
    ASSERT_NE(Load(), nullptr);
    std::vector<ParserCall> calls = SatRadio()->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "RegisterCallBack");
    // 255 is the value InitPage passes as WPARAM_SATRADIO_ALLITEMS; registration comes first, from
    // Bind.
    EXPECT_EQ(calls[1], (ParserCall{"RequestInfo", {255}}));
    EXPECT_TRUE(m_page->InitPage());
}

TEST_F(OrbitTunerTest, TheChannelNamesBandNumberAndCurrentPreset) {
    ASSERT_NE(Load(), nullptr);
    SATRADIOINFO info = {0, {}, 2, 42, u"NAME"};
    EXPECT_EQ(Info(WPARAM_SATRADIO_CURCHANNEL, &info), 1);
    // The band counts from 0 in the record and from 1 on screen, so 0 shows as BAND1.
    EXPECT_EQ(m_kit.Text(kBandLabel), u"BAND1");
    EXPECT_EQ(m_kit.Text(kNumber), u"NUM:42");
    EXPECT_EQ(m_kit.Text(kChannel), u"42  NAME");
    EXPECT_EQ(PresetsEnabled(), (std::vector<bool>{true, false, true, true, true, true}));
    struct Case {
        int preset;
        std::vector<bool> enabled;
    } cases[] = {
        {6, {true, true, true, true, true, false}}, {0, {true, true, true, true, true, true}},
        {1, {false, true, true, true, true, true}}, {7, {true, true, true, true, true, true}},
        {-1, {true, true, true, true, true, true}},
    };
    // Each record enables all six buttons before it disables the current one, so the button
    // disabled by the previous case comes back. Presets 0, 7 and -1 fall outside 1 to 6 and leave
    // every button enabled.
    for (const Case& c : cases) {
        info.nPreset = c.preset;
        Info(WPARAM_SATRADIO_CURCHANNEL, &info);
        EXPECT_EQ(PresetsEnabled(), c.enabled) << c.preset;
    }
    // A channel without a name: its number and an empty name.
    SATRADIOINFO unnamed = {4, {}, 0, 7, nullptr};
    Info(WPARAM_SATRADIO_CURCHANNEL, &unnamed);
    EXPECT_EQ(m_kit.Text(kBandLabel), u"BAND5");
    // The two separating spaces are added even when the name is null.
    EXPECT_EQ(m_kit.Text(kChannel), u"7  ");
    // A name without its NUL is read to 1024 characters.
    std::u16string endless(1100, u'A');
    SATRADIOINFO longName = {0, {}, 0, 8, endless.c_str()};
    Info(WPARAM_SATRADIO_CURCHANNEL, &longName);
    // The 3 counts the digit 8 and the two spaces; the 1100 letters are cut to 1024.
    EXPECT_EQ(m_kit.Text(kChannel).size(), 3u + 1024u);
    // A null record changes nothing.
    EXPECT_EQ(Info(WPARAM_SATRADIO_CURCHANNEL, nullptr), 1);
    EXPECT_EQ(m_kit.Text(kNumber), u"NUM:8");
}

TEST_F(OrbitTunerTest, PresetNamesFillTheirButtonsAndANullNameKeepsOne) {
    ASSERT_NE(Load(), nullptr);
    SATRADIOPRESETS presets = {};
    const char16_t* names[6] = {u"JAZZ", u"ROCK", u"NEWS", u"TALK", u"POP", u"FOLK"};
    for (int i = 0; i < 6; ++i) presets.presets[i].pszName = names[i];
    Info(WPARAM_SATRADIO_PRESETNAMES, &presets);
    for (UINT i = 0; i < 6; ++i) EXPECT_EQ(m_kit.Text(kPreset1 + i), names[i]);
    presets.presets[0].pszName = nullptr;
    // An empty string counts as a name and clears the button, while the null pointer above skips
    // it.
    presets.presets[1].pszName = u"";
    Info(WPARAM_SATRADIO_PRESETNAMES, &presets);
    EXPECT_EQ(m_kit.Text(kPreset1), u"JAZZ");
    EXPECT_EQ(m_kit.Text(kPreset1 + 1), u"");
    Info(WPARAM_SATRADIO_PRESETNAMES, nullptr);
    EXPECT_EQ(m_kit.Text(kPreset1), u"JAZZ");
}

TEST_F(OrbitTunerTest, TheStateLineShowsStatesOneAndOthersAndKeepsTwoAndThree) {
    ASSERT_NE(Load(), nullptr);
    struct Step {
        LPARAM state;
        std::u16string text;
    } steps[] = {
        {1, u"Acquiring Signal"}, {2, u"Acquiring Signal"}, {3, u"Acquiring Signal"}, {0, u"No Signal"},
        {3, u"No Signal"},        {1, u"Acquiring Signal"}, {-5, u"No Signal"},        {1000, u"No Signal"},
    };
    // The steps run on one page and build on each other: 2 and 3 must keep whatever the step
    // before them left, first one text, then the other.
    for (const Step& s : steps) {
        m_page->WindowProc(WM_KVTSATRADIOINFO, WPARAM_SATRADIO_WORKSTATE, s.state);
        EXPECT_EQ(m_kit.Text(kState), s.text) << s.state;
    }
    // Other messages and codes are answered 1 and change nothing.
    EXPECT_EQ(m_page->WindowProc(WM_KVTSATRADIOINFO, 9, 1), 1);
    EXPECT_EQ(m_page->WindowProc(WM_KVTRADIOINFO, WPARAM_SATRADIO_WORKSTATE, 1), 1);
    // The last step left this text. Had the radio message been taken for a work state of 1, the
    // line would read Acquiring Signal.
    EXPECT_EQ(m_kit.Text(kState), u"No Signal");
}

TEST_F(OrbitTunerTest, TheTitleIsTheSatelliteRadiosAndTheBandButtonSaysBand) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    // Loading has already set the title once, so it is set again now that the recorder is
    // attached.
    m_page->InitLanguage();
    EXPECT_EQ(head.calls, std::vector<std::string>{" 226"});
    EXPECT_EQ(m_kit.Text(kBand), u"BAND");
    // The recorder is a local and goes before the kit, so the page must drop its pointer first.
    m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

TEST_F(OrbitTunerTest, KeysGoToTheParser) {
    ASSERT_NE(Load(), nullptr);
    // Drops the registration and the request made while loading, so that the lists compared below
    // hold key calls alone.
    SatRadio()->ClearCalls();
    for (auto [ctrl, key] : {std::pair{kBand, 15LL}, {2818u, 8LL}, {2819u, 9LL}, {kPreset1 + 5, 6LL}}) {
        for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED})
            EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, ctrl, state), 0);
        // A state other than the three is answered 1 and reaches no parser method, so the list
        // still has three calls.
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, ctrl, 7), 1);
        std::vector<ParserCall> calls = SatRadio()->Calls();
        EXPECT_EQ(calls, (std::vector<ParserCall>{{"OnKeyDown", {key}}, {"OnKeyHold", {key}}, {"OnKeyUp", {key}}}));
        SatRadio()->ClearCalls();
    }
    // The channel label has no key, so the message is answered 1 instead of 0.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kChannel, BTNSTATE_PRESSED), 1);
    EXPECT_TRUE(SatRadio()->Calls().empty());
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(OrbitTunerTest, WithoutTheParserKeysAreDroppedAndNothingIsAsked) {
    ASSERT_NE(Load(true, false), nullptr);
    EXPECT_TRUE(m_page->InitPage());
    // The button has a key, so the message still counts as handled and gives 0, though no parser
    // takes it.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kBand, BTNSTATE_PRESSED), 0);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
    EXPECT_TRUE(m_page->ClosePage());
}

// Closing lets the receiver go, then unregisters and releases it.
TEST_F(OrbitTunerTest, ClosingDetachesUnregistersAndReleasesTheParser) {
    ASSERT_NE(Load(), nullptr);
    CKVTSatRadioDouble* parser = SatRadio();
    // Keeps the double alive after the page releases it, so its calls can still be read.
    parser->AddRef();
    parser->ClearCalls();
    EXPECT_TRUE(m_page->ClosePage());
    // ClosePage has deleted the page, so m_page serves only as a value to look up and must not be
    // dereferenced.
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    std::vector<ParserCall> calls = parser->Calls();
    ASSERT_EQ(calls.size(), 2u);
    // Detach comes from the destructor's body, which runs before the m_satRadio member is
    // destroyed and unregisters.
    EXPECT_EQ(calls[0].name, "Detach");
    EXPECT_EQ(calls[1].name, "UnregisterCallBack");
    // Zero means the reference taken above was the last one.
    EXPECT_EQ(parser->Release(), 0u) << "the page let go of its reference";
}

// A layout without the presets or the state line: reports and keys are taken
// without them. A damaged layout gives the controls in code.
TEST_F(OrbitTunerTest, MissingControlsAreSkippedAndADamagedLayoutGivesTheCodesControls) {
    ASSERT_NE(Load(true, true,
                   "<?xml version=\"1.0\"?>\n<Layout skin=\"OrbitTunerView.KSkin\">\n"
                   "  <Ctrl id=\"2830\" class=\"KVTLable\" rect=\"77,86,653,120\"/>\n</Layout>\n"),
              nullptr);
    EXPECT_EQ(Ctrl(kPreset1), nullptr);
    SATRADIOINFO info = {0, {}, 3, 42, u"NAME"};
    SATRADIOPRESETS presets = {};
    presets.presets[0].pszName = u"JAZZ";
    Info(WPARAM_SATRADIO_CURCHANNEL, &info);
    Info(WPARAM_SATRADIO_PRESETNAMES, &presets);
    m_page->WindowProc(WM_KVTSATRADIOINFO, WPARAM_SATRADIO_WORKSTATE, 1);
    m_page->InitLanguage();
    EXPECT_EQ(m_kit.Text(kChannel), u"42  NAME");
    // With no preset button there is no key to find, so the answer is 1 and not 0.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kPreset1, BTNSTATE_PRESSED), 1);
    EXPECT_TRUE(m_page->ClosePage());

    // The text breaks off inside a tag. It is written while the page is closed, so the next
    // ShowPage reads it.
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"OrbitTunerView.Xml", "<Layout><Ctrl id=\"2830\" class="));
    ASSERT_TRUE(m_kit.Host().ShowPage(11));
    // The old pointer went stale with ClosePage and has to be fetched again.
    m_page = m_kit.Host().Page(11);
    ASSERT_NE(m_page, nullptr);
    EXPECT_NE(Ctrl(kPreset1 + 5), nullptr);
    // CtrlRows has no row for this control, so its absence shows that the controls came from the
    // code.
    EXPECT_EQ(Ctrl(kNumber), nullptr);
}

TEST_F(OrbitTunerTest, TheScreenShowsTheChannelAndTheCurrentPreset) {
    ASSERT_NE(Load(), nullptr);
    SATRADIOINFO info = {0, {}, 1, 42, u"NAME"};
    Info(WPARAM_SATRADIO_CURCHANNEL, &info);
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    EXPECT_TRUE(screen.Near(10, 80, RGB(0x0C, 0x18, 0x30))) << "the station area";
    // Preset 1 is the current one here, so this samples a button that is still enabled.
    EXPECT_TRUE(screen.Near(300, 272, RGB(0x1C, 0x2C, 0x3E))) << "preset 2";
    // Row 146 is the middle of the channel label as CtrlRows places it, 86 + 120 / 2, where its
    // centred text runs.
    EXPECT_TRUE(screen.LightIn(200, 146, 500, 1)) << "the channel line";
}

}  // namespace
