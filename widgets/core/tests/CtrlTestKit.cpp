/*
 * Gives control tests a parent window and turns the platform's logs into values they can compare.
 * SetUp creates the window over fresh library state, Place puts a control in it, and Notes and
 * Invalidated keep only the log records of that window. ClearLogs empties both logs, so it belongs
 * just before the action under test.
 */
#include "CtrlTestKit.h"

#include <ostream>

#include "KVTCtrlExInterface.h"

namespace {

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A notification outside this id range must be named here, or Notes drops it.
bool IsNotification(UINT msg) {
    return msg == WM_COMMAND || msg == WM_HSCROLL || msg == WM_VSCROLL || (msg >= WM_ITEMSTRIPSELECT && msg <= WM_FRESLIDER) || msg == WM_BTNFOCUS ||
           msg == WM_AREAPOINT;
}

}  // namespace

void PrintTo(const Note& n, std::ostream* os) {
    *os << (n.posted ? "posted " : "sent ") << std::hex << "0x" << n.msg << std::dec << " (" << n.wParam << ", "
        << n.lParam << ")";
}

void PrintTo(const RECT& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void CtrlTest::SetUp() {
    ResetCtrlLibraryState();
    WNDCLASSW wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = u"CtrlTestParent";
    RegisterClassW(&wc);
    m_hWnd = CreateWindowExW(0, u"CtrlTestParent", u"", WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    // Cleared last, so that what creating the window logged stays out of a test's first Notes.
    ClearLogs();
}

void CtrlTest::TearDown() {
    DestroyWindow(m_hWnd);
    ResetCtrlLibraryState();
}

std::vector<Note> CtrlTest::Notes() const {
    std::vector<Note> notes;
    for (const PlatMessageRecord& r : PlatMessageLog())
        if (r.hwnd == m_hWnd && IsNotification(r.msg)) notes.push_back({r.msg, r.wParam, r.lParam, r.posted});
    return notes;
}

std::vector<RECT> CtrlTest::Invalidated() const {
    std::vector<RECT> rects;
    for (const PlatInvalidateRecord& r : PlatInvalidateLog())
        if (r.hwnd == m_hWnd) rects.push_back(r.rc);
    return rects;
}

void CtrlTest::ClearLogs() {
    PlatClearMessageLog();
    PlatClearInvalidateLog();
}

void CtrlTest::Place(IKVTCtrlBase* pCtrl, UINT uID, RECT rc) {
    // A failed assertion returns from Place only; the calling test runs on.
    ASSERT_TRUE(pCtrl->Create(m_hWnd, uID, &rc));
    pCtrl->SetDrawState(1);
}

LOGFONTW TestFont() {
    LOGFONTW lf{};
    lf.lfHeight = 20;
    std::u16string face = PLAT_TEST_FACE;
    // copy writes no terminator; the zeroed lf supplies it, so the face must be shorter than
    // lfFaceName.
    face.copy(lf.lfFaceName, face.size());
    return lf;
}

// Each character takes a 10-column cell: "a." at x 5 gives '#' in 5 to 13, a blank at 14 and '.'
// in 15 to 19. Columns outside the width are skipped, so x may be negative.
std::string FaceColumns(const std::u16string& text, int x, int width) {
    std::string s(static_cast<size_t>(width), ' ');
    for (size_t i = 0; i < text.size(); ++i) {
        int cell = x + 10 * static_cast<int>(i);
        for (int c = 0; c < 10; ++c) {
            int col = cell + c;
            if (col < 0 || col >= width) continue;
            if (text[i] == u'.')
                s[col] = c < 5 ? '.' : ' ';
            else if (text[i] != u' ')
                s[col] = c < 9 ? '#' : ' ';
        }
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
