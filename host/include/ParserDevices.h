// The simulated devices of the parsers that the status bar and the overlays
// read: each makes parser objects of its class (typed recording doubles that
// also forward requests and settings to the device) and answers with its
// message. Script-visible fields (docs/formats.md):
//   audio:     levelN (items 0-17; for 5, 12, 13 and 14 eq, balance, fader
//              and volume; SetValue sets them too), maxvolume (224, byte 2),
//              source (225-228), spectrum (223), pagelines (229), style (230)
//   bluetooth: state (2), level (48), level2 (49)
//   mcu:       temperature in tenths of a degree (546; 2550 = no reading),
//              fahrenheit (546); the car's player: usbstate (8), usbdevice
//              (8), usbtrack (9-11), usbtime (10, seconds), usbkeys (523, a
//              bit per key)
//   carphone:  link (1280, byte 0), state (512, byte 0), levela (512,
//              byte 6), levelb (512, byte 5)
//   wifi:      card (1), connected (2)
//   rearseat:  sources (3, the mask), second (3, byte 8), out1 and out2 (2)
//   mcuupdate: status (16), targets (254)
//   aux:       status (2, the work status), input (3, the active input)
#pragma once

#include <memory>
#include <string>

#include "KVTSimDevice.h"

// A device whose parser objects reach it while it lives.
class CParserDevice : public CKVTSimDevice, public std::enable_shared_from_this<CParserDevice> {
public:
    using CKVTSimDevice::CKVTSimDevice;
};

class CAudioDevice final : public CParserDevice {
public:
    CAudioDevice();
    IUnknown* NewParser() override;
    // The field of sound setting 0-17.
    static std::string SettingField(UINT uSetting);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CBluetoothDevice final : public CParserDevice {
public:
    CBluetoothDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CMcuCommDevice final : public CParserDevice {
public:
    CMcuCommDevice();
    IUnknown* NewParser() override;
    // A key of the car's player pressed.
    void CarKey(UINT uKey);

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CCarBtDevice final : public CParserDevice {
public:
    CCarBtDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CWifiDevice final : public CParserDevice {
public:
    CWifiDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CRearSeatDevice final : public CParserDevice {
public:
    CRearSeatDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CMcuUpdateDevice final : public CParserDevice {
public:
    CMcuUpdateDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};

class CAuxDevice final : public CParserDevice {
public:
    CAuxDevice();
    IUnknown* NewParser() override;

protected:
    bool Answer(UINT code, KVTItem& item) override;
};
