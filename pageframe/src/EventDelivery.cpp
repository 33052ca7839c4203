/*
 * Keeps a locked list of the page objects that are alive and runs events for them on the
 * user-interface thread. A call already on that thread goes straight to the page's WindowProc; one
 * from another thread is packed into an EventCall and sent to a hidden window, whose procedure
 * unpacks it on the thread that made the window. Both ways end in RunOnThisThread, which looks the
 * page up in the list before touching it. PrepareEventWindow must have run on the user-interface
 * thread first, or events from other threads are dropped.
 */
#include "EventDelivery.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "KVTFrameHost.h"
#include "plat/Testing.h"

namespace kvtframe {

namespace {

const WCHAR kEventClass[] = u"KVTPageFrameEvents";
const UINT kDeliverMsg = WM_APP + 0x2F0;

struct EventCall {
    CKVTPage* page;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

struct LivePages {
    std::mutex mutex;
    std::map<const CKVTPage*, unsigned long long> pages;  // each with its serial
    unsigned long long lastSerial = 0;
};

LivePages& Pages() {
    static LivePages pages;
    return pages;
}

std::atomic<HWND> g_eventWindow{nullptr};
// Pages made and gone so far: pages found alive stay alive while it stands.
std::atomic<unsigned> g_pageChanges{0};

LRESULT RunOnThisThread(CKVTPage* page, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Asked here rather than where the event was sent, since the page may go while the message
    // waits for this thread.
    if (!IsPageAlive(page)) {
        NKDbgPrintfW(u"KVTPageFrame: event 0x%X (%u) for a page that is gone dropped\r\n", msg,
                     static_cast<UINT>(wParam));
        return 0;
    }
    return page->WindowProc(msg, wParam, lParam);
}

LRESULT EventWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kDeliverMsg) {
        const EventCall* call = reinterpret_cast<const EventCall*>(lParam);
        return RunOnThisThread(call->page, call->msg, call->wParam, call->lParam);
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void AddLivePage(CKVTPage* page) {
    std::lock_guard<std::mutex> lock(Pages().mutex);
    // Serials start at 1 and are not reused, so a new page at a freed address can be told from the
    // one before it, and PageSerial can give 0 for a page not listed.
    Pages().pages[page] = ++Pages().lastSerial;
    ++g_pageChanges;
}

void RemoveLivePage(CKVTPage* page) {
    std::lock_guard<std::mutex> lock(Pages().mutex);
    Pages().pages.erase(page);
    ++g_pageChanges;
}

bool IsPageAlive(const CKVTPage* page) {
    std::lock_guard<std::mutex> lock(Pages().mutex);
    return page && Pages().pages.count(page) != 0;
}

unsigned long long PageSerial(const CKVTPage* page) {
    std::lock_guard<std::mutex> lock(Pages().mutex);
    auto it = Pages().pages.find(page);
    return it != Pages().pages.end() ? it->second : 0;
}

std::vector<CKVTPage*> LivePages(UINT pageId) {
    std::vector<std::pair<unsigned long long, CKVTPage*>> made;
    {
        std::lock_guard<std::mutex> lock(Pages().mutex);
        for (const auto& [page, serial] : Pages().pages)
            if (page->m_uPageID == pageId) made.emplace_back(serial, const_cast<CKVTPage*>(page));
    }
    // The map runs in order of address; sorting by serial gives the order of making. Pages met
    // with serials 3, 1 and 2 come out as 1, 2, 3.
    std::sort(made.begin(), made.end());
    std::vector<CKVTPage*> pages;
    for (const auto& entry : made) pages.push_back(entry.second);
    return pages;
}

void PrepareEventWindow() {
    if (!PlatIsUiThread()) return;
    HWND current = g_eventWindow.load();
    if (current && IsWindow(current)) return;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = EventWindowProc;
    wc.lpszClassName = kEventClass;
    RegisterClassW(&wc);  // already registered in this world: fine
    g_eventWindow = CreateWindowExW(0, kEventClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

LRESULT DeliverToPage(CKVTPage* page, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PlatIsUiThread()) return RunOnThisThread(page, msg, wParam, lParam);
    HWND window = g_eventWindow.load();
    if (!window || !IsWindow(window)) {
        NKDbgPrintfW(u"KVTPageFrame: event 0x%X from another thread dropped: no user-interface thread\r\n", msg);
        return 0;
    }
    // The record can stay on this stack because SendMessageW returns only after EventWindowProc
    // has handled it.
    EventCall call{page, msg, wParam, lParam};
    return SendMessageW(window, kDeliverMsg, 0, reinterpret_cast<LPARAM>(&call));
}

void CKVTEventTargets::Add(PFN_KVTEVENTCALLBACK callback, void* context) {
    if (m_targets.empty()) {
        m_changes = &g_pageChanges;
        m_pageChanges = g_pageChanges.load();
    }
    CKVTPage* page = static_cast<CKVTPage*>(context);
    // The context is taken for a page only if the callback is the page's own. IsPageAlive just
    // looks the address up, so nothing is read through it.
    bool direct = callback == &CKVTPage::OnMcuEventCallBack && PlatIsUiThread() && IsPageAlive(page);
    m_targets.push_back(Target{callback, context, direct ? page : nullptr});
}

}  // namespace kvtframe
