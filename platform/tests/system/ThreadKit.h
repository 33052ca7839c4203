// Threads for tests: start a lambda on a platform thread, and bounded real-time
// waits for hand-offs between threads (the only real waiting tests do).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "plat/Sync.h"
#include "plat/Testing.h"

// Runs fn on a thread started by CreateThread; returns its handle.
inline HANDLE StartThread(std::function<DWORD()> fn) {
    auto* owned = new std::function<DWORD()>(std::move(fn));
    return CreateThread(
        nullptr, 0,
        [](LPVOID param) -> DWORD {
            std::unique_ptr<std::function<DWORD()>> f(static_cast<std::function<DWORD()>*>(param));
            return (*f)();
        },
        owned, 0, nullptr);
}

// Checks cond until it holds or the real-time limit passes; on the
// user-interface thread pumps messages meanwhile. Returns cond().
template <class Cond>
bool Eventually(Cond cond, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (PlatIsUiThread()) PlatPumpMessages();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A short real pause, to give another thread the chance to do what it must
// not do (used only to show that something does NOT happen).
inline void BriefRealPause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// Waits for a platform thread to end and closes its handle.
inline void Join(HANDLE thread) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
