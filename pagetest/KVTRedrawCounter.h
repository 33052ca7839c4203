// Counts the redraw requests (WM_KVTTIPREDRAW) a host window gets, sent or
// posted, while it lives; the window's procedure is put back after it.
//
//   CKVTRedrawCounter redraws(kit.Host().Window());
//   ... EXPECT_EQ(redraws.Count(), 1);
#pragma once

#include "KVTMessages.h"
#include "Platform.h"

class CKVTRedrawCounter {
public:
    explicit CKVTRedrawCounter(HWND hwnd) : m_hwnd(hwnd) {
        s_count = 0;
        s_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~CKVTRedrawCounter() { SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_previous)); }
    CKVTRedrawCounter(const CKVTRedrawCounter&) = delete;
    CKVTRedrawCounter& operator=(const CKVTRedrawCounter&) = delete;
    int Count() const { return s_count; }
    void Reset() { s_count = 0; }

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_KVTTIPREDRAW) ++s_count;
        return CallWindowProcW(s_previous, hwnd, msg, wParam, lParam);
    }
    HWND m_hwnd;
    static inline int s_count = 0;
    static inline WNDPROC s_previous = nullptr;
};
