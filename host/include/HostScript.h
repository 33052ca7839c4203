// Scripts the host plays (--script FILE): touches, waits, page switches,
// parser events, host items, simulated devices, checks and screenshots, one
// command a line (format in docs/formats.md).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KVTHost.h"

// A number of a command line or a script line: decimal or "0x" hexadecimal,
// with a minus sign where min is below 0. Ok when it lies from min to max;
// a number beyond them is refused, never wrapped. why tells what is wrong
// ("'4294967298' is not a number from 0 to 4294967295").
enum class HostNumber { Ok, NotANumber, OutOfRange };
HostNumber ParseHostNumber(const std::string& text, long long min, long long max, long long& value, std::string& why);

class CHostScript {
public:
    // A wait of a host that shows no window (headless, or under the virtual
    // clock) lasts an hour at most; a longer one is refused.
    static const DWORD kLongestWaitWithoutWindow = 60 * 60 * 1000;

    // idle runs while a wait passes under the real clock, given when the
    // host shows a window (to present its frames); under the virtual clock a
    // wait advances it at once.
    CHostScript(CKVTHost& host, std::function<void()> idle = nullptr);

    // Runs the commands; a line that cannot be understood or whose command
    // fails (an `expect` that does not hold) is reported with its number and
    // why on standard error and in the debug output, and the script goes on.
    // Returns how many lines failed.
    int Run(const std::string& text);
    // Run on the file's text; 1 for a file that cannot be read (Readable).
    int RunFile(const std::string& hostPath);
    // Whether the script file can be read; when not, says so on standard
    // error and in the debug output.
    static bool Readable(const std::string& hostPath);

    // A word of a line; a quoted one may hold spaces and be empty.
    struct Word {
        std::string text;
        bool quoted = false;
    };

private:
    // Runs one line; false and why when it is not understood or fails.
    bool RunLine(const std::vector<Word>& words, std::string& why);
    bool Expect(const std::vector<Word>& words, std::string& why);
    void Wait(DWORD milliseconds);

    CKVTHost& m_host;
    std::function<void()> m_idle;
    std::string m_name = "script";
    // How many of the comm object's calls an `expect key` has looked at.
    size_t m_callsChecked = 0;
};
