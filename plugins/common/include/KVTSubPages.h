// The sub pages of a container page. Keep it plug-in wide (a static of the
// plug-in), not in the container object: its lock has to outlive the
// container, which its own ClosePage deletes.
//
// Show makes a sub page in the order the host makes pages (construct, the
// container's parent window and creation callback, AddInterfacePointer,
// InitPage, ShowPage(1)) and then has the page area redrawn. Forward hands a
// parser message to the shown sub page under the lock unless the container
// is closing; Close, the container's close path, sets the closing flag and
// then deletes the sub pages under the lock in the order they were made, so
// that a message from any thread either ran before or reaches no sub page.
//
// A container page keeps them in its CKVTContainerPage (KVTSinglePage.h):
//
//   CKVTContainerPage<CDiscPage> s_container;
//   BOOL CDiscPage::SwitchSubPage(UINT mode) { return s_container.SubPages().Show(*this, mode, MakeModePage); }
//   LRESULT CDiscPage::WindowProc(UINT m, WPARAM w, LPARAM l) { return s_container.SubPages().Forward(m, w, l); }
//   BOOL CDiscPage::ClosePage() { return s_container.CloseAndDelete(); }
//
// A sub page that registers with a parser itself also gets what the
// container forwards from its own registration: its handlers must give the
// same result when one event arrives twice (set state rather than toggle or
// count).
#pragma once

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "KVTCritSec.h"
#include "KVTPage.h"

class CKVTSubPages {
public:
    enum Mode {
        kReplace,  // one sub page at a time: showing one (even the same) deletes the shown one first
        kKeep,     // a sub page once made is kept, and shown again, until Close
    };
    // The interfaces a new sub page is handed.
    enum Handed {
        kAllInterfaces,   // the container's ids 0, 1, 2 and the kept ones
        kManagerAndHead,  // ids 0 and 1 only (the control manager, the head page)
    };
    // Makes the sub page for an id (its sub-page id set), or null for none.
    using Maker = std::function<CKVTPage*(UINT uSubPageID)>;
    // Sets a sub page just made up after its InitPage, before it is shown
    // (a container that lays its sub pages out per mode).
    using Preparer = std::function<void(CKVTPage& page)>;

    explicit CKVTSubPages(Mode mode = kReplace, Handed handed = kAllInterfaces) : m_mode(mode), m_handed(handed) {}
    ~CKVTSubPages() { Close(); }
    CKVTSubPages(const CKVTSubPages&) = delete;
    CKVTSubPages& operator=(const CKVTSubPages&) = delete;

    // An interface handed to the container besides ids 0, 1 and 2 (4, 255):
    // handed on to every sub page made afterwards.
    void KeepInterface(void* pInterface, int nID);

    // Shows sub page uSubPageID of the container. The shown one is hidden
    // (ShowPage(0)), and deleted under the lock in kReplace mode. A sub page
    // not made yet is made, stored under the lock (so messages may reach it
    // while it is set up) and set up: the container's parent window, creation
    // callback and context; AddInterfacePointer with the container's ids as
    // Handed says; InitPage; prepare, when given. Then ShowPage(1), whose
    // result is returned (FALSE without a sub page); a kept sub page shown
    // again then gets reshown, when given; last the container's page area is
    // invalidated.
    BOOL Show(CKVTPage& container, UINT uSubPageID, const Maker& make, const Preparer& prepare = nullptr,
              const Preparer& reshown = nullptr);

    // A parser message for the shown sub page: its WindowProc's result, run
    // under the lock; 1 while closing or without a shown sub page.
    LRESULT Forward(UINT uMsg, WPARAM wParam, LPARAM lParam);

    // The container's close path: sets the closing flag, then under the lock
    // deletes every sub page in the order they were made.
    void Close();
    // A new container (CreatePage): forwarding again.
    void Reopen() { m_bClosing = false; }

    bool IsClosing() const { return m_bClosing; }
    // Calls visit with every sub page, in the order made (the pages as they
    // are at the call).
    void ForEach(const std::function<void(CKVTPage& page)>& visit);
    // The shown sub page, or null.
    CKVTPage* Shown();

private:
    struct SubPage {
        UINT uID;
        CKVTPage* pPage;
    };

    CKVTPage* Make(CKVTPage& container, UINT uSubPageID, const Maker& make, const Preparer& prepare);

    const Mode m_mode;
    const Handed m_handed;
    CKVTCritSec m_cs;  // guards m_pages and m_pShown
    std::atomic<bool> m_bClosing{false};
    std::vector<SubPage> m_pages;  // in the order made
    CKVTPage* m_pShown = nullptr;
    std::vector<std::pair<int, void*>> m_interfaces;  // kept, in the order handed
};
