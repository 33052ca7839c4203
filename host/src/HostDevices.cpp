#include "HostDevices.h"

#include "CommDevice.h"
#include "MediaDevices.h"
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
    kvtparsers::RegisterSimDevice(std::make_shared<CTunerDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CSatRadioDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CDiscDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CChangerDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CDvdVirtDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CIpodDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CTvDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CArmPlayDevice>());
    kvtparsers::RegisterSimDevice(std::make_shared<CAuxDevice>());
}
