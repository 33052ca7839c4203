// The spectrum page in the host with the doubles of its nine parsers: the
// page object, binding and start, the controls, the levels and the style,
// the sources' titles and requests, the lines from the audio parser or from
// each source's own parser, the keys, bad input, closing and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KVTArmPlayDouble.h"
#include "KVTCdcDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTDvdNewDouble.h"
#include "KVTDvdVirtDouble.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTIpodDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTRadioDouble.h"
#include "KVTSatRadioDouble.h"
#include "KVTScreen.h"
#include "KVTSetAudioDouble.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

// The numbers repeat the IDC_PINPU_ defines of SpectrumView.h, which is not included here, so an
// id changed there must be changed here as well.
const UINT kBackground = 5889, kSpectrum = 5890, kInfo = 5891, kLine2 = 5892, kLine3 = 5893, kEq = 5894,
           kStyle = 5895, kTouch = 5896, kSource = 5897;

// The nine parsers in binding order.
enum Parser { Audio, Disc, DvdVirt, Radio, SatRadio, Ipod, Changer, Mcu, ArmPlay, kParsers };
// Indexed by Parser, so the entries must keep the enum's order. The names also begin the texts
// that Requests() builds, such as "disc 2 0", so renaming one breaks the expected lists below.
const char* const kParserNames[] = {"audio", "disc", "dvdvirt", "radio", "satradio", "ipod", "changer", "mcu", "armplay"};
// Indexed by Parser like the names. Double() finds a parser's double by this class id, so an entry
// in the wrong place would make a test watch another parser.
const CLSID* const kParserClasses[] = {&CLSID_KVTSetAudio, &CLSID_KVTDvdNew, &CLSID_KVTDvdVirt,
                                       &CLSID_KVTRadio,    &CLSID_KVTSatRadio, &CLSID_KVTIPodNew,
                                       &CLSID_KVTCdc,      &CLSID_KVTMcuComm, &CLSID_KVTArmPlay};

// A language file whose text n is prefix + n.
std::u16string NumberedTexts(const std::string& prefix) {
    // With the prefix "T", entry 24 becomes the line "24=T24". A label that reads "T24" therefore
    // proves both which file and which text number the page used. The 260 entries reach past 249,
    // the highest number the tests expect.
    std::u16string texts;
    for (int n = 0; n < 260; ++n) {
        std::string line = std::to_string(n) + "=" + prefix + std::to_string(n) + "\r\n";
        // Copying char by char into char16_t is a correct conversion because the digits, the
        // prefix and the line end are plain ASCII.
        texts += std::u16string(line.begin(), line.end());
    }
    return texts;
}

// Files first, then Load(), then messages: SetUp writes the language files and the layout, Load()
// adds the parser doubles and starts the page, and the tests call the page's window procedures
// directly. Results are read back from the labels, from the calls recorded by the doubles and the
// head page, and from the records of the test controls.
class SpectrumTest : public ::testing::Test {
protected:
    // The test control library records what the page tells each control.
    explicit SpectrumTest(const std::vector<std::u16string>& libraries = {u"KVTTestCtrls.dll", u"CoreWidgets.dll",
                                                                          u"ExtraWidgets.dll"})
        : m_kit(libraries) {}

    // Runs before Load(), because the page takes its texts and its layout while it starts. A test
    // that wants another layout overwrites Pinpu.xml between the two.
    void SetUp() override {
        // One prefix per file, so that equal text numbers from different files stay apart: "S73"
        // can come from SettingLang.lng alone, and "I19" from iPod.lng alone.
        for (auto [file, prefix] : {std::pair{u"DVD.lng", "T"}, {u"LauncherLang.lng", "L"}, {u"SettingLang.lng", "S"},
                                    {u"BluetoothPage.lng", "B"}, {u"iPod.lng", "I"}})
            ASSERT_TRUE(CKVTPageKit::WriteLanguage(file, NumberedTexts(prefix)));
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"Pinpu.KSkin", u"Pinpu.xml"}));
    }

    // With every parser but the missing ones.
    CKVTPage* Load(std::vector<Parser> missing = {}) {
        // Runs the given step unless p is listed as missing. The step's type is left open because
        // each lambda passed below has a type of its own.
        auto add = [&](Parser p, auto registered) {
            if (std::find(missing.begin(), missing.end(), p) == missing.end()) registered();
        };
        add(Audio, [&] { m_kit.AddParser<CKVTSetAudioDouble>(); });
        add(Disc, [&] { m_kit.AddParser<CKVTDvdNewDouble>(); });
        add(DvdVirt, [&] { m_kit.AddParser<CKVTDvdVirtDouble>(); });
        add(Radio, [&] { m_kit.AddParser<CKVTRadioDouble>(); });
        add(SatRadio, [&] { m_kit.AddParser<CKVTSatRadioDouble>(); });
        add(Ipod, [&] { m_kit.AddParser<CKVTIPodNewDouble>(); });
        add(Changer, [&] { m_kit.AddParser<CKVTCdcDouble>(); });
        add(Mcu, [&] { m_kit.AddParser<CKVTMcuCommDouble>(); });
        add(ArmPlay, [&] { m_kit.AddParser<CKVTArmPlayDouble>(); });
        // The doubles must be in place by now: the page binds its parsers during its start and
        // registers with those it finds, so one added later would stay unbound.
        m_page = m_kit.Load(u"SpectrumView.dll");
        // Attached after the start, so the title that InitPage sets is not in m_head.calls. That
        // is why tests can compare the whole list after their first Source().
        // ControlsInCodeComeAfterTheTitle attaches its head earlier to see the first title.
        if (m_page) m_page->AddInterfacePointer(&m_head, KVT_IFACE_HEADPAGE);
        return m_page;
    }
    // m_head is declared after m_kit and so is destroyed before it; the page must let go of the
    // head while both still exist. A test may have closed the page, which deletes the object and
    // leaves m_page pointing at nothing, hence the check for a live page.
    void TearDown() override {
        if (m_page && kvtframe::IsLivePage(m_page)) m_page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
    }

    // Null for a parser that Load() was told to leave out, so helpers that walk the nine must test
    // the result.
    CKVTRecordingParser* Double(Parser p) { return m_kit.Parser(*kParserClasses[p]); }
    // Empties the doubles' calls and the head's, but not the host's key calls or the controls'
    // records. For the spectrum's record, ClearSpectrum() sets a mark instead.
    void ClearCalls() {
        for (int p = 0; p < kParsers; ++p)
            if (Double(Parser(p))) Double(Parser(p))->ClearCalls();
        m_head.calls.clear();
    }
    // Every RequestInfo of every parser, oldest first, as "radio 3".
    std::vector<std::string> Requests() {
        // The calls are stored per double, so a list over the nine has to be put together by their
        // order numbers, which run on from one double to the next.
        std::vector<std::pair<long long, std::string>> requests;
        // The conditional yields a vector of its own, empty for a missing double, and the
        // range-for keeps it alive until the inner loop ends. The reference c is valid for that
        // long.
        for (int p = 0; p < kParsers; ++p)
            for (const ParserCall& c : Double(Parser(p)) ? Double(Parser(p))->Calls() : std::vector<ParserCall>{}) {
                if (c.name != "RequestInfo") continue;
                std::string text = kParserNames[p];
                // The arguments follow the name in decimal, so a request with the arguments 2 and
                // 0 to the disc parser reads "disc 2 0".
                for (long long a : c.args) text += " " + std::to_string(a);
                requests.emplace_back(c.order, text);
            }
        // Pairs sort by their first member, so the order number decides and the text matters just
        // for equal numbers.
        std::sort(requests.begin(), requests.end());
        std::vector<std::string> texts;
        for (const auto& r : requests) texts.push_back(r.second);
        return texts;
    }
    // Calls the window procedure directly, without a message queue, so the page has handled the
    // report when this returns and the labels can be read at once.
    LRESULT Send(UINT msg, UINT code, LPARAM value) { return m_page->WindowProc(msg, code, value); }
    // Takes a record's address; nullptr selects this overload too. Where LPARAM is wider than int,
    // a bare 0 would fit both overloads equally well and not compile, which is why a zero value is
    // written LPARAM(0).
    LRESULT Send(UINT msg, UINT code, const void* record) {
        return Send(msg, code, reinterpret_cast<LPARAM>(record));
    }
    LRESULT AudioInfo(UINT code, LPARAM value) { return Send(WM_KVTSETAUDIOINFO, code, value); }
    // The current source, while the page composes the lines.
    void Source(int source) { AudioInfo(WPARAM_AUDIO_CURSOURCE, source); }
    std::u16string Text(UINT id) { return m_kit.Text(id); }
    // The three labels: the line of all three, line 2 and line 3.
    std::vector<std::u16string> Lines() { return {Text(kInfo), Text(kLine2), Text(kLine3)}; }
    // Label 5891's text of three lines.
    static std::u16string Joined(const std::u16string& line1, const std::u16string& line2, const std::u16string& line3) {
        return line1 + u"    " + line2 + u"  " + line3;
    }
    std::vector<std::string> CtrlCalls(UINT id) {
        // No record gives an empty list instead of a crash, so a comparison fails with a readable
        // message.
        const TestCtrlRecord* record = TestRecordOf(m_kit.Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }
    // The spectrum's bar graph commands and ShowWindow calls.
    std::vector<std::string> SpectrumCommands() {
        std::vector<std::string> commands;
        // rfind with position 0 matches at the start of the string alone, so this is a "begins
        // with" test. Other calls the control receives are left out, and the expected lists stay
        // short.
        for (const std::string& c : CtrlCalls(kSpectrum))
            if (c.rfind("BaseMsgEx HISTCMD_", 0) == 0 || c.rfind("ShowWindow", 0) == 0) commands.push_back(c);
        return commands;
    }
    // The control's record keeps growing, so the mark is the number of commands seen so far, and
    // NewSpectrumCommands() returns those behind it.
    void ClearSpectrum() { m_spectrumSeen = SpectrumCommands().size(); }
    std::vector<std::string> NewSpectrumCommands() {
        // One copy is taken so that both iterators below belong to the same vector; two calls of
        // SpectrumCommands() would give iterators of different ones. The min keeps the start
        // inside the list should it be shorter than the mark.
        std::vector<std::string> all = SpectrumCommands();
        return std::vector<std::string>(all.begin() + std::min(m_spectrumSeen, all.size()), all.end());
    }

    CKVTPageKit m_kit;
    // Not owned: ClosePage deletes the page, after which this pointer must not be followed.
    CKVTPage* m_page = nullptr;
    CHeadRecorder m_head;
    size_t m_spectrumSeen = 0;
};

// ---- The page object and its start

TEST_F(SpectrumTest, CreatePageMakesThePageThenHandsItOutWithOne) {
    CKVTPagePlugin plugin(u"SpectrumView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 241);
    CKVTPage *first = nullptr, *again = nullptr;
    // The result 0 means that a page was made; a further call while it lives returns 1 and hands
    // out the same object.
    EXPECT_EQ(plugin.CreatePage(&first, 3), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPageID(), 241u);
    EXPECT_EQ(plugin.CreatePage(&again, 5), 1);
    EXPECT_EQ(again, first);
    // The second call changed the existing page: its number 5 replaced the one given at creation.
    EXPECT_EQ(first->m_uSubPageID, 5u);
    EXPECT_TRUE(first->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(first));
    CKVTPage* fresh = nullptr;
    // Closing made the plug-in forget the page, so the next call creates again and returns 0
    // instead of handing out the deleted object.
    EXPECT_EQ(plugin.CreatePage(&fresh, 1), 0);
    ASSERT_NE(fresh, nullptr);
    fresh->ClosePage();
}

// Without a layout the controls are made in code, the title set first.
TEST_F(SpectrumTest, WithoutALayoutTheControlsAreMadeInCodeWithTheirKeys) {
    // Cut off inside a tag, the file cannot be read as a layout, so the page falls back to making
    // its controls in code. It replaces the file SetUp installed and must be written before
    // Load().
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"Pinpu.xml", "<Layout><Ctrl"));
    ASSERT_NE(Load(), nullptr);
    struct Expected {
        UINT id;
        Box rect;
        UINT key;
        bool comm;
    } table[] = {
        {kBackground, {0, 62, 800, 418}, 0, false}, {kSpectrum, {100, 150, 600, 280}, 0, false},
        {kEq, {516, 72, 125, 61}, 12, false},       {kStyle, {648, 72, 125, 61}, 95, true},
        {kInfo, {86, 92, 410, 64}, 0, false},       {kTouch, {100, 150, 600, 280}, 2, true},
    };
    for (const Expected& e : table) {
        EXPECT_EQ(m_kit.BoxOf(e.id), e.rect) << e.id;
        // Starts as the opposite of the expected value, so the check fails if the page leaves the
        // output parameter untouched. For controls without a key the flag is not compared.
        bool comm = !e.comm;
        EXPECT_EQ(m_page->GetPageCtrlKeyID(e.id, comm), e.key) << e.id;
        if (e.key) {
            EXPECT_EQ(comm, e.comm) << e.id;
        }
    }
    for (UINT id : {kLine2, kLine3, kSource}) EXPECT_EQ(m_kit.Ctrl(id), nullptr) << id;
    EXPECT_EQ(TestRecordOf(m_kit.Ctrl(kSpectrum))->images, (std::vector<int>{6, 3, 4, 5}));
    EXPECT_EQ(TestRecordOf(m_kit.Ctrl(kEq))->images, (std::vector<int>{1, 0}));
    EXPECT_EQ(Text(kEq), u"EQ");
    EXPECT_EQ(Text(kStyle), u"S73");
    const std::vector<std::string> eq = CtrlCalls(kEq);
    // The text rectangle holds corners, not a size: from the box 516,72 with 125 by 61 pixels come
    // the right edge 516 + 125 = 641 and the bottom edge 72 + 61 = 133. The calls are searched for
    // one by one, so their order is free.
    for (const char* call : {"SetFonts Tahoma 23", "SetTextFormat 5", "SetTextRect 516,72,641,133"})
        EXPECT_NE(std::find(eq.begin(), eq.end(), call), eq.end()) << call;

}

// The title comes before the controls: a head page that is there first.
TEST_F(SpectrumTest, ControlsInCodeComeAfterTheTitle) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"Pinpu.xml", "<Layout><Ctrl"));
    // The page is made by hand, not by Load(), because the head page has to be attached between
    // CreatePage and InitPage.
    CKVTPagePlugin plugin(u"SpectrumView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    CKVTPage* page = nullptr;
    ASSERT_EQ(plugin.CreatePage(&page, 1), 0);
    CHeadRecorder head;
    page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    EXPECT_TRUE(page->InitPage());
    // One title and no more from the whole start: text 112, the same that source 0 sets.
    EXPECT_EQ(head.calls, std::vector<std::string>{"LauncherLang.lng 112"});
    page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
    page->ClosePage();
}

// Whichever way the controls come about, by layout or in code, the three keys must carry the same
// numbers and the same destination flags, since the key handling relies on nothing else to tell
// them apart.
TEST_F(SpectrumTest, TheLayoutGivesTheLabelsOfTheSourceAndOfLinesTwoAndThree) {
    ASSERT_NE(Load(), nullptr);
    for (UINT id : {kBackground, kSpectrum, kInfo, kLine2, kLine3, kEq, kStyle, kTouch, kSource})
        EXPECT_NE(m_kit.Ctrl(id), nullptr) << id;
    bool comm = false;
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kEq, comm), 12u);
    EXPECT_FALSE(comm);
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kStyle, comm), 95u);
    EXPECT_TRUE(comm);
    EXPECT_EQ(m_page->GetPageCtrlKeyID(kTouch, comm), 2u);
    EXPECT_TRUE(comm);
    EXPECT_EQ(Text(kStyle), u"S73");
}

// Bound in order, registered in that order, then the spectrum set up and
// hidden, then the audio parser asked.
TEST_F(SpectrumTest, InitPageBindsAndRegistersTheNineInOrderThenAsksTheAudioParser) {
    ASSERT_NE(Load(), nullptr);
    // Below the first order number, so the first comparison holds; after that each parser's
    // registration must have a higher number than the one before it.
    long long last = -1;
    for (int p = 0; p < kParsers; ++p) {
        ASSERT_NE(Double(Parser(p)), nullptr) << kParserNames[p];
        EXPECT_TRUE(Double(Parser(p))->IsRegistered(m_page)) << kParserNames[p];
        std::vector<ParserCall> calls = Double(Parser(p))->Calls();
        ASSERT_FALSE(calls.empty());
        // Registration is the first thing a double sees, so answers to the requests that follow
        // can already reach the page.
        EXPECT_EQ(calls[0].name, "RegisterCallBack");
        EXPECT_GT(calls[0].order, last) << kParserNames[p] << " registered in binding order";
        last = calls[0].order;
    }
    // In order: the levels, the origin of the lines, the style and the current source. The other
    // eight parsers are asked nothing until a source is reported.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"audio 223 0", "audio 229 0", "audio 230 0", "audio 225 0"}));
    // The range ends at 50 because the page halves the level bytes: a byte of 100 becomes 50, the
    // top of the scale. The list is compared whole, so hiding must be the last step of the setup.
    EXPECT_EQ(SpectrumCommands(),
              (std::vector<std::string>{"BaseMsgEx HISTCMD_COUNT 13 0", "BaseMsgEx HISTCMD_RANGE 0 50",
                                        "BaseMsgEx HISTCMD_PEAKSTYLE 0 0", "ShowWindow 0"}));
    EXPECT_FALSE(m_kit.Visible(kSpectrum));
}

// A missing parser is neither registered nor asked; its source still sets
// the title.
TEST_F(SpectrumTest, AMissingParserIsNotAskedButItsSourceStillSetsTheTitle) {
    // Leaves out the parsers of sources 4 and 0, the two reported below. Both reports must still
    // pass through the title code before the page finds that there is nobody to ask.
    ASSERT_NE(Load({Changer, Radio}), nullptr);
    EXPECT_EQ(Double(Changer), nullptr);
    ClearCalls();
    Source(4);
    Source(0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_head.calls, (std::vector<std::string>{"LauncherLang.lng 129", "LauncherLang.lng 112"}));
    EXPECT_EQ(Text(kSource), u"L112");
    EXPECT_TRUE(m_page->ClosePage());
}

TEST_F(SpectrumTest, WithoutAnyParserThePageStartsAndTakesReportsAndKeys) {
    ASSERT_NE(Load({Audio, Disc, DvdVirt, Radio, SatRadio, Ipod, Changer, Mcu, ArmPlay}), nullptr);
    EXPECT_NE(m_kit.Ctrl(kSpectrum), nullptr);
    EXPECT_EQ(AudioInfo(WPARAM_AUDIO_PINPUSHOWSOURCEINFO, 0), 1);
    AudioInfo(WPARAM_AUDIO_PINPUSHOWSOURCEINFO, 1);
    Source(7);
    EXPECT_EQ(m_head.calls, std::vector<std::string>{"LauncherLang.lng 128"});
    // The EQ key counts as handled, with result 0, although there is no audio parser to take it.
    // Of the two presses the host sees just key 95.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kEq, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kStyle, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {95}}}));
    EXPECT_TRUE(m_page->ClosePage());
}

// ---- Levels and style

TEST_F(SpectrumTest, LevelsShowTheSpectrumAtHalfTheirBytesAndAllBelowTwoHideIt) {
    ASSERT_NE(Load(), nullptr);
    // Whole-number halving decides both the sent values and the visibility: 255 becomes 127, 7
    // becomes 3 and 1 becomes 0. Thirteen bytes of 1 hide the spectrum just as zeros do, while a
    // single 3 among zeros shows it. Halves above 50, such as 127, are sent on unchanged. Shown
    // and hidden rows alternate at first, so both changes take place.
    struct Case {
        std::vector<BYTE> bytes;
        bool shown;
        std::string sent;  // empty: nothing sent
    } cases[] = {
        {{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, "{1,0,0,0,0,0,0,0,0,0,0,0,0}"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, ""},
        {{0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, true, "{0,0,0,0,0,1,0,0,0,0,0,0,0}"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false, ""},
        {{255, 100, 60, 7, 0, 1, 2, 3, 4, 5, 6, 200, 101}, true, "{127,50,30,3,0,0,1,1,2,2,3,100,50}"},
    };
    for (const Case& c : cases) {
        ClearSpectrum();
        EXPECT_EQ(AudioInfo(WPARAM_AUDIO_SPECTRUM, reinterpret_cast<LPARAM>(c.bytes.data())), 1);
        EXPECT_EQ(m_kit.Visible(kSpectrum), c.shown) << c.sent;
        std::vector<std::string> commands = NewSpectrumCommands();
        if (c.sent.empty()) {
            // Hiding sends no levels, so the control keeps the values it had.
            EXPECT_EQ(commands, std::vector<std::string>{"ShowWindow 0"});
        } else {
            ASSERT_FALSE(commands.empty());
            // Just the last command is compared, because a spectrum that was hidden is shown in
            // the same report before its levels go out.
            EXPECT_EQ(commands.back(), "BaseMsgEx HISTCMD_SETVALUES " + c.sent + " 0");
        }
    }
    // Shown only when hidden: a second report sends the levels alone.
    std::vector<BYTE> bytes(13, 40);
    // Makes sure that the spectrum is visible before the mark is set. The next report carries the
    // same bytes and is still expected to send them, so equal levels are not skipped.
    AudioInfo(WPARAM_AUDIO_SPECTRUM, reinterpret_cast<LPARAM>(bytes.data()));
    ClearSpectrum();
    AudioInfo(WPARAM_AUDIO_SPECTRUM, reinterpret_cast<LPARAM>(bytes.data()));
    EXPECT_EQ(NewSpectrumCommands(),
              std::vector<std::string>{"BaseMsgEx HISTCMD_SETVALUES {20,20,20,20,20,20,20,20,20,20,20,20,20} 0"});
    // A null report changes nothing.
    ClearSpectrum();
    EXPECT_EQ(AudioInfo(WPARAM_AUDIO_SPECTRUM, 0), 1);
    EXPECT_TRUE(NewSpectrumCommands().empty());
    EXPECT_TRUE(m_kit.Visible(kSpectrum));
}

// For styles 0 to 7 the image set is the style divided by 2 and the caps are the remainder: 7
// gives set 3 with caps, 6 gives set 3 without. Numbers outside, such as 9, 8 and -1, act like
// style 0; 9 is odd and still gets no caps. Neither showing nor hiding may be among the commands.
TEST_F(SpectrumTest, StylesPickTheImageSetAndTheCapsOnly) {
    ASSERT_NE(Load(), nullptr);
    struct Case {
        LPARAM style;
        int set, caps;
    } cases[] = {{7, 3, 1}, {0, 0, 0}, {9, 0, 0}, {1, 0, 1}, {2, 1, 0}, {5, 2, 1}, {6, 3, 0}, {-1, 0, 0}, {8, 0, 0}};
    for (const Case& c : cases) {
        ClearSpectrum();
        AudioInfo(WPARAM_AUDIO_SPECTRUMSTYLE, c.style);
        std::string set = std::to_string(c.set);
        EXPECT_EQ(NewSpectrumCommands(),
                  (std::vector<std::string>{"BaseMsgEx HISTCMD_IMAGE " + set + " " + set,
                                            "BaseMsgEx HISTCMD_PEAKSTYLE " + std::to_string(c.caps) + " 0"}))
            << c.style;
    }
}

// ---- Sources

TEST_F(SpectrumTest, EachSourceSetsItsTitleAndNameAndAsksItsParser) {
    ASSERT_NE(Load(), nullptr);
    // Sources 1, 2 and 3 ask the same disc parser, and 21 and 22 the same media player, differing
    // just in their titles. Rows with an empty request list set the title and ask nobody. The
    // first row reports source 0, with which the page starts, so a repeated source is not skipped.
    struct Case {
        int source;
        std::string title;
        std::u16string name;
        std::vector<std::string> requests;
    } cases[] = {
        {0, "LauncherLang.lng 112", u"L112", {"radio 3"}},
        {1, "LauncherLang.lng 111", u"L111", {"disc 2 0", "disc 4 0"}},
        {2, "LauncherLang.lng 127", u"L127", {"disc 2 0", "disc 4 0"}},
        {3, "LauncherLang.lng 126", u"L126", {"disc 2 0", "disc 4 0"}},
        {4, "LauncherLang.lng 129", u"L129", {"changer 46270 1 0", "changer 46270 3 0"}},
        {5, "LauncherLang.lng 205", u"L205", {"dvdvirt 1", "dvdvirt 3"}},
        {6, "LauncherLang.lng 226", u"L226", {"satradio 255"}},
        {7, "LauncherLang.lng 128", u"L128", {"ipod 3", "ipod 2"}},
        {10, "BluetoothPage.lng 24", u"B24", {}},
        {14, "LauncherLang.lng 240", u"L240", {"mcu 8", "mcu 9"}},
        {15, "LauncherLang.lng 241", u"L241", {"mcu 27", "mcu 12"}},
        {18, "LauncherLang.lng 235", u"L235", {}},
        {19, "LauncherLang.lng 243", u"L243", {}},
        {20, "LauncherLang.lng 247", u"L247", {}},
        {21, "LauncherLang.lng 248", u"L248", {"armplay 4 0", "armplay 2 0"}},
        {22, "LauncherLang.lng 249", u"L249", {"armplay 4 0", "armplay 2 0"}},
    };
    for (const Case& c : cases) {
        ClearCalls();
        Source(c.source);
        EXPECT_EQ(m_head.calls, std::vector<std::string>{c.title}) << c.source;
        EXPECT_EQ(Text(kSource), c.name) << c.source;
        EXPECT_EQ(Requests(), c.requests) << c.source;
    }
    // Bluetooth music and source 18 empty the line; 19 keeps it.
    const RADIOSTATIONINFO station = {RADIO_BAND_FM, {}, 1, 0, 94.7f, {}, 0, 0};
    // A source that empties the line can be told from one that keeps it only if the line holds
    // something. So each round returns to source 0 and sends a station first: band 1 at 94.7 gives
    // "FM1    94.70  MHz".
    for (auto [source, info] : {std::pair{10, u""}, {18, u""}, {19, u"FM1    94.70  MHz"}}) {
        Source(0);
        Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station);
        Source(source);
        EXPECT_EQ(Text(kInfo), info) << source;
    }
    // Any other source is only stored: its messages go nowhere.
    ClearCalls();
    for (int source : {8, 9, 11, 23, 255, -1}) Source(source);
    EXPECT_TRUE(m_head.calls.empty());
    EXPECT_TRUE(Requests().empty());
    // The current source is -1 by now, so the radio's report is dropped. The label still shows the
    // station of the last round above, which source 19 had left in place.
    Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station);
    EXPECT_EQ(Text(kInfo), u"FM1    94.70  MHz");
}

// Device messages count only for their sources.
TEST_F(SpectrumTest, MessagesOfOtherSourcesAreIgnored) {
    ASSERT_NE(Load(), nullptr);
    const RADIOSTATIONINFO station = {RADIO_BAND_FM, {}, 1, 0, 94.7f, {}, 0, 0};
    const DVDPLAYSTATE disc = {1, 0, 0, 0};
    const CHANGERPLAYSTATE changer = {1, 0, 0, 0};
    const IPODPLAYSTATE ipod = {1, 0, 0};
    const ARMPLAYSTATE arm = {1, 0, 0, 0};
    const CARUSB_STATE car = {1, 0, 0, {}, 1, 0};
    const DVDVIRTPROGRESS progress = {1, 2, 1, 0, 0, 0, 0, 0, 1};
    struct Case {
        UINT msg, code;
        const void* record;
        int source;  // where it counts
    } cases[] = {
        {WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station, 0},  {WM_KVTDVDINFO, WPARAM_DVD_PLAYSTATE, &disc, 2},
        {WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, &changer, 4},
        {WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_PROGRESS, &progress, 5},
        {WM_KVTSATRADIOINFO, WPARAM_SATRADIO_WORKSTATE, nullptr, 6}, {WM_KVTIPODINFO, WPARAM_IPOD_PLAYSTATE, &ipod, 7},
        {WM_KVTMCUCOMMINFO, WPARAM_CARUSB_STATE, &car, 14},        {WM_KVTMCUCOMMINFO, WPARAM_CARBTMUSIC_STATE, &car, 15},
        {WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYSTATE, &arm, 22},
    };
    for (const Case& c : cases) {
        // Lists one source for each parser, plus 9, which has none. Sources 1 and 3 share the
        // disc's messages with 2, and 21 shares the media player's with 22, so adding them would
        // break the loop's assumption that a row counts for one source.
        for (int source : {0, 2, 4, 5, 6, 7, 14, 15, 22, 9}) {
            if (source == c.source) continue;
            Source(source);
            // The dash marks the label: a refresh of the lines would overwrite it. It is set after
            // Source(), because changing the source can write the label itself.
            m_kit.Ctrl(kInfo)->SetWindowText(u"-");
            EXPECT_EQ(Send(c.msg, c.code, c.record), 1);
            EXPECT_EQ(Text(kInfo), u"-") << std::hex << c.msg << " from source " << std::dec << source;
        }
        Source(c.source);
        m_kit.Ctrl(kInfo)->SetWindowText(u"-");
        // The satellite radio's work state travels in lParam itself, so its null "record" is state
        // 0 and does count, unlike a null pointer to a real record.
        Send(c.msg, c.code, c.record);
        EXPECT_NE(Text(kInfo), u"-") << std::hex << c.msg;
    }
}

// ---- The audio parser's lines

TEST_F(SpectrumTest, TheParsersLinesWhileCode229IsZeroAndTheDevicesMessagesOtherwise) {
    ASSERT_NE(Load(), nullptr);
    const RADIOSTATIONINFO station = {RADIO_BAND_FM, {}, 1, 0, 94.7f, {}, 0, 0};
    Source(0);
    ClearCalls();
    // The page starts with the value 1, so this is a real change and makes it fetch the three
    // lines, one request each.
    AudioInfo(WPARAM_AUDIO_PINPUSHOWSOURCEINFO, 0);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"audio 226 0", "audio 227 0", "audio 228 0"}));
    ClearCalls();
    AudioInfo(WPARAM_AUDIO_PINPUSHOWSOURCEINFO, 0);
    EXPECT_TRUE(Requests().empty()) << "the same value again asks nothing";

    AudioInfo(WPARAM_AUDIO_SOURCEINFO1, reinterpret_cast<LPARAM>(u"Station"));
    AudioInfo(WPARAM_AUDIO_SOURCEINFO2, reinterpret_cast<LPARAM>(u"Playing"));
    AudioInfo(WPARAM_AUDIO_SOURCEINFO3, reinterpret_cast<LPARAM>(u"01:02"));
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Station    Playing  01:02", u"Playing", u"01:02"}));
    // Device messages and sources are ignored now; the source is stored.
    Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station);
    Source(4);
    EXPECT_TRUE(m_head.calls.empty());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Text(kInfo), u"Station    Playing  01:02");
    // A null line is ignored; an empty one empties its line; a line without
    // its NUL is read to 1024 characters.
    AudioInfo(WPARAM_AUDIO_SOURCEINFO2, 0);
    AudioInfo(WPARAM_AUDIO_SOURCEINFO3, reinterpret_cast<LPARAM>(u""));
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Station    Playing  ", u"Playing", u""}));
    std::u16string endless(1100, u'A');
    AudioInfo(WPARAM_AUDIO_SOURCEINFO1, reinterpret_cast<LPARAM>(endless.c_str()));
    EXPECT_EQ(Text(kInfo), std::u16string(1024, u'A') + u"    Playing  ");

    // Back to the devices: nothing asked, the parser's lines ignored, the
    // current source's messages shown.
    ClearCalls();
    AudioInfo(WPARAM_AUDIO_PINPUSHOWSOURCEINFO, 1);
    EXPECT_TRUE(Requests().empty());
    AudioInfo(WPARAM_AUDIO_SOURCEINFO1, reinterpret_cast<LPARAM>(u"Other"));
    EXPECT_EQ(Text(kLine3), u"");
    // Needed although source 0 was reported at the beginning: the Source(4) sent during the audio
    // parser's turn was stored, and without this report the station below would be dropped.
    Source(0);
    Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"FM1    94.70  MHz", u"94.70", u"MHz"}));
}

// ---- Each source's own lines

TEST_F(SpectrumTest, RadioStationsByBandKind) {
    ASSERT_NE(Load(), nullptr);
    Source(0);
    // AM frequencies show as whole KHz, the two FM kinds with two decimals in MHz. The order of
    // the rows matters: the last two have unknown kinds and expect the lines that the third row
    // left.
    struct Case {
        int8_t kind;
        int band;
        float frequency;
        std::vector<std::u16string> lines;
    } cases[] = {
        {RADIO_BAND_AM, 1, 531.0f, {u"AM1    531  KHz", u"531", u"KHz"}},
        {RADIO_BAND_FM, 2, 94.7f, {u"FM2    94.70  MHz", u"94.70", u"MHz"}},
        {RADIO_BAND_FMLOW, 1, 65.0f, {u"FML1    65.00  MHz", u"65.00", u"MHz"}},
        {3, 1, 99.0f, {u"FML1    65.00  MHz", u"65.00", u"MHz"}},  // no kind: the lines stay
        {-1, 1, 99.0f, {u"FML1    65.00  MHz", u"65.00", u"MHz"}},
    };
    for (const Case& c : cases) {
        RADIOSTATIONINFO station = {c.kind, {}, c.band, 0, c.frequency, {}, 0, 0};
        Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station);
        EXPECT_EQ(Lines(), c.lines) << int(c.kind);
    }
    Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, nullptr);
    // The value 1 is no address. A page that took it for a record under an unrelated code would
    // read invalid memory.
    Send(WM_KVTRADIOINFO, 4, 1);
    EXPECT_EQ(Text(kInfo), u"FML1    65.00  MHz");
}

TEST_F(SpectrumTest, SatelliteRadioStateAndChannel) {
    ASSERT_NE(Load(), nullptr);
    Source(6);
    for (auto [state, line3] : {std::pair{LPARAM(1), u" T33"}, {2, u" "}, {0, u"T12"}, {3, u" "}, {7, u"T12"}}) {
        Send(WM_KVTSATRADIOINFO, WPARAM_SATRADIO_WORKSTATE, state);
        EXPECT_EQ(Text(kLine3), line3) << state;
    }
    SATRADIOINFO channel = {0, {}, 0, 20, u"Talk Now"};
    Send(WM_KVTSATRADIOINFO, WPARAM_SATRADIO_CURCHANNEL, &channel);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"BAND1    20  Talk Now  T12", u"20  Talk Now", u"T12"}));
    // A channel without a name: its number and an empty name.
    SATRADIOINFO unnamed = {2, {}, 0, 7, nullptr};
    Send(WM_KVTSATRADIOINFO, WPARAM_SATRADIO_CURCHANNEL, &unnamed);
    EXPECT_EQ(Text(kLine2), u"7  ");
    EXPECT_EQ(Text(kInfo), u"BAND3    7    T12");
    Send(WM_KVTSATRADIOINFO, WPARAM_SATRADIO_CURCHANNEL, nullptr);
    EXPECT_EQ(Text(kLine2), u"7  ");
}

TEST_F(SpectrumTest, DiscPlayStatesAndTracksBySource) {
    ASSERT_NE(Load(), nullptr);
    // States 0 to 8 use text 12 + state, so state 5 gives "T17", and 9 shares the text of 2. The
    // speed follows for states 3 and 4 when it is not 0. State 10 depends on the source: text 29
    // for source 1, text 26 with 1 or 2 for the others. States 14 and -1 empty the line.
    struct Case {
        int source, state, speed;
        std::u16string line2;
    } cases[] = {
        {1, 0, 0, u"T12"},    {1, 1, 0, u"T13"},      {1, 2, 0, u"T14"},     {1, 9, 0, u"T14"},
        {1, 3, 2, u"T15X2"},  {1, 3, 0, u"T15"},      {1, 4, 4, u"T16X4"},   {1, 4, 0, u"T16"},
        {1, 5, 0, u"T17"},    {1, 6, 0, u"T18"},      {1, 7, 0, u"T19"},     {1, 8, 0, u"T20"},
        {1, 10, 0, u"T29"},   {2, 10, 0, u"T26T1"},   {3, 10, 0, u"T26T2"},  {3, 11, 0, u"T30"},
        {3, 12, 0, u"T31"},   {3, 13, 0, u"T32"},     {3, 14, 0, u""},       {2, -1, 0, u""},
    };
    for (const Case& c : cases) {
        Source(c.source);
        // The dash keeps a row from passing on the text of the row before it, for example state 9
        // after state 2.
        m_kit.Ctrl(kLine2)->SetWindowText(u"-");
        DVDPLAYSTATE state = {c.state, 0, 0, c.speed};
        Send(WM_KVTDVDINFO, WPARAM_DVD_PLAYSTATE, &state);
        EXPECT_EQ(Text(kLine2), c.line2) << c.source << " " << c.state;
    }
    // The total is looked at first: with 4 tracks even the number -1 is printed, as "T24 -1/4 ".
    // Without a total the current number stands alone, 0 included, and just -1 empties the line.
    struct Track {
        int current, total;
        std::u16string line1;
    } tracks[] = {{3, 12, u"T24 3/12 "}, {3, 0, u"T24 3 "}, {0, 0, u"T24 0 "}, {-1, 0, u""}, {-1, 4, u"T24 -1/4 "}};
    for (const Track& t : tracks) {
        DVDPLAYINFO info = {t.current, t.total, {1, 0, 0}, {0, 1, 5}};
        Send(WM_KVTDVDINFO, WPARAM_DVD_PLAYINFO, &info);
        EXPECT_EQ(Text(kInfo), Joined(t.line1, u"", u"00:01:05 ")) << t.current << "/" << t.total;
    }
    EXPECT_EQ(Text(kLine3), u"00:01:05 ");
}

TEST_F(SpectrumTest, ChangerStatesTracksDiscsAndTimes) {
    ASSERT_NE(Load(), nullptr);
    Source(4);
    for (int state = 0; state <= 9; ++state) {
        CHANGERPLAYSTATE s = {state, 0, 0, 0};
        Send(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, &s);
        // The changer's states 0 to 9 run straight through texts 12 to 21, without the disc's
        // exceptions. The two digits are built by hand: state 9 gives 21, hence "T21".
        EXPECT_EQ(Text(kLine2), u"T" + std::u16string(1, u'0' + (12 + state) / 10) + char16_t(u'0' + (12 + state) % 10));
    }
    for (auto [state, speed, line2] : {std::tuple{3, 2, u"T15X2"}, {4, 3, u"T16X3"}, {5, 3, u"T17"}, {10, 0, u" "},
                                       {-1, 0, u" "}}) {
        CHANGERPLAYSTATE s = {state, 0, 0, speed};
        Send(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, &s);
        EXPECT_EQ(Text(kLine2), line2) << state;
    }
    // A disc of -1 drops the disc caption and also empties the time, even with valid hours. A
    // total of -1 drops the track, while 0 prints the current number alone. With a known disc,
    // hours of -1 turn the time into one space.
    struct Case {
        int track, total, disc, hours;
        std::u16string line1, line3;
    } cases[] = {
        {5, -1, -1, 0, u" ", u""},
        {5, 12, 2, 0, u"T25 2   T24 5/12", u"00:02:03"},
        {5, 0, 2, -1, u"T25 2   T24 5 ", u" "},
        {5, -1, 3, 1, u"T25 3  ", u"01:02:03"},
        {5, 12, -1, 1, u"  T24 5/12", u""},
    };
    for (const Case& c : cases)
        for (UINT code : {WPARAM_CHANGER_PLAYINFO, WPARAM_CHANGER_PLAYTIME}) {
            // The same record goes out under both codes and must give the same lines, so a time
            // report renews the disc and the track as well.
            CHANGERPLAYINFO info = {c.track, c.total, c.disc, 0, 40, 0, c.hours, 2, 3};
            Send(WM_KVTCHANGERINFO, code, &info);
            EXPECT_EQ(Text(kInfo), Joined(c.line1, u" ", c.line3)) << c.disc << " " << c.total;
            EXPECT_EQ(Text(kLine3), c.line3);
        }
    // A null record is ignored without a refresh.
    m_kit.Ctrl(kInfo)->SetWindowText(u"-");
    Send(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYSTATE, nullptr);
    Send(WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYINFO, nullptr);
    EXPECT_EQ(Text(kInfo), u"-");
}

// A virtual disc's state is shown with the next refresh.
TEST_F(SpectrumTest, VirtualDiscStatesWaitForTheNextRefresh) {
    ASSERT_NE(Load(), nullptr);
    Source(5);
    const DVDVIRTPROGRESS progress = {2, 9, 1, 0, 40, 0, 0, 3, 4};
    struct Case {
        int status, speed;
        std::u16string line2;
    } cases[] = {
        {1, -1, u"T13"}, {0, 0, u"T12"},  {2, 0, u"T14"}, {3, -1, u"T15"}, {3, 2, u"T15X2"}, {4, 3, u"T16X3"},
        {5, 0, u"T17"},  {6, 0, u"T21"},  {7, 0, u""},    {8, 0, u""},     {9, 0, u""},      {-1, 0, u""},
    };
    for (const Case& c : cases) {
        // This refresh brings the label level with the state stored in the round before. Then a
        // label that stays the same after the status report proves that the new state is waiting
        // and was not just equal.
        Send(WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_PROGRESS, &progress);
        const std::u16string before = Text(kLine2);
        DVDVIRTWORKSTATUS status = {c.status, {}, c.speed};
        Send(WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_WORKSTATUS, &status);
        EXPECT_EQ(Text(kLine2), before) << c.status << " waits";
        Send(WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_TIME, &progress);
        EXPECT_EQ(Text(kLine2), c.line2) << c.status;
    }
    EXPECT_EQ(Text(kInfo), Joined(u"T24 2/9 ", u"", u"00:03:04"));
    // Hours of -1 turn the time into one space although minutes and seconds are given, and a total
    // of 0 leaves the current number alone, here 0.
    DVDVIRTPROGRESS unknown = {0, 0, 1, 0, 0, 0, -1, 3, 4};
    Send(WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_PROGRESS, &unknown);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{Joined(u"T24 0 ", u"", u" "), u"", u" "}));
}

TEST_F(SpectrumTest, IpodStatesAndTracks) {
    ASSERT_NE(Load(), nullptr);
    Source(7);
    // State 4 takes its text from iPod.lng, the others from DVD.lng, which the letter in front
    // shows. The states do not follow the text numbers: 0 gives "T17" and 3 gives "T12".
    for (auto [state, line2] : {std::pair{0, u"T17"}, {1, u"T13"}, {2, u"T14"}, {3, u"T12"}, {4, u"I19"}, {5, u"T15"},
                                {6, u"T16"}, {7, u""}, {255, u""}}) {
        IPODPLAYSTATE s = {BYTE(state), 0, 0};
        Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYSTATE, &s);
        EXPECT_EQ(Text(kLine2), line2) << state;
    }
    IPODPLAYSTATE playing = {1, 0, 0};
    Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYSTATE, &playing);
    // The total is printed only when it is positive and not below the current number: track 3 of
    // 10 gives "T24 3/10", while track 12 of 10 gives "T24 12".
    struct Case {
        int current, total;
        std::u16string line1;
    } cases[] = {{3, 10, u"T24 3/10"}, {12, 10, u"T24 12"}, {2, 0, u"T24 2"}, {2, -1, u"T24 2"}};
    for (const Case& c : cases) {
        IPODPLAYINFO info = {c.current, c.total, 0, 1, 2, 0, 0, 0};
        Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYINFO, &info);
        EXPECT_EQ(Lines(), (std::vector<std::u16string>{c.line1 + u"    T13  00:01:02", u"T13", u"00:01:02"}));
    }
    // No valid track while playing: lines 1 and 3 alone, line 2's label empty.
    for (int current : {0, -2}) {
        IPODPLAYINFO info = {current, 10, 0, 0, 5, 0, 0, 0};
        Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYINFO, &info);
        EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"    00:00:05", u"", u"00:00:05"})) << current;
    }
    // In another state the three lines again.
    IPODPLAYSTATE paused = {2, 0, 0};
    Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYSTATE, &paused);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"    T14  00:00:05", u"T14", u"00:00:05"}));
    // State 4 empties lines 1 and 3.
    IPODPLAYSTATE waiting = {4, 0, 0};
    Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYSTATE, &waiting);
    // A valid track and a time of 00:01:02, so the empty lines expected afterwards come from the
    // state and not from missing data.
    IPODPLAYINFO info = {3, 10, 0, 1, 2, 0, 0, 0};
    Send(WM_KVTIPODINFO, WPARAM_IPOD_PLAYINFO, &info);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"    I19  ", u"I19", u""}));
}

TEST_F(SpectrumTest, MediaPlayerStatesTracksAndAMissingMedium) {
    ASSERT_NE(Load(), nullptr);
    Source(21);
    ARMPLAYINFO info = {};
    info.nCurFile = 4;
    info.nFileCount = 20;
    info.tmElapsed = {0, 2, 30};
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYINFO, &info);
    EXPECT_EQ(Text(kInfo), Joined(u"T24 4/20 ", u"", u"00:02:30 "));
    for (auto [state, line2] : {std::pair{1, u"T13"}, {2, u"T14"}, {3, u"T15"}, {4, u"T16"}, {5, u"T17"}, {6, u"T20"},
                                {7, u"T21"}, {8, u" "}, {-1, u" "}, {0, u"T12"}}) {
        ARMPLAYSTATE s = {state, 0, 0, 0};
        Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYSTATE, &s);
        EXPECT_EQ(Text(kLine2), line2) << state;
    }
    EXPECT_EQ(Text(kInfo), u"    T12  00:02:30 ") << "state 0 empties line 1";
    for (auto [current, total, line1] : {std::tuple{4, 0, u"T24 4 "}, {0, 20, u""}, {1, 1, u"T24 1/1 "}}) {
        info.nCurFile = current;
        info.nFileCount = total;
        Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYINFO, &info);
        EXPECT_EQ(Text(kInfo), line1 + std::u16string(u"    T12  00:02:30 "));
    }
    ARMTIME time = {1, 0, 9};
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYTIME, &time);
    EXPECT_EQ(Text(kLine3), u"01:00:09 ");

    // The first medium missing: the lines set without a refresh.
    ARMMEDIASTATE media = {{0, 1}, 0, 0, {}};
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_MEDIASTATE, &media);
    EXPECT_EQ(Text(kLine2), u"T12");
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYTIME, &time);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"    T26 T2  01:00:09 ", u"T26 T2", u"01:00:09 "}));
    // The second source's medium is there: nothing.
    Source(22);
    ARMPLAYSTATE playing = {1, 0, 0, 0};
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYSTATE, &playing);
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_MEDIASTATE, &media);
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYTIME, &time);
    EXPECT_EQ(Text(kLine2), u"T13");
    // State 255: no medium, shown at once.
    ARMPLAYSTATE none = {255, 0, 0, 0};
    Send(WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYSTATE, &none);
    // The time set for a missing medium has no trailing space, unlike a reported one such as
    // "01:00:09 ". The caption ends in 1 for source 22 and in 2 for source 21.
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"    T26 T1  00:00:00", u"T26 T1", u"00:00:00"}));
}

TEST_F(SpectrumTest, CarPlayerAndCarBluetoothMusicEachByTheirOwnCodes) {
    ASSERT_NE(Load(), nullptr);
    struct Codes {
        int source;
        UINT state, info, time;
        // The other player's three codes in the order state, track, time. They arrive in the same
        // window message, so the code alone tells the two players apart.
        UINT others[3];
    } sources[] = {
        {14, WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_PLAYTIME,
         {WPARAM_CARBTMUSIC_STATE, WPARAM_CARBTMUSIC_PLAYINFO, WPARAM_CARBTMUSIC_PLAYTIME}},
        {15, WPARAM_CARBTMUSIC_STATE, WPARAM_CARBTMUSIC_PLAYINFO, WPARAM_CARBTMUSIC_PLAYTIME,
         {WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO, WPARAM_CARUSB_PLAYTIME}},
    };
    for (const Codes& s : sources) {
        SCOPED_TRACE(s.source);
        Source(s.source);
        for (auto [state, line2] : {std::pair{0, u"T17"}, {2, u"T14"}, {3, u"  "}, {1, u"T13"}}) {
            CARUSB_STATE st = {state, 0, 0, {}, 1, 0};
            Send(WM_KVTMCUCOMMINFO, s.state, &st);
            EXPECT_EQ(Text(kLine2), line2) << state;
        }
        struct Case {
            int current, total;
            BYTE hours, minutes, seconds;
            std::u16string line1, line3;
        } cases[] = {
            {3, 10, 0, 1, 2, u"T24 3/10 ", u"00:01:02 "},   {3, 0, 0, 1, 2, u"T24 3 ", u"00:01:02 "},
            {3, 0xFFFF, 1, 0, 0, u"T24 3 ", u"01:00:00 "}, {0xFFFF, 10, 0, 0, 0, u"", u"00:00:00 "},
            {-1, 0, 255, 0, 0, u"", u""},                  {2, 10, 0, 60, 0, u"T24 2/10 ", u""},
            {2, 10, 0, 0, 60, u"T24 2/10 ", u""},
        };
        for (const Case& c : cases) {
            CARUSB_PlayInfo info = {};
            info.nTrack = c.current;
            info.nTracks = c.total;
            info.tmCurrent = {c.hours, c.minutes, c.seconds};
            Send(WM_KVTMCUCOMMINFO, s.info, &info);
            EXPECT_EQ(Text(kInfo), Joined(c.line1, u"T13", c.line3)) << c.current << "/" << c.total;
        }
        CARUSB_PlayInfo time = {};
        time.nTrack = 8;
        time.tmCurrent = {0, 4, 5};
        Send(WM_KVTMCUCOMMINFO, s.time, &time);
        EXPECT_EQ(Text(kLine3), u"00:04:05 ");
        EXPECT_EQ(Text(kInfo), u"T24 2/10     T13  00:04:05 ") << "the time alone";
        // The other player's codes count not.
        CARUSB_STATE stopped = {0, 0, 0, {}, 1, 0};
        Send(WM_KVTMCUCOMMINFO, s.others[0], &stopped);
        Send(WM_KVTMCUCOMMINFO, s.others[1], &time);
        Send(WM_KVTMCUCOMMINFO, s.others[2], &time);
        EXPECT_EQ(Text(kInfo), u"T24 2/10     T13  00:04:05 ");
        // A null record only refreshes.
        m_kit.Ctrl(kInfo)->SetWindowText(u"-");
        // The dash gives way to the unchanged lines, which shows that the refresh happened. The
        // changer's null records, by contrast, leave the label alone.
        Send(WM_KVTMCUCOMMINFO, s.state, nullptr);
        EXPECT_EQ(Text(kInfo), u"T24 2/10     T13  00:04:05 ");
    }
}

// ---- Bad input

TEST_F(SpectrumTest, NullRecordsAndUnknownCodesChangeNothing) {
    ASSERT_NE(Load(), nullptr);
    // Codes whose zero value has an effect are not listed: the satellite radio's work state, where
    // 0 is a state, and the car players' own codes, where a null record still redraws the lines.
    struct Case {
        UINT msg, code;
        int source;
    } cases[] = {
        {WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, 0},       {WM_KVTSATRADIOINFO, WPARAM_SATRADIO_CURCHANNEL, 6},
        {WM_KVTDVDINFO, WPARAM_DVD_PLAYSTATE, 1},            {WM_KVTDVDINFO, WPARAM_DVD_PLAYINFO, 3},
        {WM_KVTCHANGERINFO, WPARAM_CHANGER_PLAYTIME, 4},     {WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_WORKSTATUS, 5},
        {WM_KVTDVDVIRTINFO, WPARAM_DVDVIRT_TIME, 5},         {WM_KVTIPODINFO, WPARAM_IPOD_PLAYSTATE, 7},
        {WM_KVTIPODINFO, WPARAM_IPOD_PLAYINFO, 7},           {WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYSTATE, 21},
        {WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYINFO, 21},    {WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_PLAYTIME, 22},
        {WM_KVTARMPLAYINFO, WPARAM_ARMPLAY_MEDIASTATE, 21},  {WM_KVTDVDINFO, 99, 1},
        {WM_KVTIPODINFO, 99, 7},                             {WM_KVTMCUCOMMINFO, 99, 14},
        {WM_KVTSETAUDIOINFO, WPARAM_AUDIO_ALLATBU, 0},       {WM_KVTSETAUDIOINFO, 99, 0},
        {WM_KVTCOMMINFO, 3, 0},
    };
    for (const Case& c : cases) {
        Source(c.source);
        for (UINT id : {kInfo, kLine2, kLine3}) m_kit.Ctrl(id)->SetWindowText(u"-");
        EXPECT_EQ(Send(c.msg, c.code, LPARAM(0)), 1);
        EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"-", u"-", u"-"})) << std::hex << c.msg << " " << c.code;
    }
}

// ---- Keys

TEST_F(SpectrumTest, KeysGoToTheHostOrTheEqKeyToTheAudioParser) {
    ASSERT_NE(Load(), nullptr);
    ClearCalls();
    // The three button states must map to down, hold and up for both destinations. The EQ key goes
    // to the audio parser alone, the style and touch keys to the host alone, which the two whole
    // lists below prove.
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED}) {
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kEq, state), 0);
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kStyle, state), 0);
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kTouch, state), 0);
    }
    EXPECT_EQ(Double(Audio)->Calls(),
              (std::vector<ParserCall>{{"OnKeyDown", {12}}, {"OnKeyHold", {12}}, {"OnKeyUp", {12}}}));
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {95}},
                                                         {"OnKeyDown", {2}},
                                                         {"OnKeyHold", {95}},
                                                         {"OnKeyHold", {2}},
                                                         {"OnKeyUp", {95}},
                                                         {"OnKeyUp", {2}}}));
    // A control without a key, another parser key, other messages.
    m_page->SetPageCtrlKeyID(kInfo, 7, false);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kBackground, BTNSTATE_PRESSED), 1);
    // Key 7 is marked for a parser but is not the EQ key: the press counts as handled, with result
    // 0, yet nobody receives it. A control without a key gives 1 instead. The two counts at the
    // end confirm that no call was added.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kInfo, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_COMMAND, kEq, 0), 1);
    EXPECT_EQ(m_page->DefWindowProcW(WM_KVTPAGEREFRESH, 0, 0), 1);
    EXPECT_EQ(Double(Audio)->Calls().size(), 3u);
    EXPECT_EQ(m_kit.KeyCalls().size(), 6u);
}

// ---- Closing

TEST_F(SpectrumTest, ClosingUnregistersAndReleasesEveryParser) {
    ASSERT_NE(Load(), nullptr);
    std::vector<CKVTRecordingParser*> parsers;
    for (int p = 0; p < kParsers; ++p) {
        parsers.push_back(Double(Parser(p)));
        // The test takes a reference of its own, because the doubles must outlive the page that
        // releases them. Clearing the calls afterwards leaves just those made by closing.
        parsers.back()->AddRef();
        parsers.back()->ClearCalls();
    }
    EXPECT_TRUE(m_page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    long long last = -1;
    for (int p = 0; p < kParsers; ++p) {
        std::vector<ParserCall> calls = parsers[p]->Calls();
        // Exactly one recorded call: closing must unregister once and send no further request.
        ASSERT_EQ(calls.size(), 1u) << kParserNames[p];
        EXPECT_EQ(calls[0].name, "UnregisterCallBack");
        EXPECT_GT(calls[0].order, last) << kParserNames[p] << " in binding order";
        last = calls[0].order;
        EXPECT_EQ(parsers[p]->RegisteredCount(), 0);
        // Release returns the references that are left, so 0 means that the test's own was the
        // last one.
        EXPECT_EQ(parsers[p]->Release(), 0u) << kParserNames[p] << ": the page let go of its reference";
    }
    // The page has been deleted; with a null pointer TearDown skips it.
    m_page = nullptr;
}

// ---- The screen, with the control libraries

class SpectrumScreenTest : public SpectrumTest {
protected:
    // Without KVTTestCtrls.dll the page gets the controls that really paint, so the helpers that
    // read a test control's record are of no use in this class.
    SpectrumScreenTest() : SpectrumTest({u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

TEST_F(SpectrumScreenTest, TheBarsStandAtTheLevelsUnderTheSourceLines) {
    ASSERT_NE(Load(), nullptr);
    Source(0);
    const RADIOSTATIONINFO station = {RADIO_BAND_FM, {}, 1, 0, 94.7f, {}, 0, 0};
    Send(WM_KVTRADIOINFO, WPARAM_RADIO_CURSTATION, &station);
    // Band 0 low, band 6 at 30 of 50.
    const BYTE levels[13] = {8, 16, 24, 32, 40, 50, 60, 50, 40, 32, 24, 16, 8};
    // The bytes are halved before they are drawn: band 6 has 60 and stands at 30 of 50, band 0 has
    // 8 and stands at 4 of 50.
    AudioInfo(WPARAM_AUDIO_SPECTRUM, reinterpret_cast<LPARAM>(levels));
    // Moves the virtual clock on so that the bars' animation can run before the picture is taken.
    m_kit.Advance(200);
    CKVTScreen screen(m_kit.Host());
    const COLORREF panel = RGB(0x0C, 0x12, 0x18), green = RGB(0x40, 0xC0, 0x60);
    EXPECT_TRUE(screen.InkIn(396, 420, 4, 4, green)) << "band 6 at its foot";
    // In a spectrum 280 pixels high, 30 of 50 is 280 * 30 / 50 = 168 pixels. With the box used for
    // controls made in code, which ends at 150 + 280 = 430, the bar's top lies at 262. That is why
    // the probes at 264 and 250 expect the yellow top and the bare panel.
    EXPECT_TRUE(screen.InkIn(396, 300, 4, 4, green)) << "band 6 at 30 of 50: 168 pixels high";
    EXPECT_TRUE(screen.InkIn(396, 264, 4, 4, RGB(0xF0, 0xC0, 0x30))) << "its yellow top";
    EXPECT_TRUE(screen.InkIn(396, 250, 4, 4, panel)) << "above band 6";
    EXPECT_TRUE(screen.InkIn(120, 420, 4, 4, green)) << "band 0 at its foot";
    // Band 0 is about 22 pixels high, from 280 * 4 / 50, so it covers the probe at 420 but not
    // this one.
    EXPECT_TRUE(screen.InkIn(120, 380, 4, 4, panel)) << "band 0 stays low";
    EXPECT_TRUE(screen.InkIn(143, 420, 2, 2, panel)) << "the gap between bands 0 and 1";
    EXPECT_TRUE(screen.InkIn(90, 95, 300, 50, RGB(0xF0, 0xF0, 0xF0))) << "the source lines";
    EXPECT_TRUE(screen.InkIn(0, 262, 100, 28, RGB(0xD8, 0xC8, 0xB8))) << "line 2 left of the bars";
    EXPECT_TRUE(screen.InkIn(0, 290, 100, 28, RGB(0xD8, 0xC8, 0xB8))) << "line 3 right under it: one reading";
    EXPECT_FALSE(screen.InkIn(700, 262, 100, 56, RGB(0xD8, 0xC8, 0xB8))) << "nothing right of the bars";
    EXPECT_TRUE(screen.InkIn(520, 76, 10, 10, RGB(0x1C, 0x2C, 0x3E))) << "the EQ key";

    // A style of caps only: the bars' bodies go.
    AudioInfo(WPARAM_AUDIO_SPECTRUMSTYLE, 1);
    m_kit.Advance(200);
    CKVTScreen caps(m_kit.Host());
    EXPECT_TRUE(caps.InkIn(396, 420, 4, 4, panel)) << "band 6's body";
}

}  // namespace
