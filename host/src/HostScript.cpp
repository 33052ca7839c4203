#include "HostScript.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "KVTItemTables.h"
#include "KVTSimDevice.h"
#include "plat/Testing.h"

namespace {

using Words = std::vector<CHostScript::Word>;

// Splits a line into words: blanks separate them, "..." quotes one (\" and
// \\ inside), # outside quotes starts a comment.
bool Split(const std::string& line, Words& words, std::string& why) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            CHostScript::Word word{"", true};
            for (++i;; ++i) {
                if (i >= line.size()) {
                    why = "a quoted text has no closing \"";
                    return false;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                word.text += line[i];
            }
            ++i;
            words.push_back(word);
        } else {
            size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string::npos) end = line.size();
            words.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

bool Number(const CHostScript::Word& word, long long& value) {
    if (word.quoted) return false;
    try {
        size_t used = 0;
        value = std::stoll(word.text, &used, 0);
        return used == word.text.size();
    } catch (...) {
        return false;
    }
}

// Numbers of a command: words[first], words[first + 1], ... to the end.
bool Numbers(const Words& words, size_t first, size_t count, std::vector<long long>& values) {
    if (words.size() != first + count) return false;
    values.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (!Number(words[first + i], values[i])) return false;
    return true;
}

// An item from words[first...]: a number, `hex BYTES...` or `text "..."`.
bool ItemOf(const Words& words, size_t first, KVTItem& item, std::string& why) {
    long long value = 0;
    if (words.size() == first + 1 && Number(words[first], value)) {
        item = KVTItem::Value(static_cast<LPARAM>(value));
        return true;
    }
    if (words.size() == first + 2 && words[first].text == "text" && words[first + 1].quoted) {
        item = KVTItem::Text(PlatFromUtf8(words[first + 1].text));
        return true;
    }
    if (words.size() > first + 1 && words[first].text == "hex") {
        std::vector<BYTE> bytes;
        for (size_t i = first + 1; i < words.size(); ++i) {
            const std::string& hex = words[i].text;
            bool ok = !words[i].quoted && hex.size() % 2 == 0 &&
                      hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
            if (!ok) {
                why = "'" + hex + "' is not hexadecimal bytes";
                return false;
            }
            for (size_t j = 0; j < hex.size(); j += 2)
                bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(j, 2), nullptr, 16)));
        }
        item = KVTItem::Bytes(bytes.data(), bytes.size());
        return true;
    }
    why = "not understood: a value is a number, hex BYTES... or text \"...\"";
    return false;
}

std::string Quoted(const std::u16string& text) { return "\"" + PlatToUtf8(text) + "\""; }

}  // namespace

CHostScript::CHostScript(CKVTHost& host, std::function<void()> idle) : m_host(host), m_idle(std::move(idle)) {}

int CHostScript::RunFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kvthost: the script %s cannot be read\n", hostPath.c_str());
        NKDbgPrintfW(u"KVTHost: script %S cannot be read\r\n", hostPath.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    m_name = hostPath;
    int failed = Run(text.str());
    m_name = "script";
    return failed;
}

int CHostScript::Run(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0, failed = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        Words words;
        std::string why;
        bool ok = true;
        if (line.find('\0') != std::string::npos) {
            ok = false;
            why = "the line holds a NUL byte";
            line.erase(line.find('\0'));
        } else if (!Split(line, words, why)) {
            ok = false;
        } else if (words.empty()) {
            continue;
        } else {
            ok = RunLine(words, why);
        }
        if (!ok) {
            ++failed;
            std::fprintf(stderr, "kvthost: %s line %d: %s: %s\n", m_name.c_str(), lineNo, why.c_str(), line.c_str());
            NKDbgPrintfW(u"KVTHost: script line %d: %S: %S\r\n", lineNo, why.c_str(), line.c_str());
        }
        m_host.Pump();
    }
    return failed;
}

bool CHostScript::RunLine(const Words& words, std::string& why) {
    const std::string& cmd = words[0].quoted ? std::string() : words[0].text;
    std::vector<long long> n;
    auto failed = [&why](const std::string& what) {
        why = what;
        return false;
    };
    if ((cmd == "touch" || cmd == "down" || cmd == "move" || cmd == "up") && Numbers(words, 1, 2, n)) {
        int x = static_cast<int>(n[0]), y = static_cast<int>(n[1]);
        if (cmd == "touch" || cmd == "down") m_host.TouchDown(x, y);
        if (cmd == "move") m_host.TouchMove(x, y);
        if (cmd == "touch" || cmd == "up") m_host.TouchUp(x, y);
        return true;
    }
    if (cmd == "wait" && Numbers(words, 1, 1, n) && n[0] >= 0 && n[0] <= 0x7FFFFFFF) {
        Wait(static_cast<DWORD>(n[0]));
        return true;
    }
    if (cmd == "page" && (Numbers(words, 1, 1, n) || Numbers(words, 1, 2, n))) {
        if (m_host.ShowPage(static_cast<UINT>(n[0]), n.size() > 1 ? static_cast<UINT>(n[1]) : 1)) return true;
        return failed("page " + std::to_string(n[0]) + " cannot be shown (no plug-in has it, or it gave no page)");
    }
    if (cmd == "sub" && Numbers(words, 1, 1, n)) {
        return m_host.SwitchSubPage(static_cast<UINT>(n[0])) || failed("no page is current");
    }
    if (cmd == "close" && Numbers(words, 1, 1, n)) {
        return m_host.ClosePage(static_cast<UINT>(n[0])) || failed("no plug-in has page " + std::to_string(n[0]));
    }
    if (cmd == "key" && Numbers(words, 1, 1, n)) {
        m_host.Key(static_cast<UINT>(n[0]));
        return true;
    }
    if (cmd == "tip" && Numbers(words, 1, 2 * TIP_SLOTS, n)) {
        TIPSHOWINFO tip = {};
        for (size_t slot = 0; slot < TIP_SLOTS; ++slot) {
            long long show = n[2 * slot], type = n[2 * slot + 1];
            if (show < INT32_MIN || show > INT32_MAX || type < INT32_MIN || type > INT32_MAX)
                return failed("a tip slot's flag and type are 32-bit numbers");
            tip.m_bShow[slot] = static_cast<int32_t>(show);
            tip.m_nType[slot] = static_cast<int32_t>(type);
        }
        SendMessageW(m_host.Window(), WM_KVTTIPINFO, 1, reinterpret_cast<LPARAM>(&tip));
        return true;
    }
    if (cmd == "icons" && words.size() == 2 && (words[1].text == "show" || words[1].text == "hide") &&
        !words[1].quoted) {
        SendMessageW(m_host.Window(), WM_KVTSTATUSICONHIDE, 0, words[1].text == "hide" ? 1 : 0);
        return true;
    }
    if (cmd == "comm" && words.size() >= 3) {
        long long code = 0;
        KVTItem item;
        if (!Number(words[1], code)) return failed("not understood: comm CODE VALUE");
        if (!ItemOf(words, 2, item, why)) return false;
        return m_host.Comm().SetItem(static_cast<UINT>(code), item, &why);
    }
    if (cmd == "event" && words.size() >= 5) {
        CLSID clsid;
        std::vector<long long> head;
        KVTItem item;
        if (FAILED(CLSIDFromString(PlatFromUtf8(words[1].text).c_str(), &clsid)))
            return failed("'" + words[1].text + "' is not a class id {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
        if (!Numbers(Words(words.begin(), words.begin() + 4), 2, 2, head))
            return failed("not understood: event {CLSID} MSG WPARAM VALUE");
        if (!ItemOf(words, 4, item, why)) return false;
        UINT msg = static_cast<UINT>(head[0]), code = static_cast<UINT>(head[1]);
        const KVTItemTable* items = KVTItemsOf(msg);
        // A message that declares its items gets only what they allow (a
        // number where a page reads a record would be read as an address).
        if (!item.IsValue() && !items) return failed("message " + std::to_string(msg) + " declares no record items");
        const KVTItemDecl* decl = items ? items->Find(code) : nullptr;
        if (decl && decl->kind == KVTItemKind::Pointers)
            return failed("item " + std::to_string(code) + " (" + decl->name + ") holds pointers; only a device sends it");
        if (items && !item.Fits(decl, code, why)) return false;
        if (kvtparsers::SendClassEvent(clsid, msg, code, item.Param()) == 0)
            NKDbgPrintfW(u"KVTHost: no parser of class %S is bound; event dropped\r\n", words[1].text.c_str());
        return true;
    }
    if (cmd == "set" && words.size() == 4) {
        long long value = 0;
        if (!Number(words[3], value)) return failed("not understood: set DEVICE FIELD NUMBER");
        std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(words[1].text);
        if (!device) return failed("no simulated device is named " + words[1].text);
        return device->SetField(words[2].text, value, why);
    }
    if (cmd == "processor" && words.size() == 3)
        return m_host.Processor().Set(words[1].text, PlatFromUtf8(words[2].text), why);
    if (cmd == "expect" && words.size() >= 3) return Expect(words, why);
    if (cmd == "screenshot" && words.size() == 2) {
        return m_host.Screenshot(words[1].text) || failed("the screenshot " + words[1].text + " cannot be written");
    }
    return failed("not understood");
}

bool CHostScript::Expect(const Words& words, std::string& why) {
    std::vector<long long> n;
    const std::string& what = words[1].text;
    if (what == "page" && Numbers(words, 2, 1, n)) {
        if (m_host.HasCurrentPage() && m_host.CurrentPageId() == static_cast<UINT>(n[0])) return true;
        why = m_host.HasCurrentPage() ? "the current page is " + std::to_string(m_host.CurrentPageId())
                                      : "no page is current";
        return false;
    }
    long long ctrlId = 0;
    if (what == "text" && words.size() == 4 && Number(words[2], ctrlId) && words[3].quoted) {
        IKVTCtrlBase* ctrl = m_host.FindCtrl(static_cast<UINT>(ctrlId));
        if (!ctrl) {
            why = "no shown page has control " + std::to_string(ctrlId);
            return false;
        }
        std::u16string text(static_cast<size_t>(std::max(ctrl->GetWindowText(nullptr, 0), 0)), u'\0');
        ctrl->GetWindowText(text.data(), static_cast<int>(text.size()) + 1);
        if (text == PlatFromUtf8(words[3].text)) return true;
        why = "control " + std::to_string(ctrlId) + " shows " + Quoted(text);
        return false;
    }
    if (what == "key" && Numbers(words, 2, 1, n)) {
        std::vector<ParserCall> calls = m_host.Comm().Calls();
        if (m_callsChecked > calls.size()) m_callsChecked = 0;
        std::string pressed;
        bool found = false;
        for (size_t i = m_callsChecked; i < calls.size(); ++i) {
            if (calls[i].name != "OnKeyDown" || calls[i].args.empty()) continue;
            found = found || calls[i].args[0] == n[0];
            pressed += (pressed.empty() ? "" : ", ") + std::to_string(calls[i].args[0]);
        }
        m_callsChecked = calls.size();
        if (found) return true;
        why = "key " + std::to_string(n[0]) + " was not pressed since the last check (pressed: " +
              (pressed.empty() ? "none" : pressed) + ")";
        return false;
    }
    why = "not understood: expect page ID, expect text CTRLID \"...\" or expect key ID";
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
