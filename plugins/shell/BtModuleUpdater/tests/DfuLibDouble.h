// The firmware loader's double "dfu_lib.dll" the tests build: BtDFU records
// its arguments and blocks until the test releases it, then returns the
// test's result; GetDFUError hands out the test's four error values and
// GetProgress the test's percentage. The test reaches the double's state
// through the module's DfuDoubleState export:
//
//   HMODULE h = LoadLibraryW(u"dfu_lib.dll");
//   CDfuDoubleState* dfu = reinterpret_cast<PFN_DfuDoubleState>(GetProcAddress(h, "DfuDoubleState"))();
//   dfu->Reset(1, {1, 2, 3, 4});
//   ... dfu->WaitForCalls(1); dfu->SetProgress(40); dfu->Release();
//
// Built as it is and in two variants, each in a folder of its own: without
// BtDFU (DFU_DOUBLE_NO_BTDFU) and without GetDFUError (DFU_DOUBLE_NO_ERROR).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "KVTDfuLib.h"

struct DfuCall {
    std::u16string port, file;
    int nBaudRate, nDfuBaudRate, nBlockSize, nMode;
};

class CDfuDoubleState {
public:
    // The test's side. Reset: BtDFU's result and the error values from now
    // on, no call recorded, BtDFU blocking again, progress 0.
    void Reset(int nResult, std::array<int, 4> error = {}) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nResult = nResult;
        m_error = error;
        m_calls.clear();
        m_bReleased = false;
        m_nErrorCalls = 0;
        m_nProgress = 0;
    }
    void SetProgress(int nPercent) { m_nProgress = nPercent; }
    // The blocked BtDFU returns, and every later one at once.
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bReleased = true;
        m_changed.notify_all();
    }
    // Waits (at most 10 s in real time) until BtDFU has been called n times.
    bool WaitForCalls(size_t n) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_calls.size() >= n; });
    }
    std::vector<DfuCall> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    int ErrorCalls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nErrorCalls;
    }

    // The loader's side.
    int BtDFU(LPCWSTR lpszPort, LPCWSTR lpszFile, int nBaudRate, int nDfuBaudRate, int nBlockSize, int nMode) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_calls.push_back(DfuCall{lpszPort ? lpszPort : u"", lpszFile ? lpszFile : u"", nBaudRate, nDfuBaudRate,
                                  nBlockSize, nMode});
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_bReleased; });
        return m_nResult;
    }
    int GetProgress() { return m_nProgress; }
    void GetDFUError(int* pnStage, int* pnEvent, int* pnErrCode, int* pnAdvErrCode) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nErrorCalls;
        int* targets[4] = {pnStage, pnEvent, pnErrCode, pnAdvErrCode};
        for (size_t i = 0; i < 4; ++i)
            if (targets[i]) *targets[i] = m_error[i];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<DfuCall> m_calls;
    std::array<int, 4> m_error = {};
    int m_nResult = 0;
    int m_nErrorCalls = 0;
    bool m_bReleased = false;
    std::atomic<int> m_nProgress{0};
};

typedef CDfuDoubleState* (*PFN_DfuDoubleState)();
