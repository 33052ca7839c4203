/*
 * Drives a page plug-in through a host the kit owns: the constructor resets the framework and
 * starts the host, fixtures are written as files, and Load shows the page that later calls look
 * up. Program folder files go through HostPathOf, unit files straight through PlatHostPath.
 * Language texts are turned into bytes before they are written. Parsers and language files have to
 * be in place before Load if the page is to find them while it is created and shown.
 */
#include "KVTPageKit.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "KVTHelpers.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

CKVTPageKit::CKVTPageKit(const std::vector<std::u16string>& ctrlLibraries) {
    // The member m_host is already constructed here; only its Start waits until the framework is
    // reset and the control libraries are named.
    kvtframe::ResetFramework();
    kvtframe::SetControlLibraries(ctrlLibraries);
    m_host.Start();
}

CKVTPageKit::~CKVTPageKit() = default;

std::string CKVTPageKit::HostPathOf(const std::u16string& name) {
    WCHAR path[MAX_PATH];
    if (GetAppPath(path, MAX_PATH, name.c_str()) == 0) return std::string();
    std::string host = PlatHostPath(path);
    return host;
}

COLORREF CKVTPageKit::PixelOfPng(const std::string& hostPath, int x, int y) {
    return CKVTScreen(hostPath).At(x, y);
}

bool CKVTPageKit::WriteFile(const std::u16string& name, const std::string& bytes) {
    std::string host = HostPathOf(name);
    if (host.empty()) return false;
    std::error_code ec;
    // The error code is dropped because a folder that could not be made leaves the stream
    // unopened, which the returned stream state reports.
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool CKVTPageKit::InstallBuiltFiles(const std::vector<std::u16string>& names) {
    namespace fs = std::filesystem;
    for (const std::u16string& name : names) {
        fs::path to = HostPathOf(name);
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        fs::copy_file(fs::path(KVT_BUILT_PROGRAM_DIR) / PlatToUtf8(name), to, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    return true;
}

std::vector<ParserCall> CKVTPageKit::KeyCalls() {
    std::vector<ParserCall> keys;
    // With position 0, rfind tests only the start of the name, so a call that has "OnKey" further
    // in is left out.
    for (const ParserCall& call : CommCalls())
        if (call.name.rfind("OnKey", 0) == 0) keys.push_back(call);
    return keys;
}

bool CKVTPageKit::WriteUnitFile(const std::u16string& unitPath, const std::string& bytes) {
    // The search starts at 1 to pass over the leading backslash. "\KVTFlash\$KVT$\Logo.cfg" makes
    // "\KVTFlash", then "\KVTFlash\$KVT$"; the file name has no backslash after it and so never
    // becomes a folder. Results are ignored, since a folder may already exist.
    for (size_t at = unitPath.find(u'\\', 1); at != std::u16string::npos; at = unitPath.find(u'\\', at + 1))
        CreateDirectoryW(unitPath.substr(0, at).c_str(), nullptr);
    std::ofstream out(PlatHostPath(unitPath.c_str()), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string CKVTPageKit::UnitFileBytes(const std::u16string& unitPath) {
    std::ifstream in(PlatHostPath(unitPath.c_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CKVTPageKit::Utf16Bytes(const std::u16string& text) {
    std::string bytes;
    for (WCHAR c : text) {
        // Low byte first: 'A' (0x0041) becomes 41 00. No byte order mark is put in front.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string CKVTPageKit::ListFileBytes(const std::vector<std::u16string>& entries) {
    std::u16string text;
    for (const std::u16string& entry : entries) text += u"$|$" + entry + u"$|$\r\n";
    return Utf16Bytes(text);
}

bool CKVTPageKit::WriteLanguage(const std::u16string& name, const std::u16string& text) {
    return WriteFile(name, Utf16Bytes(text));
}

bool CKVTPageKit::WriteNumberedLanguage(const std::u16string& name, int count) {
    std::u16string texts;
    for (int n = 0; n < count; ++n) {
        std::string line = std::to_string(n) + "=T" + std::to_string(n) + "\r\n";
        // Widening char by char is enough because the line holds only ASCII. A count of 2 gives
        // "0=T0" and "1=T1", each ended by CR LF.
        texts += std::u16string(line.begin(), line.end());
    }
    return WriteLanguage(name, texts);
}

CKVTPage* CKVTPageKit::Load(LPCWSTR plugin, UINT subPageId) {
    if (!m_host.LoadPlugin(plugin)) return nullptr;
    m_pageId = m_host.PageIds().back();
    // Page() answers null while this is false, so a page that could not be shown is returned as
    // null.
    m_loaded = m_host.ShowPage(m_pageId, subPageId);
    return Page();
}

CKVTPage* CKVTPageKit::Page() const { return m_loaded ? m_host.Page(m_pageId) : nullptr; }

bool CKVTPageKit::AddParser(REFCLSID clsid) { return kvtparsers::RegisterRecordingParser(clsid); }

CKVTRecordingParser* CKVTPageKit::Parser(REFCLSID clsid) const {
    std::vector<CKVTRecordingParser*> parsers = kvtparsers::FindParsers(clsid);
    // FindParsers lists the oldest first, so the last one is the newest.
    return parsers.empty() ? nullptr : parsers.back();
}

LRESULT CKVTPageKit::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(m_host.Window(), msg, wParam, lParam);
}

void CKVTPageKit::Touch(int x, int y) {
    m_host.TouchDown(x, y);
    m_host.TouchUp(x, y);
}

void CKVTPageKit::Advance(DWORD milliseconds) {
    // The clock moves before the pump, so that the pump sees the new time.
    PlatAdvanceClock(milliseconds);
    m_host.Pump();
}

int CKVTPageKit::RunScript(const std::string& text) {
    CHostScript script(m_host);
    return script.Run(text);
}

IKVTCtrlBase* CKVTPageKit::Ctrl(UINT ctrlId) const {
    CKVTPage* page = Page();
    return page ? page->GetCtrl(ctrlId) : nullptr;
}

std::u16string CKVTPageKit::Text(UINT ctrlId) const { return TextOf(Ctrl(ctrlId)); }

std::u16string CKVTPageKit::TextOf(IKVTCtrlBase* pCtrl) {
    if (!pCtrl) return std::u16string();
    // The first call only asks for the length. The second passes one more for the terminator,
    // which lands on the string's own closing null: a text of 5 characters passes 6.
    std::u16string text(static_cast<size_t>(pCtrl->GetWindowText(nullptr, 0)), u'\0');
    pCtrl->GetWindowText(text.data(), static_cast<int>(text.size()) + 1);
    return text;
}
