// Scripts the host plays (--script FILE): touches, waits, page switches,
// parser events, host items and screenshots, one command a line (format in
// docs/formats.md).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KVTHost.h"

class CHostScript {
public:
    // idle runs while a wait passes under the real clock (e.g. to present
    // frames); under the virtual clock a wait advances it at once.
    CHostScript(CKVTHost& host, std::function<void()> idle = nullptr);

    // Runs the commands; a line that cannot be understood is reported in the
    // debug output and skipped. Returns how many lines failed.
    int Run(const std::string& text);
    int RunFile(const std::string& hostPath);

private:
    bool RunLine(const std::vector<std::string>& words);
    void Wait(DWORD milliseconds);

    CKVTHost& m_host;
    std::function<void()> m_idle;
};
