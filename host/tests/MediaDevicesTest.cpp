// The media parsers' simulated devices: bound as a page binds its parser,
// each answers requests, commands and keys with the records pages read, at
// the next pump and never inside the call.
#include <gtest/gtest.h>

#include "BindParser.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "HostDevices.h"
#include "KVTArmPlayParser.h"
#include "KVTCdcParser.h"
#include "KVTComObject.h"
#include "KVTControllerUpdateParser.h"
#include "KVTCommRecords.h"
#include "KVTDvdNewParser.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"
#include "KVTItemTables.h"
#include "KVTMcuCommParser.h"
#include "KVTPageKit.h"
#include "KVTRadioParser.h"
#include "KVTRearSeatParser.h"
#include "KVTSatRadioParser.h"
#include "KVTSetAudioParser.h"
#include "KVTSimDevice.h"
#include "KVTTVParser.h"
#include "plat/Testing.h"

namespace {

// An event as a page gets it: its record's bytes (a copy), else its value.
struct Event {
    UINT msg, code;
    std::vector<BYTE> bytes;
    LPARAM value;
    template <class T>
    const T& As() const {
        EXPECT_GE(bytes.size(), sizeof(T));
        return *reinterpret_cast<const T*>(bytes.data());
    }
    std::u16string Text() const { return std::u16string(reinterpret_cast<const WCHAR*>(bytes.data())); }
};

std::vector<Event> g_events;

LRESULT Take(UINT msg, UINT code, LPARAM lParam, void*) {
    const KVTItemTable* items = KVTItemsOf(msg);
    const KVTItemDecl* decl = items ? items->Find(code) : nullptr;
    Event e{msg, code, {}, lParam};
    if (decl && decl->kind != KVTItemKind::Value && lParam) {
        const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
        size_t size = decl->size;
        if (decl->kind == KVTItemKind::Text) size = (std::char_traits<WCHAR>::length(reinterpret_cast<const WCHAR*>(p)) + 1) * 2;
        e.bytes.assign(p, p + size);
    }
    g_events.push_back(std::move(e));
    return 0;
}

class MediaDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterHostDevices();
        g_events.clear();
    }
    template <class Interface>
    plat::ComPtr<Interface> Bind(REFCLSID clsid, REFIID iid) {
        return BindParser<Interface>(clsid, iid, &Take, this);
    }
    // The codes delivered at the next pump; none may arrive inside the call.
    std::vector<UINT> Delivered() {
        EXPECT_TRUE(g_events.empty()) << "an answer arrived inside the call";
        kit.Host().Pump();
        std::vector<UINT> codes;
        for (const Event& e : g_events) codes.push_back(e.code);
        return codes;
    }
    // Presses and releases the key (0: none), lets the time pass, and
    // forgets what arrived meanwhile.
    template <class Parser>
    void PressAndWait(Parser& parser, UINT key, DWORD ms) {
        if (key) {
            parser->OnKeyDown(key);
            parser->OnKeyUp(key);
        }
        kit.Advance(ms);
        g_events.clear();
    }
    // A disc key pressed and released: the field it sets and the state and
    // track the player reports after it.
    struct DiscKeyCase {
        UINT key;
        const char* field;
        long long value;
        int state, track;
    };
    void PressDiscKeys(IKVTDvdNew& disc, const std::vector<DiscKeyCase>& cases) {
        std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("disc");
        for (const auto& c : cases) {
            g_events.clear();
            disc.OnKeyDown(c.key);
            disc.OnKeyUp(c.key);
            Delivered();
            long long value = -1;
            ASSERT_TRUE(device->GetField(c.field, value)) << c.field;
            EXPECT_EQ(value, c.value) << "key " << c.key << ", " << c.field;
            g_events.clear();
            disc.RequestInfo(WPARAM_DVD_START, 0);
            kit.Host().Pump();
            EXPECT_EQ(Last(WPARAM_DVD_PLAYSTATE).As<DVDPLAYSTATE>().nState, c.state) << "key " << c.key;
            EXPECT_EQ(Last(WPARAM_DVD_PLAYINFO).As<DVDPLAYINFO>().nCurrent, c.track) << "key " << c.key;
        }
    }
    const Event& Last(UINT code) {
        for (auto it = g_events.rbegin(); it != g_events.rend(); ++it)
            if (it->code == code) return *it;
        static Event none{};
        ADD_FAILURE() << "no event of code " << code;
        return none;
    }

    CKVTPageKit kit{{u"CoreWidgets.dll"}};
};

using Codes = std::vector<UINT>;

TEST_F(MediaDevicesTest, TheTunerAnswersItsStateScansAndTunes) {
    auto tuner = Bind<IKVTRadio>(CLSID_KVTRadio, IID_IKVTRadio);
    ASSERT_TRUE(tuner);
    tuner->RequestInfo(WPARAM_RADIO_ALLITEMS);
    EXPECT_EQ(Delivered(), (Codes{2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    const RADIOSTATIONINFO& station = Last(WPARAM_RADIO_CURSTATION).As<RADIOSTATIONINFO>();
    EXPECT_FLOAT_EQ(station.fFrequency, 94.7f);
    EXPECT_EQ(std::u16string(station.szName), u"KVT FM");
    EXPECT_EQ(station.nPreset, 3);
    const RADIOPRESETINFO* presets = &Last(WPARAM_RADIO_PRESETLIST).As<RADIOPRESETINFO>();
    EXPECT_FLOAT_EQ(presets[5].fFrequency, 104.7f);
    // The preset names fit the record whole, never a service name cut short.
    std::vector<std::u16string> names;
    for (int i = 0; i < RADIO_PRESETS; ++i) names.push_back(presets[i].szName);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"JAZZ", u"KVT", u"CITY", u"NEWS", u"ROCK"}));
    EXPECT_EQ(Last(WPARAM_RADIO_RANGES).As<RADIORANGES>().nAmLower, 530);

    g_events.clear();
    tuner->OnKeyDown(6);  // scan: the next station
    EXPECT_EQ(Delivered(), (Codes{3, 14}));
    EXPECT_EQ(std::u16string(Last(3).As<RADIOSTATIONINFO>().szName), u"CITY");
    EXPECT_EQ(Last(14).Text(), u"CITY - on the road with you");
    g_events.clear();
    tuner->SetFrequency(107900);
    tuner->OnKeyDown(6);  // past the last station: the first of the band
    EXPECT_EQ(Delivered(), (Codes{3, 14, 3, 14}));
    EXPECT_FLOAT_EQ(Last(3).As<RADIOSTATIONINFO>().fFrequency, 87.5f);
    EXPECT_EQ(Last(14).Text(), u"");

    // The seek keys step down (22) and up (23) from station to station,
    // round at the band's ends.
    const struct {
        UINT key;
        float frequency;
    } seeks[] = {{22, 107.9f}, {22, 104.7f}, {23, 107.9f}, {23, 87.5f}, {23, 89.1f}};
    for (const auto& c : seeks) {
        g_events.clear();
        tuner->OnKeyDown(c.key);
        ASSERT_EQ(Delivered(), (Codes{3, 14})) << c.key;
        EXPECT_FLOAT_EQ(Last(3).As<RADIOSTATIONINFO>().fFrequency, c.frequency) << c.key;
    }
}

// The keys of the AF, TA, PTY-switch and local lamps switch the setting and
// the tuner reports it anew, as a real tuner does; again switches it back.
TEST_F(MediaDevicesTest, TheTunersSwitchKeysTurnItsRdsSwitchesAndLocalReceptionOnAndOff) {
    auto tuner = Bind<IKVTRadio>(CLSID_KVTRadio, IID_IKVTRadio);
    ASSERT_TRUE(tuner);
    tuner->RequestInfo(WPARAM_RADIO_ALLITEMS);
    kit.Host().Pump();
    auto flags = [&] {
        const RADIORDSFLAGS& rds = Last(WPARAM_RADIO_RDSFLAGS).As<RADIORDSFLAGS>();
        return std::vector<int>{rds.byAF, rds.byTA, rds.byPtySwitch, rds.byRdsShown,
                                static_cast<int>(Last(WPARAM_RADIO_LOCAL).value)};
    };
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 0, 1, 0}));
    const struct {
        UINT key, code;
        std::vector<int> after;
    } cases[] = {
        {31, WPARAM_RADIO_RDSFLAGS, {0, 0, 0, 1, 0}},
        {32, WPARAM_RADIO_RDSFLAGS, {0, 1, 0, 1, 0}},
        {33, WPARAM_RADIO_RDSFLAGS, {0, 1, 1, 1, 0}},
        {34, WPARAM_RADIO_LOCAL, {0, 1, 1, 1, 1}},
        {31, WPARAM_RADIO_RDSFLAGS, {1, 1, 1, 1, 1}},
        {34, WPARAM_RADIO_LOCAL, {1, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        g_events.clear();
        tuner->OnKeyDown(c.key);
        tuner->OnKeyUp(c.key);
        EXPECT_EQ(Delivered(), (Codes{c.code})) << "key " << c.key;
        tuner->RequestInfo(WPARAM_RADIO_ALLITEMS);
        kit.Host().Pump();
        EXPECT_EQ(flags(), c.after) << "key " << c.key;
    }
}

// The BAND key steps FM1, FM2, FM3, AM1 and round again, each band at its
// first preset with its own six presets; AM carries no RDS and no stereo.
TEST_F(MediaDevicesTest, TheTunersBandKeyStepsTheBandsWithTheirPresets) {
    auto tuner = Bind<IKVTRadio>(CLSID_KVTRadio, IID_IKVTRadio);
    ASSERT_TRUE(tuner);
    // Key 20 (BAND) steps the bands; the "BAND 2" box (24) goes to the
    // kind's second band and back to its first, the AM box (25) to AM1 and
    // back to FM1.
    const struct {
        UINT key;
        int kind, number;
        float frequency;          // the station tuned: the band's first preset
        float presets[2];         // its presets 1 and 6
        int rdsShown, stereo;
    } cases[] = {
        {20, RADIO_BAND_FM, 2, 89.1f, {89.1f, 99.7f}, 1, 1},
        {20, RADIO_BAND_FM, 3, 93.5f, {93.5f, 88.7f}, 1, 1},
        {20, RADIO_BAND_AM, 1, 531.0f, {531.0f, 1530.0f}, 0, 0},
        {20, RADIO_BAND_FM, 1, 87.5f, {87.5f, 104.7f}, 1, 1},
        {24, RADIO_BAND_FM, 2, 89.1f, {89.1f, 99.7f}, 1, 1},
        {24, RADIO_BAND_FM, 1, 87.5f, {87.5f, 104.7f}, 1, 1},
        {25, RADIO_BAND_AM, 1, 531.0f, {531.0f, 1530.0f}, 0, 0},
        {24, RADIO_BAND_AM, 2, 531.0f, {531.0f, 1530.0f}, 0, 0},
        {25, RADIO_BAND_FM, 1, 87.5f, {87.5f, 104.7f}, 1, 1},
        {24, RADIO_BAND_FM, 2, 89.1f, {89.1f, 99.7f}, 1, 1},
        {25, RADIO_BAND_AM, 1, 531.0f, {531.0f, 1530.0f}, 0, 0},
        {25, RADIO_BAND_FM, 1, 87.5f, {87.5f, 104.7f}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        g_events.clear();
        tuner->OnKeyDown(c.key);
        tuner->OnKeyUp(c.key);
        Delivered();
        g_events.clear();
        tuner->RequestInfo(WPARAM_RADIO_ALLITEMS);
        kit.Host().Pump();
        const RADIOSTATIONINFO& station = Last(WPARAM_RADIO_CURSTATION).As<RADIOSTATIONINFO>();
        EXPECT_EQ(station.nBandKind, c.kind) << c.frequency;
        EXPECT_EQ(station.nBand, c.number) << c.frequency;
        EXPECT_FLOAT_EQ(station.fFrequency, c.frequency);
        EXPECT_EQ(station.nPreset, 1) << c.frequency;
        const RADIOPRESETINFO* presets = &Last(WPARAM_RADIO_PRESETLIST).As<RADIOPRESETINFO>();
        EXPECT_EQ(presets[0].nBandKind, c.kind) << c.frequency;
        EXPECT_EQ(presets[5].nBand, c.number) << c.frequency;
        EXPECT_FLOAT_EQ(presets[0].fFrequency, c.presets[0]);
        EXPECT_FLOAT_EQ(presets[5].fFrequency, c.presets[1]);
        EXPECT_EQ(Last(WPARAM_RADIO_BAND).value, c.number == 2) << c.frequency;  // the "BAND 2" box
        EXPECT_EQ(Last(WPARAM_RADIO_RDSFLAGS).As<RADIORDSFLAGS>().byRdsShown, c.rdsShown) << c.frequency;
        EXPECT_EQ(Last(WPARAM_RADIO_STEREO).value, c.stereo) << c.frequency;
    }
    // On AM a preset key tunes the AM preset.
    for (int i = 0; i < 3; ++i) tuner->OnKeyDown(20);
    tuner->OnKeyDown(14);
    tuner->OnKeyUp(14);
    kit.Host().Pump();
    g_events.clear();
    tuner->RequestInfo(WPARAM_RADIO_CURSTATION);
    kit.Host().Pump();
    EXPECT_FLOAT_EQ(Last(WPARAM_RADIO_CURSTATION).As<RADIOSTATIONINFO>().fFrequency, 1008.0f);
    EXPECT_EQ(Last(WPARAM_RADIO_CURSTATION).As<RADIOSTATIONINFO>().nPreset, 4);
}

TEST_F(MediaDevicesTest, TheSatelliteTunerSendsItsChannelNameByPointer) {
    auto sat = Bind<IKVTSatRadio>(CLSID_KVTSatRadio, IID_IKVTSatRadio);
    ASSERT_TRUE(sat);
    sat->RequestInfo(WPARAM_SATRADIO_ALLITEMS);
    EXPECT_EQ(Delivered(), (Codes{2, 3, 4}));
    g_events.clear();
    sat->OnKeyDown(2);  // preset 2
    EXPECT_EQ(Delivered(), (Codes{3}));
    const SATRADIOINFO& info = Last(3).As<SATRADIOINFO>();
    EXPECT_EQ(info.nChannel, 21);
    EXPECT_EQ(info.nPreset, 2);
    EXPECT_EQ(std::u16string(info.pszName), u"Country Roads");
}

TEST_F(MediaDevicesTest, TheDiscStartsListsPlaysARowAndTicks) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    disc->RequestInfo(WPARAM_DVD_START, 0);
    EXPECT_EQ(Delivered(), (Codes{3, 2, 4, 6, 14, 19, 27, 224, 11}));
    EXPECT_EQ(Last(WPARAM_DVD_MEDIATYPE).value, 3);
    EXPECT_EQ(Last(WPARAM_DVD_LISTCOUNT).As<DVDLISTCOUNT>().nCount, 12);

    g_events.clear();
    disc->RequestListPage(1);
    EXPECT_EQ(Delivered(), (Codes{16, 16, 16, 16, 16, 16, 20}));
    EXPECT_EQ(g_events[0].As<DVDLISTITEM>().nIndex, 6);
    EXPECT_EQ(std::u16string(g_events[5].As<DVDLISTITEM>().szName), u"Track 12");
    EXPECT_EQ(Last(20).value, 6);

    g_events.clear();
    disc->SendData(DVDCMD_ROWCLICK1, 2, 0);
    disc->SendData(DVDCMD_ROWCLICK2, 2, 0);  // entry 8: track 9
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_DVD_PLAYINFO).As<DVDPLAYINFO>().nCurrent, 9);
    EXPECT_EQ(Last(WPARAM_DVD_PLAYINDEX).value, 8);

    g_events.clear();
    kit.Advance(1000);  // playing: a second passes
    EXPECT_EQ(Last(WPARAM_DVD_PLAYINFO).As<DVDPLAYINFO>().tmElapsed.nSecond, 1);
    g_events.clear();
    DVDTIME at = {0, 2, 5};
    disc->SendData(DVDCMD_SEEK, reinterpret_cast<WPARAM>(&at), 0);
    kit.Host().Pump();
    const DVDTIME& elapsed = Last(WPARAM_DVD_PLAYINFO).As<DVDPLAYINFO>().tmElapsed;
    EXPECT_EQ(elapsed.nMinute * 60 + elapsed.nSecond, 125);
}

// A disc of files sends the rows of its list page as a page starts (the MP3
// page waits for them): its folders, then its files, each of its type, the
// one played selected; the list keys page them.
TEST_F(MediaDevicesTest, ADiscOfFilesSendsItsRowsAtTheStartAndPagesThem) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::string why;
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField("media", 4, why)) << why;
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField("track", 2, why)) << why;
    kit.Host().Pump();
    g_events.clear();
    disc->RequestInfo(WPARAM_DVD_START, 0);
    ASSERT_EQ(Delivered(), (Codes{3, 2, 4, 6, 14, 19, 27, 224, 11, 16, 16, 16, 16, 16, 16, 20}));
    EXPECT_EQ(Last(WPARAM_DVD_LISTCOUNT).As<DVDLISTCOUNT>().nCount, 22);
    EXPECT_EQ(Last(WPARAM_DVD_FILENAME).Text(), u"02 Harbour Lights.mp3");
    struct Row {
        std::u16string name;
        int type;
        bool selected;
    };
    const Row rows[] = {{u"Albums", 16, false},         {u"Live", 16, false},
                        {u"01 Intro.mp3", 1, false},     {u"02 Harbour Lights.mp3", 1, true},
                        {u"03 Sunrise.wma", 7, false},   {u"04 Coastal Road.mp3", 1, false}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const DVDLISTITEM& item = g_events[9 + i].As<DVDLISTITEM>();
        EXPECT_EQ(item.nIndex, static_cast<int>(i));
        EXPECT_EQ(std::u16string(item.szName), rows[i].name);
        EXPECT_EQ(item.nFileType, rows[i].type) << i;
        EXPECT_EQ(item.bSelected != 0, rows[i].selected) << i;
    }

    g_events.clear();
    disc->OnKeyDown(25);  // the list's next page
    ASSERT_EQ(Delivered(), (Codes{16, 16, 16, 16, 16, 16, 20}));
    EXPECT_EQ(std::u16string(g_events[0].As<DVDLISTITEM>().szName), u"05 Night Drive.mp3");
    EXPECT_EQ(Last(20).value, 6);
    g_events.clear();
    disc->OnKeyDown(24);  // and back
    EXPECT_EQ(Delivered(), (Codes{16, 16, 16, 16, 16, 16, 20}));
    EXPECT_EQ(Last(20).value, 0);

    g_events.clear();
    disc->SendData(DVDCMD_ROWCLICK2, 0, 0);  // a folder's row plays nothing
    EXPECT_EQ(Delivered(), Codes{});
    disc->SendData(DVDCMD_ROWCLICK2, 4, 0);  // the third file
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_DVD_PLAYINFO).As<DVDPLAYINFO>().nCurrent, 3);
    EXPECT_EQ(Last(WPARAM_DVD_PLAYINDEX).value, 4);
}

// The category keys of a disc of files: each lists only its category, from
// the top, and reports it; a disc of music has no video or pictures, so
// their keys leave the category as it is.
TEST_F(MediaDevicesTest, ADiscOfFilesListsTheCategoryItsKeysChoose) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::string why;
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField("media", 4, why)) << why;
    kit.Host().Pump();
    const struct {
        UINT key;
        int category, count;
        const char16_t* firstRow;  // nullptr: no rows sent
    } cases[] = {
        {20, 0, 20, u"01 Intro.mp3"},  // music: the files alone
        {21, 0, 20, nullptr},          // video: none on the disc
        {22, 0, 20, nullptr},          // pictures: none either
        {19, 3, 22, u"Albums"},        // folders: the folders, then the files
        {20, 0, 20, u"01 Intro.mp3"},
    };
    for (const auto& c : cases) {
        g_events.clear();
        disc->OnKeyDown(c.key);
        disc->OnKeyUp(c.key);
        Delivered();
        const bool rows = std::any_of(g_events.begin(), g_events.end(),
                                      [](const Event& e) { return e.code == WPARAM_DVD_LISTITEM; });
        ASSERT_EQ(rows, c.firstRow != nullptr) << "key " << c.key;
        if (c.firstRow) {
            const Event* first = nullptr;
            for (const Event& e : g_events)
                if (e.code == WPARAM_DVD_LISTITEM && !first) first = &e;
            EXPECT_EQ(first->As<DVDLISTITEM>().nIndex, 0) << "key " << c.key;
            EXPECT_EQ(std::u16string(first->As<DVDLISTITEM>().szName), c.firstRow) << "key " << c.key;
        }
        g_events.clear();
        disc->RequestInfo(WPARAM_DVD_START, 0);
        kit.Host().Pump();
        EXPECT_EQ(Last(WPARAM_DVD_CATEGORY).value, c.category) << "key " << c.key;
        EXPECT_EQ(Last(WPARAM_DVD_LISTSTATE).As<DVDLISTSTATE>().nCategory, c.category) << "key " << c.key;
        EXPECT_EQ(Last(WPARAM_DVD_LISTCOUNT).As<DVDLISTCOUNT>().nCount, c.count) << "key " << c.key;
    }
}

// The disc player's keys as their faces show them, each pressed in turn on
// a CD playing its first track: the field it sets and the state the player
// reports after it.
TEST_F(MediaDevicesTest, TheDiscAnswersItsPagesKeysAsTheirFacesShow) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    PressDiscKeys(*disc.Get(), {
        {5, "track", 12, 1, 12},       // the previous track, round to the last
        {6, "track", 1, 1, 1},         // the next, round to the first
        {6, "track", 2, 1, 2},
        {7, "state", 0, 0, 2},         // stopped
        {7, "elapsed", 0, 0, 2},       //   at the track's start
        {1, "state", 1, 1, 2},         // playing again
        {1, "state", 2, 2, 2},         // paused
        {1, "state", 1, 1, 2},
        {4, "repeat", 1, 1, 2},        // the next repeat mode
        {4, "repeat", 2, 1, 2},
        {15, "random", 1, 1, 2},       // shuffle on
        {15, "random", 0, 1, 2},       //   and off
        {9, "subtitle", 0, 1, 2},      // a CD shows no picture: its choices stand
        {10, "audiotrack", 1, 1, 2},
        {11, "angle", 1, 1, 2},
        {14, "slideshow", 0, 1, 2},
        {17, "zoom", 0, 1, 2},
        {23, "slow", 0, 1, 2},
        {18, "track", 2, 1, 2},        //   nor has it titles
        {3, "state", 6, 6, 2},         // ejected
        {6, "track", 2, 6, 2},         //   no track to step to
        {7, "state", 6, 6, 2},         //   nor to stop
        {18, "state", 6, 6, 2},        //   nor a title to take it back with
        {3, "state", 1, 1, 2},         // taken back: it plays
        {6, "track", 3, 1, 3},
    });
    EXPECT_EQ(Last(WPARAM_DVD_PLAYSTATE).As<DVDPLAYSTATE>().nRepeat, 2);
    // A CD lists its tracks alone: a category key says the list state again
    // as it stands, so the page lights the category that holds.
    for (UINT key : {19u, 20u, 21u, 22u}) {
        g_events.clear();
        disc->OnKeyDown(key);
        EXPECT_EQ(Delivered(), (Codes{WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY})) << "key " << key;
        EXPECT_EQ(Last(WPARAM_DVD_LISTSTATE).As<DVDLISTSTATE>().nCategory, 3) << "key " << key;
    }
}

// A DVD's picture keys step their choices round, each saying its note on
// screen; a DVD holds no pictures for a slide show; TITLE plays the first
// title, and takes the disc back in when it is out.
TEST_F(MediaDevicesTest, ADvdsPictureKeysStepTheirChoicesAndTitlePlaysTheFirstTitle) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::string why;
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField("media", 1, why)) << why;
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField("track", 2, why)) << why;
    const struct {
        UINT key;
        const char16_t* note;  // null: none said
    } notes[] = {
        {9, u"Subtitle 1/2"},      {9, u"Subtitle 2/2"},     {9, u"Subtitle Off"}, {10, u"Audio 2/2 Stereo"},
        {10, u"Audio 1/2 Dolby D"}, {11, u"Angle 2/3"},      {12, u"Go To Title"}, {17, u"Zoom x2"},
        {23, u"Slow 1/2"},         {14, nullptr},  // a DVD holds no pictures
    };
    kit.Host().Pump();
    for (const auto& n : notes) {
        g_events.clear();
        disc->OnKeyDown(n.key);
        disc->OnKeyUp(n.key);
        const Codes said = Delivered();
        if (!n.note) {
            EXPECT_EQ(said, Codes{}) << "key " << n.key;
            continue;
        }
        EXPECT_EQ(said, Codes{WPARAM_DVD_NOTE}) << "key " << n.key;
        EXPECT_EQ(Last(WPARAM_DVD_NOTE).Text(), n.note) << "key " << n.key;
    }
    // Another disc: no note.
    g_events.clear();
    ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField("media", 2, why)) << why;
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_DVD_NOTE).Text(), u"");
    for (const auto& [field, value] : {std::pair{"media", 1LL}, {"track", 2}, {"subtitle", 0}, {"audiotrack", 1},
                                       {"angle", 1}, {"zoom", 0}, {"slow", 0}})
        ASSERT_TRUE(kvtparsers::FindSimDevice("disc")->SetField(field, value, why)) << why;
    PressDiscKeys(*disc.Get(), {
        {9, "subtitle", 1, 1, 2},
        {10, "audiotrack", 2, 1, 2},
        {10, "audiotrack", 1, 1, 2},   // round
        {11, "angle", 2, 1, 2},
        {14, "slideshow", 0, 1, 2},    // no pictures: it stands
        {17, "zoom", 1, 1, 2},
        {23, "slow", 1, 1, 2},
        {18, "track", 1, 1, 1},        // TITLE: the first title
        {6, "track", 2, 1, 2},
        {3, "state", 6, 6, 2},         // ejected
        {18, "state", 1, 1, 1},        // TITLE takes it back: the first title
    });
}

// The fields of a device, by name.
std::map<std::string, long long> FieldsOf(const CKVTSimDevice& device) {
    std::map<std::string, long long> fields;
    for (const std::string& name : device.FieldNames()) device.GetField(name, fields[name]);
    return fields;
}

// What a key changed: "field=value" for each field it set to another value,
// in the fields' order, blank-separated.
std::string Changes(const std::map<std::string, long long>& before, const std::map<std::string, long long>& after) {
    std::string changes;
    for (const auto& [name, value] : after)
        if (before.at(name) != value) changes += (changes.empty() ? "" : " ") + name + "=" + std::to_string(value);
    return changes;
}

// Every key of the disc player in each state it has: a disc of files
// playing its second track 30 s in, paused, stopped, ejected, and no disc
// in the drive. What each key changes, and whether the player says
// anything: a key that does nothing in a state sends nothing (the state
// label says why: "Eject", "No Disc").
TEST_F(MediaDevicesTest, TheDiscAnswersEachKeyInEachOfItsStates) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("disc");
    static constexpr long long kStates[] = {1, 2, 0, 6, 10};
    // "says": fields stand, the list state and category are said again;
    // "rows": fields stand, the next list page's rows are sent; "": nothing.
    const struct {
        UINT key;
        const char* does[std::size(kStates)];  // playing, paused, stopped, ejected, no disc
    } keys[] = {
        {1, {"state=2", "state=1", "state=1", "elapsed=0 state=1", ""}},
        {3, {"elapsed=0 state=6", "elapsed=0 state=6", "elapsed=0 state=6", "elapsed=0 state=1", ""}},
        {4, {"repeat=1", "repeat=1", "repeat=1", "", ""}},
        {5, {"elapsed=0 track=1", "elapsed=0 track=1", "elapsed=0 track=1", "", ""}},
        {6, {"elapsed=0 track=3", "elapsed=0 track=3", "elapsed=0 track=3", "", ""}},
        {7, {"elapsed=0 state=0", "elapsed=0 state=0", "elapsed=0", "", ""}},
        {9, {"", "", "", "", ""}},  // music shows no picture: its choices and titles do nothing
        {10, {"", "", "", "", ""}},
        {11, {"", "", "", "", ""}},
        {12, {"", "", "", "", ""}},
        {14, {"", "", "", "", ""}},
        {15, {"random=1", "random=1", "random=1", "", ""}},
        {17, {"", "", "", "", ""}},
        {18, {"", "", "", "", ""}},
        {19, {"says", "says", "says", "says", "says"}},  // folders: the category chosen
        {20, {"category=0", "category=0", "category=0", "category=0", "says"}},
        {21, {"says", "says", "says", "says", "says"}},  // no video on a disc of music
        {22, {"says", "says", "says", "says", "says"}},
        {23, {"", "", "", "", ""}},
        {24, {"", "", "", "", ""}},  // the list's first page already
        {25, {"rows", "rows", "rows", "rows", ""}},
        {2, {"", "", "", "", ""}},  // no key of the player's
    };
    for (const auto& key : keys)
        for (size_t s = 0; s < std::size(kStates); ++s) {
            SCOPED_TRACE("key " + std::to_string(key.key) + " in state " + std::to_string(kStates[s]));
            std::string why;
            for (const auto& [field, value] : {std::pair{"media", 4LL}, {"track", 2}, {"elapsed", 30}, {"state", kStates[s]},
                                               {"repeat", 0}, {"random", 0}, {"category", 3}, {"subtitle", 0},
                                               {"audiotrack", 1}, {"angle", 1}, {"search", 0}, {"slideshow", 0}, {"zoom", 0},
                                               {"slow", 0}})
                ASSERT_TRUE(device->SetField(field, value, why)) << why;
            disc->RequestListPage(0);
            kit.Host().Pump();
            g_events.clear();
            const auto before = FieldsOf(*device);
            disc->OnKeyDown(key.key);
            disc->OnKeyUp(key.key);
            const Codes said = Delivered();
            const std::string does = key.does[s];
            if (does == "says") {
                EXPECT_EQ(said, (Codes{WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY}));
                EXPECT_EQ(Changes(before, FieldsOf(*device)), "");
            } else if (does == "rows") {
                EXPECT_EQ(said, (Codes{16, 16, 16, 16, 16, 16, 20}));
                EXPECT_EQ(Changes(before, FieldsOf(*device)), "");
            } else {
                EXPECT_EQ(Changes(before, FieldsOf(*device)), does);
                if (does.empty()) {
                    EXPECT_EQ(said, Codes{});  // a change is said but the picture's choices (the video's)
                }
                // A stop: the list page after it, as the MP3 page clears its list at a stop.
                if (key.key == 7 && s < 2) {
                    EXPECT_NE(std::find(said.begin(), said.end(), WPARAM_DVD_LISTITEM), said.end());
                }
            }
        }
}

// Each track has its own length: the total a play information gives is the
// track's, a seek past it stops at its last second, and the next track
// follows that second; no disc in the drive gives no track, time or total.
TEST_F(MediaDevicesTest, EachTrackHasItsOwnLengthWhichTheTotalTheSeekAndTheEndAgreeOn) {
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("disc");
    auto seconds = [](const DVDTIME& t) { return t.nHour * 3600 + t.nMinute * 60 + t.nSecond; };
    auto info = [&] {
        g_events.clear();
        disc->RequestInfo(WPARAM_DVD_PLAYINFO, 0);
        kit.Host().Pump();
        return Last(WPARAM_DVD_PLAYINFO).As<DVDPLAYINFO>();
    };
    const struct {
        long long media;
        int tracks, shortest, longest;  // seconds a track lasts
    } discs[] = {{3, 12, 180, 300}, {1, 20, 300, 540}, {2, 20, 300, 540}, {4, 20, 150, 330}};
    for (const auto& d : discs) {
        SCOPED_TRACE("media " + std::to_string(d.media));
        std::string why;
        ASSERT_TRUE(device->SetField("media", d.media, why)) << why;
        std::set<int> lengths;
        for (int track = 1; track <= d.tracks; ++track) {
            ASSERT_TRUE(device->SetField("track", track, why)) << why;
            const int length = seconds(info().tmTotal);
            EXPECT_GE(length, d.shortest) << track;
            EXPECT_LT(length, d.longest) << track;
            lengths.insert(length);
            DVDTIME past = {1, 0, 0};  // an hour: past any track's end
            disc->SendData(DVDCMD_SEEK, reinterpret_cast<WPARAM>(&past), 0);
            DVDPLAYINFO sought = info();
            EXPECT_EQ(sought.nCurrent, track);
            EXPECT_EQ(seconds(sought.tmElapsed), length - 1) << track;
            EXPECT_EQ(seconds(sought.tmTotal), length) << track;
            kit.Advance(1000);
            DVDPLAYINFO next = info();
            EXPECT_EQ(next.nCurrent, track % d.tracks + 1) << track;
            EXPECT_EQ(seconds(next.tmElapsed), 0) << track;
        }
        EXPECT_EQ(lengths.size(), static_cast<size_t>(d.tracks));  // no two alike
    }
    std::string why;
    ASSERT_TRUE(device->SetField("state", 10, why)) << why;
    const DVDPLAYINFO none = info();
    EXPECT_EQ(none.nCurrent, 0);
    EXPECT_EQ(none.nTotal, 0);
    EXPECT_EQ(seconds(none.tmTotal), 0);
    kit.Advance(3000);
    EXPECT_EQ(seconds(info().tmElapsed), 0);
}

// The disc player's three sources: the drive plays its disc, the card the
// music files of its media folder (none while the card is out: no medium),
// a USB stick its own; each another source's files, from its first.
TEST_F(MediaDevicesTest, EachDiscSourceHoldsItsOwnMedium) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char16_t* name : {u"b.mp3", u"a.wma", u"c.jpg"}) {
        HANDLE file = CreateFileW((std::u16string(u"\\StorageCard\\Media\\") + name).c_str(), GENERIC_WRITE, 0,
                                  nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("disc");
    const struct {
        long long source;
        bool cardIn;
        int media, state, count;
        const char16_t* file;
    } cases[] = {
        {1, true, 3, 1, 12, u"Track 1"},        // the drive's CD
        {2, true, 4, 1, 2, u"a.wma"},            // the card's music files, in name order
        {3, true, 4, 1, 8, u"Blue Hour.mp3"},    // the stick's
        {2, false, 4, 10, 0, u""},               // no card: no medium
        {1, false, 3, 1, 12, u"Track 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("source " + std::to_string(c.source) + (c.cardIn ? ", the card in" : ", the card out"));
        std::string why;
        ASSERT_TRUE(SetCardIn(c.cardIn, why)) << why;
        ASSERT_TRUE(device->SetField("source", c.source, why)) << why;
        kit.Host().Pump();
        g_events.clear();
        disc->RequestInfo(WPARAM_DVD_START, 0);
        kit.Host().Pump();
        EXPECT_EQ(Last(WPARAM_DVD_MEDIATYPE).value, c.media);
        EXPECT_EQ(Last(WPARAM_DVD_PLAYSTATE).As<DVDPLAYSTATE>().nState, c.state);
        EXPECT_EQ(Last(WPARAM_DVD_LISTCOUNT).As<DVDLISTCOUNT>().nCount, c.count);
        EXPECT_EQ(Last(WPARAM_DVD_FILENAME).Text(), c.file);
    }
}

// The disc player's card source with a card that holds no music file: it
// stands stopped whatever its state was, its transport keys do nothing and
// send nothing (the MP3 page says there is nothing to play), and no time
// ticks.
TEST_F(MediaDevicesTest, TheDiscsCardSourceWithoutMusicHasNothingToPlay) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    auto disc = Bind<IKVTDvdNew>(CLSID_KVTDvdNew, IID_IKVTDvdNew);
    ASSERT_TRUE(disc);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("disc");
    std::string why;
    ASSERT_TRUE(SetCardIn(true, why)) << why;
    ASSERT_TRUE(device->SetField("source", 2, why)) << why;
    for (UINT key : {1u, 3u, 4u, 5u, 6u, 7u, 15u}) {
        SCOPED_TRACE("key " + std::to_string(key));
        ASSERT_TRUE(device->SetField("state", 1, why)) << why;
        kit.Host().Pump();
        g_events.clear();
        disc->RequestInfo(WPARAM_DVD_PLAYSTATE, 0);
        kit.Host().Pump();
        EXPECT_EQ(Last(WPARAM_DVD_PLAYSTATE).As<DVDPLAYSTATE>().nState, 0);
        g_events.clear();
        const auto before = FieldsOf(*device);
        disc->OnKeyDown(key);
        disc->OnKeyUp(key);
        EXPECT_EQ(Changes(before, FieldsOf(*device)), "");
        EXPECT_EQ(Delivered(), Codes{});
    }
    g_events.clear();
    kit.Advance(3000);
    EXPECT_EQ(Delivered(), Codes{});
}

TEST_F(MediaDevicesTest, TheChangerAnswersAllInfoAndChangesDiscs) {
    auto changer = Bind<IKVTCdc>(CLSID_KVTCdc, IID_IKVTCdc);
    ASSERT_TRUE(changer);
    changer->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_ALLINFO, 0);
    EXPECT_EQ(Delivered(), (Codes{1, 3}));
    g_events.clear();
    changer->OnKeyDown(17);  // the next disc
    kit.Host().Pump();
    const CHANGERPLAYINFO& info = Last(WPARAM_CHANGER_PLAYINFO).As<CHANGERPLAYINFO>();
    EXPECT_EQ(info.nDisc, 2);
    EXPECT_EQ(info.nTotalTracks, 10);
}

// The changer plays as the disc player does: its time ticks each second
// while it plays, stands while paused; its keys play, pause, step tracks and
// discs.
TEST_F(MediaDevicesTest, TheChangerPlaysAndAnswersItsKeys) {
    auto changer = Bind<IKVTCdc>(CLSID_KVTCdc, IID_IKVTCdc);
    ASSERT_TRUE(changer);
    const struct {
        UINT key;         // 0: none, only the time passes
        DWORD ms;         // the time that passes after it
        int state, disc, track, elapsed;
    } cases[] = {
        {0, 10000, 1, 1, 1, 10},  // playing from the start
        {7, 5000, 2, 1, 1, 10},   // paused: the time stands
        {1, 3000, 1, 1, 1, 13},   // playing again
        {3, 2000, 1, 1, 2, 2},    // the next track, from its start
        {4, 0, 1, 1, 1, 0},       // the track before
        {4, 0, 1, 1, 12, 0},      // round to the last
        {6, 1000, 1, 2, 1, 1},    // the next disc, from its first track
        {5, 0, 1, 1, 1, 0},       // the disc before
        {16, 0, 1, 6, 1, 0},
        {17, 0, 1, 1, 1, 0},
        {24, 10000, 1, 1, 2, 0},  // INTRO: ten seconds of each track
        {0, 10000, 1, 1, 3, 0},
        {24, 15000, 1, 1, 3, 15},  // and off: the track plays on
    };
    for (const auto& c : cases) {
        PressAndWait(changer, c.key, c.ms);
        changer->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_ALLINFO, 0);
        kit.Host().Pump();
        const CHANGERPLAYINFO& info = Last(WPARAM_CHANGER_PLAYINFO).As<CHANGERPLAYINFO>();
        EXPECT_EQ(Last(WPARAM_CHANGER_PLAYSTATE).As<CHANGERPLAYSTATE>().nState, c.state) << "key " << c.key;
        EXPECT_EQ(info.nDisc, c.disc) << "key " << c.key;
        EXPECT_EQ(info.nTrack, c.track) << "key " << c.key;
        EXPECT_EQ(info.nElapsedM * 60 + info.nElapsedS, c.elapsed) << "key " << c.key;
    }
}

// Every key of the changer in each state it has: disc 2 of a magazine
// without disc 3 playing its fifth track 30 s in, stopped, and a magazine
// without a disc. What each key changes; a key that does nothing says
// nothing (the DVD's keys have nothing to act on in an audio CD, the page
// greys them).
TEST_F(MediaDevicesTest, TheChangerAnswersEachKeyInEachOfItsStates) {
    auto changer = Bind<IKVTCdc>(CLSID_KVTCdc, IID_IKVTCdc);
    ASSERT_TRUE(changer);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("changer");
    struct State {
        long long slots, state;
    };
    static constexpr State kStates[] = {{0x3B, 1}, {0x3B, 0}, {0, 0}};
    const struct {
        UINT key;
        const char* does[std::size(kStates)];  // playing, stopped, no disc
    } keys[] = {
        {1, {"says", "state=1", ""}},  // playing already: it says so again
        {7, {"state=2", "", ""}},
        {10, {"elapsed=0 state=0", "", ""}},
        {3, {"elapsed=0 track=6", "elapsed=0 track=6", ""}},
        {4, {"elapsed=0 track=4", "elapsed=0 track=4", ""}},
        {5, {"disc=1 elapsed=0 track=1", "disc=1 elapsed=0 track=1", ""}},
        {16, {"disc=1 elapsed=0 track=1", "disc=1 elapsed=0 track=1", ""}},
        {6, {"disc=4 elapsed=0 track=1", "disc=4 elapsed=0 track=1", ""}},  // slot 3 is empty
        {17, {"disc=4 elapsed=0 track=1", "disc=4 elapsed=0 track=1", ""}},
        {11, {"repeat=1", "repeat=1", ""}},
        {15, {"random=1", "random=1", ""}},
        {24, {"intro=1", "intro=1", ""}},
        {9, {"", "", ""}},  // SUB-T, the menu pad, TITLE: an audio CD has none
        {18, {"", "", ""}},
        {19, {"", "", ""}},
        {22, {"", "", ""}},
        {23, {"", "", ""}},
    };
    for (const auto& key : keys)
        for (size_t s = 0; s < std::size(kStates); ++s) {
            SCOPED_TRACE("key " + std::to_string(key.key) + " in state " + std::to_string(s));
            std::string why;
            for (const auto& [field, value] :
                 {std::pair{"slots", kStates[s].slots}, {"disc", 2}, {"track", 5}, {"elapsed", 30},
                  {"state", kStates[s].state}, {"repeat", 0}, {"random", 0}, {"intro", 0}})
                ASSERT_TRUE(device->SetField(field, value, why)) << why;
            kit.Host().Pump();
            g_events.clear();
            const auto before = FieldsOf(*device);
            changer->OnKeyDown(key.key);
            changer->OnKeyUp(key.key);
            const Codes said = Delivered();
            const std::string does = key.does[s];
            EXPECT_EQ(Changes(before, FieldsOf(*device)), does == "says" ? "" : does);
            EXPECT_EQ(said.empty(), does.empty());
        }
    // The modes reach the page in the play state; an empty magazine shows
    // no disc, track nor time.
    std::string why;
    for (const auto& [field, value] : {std::pair{"slots", 0x3FLL}, {"repeat", 1}, {"random", 1}, {"intro", 1}})
        ASSERT_TRUE(device->SetField(field, value, why)) << why;
    changer->RequestInfo(WM_KVTCHANGERINFO, WPARAM_CHANGER_ALLINFO, 0);
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_CHANGER_PLAYSTATE).As<CHANGERPLAYSTATE>().nRepeat, 1);
    EXPECT_EQ(Last(WPARAM_CHANGER_PLAYSTATE).As<CHANGERPLAYSTATE>().nPlayMode, 3);
    ASSERT_TRUE(device->SetField("slots", 0, why)) << why;
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_CHANGER_PLAYINFO).As<CHANGERPLAYINFO>().nDisc, -1);
    EXPECT_EQ(Last(WPARAM_CHANGER_PLAYINFO).As<CHANGERPLAYINFO>().nTotalTracks, -1);
}

TEST_F(MediaDevicesTest, TheVirtualDiscSendsTrackRowsInlineOrByPointerAndReadsItsData) {
    auto virt = Bind<IKVTDvdVirt>(CLSID_KVTDvdVirt, IID_IKVTDvdVirt);
    ASSERT_TRUE(virt);
    plat::ComPtr<IKVTDvdVirtEx> data;
    ASSERT_EQ(virt->QueryInterface(IID_IKVTDvdVirtEx, data.PutVoid()), S_OK);
    virt->SendCmd(DVDVIRTCMD_LISTUP, 0, 0);
    EXPECT_EQ(Delivered(), (Codes{4, 13, 13, 13, 13, 13, 13, 13, 13, 15}));
    const DVDVIRTTRACKROW& first = g_events[1].As<DVDVIRTTRACKROW>();
    EXPECT_LT(first.nCapacity, DVDVIRT_ROW_INLINE);
    EXPECT_EQ(std::u16string(first.text.szInline, static_cast<size_t>(first.nLength)), u"Intro");
    const DVDVIRTTRACKROW& second = g_events[2].As<DVDVIRTTRACKROW>();
    EXPECT_GE(second.nCapacity, DVDVIRT_ROW_INLINE);
    EXPECT_EQ(std::u16string(second.text.pszText, static_cast<size_t>(second.nLength)), u"Harbour Lights at Dawn");

    g_events.clear();
    virt->OnKeyDown(19);  // disc 4
    virt->SendCmd(DVDVIRTCMD_PLAYROW, 2, 0);
    kit.Host().Pump();
    int32_t disc = 0, item0 = 0;
    DVDVIRTWORKSTATUS status = {255, {255, 255}, -1};
    EXPECT_TRUE(data->ReadData(DVDVIRTDATA_DISC, &disc, sizeof(disc)));
    EXPECT_TRUE(data->ReadData(DVDVIRTDATA_ITEM0, &item0, sizeof(item0)));
    EXPECT_TRUE(data->ReadData(DVDVIRTDATA_WORKSTATUS, &status, sizeof(status)));
    EXPECT_EQ(disc, 4);
    EXPECT_EQ(status.nStatus, 1);
    EXPECT_EQ(status.nSpeed, 0);
    EXPECT_EQ(Last(WPARAM_DVDVIRT_PROGRESS).As<DVDVIRTPROGRESS>().nTrack, 3);
    int32_t untouched = 77;
    EXPECT_FALSE(data->ReadData(5, &untouched, sizeof(untouched)));
    EXPECT_EQ(untouched, 77);
}

// The play page's keys: play or pause, the track before and after; DELETE
// asks (the prompt the comm device reports: 21), NO keeps the slot, YES
// deletes it (20 while deleting, then none), and the slot lists no track and
// plays nothing after. The record page's prompt (22): NO declines, YES
// records into the slot, its key ends the recording with the slot filled.
TEST_F(MediaDevicesTest, TheVirtualDiscAnswersItsPagesKeys) {
    auto virt = Bind<IKVTDvdVirt>(CLSID_KVTDvdVirt, IID_IKVTDvdVirt);
    ASSERT_TRUE(virt);
    std::shared_ptr<CKVTSimDevice> comm = kvtparsers::FindSimDevice("comm");
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("dvdvirt");
    ASSERT_TRUE(comm && device);
    auto field = [](CKVTSimDevice& d, const char* name) {
        long long value = -1;
        EXPECT_TRUE(d.GetField(name, value)) << name;
        return value;
    };
    const struct {
        UINT key;
        DWORD ms;            // the time that passes after it
        long long prompt;    // the comm device's prompt then
        long long status, track, rows;
        const char* prompt22;  // "set": the record page's prompt set before the key
    } cases[] = {
        {1, 0, 0, 2, 1, 8, nullptr},      // pause
        {1, 0, 0, 1, 1, 8, nullptr},      // play
        {6, 0, 0, 1, 2, 8, nullptr},      // the next track
        {5, 0, 0, 1, 1, 8, nullptr},      // the track before
        {5, 0, 0, 1, 8, 8, nullptr},      // round to the last
        {28, 0, 21, 1, 8, 8, nullptr},    // DELETE: the question
        {30, 0, 0, 1, 8, 8, nullptr},     // NO: kept
        {28, 0, 21, 1, 8, 8, nullptr},
        {29, 1000, 20, 1, 8, 8, nullptr}, // YES: deleting
        {6, 1000, 0, 0, 8, 0, nullptr},   // a key while deleting does nothing; then deleted
        {1, 0, 0, 0, 8, 0, nullptr},      // an empty slot plays nothing
        {28, 0, 0, 0, 8, 0, nullptr},     // nor asks to delete
        {32, 0, 0, 0, 8, 0, "set"},       // the record prompt declined
        {31, 0, 0, 7, 8, 0, "set"},       // recording into the slot
        {7, 0, 0, 2, 8, 8, nullptr},      // the recording ended: the slot holds a disc
        {29, 1000, 0, 2, 8, 8, nullptr},  // YES with no question asked deletes nothing
        {21, 0, 0, 2, 1, 8, nullptr},     // "6 FAV": slot 6 from its first track
        {7, 0, 0, 2, 1, 8, nullptr},      // no recording to end
    };
    std::string why;
    for (const auto& c : cases) {
        if (c.prompt22) {
            ASSERT_TRUE(comm->SetField("dvdvirtprompt", 22, why)) << why;
        }
        kit.Host().Pump();
        g_events.clear();
        virt->OnKeyDown(c.key);
        virt->OnKeyUp(c.key);
        kit.Advance(c.ms);
        EXPECT_EQ(field(*comm, "dvdvirtprompt"), c.prompt) << "key " << c.key;
        EXPECT_EQ(field(*device, "status"), c.status) << "key " << c.key;
        EXPECT_EQ(field(*device, "track"), c.track) << "key " << c.key;
        g_events.clear();
        virt->SendCmd(DVDVIRTCMD_LISTUP, 0, 0);
        kit.Host().Pump();
        EXPECT_EQ(std::count_if(g_events.begin(), g_events.end(),
                                [](const Event& e) { return e.code == WPARAM_DVDVIRT_TRACKROW; }),
                  c.rows)
            << "key " << c.key;
    }
}

// The virtual disc's time runs while it plays, each track its own length
// (the total it reports), into the next track at the end; paused, it stands.
TEST_F(MediaDevicesTest, TheVirtualDiscsTimeRunsWhileItPlaysEachTrackItsOwnLength) {
    auto virt = Bind<IKVTDvdVirt>(CLSID_KVTDvdVirt, IID_IKVTDvdVirt);
    ASSERT_TRUE(virt);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("dvdvirt");
    ASSERT_TRUE(device);
    std::string why;
    auto field = [&](const char* name) {
        long long value = -1;
        EXPECT_TRUE(device->GetField(name, value)) << name;
        return value;
    };
    auto progress = [&] {
        g_events.clear();
        virt->RequestInfo(WPARAM_DVDVIRT_PROGRESS);
        kit.Host().Pump();
        return Last(WPARAM_DVDVIRT_PROGRESS).As<DVDVIRTPROGRESS>();
    };
    ASSERT_TRUE(device->SetField("status", 1, why)) << why;
    const DVDVIRTPROGRESS start = progress();
    const int length = start.nTotalH * 3600 + start.nTotalM * 60 + start.nTotalS;
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 600);  // one track's, not the disc's
    const struct {
        const char* what;
        long long status, elapsed;  // set before
        DWORD ms;
        long long track, elapsedAfter;
    } cases[] = {
        {"playing", 1, 0, 3000, 1, 3},
        {"paused", 2, 10, 3000, 1, 10},
        {"the track's last second", 1, length - 1, 1000, 2, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(device->SetField("track", 1, why)) << why;
        ASSERT_TRUE(device->SetField("elapsed", c.elapsed, why)) << why;
        ASSERT_TRUE(device->SetField("status", c.status, why)) << why;
        kit.Advance(c.ms);
        EXPECT_EQ(field("track"), c.track) << c.what;
        EXPECT_EQ(field("elapsed"), c.elapsedAfter) << c.what;
    }
}

// The rear-seat page's keys: a tab chooses the output (AV OUT1 90, AV OUT2
// 98) and a source's key routes that source to it; a source the unit does
// not offer changes nothing.
TEST_F(MediaDevicesTest, TheRearSeatRoutesTheSourceTouchedToTheOutputChosen) {
    auto rear = Bind<IKVTRearSeat>(CLSID_KVTRearSeat, IID_IKVTRearSeat);
    ASSERT_TRUE(rear);
    const struct {
        UINT key;
        int out1, out2;
    } cases[] = {
        {5, 5, 7},    // the disc on AV OUT1, the output at first
        {98, 5, 7},   // AV OUT2 chosen
        {21, 5, 21},  // the second TV on it
        {12, 5, 21},  // a source not offered
        {90, 5, 21},  // AV OUT1 again
        {3, 3, 21},
    };
    for (const auto& c : cases) {
        rear->OnKeyDown(c.key);
        rear->OnKeyUp(c.key);
        kit.Host().Pump();
        g_events.clear();
        rear->RequestInfo(WPARAM_REARSEAT_OUTSOURCE);
        kit.Host().Pump();
        const REARSEATOUTSOURCE& out = Last(WPARAM_REARSEAT_OUTSOURCE).As<REARSEATOUTSOURCE>();
        EXPECT_EQ(out.byOut1Key, c.out1) << "key " << c.key;
        EXPECT_EQ(out.byOut2Key, c.out2) << "key " << c.key;
    }
}

TEST_F(MediaDevicesTest, TheIpodSendsItsTextsRowsAndPlaysARow) {
    auto ipod = Bind<IKVTIPodNew>(CLSID_KVTIPodNew, IID_IKVTIPodNew);
    ASSERT_TRUE(ipod);
    ipod->SetListRows(3);
    ipod->RequestInfo(WPARAM_IPOD_ALLITEMS);
    EXPECT_EQ(Delivered(), (Codes{32, 2, 3, 4, 5, 6, 6, 6, 7, 49}));
    BITMAP art = {};
    EXPECT_EQ(GetObjectW(reinterpret_cast<HGDIOBJ>(Last(WPARAM_IPOD_ARTWORK).value), sizeof(art), &art),
              static_cast<int>(sizeof(art)));
    EXPECT_EQ(art.bmWidth, 120);
    ASSERT_NE(art.bmBits, nullptr);
    // The cover, kept for the track: another track's is painted anew.
    auto cover = [&art] {
        const auto* bits = static_cast<const BYTE*>(art.bmBits);
        return std::vector<BYTE>(bits, bits + size_t(art.bmWidthBytes) * art.bmHeight);
    };
    const std::vector<BYTE> first = cover();
    const IPODTRACKTEXT& texts = Last(WPARAM_IPOD_TRACKTEXT).As<IPODTRACKTEXT>();
    EXPECT_EQ(std::u16string(texts.pszText3), u"Open Road");
    EXPECT_EQ(std::u16string(texts.pszText1), u"The Drivers");
    g_events.clear();
    ipod->SetListTop(4);
    ipod->PlayListItem(1);  // row 5: track 6
    kit.Host().Pump();
    EXPECT_EQ(std::u16string(g_events[0].As<IPODLISTITEM>().pszText), u"Northbound");
    EXPECT_EQ(Last(WPARAM_IPOD_PLAYINFO).As<IPODPLAYINFO>().nTrack, 6);
    EXPECT_EQ(Last(WPARAM_IPOD_PLAYROW).As<int32_t>(), 5);
    ipod->RequestInfo(WPARAM_IPOD_ARTWORK);
    kit.Host().Pump();
    EXPECT_TRUE(cover() != first) << "track 6 shows track 1's cover";
}

// The iPod page's keys, each from the state a script set: 1 and 4 the
// previous and next track (round), 5 play or pause, 6 repeat and 7 shuffle
// to their next mode (2 back to off), 8 the video window up or down; the
// item the key changes comes at the next pump.
// Every key of the iPod page in each state of the iPod: playing its second
// song 30 s in, paused, and no iPod (4), where no key does anything (play
// brings no iPod back) and nothing is sent.
TEST_F(MediaDevicesTest, TheIpodAnswersEachKeyInEachOfItsStates) {
    auto ipod = Bind<IKVTIPodNew>(CLSID_KVTIPodNew, IID_IKVTIPodNew);
    ASSERT_TRUE(ipod);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("ipod");
    static constexpr long long kStates[] = {1, 2, 4};
    const struct {
        UINT key;
        const char* does[std::size(kStates)];  // playing, paused, no iPod; "menu": its menu sent
    } keys[] = {
        {1, {"elapsed=0 track=1", "elapsed=0 track=1", ""}}, {2, {"menu", "menu", ""}},
        {4, {"elapsed=0 track=3", "elapsed=0 track=3", ""}}, {5, {"state=2", "state=1", ""}},
        {6, {"repeat=1", "repeat=1", ""}},                   {7, {"shuffle=1", "shuffle=1", ""}},
        {8, {"video=1", "video=1", ""}},                     {3, {"", "", ""}},
    };
    for (const auto& key : keys)
        for (size_t s = 0; s < std::size(kStates); ++s) {
            SCOPED_TRACE("key " + std::to_string(key.key) + " in state " + std::to_string(kStates[s]));
            std::string why;
            for (const auto& [field, value] : {std::pair{"track", 2LL}, {"elapsed", 30}, {"state", kStates[s]},
                                               {"repeat", 0}, {"shuffle", 0}, {"video", 0}})
                ASSERT_TRUE(device->SetField(field, value, why)) << why;
            kit.Host().Pump();
            g_events.clear();
            const auto before = FieldsOf(*device);
            ipod->OnKeyDown(key.key);
            ipod->OnKeyUp(key.key);
            const Codes said = Delivered();
            const std::string does = key.does[s];
            EXPECT_EQ(Changes(before, FieldsOf(*device)), does == "menu" ? "" : does);
            if (does == "menu") {
                EXPECT_EQ(said, Codes{WPARAM_IPOD_MENU});
            } else {
                EXPECT_EQ(said.empty(), does.empty());
            }
        }
}

TEST_F(MediaDevicesTest, TheIpodAnswersItsPagesKeys) {
    auto ipod = Bind<IKVTIPodNew>(CLSID_KVTIPodNew, IID_IKVTIPodNew);
    ASSERT_TRUE(ipod);
    struct State {
        int track, state, repeat, shuffle, video;
        bool operator==(const State& o) const {
            return std::tie(track, state, repeat, shuffle, video) ==
                   std::tie(o.track, o.state, o.repeat, o.shuffle, o.video);
        }
    };
    const struct {
        UINT key;
        State before, after;
        UINT code;  // the item the key sends
    } cases[] = {
        {1, {3, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, WPARAM_IPOD_PLAYINFO},
        {1, {1, 1, 0, 0, 0}, {8, 1, 0, 0, 0}, WPARAM_IPOD_PLAYINFO},
        {4, {8, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, WPARAM_IPOD_PLAYINFO},
        {5, {3, 1, 0, 0, 0}, {3, 2, 0, 0, 0}, WPARAM_IPOD_PLAYSTATE},
        {5, {3, 2, 0, 0, 0}, {3, 1, 0, 0, 0}, WPARAM_IPOD_PLAYSTATE},
        {6, {3, 1, 0, 2, 0}, {3, 1, 1, 2, 0}, WPARAM_IPOD_PLAYSTATE},
        {6, {3, 1, 2, 0, 0}, {3, 1, 0, 0, 0}, WPARAM_IPOD_PLAYSTATE},
        {7, {3, 1, 1, 1, 0}, {3, 1, 1, 2, 0}, WPARAM_IPOD_PLAYSTATE},
        {7, {3, 1, 0, 2, 0}, {3, 1, 0, 0, 0}, WPARAM_IPOD_PLAYSTATE},
        {8, {3, 1, 0, 0, 0}, {3, 1, 0, 0, 1}, WPARAM_IPOD_VIDEOWINDOW},
        {8, {3, 1, 0, 0, 1}, {3, 1, 0, 0, 0}, WPARAM_IPOD_VIDEOWINDOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        const State& b = c.before;
        char script[200];
        std::snprintf(script, sizeof(script), "set ipod track %d\nset ipod state %d\nset ipod repeat %d\n"
                      "set ipod shuffle %d\nset ipod video %d\n", b.track, b.state, b.repeat, b.shuffle, b.video);
        ASSERT_EQ(kit.RunScript(script), 0);
        kit.Host().Pump();
        g_events.clear();
        ipod->OnKeyDown(c.key);
        ipod->OnKeyUp(c.key);
        const Codes sent = Delivered();
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.code), sent.end()) << "item " << c.code << " not sent";
        g_events.clear();
        for (UINT code : {WPARAM_IPOD_PLAYINFO, WPARAM_IPOD_PLAYSTATE, WPARAM_IPOD_VIDEOWINDOW}) ipod->RequestInfo(code);
        Delivered();
        const IPODPLAYSTATE& play = Last(WPARAM_IPOD_PLAYSTATE).As<IPODPLAYSTATE>();
        const State after{Last(WPARAM_IPOD_PLAYINFO).As<IPODPLAYINFO>().nTrack, play.byState, play.byRepeat,
                          play.byShuffle, static_cast<int>(Last(WPARAM_IPOD_VIDEOWINDOW).value)};
        EXPECT_EQ(after, c.after);
    }
}

// MENU sends the iPod's menu, its eight entries by text number, none
// marked; a row chosen there brings the songs back, from the top, without
// playing; a row chosen then plays its song.
TEST_F(MediaDevicesTest, TheIpodsMenuKeySendsItsMenuAndAnEntryBringsTheSongsBack) {
    auto ipod = Bind<IKVTIPodNew>(CLSID_KVTIPodNew, IID_IKVTIPodNew);
    ASSERT_TRUE(ipod);
    ASSERT_EQ(kit.RunScript("set ipod track 5\n"), 0);
    kit.Host().Pump();
    g_events.clear();
    ipod->OnKeyDown(2);
    EXPECT_EQ(Delivered(), (Codes{WPARAM_IPOD_MENU}));
    const IPODMENU& menu = Last(WPARAM_IPOD_MENU).As<IPODMENU>();
    EXPECT_EQ(menu.nKind, 1);
    EXPECT_EQ(std::vector<int32_t>(menu.nTexts, menu.nTexts + menu.nCount),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_GE(menu.nCurrent, menu.nCount) << "no entry marked";
    g_events.clear();
    ipod->PlayListItem(3);  // "Songs"
    EXPECT_EQ(Delivered(), (Codes{5, 6, 6, 6, 6, 6, 6}));
    EXPECT_EQ(g_events[1].As<IPODLISTITEM>().nRow, 0);
    EXPECT_EQ(std::u16string(g_events[1].As<IPODLISTITEM>().pszText), u"Open Road");
    g_events.clear();
    ipod->PlayListItem(1);
    Delivered();
    EXPECT_EQ(Last(WPARAM_IPOD_PLAYINFO).As<IPODPLAYINFO>().nTrack, 2);
}

// SEEK plays the next channel, round to the first; SCAN goes through the
// channels a second each, scanning (state 3), and plays the first at the
// end; SCAN again stops the scan on the channel it has reached.
TEST_F(MediaDevicesTest, TheTvSeeksAndScansItsChannels) {
    auto tv = Bind<IKVTTV>(CLSID_KVTTV, IID_IKVTTV);
    ASSERT_TRUE(tv);
    auto now = [&] {
        return std::pair<LPARAM, LPARAM>{Last(WPARAM_TV_CHANNEL).value, Last(WPARAM_TV_STATE).value};
    };
    const struct {
        int channel;
        LPARAM after;
    } seeks[] = {{2, 3}, {5, 6}, {6, 1}};
    for (const auto& c : seeks) {
        ASSERT_EQ(kit.RunScript("set tv state 2\nset tv channel " + std::to_string(c.channel) + "\n"), 0);
        kit.Host().Pump();
        g_events.clear();
        tv->OnKeyDown(3);
        Delivered();
        EXPECT_EQ(now(), (std::pair<LPARAM, LPARAM>{c.after, 1})) << "seek from " << c.channel;
    }

    g_events.clear();
    tv->OnKeyDown(4);
    Delivered();
    std::vector<std::pair<LPARAM, LPARAM>> scan = {now()};
    for (int second = 0; second < 7; ++second) {
        kit.Advance(1000);
        scan.push_back(now());
    }
    EXPECT_EQ(scan, (std::vector<std::pair<LPARAM, LPARAM>>{
                        {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {1, 1}, {1, 1}}));

    tv->OnKeyDown(4);
    kit.Advance(2000);
    tv->OnKeyDown(4);
    kit.Host().Pump();
    EXPECT_EQ(now(), (std::pair<LPARAM, LPARAM>{3, 1})) << "stopped where it was";
    g_events.clear();
    kit.Advance(3000);
    EXPECT_TRUE(g_events.empty()) << "the scan goes on after it stopped";
}

// Playing, the iPod's time goes on a second a second, into the next song at
// the end of one; paused, it stands.
TEST_F(MediaDevicesTest, TheIpodsTimeTicksWhilePlaying) {
    auto ipod = Bind<IKVTIPodNew>(CLSID_KVTIPodNew, IID_IKVTIPodNew);
    ASSERT_TRUE(ipod);
    // The last play information heard: its track and elapsed seconds (-1 none).
    auto last = [&] {
        const Event& e = Last(WPARAM_IPOD_PLAYINFO);
        if (e.bytes.size() < sizeof(IPODPLAYINFO)) return std::pair<int, int>{-1, -1};
        const IPODPLAYINFO& info = e.As<IPODPLAYINFO>();
        return std::pair<int, int>{info.nTrack, info.byElapsedM * 60 + info.byElapsedS};
    };
    kit.Advance(3000);
    EXPECT_EQ(last(), (std::pair<int, int>{1, 3}));
    ipod->SendCmd(IPODCMD_SEEK, 213, 213);  // the first song's last second
    kit.Host().Pump();
    kit.Advance(1000);
    EXPECT_EQ(last(), (std::pair<int, int>{2, 0}));
    std::string why;
    ASSERT_TRUE(kvtparsers::FindSimDevice("ipod")->SetField("state", 2, why)) << why;
    kit.Host().Pump();
    g_events.clear();
    kit.Advance(3000);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(MediaDevicesTest, TheTvSendsItsButtonLayoutAndChannel) {
    auto tv = Bind<IKVTTV>(CLSID_KVTTV, IID_IKVTTV);
    ASSERT_TRUE(tv);
    tv->RequestInfo(WPARAM_TV_ALLITEMS, 0);
    EXPECT_EQ(Delivered(), (Codes{5, 2, 3, 4}));
    const STTVCTRL& layout = Last(WPARAM_TV_BUTTONLAYOUT).As<STTVCTRL>();
    EXPECT_EQ(layout.byCodes1[12], 13);
    EXPECT_EQ(layout.byCodes1[13], 0);
    EXPECT_EQ(layout.byCodes2[10], 48);
    EXPECT_EQ(Last(WPARAM_TV_NAME).Text(), u"News Live");
    g_events.clear();
    tv->OnKeyDown(2);
    EXPECT_EQ(Delivered(), (Codes{3, 4}));
    EXPECT_EQ(Last(WPARAM_TV_CHANNEL).value, 6);
}

TEST_F(MediaDevicesTest, TheCarPlayerAnswersItsFirstQueryAndKeys) {
    auto mcu = Bind<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    mcu->RequestInfo(WPARAM_CARUSB_INITQUERY);
    EXPECT_EQ(Delivered(), (Codes{8, 9, 523}));
    const CARUSB_PlayInfo& info = Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>();
    EXPECT_EQ(std::u16string(info.szText1), u"Title 1");
    EXPECT_EQ(info.tmTotal.byMinute, 3);
    EXPECT_EQ(Last(WPARAM_CARUSB_KEYSHOW).As<CARMEDIAKEYSTATE>().byKeys[16], 1);
    g_events.clear();
    mcu->SendData(MCUCMD_KEY, 3, 1);  // the next title, pressed
    mcu->SendData(MCUCMD_KEY, 3, 0);  // released: nothing
    EXPECT_EQ(Delivered(), (Codes{10, 9, 11}));
    EXPECT_EQ(Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>().nTrack, 2);
    EXPECT_EQ(std::u16string(Last(WPARAM_CARUSB_ID3).As<CARUSB_PlayInfo>().szText1), u"Title 2");
}

// The previous and next keys step through the ten titles, round at both
// ends, each from the title's start.
TEST_F(MediaDevicesTest, TheCarPlayersPreviousAndNextKeysStepRound) {
    auto mcu = Bind<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    struct Case {
        UINT key;   // 2 previous, 3 next
        int track;  // the title played after it
    } cases[] = {{2, 10}, {2, 9}, {3, 10}, {3, 1}, {3, 2}, {2, 1}};
    for (const Case& c : cases) {
        g_events.clear();
        mcu->SendData(MCUCMD_KEY, c.key, 1);
        EXPECT_EQ(Delivered(), (Codes{10, 9, 11})) << c.key << " to " << c.track;
        EXPECT_EQ(Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>().nTrack, c.track) << c.key;
    }
}

// The car player's keys as their faces say, each from a title, time and
// state a script set: TITLE the first title, the transport keys, and
// rewind and fast forward winding 10 s at the press and at each repeat while
// held, within the title, playing again once released.
TEST_F(MediaDevicesTest, TheCarPlayerAnswersEveryKeyOfItsRow) {
    auto mcu = Bind<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    struct Play {
        int track, seconds, state;
        bool operator==(const Play& o) const { return std::tie(track, seconds, state) == std::tie(o.track, o.seconds, o.state); }
    };
    const struct {
        UINT key;
        LPARAM press;  // 1 pressed, 2 held, 0 released
        Play before, after;
    } cases[] = {
        {1, 1, {5, 50, 1}, {1, 0, 1}},    {2, 1, {5, 50, 1}, {4, 0, 1}},    {3, 1, {10, 50, 1}, {1, 0, 1}},
        {4, 1, {5, 50, 2}, {5, 50, 1}},   {5, 1, {5, 50, 1}, {5, 50, 2}},   {6, 1, {5, 50, 1}, {5, 0, 7}},
        {10, 1, {5, 50, 1}, {5, 40, 4}},  {10, 2, {5, 40, 4}, {5, 30, 4}},  {10, 0, {5, 30, 4}, {5, 30, 1}},
        {10, 1, {5, 5, 1}, {5, 0, 4}},    {11, 1, {5, 50, 1}, {5, 60, 3}},  {11, 2, {5, 195, 3}, {5, 200, 3}},
        {11, 0, {5, 60, 3}, {5, 60, 1}},  {4, 0, {5, 50, 2}, {5, 50, 2}},   {6, 2, {5, 50, 1}, {5, 50, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " state " + std::to_string(c.press));
        char script[120];
        std::snprintf(script, sizeof(script), "set mcu usbtrack %d\nset mcu usbtime %d\nset mcu usbstate %d\n",
                      c.before.track, c.before.seconds, c.before.state);
        ASSERT_EQ(kit.RunScript(script), 0);
        kit.Host().Pump();
        g_events.clear();
        mcu->SendData(MCUCMD_KEY, c.key, c.press);
        Delivered();
        g_events.clear();
        for (UINT code : {WPARAM_CARUSB_STATE, WPARAM_CARUSB_PLAYINFO}) mcu->RequestInfo(code);
        Delivered();
        const CARUSB_PlayInfo& info = Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>();
        const Play after{info.nTrack, info.tmCurrent.byMinute * 60 + info.tmCurrent.bySecond,
                         Last(WPARAM_CARUSB_STATE).As<CARUSB_STATE>().nPlayState};
        EXPECT_EQ(after, c.after);
    }
}

// The car's player: its time ticks every second while it plays, and only
// then; after a title's last second the next plays from its start.
TEST_F(MediaDevicesTest, TheCarPlayersTimeTicksOnlyWhilePlaying) {
    auto mcu = Bind<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    const struct {
        int state, seconds;      // before
        int track, afterSeconds;  // three seconds later
    } cases[] = {
        {1, 50, 5, 53},   // play
        {2, 50, 5, 50},   // pause
        {7, 0, 5, 0},     // standby
        {0, 0, 5, 0},     // loading
        {1, 198, 6, 0},   // the last seconds of title 5: title 6 from its start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " at " + std::to_string(c.seconds) + " s");
        const std::string script = "set mcu usbtrack 5\nset mcu usbtime " + std::to_string(c.seconds) +
                                   "\nset mcu usbstate " + std::to_string(c.state) + "\n";
        ASSERT_EQ(kit.RunScript(script.c_str()), 0);
        kit.Advance(3000);
        g_events.clear();
        mcu->RequestInfo(WPARAM_CARUSB_PLAYINFO);
        kit.Host().Pump();
        const CARUSB_PlayInfo& info = Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>();
        EXPECT_EQ(info.nTrack, c.track);
        EXPECT_EQ(info.tmCurrent.byMinute * 60 + info.tmCurrent.bySecond, c.afterSeconds);
    }
}

TEST_F(MediaDevicesTest, TheAudioParserAnswersEveryItemAndKeepsWhatAPageSets) {
    auto audio = Bind<IKVTSetAudio>(CLSID_KVTSetAudio, IID_IKVTSetAudio);
    ASSERT_TRUE(audio);
    audio->RequestInfo(WPARAM_AUDIO_ALLITEMS, 0);
    // The attributes record first, as the unit's processor answers: the
    // balance and fader positions (12, 13) lie on the field it describes.
    Codes all{WPARAM_AUDIO_ALLATBU};
    for (UINT code = 0; code <= 17; ++code) all.push_back(code);
    for (UINT code = 223; code <= 230; ++code)
        if (code != WPARAM_AUDIO_ALLATBU) all.push_back(code);
    all.push_back(WPARAM_AUDIO_ALLATBUEX);
    EXPECT_EQ(Delivered(), all);
    const BYTE* spectrum = Last(WPARAM_AUDIO_SPECTRUM).bytes.data();
    EXPECT_GT(spectrum[6], spectrum[0]);
    EXPECT_EQ(Last(WPARAM_AUDIO_ALLATBU).As<STAUDIOATBU>().bHasGrid, 1);
    g_events.clear();
    audio->SetValue(WPARAM_AUDIO_BALANCE, 3);
    audio->SetValue(WPARAM_AUDIO_LEVEL7, 9);
    EXPECT_EQ(Delivered(), (Codes{12, 7}));
    EXPECT_EQ(Last(WPARAM_AUDIO_LEVEL7).value, 9);
}

// The extra switch: present and on at first, as its field says.
TEST_F(MediaDevicesTest, TheAudioParserReportsTheExtraSwitchItsFieldSets) {
    auto audio = Bind<IKVTSetAudio>(CLSID_KVTSetAudio, IID_IKVTSetAudio);
    ASSERT_TRUE(audio);
    const struct {
        long long field;
        int32_t present, on;
    } cases[] = {{2, 1, 1}, {1, 1, 0}, {0, 0, 0}};
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("audio");
    ASSERT_TRUE(device);
    audio->RequestInfo(WPARAM_AUDIO_ALLATBUEX, 0);  // the first value, then as a script sets it
    for (const auto& c : cases) {
        std::string why;
        if (c.field != 2) { ASSERT_TRUE(device->SetField("extraswitch", c.field, why)) << why; }
        EXPECT_EQ(Delivered(), Codes{WPARAM_AUDIO_ALLATBUEX});
        const STAUDIOATBUEX& extra = Last(WPARAM_AUDIO_ALLATBUEX).As<STAUDIOATBUEX>();
        EXPECT_EQ(extra.bExtraSwitch, c.present) << c.field;
        EXPECT_EQ(extra.bExtraSwitchOn, c.on) << c.field;
        g_events.clear();
    }
}

// The extra switch's key 11 switches it off and on again, as the parser
// reports; an absent switch stays absent.
TEST_F(MediaDevicesTest, TheAudioParserSwitchesTheExtraSwitchByItsKey) {
    auto audio = Bind<IKVTSetAudio>(CLSID_KVTSetAudio, IID_IKVTSetAudio);
    ASSERT_TRUE(audio);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("audio");
    ASSERT_TRUE(device);
    const struct {
        long long before, after;
    } cases[] = {{2, 1}, {1, 2}, {0, 0}};
    std::string why;
    for (const auto& c : cases) {
        ASSERT_TRUE(device->SetField("extraswitch", c.before, why)) << why;
        audio->OnKeyDown(11);
        audio->OnKeyUp(11);
        long long now = -1;
        ASSERT_TRUE(device->GetField("extraswitch", now));
        EXPECT_EQ(now, c.after) << c.before;
    }
    g_events.clear();
    audio->RequestInfo(WPARAM_AUDIO_ALLATBUEX, 0);
    ASSERT_TRUE(device->SetField("extraswitch", 1, why)) << why;
    Delivered();
    g_events.clear();
    audio->OnKeyDown(11);
    EXPECT_EQ(Delivered(), Codes{WPARAM_AUDIO_ALLATBUEX}) << "the switch's new state reported";
    EXPECT_EQ(Last(WPARAM_AUDIO_ALLATBUEX).As<STAUDIOATBUEX>().bExtraSwitchOn, 1);
}

// The field's arrows: 27/28 step the balance (item 12) down and up, 29/30 the
// fader (13) right and left, never past the field's 14 steps or below 0.
TEST_F(MediaDevicesTest, TheAudioParserStepsBalanceAndFaderByTheFieldsArrowKeys) {
    auto audio = Bind<IKVTSetAudio>(CLSID_KVTSetAudio, IID_IKVTSetAudio);
    ASSERT_TRUE(audio);
    audio->SetValue(WPARAM_AUDIO_BALANCE, 0);
    audio->SetValue(WPARAM_AUDIO_FADER, 14);
    Delivered();
    const struct {
        UINT key, code;
        LPARAM value;
    } cases[] = {{28, 12, 0}, {27, 12, 1}, {27, 12, 2}, {29, 13, 14}, {30, 13, 13}};
    for (const auto& c : cases) {
        g_events.clear();
        audio->OnKeyDown(c.key);
        audio->RequestInfo(c.code, 0);
        Delivered();
        EXPECT_EQ(Last(c.code).value, c.value) << c.key;
    }
    g_events.clear();
    audio->OnKeyDown(50);  // a key the sound page never sends changes nothing
    EXPECT_EQ(Delivered(), Codes{});
}

// The sound page's keys: a level's up and down keys step it within its range
// (the volume within the unit's maximum), 9 and 10 turn switches 4 and 17,
// 12 and 13 step the effect preset round its five, "Flat" (14) brings every
// tone level to its middle; each new value reported with its item.
TEST_F(MediaDevicesTest, TheAudioParserAnswersTheSoundPagesKeys) {
    auto audio = Bind<IKVTSetAudio>(CLSID_KVTSetAudio, IID_IKVTSetAudio);
    ASSERT_TRUE(audio);
    const struct {
        UINT setting;
        int before;
        UINT key;
        LPARAM after;
    } cases[] = {
        {0, 7, 1, 8},     {0, 7, 2, 6},     {0, 14, 1, 14},  {0, 0, 2, 0},    {3, 5, 7, 6},    {6, 5, 16, 4},
        {11, 5, 25, 6},   {14, 12, 31, 13}, {14, 40, 31, 40}, {14, 1, 32, 0}, {16, 9, 36, 8},  {4, 0, 9, 1},
        {4, 1, 9, 0},     {17, 0, 10, 1},   {5, 1, 13, 2},   {5, 5, 13, 1},   {5, 1, 12, 5},   {5, 0, 13, 1},
        {5, 0, 12, 5},    {2, 0, 14, 7},    {9, 14, 14, 7},  {15, 3, 14, 3},  {14, 20, 14, 20},
    };
    for (const auto& c : cases) {
        g_events.clear();
        audio->SetValue(c.setting, c.before);
        Delivered();
        g_events.clear();
        audio->OnKeyDown(c.key);
        audio->OnKeyUp(c.key);
        audio->RequestInfo(c.setting, 0);
        Delivered();
        EXPECT_EQ(Last(c.setting).value, c.after) << "setting " << c.setting << " from " << c.before << ", key " << c.key;
    }
}

// The update device (beside the media devices, as bound alike): a
// target's key runs its update on the clock, the progress reported each
// second, done at 100: a controller's finished a second later, a chip's
// with its steps (the T123's last: done); a key while an update runs does
// nothing.
TEST_F(MediaDevicesTest, TheUpdateDeviceRunsATargetsUpdateOnTheClock) {
    auto update = Bind<IControllerUpdate>(CLSID_ControllerUpdate, IID_IControllerUpdate);
    ASSERT_TRUE(update);
    const UINT kTarget = WPARAM_MCUUPDATE_TARGET, kStatus = WPARAM_MCUUPDATE_MCUSTATUS;
    const UINT kProgress = WPARAM_MCUUPDATE_PROCESS2, kFinish = WPARAM_MCUUPDATE_FINISH;
    const UINT kT123Progress = WPARAM_MCUUPDATE_T123PROCESS, kT123Step = WPARAM_MCUUPDATE_T123STATE;
    const UINT k8836Progress = WPARAM_MCUUPDATE_PROCESS3, k8836Step = WPARAM_MCUUPDATE_8836STATE;
    // The answers of n seconds alike.
    auto times = [](const Codes& second, int n) {
        Codes codes;
        for (int i = 0; i < n; ++i) codes.insert(codes.end(), second.begin(), second.end());
        return codes;
    };
    const struct {
        UINT key;  // 0: none, only the time passes
        DWORD ms;
        Codes codes;  // what arrives meanwhile
        LPARAM target, status, progress;
        UINT stepCode;  // the chip's step item, 0 none
        LPARAM step;
    } cases[] = {
        {5, 0, {kTarget, kProgress, kStatus}, 2, 2, 0, 0, 0},  // controller B
        {0, 1000, {kProgress}, 2, 2, 10, 0, 0},
        {4, 0, {}, 2, 2, 10, 0, 0},  // another target while it runs: nothing
        {0, 8000, times({kProgress}, 8), 2, 2, 90, 0, 0},
        {0, 1000, {kProgress, kStatus}, 2, 3, 100, 0, 0},
        {0, 1000, {kFinish}, 2, 3, 100, 0, 0},
        {0, 5000, {}, 2, 3, 100, 0, 0},  // finished: nothing more
        {8, 0, {kTarget, kStatus}, 0, 9, 0, kT123Step, 0},  // the T123 chip: preparing
        {0, 1000, {kT123Progress, kT123Step}, 0, 9, 10, kT123Step, 0},
        {0, 1000, {kT123Progress, kT123Step}, 0, 9, 20, kT123Step, 1},
        {0, 7000, times({kT123Progress, kT123Step}, 7), 0, 9, 90, kT123Step, 5},
        {0, 1000, {kT123Progress, kT123Step, kStatus}, 0, 3, 100, kT123Step, 6},  // done
        {0, 5000, {}, 0, 3, 100, kT123Step, 6},
        {9, 0, {kTarget, kStatus}, 0, 10, 0, k8836Step, 2},  // the 8836 chip: erasing
        {0, 9000, times({k8836Progress, k8836Step}, 9), 0, 10, 90, k8836Step, 4},
        {0, 1000, {k8836Progress, k8836Step, kStatus}, 0, 3, 100, k8836Step, 5},  // done
        {0, 5000, {}, 0, 3, 100, k8836Step, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + ", " + std::to_string(c.ms) + " ms, progress " +
                     std::to_string(c.progress));
        g_events.clear();
        if (c.key) update->OnKeyDown(c.key);
        kit.Advance(c.ms);
        kit.Host().Pump();
        Codes codes;
        for (const Event& e : g_events) codes.push_back(e.code);
        EXPECT_EQ(codes, c.codes);
        g_events.clear();
        for (UINT code : {kStatus, kProgress, kTarget}) update->RequestInfo(code);
        if (c.stepCode) update->RequestInfo(c.stepCode);
        kit.Host().Pump();
        EXPECT_EQ(Last(kStatus).value, c.status);
        EXPECT_EQ(Last(kProgress).value, c.progress);
        EXPECT_EQ(Last(kTarget).value, c.target);
        if (c.stepCode) {
            EXPECT_EQ(Last(c.stepCode).value, c.step);
        }
    }
}

// The media player lists the card's media folder.
class MediaPlayerDeviceTest : public MediaDevicesTest {
protected:
    void Write(const char* name) {
        HANDLE file = CreateFileW((std::u16string(u"\\StorageCard\\Media\\") + PlatFromUtf8(name)).c_str(), GENERIC_WRITE,
                                  0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    std::vector<std::u16string> Rows(const ARMLISTPAGE& page) {
        std::vector<std::u16string> rows;
        for (int i = 0; i < page.nCount; ++i) rows.push_back(page.rows[i].szName);
        return rows;
    }
};

TEST_F(MediaPlayerDeviceTest, ListsTheFilesInNameOrderSixAPage) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char* name : {"g.mp3", "B.avi", "a.mp3", "e.jpg", "c.wma", "f.mp3", "D.mp3", "h.mp3"}) Write(name);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    player->OnKeyDown(19);  // the folders' category: every file of the folder
    kit.Host().Pump();
    g_events.clear();
    player->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
    EXPECT_EQ(Delivered(), (Codes{21, 2, 4, 6, 14, 19, 16}));
    EXPECT_EQ(Last(WPARAM_ARMPLAY_MEDIASTATE).As<ARMMEDIASTATE>().byMedia1, 1);
    EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTINFO).As<ARMLISTINFO>().nCount, 8);
    EXPECT_EQ(Rows(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>()),
              (std::vector<std::u16string>{u"a.mp3", u"B.avi", u"c.wma", u"D.mp3", u"e.jpg", u"f.mp3"}));
    const ARMLISTSTATE& kinds = Last(WPARAM_ARMPLAY_LISTSTATE).As<ARMLISTSTATE>();
    EXPECT_EQ((std::vector<int>{kinds.nMusic, kinds.nVideo, kinds.nPictures}), (std::vector<int>{6, 1, 1}));

    g_events.clear();
    player->RequestListPage(1);
    player->SendData(ARMCMD_PLAYROW, 1, 0);  // h.mp3
    kit.Host().Pump();
    EXPECT_EQ(Rows(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>()), (std::vector<std::u16string>{u"g.mp3", u"h.mp3"}));
    EXPECT_EQ(Last(WPARAM_ARMPLAY_FILENAME).Text(), u"h.mp3");
    EXPECT_EQ(Last(WPARAM_ARMPLAY_PLAYINFO).As<ARMPLAYINFO>().nCurFile, 8);
}

// The names it keeps are read again once an entry of the folder comes, goes
// or is renamed, through the platform or from outside.
TEST_F(MediaPlayerDeviceTest, TheListFollowsTheFolder) {
    namespace fs = std::filesystem;
    const std::string folder = PlatGetRoot() + "/StorageCard/Media";
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::u16string> rows;
    } cases[] = {
        {"one written", [this] { Write("c.mp3"); }, {u"a.mp3", u"b.mp3", u"c.mp3"}},
        {"one made from outside", [&] { std::ofstream(folder + "/0.mp3") << "x"; }, {u"0.mp3", u"a.mp3", u"b.mp3", u"c.mp3"}},
        {"one deleted", [] { DeleteFileW(u"\\StorageCard\\Media\\a.mp3"); }, {u"0.mp3", u"b.mp3", u"c.mp3"}},
        {"one renamed from outside", [&] { fs::rename(folder + "/0.mp3", folder + "/d.mp3"); }, {u"b.mp3", u"c.mp3", u"d.mp3"}},
        {"the folder moved away", [&] { fs::rename(folder, folder + ".old"); }, {}},
        {"a folder made in its place", [&] { fs::create_directory(folder); std::ofstream(folder + "/e.mp3") << "x"; }, {u"e.mp3"}},
    };
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char* name : {"b.mp3", "a.mp3"}) Write(name);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    player->RequestListPage(0);
    kit.Host().Pump();
    EXPECT_EQ(Rows(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>()), (std::vector<std::u16string>{u"a.mp3", u"b.mp3"}));
    for (const Case& c : cases) {
        c.change();
        player->RequestListPage(0);
        kit.Host().Pump();
        EXPECT_EQ(Rows(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>()), c.rows) << c.what;
    }
}

// A card pulled out of its slot takes its folder out of the unit, and the
// player reports no medium at once; put back, the same files come back and
// the player reports them. Pulled out (or put back) twice, it stays so.
TEST_F(MediaPlayerDeviceTest, ACardPulledOutTakesItsFilesAwayUntilItIsPutBack) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char* name : {"b.mp3", "a.mp3"}) Write(name);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    const struct {
        bool in, moves;
        BYTE medium;
        int files;
    } steps[] = {{false, true, 0, 0}, {false, false, 0, 0}, {true, true, 1, 2}, {true, false, 1, 2}};
    for (const auto& step : steps) {
        std::string why;
        g_events.clear();
        ASSERT_TRUE(SetCardIn(step.in, why)) << why;
        kit.Host().Pump();
        EXPECT_EQ(GetFileAttributesW(u"\\StorageCard\\Media\\a.mp3") != INVALID_FILE_ATTRIBUTES, step.in);
        EXPECT_EQ(!g_events.empty(), step.moves) << step.in;  // the card left as it was tells nothing
        if (!step.moves) continue;
        EXPECT_EQ(Last(WPARAM_ARMPLAY_MEDIASTATE).As<ARMMEDIASTATE>().byMedia1, step.medium) << step.in;
        EXPECT_EQ(Last(WPARAM_ARMPLAY_PLAYINFO).As<ARMPLAYINFO>().nFileCount, step.files) << step.in;
    }
    // A folder made where the card goes back is left alone: the card stays out.
    std::string why;
    ASSERT_TRUE(SetCardIn(false, why)) << why;
    CreateDirectoryW(u"\\StorageCard", nullptr);
    EXPECT_FALSE(SetCardIn(true, why));
    EXPECT_NE(why.find("in the way"), std::string::npos) << why;
}

// The category keys: each lists only its category's files from the top,
// reports the category and the entry played within it; a category without
// files is left as it is.
TEST_F(MediaPlayerDeviceTest, TheCategoryKeysListOnlyThatCategory) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char* name : {"a.mp3", "B.avi", "c.wma", "e.jpg"}) Write(name);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    player->SendData(ARMCMD_PLAYROW, 1, 0);  // the music's second: c.wma
    kit.Host().Pump();
    const struct {
        UINT key;
        int category;
        std::vector<std::u16string> rows;
        int played;  // the entry played in the list, -1 none
    } cases[] = {
        {21, 1, {u"B.avi"}, -1},
        {22, 2, {u"e.jpg"}, -1},
        {19, 3, {u"a.mp3", u"B.avi", u"c.wma", u"e.jpg"}, 2},
        {20, 0, {u"a.mp3", u"c.wma"}, 1},
    };
    for (const auto& c : cases) {
        g_events.clear();
        player->OnKeyDown(c.key);
        player->OnKeyUp(c.key);
        const Codes codes = Delivered();
        for (UINT code : {WPARAM_ARMPLAY_LISTPAGE, WPARAM_ARMPLAY_LISTSTATE, WPARAM_ARMPLAY_LISTINFO})
            ASSERT_EQ(std::count(codes.begin(), codes.end(), code), 1) << "key " << c.key << ", code " << code;
        EXPECT_EQ(Rows(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>()), c.rows) << "key " << c.key;
        EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTSTATE).As<ARMLISTSTATE>().nCategory, c.category) << "key " << c.key;
        EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTINFO).As<ARMLISTINFO>().nCount, static_cast<int>(c.rows.size()));
        EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTINFO).As<ARMLISTINFO>().nCurrent, c.played) << "key " << c.key;
        EXPECT_EQ(Last(WPARAM_ARMPLAY_PLAYINDEX).value, c.played) << "key " << c.key;
    }
    // Touched in the folder's list, a row plays that file.
    player->OnKeyDown(19);
    player->SendData(ARMCMD_PLAYROW, 3, 0);
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_ARMPLAY_FILENAME).Text(), u"e.jpg");
    // Without a folder, no category has files: the keys change nothing.
    DeleteFileW(u"\\StorageCard\\Media\\a.mp3");
    DeleteFileW(u"\\StorageCard\\Media\\B.avi");
    DeleteFileW(u"\\StorageCard\\Media\\c.wma");
    DeleteFileW(u"\\StorageCard\\Media\\e.jpg");
    g_events.clear();
    player->OnKeyDown(21);
    EXPECT_EQ(Delivered(), Codes{});
}

// The time the player reports (a second, a seek) reaches both records the
// page shows it from: the play information (the large clock) and the time.
TEST_F(MediaPlayerDeviceTest, ItsTimeIsTheSameInEveryRecordThatCarriesIt) {
    // A file to play, which a seek reaches into.
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    Write("a.mp3");
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    player->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
    kit.Host().Pump();
    const struct {
        const char* how;
        std::function<void()> change;
        int seconds;
    } cases[] = {
        {"set by a script", [] { std::string why; kvtparsers::FindSimDevice("armplay")->SetField("elapsed", 100, why); }, 100},
        {"a seek", [&] { ARMTIME at{0, 2, 5}; player->SendData(ARMCMD_SEEK, reinterpret_cast<WPARAM>(&at), 0); }, 125},
    };
    for (const auto& c : cases) {
        g_events.clear();
        c.change();
        ASSERT_EQ(Delivered(), (Codes{WPARAM_ARMPLAY_PLAYINFO, WPARAM_ARMPLAY_PLAYTIME})) << c.how;
        const ARMTIME& clock = Last(WPARAM_ARMPLAY_PLAYINFO).As<ARMPLAYINFO>().tmElapsed;
        const ARMTIME& time = Last(WPARAM_ARMPLAY_PLAYTIME).As<ARMTIME>();
        EXPECT_EQ(clock.nHour * 3600 + clock.nMinute * 60 + clock.nSecond, c.seconds) << c.how;
        EXPECT_EQ(time.nHour * 3600 + time.nMinute * 60 + time.nSecond, c.seconds) << c.how;
    }
}

// The transport keys as their faces show them: it plays (its time ticks
// each second while playing, stands while paused or stopped), pauses,
// steps through the category's files round, each from its start, stops at
// the file's start, and steps its repeat and random modes; the last second
// of a file brings the next.
TEST_F(MediaPlayerDeviceTest, ItsTransportKeysPlayPauseStepAndStop) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.jpg"}) Write(name);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    const struct {
        UINT key;  // 0: none, only the time passes
        DWORD ms;  // the time that passes after it
        int state;
        const char16_t* file;
        int elapsed, repeat, random;
    } cases[] = {
        {0, 3000, 1, u"a.mp3", 3, 0, 0},  // playing from the start
        {1, 2000, 2, u"a.mp3", 3, 0, 0},  // paused: the time stands
        {1, 1000, 1, u"a.mp3", 4, 0, 0},  // playing again
        {6, 2000, 1, u"b.mp3", 2, 0, 0},  // the next file, from its start
        {5, 0, 1, u"a.mp3", 0, 0, 0},     // the one before
        {5, 0, 1, u"c.mp3", 0, 0, 0},     // round to the last music file
        {6, 0, 1, u"a.mp3", 0, 0, 0},     //   and to the first
        {7, 2000, 0, u"a.mp3", 0, 0, 0},  // stopped: at the start, the time stands
        {1, 1000, 1, u"a.mp3", 1, 0, 0},  //   and playing again, its list sent again
        {4, 0, 1, u"a.mp3", 1, 1, 0},     // the repeat modes, round
        {4, 0, 1, u"a.mp3", 1, 2, 0},
        {4, 0, 1, u"a.mp3", 1, 3, 0},
        {4, 0, 1, u"a.mp3", 1, 0, 0},
        {15, 0, 1, u"a.mp3", 1, 0, 1},    // the random modes, round
        {15, 0, 1, u"a.mp3", 1, 0, 2},
        {15, 0, 1, u"a.mp3", 1, 0, 0},
    };
    for (const auto& c : cases) {
        PressAndWait(player, c.key, c.ms);
        player->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
        kit.Host().Pump();
        const ARMPLAYSTATE& state = Last(WPARAM_ARMPLAY_PLAYSTATE).As<ARMPLAYSTATE>();
        EXPECT_EQ(state.nPlayState, c.state) << "key " << c.key;
        EXPECT_EQ(state.m_iRepeateMode, c.repeat) << "key " << c.key;
        EXPECT_EQ(state.m_bRandom, c.random) << "key " << c.key;
        EXPECT_EQ(Last(WPARAM_ARMPLAY_FILENAME).Text(), c.file) << "key " << c.key;
        const ARMTIME& time = Last(WPARAM_ARMPLAY_PLAYINFO).As<ARMPLAYINFO>().tmElapsed;
        EXPECT_EQ(time.nMinute * 60 + time.nSecond, c.elapsed) << "key " << c.key;
    }
    // Play after a stop sends the list page again (the page cleared it at
    // the stop); play after a pause does not.
    for (UINT before : {7u, 1u}) {
        player->OnKeyDown(before);
        kit.Host().Pump();
        g_events.clear();
        player->OnKeyDown(1);
        const Codes codes = Delivered();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), WPARAM_ARMPLAY_LISTPAGE), before == 7 ? 1 : 0) << before;
    }
    // The stop itself sends the list page after its state: the page, which
    // clears its list at the stop, shows it again.
    g_events.clear();
    player->OnKeyDown(7);
    const Codes stop = Delivered();
    const auto state = std::find(stop.begin(), stop.end(), WPARAM_ARMPLAY_PLAYSTATE);
    EXPECT_NE(std::find(state, stop.end(), WPARAM_ARMPLAY_LISTPAGE), stop.end());
    // So does a mode changed while stopped: its report is one of a stop.
    g_events.clear();
    player->OnKeyDown(15);
    const Codes mode = Delivered();
    const auto modeState = std::find(mode.begin(), mode.end(), WPARAM_ARMPLAY_PLAYSTATE);
    EXPECT_NE(std::find(modeState, mode.end(), WPARAM_ARMPLAY_LISTPAGE), mode.end());
    player->OnKeyDown(15);
    player->OnKeyDown(15);
    player->OnKeyDown(1);
    kit.Host().Pump();
    // The last second of a file: the next plays from its start.
    ARMTIME at{0, 3, 59};
    player->SendData(ARMCMD_SEEK, reinterpret_cast<WPARAM>(&at), 0);
    kit.Advance(1000);
    g_events.clear();
    player->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_ARMPLAY_FILENAME).Text(), u"b.mp3");
    EXPECT_EQ(Last(WPARAM_ARMPLAY_PLAYINFO).As<ARMPLAYINFO>().tmElapsed.nSecond, 0);
}

// Every key of the media player in each state it has: playing its second
// music file 30 s in, paused, stopped, and with nothing to play (the card
// out). What each key changes; a key that does nothing sends nothing.
TEST_F(MediaPlayerDeviceTest, AnswersEachKeyInEachOfItsStates) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.jpg"}) Write(name);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice("armplay");
    static constexpr struct {
        long long state;
        bool cardIn;
        long long random;
    } kStates[] = {{1, true, 0}, {2, true, 0}, {0, true, 0}, {1, false, 0}, {1, true, 1}};
    const struct {
        UINT key;
        const char* does[std::size(kStates)];  // playing, paused, stopped, nothing to play, playing at random
    } keys[] = {
        {1, {"state=2", "state=1", "state=1", "", "state=2"}},
        // The page shows one mode, random over repeat: a repeat chosen ends random.
        {4, {"repeat=1", "repeat=1", "repeat=1", "", "random=0 repeat=1"}},
        {5, {"elapsed=0 file=0", "elapsed=0 file=0", "elapsed=0 file=0", "", "elapsed=0 file=0"}},
        {6, {"elapsed=0 file=2", "elapsed=0 file=2", "elapsed=0 file=2", "", "elapsed=0 file=2"}},
        {7, {"elapsed=0 state=0", "elapsed=0 state=0", "", "", "elapsed=0 state=0"}},
        {15, {"random=1", "random=1", "random=1", "", "random=2"}},
        {19, {"category=3", "category=3", "category=3", "", "category=3"}},
        {20, {"", "", "", "", ""}},  // music: the category chosen
        {21, {"", "", "", "", ""}},  // video: no such file on the card
        {22, {"category=2", "category=2", "category=2", "", "category=2"}},
        {2, {"", "", "", "", ""}},  // no key of the player's
    };
    for (const auto& key : keys)
        for (size_t s = 0; s < std::size(kStates); ++s) {
            SCOPED_TRACE("key " + std::to_string(key.key) + " in state " + std::to_string(kStates[s].state) +
                         (kStates[s].cardIn ? "" : ", the card out") + (kStates[s].random ? ", at random" : ""));
            std::string why;
            ASSERT_TRUE(SetCardIn(kStates[s].cardIn, why)) << why;
            for (const auto& [field, value] : {std::pair{"category", 0LL}, {"file", 1}, {"elapsed", 30},
                                               {"state", kStates[s].state}, {"repeat", 0},
                                               {"random", kStates[s].random}})
                ASSERT_TRUE(device->SetField(field, value, why)) << why;
            kit.Host().Pump();
            g_events.clear();
            const auto before = FieldsOf(*device);
            player->OnKeyDown(key.key);
            player->OnKeyUp(key.key);
            const Codes said = Delivered();
            const std::string does = key.does[s];
            EXPECT_EQ(Changes(before, FieldsOf(*device)), does == "says" ? "" : does);
            EXPECT_EQ(said.empty(), does.empty());  // each change reported
        }
}

// A card without a media folder is in its slot (no "No SD Card"), but holds
// nothing to play: the player stands stopped and its time does not tick.
// Files put there play.
TEST_F(MediaPlayerDeviceTest, ACardWithoutMediaHasNothingToPlayAndNoTimeTicks) {
    CreateDirectoryW(u"\\StorageCard", nullptr);
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    for (bool files : {false, true}) {
        SCOPED_TRACE(files ? "a file on the card" : "no media folder");
        if (files) {
            CreateDirectoryW(u"\\StorageCard\\Media", nullptr);
            Write("a.mp3");
        }
        PressAndWait(player, 0, 3000);
        player->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
        kit.Host().Pump();
        EXPECT_EQ(Last(WPARAM_ARMPLAY_MEDIASTATE).As<ARMMEDIASTATE>().byMedia1, 1);
        EXPECT_EQ(Last(WPARAM_ARMPLAY_PLAYSTATE).As<ARMPLAYSTATE>().nPlayState, files ? 1 : 0);
        EXPECT_EQ(Last(WPARAM_ARMPLAY_PLAYINFO).As<ARMPLAYINFO>().tmElapsed.nSecond, files ? 3 : 0);
        EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>().nCount, files ? 1 : 0);
    }
}

TEST_F(MediaPlayerDeviceTest, AMissingFolderGivesNoRowsAndMediaState0) {
    auto player = Bind<IKVTArmPlay>(CLSID_KVTArmPlay, IID_IKVTArmPlay);
    ASSERT_TRUE(player);
    player->RequestInfo(WPARAM_ARMPLAY_ALLITEMS, 0);
    kit.Host().Pump();
    EXPECT_EQ(Last(WPARAM_ARMPLAY_MEDIASTATE).As<ARMMEDIASTATE>().byMedia1, 0);
    EXPECT_EQ(Last(WPARAM_ARMPLAY_MEDIASTATE).As<ARMMEDIASTATE>().byMedia2, 0);
    EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTPAGE).As<ARMLISTPAGE>().nCount, 0);
    EXPECT_EQ(Last(WPARAM_ARMPLAY_LISTINFO).As<ARMLISTINFO>().nCurrent, -1);
    EXPECT_EQ(Last(WPARAM_ARMPLAY_FILENAME).Text(), u"");
}

}  // namespace
