/*
 * Makes the simulated devices, connects them to the host and moves the storage card in and out of
 * the unit. RegisterHostDevices runs the device list through a macro to make and register each
 * one, then restores their kept fields and writes the registry's defaults. A field a device
 * reports comes through TellDeviceReport, which first keeps it on disk and then tells the host's
 * listener; a key comes through TellDeviceKey. The two listeners are shared between threads, each
 * under its own lock, and either may be unset.
 */
#include "HostDevices.h"

#include "DeviceMemory.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "DeviceParser.h"
#include "KVTSimDevice.h"
#include "KVTStorage.h"
#include "plat/File.h"
#include "plat/Testing.h"
#include "plat/Registry.h"
#include "plat/RegistryBatch.h"

// The simulated devices, one file each under devices/, which defines the
// device's maker Make<Name>Device: adding a device is its file and a row here.
#define KVT_HOST_DEVICES(DEVICE) \
    DEVICE(Comm)                 \
    DEVICE(Audio)                \
    DEVICE(Bluetooth)            \
    DEVICE(McuComm)              \
    DEVICE(CarBt)                \
    DEVICE(Wifi)                 \
    DEVICE(RearSeat)             \
    DEVICE(McuUpdate)            \
    DEVICE(Tuner)                \
    DEVICE(SatRadio)             \
    DEVICE(Disc)                 \
    DEVICE(Changer)              \
    DEVICE(DvdVirt)              \
    DEVICE(Ipod)                 \
    DEVICE(Tv)                   \
    DEVICE(ArmPlay)              \
    DEVICE(Aux)                  \
    DEVICE(CanBus)               \
    DEVICE(Radar)                \
    DEVICE(Setting)              \
    DEVICE(Sync)                 \
    DEVICE(Tyre)                 \
    DEVICE(FSetting)

// Turns each name of the list into a declaration: DEVICE(Tuner) gives MakeTunerDevice(). A row
// whose maker is defined nowhere shows up only when linking.
#define KVT_DECLARE_MAKER(Name) std::shared_ptr<CKVTSimDevice> Make##Name##Device();
KVT_HOST_DEVICES(KVT_DECLARE_MAKER)

namespace {

// What the unit's registry holds before any page runs, written when absent:
// the storage card's folder (the storage manager's SDMemory profile) and the
// key the pages' own settings lie under, as "PathKeeper.dll" names it.
void WriteRegistryDefaults() {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) == ERROR_SUCCESS) {
        const std::u16string folder = u"StorageCard";
        // Asked without a buffer, the query only tells whether the value exists, so a folder
        // already named is left alone. The size written counts the closing NUL: 11 characters make
        // 12, or 24 bytes.
        if (RegQueryValueExW(key, u"Folder", nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           static_cast<DWORD>((folder.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\TXRSoftware", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) == ERROR_SUCCESS)
        RegCloseKey(key);
}

// A listener the devices tell, set and told from any thread.
template <class... Args>
class Listener {
public:
    void Set(std::function<void(Args...)> listener) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = std::move(listener);
    }
    // Copies the listener under the lock and calls it after letting go, so a listener may itself
    // call Set or cause another Tell without a deadlock. One replaced meanwhile can still get this
    // last call.
    void Tell(Args... args) {
        std::function<void(Args...)> listener;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            listener = m_listener;
        }
        if (listener) listener(args...);
    }

private:
    std::mutex m_mutex;
    std::function<void(Args...)> m_listener;
};

Listener<const char*, UINT, bool> g_keyListener;
Listener<const char*, const char*, long long> g_reportListener;

}  // namespace

void SetDeviceKeyListener(std::function<void(const char* device, UINT uKey, bool answered)> listener) {
    g_keyListener.Set(std::move(listener));
}

void TellDeviceKey(const char* device, UINT uKey, bool answered) { g_keyListener.Tell(device, uKey, answered); }

void SetDeviceReportListener(std::function<void(const char* device, const char* field, long long value)> listener) {
    g_reportListener.Set(std::move(listener));
}

void TellDeviceReport(const char* device, const char* field, long long value) {
    KeepDeviceField(device, field);
    g_reportListener.Tell(device, field, value);
}

void RegisterHostDevices() {
    plat::RegistryBatch batch;  // the registry file written once, not per class
#define KVT_REGISTER(Name) kvtparsers::RegisterSimDevice(Make##Name##Device());
    // Comes before RestoreDeviceMemory, which finds the devices by name and passes over those not
    // registered.
    KVT_HOST_DEVICES(KVT_REGISTER)
    RestoreDeviceMemory();
    WriteRegistryDefaults();
    OpenDialerProgram();
}

// Taking the card out renames its folder to ".card-out" in the unit root; putting it back renames
// it the other way, so its files are kept.
bool SetCardIn(bool in, std::string& why) {
    namespace fs = std::filesystem;
    const std::u16string folder = StorageCardFolder();
    const std::string card = folder.empty() ? std::string() : PlatHostPath(folder.c_str());
    if (card.empty()) {
        why = "the unit names no storage card folder";
        return false;
    }
    const fs::path held = fs::path(PlatGetRoot()) / ".card-out";
    const fs::path from = in ? held : fs::path(card), to = in ? fs::path(card) : held;
    std::error_code ec;
    // Nothing to move counts as done: the card is already where it was asked to be, and no device
    // is told.
    if (!fs::exists(from, ec)) return true;
    if (fs::exists(to, ec)) {
        why = to.string() + " is in the way";
        return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
        why = "the card's folder cannot be moved: " + ec.message();
        return false;
    }
    // Reached only after a real move. A device that is not registered, or is no CParserDevice,
    // gives null and is passed over.
    for (const char* reader : {"armplay", "disc"})
        if (auto* device = dynamic_cast<CParserDevice*>(kvtparsers::FindSimDevice(reader).get())) device->CardMoved();
    return true;
}
