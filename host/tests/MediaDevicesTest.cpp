// The media parsers' simulated devices: bound as a page binds its parser,
// each answers requests, commands and keys with the records pages read, at
// the next pump and never inside the call.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "HostDevices.h"
#include "KVTArmPlayParser.h"
#include "KVTCdcParser.h"
#include "KVTComObject.h"
#include "KVTCommRecords.h"
#include "KVTDvdNewParser.h"
#include "KVTDvdVirtParser.h"
#include "KVTIpodParser.h"
#include "KVTItemTables.h"
#include "KVTMcuCommParser.h"
#include "KVTPageKit.h"
#include "KVTRadioParser.h"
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
        plat::ComPtr<Interface> parser;
        if (!CreateComObject(parser.PutVoid(), nullptr, nullptr, &clsid, &iid)) return parser;
        plat::ComPtr<IKVTEventSource> events;
        parser->QueryInterface(IID_IKVTEventSource, events.PutVoid());
        if (events) events->RegisterCallBack(0, &Take, this);
        return parser;
    }
    // The codes delivered at the next pump; none may arrive inside the call.
    std::vector<UINT> Delivered() {
        EXPECT_TRUE(g_events.empty()) << "an answer arrived inside the call";
        kit.Host().Pump();
        std::vector<UINT> codes;
        for (const Event& e : g_events) codes.push_back(e.code);
        return codes;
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
    EXPECT_EQ(Delivered(), (Codes{3, 2, 4, 6, 14, 19, 27, 224}));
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
    ASSERT_EQ(Delivered(), (Codes{3, 2, 4, 6, 14, 19, 27, 224, 16, 16, 16, 16, 16, 16, 20}));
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
        const DVDLISTITEM& item = g_events[8 + i].As<DVDLISTITEM>();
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
    mcu->SendData(MCUCMD_KEY, 2, 1);  // the next title, pressed
    mcu->SendData(MCUCMD_KEY, 2, 0);  // released: nothing
    EXPECT_EQ(Delivered(), (Codes{10, 9}));
    EXPECT_EQ(Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>().nTrack, 2);
}

// The previous and next keys step through the ten titles, round at both
// ends, each from the title's start.
TEST_F(MediaDevicesTest, TheCarPlayersPreviousAndNextKeysStepRound) {
    auto mcu = Bind<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm);
    ASSERT_TRUE(mcu);
    struct Case {
        UINT key;   // 1 previous, 2 next
        int track;  // the title played after it
    } cases[] = {{1, 10}, {1, 9}, {2, 10}, {2, 1}, {2, 2}, {1, 1}};
    for (const Case& c : cases) {
        g_events.clear();
        mcu->SendData(MCUCMD_KEY, c.key, 1);
        EXPECT_EQ(Delivered(), (Codes{10, 9})) << c.key << " to " << c.track;
        EXPECT_EQ(Last(WPARAM_CARUSB_PLAYINFO).As<CARUSB_PlayInfo>().nTrack, c.track) << c.key;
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
    audio->OnKeyDown(14);  // another key changes nothing
    EXPECT_EQ(Delivered(), Codes{});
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
