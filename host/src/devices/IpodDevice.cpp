// The iPod's simulated device (WM_KVTIPODINFO, "ipod"): state (item 2: 1
// playing, 2 paused), track (3, 4, 7), repeat and shuffle (2, each 0 off, 1,
// 2), elapsed seconds (3), mode (32), video (34, its video window shown);
// the rows from the list top, a row played. The page's keys: 1 and 4 the
// previous and next track, 2 (MENU) the iPod's menu (8: its eight browse
// entries; a row chosen there brings the songs back), 5 play or pause, 6
// repeat and 7 shuffle each to its next mode, 8 (VIDEO) its video window
// shown or taken down; with no iPod (state 4) no key does anything. While
// it plays (state 1) the elapsed time ticks every second, and the next song
// follows the end of one.
#include <algorithm>

#include "DeviceParser.h"
#include "KVTIpodDouble.h"
#include "plat/Gdi.h"

namespace {

// A record sleeve whose colour follows the track: a ground shaded from
// light at the top to dark, the record with its grooves, its label in the
// sleeve's colour and the hole.
void PaintCover(HDC hdc, int nSide, int nTrack) {
    const COLORREF kColours[] = {RGB(224, 72, 40), RGB(40, 120, 224), RGB(56, 168, 88), RGB(208, 160, 40)};
    const COLORREF colour = kColours[nTrack % 4];
    const int cx = nSide / 2, cy = nSide / 2, radius = nSide * 2 / 5;
    for (int y = 0; y < nSide; ++y) {
        const int shade = 255 - 128 * y / nSide;
        plat::FillSolid(hdc, RECT{0, y, nSide, y + 1},
                        RGB(GetRValue(colour) * shade / 255, GetGValue(colour) * shade / 255,
                            GetBValue(colour) * shade / 255));
        // Rings from the rim inwards: the record's grooves, the label, the hole.
        const struct {
            int radius;
            COLORREF colour;
        } kRings[] = {{radius, RGB(16, 16, 20)},      {radius * 9 / 10, RGB(40, 40, 46)},
                      {radius * 8 / 10, RGB(16, 16, 20)}, {radius * 6 / 10, RGB(40, 40, 46)},
                      {radius * 5 / 10, RGB(16, 16, 20)}, {radius * 4 / 10, colour},
                      {radius / 10, RGB(16, 16, 20)}};
        for (const auto& ring : kRings) {
            const int dy = y - cy;
            if (dy * dy >= ring.radius * ring.radius) continue;
            int dx = 0;
            while ((dx + 1) * (dx + 1) + dy * dy < ring.radius * ring.radius) ++dx;
            plat::FillSolid(hdc, RECT{cx - dx, y, cx + dx + 1, y + 1}, ring.colour);
        }
    }
}

class CIpodDevice final : public CParserDevice {
public:
    CIpodDevice();
    ~CIpodDevice() override;
    CIpodDevice(const CIpodDevice&) = delete;
    CIpodDevice& operator=(const CIpodDevice&) = delete;
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The song before (-1) or after (1), round, from its start.
    void StepSong(int nBy);
    void SetRows(int nRows);
    // The rows from nTop on, as many as a list page shows.
    void SendRows(int nTop);
    // The iPod's menu in place of the songs.
    void SendMenu();
    void PlayRow(int nRow);
    void PlayTrack(int nTrack);
    void Command(UINT uCmd, int nValue);
    void Tick();

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    int m_rows = 6, m_top = 0;
    bool m_menu = false;  // the list shows the menu
    UINT_PTR m_timer = 0;
    // The artwork handed over with WPARAM_IPOD_ARTWORK: the device's own,
    // painted once for each track it shows.
    HBITMAP m_artwork = nullptr;
    int m_artworkTrack = 0;  // the track it shows, 0 before the first
};

struct Song {
    const char16_t* title;
    const char16_t* artist;
    const char16_t* album;
    int seconds;
};
const Song kSongs[] = {
    {u"Open Road", u"The Drivers", u"Miles", 214},      {u"City Lights", u"Neon Bay", u"After Dark", 187},
    {u"Slow River", u"Ana Vale", u"Currents", 251},     {u"Tailwind", u"The Drivers", u"Miles", 199},
    {u"Northbound", u"Kestrel", u"Compass", 233},       {u"Paper Moon", u"Neon Bay", u"After Dark", 176},
    {u"Last Exit", u"Kestrel", u"Compass", 268},        {u"Homecoming", u"Ana Vale", u"Currents", 205},
};
const int kSongCount = sizeof(kSongs) / sizeof(kSongs[0]);

// The menu's entries: texts 1-8 of the page's language file.
const int kMenuEntries = 8;
enum emIpodKey : UINT {
    kIpodPrevious = 1, kIpodMenu = 2, kIpodNext = 4, kIpodPlayPause = 5, kIpodRepeat = 6, kIpodShuffle = 7, kIpodVideo = 8
};
enum emIpodState { kIpodPlaying = 1, kIpodPaused = 2, kIpodNone = 4 };

class CIpodParser final : public CKeyParser<CKVTIPodNewDouble, CIpodDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode) override {
        CKVTIPodNewDouble::RequestInfo(uCode);
        With([&](CIpodDevice& device) {
            if (uCode == WPARAM_IPOD_LISTITEM) device.SendRows(-1);
            else if (uCode != WPARAM_IPOD_ALLITEMS) device.Request(uCode);
            else {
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

void CALLBACK IpodTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTIPodNew);
    if (auto* ipod = dynamic_cast<CIpodDevice*>(device.get())) ipod->Tick();
}

CIpodDevice::CIpodDevice() : CParserDevice("ipod", CLSID_KVTIPodNew, WM_KVTIPODINFO, kIpodItems) {
    AddField("state", 1, 0, 255, {WPARAM_IPOD_PLAYSTATE});
    AddField("track", 1, 1, kSongCount, {WPARAM_IPOD_PLAYINFO, WPARAM_IPOD_TRACKTEXT, WPARAM_IPOD_PLAYROW, WPARAM_IPOD_ARTWORK});
    AddField("repeat", 0, 0, 2, {WPARAM_IPOD_PLAYSTATE});
    AddField("shuffle", 0, 0, 2, {WPARAM_IPOD_PLAYSTATE});
    AddField("elapsed", 0, 0, 999, {WPARAM_IPOD_PLAYINFO});
    AddField("mode", 1, 0, 255, {WPARAM_IPOD_MODE});
    AddField("video", 0, 0, 1, {WPARAM_IPOD_VIDEOWINDOW});
    m_timer = SetTimer(nullptr, 0, 1000, &IpodTick);
}

CIpodDevice::~CIpodDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
    if (m_artwork) DeleteObject(m_artwork);
}

IUnknown* CIpodDevice::NewParser() { return NewParserOf<CIpodParser>(*this); }

// The page's keys, by the iPod's state: each does what its face says while
// an iPod is there (any state but 4), nothing without one (the page says
// "No iPod").
void CIpodDevice::Key(UINT uKey) {
    if (Field("state") == kIpodNone) {
        NKDbgPrintfW(u"KVTHost: device ipod: key %u does nothing: no iPod\r\n", uKey);
        return;
    }
    switch (uKey) {
    case kIpodPrevious:
    case kIpodNext: StepSong(uKey == kIpodNext ? 1 : -1); break;
    case kIpodMenu: SendMenu(); break;
    case kIpodPlayPause: SetOrSay(*this, "state", Field("state") == kIpodPlaying ? kIpodPaused : kIpodPlaying); break;
    case kIpodRepeat: SetOrSay(*this, "repeat", (Field("repeat") + 1) % 3); break;
    case kIpodShuffle: SetOrSay(*this, "shuffle", (Field("shuffle") + 1) % 3); break;
    case kIpodVideo: SetOrSay(*this, "video", !Field("video")); break;
    default: NKDbgPrintfW(u"KVTHost: device ipod: key %u does nothing: the page has no such key\r\n", uKey); break;
    }
}

void CIpodDevice::StepSong(int nBy) {
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", (Field("track") - 1 + nBy + kSongCount) % kSongCount + 1);
}

void CIpodDevice::SendMenu() {
    m_menu = true;
    IPODMENU menu = {};
    menu.nKind = 1;
    menu.nCount = kMenuEntries;
    menu.nCurrent = kMenuEntries;  // none marked
    for (int i = 0; i < kMenuEntries; ++i) menu.nTexts[i] = i + 1;
    Announce(WPARAM_IPOD_MENU, KVTItem::Record(menu));
}

void CIpodDevice::Tick() {
    if (Field("state") != 1) return;
    if (Field("elapsed") + 1 < kSongs[Field("track") - 1].seconds) SetOrSay(*this, "elapsed", Field("elapsed") + 1);
    else StepSong(1);  // the next song
}

void CIpodDevice::SetRows(int nRows) { m_rows = std::clamp(nRows, 1, kSongCount); }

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

void CIpodDevice::PlayRow(int nRow) {
    if (m_menu) {
        // An entry of the menu: its songs, from the top.
        m_menu = false;
        Request(WPARAM_IPOD_LISTSIZE);
        SendRows(0);
        return;
    }
    if (nRow >= 0 && m_top + nRow < kSongCount) PlayTrack(m_top + nRow + 1);
}

void CIpodDevice::PlayTrack(int nTrack) {
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "track", nTrack);
}

void CIpodDevice::Command(UINT uCmd, int nValue) {
    if (uCmd == IPODCMD_SEEK) SetOrSay(*this, "elapsed", std::clamp(nValue, 0, kSongs[Field("track") - 1].seconds));
    if (uCmd == IPODCMD_NUMBER && nValue >= 1 && nValue <= kSongCount) PlayTrack(nValue);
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
        int32_t row = static_cast<int32_t>(Field("track")) - 1;
        item = KVTItem::Record(row);
        return true;
    }
    case WPARAM_IPOD_MODE:
    case WPARAM_IPOD_VIDEOWINDOW:
        item = KVTItem::Value(static_cast<LPARAM>(Field(code == WPARAM_IPOD_MODE ? "mode" : "video")));
        return true;
    case WPARAM_IPOD_ARTWORK: {
        const int kSide = 120;
        void* bits = nullptr;
        if (!m_artwork) m_artwork = PlatCreateDib16(kSide, kSide, &bits);
        if (!m_artwork) return false;
        const int track = static_cast<int>(Field("track"));
        if (track != m_artworkTrack) {
            plat::MemoryDc dc(m_artwork);
            PaintCover(dc.Get(), kSide, track);
            m_artworkTrack = track;
        }
        item = KVTItem::Value(reinterpret_cast<LPARAM>(m_artwork));
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeIpodDevice() { return std::make_shared<CIpodDevice>(); }
