// Shared pieces of the tests of both control libraries: a parent window whose
// notifications the platform's message log records, and helpers to read that
// log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "Platform.h"
#include "plat/Testing.h"

struct Note {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
    bool operator==(const Note& o) const {
        return msg == o.msg && wParam == o.wParam && lParam == o.lParam && posted == o.posted;
    }
};
void PrintTo(const Note& n, std::ostream* os);

inline Note Sent(UINT msg, WPARAM w, LPARAM l) { return {msg, w, l, false}; }
inline Note Posted(UINT msg, WPARAM w, LPARAM l) { return {msg, w, l, true}; }

// Gives the control library under test a fresh state (skin manager binding,
// hue); each test program defines it for the library it links.
void ResetCtrlLibraryState();

// A fixture with a parent window for controls; the library's state is fresh
// before and after each test.
class CtrlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control notifications (WM_BTN*, WM_COMMAND, ...) the parent got,
    // sent or posted, in order; painting and window housekeeping left out.
    std::vector<Note> Notes() const;
    std::vector<RECT> Invalidated() const;
    void ClearLogs();

    // Places the control in the parent window with drawing permitted.
    void Place(IKVTCtrlBase* pCtrl, UINT uID, RECT rc);

    HWND m_hWnd = nullptr;
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void PrintTo(const RECT& rc, std::ostream* os);

// A LOGFONTW of the platform's fixed test face: every character 10 pixels
// wide at height 20.
LOGFONTW TestFont();

// What TestFont() draws for a text starting at column x, one character per
// column of [0, width): '#' ink from top to bottom (a 9-column box per
// character), '.' ink only in the lower half (a 5-column low square per '.'),
// ' ' none; trailing blanks dropped.
std::string FaceColumns(const std::u16string& text, int x, int width = 100);

// Creates a control with one reference held by the returned pointer.
template <class T>
plat::ComPtr<T> MakeCtrl() {
    T* p = new T;
    p->AddRef();
    return plat::ComPtr<T>::Adopt(p);
}
