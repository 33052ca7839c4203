#include "DeviceMemory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <vector>

#include "DeviceParser.h"
#include "Platform.h"
#include "UnitFile.h"
#include "plat/HostFile.h"

namespace {

// The fields each device keeps: a name, or a name ending in "*" for every
// field named so and numbered ("switch*": switch0, switch1, ...); and those
// an earlier host kept that are a device's state of the moment, never a
// setting: a file's line of one is taken and left out.
struct KeptDevice {
    const char* device;
    std::vector<const char*> fields;
    std::vector<const char*> leftOut = {};
};
const KeptDevice kKept[] = {
    // The system switches (beep, camera, ...), the picture and its mode, the
    // tri-colour light, the clock's switches and form, the steering-wheel
    // keys learned; never a learning under way (its mode).
    {"settings",
     {"switch*", "video*", "videomode", "light*", "lightcolumn", "lightrow", "timeformat", "timeswitch*", "wheelkeys"},
     {"wheelmode"}},
    // Every sound setting (volume, bass, treble, balance, fader, ...), the
    // sound field's extra switch and the spectrum's style.
    {"audio", {"level*", "eq", "balance", "fader", "volume", "extraswitch", "style"}},
    // The band and station last tuned, the stations stored on the presets,
    // the RDS and local-reception switches.
    {"tuner", {"band", "bandnumber", "frequency", "preset*", "af", "ta", "ptyswitch", "local"}},
    // The virtual disc's slots that hold recorded discs; the media player's
    // category.
    {"dvdvirt", {"slots"}},
    // The Wi-Fi networks saved.
    {"wifi", {"saved"}},
    {"armplay", {"category"}},
    // The factory settings' switches.
    {"fsetting", {"toggle*"}},
    // The car's own settings: units, door locks, wipers, lights (the older
    // vehicle pages').
    {"mcu",
     {"airunit", "distunit", "fuelunit", "fahrenheit", "autolock", "daylights", "welcomelight", "wiperlevel",
      "relock", "mirrorfold", "easyentry", "seatmemory", "wipers", "interior", "interiorlevel", "rainsensor",
      "lightsoffon", "unlockon", "relockon", "hornon", "wiperson"}},
    // The car's own settings of the vehicle pages: each setting page's values
    // a key changes (comfort, lights, locks, the units, the driving data's
    // tab, ...), and the comfort electronics' level.
    {"canbus",
     {"doorlock*", "remote*", "esc*", "driver*", "carlight*", "windoor*", "morefunc*", "carset*", "aircond*",
      "engineheat*", "speedwarn*", "driverdata*", "airctrl*", "comfortset*", "mirrorwiper*", "wipers*",
      "caraudio*", "lightset*", "carsetting*", "assist*", "parkalarm*", "driveself*", "timeset*", "units*",
      "cluster*", "tyreset*", "comfortlevel"}},
    // The phones' PINs and switches; the car phone's pairings and volume
    // lines.
    {"bluetooth", {"pin", "autoconnect", "switch2", "switch3", "gain"}},
    {"carphone", {"pin", "settings", "paired", "volume*"}},
    // The rear seat's sources on each output.
    {"rearseat", {"out1", "out2"}},
};

const char kFolder[] = "\\SimDevices";

std::mutex g_mutex;  // one file written at a time
std::atomic<bool> g_restoring{false};  // the devices' fields being set from their files: nothing written
std::atomic<bool> g_toldNotKept{false};  // a file that cannot be written said, once a start of the unit

const KeptDevice* KeptOf(const std::string& device) {
    for (const KeptDevice& kept : kKept)
        if (device == kept.device) return &kept;
    return nullptr;
}

bool IsKept(const KeptDevice& kept, const std::string& field) {
    for (const char* name : kept.fields) {
        const std::string pattern = name;
        if (pattern.back() != '*') {
            if (field == pattern) return true;
            continue;
        }
        const std::string stem = pattern.substr(0, pattern.size() - 1);
        if (field.size() > stem.size() && field.compare(0, stem.size(), stem) == 0 &&
            field.find_first_not_of("0123456789", stem.size()) == std::string::npos)
            return true;
    }
    return false;
}

std::u16string FileOf(const std::string& owner) { return PlatFromUtf8(std::string(kFolder) + "\\" + owner + ".txt"); }


// Whether the unit's folder or file at that path is a link: a host artefact
// that may lead out of the unit root (or nowhere), never read or written
// through.
bool IsLink(const std::u16string& path) {
    struct stat st {};
    return lstat(PlatHostPath(path.c_str()).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The folder a link: nothing is read or written (said once, at the start).
bool FolderIsLink() { return IsLink(PlatFromUtf8(kFolder)); }

// The file's "field=value" lines in order: none when it is missing (quietly);
// none at all when it cannot be taken (said).
std::optional<std::vector<std::pair<std::string, std::string>>> ReadLines(const std::string& owner) {
    const std::u16string path = FileOf(owner);
    if (IsLink(path)) {
        RefuseKept(owner, "it is a link, which is not read through");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> lines;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return lines;
    std::vector<BYTE> bytes;
    if (!PlatReadHostFile(PlatHostPath(path.c_str()), kMostKeptBytes, bytes)) {
        RefuseKept(owner, "not a readable file of at most " + std::to_string(kMostKeptBytes) + " bytes");
        return std::nullopt;
    }
    const std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        if (equals == 0 || equals == std::string::npos || line.find('\0') != std::string::npos) {
            RefuseKept(owner, "line " + std::to_string(number) + " is no field=value");
            return std::nullopt;
        }
        lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return lines;
}

template <class Lines>
std::string FileText(const Lines& lines) {
    std::string text;
    for (const auto& [field, value] : lines) text += field + "=" + value + "\n";
    return text;
}

// Says once a start of the unit that what is set is not kept, naming what
// cannot be written.
void TellNotKept(const std::string& what) {
    if (!g_toldNotKept.exchange(true))
        std::fprintf(stderr,
                     "kvthost: the unit root cannot be written (%s): what is set from now on is lost when the unit "
                     "is switched off\n",
                     what.c_str());
}

void WriteLines(const std::string& owner, const std::vector<std::pair<std::string, std::string>>& lines) {
    const std::string text = FileText(lines);
    if (FolderIsLink()) return;
    CreateDirectoryW(PlatFromUtf8(kFolder).c_str(), nullptr);
    const std::u16string path = FileOf(owner);
    if (!ReplaceFileBytes(path.c_str(), std::vector<BYTE>(text.begin(), text.end())))
        TellNotKept("SimDevices/" + owner + ".txt");
}

// A whole number as the host writes it: digits, with a '-' before a
// negative one, and no blank, '+', leading zero or "-0"; none for anything
// else ("band= 2", "band=+2", "band=007", "band=2 ").
std::optional<long long> Number(const std::string& text) {
    const size_t digits = text.compare(0, 1, "-") == 0 ? 1 : 0;
    if (text.size() == digits || (text[digits] == '0' && (text.size() > 1))) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// False when the device's file is refused.
bool Restore(CKVTSimDevice& device, const KeptDevice& kept) {
    const auto lines = ReadLines(device.Name());
    if (!lines) return false;
    // Every line checked before any is set: a file refused changes nothing.
    std::vector<std::pair<std::string, long long>> values;
    for (const auto& [field, text] : *lines) {
        if (std::find(kept.leftOut.begin(), kept.leftOut.end(), field) != kept.leftOut.end()) continue;
        const std::optional<long long> value = Number(text);
        std::string why;
        if (!IsKept(kept, field))
            why = "the device keeps no field " + field;
        else if (!value)
            why = "field " + field + " holds no number";
        else
            device.TakesField(field, *value, why);
        if (!why.empty()) {
            RefuseKept(device.Name(), why);
            return false;
        }
        values.emplace_back(field, *value);
    }
    for (const auto& [field, value] : values) SetOrSay(device, field.c_str(), value);
    return true;
}

}  // namespace

void RefuseKept(const std::string& owner, const std::string& why) {
    std::fprintf(stderr, "kvthost: SimDevices/%s.txt is refused (%s); %s starts from its defaults\n", owner.c_str(),
                 why.c_str(), owner.c_str());
}

bool SettingsCanBeKept() {
    const std::string folder = PlatHostPath(PlatFromUtf8(kFolder).c_str());
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0) return access(PlatHostPath(u"\\").c_str(), W_OK) == 0;
    return S_ISDIR(st.st_mode) && access(folder.c_str(), W_OK) == 0;
}

bool RestoreDeviceMemory() {
    g_toldNotKept = false;
    if (!FolderIsLink() && !SettingsCanBeKept()) TellNotKept("SimDevices");
    if (FolderIsLink()) {
        std::fprintf(stderr,
                     "kvthost: SimDevices is a link, which is neither read nor written through; the unit starts "
                     "from its defaults and keeps no setting\n");
        return false;
    }
    g_restoring = true;
    bool taken = true;
    for (const KeptDevice& kept : kKept)
        if (std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(kept.device))
            taken = Restore(*device, kept) && taken;
    g_restoring = false;
    return taken;
}

void KeepDeviceField(const char* device, const char* field) {
    const KeptDevice* kept = device && field ? KeptOf(device) : nullptr;
    if (!kept || !IsKept(*kept, field) || g_restoring) return;
    std::shared_ptr<CKVTSimDevice> live = kvtparsers::FindSimDevice(device);
    if (!live) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& name : live->FieldNames()) {
        long long value = 0;
        if (IsKept(*kept, name) && live->GetField(name, value)) lines.emplace_back(name, std::to_string(value));
    }
    WriteLines(device, lines);
}

std::optional<KeptTexts> ReadKeptTexts(const char* owner) {
    if (FolderIsLink()) return std::nullopt;
    const auto lines = ReadLines(owner);
    if (!lines) return std::nullopt;
    return KeptTexts(lines->begin(), lines->end());
}

void WriteKeptTexts(const char* owner, const KeptTexts& texts) {
    std::lock_guard<std::mutex> lock(g_mutex);
    WriteLines(owner, std::vector<std::pair<std::string, std::string>>(texts.begin(), texts.end()));
}

bool FitsKeptFile(const KeptTexts& texts) {
    for (const auto& [field, text] : texts)
        if (text.find_first_of(std::string("\n\0", 2)) != std::string::npos || (!text.empty() && text.back() == '\r'))
            return false;
    return FileText(texts).size() <= kMostKeptBytes;
}
