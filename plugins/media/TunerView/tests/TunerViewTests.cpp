// The radio page in the host with the radio and audio parsers' doubles: its
// set-up and requests, the station, presets, RDS, programme types, regions
// and ranges, the PTY list and its timer, the status and its timer, keys,
// tuning by the scale, bad records and layouts, and the screen. Command
// sequences are read from the test control library's records, texts and
// looks from the real controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTListItem.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "KVTRadioDouble.h"
#include "KVTSetAudioDouble.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

// The control ids are written out again as numbers and must match the ids in the layout. kPreset1
// heads a run of six, so preset n is kPreset1 + n - 1: preset 3 is 524.
const UINT kBand = 512, kAf = 516, kTa = 517, kPanel = 518, kClose = 519, kLocal = 520, kBandCheck = 521;
const UINT kPreset1 = 522, kStereo = 528, kPsLine = 529, kPtyLabel = 530, kFreq = 531, kBandLabel = 532;
const UINT kUnit = 533, kSeekDown = 535, kSeekUp = 536, kAudio = 537, kPty = 538, kScale = 540;
const UINT kPtySwitch = 542, kList = 544, kAmFm = 545, kStatus = 547, kRadioText = 548;

// Builds a station record from zeroed memory, so a short name is ended by the zeros already there.
// A name that fills the array gets no NUL, which the tests of bad records rely on.
RADIOSTATIONINFO Station(int8_t kind, int band, float frequency, const char16_t* name = u"", BYTE mode = 0,
                         int preset = 0) {
    RADIOSTATIONINFO info = {};
    info.nBandKind = kind;
    info.nBand = band;
    info.nPreset = preset;
    info.fFrequency = frequency;
    for (int i = 0; name[i] && i < RADIO_PS_CHARS; ++i) info.szName[i] = name[i];
    info.byDisplayMode = mode;
    return info;
}

template <class Record>
LPARAM Ptr(const Record& record) {
    // Only the address travels in the message, so the record has to stay alive until the page has
    // answered. The tests keep each one in a local variable for that.
    return reinterpret_cast<LPARAM>(&record);
}

// The page on the real control libraries (texts, visibility, screen) or on
// the test control library (every command a button, label, scale or list
// gets, in order; its pictures from the image library).
class TunerTest : public ::testing::Test {
protected:
    // The library list is a parameter so that the derived fixture can swap the control library;
    // the kit needs it before any page is loaded.
    explicit TunerTest(std::vector<std::u16string> libraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : m_kit(libraries) {}

    // With the built layout, or with another one written in its place.
    CKVTPage* Load(bool parsers = true, const char* layout = nullptr) {
        // Each step has its place: built files first, then a test's own layout, then the parsers,
        // then the page. A file that can't be put in place gives null, so each test asserts on the
        // result before it uses m_page.
        if (!CKVTPageKit::InstallBuiltFiles(
                {u"LauncherLang.lng", u"Radio.lng", u"TunerView.KSkin", u"TunerView.Xml"}))
            return nullptr;
        // Has to follow the installation above, which puts the built TunerView.Xml in place and
        // would otherwise replace the test's layout.
        if (layout && !CKVTPageKit::WriteFile(u"TunerView.Xml", layout)) return nullptr;
        // The parsers have to be there before the page loads, because it binds them and sends its
        // first requests while it is being set up.
        if (parsers) {
            m_kit.AddParser<CKVTRadioDouble>();
            m_kit.AddParser<CKVTSetAudioDouble>();
        }
        m_page = m_kit.Load(u"TunerView.dll");
        return m_page;
    }
    CKVTRadioDouble* Radio() { return m_kit.Parser<CKVTRadioDouble>(); }
    CKVTSetAudioDouble* Audio() { return m_kit.Parser<CKVTSetAudioDouble>(); }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::u16string Text(UINT id) { return m_kit.Text(id); }
    LRESULT Info(UINT code, LPARAM value) { return m_page->WindowProc(WM_KVTRADIOINFO, code, value); }
    // Element 0 stands for preset 1. The current preset reads false, since the page marks it by
    // disabling its button.
    std::vector<bool> PresetsEnabled() {
        std::vector<bool> enabled;
        for (UINT i = 0; i < 6; ++i) enabled.push_back(Enabled(Ctrl(kPreset1 + i)));
        return enabled;
    }

    CKVTPageKit m_kit;
    // Set by Load and used unchecked by Ctrl and Info, so neither may be called before a
    // successful Load. The fixture doesn't delete the page.
    CKVTPage* m_page = nullptr;
};

// Same tests' base, but with the test control library in place of CoreWidgets.dll, so that the
// order and arguments of commands can be checked and not only their visible result.
class TunerCallsTest : public TunerTest {
protected:
    TunerCallsTest() : TunerTest({u"KVTTestCtrls.dll", u"ExtraWidgets.dll"}) {}
    const TestCtrlRecord& Record(UINT id) {
        // Stands in for a control that has no record, so the helpers below see an empty call list
        // instead of following a null pointer. It is static because a reference to it is returned.
        static const TestCtrlRecord none;
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? *record : none;
    }
    // Returns a copy, so iterators into the result stay good while the control goes on recording.
    std::vector<std::string> Calls(UINT id) { return Record(id).calls; }
    // The control's calls from here on.
    size_t Mark(UINT id) { return Calls(id).size(); }
    std::vector<std::string> CallsSince(UINT id, size_t mark) {
        std::vector<std::string> calls = Calls(id);
        // The mark is limited to the present size, so a list shorter than the mark gives an empty
        // result and not a range that starts beyond the end.
        return std::vector<std::string>(calls.begin() + static_cast<long>(std::min(mark, calls.size())), calls.end());
    }
    // Only the commands (BaseMsgEx) among them, with one of these codes.
    std::vector<std::string> Commands(UINT id, size_t mark, const std::vector<std::string>& codes) {
        // The outer loop runs over the calls, so the result keeps the order in which they arrived,
        // whatever the order of the codes. The blank after the code in the prefix matters: without
        // it RSCMD_BAND would also pick up RSCMD_BAND2RANGE.
        std::vector<std::string> commands;
        for (const std::string& c : CallsSince(id, mark))
            for (const std::string& code : codes)
                if (c.rfind("BaseMsgEx " + code + " ", 0) == 0) commands.push_back(c);
        return commands;
    }
    // Compares whole strings and ignores position and repeats. Where order or number counts, the
    // tests compare the list from Commands instead.
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// The list first, then the scale and the buttons, then the parsers bound in
// order and asked for their state.
TEST_F(TunerCallsTest, InitPageSetsUpTheListAndTheScaleThenAsksBothParsers) {
    ASSERT_NE(Load(), nullptr);
    std::vector<std::string> calls = Calls(kList);
    // The calls before the first column are skipped, and everything after it is checked by its
    // distance from here. Offsets 1 and 2 are the row height and visible count, row r takes 3 + 2r
    // and 4 + 2r, so row 31 ends at 66 and the hiding comes at 67. One more command in between
    // shifts all later offsets.
    auto first = std::find_if(calls.begin(), calls.end(),
                              [](auto& c) { return c.rfind("BaseMsgEx LSTCMD_ADDCOLUMN ", 0) == 0; });
    ASSERT_NE(first, calls.end());
    // Takes the text from the last blank on, so only the last argument is compared; the one before
    // it is left out.
    EXPECT_EQ(first->substr(first->rfind(' ')), " 12") << "the column record";
    EXPECT_EQ(*(first + 1), "BaseMsgEx LSTCMD_ITEMHEIGHT 75 0");
    EXPECT_EQ(*(first + 2), "BaseMsgEx SLCMD_VISIBLECOUNT 3 0");
    for (int row = 0; row < 32; ++row) {
        const std::string& add = *(first + 3 + 2 * row);
        const std::string& set = *(first + 4 + 2 * row);
        EXPECT_EQ(add.rfind("BaseMsgEx LSTCMD_ADDITEM ", 0), 0u) << row;
        EXPECT_EQ(set.rfind("BaseMsgEx LSTCMD_SETITEM ", 0), 0u) << row;
    }
    EXPECT_EQ(*(first + 67), "ShowWindow 0") << "the list starts hidden";
    EXPECT_TRUE(Has(Calls(kScale), "BaseMsgEx RSCMD_MARGINS 49 52"));
    // Stricter than the check above: these three commands must come once each and in this order.
    EXPECT_EQ(Commands(kScale, 0, {"RSCMD_MARGINS", "RSCMD_LABELTOP", "RSCMD_DIVISIONS"}),
              (std::vector<std::string>{"BaseMsgEx RSCMD_MARGINS 49 52", "BaseMsgEx RSCMD_LABELTOP 85 85",
                                        "BaseMsgEx RSCMD_DIVISIONS 5 0"}));
    EXPECT_TRUE(Has(Calls(kScale), "SetTextColor 0x80808"));
    EXPECT_TRUE(Has(Calls(kSeekDown), "BaseMsgEx BTNCMD_HITMODE 0 0"));
    EXPECT_TRUE(Has(Calls(kSeekUp), "BaseMsgEx BTNCMD_HITMODE 0 0"));
    EXPECT_TRUE(Has(Calls(kRadioText), "BaseMsgEx CTRLCMD_TEXTMODE 2 0"));
    EXPECT_FALSE(Enabled(Ctrl(kAmFm)));

    std::vector<ParserCall> calls2 = Radio()->Calls(), audio = Audio()->Calls();
    // An exact count, so a second registration or an extra request during set-up fails here.
    ASSERT_EQ(calls2.size(), 2u);
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_EQ(calls2[0].name, "RegisterCallBack");
    EXPECT_EQ(calls2[1], (ParserCall{"RequestInfo", {255}}));
    EXPECT_EQ(audio[0].name, "RegisterCallBack");
    EXPECT_EQ(audio[1], (ParserCall{"RequestInfo", {5, 0}}));
    // The order numbers are compared across the two doubles. The chain is radio registered, audio
    // registered, radio asked, audio asked, so a parser that answers a request at once already
    // finds its callback in place.
    EXPECT_LT(calls2[0].order, audio[0].order);
    EXPECT_LT(audio[0].order, calls2[1].order) << "both registered before either is asked";
    EXPECT_LT(calls2[1].order, audio[1].order);
}

TEST_F(TunerTest, TheListHoldsTheThirtyTwoProgrammeTypes) {
    ASSERT_NE(Load(), nullptr);
    // Starts at 0 and is passed by address, so a list that ignores the command fails the
    // comparison below.
    int rows = 0;
    Ctrl(kList)->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&rows), 0);
    EXPECT_EQ(rows, 32);
    // Both ends of the list and one row in between. The blanks belong to the texts and are
    // compared too.
    for (auto [row, text] : {std::pair{0, u"  NONE  "}, {14, u"CLASSICS"}, {31, u" ALARM! "}}) {
        CKVTListItem cell(row, 0, nullptr);
        Ctrl(kList)->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
        // Guards the next line: building a string from a null pointer is undefined, so a row
        // without a text has to stop the test here.
        ASSERT_NE(cell.pszText, nullptr) << row;
        EXPECT_EQ(std::u16string(cell.pszText), text);
    }
    EXPECT_FALSE(Visible(Ctrl(kList)));
    EXPECT_EQ(Text(kPty), u"PTY");
    EXPECT_EQ(Text(kBand), u"BAND");
    EXPECT_EQ(Text(513), u"AMS");
    EXPECT_EQ(Text(kAf), u"AF");
    EXPECT_EQ(Text(kTa), u"TA");
    EXPECT_EQ(Text(kPtySwitch), u"PTY");
}

TEST_F(TunerCallsTest, AnFmStationInModeZero) {
    ASSERT_NE(Load(), nullptr);
    // Marks are taken after loading, so commands from the set-up don't count as answers to the
    // station.
    size_t freq = Mark(kFreq), scale = Mark(kScale), amfm = Mark(kAmFm);
    RADIOSTATIONINFO fm = Station(RADIO_BAND_FM, 1, 87.5f, u"ABC", 0, 2);
    EXPECT_EQ(Info(WPARAM_RADIO_CURSTATION, Ptr(fm)), 1);
    EXPECT_EQ(Text(kFreq), u"87.50");
    std::vector<std::string> calls = CallsSince(kFreq, freq);
    EXPECT_TRUE(Has(calls, "SetFonts Tahoma 60"));
    EXPECT_TRUE(Has(calls, "SetTextFormat 38"));
    EXPECT_EQ(BoxOf(Ctrl(kFreq)), (Box{305, 54, 212, 65}));
    // The scale works in whole kHz, so FM is multiplied by 1000: 87.5 becomes 87500. The band goes
    // first, followed by the frequency that belongs to it.
    EXPECT_EQ(Commands(kScale, scale, {"RSCMD_BAND", "RSCMD_SETFREQ"}),
              (std::vector<std::string>{"BaseMsgEx RSCMD_BAND 0 0", "BaseMsgEx RSCMD_SETFREQ 87500 0"}));
    EXPECT_EQ(Commands(kAmFm, amfm, {"CHKCMD_SETCHECK"}), std::vector<std::string>{"BaseMsgEx CHKCMD_SETCHECK 0 0"});
    EXPECT_EQ(Text(kBandLabel), u"FM1");
    EXPECT_EQ(Text(kUnit), u"MHz");
    EXPECT_TRUE(Visible(Ctrl(kUnit)));
    EXPECT_EQ(Text(kPsLine), u"PS:ABC");
    // Presets count from 1 in the record and from 0 here, so preset 2 is the second element.
    EXPECT_EQ(PresetsEnabled(), (std::vector<bool>{true, false, true, true, true, true}));
    EXPECT_EQ(Record(kBandLabel).images, std::vector<int>{60});
}

TEST_F(TunerCallsTest, AnAmStationInModeOneAndTheOtherModes) {
    ASSERT_NE(Load(), nullptr);
    size_t freq = Mark(kFreq), scale = Mark(kScale), amfm = Mark(kAmFm);
    RADIOSTATIONINFO am = Station(RADIO_BAND_AM, 2, 1008.0f, u"TALK", 1, 6);
    Info(WPARAM_RADIO_CURSTATION, Ptr(am));
    EXPECT_EQ(Text(kPsLine), u"1008.00KHz");
    EXPECT_FALSE(Visible(Ctrl(kUnit)));
    EXPECT_EQ(Text(kFreq), u"TALK");
    std::vector<std::string> calls = CallsSince(kFreq, freq);
    EXPECT_TRUE(Has(calls, "SetFonts Tahoma 38"));
    EXPECT_TRUE(Has(calls, "SetTextFormat 37"));
    // In mode 1 the name takes the frequency's place. The unit is hidden, and the label grows from
    // 212 to 282 wide with a smaller font, 38 instead of 60.
    EXPECT_EQ(BoxOf(Ctrl(kFreq)), (Box{305, 54, 282, 65}));
    // AM is already in kHz and goes to the scale unchanged: 1008 stays 1008, where FM would be
    // multiplied by 1000.
    EXPECT_EQ(Commands(kScale, scale, {"RSCMD_BAND", "RSCMD_SETFREQ"}),
              (std::vector<std::string>{"BaseMsgEx RSCMD_BAND 1 0", "BaseMsgEx RSCMD_SETFREQ 1008 0"}));
    EXPECT_EQ(Commands(kAmFm, amfm, {"CHKCMD_SETCHECK"}), std::vector<std::string>{"BaseMsgEx CHKCMD_SETCHECK 1 0"});
    EXPECT_EQ(Text(kBandLabel), u"AM2");
    EXPECT_EQ(PresetsEnabled(), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(Record(kBandLabel).images, std::vector<int>{64});

    // What the large label and the service line show for each display mode. Mode 2 puts the name
    // in both, mode 3 in the large label alone. An empty name in modes 1 and 2 leaves the large
    // label empty; it doesn't fall back to the frequency. The unlisted mode 7 shows the frequency
    // and an empty line.
    struct Case {
        BYTE mode;
        const char16_t* name;
        std::u16string freq, line;
    } cases[] = {
        {2, u"TALK", u"TALK", u"PS:TALK"}, {3, u"TALK", u"TALK", u""},        {2, u"", u"", u""},
        {1, u"", u"", u"1008.00KHz"},      {0, u"", u"1008", u""},            {7, u"TALK", u"1008", u""},
    };
    // The cases share one page, so an empty text has to be set and can't just be left over: mode 3
    // expects an empty line right after mode 2 has written PS:TALK.
    for (const Case& c : cases) {
        RADIOSTATIONINFO station = Station(RADIO_BAND_AM, 2, 1008.0f, c.name, c.mode);
        Info(WPARAM_RADIO_CURSTATION, Ptr(station));
        EXPECT_EQ(Text(kFreq), c.freq) << int(c.mode);
        EXPECT_EQ(Text(kPsLine), c.line) << int(c.mode);
    }
}

// A preset number outside 1-6, up to the ends of its range, focuses no
// preset button.
TEST_F(TunerCallsTest, APresetNumberOutsideOneToSixFocusesNone) {
    ASSERT_NE(Load(), nullptr);
    // The smallest values are here because turning a preset number into an index by subtracting 1
    // would overflow at the lower end of the range.
    for (int preset : {0, 7, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1,
                       std::numeric_limits<int32_t>::max()}) {
        // Preset 2 is focused first so that one button is disabled. Without this step all six
        // would already be enabled and the check below would pass even if the page did nothing.
        RADIOSTATIONINFO focused = Station(RADIO_BAND_FM, 1, 98.1f, u"", 0, 2);
        Info(WPARAM_RADIO_CURSTATION, Ptr(focused));
        RADIOSTATIONINFO station = Station(RADIO_BAND_FM, 1, 98.1f, u"", 0, preset);
        Info(WPARAM_RADIO_CURSTATION, Ptr(station));
        EXPECT_EQ(PresetsEnabled(), std::vector<bool>(6, true)) << preset;
    }
}

TEST_F(TunerCallsTest, BandImagesFollowTheLayoutsList) {
    ASSERT_NE(Load(), nullptr);
    // The order of the rows matters. The last three expect 68 only because the third row has just
    // set it and they must leave it alone. Within a kind the picture number rises with the band:
    // FM1 is 60 and FM3 is 62, low FM1 is 66 and low FM3 is 68. The lowest int is written as a
    // subtraction because 2147483648 doesn't fit an int.
    struct Case {
        int8_t kind;
        int band;
        std::vector<int> images;
    } cases[] = {
        {RADIO_BAND_FMLOW, 1, {66}}, {RADIO_BAND_FM, 3, {62}}, {RADIO_BAND_FMLOW, 3, {68}},
        {RADIO_BAND_FM, 0, {68}} /* before the list: unchanged */,
        {RADIO_BAND_FMLOW, 4, {68}} /* beyond it */, {RADIO_BAND_AM, -2147483647 - 1, {68}},
    };
    for (const Case& c : cases) {
        RADIOSTATIONINFO station = Station(c.kind, c.band, 98.1f);
        Info(WPARAM_RADIO_CURSTATION, Ptr(station));
        EXPECT_EQ(Record(kBandLabel).images, c.images) << int(c.kind) << " " << c.band;
    }
    // The text follows the band number even where no picture belongs to it; only the picture is
    // left as it was.
    EXPECT_EQ(Text(kBandLabel), u"AM-2147483648");
}

// Names fill their arrays without a NUL; frequencies that are no number or
// too large for the scale leave it alone; an unknown band kind shows none.
TEST_F(TunerCallsTest, BadStationsAreReadSafely) {
    ASSERT_NE(Load(), nullptr);
    RADIOSTATIONINFO full = Station(RADIO_BAND_FM, 1, 99.9f, u"ABCDEFGHI", 2);
    full.byPad1 = 'Z';
    Info(WPARAM_RADIO_CURSTATION, Ptr(full));
    EXPECT_EQ(Text(kFreq), u"ABCDEFGHI");
    EXPECT_EQ(Text(kPsLine), u"PS:ABCDEFGHI");
    size_t scale = Mark(kScale);
    // On FM the value is multiplied by 1000 for the scale, so 3e7 would become 3e10, far beyond a
    // 32-bit int. Not a number and infinity have no integer value at all, and converting them
    // would be undefined.
    for (float frequency : {std::numeric_limits<float>::quiet_NaN(), 3e7f, -3e7f,
                            std::numeric_limits<float>::infinity()}) {
        RADIOSTATIONINFO bad = Station(RADIO_BAND_FM, 1, frequency);
        Info(WPARAM_RADIO_CURSTATION, Ptr(bad));
    }
    EXPECT_TRUE(Commands(kScale, scale, {"RSCMD_SETFREQ"}).empty());
    // The counterpart of the values above: AM isn't multiplied, and 2000000000 is still below
    // 2147483647, so this large value must reach the scale.
    RADIOSTATIONINFO big = Station(RADIO_BAND_AM, 1, 2e9f);
    Info(WPARAM_RADIO_CURSTATION, Ptr(big));
    EXPECT_EQ(Commands(kScale, scale, {"RSCMD_SETFREQ"}),
              std::vector<std::string>{"BaseMsgEx RSCMD_SETFREQ 2000000000 0"});
    // Kind 9 is none of the known bands. The large label is emptied, while the unit keeps the KHz
    // that the AM station just before had set.
    RADIOSTATIONINFO unknown = Station(9, 1, 98.1f, u"X", 0);
    Info(WPARAM_RADIO_CURSTATION, Ptr(unknown));
    EXPECT_EQ(Text(kFreq), u"");
    EXPECT_EQ(Text(kUnit), u"KHz") << "unchanged";
    // A null record is answered like any other message and must not be read.
    EXPECT_EQ(Info(WPARAM_RADIO_CURSTATION, 0), 1);
}

TEST_F(TunerCallsTest, PresetsShowNamesOrFrequenciesInTheFirstRecordsBand) {
    ASSERT_NE(Load(), nullptr);
    RADIOPRESETINFO presets[RADIO_PRESETS] = {};
    const float frequencies[] = {531, 1008, 87.5f, 98.1f, 1602, 107.9f};
    // Only record 2 says FM, while record 0 says AM. The first record decides the format for all
    // six, so 87.5 is shown without decimals as 88 even though its own kind is FM.
    for (int i = 0; i < RADIO_PRESETS; ++i) {
        presets[i].nBandKind = i == 2 ? RADIO_BAND_FM : RADIO_BAND_AM;
        presets[i].fFrequency = frequencies[i];
    }
    // Six characters without a NUL, then nothing.
    for (int c = 0; c < RADIO_PRESET_CHARS; ++c) presets[3].szName[c] = u"LOCAL1"[c];
    std::vector<size_t> marks;
    for (UINT i = 0; i < 6; ++i) marks.push_back(Mark(kPreset1 + i));
    Info(WPARAM_RADIO_PRESETLIST, reinterpret_cast<LPARAM>(presets));
    const std::u16string texts[] = {u"531", u"1008", u"88", u"LOCAL1", u"1602", u"108"};
    for (UINT i = 0; i < 6; ++i) {
        EXPECT_EQ(Text(kPreset1 + i), texts[i]) << i;
        // Names get the smaller font, 20 against 30 for a frequency. Only preset 4 has a name
        // here.
        EXPECT_TRUE(Has(CallsSince(kPreset1 + i, marks[i]), i == 3 ? "SetFonts Tahoma 20" : "SetFonts Tahoma 30"));
    }
    // Changing the first record alone switches the whole row to two decimals: the untouched AM
    // preset 2 goes from 1008 to 1008.00.
    presets[0].nBandKind = RADIO_BAND_FM;
    presets[0].fFrequency = 87.5f;
    Info(WPARAM_RADIO_PRESETLIST, reinterpret_cast<LPARAM>(presets));
    EXPECT_EQ(Text(kPreset1 + 1), u"1008.00");
    EXPECT_EQ(Info(WPARAM_RADIO_PRESETLIST, 0), 1);
    // The null list before this must leave the texts of the last good one standing.
    EXPECT_EQ(Text(kPreset1), u"87.50");
}

TEST_F(TunerCallsTest, RegionsAndRangesSetTheScale) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<std::string> codes = {"RSCMD_FMRANGE", "RSCMD_AMRANGE", "RSCMD_BAND2RANGE", "RSCMD_RASTER"};
    size_t mark = Mark(kScale);
    Info(WPARAM_RADIO_REGION, 3);
    // Region 3 is the one tried here that also sets the second band. The second argument of
    // RSCMD_RASTER picks the band, 0 for FM, 1 for AM and 2 for the second band, and the first is
    // the step in kHz.
    EXPECT_EQ(Commands(kScale, mark, codes),
              (std::vector<std::string>{"BaseMsgEx RSCMD_AMRANGE 522 1620", "BaseMsgEx RSCMD_FMRANGE 87500 108000",
                                        "BaseMsgEx RSCMD_BAND2RANGE 65000 74000", "BaseMsgEx RSCMD_RASTER 100 0",
                                        "BaseMsgEx RSCMD_RASTER 9 1", "BaseMsgEx RSCMD_RASTER 5 2"}));
    const std::vector<std::string> fallback = {"BaseMsgEx RSCMD_AMRANGE 522 1620",
                                               "BaseMsgEx RSCMD_FMRANGE 87500 108000", "BaseMsgEx RSCMD_RASTER 100 0",
                                               "BaseMsgEx RSCMD_RASTER 9 1"};
    // Other numbers, including a negative one, share one set of values. It has no command for the
    // second band, so the range and step that region 3 set for it aren't sent again.
    for (LPARAM region : {1, 2, 4, 5, 12, -1}) {
        mark = Mark(kScale);
        Info(WPARAM_RADIO_REGION, region);
        EXPECT_EQ(Commands(kScale, mark, codes), fallback) << region;
    }
    mark = Mark(kScale);
    Info(WPARAM_RADIO_REGION, 9);
    EXPECT_EQ(Commands(kScale, mark, codes),
              (std::vector<std::string>{"BaseMsgEx RSCMD_AMRANGE 530 1710", "BaseMsgEx RSCMD_FMRANGE 87500 107900",
                                        "BaseMsgEx RSCMD_RASTER 200 0", "BaseMsgEx RSCMD_RASTER 10 1"}));

    // The record gives each band as highest, lowest, step. FM and second band limits are in units
    // of 10 kHz and are multiplied by 10, so 8750 becomes 87500 and 6500 becomes 65000. The steps
    // and the AM limits are passed on unchanged.
    RADIORANGES ranges = {10800, 8750, 100, 7400, 6500, 30, 1620, 522, 9};
    mark = Mark(kScale);
    Info(WPARAM_RADIO_RANGES, Ptr(ranges));
    EXPECT_EQ(Commands(kScale, mark, codes),
              (std::vector<std::string>{"BaseMsgEx RSCMD_AMRANGE 522 1620", "BaseMsgEx RSCMD_FMRANGE 87500 108000",
                                        "BaseMsgEx RSCMD_BAND2RANGE 65000 74000", "BaseMsgEx RSCMD_RASTER 100 0",
                                        "BaseMsgEx RSCMD_RASTER 9 1", "BaseMsgEx RSCMD_RASTER 30 2"}));
    mark = Mark(kScale);
    Info(WPARAM_RADIO_RANGES, 0);
    EXPECT_TRUE(CallsSince(kScale, mark).empty());
}

TEST_F(TunerCallsTest, RdsFlagsSetTheIndicatorsAndShowOrHideRds) {
    ASSERT_NE(Load(), nullptr);
    // The values are AF, TA, the PTY switch and whether RDS is shown. Picture 50 means on and 51
    // off; the 2 checks that on isn't limited to the value 1.
    RADIORDSFLAGS flags = {1, 0, 2, 1};
    Info(WPARAM_RADIO_RDSFLAGS, Ptr(flags));
    EXPECT_EQ(Record(kAf).images, std::vector<int>{50});
    EXPECT_EQ(Record(kTa).images, std::vector<int>{51});
    EXPECT_EQ(Record(kPtySwitch).images, std::vector<int>{50});
    for (UINT id : {kAf, kTa, kPtySwitch, kPsLine, kPtyLabel}) EXPECT_TRUE(Visible(Ctrl(id))) << id;
    EXPECT_TRUE(Enabled(Ctrl(kPty)));
    flags = {0, 1, 0, 0};
    Info(WPARAM_RADIO_RDSFLAGS, Ptr(flags));
    // The lamps take their new pictures although the last flag hides them in the same message, so
    // they are right when RDS is shown again.
    EXPECT_EQ(Record(kAf).images, std::vector<int>{51});
    EXPECT_EQ(Record(kTa).images, std::vector<int>{50});
    for (UINT id : {kAf, kTa, kPtySwitch, kPsLine, kPtyLabel}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_FALSE(Enabled(Ctrl(kPty)));
    EXPECT_EQ(Info(WPARAM_RADIO_RDSFLAGS, 0), 1);

    size_t mark = Mark(kBandCheck);
    Info(WPARAM_RADIO_BAND, 1);
    EXPECT_EQ(Commands(kBandCheck, mark, {"CHKCMD_SETCHECK"}),
              std::vector<std::string>{"BaseMsgEx CHKCMD_SETCHECK 1 0"});
}

TEST_F(TunerTest, SingleValuesProgrammeTypeAndRadioText) {
    ASSERT_NE(Load(), nullptr);
    Info(WPARAM_RADIO_STEREO, 1);
    EXPECT_EQ(Text(kStereo), u"ST");
    Info(WPARAM_RADIO_STEREO, 0);
    EXPECT_EQ(Text(kStereo), u"");
    // Each step starts from the label the one before left. That is how -1 and 1000 are checked:
    // they have no text and must leave PTY SEEK and ALARM! standing.
    struct Step {
        LPARAM pty;
        std::u16string text;
    } steps[] = {{32, u"PTY:PTY SEEK"}, {33, u"PTY:PTY SEEK"}, {-1, u"PTY:PTY SEEK"},
                 {0, u"PTY:  NONE  "},  {31, u"PTY: ALARM! "}, {1000, u"PTY: ALARM! "}};
    for (const Step& s : steps) {
        Info(WPARAM_RADIO_PTY, s.pty);
        EXPECT_EQ(Text(kPtyLabel), s.text) << s.pty;
    }
    Info(WPARAM_RADIO_RADIOTEXT, reinterpret_cast<LPARAM>(u"Traffic news at six"));
    EXPECT_EQ(Text(kRadioText), u"RT:Traffic news at six");
    // Null and empty differ: null keeps the old text, while the empty string further down clears
    // the label together with its RT: prefix.
    Info(WPARAM_RADIO_RADIOTEXT, 0);
    EXPECT_EQ(Text(kRadioText), u"RT:Traffic news at six");
    // Longer than the page will take: 1024 characters are kept, and the prefix adds 3, which makes
    // 1027.
    std::u16string endless(2000, u'x');
    Info(WPARAM_RADIO_RADIOTEXT, reinterpret_cast<LPARAM>(endless.c_str()));
    EXPECT_EQ(Text(kRadioText).size(), 3u + 1024u);
    Info(WPARAM_RADIO_RADIOTEXT, reinterpret_cast<LPARAM>(u""));
    EXPECT_EQ(Text(kRadioText), u"");
    // Other codes and other messages change nothing and are answered 1.
    for (UINT code : {0u, 1u, 4u, 15u, 255u}) EXPECT_EQ(Info(code, 1), 1);
    // The code for stereo under another message number. The page has to check the message before
    // the code, or ST would appear.
    EXPECT_EQ(m_page->WindowProc(WM_KVTSATRADIOINFO, WPARAM_RADIO_STEREO, 1), 1);
    EXPECT_EQ(Text(kStereo), u"");
}

// A chosen programme type goes to the parser, is marked, and the host hears
// key 255 pressed and released.
TEST_F(TunerTest, AListClickSendsTheProgrammeType) {
    ASSERT_NE(Load(), nullptr);
    m_kit.Host().Comm().ClearCalls();
    // Drops the requests from the set-up, so the comparison below can demand that the command is
    // the only call.
    Radio()->ClearCalls();
    EXPECT_EQ(m_page->DefWindowProcW(WM_LISTITEMCLICK, kList, 4), 1);
    // The command carries the row first and then the id of the list, 544.
    EXPECT_EQ(Radio()->Calls(), (std::vector<ParserCall>{{"SendCmd", {4, 544}}}));
    int mark = -1;
    Ctrl(kList)->BaseMsgEx(LSTCMD_GETMARK, reinterpret_cast<WPARAM>(&mark), 0);
    EXPECT_EQ(mark, 4);
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {255}}, {"OnKeyUp", {255}}}));
    m_kit.Host().Comm().ClearCalls();
    // Rows outside the list are answered 1 but send nothing, and so is a click that names another
    // control. The radio's calls aren't cleared in between, so the count stays at the 1 from the
    // good click.
    for (LPARAM row : {-1, 33, -7}) EXPECT_EQ(m_page->DefWindowProcW(WM_LISTITEMCLICK, kList, row), 1);
    EXPECT_EQ(m_page->DefWindowProcW(WM_LISTITEMCLICK, kPreset1, 2), 1);
    EXPECT_EQ(Radio()->Calls().size(), 1u);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(TunerTest, ThePtyListHidesFiveSecondsAfterItOpensUnlessHeld) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<UINT> area = {kList, kPanel, kClose};
    // True only when all three parts are visible. The first check for a closed list therefore
    // tests the parts one by one, since a negated shown() would also accept a list that is half
    // open.
    auto shown = [&] { return Visible(Ctrl(kList)) && Visible(Ctrl(kPanel)) && Visible(Ctrl(kClose)); };
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(Enabled(Ctrl(kSeekDown)));
    EXPECT_FALSE(Enabled(Ctrl(kSeekUp)));
    // 4999 and then 1 pin the limit to exactly 5000 ms on the virtual clock.
    m_kit.Advance(4999);
    EXPECT_TRUE(shown());
    m_kit.Advance(1);
    EXPECT_FALSE(Visible(Ctrl(kList)) || Visible(Ctrl(kPanel)) || Visible(Ctrl(kClose)));
    EXPECT_TRUE(Enabled(Ctrl(kSeekDown)));

    // Held inside each part of the list's area it stays; the release gives it
    // another 5 s.
    for (UINT id : area) {
        m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
        Box box = BoxOf(Ctrl(id));
        POINT inside = {box.x + 2, box.y + 2};
        m_page->OnLButtonDown(0, inside);
        // Well past the 5000 ms, so the touch must have stopped the timer and not merely started
        // it again.
        m_kit.Advance(9000);
        EXPECT_TRUE(shown()) << id;
        m_page->OnLButtonUp(0, inside);
        m_kit.Advance(4999);
        EXPECT_TRUE(shown()) << id;
        m_kit.Advance(1);
        EXPECT_FALSE(shown()) << id;
    }
    // A touch elsewhere does not hold it; the PTY button closes it.
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    // This point is outside the list, its panel and its close key, so the timer started by the
    // opening runs on and ends at 5000.
    m_page->OnLButtonDown(0, POINT{5, 5});
    m_kit.Advance(5000);
    EXPECT_FALSE(shown());
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    // The second press comes without any time passing, so it is the button and not the timer that
    // closes the list.
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    EXPECT_FALSE(shown());
}

TEST_F(TunerTest, APtyFocusMarksTheRowAndReArmsWithoutShowing) {
    ASSERT_NE(Load(), nullptr);
    Info(WPARAM_RADIO_PTYFOCUS, 20);
    EXPECT_FALSE(Visible(Ctrl(kList)));
    int mark = -1;
    Ctrl(kList)->BaseMsgEx(LSTCMD_GETMARK, reinterpret_cast<WPARAM>(&mark), 0);
    EXPECT_EQ(mark, 20);
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    // The list opens at 0 and the focus comes at 4000. At 8000 it is still there, though the first
    // timer would have hidden it at 5000; it goes at 9000, which is 5 s after the focus.
    m_kit.Advance(4000);
    Info(WPARAM_RADIO_PTYFOCUS, 3);
    m_kit.Advance(4000);
    EXPECT_TRUE(Visible(Ctrl(kList))) << "re-armed";
    m_kit.Advance(1000);
    EXPECT_FALSE(Visible(Ctrl(kList)));
    // Rows outside the list must not move the mark, so row 3 is still marked below.
    for (LPARAM row : {33, -1}) Info(WPARAM_RADIO_PTYFOCUS, row);
    Ctrl(kList)->BaseMsgEx(LSTCMD_GETMARK, reinterpret_cast<WPARAM>(&mark), 0);
    EXPECT_EQ(mark, 3);
}

// Status 3 starts the status timer once; a later status stops it and shows
// the frequency, unit and band again. The status text comes from Radio.lng.
TEST_F(TunerTest, TheStatusLabelAndTimer) {
    ASSERT_NE(Load(), nullptr);
    const std::vector<UINT> station = {kFreq, kUnit, kBandLabel};
    // Hides the three controls by hand. Their coming back is the visible sign that the page has
    // stopped a running status timer.
    auto hide = [&] {
        for (UINT id : station) Ctrl(id)->ShowWindow(SW_HIDE);
    };
    auto shown = [&] { return Visible(Ctrl(kFreq)) && Visible(Ctrl(kUnit)) && Visible(Ctrl(kBandLabel)); };
    hide();
    Info(WPARAM_RADIO_STATE, 1);
    EXPECT_EQ(Text(kStatus), u"Seeking...");
    EXPECT_FALSE(shown()) << "no timer ran";
    // Sent twice to check that a repeated status 3 doesn't start a second timer. One later status
    // has to be enough to stop it.
    Info(WPARAM_RADIO_STATE, 3);
    Info(WPARAM_RADIO_STATE, 3);
    EXPECT_EQ(Text(kStatus), u"Searching...");
    m_kit.Advance(1500);  // the ticks change nothing
    EXPECT_FALSE(shown());
    Info(WPARAM_RADIO_STATE, 0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(Text(kStatus), u"");
    hide();
    // The timer is already gone, so this status must not show the controls again: they return when
    // a timer is stopped, not with each status.
    Info(WPARAM_RADIO_STATE, 2);
    EXPECT_FALSE(shown()) << "stopped once";
    // Statuses without a text leave the label alone.
    for (LPARAM status : {99, -4}) Info(WPARAM_RADIO_STATE, status);
    EXPECT_EQ(Text(kStatus), u"Scanning...");
}

TEST_F(TunerTest, KeysGoToTheRadioTheAudioParserOrTheHost) {
    ASSERT_NE(Load(), nullptr);
    // Gives the seek key host key 90 here, so the test doesn't depend on the key set in the
    // layout.
    m_page->SetPageCtrlKeyID(kSeekUp, 90, true);
    Radio()->ClearCalls();
    Audio()->ClearCalls();
    m_kit.Host().Comm().ClearCalls();
    for (LPARAM state : {BTNSTATE_PRESSED, BTNSTATE_HELD, BTNSTATE_RELEASED}) {
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kPreset1 + 2, state), 0);
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kAudio, state), 0);
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kSeekUp, state), 0);
    }
    // Preset 3 sends the radio's key 13. The three button states map to down, hold and up, in the
    // order sent.
    EXPECT_EQ(Radio()->Calls(),
              (std::vector<ParserCall>{{"OnKeyDown", {13}}, {"OnKeyHold", {13}}, {"OnKeyUp", {13}}}));
    EXPECT_EQ(Audio()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {40}}, {"OnKeyHold", {40}}, {"OnKeyUp", {40}}}));
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {90}}, {"OnKeyHold", {90}}, {"OnKeyUp", {90}}}));
    // Another state, or a control without a key: 1 and nothing sent.
    m_kit.Host().Comm().ClearCalls();
    // State 3 is none of pressed, held and released. The answer 1 tells it apart from a key that
    // was handled, which gives 0.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kPreset1, 3), 1);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kAudio, 3), 1);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kFreq, BTNSTATE_PRESSED), 1);
    EXPECT_EQ(Radio()->Calls().size(), 3u);
    EXPECT_EQ(Audio()->Calls().size(), 3u);
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

// The lamps of AF, TA, the PTY switch and local reception are the keys that
// switch them (the tuner answers with its flags); the band's plate only
// shows: a touch on it sends nothing; the PTY list's close key closes it.
TEST_F(TunerTest, TheLampsAreTheTunersSwitchKeysTheBandPlateOnlyShowsTheListCloses) {
    ASSERT_NE(Load(), nullptr);
    const RADIORDSFLAGS rds = {0, 0, 0, 1};
    // The lamps of AF, TA and the PTY switch are hidden while RDS is off, and a touch would not
    // reach them. All three start switched off.
    Info(WPARAM_RADIO_RDSFLAGS, Ptr(rds));
    // Touches the middle of the control through the host, so its place, visibility and enabled
    // state count, unlike the messages other tests hand straight to the page.
    auto touch = [&](UINT id) {
        const Box box = BoxOf(Ctrl(id));
        m_kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        m_kit.Advance(100);
    };
    Radio()->ClearCalls();
    std::vector<ParserCall> keys;
    for (auto [id, key] : {std::pair{kAf, 31}, {kTa, 32}, {kPtySwitch, 33}, {kLocal, 34}}) {
        touch(id);
        keys.push_back({"OnKeyDown", {key}});
        keys.push_back({"OnKeyUp", {key}});
    }
    EXPECT_EQ(Radio()->Calls(), keys);

    Radio()->ClearCalls();
    // Being disabled is what keeps the plate from sending a key when it is touched.
    EXPECT_FALSE(Enabled(Ctrl(kBandLabel)));
    touch(kBandLabel);
    EXPECT_TRUE(Radio()->Calls().empty());
    EXPECT_TRUE(m_kit.KeyCalls().empty());

    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    ASSERT_TRUE(Visible(Ctrl(kList)));
    touch(kClose);
    EXPECT_FALSE(Visible(Ctrl(kList)) || Visible(Ctrl(kPanel)) || Visible(Ctrl(kClose)));
    EXPECT_TRUE(Enabled(Ctrl(kSeekDown)));
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    EXPECT_TRUE(Visible(Ctrl(kList))) << "the PTY button opens it again";
    m_kit.Advance(5000);
    EXPECT_FALSE(Visible(Ctrl(kList)));
    // The close key may only close. If it switched the list over as the PTY button does, a close
    // that arrives after the timer has hidden the list would open it again.
    m_page->DefWindowProcW(WM_COMMAND, kClose, 0);
    EXPECT_FALSE(Visible(Ctrl(kList))) << "a late close opens nothing";
    // Opening, closing and timing out are the page's own business: the radio has heard nothing
    // since its calls were cleared.
    EXPECT_TRUE(Radio()->Calls().empty());
}

TEST_F(TunerCallsTest, TheScaleTunesThroughTheParserOnly) {
    ASSERT_NE(Load(), nullptr);
    Radio()->ClearCalls();
    const std::vector<UINT> station = {kFreq, kUnit, kBandLabel, kPsLine, kScale, kList, kPreset1, kAmFm};
    std::vector<size_t> marks;
    for (UINT id : station) marks.push_back(Mark(id));
    EXPECT_EQ(m_page->DefWindowProcW(WM_FRESLIDER, 98100, kScale), 1);
    EXPECT_EQ(Radio()->Calls(), (std::vector<ParserCall>{{"SetFrequency", {98100}}}));
    // The page must not show the new frequency by itself. The display changes when the parser
    // reports the station, so it can't differ from what the radio has really tuned.
    for (size_t i = 0; i < station.size(); ++i) EXPECT_TRUE(CallsSince(station[i], marks[i]).empty()) << station[i];
}

TEST_F(TunerTest, WithoutParsersNothingIsSentAndTheControlsStillWork) {
    ASSERT_NE(Load(false), nullptr);
    // Loading has already set the page up once, so this also checks that a second set-up without
    // parsers succeeds.
    EXPECT_TRUE(m_page->InitPage());
    // Still answered 0: the key counts as handled even though there is no parser to receive it.
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kPreset1, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kAudio, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_FRESLIDER, 98100, kScale), 1);
    EXPECT_EQ(m_page->DefWindowProcW(WM_LISTITEMCLICK, kList, 2), 1);
    // The host gets its key 255 for the chosen row whether or not a radio parser was there to take
    // the command.
    EXPECT_EQ(m_kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {255}}, {"OnKeyUp", {255}}}));
    RADIOSTATIONINFO fm = Station(RADIO_BAND_FM, 1, 98.1f);
    Info(WPARAM_RADIO_CURSTATION, Ptr(fm));
    EXPECT_EQ(Text(kFreq), u"98.10");
}

// A layout without most controls, and a damaged one: every code is handled
// without them; closing with both timers running kills them.
class TunerBadLayoutTest : public TunerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TunerBadLayoutTest, MissingControlsAreSkipped) {
    // Even a layout that can't be read to its end has to give a page, since every step below needs
    // one.
    ASSERT_NE(Load(true, GetParam()), nullptr);
    RADIOSTATIONINFO low = Station(RADIO_BAND_FMLOW, 1, 70.0f, u"LOW", 1, 3);
    RADIOPRESETINFO presets[RADIO_PRESETS] = {};
    RADIORDSFLAGS flags = {1, 1, 1, 1};
    RADIORANGES ranges = {};
    Info(WPARAM_RADIO_CURSTATION, Ptr(low));
    Info(WPARAM_RADIO_PRESETLIST, reinterpret_cast<LPARAM>(presets));
    Info(WPARAM_RADIO_RDSFLAGS, Ptr(flags));
    Info(WPARAM_RADIO_RANGES, Ptr(ranges));
    // Sends 3 for each of the codes that carry a plain number. For the status this is the value
    // that starts its timer.
    for (UINT code : {2u, 6u, 7u, 8u, 10u, 11u, 12u}) Info(code, 3);
    Info(WPARAM_RADIO_RADIOTEXT, reinterpret_cast<LPARAM>(u"text"));
    m_page->DefWindowProcW(WM_COMMAND, kPty, 0);
    m_page->DefWindowProcW(WM_LISTITEMCLICK, kList, 1);
    m_page->OnLButtonDown(0, POINT{300, 240});
    m_page->OnLButtonUp(0, POINT{300, 240});
    EXPECT_TRUE(m_page->ClosePage());
    // Runs past both the 500 ms and the 5000 ms interval. The page object was deleted by the
    // closing, so a timer left behind would call into freed memory here. For the same reason
    // m_page must not be used after ClosePage.
    m_kit.Advance(6000);
}

// The first layout is well formed but has only the frequency label; the second breaks off inside
// an attribute.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TunerBadLayoutTest,
    ::testing::Values("<?xml version=\"1.0\"?>\n<Layout skin=\"TunerView.KSkin\">\n"
                      "  <Ctrl id=\"531\" class=\"KVTLable\" rect=\"305,54,212,65\"/>\n</Layout>\n",
                      "<Layout><Ctrl id=\"531\" class=\"KVTLable\" rect=\"305,54"));

TEST_F(TunerTest, TheScreenShowsTheStation) {
    ASSERT_NE(Load(), nullptr);
    RADIOSTATIONINFO fm = Station(RADIO_BAND_FM, 1, 98.1f, u"RADIO", 0, 1);
    Info(WPARAM_RADIO_CURSTATION, Ptr(fm));
    Info(WPARAM_RADIO_LOCAL, 1);
    CKVTScreen screen(m_kit.Host());
    ASSERT_TRUE(screen.Read());
    EXPECT_TRUE(screen.Near(95, 70, RGB(0x1E, 0x4A, 0x7A))) << "the FM1 plate";
    EXPECT_TRUE(screen.Near(665, 75, RGB(0x1E, 0x7A, 0x3A))) << "local reception on";
    // The current preset shows the picture of a disabled button. Preset 2 is read at the same
    // height, 132 pixels further right, to prove that the two differ.
    EXPECT_TRUE(screen.Near(12, 328, RGB(0x2E, 0x6E, 0xA8))) << "preset 1, the current one";
    EXPECT_TRUE(screen.Near(144, 328, RGB(0x1C, 0x2C, 0x3E))) << "preset 2";
    // The strip lies inside the frequency label's box (305, 54, 212, 65) at about half its height,
    // 54 + 32 = 86, where it should cross the digits.
    EXPECT_TRUE(screen.LightIn(310, 86, 205, 1)) << "the frequency";
}

}  // namespace
