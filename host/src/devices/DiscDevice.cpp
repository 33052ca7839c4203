// The disc player's simulated device (WM_KVTDVDINFO, "disc"). It plays one
// of three sources (source, which the host sets as it shows the disc page's
// mode of that source): 1 the drive, whose medium is media (item 3: 3 a
// 12-track CD, 1 and 2 a DVD or VCD of 20 chapters, 4 and up a disc of files:
// two folders, then 20 files), 2 the storage card (the music files of
// "\StorageCard\Media"; none there while the card is out) and 3 a USB stick
// (its music files). Each track has its own length: the total each play
// information gives (4), the end of a seek and the moment the next track
// follows agree. state (2: 1 plays, the time ticks every second; 6 ejected;
// 10 no medium, so also a source without its card), track (4, 17, 21),
// elapsed seconds (4), repeat and random (2), category (19, 27: a medium of
// files lists its folders and files in category 3, its music files in 0, and
// has no video or pictures; a disc of tracks and no medium offer no
// category); the picture choices of a DVD or VCD (subtitle, audiotrack,
// angle, search, zoom, slow; slideshow of a medium of pictures) each with
// its on-screen note (11); another medium or source plays from its first
// track, with no note. What each key does in each state is the table kDiscKeys (the list
// page of a medium of files follows each report of a stop, as the MP3 page
// clears its list there); list pages
// and row clicks (SendData 17, 18) and seeks (13) are answered. A medium of
// files sends the rows of its list page shown when a page starts, as the MP3
// page waits for them, and again from the top in another category; no medium
// lists nothing.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "DeviceParser.h"
#include "KVTDvdNewDouble.h"

namespace {

// What a key does (the faces of the disc pages' keys say it).
enum class Does {
    Nothing,
    PlayPause,    // play or pause
    Load,         // an ejected disc taken back in: it plays from its start
    Eject,        // the drive's disc out (state 6)
    Repeat,       // the next repeat mode, round
    Previous,     // the track before, round, from its start
    Next,         // the track after, round, from its start
    Stop,         // state 0, at the track's start
    Shuffle,      // random on or off
    Title,        // TITLE: the first title from its start (an ejected disc taken back in)
    Picture,      // a choice of what the picture shows, round, and its on-screen note
    Slides,       // the slide show of a medium of pictures on or off, and its note
    Category,     // that category's list from the top; one without entries says the list state again
    ListBack,     // the list page before
    ListForward,  // the list page after
};

// The states a key is answered in: a medium playing, paused, stopped or
// otherwise in (any state but these two), the drive's disc ejected (6), and
// no medium (10: no disc in the drive, no card in its slot).
enum Column { kMediumIn, kEjected, kNoMedium, kColumns };

// The disc player's keys, by state: what each does; a key without a row
// does nothing (no such key on the player's pages), nor does a picture key
// or TITLE with music (a CD, a medium of files: no picture), nor an eject
// of the card or stick.
const struct DiscKey {
    UINT uKey;
    Does does[kColumns];
} kDiscKeys[] = {
    {1, {Does::PlayPause, Does::Load, Does::Nothing}},
    {3, {Does::Eject, Does::Load, Does::Nothing}},
    {4, {Does::Repeat, Does::Nothing, Does::Nothing}},
    {5, {Does::Previous, Does::Nothing, Does::Nothing}},
    {6, {Does::Next, Does::Nothing, Does::Nothing}},
    {7, {Does::Stop, Does::Nothing, Does::Nothing}},
    {9, {Does::Picture, Does::Nothing, Does::Nothing}},
    {10, {Does::Picture, Does::Nothing, Does::Nothing}},
    {11, {Does::Picture, Does::Nothing, Does::Nothing}},
    {12, {Does::Picture, Does::Nothing, Does::Nothing}},
    {14, {Does::Slides, Does::Nothing, Does::Nothing}},
    {15, {Does::Shuffle, Does::Nothing, Does::Nothing}},
    {17, {Does::Picture, Does::Nothing, Does::Nothing}},
    {18, {Does::Title, Does::Title, Does::Nothing}},
    {19, {Does::Category, Does::Category, Does::Category}},
    {20, {Does::Category, Does::Category, Does::Category}},
    {21, {Does::Category, Does::Category, Does::Category}},
    {22, {Does::Category, Does::Category, Does::Category}},
    {23, {Does::Picture, Does::Nothing, Does::Nothing}},
    {24, {Does::ListBack, Does::ListBack, Does::ListBack}},
    {25, {Does::ListForward, Does::ListForward, Does::ListForward}},
};

// Why a key does nothing in a state (the page's state label says it: "Eject",
// "No Disc", "No SD Card").
const char* const kWhyNothing[kColumns] = {"the player has no such key", "the disc is out of the drive",
                                           "no medium to play"};

// The player's picture choices, each stepping its field round its range,
// and the note the player shows on screen for each value (the video's
// on-screen display; the page shows it beside the medium).
const struct PictureKey {
    UINT uKey;
    const char* field;
    long long least, most;
    std::vector<const char16_t*> notes;  // by value, from the least
} kPictureKeys[] = {
    {9, "subtitle", 0, 2, {u"Subtitle Off", u"Subtitle 1/2", u"Subtitle 2/2"}},
    {10, "audiotrack", 1, 2, {u"Audio 1/2 Dolby D", u"Audio 2/2 Stereo"}},
    {11, "angle", 1, 3, {u"Angle 1/3", u"Angle 2/3", u"Angle 3/3"}},
    {12, "search", 0, 3, {u"Go To Off", u"Go To Title", u"Go To Chapter", u"Go To Time"}},
    {14, "slideshow", 0, 1, {u"Slide Show Off", u"Slide Show On"}},
    {17, "zoom", 0, 3, {u"Zoom Off", u"Zoom x2", u"Zoom x3", u"Zoom x4"}},
    {23, "slow", 0, 3, {u"Slow Off", u"Slow 1/2", u"Slow 1/4", u"Slow 1/8"}},
};

class CDiscDevice final : public CParserDevice {
public:
    CDiscDevice();
    ~CDiscDevice() override;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The list page (from 0; -1 the one shown last) a page shows: its rows.
    void ListPage(int nPage);
    // What a page gets when it starts: its items, and a medium of files' rows.
    void Start();
    // Plays row 0-5 of the list page shown.
    void PlayRow(int nRow);
    void Seek(long long llSeconds);
    // One second of play.
    void Tick();
    // The card taken out or put back: its source reports what it now holds.
    void CardMoved() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;

private:
    // The medium of the source played (its media type) and whether it is there.
    long long Medium() const;
    bool Present() const;
    // The state reported: no medium while the source has none.
    long long State() const;
    Column ColumnOf() const;
    bool Files() const;
    // A DVD or VCD: a medium with a picture (its titles, subtitles, angles).
    bool ShowsPicture() const;
    // A picture CD or a medium of pictures: its slide show.
    bool HoldsPictures() const;
    // The on-screen note of the picture choice made last ("" none).
    std::u16string Note() const;
    // The music files of the card or stick (none for the drive), and whether
    // the card is in its slot, as read when the source or the card last
    // changed.
    const std::vector<std::u16string>& SourceFiles() const { return m_sourceFiles; }
    void ReadSourceFiles();
    int Tracks() const;
    // A card or stick without music files (the drive always has tracks).
    bool NothingToPlay() const { return Tracks() == 0; }
    // The length of a track (from 1) of the medium played, in seconds.
    int TrackSeconds(long long llTrack) const;
    // The list's entries in the category: a medium of files' folders before
    // its files.
    int Entries() const;
    int Folders() const;
    int ListedTracks() const;
    // The entry played: the current track's (-1 when the category lists no
    // track).
    int PlayedEntry() const;
    std::u16string TrackName(int nTrack) const;
    std::u16string EntryName(int nIndex) const;
    int EntryFileType(int nIndex) const;
    void Do(Does does, UINT uKey);
    // The track before (-1) or after (1), round, from its start.
    void StepTrack(int nBy);
    void PlayFrom(long long llTrack);
    // The next value of a field that steps round its range from its least.
    void StepRound(const char* field, long long least, long long most);
    UINT_PTR m_timer = 0;
    int m_listPage = 0;
    const PictureKey* m_noted = nullptr;  // the picture choice made last on this medium
    std::vector<std::u16string> m_sourceFiles;
    bool m_bCardIn = false;
    long long m_source = 1;
    long long m_driveState = 1;  // the drive's state while another source plays
};

const int kCdTracks = 12, kDvdChapters = 20, kMostTracks = 999;
const int kDiscMediaCD = 3, kFirstFileMedia = 4, kMediaMp3 = 4, kMediaPictureCD = 7, kMediaPictures = 8;
const int kFileTypeMp3 = 1, kFileTypeWma = 7, kFileTypeCda = 15, kFileTypeDir = 16, kFileTypeVob = 11;
const long long kSourceDrive = 1, kSourceCard = 2, kSourceStick = 3;
const long long kDiscStopped = 0, kDiscPlaying = 1, kDiscPaused = 2, kDiscEjected = 6, kDiscNone = 10;
// Track lengths: a CD's tracks 3 to 5 minutes, a DVD's chapters 5 to 9, a
// file 2.5 to 5.5; each its own (a track's length is its medium's least and
// a share of the span by its number).
const struct {
    int least, span;
} kCdLengths = {180, 120}, kChapterLengths = {300, 240}, kFileLengths = {150, 180};
const int kLongestTrack = 540;

// A disc of files: its folders, then one file a track (tracks 1-20).
const char16_t* const kDiscFolders[] = {u"Albums", u"Live"};
const char16_t* const kDiscFiles[] = {
    u"01 Intro.mp3",        u"02 Harbour Lights.mp3", u"03 Sunrise.wma",     u"04 Coastal Road.mp3",
    u"05 Night Drive.mp3",  u"06 Long Way Home.wma",  u"07 Outro.mp3",       u"08 Morning Tide.mp3",
    u"09 Open Water.mp3",   u"10 Lighthouse.wma",     u"11 Salt Air.mp3",    u"12 Northbound.mp3",
    u"13 Quiet Bay.mp3",    u"14 Drifting.wma",       u"15 Last Ferry.mp3",  u"16 Headlands.mp3",
    u"17 Tidewater.mp3",    u"18 Signal Fire.wma",    u"19 Home Port.mp3",   u"20 Encore.mp3"};
static_assert(sizeof(kDiscFiles) / sizeof(kDiscFiles[0]) == kDvdChapters, "a file a track");
// The USB stick's music files.
const char16_t* const kStickFiles[] = {u"Blue Hour.mp3",  u"Dashboard Lights.mp3", u"Empty Roads.wma",
                                       u"Gravel.mp3",     u"Midnight Diner.mp3",   u"Overpass.mp3",
                                       u"Tunnel Echo.wma", u"Wide Open.mp3"};

bool IsMusic(const std::u16string& name) {
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) return false;
    const std::u16string ext = name.substr(dot);
    return _wcsicmp(ext.c_str(), u".mp3") == 0 || _wcsicmp(ext.c_str(), u".wma") == 0;
}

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
        With([&](CDiscDevice& device) { device.ListPage(static_cast<int>(std::min<UINT>(uPage, 0xFFFF))); });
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

DVDTIME TimeOf(int nSeconds) { return DVDTIME{nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60}; }

CDiscDevice::CDiscDevice() : CParserDevice("disc", CLSID_KVTDvdNew, WM_KVTDVDINFO, kDvdItems) {
    const std::vector<UINT> everything = {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYSTATE, WPARAM_DVD_PLAYINFO,
                                          WPARAM_DVD_FILENAME,  WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE};
    AddField("source", kSourceDrive, kSourceDrive, kSourceStick, everything);
    AddField("media", kDiscMediaCD, 0, 9,
             {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYINFO, WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE});
    AddField("state", 1, 0, 13, {WPARAM_DVD_PLAYSTATE, WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE});
    AddField("track", 1, 1, kMostTracks, {WPARAM_DVD_PLAYINFO, WPARAM_DVD_FILENAME, WPARAM_DVD_HIGHLIGHT});
    AddField("elapsed", 0, 0, kLongestTrack, {WPARAM_DVD_PLAYINFO});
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

long long CDiscDevice::Medium() const { return Field("source") == kSourceDrive ? Field("media") : kMediaMp3; }

bool CDiscDevice::Present() const { return Field("source") != kSourceCard || m_bCardIn; }

// A card or stick without music files stands stopped: nothing to play.
long long CDiscDevice::State() const {
    if (!Present()) return kDiscNone;
    return NothingToPlay() ? kDiscStopped : Field("state");
}

Column CDiscDevice::ColumnOf() const {
    const long long state = State();
    return state == kDiscNone ? kNoMedium : state == kDiscEjected ? kEjected : kMediumIn;
}

bool CDiscDevice::Files() const { return Medium() >= kFirstFileMedia; }

bool CDiscDevice::ShowsPicture() const { return Medium() < kDiscMediaCD; }

bool CDiscDevice::HoldsPictures() const { return Medium() == kMediaPictureCD || Medium() == kMediaPictures; }

std::u16string CDiscDevice::Note() const {
    if (!m_noted || ColumnOf() != kMediumIn) return u"";
    const size_t value = static_cast<size_t>(Field(m_noted->field) - m_noted->least);
    return value < m_noted->notes.size() ? m_noted->notes[value] : u"";
}

void CDiscDevice::ReadSourceFiles() {
    m_bCardIn = CardIn();
    std::vector<std::u16string> files;
    if (Field("source") == kSourceStick) files.assign(std::begin(kStickFiles), std::end(kStickFiles));
    if (Field("source") == kSourceCard && Present()) files = FileNamesOf(kCardMediaFolder);
    files.erase(std::remove_if(files.begin(), files.end(), [](const std::u16string& name) { return !IsMusic(name); }),
                files.end());
    m_sourceFiles = std::move(files);
}

int CDiscDevice::Tracks() const {
    if (Field("source") != kSourceDrive) return static_cast<int>(SourceFiles().size());
    return Medium() == kDiscMediaCD ? kCdTracks : kDvdChapters;
}

int CDiscDevice::TrackSeconds(long long llTrack) const {
    // A file of the card or stick is as long as wherever else it plays.
    const std::vector<std::u16string>& files = SourceFiles();
    if (Field("source") != kSourceDrive)
        return llTrack >= 1 && llTrack <= static_cast<long long>(files.size())
                   ? MediaFileSeconds(files[static_cast<size_t>(llTrack - 1)])
                   : 0;
    const auto lengths = Files() ? kFileLengths : Medium() == kDiscMediaCD ? kCdLengths : kChapterLengths;
    return lengths.least + static_cast<int>(llTrack * 37 % lengths.span);
}

int CDiscDevice::Folders() const {
    const bool folders = Field("source") == kSourceDrive && Files() && Field("category") == kCategoryFolders;
    return folders && State() != kDiscNone ? static_cast<int>(std::size(kDiscFolders)) : 0;
}

// A medium of files holds music only: its video and pictures list nothing;
// no medium lists nothing.
int CDiscDevice::ListedTracks() const {
    const long long category = Field("category");
    if (State() == kDiscNone || (Files() && (category == kCategoryVideo || category == kCategoryPictures))) return 0;
    return Tracks();
}

int CDiscDevice::Entries() const { return Folders() + ListedTracks(); }

int CDiscDevice::PlayedEntry() const {
    return ListedTracks() ? Folders() + static_cast<int>(Field("track")) - 1 : -1;
}

std::u16string CDiscDevice::TrackName(int nTrack) const {
    if (Field("source") != kSourceDrive) {
        const std::vector<std::u16string>& files = SourceFiles();
        return nTrack >= 1 && nTrack <= static_cast<int>(files.size()) ? files[static_cast<size_t>(nTrack - 1)] : u"";
    }
    if (Files()) return nTrack >= 1 && nTrack <= kDvdChapters ? kDiscFiles[nTrack - 1] : u"";
    return PlatFromUtf8((Medium() == kDiscMediaCD ? "Track " : "Chapter ") + std::to_string(nTrack));
}

std::u16string CDiscDevice::EntryName(int nIndex) const {
    return nIndex < Folders() ? kDiscFolders[nIndex] : TrackName(nIndex - Folders() + 1);
}

int CDiscDevice::EntryFileType(int nIndex) const {
    if (!Files()) return Medium() == kDiscMediaCD ? kFileTypeCda : kFileTypeVob;
    if (nIndex < Folders()) return kFileTypeDir;
    const std::u16string name = EntryName(nIndex);
    return name.size() > 4 && _wcsicmp(name.substr(name.size() - 4).c_str(), u".wma") == 0 ? kFileTypeWma
                                                                                               : kFileTypeMp3;
}

void CDiscDevice::PlayFrom(long long llTrack) {
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", llTrack);
}

void CDiscDevice::StepTrack(int nBy) {
    const int tracks = Tracks();
    if (tracks > 0) PlayFrom((Field("track") - 1 + nBy + tracks) % tracks + 1);
}

void CDiscDevice::StepRound(const char* field, long long least, long long most) {
    SetOrSay(*this, field, Field(field) < most ? Field(field) + 1 : least);
}

void CDiscDevice::Key(UINT uKey) {
    const Column column = ColumnOf();
    const auto row = std::find_if(std::begin(kDiscKeys), std::end(kDiscKeys),
                                  [&](const DiscKey& key) { return key.uKey == uKey; });
    const Does does = row == std::end(kDiscKeys) ? Does::Nothing : row->does[column];
    if (does == Does::Nothing)
        NKDbgPrintfW(u"KVTHost: device disc: key %u does nothing: %S\r\n", uKey,
                     kWhyNothing[row == std::end(kDiscKeys) ? kMediumIn : column]);
    else if (does == Does::Eject && Field("source") != kSourceDrive)
        NKDbgPrintfW(u"KVTHost: device disc: key %u does nothing: a card or stick is taken out by hand\r\n", uKey);
    else if (column == kMediumIn && NothingToPlay() && does != Does::Category && does != Does::ListBack &&
             does != Does::ListForward)
        NKDbgPrintfW(u"KVTHost: device disc: key %u does nothing: no music file to play\r\n", uKey);
    else if ((does == Does::Picture || does == Does::Title) && !ShowsPicture())
        NKDbgPrintfW(u"KVTHost: device disc: key %u does nothing: music shows no picture\r\n", uKey);
    else if (does == Does::Slides && !HoldsPictures())
        NKDbgPrintfW(u"KVTHost: device disc: key %u does nothing: the medium holds no pictures\r\n", uKey);
    else Do(does, uKey);
}

void CDiscDevice::Do(Does does, UINT uKey) {
    switch (does) {
    case Does::PlayPause: SetOrSay(*this, "state", Field("state") == kDiscPlaying ? kDiscPaused : kDiscPlaying); break;
    case Does::Load:
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", kDiscPlaying);
        break;
    case Does::Eject:
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", kDiscEjected);
        break;
    case Does::Repeat: StepRound("repeat", 0, 3); break;
    case Does::Previous: StepTrack(-1); break;
    case Does::Next: StepTrack(1); break;
    case Does::Stop:
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", kDiscStopped);
        break;
    case Does::Shuffle: SetOrSay(*this, "random", !Field("random")); break;
    case Does::Title:
        PlayFrom(1);
        SetOrSay(*this, "state", kDiscPlaying);
        break;
    case Does::Picture:
    case Does::Slides:
        for (const auto& key : kPictureKeys)
            if (key.uKey == uKey) StepRound(key.field, key.least, key.most);
        break;
    case Does::Category: {
        int category = 0;
        CategoryOfKey(uKey, category);
        if (Files() && State() != kDiscNone && category != Field("category") &&
            (category == kCategoryFolders || category == kCategoryMusic))
            SetOrSay(*this, "category", category);
        else
            AskAll(*this, {WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY});
        break;
    }
    case Does::ListBack:
        if (m_listPage > 0) ListPage(m_listPage - 1);
        break;
    case Does::ListForward: ListPage(m_listPage + 1); break;
    case Does::Nothing: break;
    }
}

void CDiscDevice::Start() {
    AskAll(*this, {WPARAM_DVD_MEDIATYPE, WPARAM_DVD_PLAYSTATE, WPARAM_DVD_PLAYINFO, WPARAM_DVD_FILENAME,
                   WPARAM_DVD_LISTCOUNT, WPARAM_DVD_LISTSTATE, WPARAM_DVD_CATEGORY, WPARAM_DVD_TABPAGE,
                   WPARAM_DVD_NOTE});
    if (Files()) ListPage(-1);
}

void CDiscDevice::CardMoved() {
    ReadSourceFiles();
    if (Field("source") == kSourceCard) Start();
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
    PlayFrom(index - Folders() + 1);
    Announce(WPARAM_DVD_PLAYINDEX, KVTItem::Value(index));
}

// A seek stays within the track played: its end the track's last second.
void CDiscDevice::Seek(long long llSeconds) {
    if (ColumnOf() != kMediumIn || NothingToPlay()) return;
    SetOrSay(*this, "elapsed", std::clamp<long long>(llSeconds, 0, TrackSeconds(Field("track")) - 1));
}

void CDiscDevice::Tick() {
    if (State() != kDiscPlaying || NothingToPlay()) return;
    if (Field("elapsed") + 1 < TrackSeconds(Field("track"))) SetOrSay(*this, "elapsed", Field("elapsed") + 1);
    else StepTrack(1);
}

void CDiscDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "source") ReadSourceFiles();
    // A picture choice: its note on screen.
    for (const auto& key : kPictureKeys)
        if (field == key.field) {
            m_noted = &key;
            Request(WPARAM_DVD_NOTE);
        }
    // The MP3 page clears its list at each report of a stop: a medium of
    // files' list page follows such a report.
    if ((field == "state" || field == "repeat" || field == "random") && State() == kDiscStopped && Files())
        ListPage(-1);
    // Another category: its list from the top.
    if (field == "category") {
        m_listPage = 0;
        ListPage(0);
    }
    // No track past the medium's own count, no time past the track's end.
    if (field == "track" && Tracks() > 0 && value > Tracks()) SetOrSay(*this, "track", Tracks());
    if ((field == "track" || field == "elapsed") && Field("elapsed") >= TrackSeconds(Field("track")))
        SetOrSay(*this, "elapsed", TrackSeconds(Field("track")) - 1);
    // Another source: the drive keeps its disc's state meanwhile; a card or
    // stick plays.
    if (field == "source" && value != m_source) {
        if (m_source == kSourceDrive) m_driveState = Field("state");
        m_source = value;
        SetOrSay(*this, "state", value == kSourceDrive ? m_driveState : kDiscPlaying);
    }
    // Another disc or source: its first track from the start, its list from
    // the top.
    if (field != "media" && field != "source") return;
    m_listPage = 0;
    PlayFrom(1);
    if (m_noted) {
        m_noted = nullptr;
        Request(WPARAM_DVD_NOTE);
    }
}

// Each answer reads only the fields it shows.
bool CDiscDevice::Answer(UINT code, KVTItem& item) {
    const long long track = Field("track");
    switch (code) {
    case WPARAM_DVD_PLAYSTATE: {
        DVDPLAYSTATE state = {static_cast<int32_t>(State()), static_cast<int32_t>(Field("repeat")),
                              static_cast<int32_t>(Field("random")), 0};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_DVD_PLAYINFO: {
        // The track played, of how many, its own length and the time played.
        const int tracks = ColumnOf() == kNoMedium ? 0 : Tracks();
        const bool playing = tracks > 0;
        DVDPLAYINFO info = {playing ? static_cast<int32_t>(track) : 0, tracks,
                            playing ? TimeOf(TrackSeconds(track)) : DVDTIME{},
                            playing ? TimeOf(static_cast<int>(Field("elapsed"))) : DVDTIME{}};
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_DVD_FILENAME:
        item = KVTItem::Text(ColumnOf() == kNoMedium ? std::u16string() : TrackName(static_cast<int>(track)));
        return true;
    case WPARAM_DVD_LISTCOUNT: {
        DVDLISTCOUNT count = {Entries(), 0, PlayedEntry()};
        item = KVTItem::Record(count);
        return true;
    }
    case WPARAM_DVD_LISTSTATE: {
        // A medium of files holds folders and music only; a disc of tracks
        // and no medium offer no category.
        const int32_t files = Files() && ColumnOf() != kNoMedium ? 1 : 0;
        DVDLISTSTATE state = {files, files, 0, 0, static_cast<int32_t>(Field("category"))};
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_DVD_NOTE: item = KVTItem::Text(Note()); return true;
    case WPARAM_DVD_MEDIATYPE: item = KVTItem::Value(static_cast<LPARAM>(Medium())); return true;
    case WPARAM_DVD_CATEGORY: item = KVTItem::Value(static_cast<LPARAM>(Field("category"))); return true;
    case WPARAM_DVD_HIGHLIGHT:
    case WPARAM_DVD_PLAYINDEX: item = KVTItem::Value(PlayedEntry()); return true;
    case WPARAM_DVD_TABPAGE: item = KVTItem::Value(0); return true;
    default: return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeDiscDevice() { return std::make_shared<CDiscDevice>(); }
