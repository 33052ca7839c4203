// The disc player's simulated device (WM_KVTDVDINFO, "disc"): media (item 3:
// 3 a 12-track CD, 1 a DVD of 20 chapters), state (2, 1 plays: the time ticks
// every second), track (4, 17, 21), elapsed seconds (4), repeat and random
// (2), category (27); keys 1 play or pause, 3 and 4 previous and next track;
// list pages and row clicks (SendData 17, 18) and seeks (13).
#include <algorithm>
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
    // Plays row 0-5 of the list page shown.
    void PlayRow(int nRow);
    void Seek(long long llSeconds);
    // One second of play.
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    int Tracks() const;
    int TrackSeconds() const;
    UINT_PTR m_timer = 0;
    int m_listPage = 0;
};

const int kCdTracks = 12, kDvdChapters = 20;
const int kCdTrackSeconds = 215, kDvdChapterSeconds = 360;
const int kDiscMediaCD = 3;
const int kFileTypeCda = 15, kFileTypeVob = 11;

int TracksOf(long long media) { return media == kDiscMediaCD ? kCdTracks : kDvdChapters; }
int TrackSecondsOf(long long media) { return media == kDiscMediaCD ? kCdTrackSeconds : kDvdChapterSeconds; }

class CDiscParser final : public CKeyParser<CKVTDvdNewDouble, CDiscDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTDvdNewDouble::RequestInfo(uCode, uParam);
        With([&](CDiscDevice& device) {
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
    AddField("category", 0, 0, 3, {WPARAM_DVD_CATEGORY});
    m_timer = SetTimer(nullptr, 0, 1000, &DiscTick);
}

CDiscDevice::~CDiscDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

IUnknown* CDiscDevice::NewParser() { return NewParserOf<CDiscParser>(*this); }

int CDiscDevice::Tracks() const { return TracksOf(Field("media")); }
int CDiscDevice::TrackSeconds() const { return TrackSecondsOf(Field("media")); }

void CDiscDevice::Key(UINT uKey) {
    int track = static_cast<int>(Field("track")), tracks = Tracks();
    if (uKey == 1) SetOrSay(*this, "state", Field("state") == 1 ? 2 : 1);
    if (uKey == 3 || uKey == 4) {
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "track", (track - 1 + (uKey == 4 ? 1 : tracks - 1)) % tracks + 1);
    }
}

void CDiscDevice::ListPage(int nPage) {
    if (nPage < 0) nPage = m_listPage;
    if (nPage * DVD_LIST_ROWS >= Tracks()) return;
    m_listPage = nPage;
    bool cd = Field("media") == kDiscMediaCD;
    for (int index = nPage * DVD_LIST_ROWS; index < std::min(Tracks(), (nPage + 1) * DVD_LIST_ROWS); ++index) {
        DVDLISTITEM entry = {};
        entry.nIndex = index;
        entry.nFileType = cd ? kFileTypeCda : kFileTypeVob;
        entry.bSelected = index + 1 == Field("track");
        CopyText(entry.szName, PlatFromUtf8((cd ? "Track " : "Chapter ") + std::to_string(index + 1)));
        Announce(WPARAM_DVD_LISTITEM, KVTItem::Record(entry));
    }
    Announce(WPARAM_DVD_LISTPAGE, KVTItem::Value(nPage * DVD_LIST_ROWS));
}

void CDiscDevice::PlayRow(int nRow) {
    int index = m_listPage * DVD_LIST_ROWS + nRow;
    if (nRow < 0 || nRow >= DVD_LIST_ROWS || index >= Tracks()) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", index + 1);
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
    Key(4);  // the next track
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
        item = KVTItem::Text(PlatFromUtf8("Track " + std::to_string(track())));
        return true;
    case WPARAM_DVD_LISTCOUNT: {
        DVDLISTCOUNT count = {Tracks(), 0, track() - 1};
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
        item = KVTItem::Value(track() - 1);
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
