// A hidden message window of a page's own, made with the page on the
// user-interface thread: the page's worker threads post to it what they have
// done, and the page handles it there, never on a worker
// (Page::OnNotify(uMsg, wParam, lParam), true when handled). It goes with the
// page, after the page's destructor has stopped its workers, and what was
// posted and not yet handled goes with it. A worker that may outlive its page
// posts by the window's handle (taken with Handle() as the worker starts),
// never through the page: a window gone takes no post, and no later window
// gets its handle.
//
//   class CMyPage : public CKVTPage {
//       friend class CKVTNotifyWindow<CMyPage>;
//       bool OnNotify(UINT uMsg, WPARAM wParam, LPARAM lParam);
//       CKVTNotifyWindow<CMyPage> m_notify{u"MyPageNotify", *this};
//   };
//   m_notify.Post(kSearchDone);                       // on a worker thread
#pragma once

#include "Platform.h"

template <class Page>
class CKVTNotifyWindow {
public:
    // lpszClass: a window class name of the page's own, kept by the caller.
    CKVTNotifyWindow(LPCWSTR lpszClass, Page& page) : m_lpszClass(lpszClass) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CKVTNotifyWindow::Proc;
        wc.lpszClassName = lpszClass;
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, lpszClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (m_hWnd) SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&page));
    }
    ~CKVTNotifyWindow() {
        if (m_hWnd) DestroyWindow(m_hWnd);
        UnregisterClassW(m_lpszClass, nullptr);
    }
    CKVTNotifyWindow(const CKVTNotifyWindow&) = delete;
    CKVTNotifyWindow& operator=(const CKVTNotifyWindow&) = delete;

    // The window; null when none could be made.
    HWND Handle() const { return m_hWnd; }
    // From any thread; FALSE without a window.
    BOOL Post(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return m_hWnd ? PostMessageW(m_hWnd, uMsg, wParam, lParam) : FALSE;
    }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        auto* page = reinterpret_cast<Page*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (page && page->OnNotify(uMsg, wParam, lParam)) return 0;
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    const LPCWSTR m_lpszClass;
    HWND m_hWnd = nullptr;
};
