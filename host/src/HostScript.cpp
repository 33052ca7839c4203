/*
 * Drives the host from a text script, one command a line: touches, keys, pages, device fields,
 * events, and checks of what the unit shows. Run splits each line into words, RunLine carries the
 * command out through the host or the simulated devices, and Expect compares the result with what
 * the script says. A line that fails is reported with its number and counted, and the script goes
 * on, so the result is the number of failed lines. Between lines the host is pumped. The object
 * remembers the script's name for its messages and how many recorded calls the key checks have
 * already looked at.
 */
#include "HostScript.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "HostDevices.h"
#include "KVTItemTables.h"
#include "KVTSimDevice.h"
#include "plat/Testing.h"

namespace {

using Words = std::vector<CHostScript::Word>;

// Splits a line into words: blanks separate them, "..." quotes one (\" and
// \\ inside), # outside quotes starts a comment.
bool Split(const std::string& line, Words& words, std::string& why) {
    // Each word remembers whether it was quoted, because later a quoted word is never taken as a
    // number or a command. On false the words read so far stay in the list and are not to be used.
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
            // A word also ends at # or a quote without a blank between: page 5#x gives page and 5,
            // and text"ab" gives text and the quoted ab. The character at i is none of these, so
            // the word has at least one character and the loop moves on.
            size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string::npos) end = line.size();
            words.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

// The ranges of the numbers a line holds.
struct Range {
    // Both ends are allowed values. They are 64 bits wide so that one range can hold INT32_MIN and
    // UINT32_MAX together.
    long long min, max;
};
const Range kId{0, UINT32_MAX};             // ids, codes and keys
const Range kSigned{INT32_MIN, INT32_MAX};  // coordinates, a tip slot's flag and type
const Range kValue{INT32_MIN, UINT32_MAX};  // a plain value: 32 bits, with or without a sign

// A quoted "5" is a text. Answering NotANumber rather than OutOfRange lets ItemOf go on to its
// other forms.
HostNumber NumberOf(const CHostScript::Word& word, Range range, long long& value, std::string& why) {
    if (word.quoted) {
        why = "\"" + word.text + "\" is quoted: not a number";
        return HostNumber::NotANumber;
    }
    return ParseHostNumber(word.text, range.min, range.max, value, why);
}

// The count numbers of a command, words[first] on, which end the line; false
// and why when the line has another length or a number is not in range.
bool Numbers(const Words& words, size_t first, size_t count, Range range, const std::string& usage,
             std::vector<long long>& values, std::string& why) {
    // The length must match exactly, so an extra word at the end fails the line. Callers also rely
    // on this test before they use the words ahead of first.
    if (words.size() != first + count) {
        why = "not understood: " + usage;
        return false;
    }
    values.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (NumberOf(words[first + i], range, values[i], why) != HostNumber::Ok) return false;
    return true;
}

// An item from words[first...]: a number, `hex BYTES...` or `text "..."`.
bool ItemOf(const Words& words, size_t first, KVTItem& item, std::string& why) {
    long long value = 0;
    if (words.size() == first + 1) {
        HostNumber number = NumberOf(words[first], kValue, value, why);
        if (number == HostNumber::Ok) item = KVTItem::Value(static_cast<LPARAM>(value));
        // A number out of range ends here with its own reason. A single word that is no number
        // falls through both other forms to the general message below.
        if (number != HostNumber::NotANumber) return number == HostNumber::Ok;
    }
    if (words.size() == first + 2 && words[first].text == "text" && words[first + 1].quoted) {
        item = KVTItem::Text(PlatFromUtf8(words[first + 1].text));
        return true;
    }
    // Bytes may be run together or apart: hex 01FF 02 gives the three bytes 01, FF and 02.
    if (words.size() > first + 1 && words[first].text == "hex") {
        std::vector<BYTE> bytes;
        for (size_t i = first + 1; i < words.size(); ++i) {
            const std::string& hex = words[i].text;
            // Checked before any conversion: with an even count of hexadecimal digits alone,
            // std::stoi below always gets two valid digits and cannot throw.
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

// Whether an event's item may go to the pages: a message with declared items
// gets only what they allow (a number where a page reads a record would be
// read as an address); one without gets plain values only.
bool EventFits(UINT msg, UINT code, const KVTItem& item, std::string& why) {
    // Goes from the message to the code: without a table only a plain value passes; with one, the
    // kinds that refer to memory a device owns are refused, and the rest is left to Fits. The
    // declaration is null there for a code the table does not list.
    const KVTItemTable* items = KVTItemsOf(msg);
    if (!items && item.IsValue()) return true;
    if (!items) {
        why = "message " + std::to_string(msg) + " declares no record items";
        return false;
    }
    const KVTItemDecl* decl = items->Find(code);
    if (decl && decl->kind == KVTItemKind::Pointers) {
        why = "item " + std::to_string(code) + " (" + decl->name + ") holds pointers; only a device sends it";
        return false;
    }
    if (decl && decl->kind == KVTItemKind::Kept) {
        why = "item " + std::to_string(code) + " (" + decl->name +
              ") is a record a page keeps while its device lists it; only a device sends it";
        return false;
    }
    return item.Fits(decl, code, why);
}

std::string Quoted(const std::u16string& text) { return "\"" + PlatToUtf8(text) + "\""; }

// The value of a digit in the base, or -1.
int DigitOf(char c, int base) {
    const char kDigits[] = "0123456789abcdef";
    // strchr would find the array's own closing NUL, so a zero character is kept from it. An 'F'
    // is lowered and found at 15, a digit in base 16 and -1 in base 10.
    const char* at = c ? std::strchr(kDigits, std::tolower(static_cast<unsigned char>(c))) : nullptr;
    return at && at - kDigits < base ? static_cast<int>(at - kDigits) : -1;
}

}  // namespace

// Takes an optional '-', then decimal digits or 0x and hexadecimal ones: "-0x10" is -16. A '+' or
// a blank makes it no number. The value is set only when the answer is Ok, and why only when it is
// not.
HostNumber ParseHostNumber(const std::string& text, long long min, long long max, long long& value, std::string& why) {
    const bool negative = !text.empty() && text[0] == '-';
    size_t i = negative ? 1 : 0;
    int base = 10;
    // Asks for at least one character after the prefix. A bare "0x" is therefore read as decimal
    // and fails at the x.
    if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Beyond 2^40 no range reaches: the digits are still checked.
    const unsigned long long kBeyond = 1ull << 40;
    unsigned long long magnitude = 0;
    // An empty text or a lone '-' has no digits and is refused as no number instead of being read
    // as 0.
    bool digits = i < text.size();
    for (; digits && i < text.size(); ++i) {
        int digit = DigitOf(text[i], base);
        digits = digit >= 0;
        // Held at 2^40 after each digit, so the next step, at most 2^40 * 16 + 15, cannot overflow
        // 64 bits. A text of thirty nines ends as 2^40 and is then out of range, not wrapped round
        // to a small number.
        if (digits) magnitude = std::min(magnitude * base + static_cast<unsigned>(digit), kBeyond);
    }
    if (!digits) {
        why = "'" + text + "' is not a number";
        return HostNumber::NotANumber;
    }
    long long number = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (number < min || number > max) {
        why = "'" + text + "' is not a number from " + std::to_string(min) + " to " + std::to_string(max);
        return HostNumber::OutOfRange;
    }
    value = number;
    return HostNumber::Ok;
}

// The idle action may be empty. Wait then skips it, and RunLine takes its absence to mean that no
// window is shown.
CHostScript::CHostScript(CKVTHost& host, std::function<void()> idle) : m_host(host), m_idle(std::move(idle)) {}

// Opens the file only to see whether it can be, and says so on standard error and in the debug
// output when it cannot.
bool CHostScript::Readable(const std::string& hostPath) {
    if (std::ifstream(hostPath, std::ios::binary)) return true;
    std::fprintf(stderr, "kvthost: the script %s cannot be read\n", hostPath.c_str());
    NKDbgPrintfW(u"KVTHost: script %S cannot be read\r\n", hostPath.c_str());
    return false;
}

// Returns the number of failed lines, and 1 for a file that cannot be read, so 0 means that every
// command succeeded.
int CHostScript::RunFile(const std::string& hostPath) {
    if (!Readable(hostPath)) return 1;
    std::ifstream in(hostPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Run puts this name in its messages; it is set back afterwards so that a later Run of a plain
    // text is not reported under this file.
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
        // Counted before blank and comment lines are passed over, so the number reported is the
        // line's place in the text.
        ++lineNo;
        Words words;
        std::string why;
        bool ok = true;
        // Such a line is not carried out at all; it is cut at the NUL just for the message.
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
        // Done after a failed line too. Blank and comment lines skip it through the continue
        // above.
        m_host.Pump();
    }
    return failed;
}

// Carries out one command and needs at least one word. A quoted first word becomes an empty
// command, which matches none below. Commands whose shape is tested together with their name fall
// through to "not understood" when the shape is wrong.
bool CHostScript::RunLine(const Words& words, std::string& why) {
    const std::string& cmd = words[0].quoted ? std::string() : words[0].text;
    std::vector<long long> n;
    // Always false, so a branch can end with "done || failed(reason)", where the reason is set
    // only if the call did not succeed.
    auto failed = [&why](const std::string& what) {
        why = what;
        return false;
    };
    if (cmd == "touch" || cmd == "down" || cmd == "move" || cmd == "up") {
        if (!Numbers(words, 1, 2, kSigned, cmd + " X Y", n, why)) return false;
        int x = static_cast<int>(n[0]), y = static_cast<int>(n[1]);
        if (x < 0 || x >= KVT_PAGE_WIDTH || y < 0 || y >= KVT_PAGE_HEIGHT)
            return failed("(" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                          std::to_string(KVT_PAGE_WIDTH) + " x " + std::to_string(KVT_PAGE_HEIGHT) + " screen");
        // A touch is a press and a release at the same point, while down, move and up let a script
        // spell out a drag.
        if (cmd == "touch" || cmd == "down") m_host.TouchDown(x, y);
        if (cmd == "move") m_host.TouchMove(x, y);
        if (cmd == "touch" || cmd == "up") m_host.TouchUp(x, y);
        return true;
    }
    if (cmd == "wait") {
        if (!Numbers(words, 1, 1, Range{0, INT32_MAX}, "wait MS", n, why)) return false;
        // Without a window the longest wait is bounded; with one, any number of milliseconds up to
        // INT32_MAX is taken.
        if (!m_idle && n[0] > kLongestWaitWithoutWindow)
            return failed("a wait of more than an hour (" + std::to_string(kLongestWaitWithoutWindow) +
                          " ms) is refused when no window is shown");
        Wait(static_cast<DWORD>(n[0]));
        return true;
    }
    if (cmd == "page") {
        // Asks for two numbers when there are three words and for one otherwise, so both "page"
        // alone and a line with too many words are refused.
        if (!Numbers(words, 1, words.size() == 3 ? 2 : 1, kId, "page ID [SUB]", n, why)) return false;
        const UINT id = static_cast<UINT>(n[0]);
        const UINT sub = n.size() > 1 ? static_cast<UINT>(n[1]) : 1;
        // A layer is shown by its ID and a SUB given with it is not used. The host's reason is
        // read from why before failed writes the longer text over it.
        if (CKVTHost::IsLayer(id) ? !m_host.ShowLayer(id, &why) : !m_host.ShowOwnSubPage(id, sub, &why))
            return failed("page " + std::to_string(id) + " cannot be shown: " + why);
        m_host.TellPageFileProblems(id);
        return true;
    }
    if (cmd == "sub") {
        if (!Numbers(words, 1, 1, kId, "sub SUB", n, why)) return false;
        return m_host.SwitchSubPage(static_cast<UINT>(n[0])) || failed("no page is current");
    }
    if (cmd == "close") {
        if (!Numbers(words, 1, 1, kId, "close ID", n, why)) return false;
        return m_host.ClosePage(static_cast<UINT>(n[0])) || failed("no plug-in has page " + std::to_string(n[0]));
    }
    if (cmd == "key") {
        if (!Numbers(words, 1, 1, kId, "key CODE", n, why)) return false;
        m_host.Key(static_cast<UINT>(n[0]));
        return true;
    }
    if (cmd == "tip") {
        // The length is tested here, so Numbers can fail only on a number itself and gets an empty
        // usage text.
        if (words.size() != 1 + 2 * TIP_SLOTS) return failed("not understood: tip S0 T0 S1 T1 S2 T2");
        if (!Numbers(words, 1, 2 * TIP_SLOTS, kSigned, "", n, why))
            return failed("a tip slot's flag and type are 32-bit numbers: " + why);
        TIPSHOWINFO tip = {};
        for (size_t slot = 0; slot < TIP_SLOTS; ++slot) {
            // The numbers come in pairs of flag and type: slot 1 takes n[2] and n[3].
            tip.m_bShow[slot] = static_cast<int32_t>(n[2 * slot]);
            tip.m_nType[slot] = static_cast<int32_t>(n[2 * slot + 1]);
        }
        // Sent, not posted: the call returns after the window has handled the message, so the tip
        // on this stack is still there while it is read.
        SendMessageW(m_host.Window(), WM_KVTTIPINFO, WPARAM_TIP_SHOW, reinterpret_cast<LPARAM>(&tip));
        return true;
    }
    if (cmd == "icons" && words.size() == 2 && (words[1].text == "show" || words[1].text == "hide") &&
        !words[1].quoted) {
        SendMessageW(m_host.Window(), WM_KVTSTATUSICONHIDE, 0, words[1].text == "hide" ? 1 : 0);
        return true;
    }
    if (cmd == "comm") {
        KVTItem item;
        if (words.size() < 3) return failed("not understood: comm CODE VALUE");
        long long code = 0;
        // The code is read before the value, so when both are wrong the message names the code.
        if (NumberOf(words[1], kId, code, why) != HostNumber::Ok || !ItemOf(words, 2, item, why)) return false;
        return m_host.Comm().SetItem(static_cast<UINT>(code), item, &why);
    }
    if (cmd == "event") {
        CLSID clsid;
        KVTItem item;
        if (words.size() < 5) return failed("not understood: event {CLSID} MSG WPARAM VALUE");
        if (FAILED(CLSIDFromString(PlatFromUtf8(words[1].text).c_str(), &clsid)))
            return failed("'" + words[1].text + "' is not a class id {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
        long long msg = 0, code = 0;
        if (NumberOf(words[2], kId, msg, why) != HostNumber::Ok || NumberOf(words[3], kId, code, why) != HostNumber::Ok ||
            !ItemOf(words, 4, item, why))
            return false;
        // Must come before the send, which hands the item on as a bare parameter with nothing to
        // tell a number from a record.
        if (!EventFits(static_cast<UINT>(msg), static_cast<UINT>(code), item, why)) return false;
        // An event that reaches no parser does not fail the line; it is only noted in the debug
        // output.
        if (kvtparsers::SendClassEvent(clsid, static_cast<UINT>(msg), static_cast<UINT>(code), item.Param()) == 0)
            NKDbgPrintfW(u"KVTHost: no parser of class %S is bound; event dropped\r\n", words[1].text.c_str());
        return true;
    }
    if (cmd == "set") {
        // Asks for exactly four words, which also makes words[1] and words[2] below exist.
        if (!Numbers(words, 3, 1, kValue, "set DEVICE FIELD NUMBER", n, why)) return false;
        std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(words[1].text);
        if (!device) return failed("no simulated device is named " + words[1].text);
        return device->SetField(words[2].text, n[0], why);
    }
    if (cmd == "card" && words.size() == 2 && !words[1].quoted && (words[1].text == "out" || words[1].text == "in"))
        return SetCardIn(words[1].text == "in", why);
    if (cmd == "processor" && words.size() == 3) {
        // A zone or language the unit would not take back at its next start
        // is refused, so what it keeps stays readable.
        const std::u16string value = PlatFromUtf8(words[2].text);
        return m_host.Processor().Keeps(words[1].text, value, why) &&
               m_host.Processor().Set(words[1].text, value, why);
    }
    if (cmd == "expect" && words.size() >= 3) return Expect(words, why);
    if (cmd == "screenshot" && words.size() == 2) return m_host.Screenshot(words[1].text, &why);
    if (cmd == "settle") {
        if (!Numbers(words, 1, 1, Range{0, 60000}, "settle MS", n, why)) return false;
        // A result of 0 means that no worker thread is left running; anything else after the given
        // time fails the line.
        return PlatWaitForThreads(static_cast<DWORD>(n[0])) == 0 ||
               failed("a worker thread still runs after " + std::to_string(n[0]) + " ms");
    }
    return failed("not understood");
}

// Needs at least two words, which the caller's test ensures. Each check that does not hold says
// what was found instead, so the message shows both sides.
bool CHostScript::Expect(const Words& words, std::string& why) {
    std::vector<long long> n;
    const std::string& what = words[1].text;
    if (what == "page") {
        if (!Numbers(words, 2, 1, kId, "expect page ID", n, why)) return false;
        if (m_host.HasCurrentPage() && m_host.CurrentPageId() == static_cast<UINT>(n[0])) return true;
        why = m_host.HasCurrentPage() ? "the current page is " + std::to_string(m_host.CurrentPageId())
                                      : "no page is current";
        return false;
    }
    long long ctrlId = 0;
    // The text must be quoted even when it looks like a number: expect text 5 "12" is a check,
    // expect text 5 12 is not understood.
    if (what == "text" && words.size() == 4 && words[3].quoted) {
        if (NumberOf(words[2], kId, ctrlId, why) != HostNumber::Ok) return false;
        IKVTCtrlBase* ctrl = m_host.FindCtrl(static_cast<UINT>(ctrlId));
        if (!ctrl) {
            why = "no shown page has control " + std::to_string(ctrlId);
            return false;
        }
        // The first call asks for the length alone, and a negative answer counts as 0 instead of
        // turning into a huge size. The second call is given one more than the length, for the
        // closing NUL, which lands on the string's own terminator.
        std::u16string text(static_cast<size_t>(std::max(ctrl->GetWindowText(nullptr, 0), 0)), u'\0');
        ctrl->GetWindowText(text.data(), static_cast<int>(text.size()) + 1);
        if (text == PlatFromUtf8(words[3].text)) return true;
        why = "control " + std::to_string(ctrlId) + " shows " + Quoted(text);
        return false;
    }
    if (what == "key") {
        if (!Numbers(words, 2, 1, kId, "expect key ID", n, why)) return false;
        std::vector<ParserCall> calls = m_host.Comm().Calls();
        // Fewer calls than were already checked means that the record was started anew, so the
        // search begins at its start.
        if (m_callsChecked > calls.size()) m_callsChecked = 0;
        std::string pressed;
        bool found = false;
        for (size_t i = m_callsChecked; i < calls.size(); ++i) {
            if (calls[i].name != "OnKeyDown" || calls[i].args.empty()) continue;
            found = found || calls[i].args[0] == n[0];
            pressed += (pressed.empty() ? "" : ", ") + std::to_string(calls[i].args[0]);
        }
        // Moves on whether or not the key was found, so one check uses up all the presses before
        // it. With 5 and 7 recorded, expect key 5 holds, but an expect key 7 straight after it
        // fails.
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
    // With the virtual clock the whole time passes in one step and nothing sleeps, so the host is
    // pumped once, after the step.
    if (PlatIsVirtualClock()) {
        PlatAdvanceClock(milliseconds);
        m_host.Pump();
        return;
    }
    DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32. Each round sleeps 10 ms, so the wait can run a little over, and a wait of 0 does not
    // enter the loop.
    while (GetTickCount() - start < milliseconds) {
        m_host.Pump();
        if (m_idle) m_idle();
        Sleep(10);
    }
}
