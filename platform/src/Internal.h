// Internals shared between the platform's own source files.
#pragma once

#include <string>

#include "plat/Types.h"

namespace platint {

// Reset hooks called by PlatBeginTest / PlatEndTest (Testing.cpp), each owned
// by the file named beside it. They drop all state of their area.
void ResetFiles();     // Files.cpp: open handles, free-space settings
void ResetRegistry();  // Registry.cpp: in-memory registry (reloaded from the new root)
void ResetCom();       // Com.cpp: COM state
void ResetWindows();   // Window.cpp: windows, classes, queues, logs
void ResetTimers();    // Timers.cpp: window and multimedia timers (stops the timer thread)
void ResetGdi();       // gdi/: objects and device contexts

}  // namespace platint
