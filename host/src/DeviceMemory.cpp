#include "DeviceMemory.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "DeviceParser.h"
#include "Platform.h"
#include "UnitFile.h"
#include "plat/HostFile.h"

namespace {

// The fields each device keeps: a name, or a name ending in "*" for every
// field named so and numbered ("switch*": switch0, switch1, ...).
struct KeptDevice {
    const char* device;
    std::vector<const char*> fields;
};
const KeptDevice kKept[] = {
    // The system switches (beep, camera, ...), the picture and its mode, the
    // tri-colour light, the clock's switches and form, the steering-wheel
    // keys learned.
    {"settings",
     {"switch*", "video*", "videomode", "light*", "lightcolumn", "lightrow", "timeformat", "timeswitch*", "wheelkeys",
      "wheelmode"}},
    // Every sound setting (volume, bass, treble, balance, fader, ...), the
    // sound field's extra switch and the spectrum's style.
    {"audio", {"level*", "eq", "balance", "fader", "volume", "extraswitch", "style"}},
    // The band and station last tuned, the RDS and local-reception switches.
    {"tuner", {"band", "bandnumber", "frequency", "af", "ta", "ptyswitch", "local"}},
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
      "relock"}},
    // The car's own settings of the vehicle pages: each setting page's values
    // a key changes (comfort, lights, locks, the units, ...), and the comfort
    // electronics' level.
    {"canbus",
     {"doorlock*", "remote*", "esc*", "driver*", "carlight*", "windoor*", "morefunc*", "carset*", "aircond*",
      "engineheat*", "speedwarn*", "airctrl*", "comfortset*", "mirrorwiper*", "wipers*", "caraudio*", "lightset*",
      "carsetting*", "assist*", "parkalarm*", "driveself*", "timeset*", "units*", "cluster*", "comfortlevel"}},
    // The phones' PINs and switches.
    {"bluetooth", {"pin", "autoconnect", "switch2", "switch3", "gain"}},
    {"carphone", {"pin", "settings"}},
    // The rear seat's sources on each output.
    {"rearseat", {"out1", "out2"}},
};

const char kFolder[] = "\\SimDevices";
// A kept file holds a few short lines: anything larger is no such file.
const size_t kMostBytes = 16 * 1024;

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


// The file's "field=value" lines in order; none when it is missing (quietly)
// or cannot be taken (said).
std::optional<std::vector<std::pair<std::string, std::string>>> ReadLines(const std::string& owner) {
    const std::u16string path = FileOf(owner);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    std::vector<BYTE> bytes;
    if (!PlatReadHostFile(PlatHostPath(path.c_str()), kMostBytes, bytes)) {
        RefuseKept(owner, "not a readable file of at most " + std::to_string(kMostBytes) + " bytes");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> lines;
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

void WriteLines(const std::string& owner, const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string text;
    for (const auto& [field, value] : lines) text += field + "=" + value + "\n";
    CreateDirectoryW(PlatFromUtf8(kFolder).c_str(), nullptr);
    const std::u16string path = FileOf(owner);
    if (!ReplaceFileBytes(path.c_str(), std::vector<BYTE>(text.begin(), text.end())) && !g_toldNotKept.exchange(true))
        std::fprintf(stderr,
                     "kvthost: the unit root cannot be written (SimDevices/%s.txt): what is set from now on is lost "
                     "when the unit is switched off\n",
                     owner.c_str());
}

// A whole number, as written ("-12", "94700"); none for anything else.
std::optional<long long> Number(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    size_t used = 0;
    try {
        const long long value = std::stoll(text, &used, 10);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void Restore(CKVTSimDevice& device, const KeptDevice& kept) {
    const auto lines = ReadLines(device.Name());
    if (!lines) return;
    // Every line checked before any is set: a file refused changes nothing.
    std::vector<std::pair<std::string, long long>> values;
    for (const auto& [field, text] : *lines) {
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
            return;
        }
        values.emplace_back(field, *value);
    }
    for (const auto& [field, value] : values) SetOrSay(device, field.c_str(), value);
}

}  // namespace

void RefuseKept(const std::string& owner, const std::string& why) {
    std::fprintf(stderr, "kvthost: SimDevices/%s.txt is refused (%s); %s starts from its defaults\n", owner.c_str(),
                 why.c_str(), owner.c_str());
}

void RestoreDeviceMemory() {
    g_toldNotKept = false;
    g_restoring = true;
    for (const KeptDevice& kept : kKept)
        if (std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(kept.device)) Restore(*device, kept);
    g_restoring = false;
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
    const auto lines = ReadLines(owner);
    if (!lines) return std::nullopt;
    return KeptTexts(lines->begin(), lines->end());
}

void WriteKeptTexts(const char* owner, const KeptTexts& texts) {
    std::lock_guard<std::mutex> lock(g_mutex);
    WriteLines(owner, std::vector<std::pair<std::string, std::string>>(texts.begin(), texts.end()));
}
