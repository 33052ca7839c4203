#include "KVTHost.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "DeviceMemory.h"
#include "HostDevices.h"
#include "KVTCtrlExInterface.h"
#include "KVTSimDevice.h"
#include "KeyReplies.h"
#include "plat/File.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

namespace {

const WCHAR kHostClass[] = u"KVTHostWindow";

// A key a page pressed, answered at the next pump (wParam: the key): never
// inside the page's own call, since the answer may close that page.
const UINT WM_KVTHOSTKEY = WM_USER + 0x4B4;
// A key a simulated device got (wParam: the key, lParam: the row for it),
// answered at the next pump.
const UINT WM_KVTHOSTDEVICEKEY = WM_USER + 0x4B5;
// A device's report the unit answers with a page (lParam: the row for it),
// answered at the next pump.
const UINT WM_KVTHOSTREPORT = WM_USER + 0x4B6;
// The hands-free phone's state changed, looked at at the next pump: the call
// keypad goes with the call.
const UINT WM_KVTHOSTPHONESTATE = WM_USER + 0x4B7;

// A skin hue a person chose (wParam: the hue), taken at the next pump: the
// page that chose it is made anew in it, so never inside its own call.
const UINT WM_KVTHOSTHUE = WM_USER + 0x4B8;

// A command a page sent the unit's system that answers a prompt (wParam: the
// command), taken at the next pump: the prompt's page is never torn down
// inside its own call.
const UINT WM_KVTHOSTANSWER = WM_USER + 0x4B9;

// The idle time's timer on the host window: the screen saver's.
const UINT_PTR kIdleTimer = KVT_PAGE_TIMER(KVT_SCREENSAVER_PAGE, 1);
// The minute's timer on the host window: the unit's date and time told to
// every page on the minute, as the status bar's clock shows it (clear of the
// status bar's own timer, 1).
const UINT_PTR kMinuteTimer = KVT_PAGE_TIMER(KVT_STATUSBAR_PAGE, 60);
// The notice that the settings are not kept: its time on screen.
const UINT_PTR kNotKeptTimer = KVT_PAGE_TIMER(KVT_STATUSBAR_PAGE, 61);
const DWORD kMinuteMs = 60 * 1000;

// The milliseconds from the local time now to the next minute's start.
DWORD ToNextMinute() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return kMinuteMs - (now.wSecond * 1000u + now.wMilliseconds) % kMinuteMs;
}

// The sources the audio device reports that play sound (the radio, the
// disc's three media, the changer, the virtual disc, the satellite radio,
// the iPod, Bluetooth music, the car's USB player and Bluetooth music, three
// further sources and the media player's two media); any other number is
// none.
bool IsSoundSource(long long source) {
    return (source >= 0 && source <= 7) || source == 10 || source == 14 || source == 15 ||
           (source >= 18 && source <= 22);
}

// Writes the bytes as the file; "" when written, else why not, as a person
// reads it (a folder that lets no file be made, a full disk).
std::string WriteFile(const std::string& hostPath, const std::vector<BYTE>& bytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(hostPath.c_str(), "wb"), &std::fclose);
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fclose(file.release()) == 0;
    if (written) return "";
    const int error = errno;
    const std::string folder = std::filesystem::absolute(hostPath).parent_path().string();
    switch (error) {
    case ENOENT: return "its folder " + folder + " takes no new files";
    case EACCES:
    case EPERM: return "its folder " + folder + " is not writable";
    case EROFS: return "its folder " + folder + " lies on a read-only file system";
    case ENOSPC: return "the disk is full";
    default: return std::strerror(error);
    }
}

// The pages the idle time shows.
bool IsIdlePage(UINT page) { return page == KVT_SCREENSAVER_PAGE || page == KVT_SPECTRUM_PAGE; }

// The update pages: the host does not hide them for the screen saver.
const UINT kControllerUpdatePage = 246, kBtModuleUpdatePage = 249;

// The status bar's display mode with its strip, volume caption and home key.
const int kWholeHead = 7;

// The disc player's page and the first media type of a disc of files (MP3,
// WMA, data, picture and video discs).
const UINT kDiscPage = 3;
const long long kFirstFileMedia = 4;

// The disc player's modes by their source: 1 and 4 the drive, 2 and 5 the
// storage card, 3 and 6 a USB stick.
UINT DiscSourceOf(UINT mode) { return (mode - 1) % 3 + 1; }
const UINT kDriveSource = 1;

// The disc player plays the source of the mode shown.
void ChooseDiscSource(UINT pageId, UINT mode) {
    std::shared_ptr<CKVTSimDevice> disc = kvtparsers::FindSimDevice("disc");
    long long source = 0;
    std::string why;
    if (pageId != kDiscPage || mode < 1 || mode > 6 || !disc || !disc->GetField("source", source) ||
        source == DiscSourceOf(mode))
        return;
    if (!disc->SetField("source", DiscSourceOf(mode), why))
        NKDbgPrintfW(u"KVTHost: the disc player's source: %S\r\n", why.c_str());
}

// What the host draws of its own (an outside program's stand-in, the
// notice that settings are not kept): a plain box, and text in Tahoma.
void FillBox(HDC dc, const RECT& box, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

struct HostFont {
    int height, weight;
    COLORREF colour;
};

void DrawHostText(HDC dc, LPCWSTR text, RECT box, const HostFont& look, UINT format) {
    LOGFONTW font{};
    font.lfHeight = look.height;
    font.lfWeight = look.weight;
    std::char_traits<char16_t>::copy(font.lfFaceName, u"Tahoma", 7);
    HFONT hFont = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, hFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.colour);
    DrawTextW(dc, text, -1, &box, format);
    SelectObject(dc, old);
    DeleteObject(hFont);
}

// The framework tells the host of every control it makes; the host keeps no
// list of its own (the framework's drawing list serves it).
int HostCreateCallback(IKVTCtrlBase*, UINT, UINT, void*) { return 0; }

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

LPARAM ParamOf(int x, int y) { return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Control notifications and the control id each names (0: none).
bool IsCtrlNotification(UINT msg, WPARAM wParam, LPARAM lParam, UINT& id) {
    id = 0;
    switch (msg) {
    case WM_BTNSTATE:
    case WM_BTNUP:
    case WM_BTNFOCUS:
    case WM_LISTITEMCLICK:
    case WM_LISTITEMDOWN:
    case WM_SLIDERMOVED:
    case WM_COMMAND:
        id = static_cast<UINT>(wParam);
        return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
        id = HIWORD(wParam);
        return true;
    case WM_FRESLIDER:
        id = static_cast<UINT>(lParam);
        return true;
    case WM_ITEMSTRIPSELECT:
    case WM_HANDWRITESTATE:
    case WM_AREAPOINT:
        return true;
    default:
        return false;
    }
}

}  // namespace

CKVTHost::CKVTHost() : m_comm(plat::ComPtr<CHostComm>::Adopt(new CHostComm)) {
    m_comm->SetPageSource([this](const CHostComm::PageVisitor& visit) { VisitLivePages(visit); });
    m_comm->SetKeyListener([this](UINT key) {
        if (m_window) PostMessageW(m_window, WM_KVTHOSTKEY, key, 0);
    });
    // The pages learn a language change as the unit tells it: item 16.
    m_processor.SetLanguageListener(
        [this](int nLanguage) { m_comm->Report(WPARAM_COMM_LANGUAGE, KVTItem::Value(nLanguage)); });
    // The language and zone a person chose before the unit was last switched off.
    m_comm->StoreItem(WPARAM_COMM_LANGUAGE, KVTItem::Value(m_processor.RestoreKept()));
    m_comm->SetHueListener([this](int nHue) {
        if (m_window) PostMessageW(m_window, WM_KVTHOSTHUE, static_cast<WPARAM>(nHue), 0);
    });
    // The device identity answered: the system takes its prompt down.
    m_comm->SetCommandReply(WPARAM_COMM_UUID, [this](CHostComm&, WPARAM, LPARAM) {
        if (m_window) PostMessageW(m_window, WM_KVTHOSTANSWER, WPARAM_COMM_UUID, 0);
    });
}

// Pages get ClosePage, the last call of their life with the host. A page
// that outlives it (kept until its plug-in is unloaded) ends with the host
// that made it, so the next host starts every page afresh. Plug-ins stay
// loaded.
CKVTHost::~CKVTHost() {
    for (Plugin& plugin : m_plugins)
        if (CKVTPage* page = LiveOf(plugin)) page->ClosePage();
    for (Plugin& plugin : m_plugins)
        if (CKVTPage* page = LiveOf(plugin)) delete page;
    kvtframe::ResetFramework();
    kvtparsers::UnregisterParserDoubles();
    m_comm->SetPageSource(nullptr);
    m_comm->SetKeyListener(nullptr);
    m_comm->SetHueListener(nullptr);
    m_comm->SetCommandReply(WPARAM_COMM_UUID, nullptr);
    SetDeviceKeyListener(nullptr);
    SetDeviceReportListener(nullptr);
    CloseProgram();
    PlatSetScreenBitmap(nullptr);
    m_screen.reset();
    if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
}

bool CKVTHost::Start() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &CKVTHost::WindowProc;
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    m_window = CreateWindowExW(0, kHostClass, u"KVT", WS_POPUP | WS_VISIBLE, 0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT,
                               nullptr, nullptr, nullptr, nullptr);
    if (!m_window) {
        NKDbgPrintfW(u"KVTHost: the host window cannot be made\r\n");
        return false;
    }
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The skin's colour a person chose before the unit was last switched
    // off: every control is made in its hue.
    kvtframe::SetControlHue(CHostComm::ControlHueOf(m_comm->RestoreKeptHue()));
    m_screen = std::make_unique<kvtframe::CKVTBackBuffer>();
    // What controls draw through GetDC (a writing pad's ink) lands on the screen shown.
    if (m_screen->IsValid()) PlatSetScreenBitmap(m_screen->Bitmap());
    CHostComm* comm = m_comm.Get();
    kvtparsers::RegisterParserDouble(CLSID_KVTCommParser, [comm]() -> IUnknown* {
        comm->AddRef();
        return static_cast<IKVTEventSource*>(comm);
    });
    // The row is looked up when the key comes, for the page on screen then.
    SetDeviceKeyListener([this](const char* device, UINT key, bool answered) {
        if (!answered) NKDbgPrintfW(u"KVTHost: device %S leaves key %u unanswered\r\n", device, key);
        if (const KeyReply* reply = FindDeviceKeyReply(device, key, m_hasCurrent ? m_current : kAnyPage))
            PostMessageW(m_window, WM_KVTHOSTDEVICEKEY, key, reinterpret_cast<LPARAM>(reply));
    });
    SetDeviceReportListener([this](const char* device, const char* field, long long value) {
        const KeyReply* reply = value != 0 ? FindDeviceReportReply(device, field) : nullptr;
        if (reply) PostMessageW(m_window, WM_KVTHOSTREPORT, 0, reinterpret_cast<LPARAM>(reply));
        if (std::strcmp(device, "bluetooth") == 0 && std::strcmp(field, "state") == 0)
            PostMessageW(m_window, WM_KVTHOSTPHONESTATE, 0, 0);
    });
    SetIdleTime(m_idleTime);
    SetTimer(m_window, kMinuteTimer, ToNextMinute(), nullptr);
    InvalidateRect(m_window, nullptr, FALSE);
    ShowNotKept(!SettingsCanBeKept());
    return true;
}

bool CKVTHost::LoadPlugin(LPCWSTR moduleName) {
    Plugin plugin;
    plugin.name = moduleName ? moduleName : u"";
    plugin.module = LoadLibraryW(plugin.name.c_str());
    if (!plugin.module) {
        NKDbgPrintfW(u"KVTHost: plug-in %s cannot be loaded\r\n", plugin.name.c_str());
        return false;
    }
    plugin.queryPageId = reinterpret_cast<PFN_QueryPageId>(GetProcAddress(plugin.module, "QueryPageId"));
    plugin.createPage = reinterpret_cast<PFN_CreatePage>(GetProcAddress(plugin.module, "CreatePage"));
    if (!plugin.queryPageId || !plugin.createPage) {
        NKDbgPrintfW(u"KVTHost: %s has no QueryPageId or CreatePage export; not a page plug-in\r\n",
                     plugin.name.c_str());
        FreeLibrary(plugin.module);
        return false;
    }
    int pageId = -1;
    plugin.queryPageId(&pageId);
    if (pageId < 0 || Find(static_cast<UINT>(pageId))) {
        NKDbgPrintfW(u"KVTHost: plug-in %s gives page id %d, which is not usable; skipped\r\n", plugin.name.c_str(),
                     pageId);
        FreeLibrary(plugin.module);
        return false;
    }
    plugin.pageId = static_cast<UINT>(pageId);
    NKDbgPrintfW(u"KVTHost: plug-in %s, page %u\r\n", plugin.name.c_str(), plugin.pageId);
    m_plugins.push_back(plugin);
    return true;
}

int CKVTHost::LoadPlugins(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, ec))
        if (entry.path().extension() == ".so") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    PlatSetModuleDir(hostFolder);
    int loaded = 0;
    for (const std::string& name : names)
        if (LoadPlugin(PlatFromUtf8(name + ".dll").c_str())) ++loaded;
    return loaded;
}

std::vector<UINT> CKVTHost::PageIds() const {
    std::vector<UINT> ids;
    for (const Plugin& plugin : m_plugins) ids.push_back(plugin.pageId);
    return ids;
}

CKVTHost::Plugin* CKVTHost::Find(UINT pageId) {
    for (Plugin& plugin : m_plugins)
        if (plugin.pageId == pageId) return &plugin;
    return nullptr;
}

const CKVTHost::Plugin* CKVTHost::Find(UINT pageId) const {
    for (const Plugin& plugin : m_plugins)
        if (plugin.pageId == pageId) return &plugin;
    return nullptr;
}

CKVTPage* CKVTHost::LiveOf(const Plugin& plugin) {
    return plugin.serial && kvtframe::PageSerial(plugin.page) == plugin.serial ? plugin.page : nullptr;
}

CKVTPage* CKVTHost::Page(UINT pageId) const {
    const Plugin* plugin = Find(pageId);
    return plugin ? LiveOf(*plugin) : nullptr;
}

CKVTPage* CKVTHost::HeadPage() {
    Plugin* statusBar = Find(KVT_STATUSBAR_PAGE);
    return statusBar ? Open(*statusBar, 1) : nullptr;
}

CKVTPage* CKVTHost::Open(Plugin& plugin, UINT subPageId) {
    CKVTPage* kept = LiveOf(plugin);
    if (kept && !plugin.closed) return kept;
    CKVTPage* head = plugin.pageId != KVT_STATUSBAR_PAGE ? HeadPage() : nullptr;
    CKVTPage* page = nullptr;
    int result = plugin.createPage(&page, subPageId);
    if (!page || !kvtframe::IsLivePage(page)) {
        NKDbgPrintfW(u"KVTHost: plug-in %s gave no page (result %d)\r\n", plugin.name.c_str(), result);
        return nullptr;
    }
    plugin.closed = false;
    // A page that only hid itself is handed out again as it is; a closed page
    // the plug-in made a new one for (the overlay's) is the host's to end.
    if (page == kept) return kept;
    delete kept;
    plugin.page = page;
    plugin.serial = kvtframe::PageSerial(page);
    plugin.shown = false;
    page->SetCallBackFunAndHWnd(&HostCreateCallback, this, m_window);
    page->AddInterfacePointer(static_cast<ICtrlManger*>(&m_ctrlManager), KVT_IFACE_CTRLMANAGER);
    if (head) page->AddInterfacePointer(head, KVT_IFACE_HEADPAGE);
    page->AddInterfacePointer(static_cast<IKVTCommNew*>(m_comm.Get()), KVT_IFACE_COMMNEW);
    page->AddInterfacePointer(static_cast<IPhonebookSearch*>(&m_phonebookSearch), KVT_IFACE_PHONEBOOKSEARCH);
    if (!m_withholdProcessor) page->AddInterfacePointer(static_cast<IProcessor*>(&m_processor), KVT_IFACE_PROCESSOR);
    page->InitPage();
    return LiveOf(plugin);
}

bool CKVTHost::ShowPage(UINT pageId, UINT subPageId, std::string* why) {
    plat::FileCheckScope files;  // the files the page takes looked at once while it opens
    Plugin* plugin = Find(pageId);
    if (!plugin) {
        NKDbgPrintfW(u"KVTHost: no plug-in has page %u\r\n", pageId);
        if (why) *why = "no plug-in has it";
        return false;
    }
    if (!LeaveUpdatePage(pageId)) {
        NKDbgPrintfW(u"KVTHost: page %u runs its update: page %u is not shown\r\n", m_current, pageId);
        if (why) *why = "page " + std::to_string(m_current) + " runs its update and stays";
        return false;
    }
    CloseProgram();
    // A page that names itself does so as it opens and shows; one that sets
    // no title leaves none (not the title of the page before).
    CKVTPage* statusBar = Page(KVT_STATUSBAR_PAGE);
    const bool otherPage = statusBar && !IsLayer(pageId) && !(m_hasCurrent && m_current == pageId);
    if (otherPage) statusBar->SetTitleText(u"");
    ChooseDiscSource(pageId, subPageId);
    CKVTPage* page = Open(*plugin, subPageId);
    if (!page) {
        // The page on screen stays, shown (and so named) again.
        if (CKVTPage* current = otherPage && m_hasCurrent ? Page(m_current) : nullptr) Present(current, m_currentSub);
        if (why)
            *why = "it refused sub page " + std::to_string(subPageId) + " (its plug-in made no page); " +
                   (m_hasCurrent ? "page " + std::to_string(m_current) + " stays" : "no page is current");
        return false;
    }
    if (IsIdlePage(pageId) && m_hasCurrent && !IsIdlePage(m_current) && !IsLayer(m_current))
        m_pageBefore = std::make_pair(m_current, m_currentSub);
    if (m_hasCurrent && m_current != pageId) ClosePage(m_current);
    page = LiveOf(*plugin);  // the page closed may have taken others with it
    if (!page) return false;
    m_current = pageId;
    m_hasCurrent = true;
    plugin->shown = true;
    // Every page gets the whole head (strip, volume caption, home key) unless
    // it sets a mode of its own as it shows (the launcher hides the home key).
    if (CKVTPage* head = pageId != KVT_STATUSBAR_PAGE ? Page(KVT_STATUSBAR_PAGE) : nullptr)
        head->SetHeadPageDisplayMode(kWholeHead);
    Present(page, subPageId);
    OnPageOnScreen(pageId, subPageId);
    ShowClosedLayers();
    FollowPhoneState();
    return true;
}

// An update page asked to close while its update runs only hides: it is
// shown again and stays (false). Any other page is left as usual, after the
// new one opened.
bool CKVTHost::LeaveUpdatePage(UINT pageId) {
    if (!m_hasCurrent || m_current == pageId ||
        (m_current != kControllerUpdatePage && m_current != kBtModuleUpdatePage))
        return true;
    const UINT update = m_current, updateSub = m_currentSub;
    ClosePage(update);
    if (!Page(update)) return true;
    ShowPage(update, updateSub);
    return false;
}

void CKVTHost::ShowClosedLayers() {
    for (UINT layer : {KVT_STATUSBAR_PAGE, KVT_VEHICLEALERT_PAGE, KVT_OVERLAY_PAGE}) {
        const Plugin* plugin = Find(layer);
        if (plugin && plugin->layer && !plugin->shown && !(m_hasCurrent && m_current == layer)) ShowLayer(layer);
    }
}

bool CKVTHost::ShowOwnSubPage(UINT pageId, UINT subPageId, std::string* why) {
    const bool hadFormer = m_hasCurrent;
    const UINT former = m_current, formerSub = m_currentSub;
    if (!ShowPage(pageId, subPageId, why)) return false;
    Plugin* plugin = Find(pageId);
    if (ShowsSubPage(*plugin, subPageId, why)) return true;
    if (hadFormer && former == pageId) SwitchSubPage(formerSub);
    else if (ClosePage(pageId) && hadFormer) ShowPage(former, formerSub);
    return false;
}

std::vector<CKVTPage*> CKVTHost::ShownSubPages(UINT pageId) const {
    std::vector<CKVTPage*> shown;
    const CKVTPage* own = Page(pageId);
    for (CKVTPage* page : kvtframe::LivePages(pageId))
        if (page != own && page->m_bShowPage) shown.push_back(page);
    return shown;
}

bool CKVTHost::ShowsSubPage(Plugin& plugin, UINT subPageId, std::string* why) {
    const size_t own = ShownSubPages(plugin.pageId).size();
    if (subPageId == 1) plugin.ownPagesOfFirst = own;
    if (!plugin.ownPagesOfFirst) {
        SwitchSubPage(1);
        plugin.ownPagesOfFirst = ShownSubPages(plugin.pageId).size();
        if (own >= *plugin.ownPagesOfFirst) SwitchSubPage(subPageId);
    }
    if (own >= *plugin.ownPagesOfFirst || !Page(plugin.pageId)) return true;
    NKDbgPrintfW(u"KVTHost: page %u has no sub page %u\r\n", plugin.pageId, subPageId);
    if (why) *why = "it has no sub page " + std::to_string(subPageId) + " (its plug-in made no page for it)";
    return false;
}

void CKVTHost::AnswerKey(UINT key, const KeyReply* reply) {
    if (!reply) return;
    if (reply->pszProgram) {
        ShowProgram(key, reply->pszProgram);
        return;
    }
    if (reply->uPage == kPageBefore) {
        const std::pair<UINT, UINT> before = m_pageBefore.value_or(std::make_pair(1u, 1u));
        if (!ShowPage(before.first, before.second)) ShowPage(1);
        return;
    }
    if (!Find(reply->uPage)) {
        NKDbgPrintfW(u"KVTHost: key %u: no plug-in has page %u\r\n", key, reply->uPage);
        return;
    }
    const UINT subPage = reply->uPage == kDiscPage ? DiscMode(reply->uSubPage) : reply->uSubPage;
    // The page on screen comes to the front again from behind a program.
    if (m_hasCurrent && m_current == reply->uPage && Page(m_current) && !CloseProgram()) {
        if (m_currentSub != subPage) SwitchSubPage(subPage);
        return;
    }
    ShowPage(reply->uPage, subPage);
}

void CKVTHost::SetKeyField(UINT key) {
    if (const KeyField* set = FindKeyField(key, m_hasCurrent ? m_current : kAnyPage))
        SetDeviceField(key, set->device, set->field, set->value);
}

void CKVTHost::SetDeviceField(UINT key, const char* deviceName, const char* field, long long value) {
    std::shared_ptr<CKVTSimDevice> device = kvtparsers::FindSimDevice(deviceName);
    std::string why;
    if (device && value == kSwitchField && device->GetField(field, value)) value = value ? 0 : 1;
    if (device && !device->SetField(field, value, why)) NKDbgPrintfW(u"KVTHost: key %u: %S\r\n", key, why.c_str());
}

bool CKVTHost::AnswerTipKey(UINT key) {
    if (!m_lastTips) return false;
    for (int s = 0; s < TIP_SLOTS; ++s) {
        const TipKeyReply* row = m_lastTips->m_bShow[s] ? FindTipKeyReply(m_lastTips->m_nType[s], key) : nullptr;
        if (!row) continue;
        if (row->device) SetDeviceField(key, row->device, row->field, kSwitchField);
        if (row->bTakeDown) TakeDownTip(s);
        if (row->reply.uPage) AnswerKey(key, &row->reply);
        return true;
    }
    return false;
}

void CKVTHost::TakeDownTip(int slot) {
    TIPSHOWINFO tips = *m_lastTips;
    tips.m_bShow[slot] = 0;
    OnMessage(WM_KVTTIPINFO, WPARAM_TIP_SHOW, reinterpret_cast<LPARAM>(&tips));
}

namespace {
// The hands-free phone's state; -1 with no simulated phone.
long long PhoneState() {
    std::shared_ptr<CKVTSimDevice> bluetooth = kvtparsers::FindSimDevice("bluetooth");
    long long state = -1;
    if (!bluetooth || !bluetooth->GetField("state", state)) return -1;
    return state;
}

bool IsCallOverlay(int type) { return type == kCallPanel || type == kCallKeypad; }
}  // namespace

bool CKVTHost::PhoneHoldsCall() {
    const long long state = PhoneState();
    return state < 0 || (state >= kPhoneCalling && state <= kPhoneInCall);  // no phone the host knows of: as asked
}

TIPSHOWINFO CKVTHost::OfferedTips(const TIPSHOWINFO& asked) {
    TIPSHOWINFO offered = asked;
    const bool offer = PhoneHoldsCall();
    for (int s = 0; s < TIP_SLOTS; ++s)
        if (IsCallOverlay(offered.m_nType[s]) && !offer) offered.m_bShow[s] = 0;
    return offered;
}

void CKVTHost::FollowPhoneState() {
    const bool holdsCall = PhoneHoldsCall();
    const bool overHandsFree = m_hasCurrent && m_current == kHandsFreePage;
    if (!holdsCall || overHandsFree) {
        for (int s = 0; s < TIP_SLOTS; ++s) {
            const bool goes = m_lastTips && m_lastTips->m_bShow[s] &&
                              (holdsCall ? m_lastTips->m_nType[s] == kCallPanel : IsCallOverlay(m_lastTips->m_nType[s]));
            if (goes) TakeDownTip(s);
        }
        return;
    }
    if (PhoneState() == kPhoneRinging) PutUpCallPanel();
}

void CKVTHost::PutUpCallPanel() {
    if (TipShown(kCallPanel) || (m_hasCurrent && m_current == kHandsFreePage)) return;
    TIPSHOWINFO tips = m_lastTips.value_or(TIPSHOWINFO{});
    int slot = 0;  // the first free slot; with none free, the first
    while (slot < TIP_SLOTS && tips.m_bShow[slot]) ++slot;
    if (slot == TIP_SLOTS) slot = 0;
    tips.m_bShow[slot] = 1;
    tips.m_nType[slot] = kCallPanel;
    OnMessage(WM_KVTTIPINFO, WPARAM_TIP_SHOW, reinterpret_cast<LPARAM>(&tips));
}

bool CKVTHost::TipShown(int type) const {
    if (!m_lastTips) return false;
    for (int s = 0; s < TIP_SLOTS; ++s)
        if (m_lastTips->m_bShow[s] && m_lastTips->m_nType[s] == type) return true;
    return false;
}

void CKVTHost::AnswerKeypadKey(UINT key) {
    if (TipShown(kCallKeypad)) {
        if (char16_t tone = CallKeypadTone(key)) SendCallTone(tone);
    }
    if (!TipShown(kKeypadWithField)) return;
    KVTItem held;
    std::u16string text;
    if (m_comm->GetItem(WPARAM_COMM_KEYPADTEXT, held) && !held.IsValue() && held.Param())
        text = reinterpret_cast<const char16_t*>(held.Param());
    const std::u16string typed = text;
    if (KeypadTyped(key, text)) m_comm->Report(WPARAM_COMM_KEYPADTEXT, KVTItem::Text(text));
    if (key != kKeypadCall || typed.empty() || !DialNumber(typed)) return;
    // Called: the call panel in the keypad's place shows the call.
    for (int s = 0; s < TIP_SLOTS; ++s)
        if (m_lastTips && m_lastTips->m_bShow[s] && m_lastTips->m_nType[s] == kKeypadWithField) TakeDownTip(s);
    PutUpCallPanel();
}

void CKVTHost::SetIdleTime(DWORD milliseconds) {
    m_idleTime = milliseconds;
    if (!m_window) return;
    if (milliseconds) SetTimer(m_window, kIdleTimer, milliseconds, nullptr);
    else KillTimer(m_window, kIdleTimer);
}

bool CKVTHost::SoundPlays() {
    std::shared_ptr<CKVTSimDevice> audio = kvtparsers::FindSimDevice("audio");
    long long source = -1, spectrum = 0;
    return audio && audio->GetField("source", source) && audio->GetField("spectrum", spectrum) &&
           IsSoundSource(source) && spectrum != 0;
}

void CKVTHost::OnIdle() {
    if (!m_hasCurrent || IsLayer(m_current) || IsIdlePage(m_current) || m_current == kControllerUpdatePage ||
        m_current == kBtModuleUpdatePage || !ProgramOnScreen().empty())
        return;
    const UINT page = SoundPlays() && Find(KVT_SPECTRUM_PAGE) ? KVT_SPECTRUM_PAGE : KVT_SCREENSAVER_PAGE;
    NKDbgPrintfW(u"KVTHost: left untouched for %u s: page %u\r\n", m_idleTime / 1000, page);
    ShowPage(page);
}

void CKVTHost::OnMinute() {
    m_comm->Answer(WPARAM_COMM_DATETIME);
    // Timed anew each minute: a clock set meanwhile (its seconds at 0) is
    // told at its own minute's start.
    SetTimer(m_window, kMinuteTimer, ToNextMinute(), nullptr);
}

// The disc player's modes come in pairs, one for each kind of medium: 1-3
// show a disc of video or audio tracks (the DVD page), 4-6 files (the MP3
// page): the card's and a stick's, and the drive's disc as the disc device
// reports its medium (media types 4 and up).
UINT CKVTHost::DiscMode(UINT mode) {
    if (mode < 1 || mode > 6) return mode;
    std::shared_ptr<CKVTSimDevice> disc = kvtparsers::FindSimDevice("disc");
    long long media = 0;
    const UINT source = DiscSourceOf(mode);
    const bool files =
        source != kDriveSource || (disc && disc->GetField("media", media) && media >= kFirstFileMedia);
    return files ? source + 3 : source;
}

void CKVTHost::ShowProgram(UINT key, LPCWSTR name) {
    CloseProgram();
    NKDbgPrintfW(u"KVTHost: key %u starts the outside program %s; its stand-in window is shown\r\n", key, name);
    const std::u16string path = u"\\Windows\\" + std::u16string(name) + u".exe";
    m_program = PlatOpenProgramWindow(name, nullptr, path.c_str());
    // The home key closes it, over every page (the launcher hides it).
    if (CKVTPage* head = Page(KVT_STATUSBAR_PAGE)) head->SetHeadPageDisplayMode(kWholeHead);
    InvalidateRect(m_window, nullptr, FALSE);
}

bool CKVTHost::CloseProgram() {
    if (!m_program) return false;
    if (IsWindow(m_program)) DestroyWindow(m_program);
    m_program = nullptr;
    InvalidateRect(m_window, nullptr, FALSE);
    return true;
}

std::u16string CKVTHost::ProgramOnScreen() const {
    WCHAR name[64] = {};
    if (m_program && IsWindow(m_program)) GetWindowTextW(m_program, name, 64);
    return name;
}

void CKVTHost::PaintProgram(HDC dc, const RECT& region) const {
    FillBox(dc, region, RGB(0xE8, 0xE8, 0xE8));
    RECT screen{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
    DrawHostText(dc, ProgramOnScreen().c_str(), screen, {40, 500, RGB(0x20, 0x20, 0x20)},
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CKVTHost::ShowNotKept(bool show) {
    m_notKeptShown = show;
    if (show) SetTimer(m_window, kNotKeptTimer, kNotKeptNoticeMs, nullptr);
    else KillTimer(m_window, kNotKeptTimer);
    InvalidateRect(m_window, &kNotKeptNoticeBox, FALSE);
}

void CKVTHost::PaintNotKept(HDC dc) const {
    if (!m_notKeptShown) return;
    // An orange frame two pixels wide round a dark ground, two lines of
    // text centred on it.
    RECT box = kNotKeptNoticeBox;
    FillBox(dc, box, RGB(0xFF, 0x80, 0x00));
    InflateRect(&box, -2, -2);
    FillBox(dc, box, RGB(0x10, 0x10, 0x10));
    RECT text = kNotKeptNoticeBox;
    InflateRect(&text, -6, -2);
    DrawHostText(dc, kNotKeptNotice, text, {16, 700, RGB(0xFF, 0xFF, 0xFF)}, DT_CENTER | DT_WORDBREAK);
}

void CKVTHost::OnPageOnScreen(UINT pageId, UINT subPageId) {
    m_currentSub = subPageId;
    CURPAGEINFO shown{static_cast<int32_t>(pageId), static_cast<int32_t>(subPageId)};
    KVTItem before;
    bool changed = !m_comm->GetItem(WPARAM_COMM_CURPAGE2, before) ||
                   std::memcmp(before.Data().data(), &shown, sizeof(shown)) != 0;
    m_comm->StoreItem(WPARAM_COMM_CURPAGE2, KVTItem::Record(shown));
    if (changed) m_comm->SetItem(WPARAM_COMM_CURPAGE, KVTItem::Record(shown));
}

bool CKVTHost::IsLayer(UINT pageId) {
    return pageId == KVT_STATUSBAR_PAGE || pageId == KVT_VEHICLEALERT_PAGE || pageId == KVT_OVERLAY_PAGE;
}

bool CKVTHost::ShowLayer(UINT pageId, std::string* why) {
    plat::FileCheckScope files;
    Plugin* plugin = Find(pageId);
    CKVTPage* page = plugin ? Open(*plugin, 1) : nullptr;
    if (!page) {
        if (why) *why = plugin ? "its plug-in made no page" : "no plug-in has it";
        return false;
    }
    plugin->shown = true;
    plugin->layer = true;
    Present(page, 1);
    if (pageId == KVT_STATUSBAR_PAGE) m_comm->Answer(WPARAM_COMM_STATUSICONS);
    if (pageId == KVT_OVERLAY_PAGE && m_lastTips && (page = LiveOf(*plugin)))
        page->WindowProc(WM_KVTTIPINFO, WPARAM_TIP_SHOW, reinterpret_cast<LPARAM>(&*m_lastTips));
    return true;
}

void CKVTHost::Present(CKVTPage* page, UINT subPageId) {
    // A page may end itself in any of these calls.
    const unsigned long long serial = kvtframe::PageSerial(page);
    page->ShowPage(TRUE);
    if (kvtframe::PageSerial(page) == serial) page->SwitchSubPage(subPageId);
    if (kvtframe::PageSerial(page) == serial) page->InitLanguage();
    InvalidateRect(m_window, nullptr, FALSE);
}

bool CKVTHost::SwitchSubPage(UINT subPageId) {
    plat::FileCheckScope files;
    CKVTPage* page = m_hasCurrent ? Page(m_current) : nullptr;
    if (!page) return false;
    ChooseDiscSource(m_current, subPageId);
    page->SwitchSubPage(subPageId);
    OnPageOnScreen(m_current, subPageId);
    return true;
}

void CKVTHost::TakeHue(int nHue) {
    kvtframe::SetControlHue(CHostComm::ControlHueOf(nHue));
    // The shell's pages (the status bar, the launcher, the overlay) make
    // their controls again when told the colour.
    m_comm->Report(WPARAM_COMM_SKINCOLOR, KVTItem::Value(nHue));
    // The page on screen is made anew, in the new hue, on the same sub page;
    // an update page is left to its update.
    if (!m_hasCurrent || IsLayer(m_current) || m_current == kControllerUpdatePage || m_current == kBtModuleUpdatePage)
        return;
    const UINT page = m_current, subPage = m_currentSub;
    ClosePage(page);
    ShowPage(page, subPage);
}

bool CKVTHost::ClosePage(UINT pageId) {
    Plugin* plugin = Find(pageId);
    if (!plugin) return false;
    plugin->shown = false;
    plugin->closed = true;
    if (m_hasCurrent && m_current == pageId) m_hasCurrent = false;
    if (CKVTPage* page = LiveOf(*plugin)) page->ClosePage();
    if (pageId == KVT_STATUSBAR_PAGE) m_comm->Answer(WPARAM_COMM_STATUSICONS);
    InvalidateRect(m_window, nullptr, FALSE);
    return true;
}

// By position: a page may load a plug-in (and so move the list) inside visit.
void CKVTHost::VisitLivePages(const CHostComm::PageVisitor& visit) const {
    for (size_t i = 0; i < m_plugins.size(); ++i)
        if (CKVTPage* page = LiveOf(m_plugins[i])) visit(page);
}

std::vector<UINT> CKVTHost::LayerIdsBottomFirst() const {
    std::vector<UINT> ids;
    if (m_hasCurrent && Page(m_current)) ids.push_back(m_current);
    for (UINT layer : {KVT_STATUSBAR_PAGE, KVT_VEHICLEALERT_PAGE, KVT_OVERLAY_PAGE}) {
        const Plugin* plugin = Find(layer);
        if (plugin && plugin->shown && Page(layer) && !(m_hasCurrent && m_current == layer)) ids.push_back(layer);
    }
    return ids;
}

// The screen saver covers the whole screen: the status bar, shown still,
// is neither drawn nor touched over it.
std::vector<UINT> CKVTHost::OnScreenIdsBottomFirst() const {
    std::vector<UINT> ids = LayerIdsBottomFirst();
    if (m_hasCurrent && m_current == KVT_SCREENSAVER_PAGE)
        ids.erase(std::remove(ids.begin(), ids.end(), UINT{KVT_STATUSBAR_PAGE}), ids.end());
    return ids;
}

std::vector<CKVTPage*> CKVTHost::TopFirst(const std::vector<UINT>& idsBottomFirst) const {
    std::vector<CKVTPage*> pages;
    for (auto it = idsBottomFirst.rbegin(); it != idsBottomFirst.rend(); ++it) pages.push_back(Page(*it));
    return pages;
}

std::vector<CKVTPage*> CKVTHost::LayersTopFirst() const { return TopFirst(LayerIdsBottomFirst()); }

IKVTCtrlBase* CKVTHost::FindCtrl(UINT ctrlId) const {
    std::vector<UINT> ids = OnScreenIdsBottomFirst();
    std::reverse(ids.begin(), ids.end());
    return kvtframe::FindShownCtrl(ids, ctrlId);
}

void CKVTHost::TouchDown(int x, int y) { SendMessageW(m_window, WM_LBUTTONDOWN, 1, ParamOf(x, y)); }
void CKVTHost::TouchMove(int x, int y) { SendMessageW(m_window, WM_MOUSEMOVE, 1, ParamOf(x, y)); }
void CKVTHost::TouchUp(int x, int y) { SendMessageW(m_window, WM_LBUTTONUP, 0, ParamOf(x, y)); }
void CKVTHost::Key(UINT key) { SendMessageW(m_window, WM_KEYDOWN, key, 0); }

void CKVTHost::Pump() { PlatPumpMessages(); }

std::string CKVTHost::ScreenshotProblem(const std::string& hostPath) {
    namespace fs = std::filesystem;
    std::string extension = fs::path(hostPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const fs::path folder = fs::absolute(hostPath).parent_path();
    std::error_code ec;
    const std::string reason = fs::is_directory(hostPath, ec)    ? "it names a folder"
                               : extension != ".png"               ? "its name must end in .png (it is written as PNG)"
                               : !fs::is_directory(folder, ec)     ? "its folder " + folder.string() + " is missing"
                               : access(folder.c_str(), W_OK) != 0 ? "its folder " + folder.string() + " is not writable"
                                                                   : "";
    return reason.empty() ? reason : "the screenshot " + hostPath + " cannot be written: " + reason;
}

bool CKVTHost::Screenshot(const std::string& hostPath, std::string* why) {
    std::string problem = ScreenshotProblem(hostPath);
    if (problem.empty() && m_screen && m_screen->IsValid()) {
        Pump();
        UpdateWindow(m_window);
        const std::vector<BYTE> png = PlatEncodePng(m_screen->Bitmap(), nullptr);
        const std::string reason = png.empty() ? "the screen could not be encoded" : WriteFile(hostPath, png);
        if (reason.empty()) return true;
        problem = "the screenshot " + hostPath + " cannot be written: " + reason;
    }
    if (problem.empty()) problem = "the screenshot " + hostPath + " cannot be written: no screen is shown";
    NKDbgPrintfW(u"KVTHost: %S\r\n", problem.c_str());
    if (why) *why = problem;
    return false;
}

void CKVTHost::TellPageFileProblems(UINT pageId) {
    for (const std::string& problem : kvtframe::PageFileProblems(Page(pageId))) {
        std::string line = "page " + std::to_string(pageId) + ": " + problem;
        if (m_toldProblems.insert(line).second) std::fprintf(stderr, "kvthost: %s\n", line.c_str());
    }
}

void CKVTHost::Paint() {
    PAINTSTRUCT ps = {};
    BeginPaint(m_window, &ps);
    RECT rc = ps.rcPaint;
    RECT screen{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
    if (IsRectEmpty(&rc)) rc = screen;
    IntersectRect(&rc, &rc, &screen);
    if (!IsRectEmpty(&rc) && m_screen && m_screen->IsValid()) {
        // Straight onto the screen: what a control draws outside the region
        // (some draw their whole rectangle whatever they are asked) is cut away.
        plat::DrawingLimit limit(m_screen->Bitmap(), rc);
        std::vector<UINT> layers = OnScreenIdsBottomFirst();
        if (!ProgramOnScreen().empty() && m_hasCurrent && !layers.empty() && layers.front() == m_current) {
            layers.erase(layers.begin());  // under the program's window
            kvtframe::DrawPages(layers, *m_screen, rc,
                                [this](HDC dc, const RECT& region) { PaintProgram(dc, region); });
        } else {
            kvtframe::DrawPages(layers, *m_screen, rc);
        }
        PaintNotKept(m_screen->Dc());
    }
    EndPaint(m_window, &ps);
}

LRESULT CKVTHost::RouteNotification(UINT ctrlId, UINT msg, WPARAM wParam, LPARAM lParam) {
    UINT pageId = 0;
    bool owned = kvtframe::FindNotificationPageId(ctrlId, &pageId);
    if (!owned && m_hasCurrent) pageId = m_current;
    CKVTPage* page = owned || m_hasCurrent ? Page(pageId) : nullptr;
    if (!page) {
        // E.g. the release of a button whose page closed while it was held:
        // no other page's keys are touched.
        NKDbgPrintfW(u"KVTHost: notification 0x%X of control %u dropped: no live page owns it\r\n", msg, ctrlId);
        return 1;
    }
    return page->DefWindowProcW(msg, wParam, lParam);
}

LRESULT CKVTHost::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CKVTHost* host = reinterpret_cast<CKVTHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return host ? host->OnMessage(msg, wParam, lParam) : ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CKVTHost::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    UINT ctrlId = 0;
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN: {
        SetIdleTime(m_idleTime);  // a touch: the idle time starts anew
        std::vector<CKVTPage*> layers = TopFirst(OnScreenIdsBottomFirst());
        // The program's window takes the page's touches.
        if (!ProgramOnScreen().empty() && m_hasCurrent && !layers.empty() && layers.back() == Page(m_current))
            layers.pop_back();
        kvtframe::TouchDown(layers, static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    }
    case WM_MOUSEMOVE:
        SetIdleTime(m_idleTime);
        kvtframe::TouchMove(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        SetIdleTime(m_idleTime);
        kvtframe::TouchUp(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_KEYDOWN:
        return kvtframe::KeyInput(static_cast<UINT>(wParam), 0);
    case WM_KVTTIPREDRAW:
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_KVTHOSTKEY:
        if (AnswerTipKey(static_cast<UINT>(wParam))) return 0;
        AnswerKeypadKey(static_cast<UINT>(wParam));
        SetKeyField(static_cast<UINT>(wParam));
        AnswerKey(static_cast<UINT>(wParam), FindKeyReply(static_cast<UINT>(wParam), m_hasCurrent ? m_current : kAnyPage));
        return 0;
    case WM_KVTHOSTHUE:
        TakeHue(static_cast<int>(wParam));
        return 0;
    case WM_KVTHOSTANSWER:
        for (int s = 0; m_lastTips && s < TIP_SLOTS; ++s)
            if (m_lastTips->m_bShow[s] && AnswersTip(static_cast<UINT>(wParam), m_lastTips->m_nType[s])) TakeDownTip(s);
        return 0;
    case WM_KVTHOSTDEVICEKEY:
        AnswerKey(static_cast<UINT>(wParam), reinterpret_cast<const KeyReply*>(lParam));
        return 0;
    case WM_KVTHOSTPHONESTATE:
        FollowPhoneState();
        return 0;
    case WM_KVTHOSTREPORT: {
        // A row for one page holds only while that page is on screen.
        const auto* reply = reinterpret_cast<const KeyReply*>(lParam);
        if (reply->uOnPage != kAnyPage && !(m_hasCurrent && m_current == reply->uOnPage)) return 0;
        NKDbgPrintfW(u"KVTHost: a device's report shows page %u\r\n", reply->uPage);
        AnswerKey(0, reply);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kMinuteTimer) {
            OnMinute();
            return 0;
        }
        if (wParam == kNotKeptTimer) {
            ShowNotKept(false);
            return 0;
        }
        if (wParam != kIdleTimer) break;
        OnIdle();
        return 0;
    case WM_KVTWALLPAPERCHANGED:
        // A settings page stored a wallpaper ("WallPaper", "WallPaperIndex"); the
        // host shows none.
        NKDbgPrintfW(u"KVTHost: wallpaper changed (%d, %d)\r\n", static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    default:
        break;
    }
    if (IsCtrlNotification(msg, wParam, lParam, ctrlId)) return RouteNotification(ctrlId, msg, wParam, lParam);
    if (msg == WM_KVTTIPINFO && wParam == WPARAM_TIP_SHOW && lParam) {
        m_lastTips = OfferedTips(*reinterpret_cast<const TIPSHOWINFO*>(lParam));
        lParam = reinterpret_cast<LPARAM>(&*m_lastTips);
        // The overlay empties its keypad's field as it hides it; so does the unit.
        if (!TipShown(kKeypadWithField)) m_comm->StoreItem(WPARAM_COMM_KEYPADTEXT, KVTItem::Text(u""));
    }
    if (msg >= WM_APP) {
        // Host information for the pages shown (WM_KVTTIPINFO, ...).
        LRESULT result = 1;
        for (CKVTPage* page : LayersTopFirst())
            if (kvtframe::IsLivePage(page)) result = page->WindowProc(msg, wParam, lParam);
        return result;
    }
    return ::DefWindowProcW(m_window, msg, wParam, lParam);
}
