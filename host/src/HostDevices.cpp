#include "HostDevices.h"

#include "CommDevice.h"

void RegisterHostDevices() { kvtparsers::RegisterSimDevice(std::make_shared<CCommDevice>()); }
