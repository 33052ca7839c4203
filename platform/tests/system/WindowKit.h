// A window class for tests whose procedure records every message it gets
// (with the thread it ran on) and hands it to a per-test handler.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "plat/Sync.h"
#include "plat/Window.h"

struct ReceivedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD threadId;
};

class WindowKit {
public:
    // The handler's result is the procedure's; unset: DefWindowProcW.
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    WindowKit() {
        s_kit = this;
        WNDCLASSW wc{};
        wc.lpfnWndProc = &WindowKit::Proc;
        wc.lpszClassName = u"KitWindow";
        wc.cbWndExtra = 2 * sizeof(LONG_PTR);
        RegisterClassW(&wc);
    }
    ~WindowKit() { s_kit = nullptr; }

    HWND Create(HWND parent = nullptr, RECT rc = {0, 0, 200, 100}, LPCWSTR title = u"kit") {
        return CreateWindowExW(0, u"KitWindow", title, parent ? WS_CHILD : WS_POPUP, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, parent, nullptr, nullptr, nullptr);
    }

    // Messages of one number, in the order they arrived.
    std::vector<ReceivedMessage> Received(UINT msg) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<ReceivedMessage> result;
        for (const auto& m : m_received)
            if (m.msg == msg) result.push_back(m);
        return result;
    }
    std::vector<ReceivedMessage> All() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.clear();
    }

    Handler handler;

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        WindowKit* kit = s_kit;
        {
            std::lock_guard<std::mutex> lock(kit->m_mutex);
            kit->m_received.push_back({hwnd, msg, wParam, lParam, GetCurrentThreadId()});
        }
        return kit->handler ? kit->handler(hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    static inline WindowKit* s_kit = nullptr;
    mutable std::mutex m_mutex;
    std::vector<ReceivedMessage> m_received;
};
