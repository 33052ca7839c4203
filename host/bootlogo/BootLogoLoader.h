// The boot-logo loader "BootLogoLoader.dll" as the host runs it
// (framework/KVTBootLogoLoader.h): OpenLogoPackage counts the images of the
// skin package (result 0), GetLogoData gives a 16-bit BMP of the package's
// image at that position, LoadLogoData the picture file's bytes (both arrays
// of the caller's, made with new[]), and WriteBootLogo keeps a copy of what
// it is given as the unit's boot logo. Every call is recorded.
//
// The tests' build (BOOTLOGO_LOADER_CONTROL, a test module) reaches this
// state through the module's BootLogoLoaderState export, records the calls
// makes each operation fail and sets the logo count:
//
//   HMODULE h = LoadLibraryW(BOOTLOGO_DLL);  // held while the test runs
//   CBootLogoState* logo = reinterpret_cast<PFN_BootLogoLoaderState>(GetProcAddress(h, "BootLogoLoaderState"))();
//   logo->Reset();
//   logo->Fail(BootLogoOp::GetLogoData, BootLogoFailure::NullData);
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "KVTBootLogoLoader.h"

enum class BootLogoOp { OpenLogoPackage, LoadLogoData, GetLogoData, WriteBootLogo, Count };
// How an operation fails: its result non-zero (E_FAIL, nothing handed
// out), a null buffer with a size, or a buffer with size 0.
enum class BootLogoFailure { None, Result, NullData, ZeroSize };

// One call: the operation, its text or number argument, and the buffer and
// size handed out or in.
struct BootLogoCall {
    BootLogoOp op;
    std::u16string path;  // OpenLogoPackage, LoadLogoData
    int nValue = 0;       // GetLogoData's index, WriteBootLogo's kind
    const BYTE* pData = nullptr;
    int nSize = 0;
};

class CBootLogoState {
public:
    void Reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
        m_boot.clear();
        for (BootLogoFailure& f : m_fail) f = BootLogoFailure::None;
        m_nLogoCount = -1;
    }
    // The logo count OpenLogoPackage reports from now on; -1: the package's
    // image count.
    void SetLogoCount(int nCount) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nLogoCount = nCount;
    }
    int LogoCount() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nLogoCount;
    }
    void Fail(BootLogoOp op, BootLogoFailure how) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fail[static_cast<int>(op)] = how;
    }
    BootLogoFailure FailureOf(BootLogoOp op) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fail[static_cast<int>(op)];
    }
    void Record(const BootLogoCall& call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    std::vector<BootLogoCall> Calls() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // The boot logo written last.
    void SetBootLogo(std::vector<BYTE> data) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boot = std::move(data);
    }
    std::vector<BYTE> BootLogo() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_boot;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<BootLogoCall> m_calls;
    std::vector<BYTE> m_boot;
    BootLogoFailure m_fail[static_cast<int>(BootLogoOp::Count)] = {};
    int m_nLogoCount = -1;
};

extern "C" {
typedef CBootLogoState* (*PFN_BootLogoLoaderState)();
}
