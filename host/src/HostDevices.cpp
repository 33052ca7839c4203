#include "HostDevices.h"

#include "CommDevice.h"
#include "ParserDevices.h"

void RegisterHostDevices() {
    kvtparsers::RegisterSimDevice(std::make_shared<CCommDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CAudioDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CBluetoothDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CMcuCommDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CCarBtDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CWifiDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CRearSeatDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CMcuUpdateDevice>());
}
