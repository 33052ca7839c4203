// Debug output: every text is kept in a capture log that tests read back; it
// goes to stderr (as UTF-8) only when output is switched on. The log keeps the
// most recent texts only, so a long-running host does not grow without end.
#include "plat/Debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "plat/WStr.h"

namespace {

constexpr size_t kLogLimit = 10000;

struct DebugState {
    std::mutex lock;
    bool toStderr;
    std::deque<std::u16string> log;

    DebugState() {
        const char* env = std::getenv("KVT_DEBUG");
        toStderr = env && std::strcmp(env, "1") == 0;
    }
};

DebugState& State() {
    static DebugState state;
    return state;
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
    if (!text) return;
    DebugState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.log.size() == kLogLimit) s.log.pop_front();
    s.log.emplace_back(text);
    if (s.toStderr) {
        std::string utf8 = PlatToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
        std::fflush(stderr);
    }
}

void NKDbgPrintfW(LPCWSTR fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::u16string text = PlatVFormat(fmt, args);
    va_end(args);
    OutputDebugStringW(text.c_str());
}

void PlatSetDebugOutput(bool toStderr) {
    DebugState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.toStderr = toStderr;
}

std::vector<std::u16string> PlatDebugLog() {
    DebugState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return std::vector<std::u16string>(s.log.begin(), s.log.end());
}

void PlatClearDebugLog() {
    DebugState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.log.clear();
}

bool PlatDebugLogContains(const std::u16string& words) {
    DebugState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    for (const std::u16string& text : s.log)
        if (text.find(words) != std::u16string::npos) return true;
    return false;
}
