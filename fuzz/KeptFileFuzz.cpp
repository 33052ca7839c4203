// The files the devices and the processor keep ("\SimDevices\<owner>.txt"):
// a file of any bytes is taken or refused safely at the start (refused, it
// changes nothing), and what a device or the processor then keeps is taken
// at the next start and reads back the same. An input is a byte
// choosing the owner, then the file's bytes.
#include <iterator>
#include <map>
#include <string>

#include "DeviceMemory.h"
#include "FuzzWorld.h"
#include "HostDevices.h"
#include "KVTPageKit.h"
#include "KVTSimDevice.h"
#include "plat/WStr.h"

namespace {

// Each owner with a field it keeps (one whose change writes its file).
const struct {
    const char* owner;
    const char* field;
} kOwners[] = {
    {"settings", "videomode"}, {"audio", "volume"},    {"tuner", "band"},         {"dvdvirt", "slots"},
    {"wifi", "saved"},         {"armplay", "category"}, {"fsetting", "toggle0"},   {"mcu", "distunit"},
    {"canbus", "comfortlevel"}, {"bluetooth", "pin"},   {"carphone", "pin"},       {"rearseat", "out1"},
    {"processor", nullptr},
};

using Fields = std::map<std::string, long long>;

Fields FieldsOf(const CKVTSimDevice& device) {
    Fields fields;
    for (const std::string& name : device.FieldNames()) device.GetField(name, fields[name]);
    return fields;
}

void Devices() {
    static CKVTPageKit* kit = [] {
        auto* made = new CKVTPageKit();
        RegisterHostDevices();
        return made;
    }();
    (void)kit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    Devices();
    FuzzInput in(data, size);
    const auto& owner = kOwners[in.Byte() % std::size(kOwners)];
    CreateDirectoryW(u"\\SimDevices", nullptr);
    WriteFreshFile(PlatFromUtf8(std::string("\\SimDevices\\") + owner.owner + ".txt").c_str(), in.Rest());

    if (!owner.field) {
        const std::optional<KeptTexts> texts = ReadKeptTexts(owner.owner);
        if (!texts || !FitsKeptFile(*texts)) return 0;
        WriteKeptTexts(owner.owner, *texts);
        FuzzCheck(ReadKeptTexts(owner.owner) == texts, "the texts kept read back the same");
        return 0;
    }
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(owner.owner);
    FuzzCheck(device != nullptr, "the device is registered");
    const Fields before = FieldsOf(*device);
    if (!RestoreDeviceMemory()) FuzzCheck(FieldsOf(*device) == before, "a file refused changes nothing");
    const Fields taken = FieldsOf(*device);
    // A change of a kept field writes the file whole; the next start takes it.
    KeepDeviceField(owner.owner, owner.field);
    FuzzCheck(RestoreDeviceMemory(), "what the devices keep is taken at the next start");
    FuzzCheck(FieldsOf(*device) == taken, "what the device keeps reads back the same");
    return 0;
}
