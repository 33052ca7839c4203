// Shared pieces of the control tests: a parent window whose notifications the
// platform's message log records, and helpers to read that log.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "KVTCtrl.h"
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

// A fixture with a parent window for controls.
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

// A control of no class of its own: the base behaviour alone.
class CPlainCtrl : public CKVTCtrl {
public:
    int GetClassFlag() override { return 0; }
    int Draw(HDC, IKVTImage*, void*, void*, RECT) override { return 0; }
    using CKVTCtrl::DrawCtrlText;
    using CKVTCtrl::DrawLcdDigits;
    using CKVTCtrl::Invalidate;
    using CKVTCtrl::InvalidatePart;
    using CKVTCtrl::SetBkImage;
    IKVTImage* BkImage() const { return m_pBkImage.Get(); }
    const RECT& TextRect() const { return m_rcText; }
    BOOL DrawEnabled() const { return m_bDrawEnable; }
    void SetTextFollow(BOOL b) { m_bTextFollow = b; }
};

// Creates a control with one reference held by the returned pointer.
template <class T>
plat::ComPtr<T> MakeCtrl() {
    T* p = new T;
    p->AddRef();
    return plat::ComPtr<T>::Adopt(p);
}
