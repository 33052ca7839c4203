// The unit's system interface: everything the plug-ins, control libraries and
// outside components call of the operating system.
#pragma once

#include "plat/Com.h"
#include "plat/Debug.h"
#include "plat/Error.h"
#include "plat/File.h"
#include "plat/Gdi.h"
#include "plat/Module.h"
#include "plat/Registry.h"
#include "plat/Sync.h"
#include "plat/Time.h"
#include "plat/Types.h"
#include "plat/WStr.h"
#include "plat/Window.h"
