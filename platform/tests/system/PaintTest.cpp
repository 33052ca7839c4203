// Invalidation, WM_PAINT generation, BeginPaint/EndPaint and the invalidate log.
#include <gtest/gtest.h>

#include "WindowKit.h"
#include "plat/Testing.h"

namespace {

// Tests how invalid areas of a window build up, shrink and turn into WM_PAINT. The fixture's
// window handler answers WM_PAINT with BeginPaint and EndPaint and records what it was given,
// while the tests invalidate, validate and pump, then compare those records with GetUpdateRect.
// The update area behaves as one bounding rectangle, not as an exact region, and many expected
// values follow from that.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class SysPaint : public ::testing::Test {
protected:
    void SetUp() override {
        kit.handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> LRESULT {
            if (msg != WM_PAINT) return 0;
            PAINTSTRUCT ps;
            // BeginPaint validates the window as well as filling ps. Without it the area would
            // stay invalid and the next pump would deliver WM_PAINT again.
            BeginPaint(hwnd, &ps);
            painted.push_back(ps.rcPaint);
            erased.push_back(ps.fErase != FALSE);
            EndPaint(hwnd, &ps);
            return 0;
        };
        // The 200 by 100 client area is the bound that the clipping tests expect.
        hwnd = kit.Create(nullptr, {0, 0, 200, 100});
    }

    WindowKit kit;
    HWND hwnd = nullptr;
    // Runs in step with erased: the same index in both describes the same WM_PAINT.
    std::vector<RECT> painted;
    std::vector<bool> erased;
};

TEST_F(SysPaint, InvalidatedRectanglesUniteIntoOnePaintWhenTheQueueIsEmpty) {
    const RECT a = {10, 10, 20, 20};
    const RECT b = {50, 5, 60, 30};
    EXPECT_TRUE(InvalidateRect(hwnd, &a, FALSE));
    // One erase request is enough: a asked for none and b did, and the single paint reports fErase
    // as set. The union takes the smallest left and top (10, 5) and the largest right and bottom
    // (60, 30).
    EXPECT_TRUE(InvalidateRect(hwnd, &b, TRUE));
    RECT update;
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_TRUE(SameRect(update, {10, 5, 60, 30}));

    PostMessageW(hwnd, WM_USER, 0, 0);
    // Two messages are handled, WM_USER and then WM_PAINT, although the area was invalid before
    // the post.
    EXPECT_EQ(PlatPumpMessages(), 2);
    const auto order = kit.All();
    // The order is read from the end, since the kit may hold earlier messages. This check also
    // keeps size() - 2 from wrapping below zero.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2].msg, static_cast<UINT>(WM_USER)) << "posted messages come before paint";
    EXPECT_EQ(order.back().msg, static_cast<UINT>(WM_PAINT));
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(SameRect(painted[0], {10, 5, 60, 30}));
    EXPECT_TRUE(erased[0]);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(PlatPumpMessages(), 0) << "validated: no more paint";
}

TEST_F(SysPaint, NullRectMeansTheClientAreaAndOutsideIsClipped) {
    const RECT beyond = {150, 80, 400, 300};
    InvalidateRect(hwnd, &beyond, FALSE);
    RECT update;
    GetUpdateRect(hwnd, &update, FALSE);
    // Right is cut from 400 to 200 and bottom from 300 to 100, the edges of the client area.
    EXPECT_TRUE(SameRect(update, {150, 80, 200, 100}));
    InvalidateRect(hwnd, nullptr, FALSE);
    GetUpdateRect(hwnd, &update, FALSE);
    EXPECT_TRUE(SameRect(update, {0, 0, 200, 100}));

    const RECT outside = {300, 300, 310, 310};
    // Empties the update area first; otherwise the full client area from the call before would
    // hide whether the outside rectangle added anything.
    ValidateRect(hwnd, nullptr);
    InvalidateRect(hwnd, &outside, FALSE);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));

    const auto log = PlatInvalidateLog();
    // One entry per InvalidateRect call, including the one that fell wholly outside. ValidateRect
    // adds none, and a null rectangle is logged as the client area.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(SameRect(log[0].rc, beyond)) << "the log keeps the rectangle as asked";
    EXPECT_TRUE(SameRect(log[1].rc, {0, 0, 200, 100}));
    EXPECT_EQ(log[2].hwnd, hwnd);
    PlatClearInvalidateLog();
    EXPECT_TRUE(PlatInvalidateLog().empty());
    EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x4242), nullptr, FALSE));
}

TEST_F(SysPaint, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsInvalid) {
    EXPECT_TRUE(UpdateWindow(hwnd));
    EXPECT_TRUE(painted.empty());
    const RECT a = {1, 2, 3, 4};
    InvalidateRect(hwnd, &a, FALSE);
    EXPECT_TRUE(UpdateWindow(hwnd));
    // Painted inside UpdateWindow, before any pump, so the pump below finds nothing left to do.
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(SameRect(painted[0], a));
    EXPECT_EQ(PlatPumpMessages(), 0);
}

TEST_F(SysPaint, ValidateRectRemovesWhatLeavesARectangle) {
    // A cut shrinks the area when it spans the full width or height and reaches an edge. For
    // example, {-5, 60, 105, 100} covers the whole width from 60 down, so bottom moves from 100 to
    // 60.
    struct Case {
        RECT cut;
        RECT left;  // what stays invalid of {0,0,100,100}
    } cases[] = {
        {{0, 0, 100, 40}, {0, 40, 100, 100}},    // top strip
        {{-5, 60, 105, 100}, {0, 0, 100, 60}},   // bottom strip
        {{0, 0, 30, 100}, {30, 0, 100, 100}},    // left strip
        {{70, -1, 100, 101}, {0, 0, 70, 100}},   // right strip
        {{-1, -1, 101, 101}, {0, 0, 0, 0}},      // all of it
        {{40, 40, 60, 60}, {0, 0, 100, 100}},    // a hole: the bounding rectangle stays
    };
    MoveWindow(hwnd, 0, 0, 100, 100, FALSE);
    for (const Case& c : cases) {
        // Makes the whole client area invalid again so that no case builds on the cut before it.
        InvalidateRect(hwnd, nullptr, FALSE);
        ValidateRect(hwnd, &c.cut);
        RECT update;
        // The result is not checked, because the case that removes everything must still fill
        // update with zeros.
        GetUpdateRect(hwnd, &update, FALSE);
        EXPECT_TRUE(SameRect(update, c.left)) << c.cut.left << "," << c.cut.top << " -> " << update.left << ","
                                              << update.top << "," << update.right << "," << update.bottom;
    }
}

TEST_F(SysPaint, WindowThatIgnoresWmPaintDoesNotStallThePump) {
    kit.handler = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    InvalidateRect(hwnd, nullptr, FALSE);
    // One WM_PAINT per pump, even though the area is still invalid afterwards. A pump that went on
    // until nothing was invalid would never return here.
    EXPECT_EQ(PlatPumpMessages(), 1);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE)) << "still invalid: it never painted";
    kit.handler = nullptr;  // DefWindowProcW validates
    EXPECT_EQ(PlatPumpMessages(), 1);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(SysPaint, BeginPaintHandsOutTheUpdateRectAndValidates) {
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT ps;
    // BeginPaint also works outside a WM_PAINT handler. EXPECT_EQ takes ps.hdc by reference, so it
    // is compared after the call has filled it.
    EXPECT_EQ(BeginPaint(hwnd, &ps), ps.hdc);
    EXPECT_TRUE(SameRect(ps.rcPaint, {0, 0, 200, 100}));
    EXPECT_TRUE(EndPaint(hwnd, &ps));
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

}  // namespace
