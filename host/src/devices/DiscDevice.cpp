// The disc player's simulated device (WM_KVTDVDINFO, "disc"): media (item 3:
// 3 a 12-track CD, 1 and 2 a DVD or VCD of 20 chapters, 4 and up a disc of
// files: two folders, then 20 files), state (2, 1 plays: the time ticks every
// second), track (4, 17, 21), elapsed seconds (4), repeat and random (2),
// category (19, 27: a disc of files lists its folders and files in category
// 3, its music files in 0, and has no video or pictures); another disc plays
// from its first track; its keys as their faces show them: 1 play or pause,
// 3 eject (state 6; again, the disc is taken back and plays), 4 the next
// repeat mode, 5 and 6 the previous and next track, 7 stop (state 0, at the
// track's start), 15 shuffle (random on or off), 18 TITLE the first title
// from its start (an ejected disc taken back in); the picture's keys (drawn
// by the video, which the host does not draw) step the player's choice: 9
// subtitle, 10 audio track, 11 angle, 14 JPEG the picture show, 17 zoom, 23
// slow motion; 19-22 choose the category (folders, music, video, pictures;
// one without entries, or the one chosen, says the list state again as it
// stands), 24 and 25 the list page before and after; list pages and row
// clicks (SendData 17, 18) and seeks (13). A disc of files sends the rows of
// its list page shown when a page starts, as the MP3 page waits for them,
// and again from the top in another category.
#include <algorithm>
#include <iterator>
#include <string>

#include "DeviceParser.h"
#include "KVTDvdNewDouble.h"

namespace {

class CDiscDevice final : public CParserDevice {
public:
    CDiscDevice();
    ~CDiscDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The list page (from 0; -1 the one shown last) a page shows: its rows.
    void ListPage(int nPage);
    // What a page gets when it starts: its items, and a disc of files' rows.
    void Start();
    // Plays row 0-5 of the list page shown.
    void PlayRow(int nRow);
    void Seek(long long llSeconds);
    // One second of play.
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;

private:
    bool Files() const;
    int Tracks() const;
    int TrackSeconds() const;
    // The list's entries in the category: a disc of files' folders before
    // its files.
    int Entries() const;
    int Folders() const;
    int ListedTracks() const;
    // The entry played: the current track's (-1 when the category lists no
    // track).
    int PlayedEntry() const;
    std::u16string EntryName(int nIndex) const;
    int EntryFileType(int nIndex) const;
    // The track before (-1) or after (1), round, from its start.
    void StepTrack(int nBy);
    // The next value of a field that steps round its range from its least.
    void StepRound(const char* field, long long least, long long most);
    UINT_PTR m_timer = 0;
    int m_listPage = 0;
};

const int kCdTracks = 12, kDvdChapters = 20;
const int kCdTrackSeconds = 215, kDvdChapterSeconds = 360;
const int kDiscMediaCD = 3, kFirstFileMedia = 4;
const int kFileTypeMp3 = 1, kFileTypeWma = 7, kFileTypeCda = 15, kFileTypeDir = 16, kFileTypeVob = 11;
const int kListBackKey = 24, kListForwardKey = 25;
const int kDiscStopped = 0, kDiscPlaying = 1, kDiscPaused = 2, kDiscEjected = 6;
// The keys of the player's picture choices, each stepping its field round
// its range: what the picture shows, which the unit's video draws.
const struct {
    UINT uKey;
    const char* field;
    long long least, most;
} kPictureKeys[] = {{9, "subtitle", 0, 2}, {10, "audiotrack", 1, 2}, {11, "angle", 1, 3},
                    {14, "slideshow", 0, 1}, {17, "zoom", 0, 3},      {23, "slow", 0, 3}};

// A disc of files: its folders, then one file a track (tracks 1-20).
const char16_t* const kDiscFolders[] = {u"Albums", u"Live"};
const char16_t* const kDiscFiles[] = {
    u"01 Intro.mp3",        u"02 Harbour Lights.mp3", u"03 Sunrise.wma",     u"04 Coastal Road.mp3",
    u"05 Night Drive.mp3",  u"06 Long Way Home.wma",  u"07 Outro.mp3",       u"08 Morning Tide.mp3",
    u"09 Open Water.mp3",   u"10 Lighthouse.wma",     u"11 Salt Air.mp3",    u"12 Northbound.mp3",
    u"13 Quiet Bay.mp3",    u"14 Drifting.wma",       u"15 Last Ferry.mp3",  u"16 Headlands.mp3",
    u"17 Tidewater.mp3",    u"18 Signal Fire.wma",    u"19 Home Port.mp3",   u"20 Encore.mp3"};
static_assert(sizeof(kDiscFiles) / sizeof(kDiscFiles[0]) == kDvdChapters, "a file a track");

bool FilesOf(long long media) { return media >= kFirstFileMedia; }
int TracksOf(long long media) { return media == kDiscMediaCD ? kCdTracks : kDvdChapters; }
int TrackSecondsOf(long long media) { return media == kDiscMediaCD ? kCdTrackSeconds : kDvdChapterSeconds; }

class CDiscParser final : public CKeyParser<CKVTDvdNewDouble, CDiscDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTDvdNewDouble::RequestInfo(uCode, uParam);
        With([&](CDiscDevice& device) {
            if (uCode == WPARAM_DVD_LISTITEM) device.ListPage(-1);
            else if (uCode == WPARAM_DVD_START) device.Start();
            else device.Request(uCode);
        });
        return S_OK;
    }
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTDvdNewDouble::SendData(uCmd, wParam, lParam);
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
    static long long TimeSecondsOf(const DVDTIME& t) {
        return static_cast<long long>(t.nHour) * 3600 + static_cast<long long>(t.nMinute) * 60 + t.nSecond;
    }
};

void CALLBACK DiscTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTDvdNew);
    if (auto* disc = dynamic_cast<CDiscDevice*>(device.get())) disc->Tick();
}

CDiscDevice::CDiscDevice() : CParserDevice("disc", CLSID_KVTDvdNew, WM_KVTDVDINFO, kDvdItems) {
    AddField("media", kDiscMediaCD, 0, 9, {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYINFO, WPARAM_DVD_LISTCOUNT});
    AddField("state", 1, 0, 13, {WPARAM_DVD_PLAYSTATE});
    AddField("track", 1, 1, kDvdChapters, {WPARAM_DVD_PLAYINFO, WPARAM_DVD_FILENAME, WPARAM_DVD_HIGHLIGHT});
    AddField("elapsed", 0, 0, kDvdChapterSeconds, {WPARAM_DVD_PLAYINFO});
    AddField("repeat", 0, 0, 3, {WPARAM_DVD_PLAYSTATE});
    AddField("random", 0, 0, 1, {WPARAM_DVD_PLAYSTATE});
    for (const auto& key : kPictureKeys) AddField(key.field, key.least, key.least, key.most);
    AddField("category", kCategoryFolders, 0, 3,
             {WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY, WPARAM_DVD_HIGHLIGHT});
    m_timer = SetTimer(nullptr, 0, 1000, &DiscTick);
}

CDiscDevice::~CDiscDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CDiscDevice::NewParser() { return NewParserOf<CDiscParser>(*this); }

bool CDiscDevice::Files() const { return FilesOf(Field("media")); }
int CDiscDevice::Tracks() const { return TracksOf(Field("media")); }
int CDiscDevice::TrackSeconds() const { return TrackSecondsOf(Field("media")); }
int CDiscDevice::Folders() const {
    return Files() && Field("category") == kCategoryFolders ? static_cast<int>(std::size(kDiscFolders)) : 0;
}
// A disc of files holds music only: its video and pictures list nothing.
int CDiscDevice::ListedTracks() const {
    const long long category = Field("category");
    return Files() && (category == kCategoryVideo || category == kCategoryPictures) ? 0 : Tracks();
}
int CDiscDevice::Entries() const { return Folders() + ListedTracks(); }
int CDiscDevice::PlayedEntry() const {
    return ListedTracks() ? Folders() + static_cast<int>(Field("track")) - 1 : -1;
}

std::u16string CDiscDevice::EntryName(int nIndex) const {
    if (Files()) return nIndex < Folders() ? kDiscFolders[nIndex] : kDiscFiles[nIndex - Folders()];
    return PlatFromUtf8((Field("media") == kDiscMediaCD ? "Track " : "Chapter ") + std::to_string(nIndex + 1));
}

int CDiscDevice::EntryFileType(int nIndex) const {
    if (!Files()) return Field("media") == kDiscMediaCD ? kFileTypeCda : kFileTypeVob;
    if (nIndex < Folders()) return kFileTypeDir;
    const std::u16string name = kDiscFiles[nIndex - Folders()];
    return name.substr(name.size() - 4) == u".wma" ? kFileTypeWma : kFileTypeMp3;
}

void CDiscDevice::StepTrack(int nBy) {
    const int tracks = Tracks();
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", (Field("track") - 1 + nBy + tracks) % tracks + 1);
}

void CDiscDevice::StepRound(const char* field, long long least, long long most) {
    SetOrSay(*this, field, Field(field) < most ? Field(field) + 1 : least);
}

void CDiscDevice::Key(UINT uKey) {
    const long long state = Field("state");
    for (const auto& key : kPictureKeys)
        if (key.uKey == uKey) StepRound(key.field, key.least, key.most);
    switch (uKey) {
    case 1: SetOrSay(*this, "state", state == kDiscPlaying ? kDiscPaused : kDiscPlaying); break;
    case 3:
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", state == kDiscEjected ? kDiscPlaying : kDiscEjected);
        break;
    case 4: StepRound("repeat", 0, 3); break;
    case 5:
    case 6:
        if (state != kDiscEjected) StepTrack(uKey == 6 ? 1 : -1);
        break;
    case 7:
        if (state == kDiscEjected) break;
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", kDiscStopped);
        break;
    case 15: SetOrSay(*this, "random", !Field("random")); break;
    case 18:  // an ejected disc is taken back in, as play takes it
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "track", 1);
        SetOrSay(*this, "state", kDiscPlaying);
        break;
    case kListBackKey:
        if (m_listPage > 0) ListPage(m_listPage - 1);
        break;
    case kListForwardKey: ListPage(m_listPage + 1); break;
    default: break;
    }
    int category = 0;
    if (!CategoryOfKey(uKey, category)) return;
    if (Files() && category != Field("category") && (category == kCategoryFolders || category == kCategoryMusic))
        SetOrSay(*this, "category", category);
    else
        AskAll(*this, {WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY});
}

void CDiscDevice::Start() {
    AskAll(*this, {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYSTATE, WPARAM_DVD_PLAYINFO, WPARAM_DVD_FILENAME,
                   WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY, WPARAM_DVD_TABPAGE});
    if (Files()) ListPage(-1);
}

void CDiscDevice::ListPage(int nPage) {
    if (nPage < 0) nPage = m_listPage;
    if (nPage * DVD_LIST_ROWS >= Entries()) return;
    m_listPage = nPage;
    for (int index = nPage * DVD_LIST_ROWS; index < std::min(Entries(), (nPage + 1) * DVD_LIST_ROWS); ++index) {
        DVDLISTITEM entry = {};
        entry.nIndex = index;
        entry.nFileType = EntryFileType(index);
        entry.bSelected = index == PlayedEntry();
        CopyText(entry.szName, EntryName(index));
        Announce(WPARAM_DVD_LISTITEM, KVTItem::Record(entry));
    }
    Announce(WPARAM_DVD_LISTPAGE, KVTItem::Value(nPage * DVD_LIST_ROWS));
}

void CDiscDevice::PlayRow(int nRow) {
    int index = m_listPage * DVD_LIST_ROWS + nRow;
    // A folder's row plays nothing.
    if (nRow < 0 || nRow >= DVD_LIST_ROWS || index < Folders() || index >= Entries()) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", index - Folders() + 1);
    Announce(WPARAM_DVD_PLAYINDEX, KVTItem::Value(index));
}

void CDiscDevice::Seek(long long llSeconds) {
    SetOrSay(*this, "elapsed", std::clamp<long long>(llSeconds, 0, TrackSeconds() - 1));
}

void CDiscDevice::Tick() {
    if (Field("state") != 1) return;
    if (Field("elapsed") + 1 < TrackSeconds()) {
        SetOrSay(*this, "elapsed", Field("elapsed") + 1);
        return;
    }
    StepTrack(1);
}

void CDiscDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    // Another category: its list from the top.
    if (field == "category") {
        m_listPage = 0;
        ListPage(0);
    }
    // Another disc: its first track from the start, its list from the top
    // (no track past the disc's own count).
    if (field != "media") return;
    m_listPage = 0;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", 1);
}

// Each answer reads only the fields it shows.
bool CDiscDevice::Answer(UINT code, KVTItem& item) {
    auto track = [this] { return static_cast<int>(Field("track")); };
    switch (code) {
    case WPARAM_DVD_PLAYSTATE: {
        DVDPLAYSTATE state = {static_cast<int32_t>(Field("state")), static_cast<int32_t>(Field("repeat")),
                              static_cast<int32_t>(Field("random")), 0};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_DVD_PLAYINFO: {
        const long long media = Field("media");
        const int tracks = TracksOf(media), total = tracks * TrackSecondsOf(media);
        const int elapsed = static_cast<int>(Field("elapsed"));
        DVDPLAYINFO info = {track(), tracks, {total / 3600, total % 3600 / 60, total % 60},
                            {elapsed / 3600, elapsed % 3600 / 60, elapsed % 60}};
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_DVD_FILENAME:
        item = KVTItem::Text(Files() ? std::u16string(kDiscFiles[track() - 1])
                                     : PlatFromUtf8("Track " + std::to_string(track())));
        return true;
    case WPARAM_DVD_LISTCOUNT: {
        DVDLISTCOUNT count = {Entries(), 0, PlayedEntry()};
        item = KVTItem::Record(count);
        return true;
    }
    case WPARAM_DVD_LISTSTATE: {
        DVDLISTSTATE state = {Files() ? 1 : 0, 1, 0, 0, static_cast<int32_t>(Field("category"))};  // music only
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_DVD_MEDIATYPE:
    case WPARAM_DVD_CATEGORY:
        item = KVTItem::Value(static_cast<LPARAM>(Field(code == WPARAM_DVD_MEDIATYPE ? "media" : "category")));
        return true;
    case WPARAM_DVD_HIGHLIGHT:
    case WPARAM_DVD_PLAYINDEX:
        item = KVTItem::Value(PlayedEntry());
        return true;
    case WPARAM_DVD_TABPAGE:
        item = KVTItem::Value(0);
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeDiscDevice() { return std::make_shared<CDiscDevice>(); }
