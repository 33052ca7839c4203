/*
 * Simulates the host's media sources: radio, satellite radio, disc player, CD changer, virtual
 * disc, iPod, TV and card player. Each source pairs a device, which keeps its state in named and
 * bounded fields, with a parser that takes the client's calls. A parser method generally runs its
 * double's version first and then hands the call to the device through With. The device changes
 * fields through SetOrSay or pushes list rows with Announce. Answer builds the item for one code
 * from the current fields and returns false for a code it does not handle.
 */
#include "MediaDevices.h"

#include <algorithm>
#include <climits>

#include "DeviceParser.h"
#include "KVTArmPlayDouble.h"
#include "KVTCdcDouble.h"
#include "KVTDvdNewDouble.h"
#include "KVTDvdVirtDouble.h"
#include "KVTIpodDouble.h"
#include "KVTRadioDouble.h"
#include "KVTSatRadioDouble.h"
#include "KVTTVDouble.h"

namespace {

// Asks the device for each code.
template <class Device>
void AskAll(Device& device, std::initializer_list<UINT> codes) {
    for (UINT code : codes) device.Request(code);
}

// A parser whose keys go to its device (pressed), besides being recorded.
template <class Double, class Device>
class CKeyParser : public CDeviceParser<Double, Device> {
public:
    using CDeviceParser<Double, Device>::CDeviceParser;
    HRESULT OnKeyDown(UINT uKeyID) override {
        Double::OnKeyDown(uKeyID);
        // The explicit this-> is required: With comes from a base that depends on the template
        // parameters, so an unqualified name would not be looked up there.
        this->With([&](Device& device) { device.Key(uKeyID); });
        return S_OK;
    }
};

// Sets a field and logs the reason if the device refuses the value. Callers get no result, so code
// that follows a call must not assume that the field changed. In the wide format string, %S takes
// the narrow strings that Name() and why supply.
void SetOrSay(CKVTSimDevice& device, const char* field, long long value) {
    std::string why;
    if (!device.SetField(field, value, why)) NKDbgPrintfW(u"KVTHost: device %S: %S\r\n", device.Name().c_str(), why.c_str());
}

// ---- The tuner.

struct Station {
    int kind;           // RADIO_BAND_*
    UINT kHz;
    const char16_t* name;  // programme service name, "" none
};
// Order matters in this table. Within a kind the frequencies must rise, because the scan key takes
// the first entry above the current one as the next station, and the first entries of a kind
// become its presets.
const Station kStations[] = {
    {RADIO_BAND_FM, 87500, u""},        {RADIO_BAND_FM, 90300, u"JAZZ 90"}, {RADIO_BAND_FM, 94700, u"KVT FM"},
    {RADIO_BAND_FM, 98100, u"CITY"},    {RADIO_BAND_FM, 101300, u"NEWS"},   {RADIO_BAND_FM, 104700, u"ROCK"},
    {RADIO_BAND_FM, 107900, u""},       {RADIO_BAND_AM, 531, u""},          {RADIO_BAND_AM, 747, u""},
    {RADIO_BAND_AM, 1008, u""},         {RADIO_BAND_FMLOW, 65000, u""},     {RADIO_BAND_FMLOW, 70100, u""},
};
const UINT kTunerScanKey = 6;
const UINT kTunerPresetKey1 = 11;

// Matches kind and frequency exactly: FM at 94700 finds "KVT FM", while FM at 94800 gives null.
// Null is a normal result for a frequency between stations, or after a band change that left the
// old frequency in place, so callers must test for it.
const Station* StationAt(int kind, UINT kHz) {
    for (const Station& s : kStations)
        if (s.kind == kind && s.kHz == kHz) return &s;
    return nullptr;
}

// The presets: the first six stations of the kind.
std::vector<const Station*> PresetsOf(int kind) {
    // The pointers refer to the static table, so they stay valid and can be compared with the
    // result of StationAt. A kind with few stations gives a short list: AM has three.
    std::vector<const Station*> presets;
    for (const Station& s : kStations)
        if (s.kind == kind && presets.size() < RADIO_PRESETS) presets.push_back(&s);
    return presets;
}

// AM stays in kHz and the other kinds become MHz, so 747 gives 747.0 on AM and 94700 gives 94.7 on
// FM.
float Frequency(int kind, UINT kHz) { return kind == RADIO_BAND_AM ? float(kHz) : float(kHz) / 1000.0f; }

// Routes the radio client's calls to the tuner. Keys are already forwarded by the base; this class
// adds direct tuning, programme type selection and item requests.
class CTunerParser final : public CKeyParser<CKVTRadioDouble, CTunerDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT SetFrequency(UINT uKHz) override {
        CKVTRadioDouble::SetFrequency(uKHz);
        With([&](CTunerDevice& device) { device.Tune(uKHz); });
        return S_OK;
    }
    HRESULT SendCmd(UINT uRow, UINT uCtrlID) override {
        CKVTRadioDouble::SendCmd(uRow, uCtrlID);
        // The limit is the upper bound of the "pty" field. Higher rows reach the double but leave
        // the device alone.
        if (uRow <= 32) Set("pty", uRow);
        return S_OK;
    }
    HRESULT RequestInfo(UINT uCode) override {
        CKVTRadioDouble::RequestInfo(uCode);
        // A request for all items walks the declaration table instead of a fixed list, so a code
        // added to kRadioItemDecls is requested here too and then needs a case in Answer.
        With([&](CTunerDevice& device) {
            if (uCode != WPARAM_RADIO_ALLITEMS) device.Request(uCode);
            else
                for (const KVTItemDecl& decl : kRadioItemDecls) device.Request(decl.code);
        });
        return S_OK;
    }
};

}  // namespace

CTunerDevice::CTunerDevice() : CParserDevice("tuner", CLSID_KVTRadio, WM_KVTRADIOINFO, kRadioItems) {
    // Each AddField gives a name, the starting value, the lowest and highest value, and the item
    // codes tied to the field. Key and Answer look fields up by these strings, so a renamed field
    // must be renamed there as well.
    AddField("region", 0, 0, 255, {WPARAM_RADIO_REGION, WPARAM_RADIO_RANGES});
    AddField("band", RADIO_BAND_FM, 0, 2, {WPARAM_RADIO_BAND, WPARAM_RADIO_CURSTATION, WPARAM_RADIO_PRESETLIST});
    // Held in kHz for every band. The range spans AM and FM together, so it does not tie the value
    // to the band in use.
    AddField("frequency", 94700, 100, 200000, {WPARAM_RADIO_CURSTATION, WPARAM_RADIO_RADIOTEXT});
    AddField("rds", 1, 0, 1, {WPARAM_RADIO_RDSFLAGS});
    AddField("stereo", 1, 0, 1, {WPARAM_RADIO_STEREO});
    AddField("local", 0, 0, 1, {WPARAM_RADIO_LOCAL});
    AddField("pty", 10, 0, 32, {WPARAM_RADIO_PTY});
    AddField("state", 0, 0, 255, {WPARAM_RADIO_STATE});
}

IUnknown* CTunerDevice::NewParser() { return NewParserOf<CTunerParser>(*this); }

// Accepts any frequency the field takes, whether or not a station is there. The band is left as it
// is.
void CTunerDevice::Tune(UINT uKHz) { SetOrSay(*this, "frequency", uKHz); }

void CTunerDevice::Key(UINT uKey) {
    int kind = static_cast<int>(Field("band"));
    std::vector<const Station*> presets = PresetsOf(kind);
    // The upper limit is the number of presets found, not RADIO_PRESETS, which keeps the index
    // inside the vector. On AM, keys 11 to 13 select 531, 1008 and the one between them, and key
    // 14 does nothing.
    if (uKey >= kTunerPresetKey1 && uKey < kTunerPresetKey1 + presets.size()) {
        Tune(presets[uKey - kTunerPresetKey1]->kHz);
    } else if (uKey == kTunerScanKey) {
        // The next station of the band above the frequency, else the first.
        const Station* next = nullptr;
        const Station* first = nullptr;
        // One pass finds both candidates. On FM at 94700 the next station is 98100; at 107900
        // nothing is higher, so the scan wraps to 87500. The current frequency need not be a
        // station itself.
        for (const Station& s : kStations) {
            if (s.kind != kind) continue;
            if (!first) first = &s;
            if (!next && s.kHz > static_cast<UINT>(Field("frequency"))) next = &s;
        }
        if (next || first) Tune((next ? next : first)->kHz);
    }
}

// Builds radio items from the band and frequency fields. The station is looked up once for the
// codes that need its name and may be null.
bool CTunerDevice::Answer(UINT code, KVTItem& item) {
    int kind = static_cast<int>(Field("band"));
    UINT kHz = static_cast<UINT>(Field("frequency"));
    const Station* station = StationAt(kind, kHz);
    switch (code) {
    case WPARAM_RADIO_CURSTATION: {
        RADIOSTATIONINFO info = {};
        info.nBandKind = static_cast<int8_t>(kind);
        info.nBand = 1;
        std::vector<const Station*> presets = PresetsOf(kind);
        auto preset = std::find(presets.begin(), presets.end(), station);
        // Presets count from 1, and 0 means that the current station is not one of them. FM 94700
        // is at index 2 and reports preset 3; a frequency without a station reports 0.
        info.nPreset = station && preset != presets.end() ? static_cast<int32_t>(preset - presets.begin()) + 1 : 0;
        info.fFrequency = Frequency(kind, kHz);
        CopyText(info.szName, station ? station->name : u"");
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_RADIO_PRESETLIST: {
        // Zero-initialised because a band may fill only some of the slots. The whole array is sent
        // regardless, so on AM the entries after the third go out as zeros.
        RADIOPRESETINFO presets[RADIO_PRESETS] = {};
        std::vector<const Station*> stations = PresetsOf(kind);
        for (size_t i = 0; i < stations.size(); ++i) {
            presets[i].nBandKind = static_cast<int8_t>(kind);
            presets[i].nBand = 1;
            presets[i].nPreset = static_cast<int32_t>(i) + 1;
            presets[i].fFrequency = Frequency(kind, stations[i]->kHz);
            CopyText(presets[i].szName, stations[i]->name);
        }
        item = KVTItem::Bytes(presets, sizeof(presets));
        return true;
    }
    case WPARAM_RADIO_RDSFLAGS: {
        // The single "rds" field drives both the first and the last flag, so these two switch
        // together.
        BYTE rds = Byte(Field("rds"));
        RADIORDSFLAGS flags = {rds, 0, 0, rds};
        item = KVTItem::Record(flags);
        return true;
    }
    case WPARAM_RADIO_RANGES: {
        // The region's ranges: regions 0 and 8-10 step AM by 10 kHz from 530.
        long long region = Field("region");
        bool americas = region == 0 || (region >= 8 && region <= 10);
        RADIORANGES ranges = {10800, 8750, americas ? 200 : 100, 7400, 6500, 5, 1620, americas ? 530 : 522,
                              americas ? 10 : 9};
        item = KVTItem::Record(ranges);
        return true;
    }
    // Both a missing station and a station without a name give an empty text. At 98100 on FM the
    // text is "CITY - on the road with you".
    case WPARAM_RADIO_RADIOTEXT:
        item = KVTItem::Text(station && *station->name ? std::u16string(station->name) + u" - on the road with you"
                                                       : std::u16string());
        return true;
    case WPARAM_RADIO_BAND:
        item = KVTItem::Value(kind);
        return true;
    default: {
        // Maps codes that carry one plain field to the field's name, with the two programme type
        // codes sharing "pty". A null name means the code is not handled, and this must be checked
        // before Field is called.
        const char* field = code == WPARAM_RADIO_STATE                                  ? "state"
                            : code == WPARAM_RADIO_STEREO                               ? "stereo"
                            : code == WPARAM_RADIO_LOCAL                                ? "local"
                            : code == WPARAM_RADIO_PTY || code == WPARAM_RADIO_PTYFOCUS ? "pty"
                            : code == WPARAM_RADIO_REGION                               ? "region"
                                                                                        : nullptr;
        if (!field) return false;
        item = KVTItem::Value(static_cast<LPARAM>(Field(field)));
        return true;
    }
    }
}

// ---- The satellite tuner.

namespace {

const char16_t* const kSatChannels[] = {u"Classic Vinyl", u"Road Trip Radio", u"Jazz Lounge", u"Top Hits",
                                        u"Talk Now",      u"Country Roads",   u"Blues Hall",  u"Weather Desk"};
// Channel numbers behind preset keys 1 to 6, in key order. Key handling, the preset number in the
// current channel item and the preset names are all derived from this table.
const int kSatPresetChannels[SATRADIO_PRESETS] = {20, 21, 22, 23, 24, 25};

// Gives every channel a name by repeating the eight texts: channel 20 gives index 4, "Talk Now",
// and channel 24 gives index 0, "Classic Vinyl". The channel must not be negative, which the
// field's lower bound of 0 ensures.
const char16_t* SatChannelName(long long channel) {
    return kSatChannels[static_cast<size_t>(channel) % (sizeof(kSatChannels) / sizeof(kSatChannels[0]))];
}

class CSatRadioParser final : public CKeyParser<CKVTSatRadioDouble, CSatRadioDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTSatRadioDouble::RequestInfo(uCode);
        With([&](CSatRadioDevice& device) {
            // The request for everything expands into these three codes, state first; any other
            // code is passed on singly.
            if (uCode != WPARAM_SATRADIO_ALLITEMS) device.Request(uCode);
            else
                AskAll(device, {WPARAM_SATRADIO_WORKSTATE, WPARAM_SATRADIO_CURCHANNEL, WPARAM_SATRADIO_PRESETNAMES});
        });
        return S_OK;
    }
};

}  // namespace

CSatRadioDevice::CSatRadioDevice()
    : CParserDevice("satradio", CLSID_KVTSatRadio, WM_KVTSATRADIOINFO, kSatRadioItems) {
    AddField("state", 1, 0, 255, {WPARAM_SATRADIO_WORKSTATE});
    // The range 0 to 999 matches the modulo 1000 in Key. If one changes, the other has to follow.
    AddField("channel", 20, 0, 999, {WPARAM_SATRADIO_CURCHANNEL});
    AddField("band", 0, 0, 2, {WPARAM_SATRADIO_CURCHANNEL});
}

IUnknown* CSatRadioDevice::NewParser() { return NewParserOf<CSatRadioParser>(*this); }

void CSatRadioDevice::Key(UINT uKey) {
    long long channel = Field("channel");
    if (uKey >= 1 && uKey <= SATRADIO_PRESETS) SetOrSay(*this, "channel", kSatPresetChannels[uKey - 1]);
    // Steps the channel up with key 9 and down with key 8. Adding 999 before the modulo is the
    // same as subtracting 1 without going negative, so 0 steps down to 999 and 999 steps up to 0.
    if (uKey == 8 || uKey == 9) SetOrSay(*this, "channel", (channel + (uKey == 9 ? 1 : 999)) % 1000);
    // Cycles the band through 0, 1 and 2 and back to 0, without touching the channel.
    if (uKey == 15) SetOrSay(*this, "band", (Field("band") + 1) % 3);
}

bool CSatRadioDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_SATRADIO_WORKSTATE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("state")));
        return true;
    case WPARAM_SATRADIO_CURCHANNEL: {
        // The names are the device's constant texts: valid through any delivery.
        SATRADIOINFO info = {};
        info.nBand = static_cast<int8_t>(Field("band"));
        info.nChannel = static_cast<int32_t>(Field("channel"));
        // Searches the preset table by channel number. Channel 22 is at index 2 and reports preset
        // 3; a channel outside the table reports 0.
        const int* preset = std::find(std::begin(kSatPresetChannels), std::end(kSatPresetChannels), info.nChannel);
        info.nPreset = preset != std::end(kSatPresetChannels) ? static_cast<int32_t>(preset - kSatPresetChannels) + 1 : 0;
        info.pszName = SatChannelName(info.nChannel);
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_SATRADIO_PRESETNAMES: {
        SATRADIOPRESETS presets = {};
        for (int i = 0; i < SATRADIO_PRESETS; ++i) presets.presets[i].pszName = SatChannelName(kSatPresetChannels[i]);
        item = KVTItem::Record(presets);
        return true;
    }
    default:
        return false;
    }
}

// ---- The disc player.

namespace {

// Sizes of the simulated media. A CD has 12 tracks of 215 seconds and any other medium 20 chapters
// of 360 seconds, so Tracks and TrackSeconds must be used in place of the constants wherever the
// medium matters.
const int kCdTracks = 12, kDvdChapters = 20;
const int kCdTrackSeconds = 215, kDvdChapterSeconds = 360;
const int kDiscMediaCD = 3;
const int kFileTypeCda = 15, kFileTypeVob = 11;

// Passes the disc client's calls to the device. List items are special: they are answered with a
// page of rows instead of a single item.
class CDiscParser final : public CKeyParser<CKVTDvdNewDouble, CDiscDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTDvdNewDouble::RequestInfo(uCode, uParam);
        With([&](CDiscDevice& device) {
            // One list item makes no sense without its page, so the request sends the current page
            // again; -1 stands for the page shown last.
            if (uCode == WPARAM_DVD_LISTITEM) device.ListPage(-1);
            else if (uCode != WPARAM_DVD_START) device.Request(uCode);
            else
                AskAll(device, {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYSTATE, WPARAM_DVD_PLAYINFO, WPARAM_DVD_FILENAME,
                                WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY, WPARAM_DVD_TABPAGE});
        });
        return S_OK;
    }
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTDvdNewDouble::SendData(uCmd, wParam, lParam);
        // wParam has two meanings: for a seek it is the address of a time, for a row click the row
        // number itself. The cast alone does no harm with a row number; the pointer is read only
        // for DVDCMD_SEEK and only when it is not null.
        const DVDTIME* time = reinterpret_cast<const DVDTIME*>(wParam);
        With([&](CDiscDevice& device) {
            if (uCmd == DVDCMD_SEEK && time) device.Seek(TimeSecondsOf(*time));
            if (uCmd == DVDCMD_ROWCLICK2) device.PlayRow(static_cast<int>(wParam));
        });
        return S_OK;
    }
    HRESULT RequestListPage(UINT uPage) override {
        CKVTDvdNewDouble::RequestListPage(uPage);
        With([&](CDiscDevice& device) { device.ListPage(static_cast<int>(uPage)); });
        return S_OK;
    }

private:
    // Widens the hours and minutes before multiplying, so large values do not overflow an int. A
    // time of 1:02:03 gives 3723.
    static long long TimeSecondsOf(const DVDTIME& t) {
        return static_cast<long long>(t.nHour) * 3600 + static_cast<long long>(t.nMinute) * 60 + t.nSecond;
    }
};

// Runs once a second. A timer procedure gets no pointer to its device, so the device is looked up
// by class id. The shared pointer keeps it alive for the tick, and the cast gives null when no
// device is found.
void CALLBACK DiscTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTDvdNew);
    if (auto* disc = dynamic_cast<CDiscDevice*>(device.get())) disc->Tick();
}

}  // namespace

CDiscDevice::CDiscDevice() : CParserDevice("disc", CLSID_KVTDvdNew, WM_KVTDVDINFO, kDvdItems) {
    AddField("media", kDiscMediaCD, 0, 9, {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYINFO, WPARAM_DVD_LISTCOUNT});
    AddField("state", 1, 0, 13, {WPARAM_DVD_PLAYSTATE});
    // The upper bounds of "track" and "elapsed" fit the longer medium, the 20 chapters of 360
    // seconds. The limits of the medium now inserted come from Tracks and TrackSeconds.
    AddField("track", 1, 1, kDvdChapters, {WPARAM_DVD_PLAYINFO, WPARAM_DVD_FILENAME, WPARAM_DVD_HIGHLIGHT});
    AddField("elapsed", 0, 0, kDvdChapterSeconds, {WPARAM_DVD_PLAYINFO});
    AddField("repeat", 0, 0, 3, {WPARAM_DVD_PLAYSTATE});
    AddField("random", 0, 0, 1, {WPARAM_DVD_PLAYSTATE});
    AddField("category", 0, 0, 3, {WPARAM_DVD_CATEGORY});
    // A timer without a window gets its id from the system, so the returned value has to be kept
    // for KillTimer. The ticks arrive through the message loop of the thread that constructs the
    // device; without such a loop the playing time stands still.
    m_timer = SetTimer(nullptr, 0, 1000, &DiscTick);
}

CDiscDevice::~CDiscDevice() {
    // Stops the ticks. Zero means that SetTimer failed and there is nothing to stop.
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CDiscDevice::NewParser() { return NewParserOf<CDiscParser>(*this); }

// Any medium other than the CD value counts as a disc with chapters.
int CDiscDevice::Tracks() const { return Field("media") == kDiscMediaCD ? kCdTracks : kDvdChapters; }
int CDiscDevice::TrackSeconds() const { return Field("media") == kDiscMediaCD ? kCdTrackSeconds : kDvdChapterSeconds; }

void CDiscDevice::Key(UINT uKey) {
    int track = static_cast<int>(Field("track")), tracks = Tracks();
    // Toggles between 1 and 2. From any other state the key leads to 1, the one state in which
    // Tick advances the time.
    if (uKey == 1) SetOrSay(*this, "state", Field("state") == 1 ? 2 : 1);
    if (uKey == 3 || uKey == 4) {
        // The time is cleared before the track moves, so play information built at the track
        // change already shows zero.
        SetOrSay(*this, "elapsed", 0);
        // Works from 0 for the modulo and returns to numbering from 1. With 12 tracks, next from
        // 12 gives (11 + 1) % 12 + 1 = 1, and previous from 1 gives (0 + 11) % 12 + 1 = 12.
        SetOrSay(*this, "track", (track - 1 + (uKey == 4 ? 1 : tracks - 1)) % tracks + 1);
    }
}

// Sends one page of the track list, one announcement per row, and remembers the page for PlayRow
// and for later repeats. A negative page repeats the remembered one. A page past the last track is
// ignored and leaves the remembered page unchanged.
void CDiscDevice::ListPage(int nPage) {
    if (nPage < 0) nPage = m_listPage;
    if (nPage * DVD_LIST_ROWS >= Tracks()) return;
    m_listPage = nPage;
    bool cd = Field("media") == kDiscMediaCD;
    // The smaller limit shortens the last page when the tracks do not fill it.
    for (int index = nPage * DVD_LIST_ROWS; index < std::min(Tracks(), (nPage + 1) * DVD_LIST_ROWS); ++index) {
        DVDLISTITEM entry = {};
        entry.nIndex = index;
        entry.nFileType = cd ? kFileTypeCda : kFileTypeVob;
        // List indexes count from 0 and the "track" field from 1.
        entry.bSelected = index + 1 == Field("track");
        CopyText(entry.szName, PlatFromUtf8((cd ? "Track " : "Chapter ") + std::to_string(index + 1)));
        Announce(WPARAM_DVD_LISTITEM, KVTItem::Record(entry));
    }
    // Closes the page. The value is the index of the page's first row, not the page number.
    Announce(WPARAM_DVD_LISTPAGE, KVTItem::Value(nPage * DVD_LIST_ROWS));
}

// The row is relative to the page sent last, so the same row means another track after paging.
// Rows outside the page, or past the last track on a short page, are ignored.
void CDiscDevice::PlayRow(int nRow) {
    int index = m_listPage * DVD_LIST_ROWS + nRow;
    if (nRow < 0 || nRow >= DVD_LIST_ROWS || index >= Tracks()) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", index + 1);
    // The "track" field is not tied to the play index code, so the new index is announced here.
    Announce(WPARAM_DVD_PLAYINDEX, KVTItem::Value(index));
}

void CDiscDevice::Seek(long long llSeconds) {
    // Stops one second before the end, which leaves the step to the next track to Tick. On a CD a
    // seek to 500 lands on 214, and the following tick moves on.
    SetOrSay(*this, "elapsed", std::clamp<long long>(llSeconds, 0, TrackSeconds() - 1));
}

// Advances the playing time by a second while the state is 1. On a CD the time runs from 0 to 214;
// the next tick presses the next key, which clears the time and wraps from the last track to the
// first.
void CDiscDevice::Tick() {
    if (Field("state") != 1) return;
    if (Field("elapsed") + 1 < TrackSeconds()) {
        SetOrSay(*this, "elapsed", Field("elapsed") + 1);
        return;
    }
    Key(4);  // the next track
}

bool CDiscDevice::Answer(UINT code, KVTItem& item) {
    int track = static_cast<int>(Field("track")), elapsed = static_cast<int>(Field("elapsed"));
    switch (code) {
    case WPARAM_DVD_PLAYSTATE: {
        DVDPLAYSTATE state = {static_cast<int32_t>(Field("state")), static_cast<int32_t>(Field("repeat")),
                              static_cast<int32_t>(Field("random")), 0};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_DVD_PLAYINFO: {
        // The total covers the whole disc while the elapsed time covers the current track. A CD
        // has 12 * 215 = 2580 seconds, split into 0:43:00; the other medium has 7200 seconds,
        // 2:00:00.
        int total = Tracks() * TrackSeconds();
        DVDPLAYINFO info = {track, Tracks(), {total / 3600, total % 3600 / 60, total % 60},
                            {elapsed / 3600, elapsed % 3600 / 60, elapsed % 60}};
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_DVD_FILENAME:
        item = KVTItem::Text(PlatFromUtf8("Track " + std::to_string(track)));
        return true;
    case WPARAM_DVD_LISTCOUNT: {
        DVDLISTCOUNT count = {Tracks(), 0, track - 1};
        item = KVTItem::Record(count);
        return true;
    }
    case WPARAM_DVD_LISTSTATE: {
        DVDLISTSTATE state = {0, 1, 0, 0, static_cast<int32_t>(Field("category"))};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_DVD_MEDIATYPE:
    case WPARAM_DVD_CATEGORY:
        item = KVTItem::Value(static_cast<LPARAM>(Field(code == WPARAM_DVD_MEDIATYPE ? "media" : "category")));
        return true;
    case WPARAM_DVD_HIGHLIGHT:
    case WPARAM_DVD_PLAYINDEX:
        // Both codes carry the list index, which counts from 0, so track 1 gives 0.
        item = KVTItem::Value(track - 1);
        return true;
    case WPARAM_DVD_TABPAGE:
        item = KVTItem::Value(0);
        return true;
    default:
        return false;
    }
}

// ---- The CD changer: six discs.

namespace {

// Track count of each disc, indexed by disc number minus 1. The largest entry, 14, is also the
// upper bound of the "track" field and has to stay in step with it.
const int kChangerTracks[6] = {12, 10, 14, 9, 11, 13};
const int kChangerTrackSeconds = 240;

class CChangerParser final : public CKeyParser<CKVTCdcDouble, CChangerDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        CKVTCdcDouble::RequestInfo(uMsg, uCode, uParam);
        With([&](CChangerDevice& device) {
            // The request for everything becomes play state and play information. The message
            // number goes to the double alone.
            if (uCode != WPARAM_CHANGER_ALLINFO) device.Request(uCode);
            else
                AskAll(device, {WPARAM_CHANGER_PLAYSTATE, WPARAM_CHANGER_PLAYINFO});
        });
        return S_OK;
    }
};

}  // namespace

CChangerDevice::CChangerDevice() : CParserDevice("changer", CLSID_KVTCdc, WM_KVTCHANGERINFO, kChangerItems) {
    AddField("disc", 1, 1, 6, {WPARAM_CHANGER_PLAYINFO});
    AddField("track", 1, 1, 14, {WPARAM_CHANGER_PLAYINFO});
    AddField("state", 1, 0, 255, {WPARAM_CHANGER_PLAYSTATE});
    AddField("elapsed", 0, 0, kChangerTrackSeconds, {WPARAM_CHANGER_PLAYTIME});
}

IUnknown* CChangerDevice::NewParser() { return NewParserOf<CChangerParser>(*this); }

void CChangerDevice::Key(UINT uKey) {
    long long disc = Field("disc"), track = Field("track");
    // Safe as an index only while the "disc" field stays within 1 to 6, the bounds set in the
    // constructor.
    int tracks = kChangerTracks[disc - 1];
    if (uKey == 3 || uKey == 4) {
        SetOrSay(*this, "elapsed", 0);
        // Wraps within the current disc: on disc 1 with its 12 tracks, next from 12 gives 1 and
        // previous from 1 gives 12.
        SetOrSay(*this, "track", (track - 1 + (uKey == 4 ? 1 : tracks - 1)) % tracks + 1);
    }
    if (uKey == 16 || uKey == 17) {
        // Track 1 exists on every disc, so setting it before the disc changes avoids a moment in
        // which a high track number is paired with a shorter disc.
        SetOrSay(*this, "track", 1);
        // Adding 5 before the modulo steps back one disc: from disc 1 key 16 gives (0 + 5) % 6 + 1
        // = 6, and from disc 6 key 17 gives 1.
        SetOrSay(*this, "disc", (disc - 1 + (uKey == 17 ? 1 : 5)) % 6 + 1);
    }
}

bool CChangerDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_CHANGER_PLAYSTATE: {
        CHANGERPLAYSTATE state = {static_cast<int32_t>(Field("state")), {0, 0}, 0};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_CHANGER_PLAYINFO:
    // Both codes share one record, so a time update also carries track, disc and totals.
    case WPARAM_CHANGER_PLAYTIME: {
        int disc = static_cast<int>(Field("disc")), elapsed = static_cast<int>(Field("elapsed"));
        int tracks = kChangerTracks[disc - 1], total = tracks * kChangerTrackSeconds;
        // The "track" field accepts up to 14 whatever the disc, so the reported track is capped:
        // track 14 on disc 4 is shown as 9. The total of disc 1 is 12 * 240 = 2880 seconds,
        // 0:48:00.
        CHANGERPLAYINFO info = {std::min(static_cast<int>(Field("track")), tracks), tracks, disc,
                                total / 3600, total % 3600 / 60, total % 60,
                                elapsed / 3600, elapsed % 3600 / 60, elapsed % 60};
        item = KVTItem::Record(info);
        return true;
    }
    default:
        return false;
    }
}

// ---- The virtual disc: six discs stored in the unit.

namespace {

// Track names: short ones travel inline in the row, longer ones by pointer
// to these constant texts (valid through any delivery).
const char16_t* const kVirtTracks[] = {u"Intro",         u"Harbour Lights at Dawn", u"Sunrise",
                                       u"Coastal Road",  u"Night Drive",            u"Long Way Home Again",
                                       u"Outro",         u"Bonus Track: Live"};
// Derived from the table, so the field bound, the row loop and the totals follow when a track is
// added.
const int kVirtTrackCount = sizeof(kVirtTracks) / sizeof(kVirtTracks[0]);
const int kVirtTrackSeconds = 200;
const int32_t kVirtItem0 = 0x5A;

// Passes the virtual disc client's commands to the device and adds a direct read, ReadData, which
// returns bytes to the caller instead of announcing an item.
class CDvdVirtParser final : public CKeyParser<CKVTDvdVirtDouble, CDvdVirtDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) override {
        CKVTDvdVirtDouble::SendCmd(uCmd, nValue1, nValue2);
        With([&](CDvdVirtDevice& device) {
            if (uCmd == DVDVIRTCMD_LISTUP) device.SendRows();
            if (uCmd == DVDVIRTCMD_PLAYROW) device.PlayRow(nValue1);
        });
        return S_OK;
    }
    HRESULT RequestInfo(UINT uCode) override {
        CKVTDvdVirtDouble::RequestInfo(uCode);
        With([&](CDvdVirtDevice& device) {
            // Rows are not answered singly: a request for one sends the whole list again.
            if (uCode == WPARAM_DVDVIRT_TRACKROW) device.SendRows();
            else device.Request(uCode);
        });
        return S_OK;
    }
    // Copies the smaller of the requested length and the data's size. A short buffer receives the
    // leading bytes and the call still returns TRUE; bytes past the data are left untouched.
    // Without data for the item, or without a buffer, nothing is written and the result is FALSE.
    BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) override {
        Record("ReadData", {uItem, uLength});
        std::vector<BYTE> data;
        With([&](CDvdVirtDevice& device) { data = device.Data(uItem); });
        if (data.empty() || !pBuffer) return FALSE;
        std::copy(data.begin(), data.begin() + std::min<size_t>(uLength, data.size()), static_cast<BYTE*>(pBuffer));
        return TRUE;
    }
};

}  // namespace

CDvdVirtDevice::CDvdVirtDevice() : CParserDevice("dvdvirt", CLSID_KVTDvdVirt, WM_KVTDVDVIRTINFO, kDvdVirtItems) {
    AddField("disc", 1, 1, 6, {WPARAM_DVDVIRT_PROGRESS});
    AddField("track", 1, 1, kVirtTrackCount, {WPARAM_DVDVIRT_PROGRESS, WPARAM_DVDVIRT_ROWSELECT});
    AddField("status", 1, 0, 255, {WPARAM_DVDVIRT_WORKSTATUS});
    AddField("elapsed", 0, 0, kVirtTrackSeconds, {WPARAM_DVDVIRT_TIME});
}

IUnknown* CDvdVirtDevice::NewParser() { return NewParserOf<CDvdVirtParser>(*this); }

// Keys 16 to 21 select discs 1 to 6, so key 18 gives disc 3. The rows go out last, after the track
// has returned to 1, so that the first row is the one marked current.
void CDvdVirtDevice::Key(UINT uKey) {
    if (uKey < 16 || uKey > 21) return;
    SetOrSay(*this, "track", 1);
    SetOrSay(*this, "disc", uKey - 15);
    SendRows();
}

// Sends the full list in a fixed order: clear, then the rows, then the selection. Clearing later
// would drop the new rows, and selecting earlier would name a row not yet delivered.
void CDvdVirtDevice::SendRows() {
    Announce(WPARAM_DVDVIRT_CLEARLIST, KVTItem::Value(0));
    for (int i = 0; i < kVirtTrackCount; ++i) {
        DVDVIRTTRACKROW row = {};
        row.nRow = i + 1;
        row.bCurrent = i + 1 == Field("track");
        std::u16string_view text = kVirtTracks[i];
        row.nLength = static_cast<int32_t>(text.size());
        // Strictly less than the inline size, so at least one zero unit from the initialisation
        // remains as the terminator.
        if (text.size() < DVDVIRT_ROW_INLINE) {
            std::copy(text.begin(), text.end(), row.text.szInline);
            row.nCapacity = DVDVIRT_ROW_INLINE - 1;
        } else {
            row.text.pszText = kVirtTracks[i];
            // Sets the low four bits of the length, which gives a capacity no smaller than the
            // length: "Harbour Lights at Dawn" has 22 units and gets 31.
            row.nCapacity = static_cast<int32_t>(text.size()) | 15;
        }
        Announce(WPARAM_DVDVIRT_TRACKROW, KVTItem::Record(row));
    }
    Request(WPARAM_DVDVIRT_ROWSELECT);
}

void CDvdVirtDevice::PlayRow(int nRow) {
    // Rows count from 0 here and tracks from 1: row 0 starts track 1 and row 7 track 8. Other rows
    // are ignored.
    if (nRow < 0 || nRow >= kVirtTrackCount) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", nRow + 1);
}

// Returns the raw bytes of the value behind an item. An empty result means an unknown item, which
// ReadData turns into FALSE.
std::vector<BYTE> CDvdVirtDevice::Data(UINT uItem) const {
    // Copies the value's memory as it lies, so the argument's type decides the length. The cast to
    // int32_t below keeps the disc number at four bytes.
    auto bytes = [](const auto& value) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&value);
        return std::vector<BYTE>(p, p + sizeof(value));
    };
    switch (uItem) {
    case DVDVIRTDATA_ITEM0: return bytes(kVirtItem0);
    case DVDVIRTDATA_DISC: return bytes(static_cast<int32_t>(Field("disc")));
    case DVDVIRTDATA_WORKSTATUS: return bytes(DVDVIRTWORKSTATUS{static_cast<int32_t>(Field("status")), {0, 0}, 0});
    default: return {};
    }
}

bool CDvdVirtDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_DVDVIRT_WORKSTATUS:
        item = KVTItem::Record(DVDVIRTWORKSTATUS{static_cast<int32_t>(Field("status")), {0, 0}, 0});
        return true;
    case WPARAM_DVDVIRT_PROGRESS:
    case WPARAM_DVDVIRT_TIME: {
        // The total spans all tracks, 8 * 200 = 1600 seconds or 0:26:40, and the elapsed time just
        // the current one. The time code sends the same full record as the progress code.
        int elapsed = static_cast<int>(Field("elapsed")), total = kVirtTrackCount * kVirtTrackSeconds;
        DVDVIRTPROGRESS progress = {static_cast<int32_t>(Field("track")), kVirtTrackCount,
                                    static_cast<int32_t>(Field("disc")), total / 3600, total % 3600 / 60,
                                    total % 60, elapsed / 3600, elapsed % 3600 / 60, elapsed % 60};
        item = KVTItem::Record(progress);
        return true;
    }
    case WPARAM_DVDVIRT_ROWSELECT:
        item = KVTItem::Value(static_cast<LPARAM>(Field("track")));
        return true;
    default:
        return false;
    }
}

// ---- The iPod.

namespace {

struct Song {
    const char16_t* title;
    const char16_t* artist;
    const char16_t* album;
    int seconds;
};
// The playlist. The "track" field is the index here plus 1. The texts are constants, so items can
// carry plain pointers to them.
const Song kSongs[] = {
    {u"Open Road", u"The Drivers", u"Miles", 214},      {u"City Lights", u"Neon Bay", u"After Dark", 187},
    {u"Slow River", u"Ana Vale", u"Currents", 251},     {u"Tailwind", u"The Drivers", u"Miles", 199},
    {u"Northbound", u"Kestrel", u"Compass", 233},       {u"Paper Moon", u"Neon Bay", u"After Dark", 176},
    {u"Last Exit", u"Kestrel", u"Compass", 268},        {u"Homecoming", u"Ana Vale", u"Currents", 205},
};
const int kSongCount = sizeof(kSongs) / sizeof(kSongs[0]);

// Passes the iPod client's calls to the device. The list is handled as a window: one call sets its
// height, another its first row, and rows to play are counted from that first row.
class CIpodParser final : public CKeyParser<CKVTIPodNewDouble, CIpodDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTIPodNewDouble::RequestInfo(uCode);
        With([&](CIpodDevice& device) {
            if (uCode == WPARAM_IPOD_LISTITEM) device.SendRows(-1);
            else if (uCode != WPARAM_IPOD_ALLITEMS) device.Request(uCode);
            else {
                // For the full set the list size goes before the rows and the playing row after
                // them, so the list is described and filled before a row in it is pointed to.
                AskAll(device, {WPARAM_IPOD_MODE, WPARAM_IPOD_PLAYSTATE, WPARAM_IPOD_PLAYINFO, WPARAM_IPOD_TRACKTEXT,
                                WPARAM_IPOD_LISTSIZE});
                device.SendRows(-1);
                device.Request(WPARAM_IPOD_PLAYROW);
                device.Request(WPARAM_IPOD_ARTWORK);
            }
        });
        return S_OK;
    }
    HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) override {
        CKVTIPodNewDouble::SendCmd(uCmd, nValue1, nValue2);
        With([&](CIpodDevice& device) { device.Command(uCmd, nValue1); });
        return S_OK;
    }
    HRESULT SetListRows(int nRows) override {
        CKVTIPodNewDouble::SetListRows(nRows);
        With([&](CIpodDevice& device) { device.SetRows(nRows); });
        return S_OK;
    }
    HRESULT PlayListItem(int nRow) override {
        CKVTIPodNewDouble::PlayListItem(nRow);
        With([&](CIpodDevice& device) { device.PlayRow(nRow); });
        return S_OK;
    }
    HRESULT SetListTop(int nRow) override {
        CKVTIPodNewDouble::SetListTop(nRow);
        With([&](CIpodDevice& device) { device.SendRows(nRow); });
        return S_OK;
    }
};

}  // namespace

CIpodDevice::CIpodDevice() : CParserDevice("ipod", CLSID_KVTIPodNew, WM_KVTIPODINFO, kIpodItems) {
    AddField("state", 1, 0, 255, {WPARAM_IPOD_PLAYSTATE});
    // The bounds 1 to kSongCount are what make kSongs[track - 1] a valid index elsewhere, so they
    // must not be widened.
    AddField("track", 1, 1, kSongCount, {WPARAM_IPOD_PLAYINFO, WPARAM_IPOD_TRACKTEXT, WPARAM_IPOD_PLAYROW, WPARAM_IPOD_ARTWORK});
    AddField("repeat", 0, 0, 2, {WPARAM_IPOD_PLAYSTATE});
    AddField("shuffle", 0, 0, 2, {WPARAM_IPOD_PLAYSTATE});
    AddField("elapsed", 0, 0, 255, {WPARAM_IPOD_PLAYINFO});
    AddField("mode", 1, 0, 255, {WPARAM_IPOD_MODE});
}

CIpodDevice::~CIpodDevice() {
    // The device owns the cover bitmap. The handle sent in artwork items stops being valid here,
    // so receivers must not use it after the device is gone.
    if (m_artwork) DeleteObject(m_artwork);
}

IUnknown* CIpodDevice::NewParser() { return NewParserOf<CIpodParser>(*this); }

void CIpodDevice::Key(UINT uKey) {
    long long track = Field("track");
    if (uKey == 3 || uKey == 4) {
        SetOrSay(*this, "elapsed", 0);
        // Wraps around the eight songs: next from 8 gives 1 and previous from 1 gives 8.
        SetOrSay(*this, "track", (track - 1 + (uKey == 4 ? 1 : kSongCount - 1)) % kSongCount + 1);
    }
}

// Keeps the window between one row and the whole list. The new height applies the next time rows
// are sent; this call sends none.
void CIpodDevice::SetRows(int nRows) { m_rows = std::clamp(nRows, 1, kSongCount); }

// Sends the rows visible in the window. A negative top keeps the current one, and a top past the
// end is pulled back to the last song, so at least one row goes out. With top 6 and four rows set,
// only rows 6 and 7 are sent. Each row carries its index in the whole list, not in the window.
void CIpodDevice::SendRows(int nTop) {
    if (nTop >= 0) m_top = std::min(nTop, kSongCount - 1);
    for (int row = m_top; row < std::min(kSongCount, m_top + m_rows); ++row) {
        IPODLISTITEM entry = {};
        entry.byKind = 1;
        entry.nRow = row;
        entry.pszText = kSongs[row].title;
        Announce(WPARAM_IPOD_LISTITEM, KVTItem::Record(entry));
    }
}

// The row is relative to the window's top: with top 3, row 1 is index 4 and starts track 5. A row
// before the window or past the last song is ignored.
void CIpodDevice::PlayRow(int nRow) {
    if (nRow < 0 || m_top + nRow >= kSongCount) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", m_top + nRow + 1);
}

void CIpodDevice::Command(UINT uCmd, int nValue) {
    if (uCmd == IPODCMD_SEEK) SetOrSay(*this, "elapsed", std::clamp(nValue, 0, kSongs[Field("track") - 1].seconds));
    if (uCmd == IPODCMD_NUMBER && nValue >= 1 && nValue <= kSongCount) PlayRow(nValue - 1 - m_top);
}

bool CIpodDevice::Answer(UINT code, KVTItem& item) {
    const Song& song = kSongs[Field("track") - 1];
    switch (code) {
    case WPARAM_IPOD_PLAYSTATE: {
        IPODPLAYSTATE state = {Byte(Field("state")), Byte(Field("repeat")), Byte(Field("shuffle"))};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_IPOD_PLAYINFO: {
        int elapsed = static_cast<int>(Field("elapsed"));
        // Times travel as separate minute and second bytes: a song of 214 seconds is sent as 3 and
        // 34.
        IPODPLAYINFO info = {static_cast<int32_t>(Field("track")), kSongCount, 0, Byte(elapsed / 60), Byte(elapsed % 60),
                             0, Byte(song.seconds / 60), Byte(song.seconds % 60)};
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_IPOD_TRACKTEXT: {
        IPODTRACKTEXT texts = {{0, 0}, song.artist, song.album, song.title};
        item = KVTItem::Record(texts);
        return true;
    }
    case WPARAM_IPOD_LISTSIZE:
        item = KVTItem::Record(IPODLISTSIZE{kSongCount});
        return true;
    case WPARAM_IPOD_PLAYROW: {
        // The list index of the playing song, counting from 0. It is sent as a four byte record,
        // not as a plain value.
        int32_t row = static_cast<int32_t>(Field("track")) - 1;
        item = KVTItem::Record(row);
        return true;
    }
    case WPARAM_IPOD_MODE:
        item = KVTItem::Value(static_cast<LPARAM>(Field("mode")));
        return true;
    case WPARAM_IPOD_ARTWORK: {
        // A cover of two halves whose colours follow the track.
        const int kSide = 120;
        void* bits = nullptr;
        // Created on the first request and then redrawn in place, so the handle stays the same
        // while the picture changes with the track. If creation fails the code goes unanswered,
        // and the next request tries again.
        if (!m_artwork) m_artwork = PlatCreateDib16(kSide, kSide, &bits);
        if (!m_artwork) return false;
        const int n = static_cast<int>(Field("track"));
        plat::MemoryDc dc(m_artwork);
        // The green part is 40 * (track % 4): track 1 gives 40, track 3 gives 120 and track 4
        // gives 0. Tracks four apart therefore share a cover.
        plat::FillSolid(dc.Get(), RECT{0, 0, kSide / 2, kSide}, RGB(255, 40 * (n % 4), 0));
        plat::FillSolid(dc.Get(), RECT{kSide / 2, 0, kSide, kSide}, RGB(0, 40 * (n % 4), 255));
        item = KVTItem::Value(reinterpret_cast<LPARAM>(m_artwork));
        return true;
    }
    default:
        return false;
    }
}

// ---- The TV tuner.

namespace {

const char16_t* const kTvChannels[] = {u"KVT One", u"City TV", u"Sports 24", u"Kids", u"Movies", u"News Live"};

class CTvParser final : public CKeyParser<CKVTTVDouble, CTvDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTTVDouble::RequestInfo(uCode, uParam);
        With([&](CTvDevice& device) {
            // The request for everything expands into four codes, with the button layout ahead of
            // state, channel and name.
            if (uCode != WPARAM_TV_ALLITEMS) device.Request(uCode);
            else
                AskAll(device, {WPARAM_TV_BUTTONLAYOUT, WPARAM_TV_STATE, WPARAM_TV_CHANNEL, WPARAM_TV_NAME});
        });
        return S_OK;
    }
};

}  // namespace

CTvDevice::CTvDevice() : CParserDevice("tv", CLSID_KVTTV, WM_KVTTVINFO, kTvItems) {
    AddField("state", 2, 0, 255, {WPARAM_TV_STATE});
    AddField("channel", 5, 0, 999, {WPARAM_TV_CHANNEL, WPARAM_TV_NAME});
    AddField("fxp", 0, 0, 1, {WPARAM_TV_BUTTONLAYOUT});
}

IUnknown* CTvDevice::NewParser() { return NewParserOf<CTvParser>(*this); }

void CTvDevice::Key(UINT uKey) {
    // Steps through 0 to 999 with wrap. Adding 999 is one step back, so key 1 on channel 0 gives
    // 999 and key 2 on 999 gives 0.
    if (uKey == 1 || uKey == 2) SetOrSay(*this, "channel", (Field("channel") + (uKey == 2 ? 1 : 999)) % 1000);
}

bool CTvDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_TV_BUTTONLAYOUT: {
        // Sub page 1: codes 1-13; sub page 2: 14-23 and 48, 49.
        STTVCTRL layout = {};
        for (BYTE i = 0; i < 13; ++i) layout.byCodes1[i] = i + 1;
        BYTE second[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 48, 49};
        std::copy(std::begin(second), std::end(second), layout.byCodes2);
        layout.bFxp1 = static_cast<int32_t>(Field("fxp"));
        item = KVTItem::Record(layout);
        return true;
    }
    case WPARAM_TV_NAME:
        // Six names repeat over all channels, so every channel has one: channel 5 gives "News
        // Live" and channel 6 starts again with "KVT One".
        item = KVTItem::Text(kTvChannels[static_cast<size_t>(Field("channel")) % (sizeof(kTvChannels) / sizeof(kTvChannels[0]))]);
        return true;
    case WPARAM_TV_STATE:
    case WPARAM_TV_CHANNEL:
        item = KVTItem::Value(static_cast<LPARAM>(Field(code == WPARAM_TV_STATE ? "state" : "channel")));
        return true;
    default:
        return false;
    }
}

// ---- The media player: the files of the card's media folder.

namespace {

const WCHAR kMediaFolder[] = u"\\StorageCard\\Media";
const int kArmFileSeconds = 240;

// Row kinds: 2 music, 3 video, 4 pictures, by the file's extension.
int ArmKindOf(const std::u16string& name) {
    // The text after the last dot decides, whatever its case: "Clip.MP4" gives 3. A name without a
    // dot, or with an extension not listed, gives 0.
    size_t dot = name.rfind(u'.');
    std::string ext;
    if (dot != std::u16string::npos)
        for (char16_t c : name.substr(dot + 1)) ext += static_cast<char>(std::tolower(c < 128 ? c : '?'));
    if (ext == "mp3" || ext == "wma" || ext == "wav" || ext == "ogg") return 2;
    if (ext == "avi" || ext == "mp4" || ext == "mpg" || ext == "wmv") return 3;
    if (ext == "jpg" || ext == "png" || ext == "bmp") return 4;
    return 0;
}

// Based directly on CDeviceParser, not on CKeyParser, so this class adds no forwarding of keys to
// the device. Playing, seeking and paging arrive as commands and requests.
class CArmPlayParser final : public CDeviceParser<CKVTArmPlayDouble, CArmPlayDevice> {
public:
    using CDeviceParser::CDeviceParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTArmPlayDouble::RequestInfo(uCode, uParam);
        With([&](CArmPlayDevice& device) {
            if (uCode == WPARAM_ARMPLAY_LISTPAGE) device.ListPage(-1);
            else if (uCode != WPARAM_ARMPLAY_ALLITEMS) device.Request(uCode);
            else {
                AskAll(device, {WPARAM_ARMPLAY_MEDIASTATE, WPARAM_ARMPLAY_PLAYSTATE, WPARAM_ARMPLAY_PLAYINFO,
                                WPARAM_ARMPLAY_FILENAME, WPARAM_ARMPLAY_LISTINFO, WPARAM_ARMPLAY_LISTSTATE});
                // The rows follow the list information and counts. Passing -1 keeps the page the
                // client is on.
                device.ListPage(-1);
            }
        });
        return S_OK;
    }
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTArmPlayDouble::SendData(uCmd, wParam, lParam);
        // As a pointer, wParam is meant for the seek alone; for a row command it is the row number
        // and must not be dereferenced.
        const ARMTIME* time = reinterpret_cast<const ARMTIME*>(wParam);
        With([&](CArmPlayDevice& device) {
            if (uCmd == ARMCMD_PLAYROW) device.PlayRow(static_cast<int>(wParam));
            if (uCmd == ARMCMD_SEEK && time)
                device.Seek(static_cast<long long>(time->nHour) * 3600 + static_cast<long long>(time->nMinute) * 60 +
                            time->nSecond);
        });
        return S_OK;
    }
    HRESULT RequestListPage(UINT uPage) override {
        CKVTArmPlayDouble::RequestListPage(uPage);
        // The cap keeps a huge page number from turning negative in the cast, since a negative
        // page means the current one.
        With([&](CArmPlayDevice& device) { device.ListPage(static_cast<int>(std::min<UINT>(uPage, INT_MAX))); });
        return S_OK;
    }
};

}  // namespace

CArmPlayDevice::CArmPlayDevice() : CParserDevice("armplay", CLSID_KVTArmPlay, WM_KVTARMPLAYINFO, kArmPlayItems) {
    AddField("state", 1, 0, 255, {WPARAM_ARMPLAY_PLAYSTATE});
    // An index from 0 into the sorted result of Files, not a track number from 1. The folder's
    // size is unknown here, so the bound is merely a wide limit and users must compare the value
    // with the actual count.
    AddField("file", 0, 0, 9999, {WPARAM_ARMPLAY_PLAYINFO, WPARAM_ARMPLAY_FILENAME, WPARAM_ARMPLAY_PLAYINDEX});
    AddField("elapsed", 0, 0, kArmFileSeconds, {WPARAM_ARMPLAY_PLAYTIME});
}

IUnknown* CArmPlayDevice::NewParser() { return NewParserOf<CArmPlayParser>(*this); }

// Reads the folder afresh on every call, so changes on the card show up at once. Subfolders are
// left out, other files are kept whatever their kind, and a folder that cannot be read gives an
// empty list.
std::vector<std::u16string> CArmPlayDevice::Files() {
    std::vector<std::u16string> files;
    WIN32_FIND_DATAW found = {};
    HANDLE find = FindFirstFileW((std::u16string(kMediaFolder) + u"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    // The search promises no order, while rows and the "file" field are plain indexes, so the list
    // is sorted without regard to case. Adding or removing a file can still shift the indexes
    // behind it.
    std::sort(files.begin(), files.end(), [](const std::u16string& a, const std::u16string& b) {
        return _wcsicmp(a.c_str(), b.c_str()) < 0;
    });
    return files;
}

// Sends a page as one record with its row count. A page past the end is still stored and sent,
// with a count of 0, unlike the disc player, which ignores it.
void CArmPlayDevice::ListPage(int nPage) {
    if (nPage >= 0) m_listPage = nPage;
    std::vector<std::u16string> files = Files();
    // Allocated on the heap to keep the page record off the stack. make_unique zero-initialises
    // it, so nCount starts at 0 and unused rows stay blank.
    auto page = std::make_unique<ARMLISTPAGE>();
    page->nPage = m_listPage;
    for (size_t index = static_cast<size_t>(m_listPage) * ARM_LIST_ROWS;
         index < files.size() && page->nCount < ARM_LIST_ROWS; ++index) {
        ARMLISTROW& row = page->rows[page->nCount++];
        row.nIndex = static_cast<int32_t>(index);
        row.nKind = ArmKindOf(files[index]);
        row.bPlaying = static_cast<long long>(index) == Field("file");
        CopyText(row.szName, files[index]);
    }
    Announce(WPARAM_ARMPLAY_LISTPAGE, KVTItem::Record(*page));
}

void CArmPlayDevice::PlayRow(int nRow) {
    // Computed in 64 bits because the stored page can be as large as INT_MAX. The folder is read
    // again for the check, so a row whose file has since gone is refused.
    long long index = static_cast<long long>(m_listPage) * ARM_LIST_ROWS + nRow;
    if (nRow < 0 || nRow >= ARM_LIST_ROWS || index >= static_cast<long long>(Files().size())) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "file", index);
}

void CArmPlayDevice::Seek(long long llSeconds) {
    // The full length is allowed here. This device has no tick that moves on to another file at
    // the end.
    SetOrSay(*this, "elapsed", std::clamp<long long>(llSeconds, 0, kArmFileSeconds));
}

bool CArmPlayDevice::Answer(UINT code, KVTItem& item) {
    // Every answer lists the folder once, so count, name and totals within one item agree. The
    // "file" field may lie past the end if files were removed, so it is compared with the count
    // before it is used as an index.
    std::vector<std::u16string> files = Files();
    int count = static_cast<int>(files.size()), file = static_cast<int>(Field("file"));
    int elapsed = static_cast<int>(Field("elapsed"));
    switch (code) {
    case WPARAM_ARMPLAY_PLAYSTATE:
        item = KVTItem::Record(ARMPLAYSTATE{static_cast<int32_t>(Field("state")), 0, 0, 0});
        return true;
    case WPARAM_ARMPLAY_PLAYINFO: {
        auto info = std::make_unique<ARMPLAYINFO>();
        // The current file counts from 1 in this item, and 0 stands for an empty folder.
        info->nCurFile = count ? file + 1 : 0;
        info->nFileCount = count;
        // The hour can stay 0 because the field ends at 240 seconds, which is sent as 4 minutes
        // and 0 seconds.
        info->tmElapsed = ARMTIME{0, elapsed / 60, elapsed % 60};
        info->tmTotal = ARMTIME{0, kArmFileSeconds / 60, kArmFileSeconds % 60};
        item = KVTItem::Record(*info);
        return true;
    }
    case WPARAM_ARMPLAY_FILENAME:
        item = KVTItem::Text(file < count ? files[static_cast<size_t>(file)] : std::u16string());
        return true;
    case WPARAM_ARMPLAY_PLAYTIME:
        item = KVTItem::Record(ARMTIME{0, elapsed / 60, elapsed % 60});
        return true;
    case WPARAM_ARMPLAY_LISTINFO: {
        ARMLISTINFO info = {};
        info.nCount = count;
        // Counts from 0, so -1 is needed to say that no listed file is current.
        info.nCurrent = file < count ? file : -1;
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_ARMPLAY_LISTSTATE: {
        ARMLISTSTATE state = {};
        // Files of kind 0 are in none of the three totals but do count in the list information, so
        // the totals may add up to less than the number of rows.
        for (const std::u16string& name : files) {
            int kind = ArmKindOf(name);
            if (kind == 2) ++state.nMusic;
            if (kind == 3) ++state.nVideo;
            if (kind == 4) ++state.nPictures;
        }
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_ARMPLAY_MEDIASTATE: {
        ARMMEDIASTATE state = {};
        // Both media flags follow the folder's content: one file of any kind sets them.
        state.byMedia1 = count > 0;
        state.byMedia2 = count > 0 ? 1 : 0;
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_ARMPLAY_PLAYINDEX:
        item = KVTItem::Value(file);
        return true;
    default:
        return false;
    }
}
