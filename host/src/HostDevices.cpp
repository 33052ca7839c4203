#include "HostDevices.h"

#include <memory>

#include "KVTSimDevice.h"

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

#define KVT_DECLARE_MAKER(Name) std::shared_ptr<CKVTSimDevice> Make##Name##Device();
KVT_HOST_DEVICES(KVT_DECLARE_MAKER)

void RegisterHostDevices() {
#define KVT_REGISTER(Name) kvtparsers::RegisterSimDevice(Make##Name##Device());
    KVT_HOST_DEVICES(KVT_REGISTER)
}
