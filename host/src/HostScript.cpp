#include "HostScript.h"

#include <fstream>
#include <sstream>

#include "plat/Testing.h"

namespace {

bool Number(const std::string& word, long long& value) {
    try {
        size_t used = 0;
        value = std::stoll(word, &used, 0);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

// Numbers of a command: words[first], words[first + 1], ...
bool Numbers(const std::vector<std::string>& words, size_t first, size_t count, std::vector<long long>& values) {
    if (words.size() != first + count) return false;
    values.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (!Number(words[first + i], values[i])) return false;
    return true;
}

}  // namespace

CHostScript::CHostScript(CKVTHost& host, std::function<void()> idle) : m_host(host), m_idle(std::move(idle)) {}

int CHostScript::RunFile(const std::string& hostPath) {
    std::ifstream in(hostPath);
    if (!in) {
        NKDbgPrintfW(u"KVTHost: script %S cannot be read\r\n", hostPath.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Run(text.str());
}

int CHostScript::Run(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0, failed = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string w; split >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (!RunLine(words)) {
            NKDbgPrintfW(u"KVTHost: script line %d not understood: %S\r\n", lineNo, line.c_str());
            ++failed;
        }
        m_host.Pump();
    }
    return failed;
}

bool CHostScript::RunLine(const std::vector<std::string>& words) {
    const std::string& cmd = words[0];
    std::vector<long long> n;
    if ((cmd == "touch" || cmd == "down" || cmd == "move" || cmd == "up") && Numbers(words, 1, 2, n)) {
        int x = static_cast<int>(n[0]), y = static_cast<int>(n[1]);
        if (cmd == "touch" || cmd == "down") m_host.TouchDown(x, y);
        if (cmd == "move") m_host.TouchMove(x, y);
        if (cmd == "touch" || cmd == "up") m_host.TouchUp(x, y);
        return true;
    }
    if (cmd == "wait" && Numbers(words, 1, 1, n) && n[0] >= 0) {
        Wait(static_cast<DWORD>(n[0]));
        return true;
    }
    if (cmd == "page" && (Numbers(words, 1, 1, n) || Numbers(words, 1, 2, n)))
        return m_host.ShowPage(static_cast<UINT>(n[0]), n.size() > 1 ? static_cast<UINT>(n[1]) : 1);
    if (cmd == "sub" && Numbers(words, 1, 1, n)) return m_host.SwitchSubPage(static_cast<UINT>(n[0]));
    if (cmd == "close" && Numbers(words, 1, 1, n)) return m_host.ClosePage(static_cast<UINT>(n[0]));
    if (cmd == "key" && Numbers(words, 1, 1, n)) {
        m_host.Key(static_cast<UINT>(n[0]));
        return true;
    }
    if (cmd == "comm" && Numbers(words, 1, 2, n))
        return m_host.Comm().SetItem(static_cast<UINT>(n[0]), static_cast<LPARAM>(n[1]));
    if (cmd == "event" && words.size() == 5 && Numbers({words[0], words[2], words[3], words[4]}, 1, 3, n)) {
        CLSID clsid;
        if (FAILED(CLSIDFromString(PlatFromUtf8(words[1]).c_str(), &clsid))) return false;
        if (kvtparsers::SendClassEvent(clsid, static_cast<UINT>(n[0]), static_cast<UINT>(n[1]),
                                       static_cast<LPARAM>(n[2])) == 0)
            NKDbgPrintfW(u"KVTHost: no parser of class %S is bound; event dropped\r\n", words[1].c_str());
        return true;
    }
    if (cmd == "screenshot" && words.size() == 2) return m_host.Screenshot(words[1]);
    return false;
}

void CHostScript::Wait(DWORD milliseconds) {
    if (PlatIsVirtualClock()) {
        PlatAdvanceClock(milliseconds);
        m_host.Pump();
        return;
    }
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        m_host.Pump();
        if (m_idle) m_idle();
        Sleep(10);
    }
}
