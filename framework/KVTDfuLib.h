// The Bluetooth module's firmware loader "dfu_lib.dll": an outside library
// that the Bluetooth-module update page loads by name and whose entry points
// it looks up by name (each may be missing). The texts are UTF-16 strings.
#pragma once

#include "Platform.h"

#define KVT_DFU_DLL u"dfu_lib.dll"

extern "C" {

// Writes the firmware file through the serial port ("COM3:"), blocking until
// done: 0 when the update succeeded, any other value when it failed. The page
// passes 115200, 115200, 1024 and 2 for the four settings.
typedef int (*PFN_BtDFU)(LPCWSTR lpszPort, LPCWSTR lpszFile, int nBaudRate, int nDfuBaudRate, int nBlockSize,
                         int nMode);
// The running update's progress in percent (100: done); may be called from
// another thread while BtDFU runs.
typedef int (*PFN_GetProgress)();
// Why the last BtDFU failed: its stage, event, error code and advanced
// error code.
typedef void (*PFN_GetDFUError)(int* pnStage, int* pnEvent, int* pnErrCode, int* pnAdvErrCode);

int BtDFU(LPCWSTR lpszPort, LPCWSTR lpszFile, int nBaudRate, int nDfuBaudRate, int nBlockSize, int nMode);
int GetProgress();
void GetDFUError(int* pnStage, int* pnEvent, int* pnErrCode, int* pnAdvErrCode);

}  // extern "C"
