// The media player's simulated device (WM_KVTARMPLAYINFO, "armplay"): the
// files of "\StorageCard\Media" in name order, those of the category chosen
// (category, items 4, 14, 16, 19, 20: 0 music, 1 video, 2 pictures, 3 the
// folder's every file; keys 19-22 choose folders, music, video, pictures, a
// category without files left as it is) six a list page; state (item 2),
// file (4: its number in the category's list and the list's count, none
// while the list holds it not; 6, 20; 0 the first of the folder), elapsed
// seconds (4 and 13, the records the page shows the time from: it ticks every
// second while state is 1, playing, and the next file follows the last
// second). Its keys as their faces show them: 1 play or pause (states 1 and
// 2; from a stop, with the list page again, which a page clears at the stop),
// 5 and 6 the file before and after in the list of the category (round),
// each from its start, 7 stop (state 0, at the file's start; the list page
// follows each report of a stop, as the page clears its list there), 4 the
// next repeat mode (repeat 0-3; a random mode ends, as the page shows one
// of them), 15 the next random mode (random 0-2). Told
// where its video window lies (a page opening), it reports everything at
// once. The names read are kept while the folder's entries stay the same.
#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DeviceParser.h"
#include "KVTArmPlayDouble.h"
#include "plat/FolderStamp.h"

namespace {

// File names, shared by the device and the reports that read them.
using FileList = std::shared_ptr<const std::vector<std::u16string>>;

class CArmPlayDevice final : public CParserDevice {
public:
    CArmPlayDevice();
    ~CArmPlayDevice() override;
    IUnknown* NewParser() override;
    // One second of play.
    void Tick();
    // Every item and the list page shown.
    void ReportAll();
    void ListPage(int nPage);
    void PlayRow(int nRow);
    void Seek(long long llSeconds);
    void Key(UINT uKey);
    void CardMoved() override { ReportAll(); }

protected:
    bool Answer(UINT code, KVTItem& item) override;
    void FieldSet(const std::string& field, long long value) override;

private:
    // The file names of the media folder in name order (none without it);
    // during a report of everything on this thread, those it began with.
    FileList Files();
    // The list's entries: the indexes in files of those of the category.
    std::vector<size_t> Entries(const std::vector<std::u16string>& files) const;
    // The file before (-1) or after (1) in the list, round, from its start.
    void StepFile(int nBy);
    // The length of the file played (0: no such file).
    int FileSeconds();
    UINT_PTR m_timer = 0;
    int m_listPage = 0;
    std::mutex m_filesMutex;
    FileList m_files;  // as read under the folder's stamp m_filesStamp
    uint64_t m_filesStamp = 0;
};

thread_local const FileList* t_reported = nullptr;  // the files of the report under way
const int kArmStopped = 0, kArmPlaying = 1, kArmPaused = 2;

// Row kinds: 2 music, 3 video, 4 pictures, by the file's extension.
const int kArmKindMusic = 2, kArmKindVideo = 3, kArmKindPictures = 4;
int ArmKindOf(const std::u16string& name) {
    size_t dot = name.rfind(u'.');
    std::string ext;
    if (dot != std::u16string::npos)
        for (char16_t c : name.substr(dot + 1)) ext += static_cast<char>(std::tolower(c < 128 ? c : '?'));
    if (ext == "mp3" || ext == "wma" || ext == "wav" || ext == "ogg") return kArmKindMusic;
    if (ext == "avi" || ext == "mp4" || ext == "mpg" || ext == "wmv") return kArmKindVideo;
    if (ext == "jpg" || ext == "png" || ext == "bmp") return kArmKindPictures;
    return 0;
}

// Whether a file of that kind is listed in the category.
bool InCategory(int kind, long long category) {
    return category == kCategoryFolders || (category == kCategoryMusic && kind == kArmKindMusic) ||
           (category == kCategoryVideo && kind == kArmKindVideo) ||
           (category == kCategoryPictures && kind == kArmKindPictures);
}

// What a key does (the faces of the media player's keys say it).
enum class Does {
    Nothing,
    PlayPause,  // play or pause; from a stop with the list page again
    Repeat,     // the next repeat mode, round; random ends
    Previous,   // the file before in the category's list, round, from its start
    Next,       // the file after
    Stop,       // state 0, at the file's start
    Random,     // the next random mode, round
    Category,   // that category's list from the top; one without files is left
};

// The states a key is answered in; nothing to play: no file of the category
// chosen (no card, or none on it), whatever the state says.
enum Column { kPlaying, kPaused, kStopped, kNothingToPlay, kColumns };

// The media player's keys, by state: what each does; a key without a row
// does nothing.
const struct ArmKey {
    UINT uKey;
    Does does[kColumns];
} kArmKeys[] = {
    {1, {Does::PlayPause, Does::PlayPause, Does::PlayPause, Does::Nothing}},
    {4, {Does::Repeat, Does::Repeat, Does::Repeat, Does::Nothing}},
    {5, {Does::Previous, Does::Previous, Does::Previous, Does::Nothing}},
    {6, {Does::Next, Does::Next, Does::Next, Does::Nothing}},
    {7, {Does::Stop, Does::Stop, Does::Nothing, Does::Nothing}},
    {15, {Does::Random, Does::Random, Does::Random, Does::Nothing}},
    {19, {Does::Category, Does::Category, Does::Category, Does::Category}},
    {20, {Does::Category, Does::Category, Does::Category, Does::Category}},
    {21, {Does::Category, Does::Category, Does::Category, Does::Category}},
    {22, {Does::Category, Does::Category, Does::Category, Does::Category}},
};

// Why a key does nothing in a state (the page says it: "Stop", an empty
// list, "No SD Card").
const char* const kWhyNothing[kColumns] = {"", "", "stopped already, at the file's start", "nothing to play"};

class CArmPlayParser final : public CKeyParser<CKVTArmPlayDouble, CArmPlayDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        CKVTArmPlayDouble::RequestInfo(uCode, uParam);
        With([&](CArmPlayDevice& device) {
            if (uCode == WPARAM_ARMPLAY_LISTPAGE) device.ListPage(-1);
            else if (uCode != WPARAM_ARMPLAY_ALLITEMS) device.Request(uCode);
            else device.ReportAll();
        });
        return S_OK;
    }
    HRESULT SendData(UINT uCmd, WPARAM wParam, LPARAM lParam) override {
        CKVTArmPlayDouble::SendData(uCmd, wParam, lParam);
        const ARMTIME* time = reinterpret_cast<const ARMTIME*>(wParam);
        With([&](CArmPlayDevice& device) {
            // A player told where to show its video reports what it plays.
            if (uCmd == ARMCMD_VIDEORECT) device.ReportAll();
            if (uCmd == ARMCMD_PLAYROW) device.PlayRow(static_cast<int>(wParam));
            if (uCmd == ARMCMD_SEEK && time)
                device.Seek(static_cast<long long>(time->nHour) * 3600 + static_cast<long long>(time->nMinute) * 60 +
                            time->nSecond);
        });
        return S_OK;
    }
    HRESULT RequestListPage(UINT uPage) override {
        CKVTArmPlayDouble::RequestListPage(uPage);
        With([&](CArmPlayDevice& device) { device.ListPage(static_cast<int>(std::min<UINT>(uPage, INT_MAX))); });
        return S_OK;
    }
};

void CALLBACK ArmPlayTick(HWND, UINT, UINT_PTR, DWORD) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(CLSID_KVTArmPlay);
    if (auto* player = dynamic_cast<CArmPlayDevice*>(device.get())) player->Tick();
}

CArmPlayDevice::CArmPlayDevice() : CParserDevice("armplay", CLSID_KVTArmPlay, WM_KVTARMPLAYINFO, kArmPlayItems) {
    AddField("state", 1, 0, 255, {WPARAM_ARMPLAY_PLAYSTATE});
    AddField("file", 0, 0, 9999, {WPARAM_ARMPLAY_PLAYINFO, WPARAM_ARMPLAY_FILENAME, WPARAM_ARMPLAY_PLAYINDEX});
    AddField("elapsed", 0, 0, kLongestMediaFile, {WPARAM_ARMPLAY_PLAYINFO, WPARAM_ARMPLAY_PLAYTIME});
    AddField("category", kCategoryMusic, 0, 3,
             {WPARAM_ARMPLAY_PLAYINFO, WPARAM_ARMPLAY_LISTINFO, WPARAM_ARMPLAY_LISTSTATE, WPARAM_ARMPLAY_PLAYINDEX});
    AddField("repeat", 0, 0, 3, {WPARAM_ARMPLAY_PLAYSTATE});
    AddField("random", 0, 0, 2, {WPARAM_ARMPLAY_PLAYSTATE});
    m_timer = SetTimer(nullptr, 0, 1000, &ArmPlayTick);
}

CArmPlayDevice::~CArmPlayDevice() {
    if (m_timer) KillTimer(nullptr, m_timer);
}

// The time ticks only while a file plays.
void CArmPlayDevice::Tick() {
    if (Field("state") != kArmPlaying || Entries(*Files()).empty()) return;
    if (Field("elapsed") + 1 < FileSeconds()) SetOrSay(*this, "elapsed", Field("elapsed") + 1);
    else StepFile(1);
}

IUnknown* CArmPlayDevice::NewParser() { return NewParserOf<CArmPlayParser>(*this); }

FileList CArmPlayDevice::Files() {
    if (t_reported) return *t_reported;
    const uint64_t stamp = PlatFolderStamp(kCardMediaFolder);
    std::lock_guard<std::mutex> lock(m_filesMutex);
    if (m_files && stamp != 0 && stamp == m_filesStamp) return m_files;
    auto files = std::make_shared<std::vector<std::u16string>>(FileNamesOf(kCardMediaFolder));
    m_files = std::move(files);
    m_filesStamp = stamp;
    return m_files;
}

int CArmPlayDevice::FileSeconds() {
    const FileList list = Files();
    const size_t file = static_cast<size_t>(Field("file"));
    return file < list->size() ? MediaFileSeconds((*list)[file]) : 0;
}

std::vector<size_t> CArmPlayDevice::Entries(const std::vector<std::u16string>& files) const {
    std::vector<size_t> entries;
    const long long category = Field("category");
    for (size_t i = 0; i < files.size(); ++i)
        if (InCategory(ArmKindOf(files[i]), category)) entries.push_back(i);
    return entries;
}

void CArmPlayDevice::StepFile(int nBy) {
    const std::vector<size_t> entries = Entries(*Files());
    if (entries.empty()) return;
    const long long count = static_cast<long long>(entries.size());
    auto at = std::find(entries.begin(), entries.end(), static_cast<size_t>(Field("file")));
    // A file not listed steps to the list's first.
    const long long next = at == entries.end() ? 0 : ((at - entries.begin()) + nBy + count) % count;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "file", static_cast<long long>(entries[static_cast<size_t>(next)]));
}

void CArmPlayDevice::Key(UINT uKey) {
    const FileList list = Files();
    const Column column = Entries(*list).empty() ? kNothingToPlay
                          : Field("state") == kArmPlaying ? kPlaying
                          : Field("state") == kArmPaused  ? kPaused
                                                          : kStopped;
    const auto row = std::find_if(std::begin(kArmKeys), std::end(kArmKeys),
                                  [&](const ArmKey& key) { return key.uKey == uKey; });
    const Does does = row == std::end(kArmKeys) ? Does::Nothing : row->does[column];
    switch (does) {
    case Does::Nothing:
        NKDbgPrintfW(u"KVTHost: device armplay: key %u does nothing: %S\r\n", uKey,
                     row == std::end(kArmKeys) ? "the player has no such key" : kWhyNothing[column]);
        return;
    case Does::PlayPause:
        SetOrSay(*this, "state", Field("state") == kArmPlaying ? kArmPaused : kArmPlaying);
        // Stopped, the page cleared its list: it gets the list page again.
        if (column == kStopped) ListPage(-1);
        return;
    case Does::Repeat:
        // The player shows one mode, random over repeat: a repeat chosen
        // ends random, so that it shows.
        if (Field("random")) SetOrSay(*this, "random", 0);
        SetOrSay(*this, "repeat", (Field("repeat") + 1) % 4);
        return;
    case Does::Previous: StepFile(-1); return;
    case Does::Next: StepFile(1); return;
    case Does::Stop:
        SetOrSay(*this, "elapsed", 0);
        SetOrSay(*this, "state", kArmStopped);
        return;
    case Does::Random: SetOrSay(*this, "random", (Field("random") + 1) % 3); return;
    case Does::Category: {
        int category = 0;
        CategoryOfKey(uKey, category);
        const std::vector<std::u16string>& files = *list;
        if (category != Field("category") && std::any_of(files.begin(), files.end(), [&](const std::u16string& name) {
                return InCategory(ArmKindOf(name), category);
            }))
            SetOrSay(*this, "category", category);
        return;
    }
    }
}

// Another category: its list from the top. The page clears its list at
// each report of a stop: the list page follows such a report.
void CArmPlayDevice::FieldSet(const std::string& field, long long value) {
    CParserDevice::FieldSet(field, value);
    if (field == "category") ListPage(0);
    else if ((field == "state" || field == "repeat" || field == "random") && Field("state") == kArmStopped) ListPage(-1);
}

void CArmPlayDevice::ReportAll() {
    // The folder is read once for the whole report.
    const FileList files = Files();
    t_reported = &files;
    AskAll(*this, {WPARAM_ARMPLAY_MEDIASTATE, WPARAM_ARMPLAY_PLAYSTATE, WPARAM_ARMPLAY_PLAYINFO, WPARAM_ARMPLAY_FILENAME,
                   WPARAM_ARMPLAY_LISTINFO, WPARAM_ARMPLAY_LISTSTATE});
    ListPage(-1);
    t_reported = nullptr;
}

void CArmPlayDevice::ListPage(int nPage) {
    if (nPage >= 0) m_listPage = nPage;
    const FileList list = Files();
    const std::vector<std::u16string>& files = *list;
    const std::vector<size_t> entries = Entries(files);
    auto page = std::make_unique<ARMLISTPAGE>();
    page->nPage = m_listPage;
    for (size_t index = static_cast<size_t>(m_listPage) * ARM_LIST_ROWS;
         index < entries.size() && page->nCount < ARM_LIST_ROWS; ++index) {
        ARMLISTROW& row = page->rows[page->nCount++];
        const std::u16string& name = files[entries[index]];
        row.nIndex = static_cast<int32_t>(index);
        row.nKind = ArmKindOf(name);
        row.bPlaying = static_cast<long long>(entries[index]) == Field("file");
        CopyText(row.szName, name);
    }
    Announce(WPARAM_ARMPLAY_LISTPAGE, KVTItem::Record(*page));
}

void CArmPlayDevice::PlayRow(int nRow) {
    long long index = static_cast<long long>(m_listPage) * ARM_LIST_ROWS + nRow;
    const std::vector<size_t> entries = Entries(*Files());
    if (nRow < 0 || nRow >= ARM_LIST_ROWS || index >= static_cast<long long>(entries.size())) return;
    SetOrSay(*this, "elapsed", 0);
    SetOrSay(*this, "file", static_cast<long long>(entries[static_cast<size_t>(index)]));
}

void CArmPlayDevice::Seek(long long llSeconds) {
    SetOrSay(*this, "elapsed", std::clamp<long long>(llSeconds, 0, std::max(FileSeconds() - 1, 0)));
}

bool CArmPlayDevice::Answer(UINT code, KVTItem& item) {
    const FileList list = Files();
    const std::vector<std::u16string>& files = *list;
    int count = static_cast<int>(files.size()), file = static_cast<int>(Field("file"));
    int elapsed = static_cast<int>(Field("elapsed"));
    // The file played as an entry of the list (-1: not listed).
    auto playedEntry = [&](const std::vector<size_t>& entries) {
        auto at = std::find(entries.begin(), entries.end(), static_cast<size_t>(file));
        return at == entries.end() ? -1 : static_cast<int>(at - entries.begin());
    };
    switch (code) {
    case WPARAM_ARMPLAY_PLAYSTATE: {
        // Nothing to play: it stands stopped, whatever it played before.
        const long long state = Entries(files).empty() ? kArmStopped : Field("state");
        item = KVTItem::Record(ARMPLAYSTATE{static_cast<int32_t>(state), static_cast<int32_t>(Field("repeat")),
                                            static_cast<int32_t>(Field("random")), 0});
        return true;
    }
    case WPARAM_ARMPLAY_PLAYINFO: {
        // The file's number in the list of the category and the list's
        // count, as the list shows them (no number: the file is not listed).
        const std::vector<size_t> entries = Entries(files);
        auto info = std::make_unique<ARMPLAYINFO>();
        info->nCurFile = playedEntry(entries) + 1;
        info->nFileCount = static_cast<int32_t>(entries.size());
        info->tmElapsed = ARMTIME{0, elapsed / 60, elapsed % 60};
        // Nothing to play: no total.
        const int total = entries.empty() ? 0 : FileSeconds();
        info->tmTotal = ARMTIME{0, total / 60, total % 60};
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
        const std::vector<size_t> entries = Entries(files);
        ARMLISTINFO info = {};
        info.nCount = static_cast<int32_t>(entries.size());
        info.nCurrent = playedEntry(entries);
        item = KVTItem::Record(info);
        return true;
    }
    case WPARAM_ARMPLAY_LISTSTATE: {
        ARMLISTSTATE state = {};
        state.nFolders = count > 0;  // the media folder
        for (const std::u16string& name : files) {
            int kind = ArmKindOf(name);
            if (kind == kArmKindMusic) ++state.nMusic;
            if (kind == kArmKindVideo) ++state.nVideo;
            if (kind == kArmKindPictures) ++state.nPictures;
        }
        state.nCategory = static_cast<int32_t>(Field("category"));
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_ARMPLAY_MEDIASTATE: {
        // The card in its slot is the first sub page's medium, whatever it
        // holds.
        ARMMEDIASTATE state = {};
        state.byMedia1 = CardIn();
        state.byMedia2 = count > 0 ? 1 : 0;
        item = KVTItem::Record(state);
        return true;
    }
    case WPARAM_ARMPLAY_PLAYINDEX:
        item = KVTItem::Value(playedEntry(Entries(files)));
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeArmPlayDevice() { return std::make_shared<CArmPlayDevice>(); }
