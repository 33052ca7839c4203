// The firmware loader's double "dfu_lib.dll" (DfuLibDouble.h).
#include "DfuLibDouble.h"

namespace {

// Shared by the exports below, so what the test sets through DfuDoubleState's pointer is what the
// loader's caller gets.
CDfuDoubleState g_state;

}  // namespace

// The pointer is good only while this module stays loaded.
KVT_EXPORT CDfuDoubleState* DfuDoubleState() { return &g_state; }

#ifndef DFU_DOUBLE_NO_BTDFU
KVT_EXPORT int BtDFU(LPCWSTR lpszPort, LPCWSTR lpszFile, int nBaudRate, int nDfuBaudRate, int nBlockSize, int nMode) {
    return g_state.BtDFU(lpszPort, lpszFile, nBaudRate, nDfuBaudRate, nBlockSize, nMode);
}
#endif

// Takes no lock, since the percentage is atomic.
KVT_EXPORT int GetProgress() { return g_state.GetProgress(); }

#ifndef DFU_DOUBLE_NO_ERROR
KVT_EXPORT void GetDFUError(int* pnStage, int* pnEvent, int* pnErrCode, int* pnAdvErrCode) {
    g_state.GetDFUError(pnStage, pnEvent, pnErrCode, pnAdvErrCode);
}
#endif
