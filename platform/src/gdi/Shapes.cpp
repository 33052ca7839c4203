// Lines, polygons, rectangles and single pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "GdiState.h"
#include "plat/Error.h"

using namespace gdi;

namespace {

// Plots the pen's square (its width on each side) at a logical point.
void PlotPen(Dc& dc, const RECT& clip, int x, int y) {
    int w = dc.pen->width;
    // Halving rounds down, so a pen of width 3 covers x - 1 to x + 1, and one of width 2 covers x
    // - 1 and x.
    int left = x + dc.origin.x - w / 2, top = y + dc.origin.y - w / 2;
    FillDevice(dc.surface(), {left, top, left + w, top + w}, clip, dc.pen->colour);
}

// Bresenham's line from (x0, y0) towards (x1, y1), leaving out the last point.
void DrawLine(Dc& dc, int x0, int y0, int x1, int y1) {
    if (dc.pen->style == PS_NULL) return;
    const RECT clip = dc.DeviceClip();
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // dy is kept negative, so err can hold the balance of both axes in one sum.
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        PlotPen(dc, clip, x0, y0);
        // Taken once before both tests, so one round can step on both axes. From (0, 0) to (3, 1)
        // err starts at 2 and the points plotted are (0, 0), (1, 0) and (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Fills the polygon's inside (alternate rule, pixel centres) with the brush.
void FillPolygon(Dc& dc, const POINT* pts, int count) {
    if (dc.brush->style == BS_NULL) return;
    LONG top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
    }
    const RECT clip = dc.DeviceClip();
    std::vector<double> xs;
    for (int y = top; y < bottom; ++y) {
        // Corners lie on whole numbers, so a row's centre never meets one, and each edge is either
        // clearly crossed or not.
        double cy = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = pts[i];
            const POINT& b = pts[(i + 1) % count];
            // Skips edges wholly above or below the centre, and with them horizontal ones, which
            // would divide by zero below.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings alternate between entering and leaving, so each pair bounds one inside
        // span.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Picks the first pixel whose centre is at or right of the crossing: 2.0 and 5.0 give
            // 2 and 5, filling pixels 2 to 4. Polygons sharing an edge thus do not overlap.
            int x0 = static_cast<int>(std::ceil(xs[k] - 0.5)), x1 = static_cast<int>(std::ceil(xs[k + 1] - 0.5));
            FillDevice(dc.surface(), {x0 + dc.origin.x, y + dc.origin.y, x1 + dc.origin.x, y + 1 + dc.origin.y},
                       clip, dc.brush->colour);
        }
    }
}

// The context of a pixel call, with the point turned into device
// coordinates; null for a bad handle or a point outside the clip.
std::shared_ptr<Dc> DcAtPixel(HDC hdc, int& x, int& y) {
    auto dc = FindDc(hdc);
    if (!dc) return nullptr;
    const RECT clip = dc->DeviceClip();
    // The caller's x and y are changed in place, and stay changed even when the point turns out to
    // be clipped.
    x += dc->origin.x;
    y += dc->origin.y;
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return nullptr;
    return dc;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = dc->pos;
    dc->pos = {x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    DrawLine(*dc, dc->pos.x, dc->pos.y, x, y);
    // The end point was not drawn; as the new position it is drawn first by the next LineTo, so
    // joined lines plot their corner once.
    dc->pos = {x, y};
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    auto dc = FindDc(hdc);
    if (!dc || !points || count < 2) return FALSE;
    // The fill comes first so that the outline lies on top of it.
    FillPolygon(*dc, points, count);
    for (int i = 0; i < count; ++i) {
        const POINT& a = points[i];
        // The index wraps to close the shape. Each edge omits its last point, which the following
        // edge draws as its first.
        const POINT& b = points[(i + 1) % count];
        DrawLine(*dc, a.x, a.y, b.x, b.y);
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    // Corners may come in any order; the code below relies on left and top being the smaller.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const RECT clip = dc->DeviceClip();
    const bool outline = dc->pen->style != PS_NULL;
    if (dc->brush->style != BS_NULL) {
        // Without a pen the rectangle is one pixel smaller on the right and bottom.
        int r = outline ? right : right - 1, b = outline ? bottom : bottom - 1;
        FillDevice(dc->surface(), {left + dc->origin.x, top + dc->origin.y, r + dc->origin.x, b + dc->origin.y}, clip,
                   dc->brush->colour);
    }
    if (outline && right - left >= 1 && bottom - top >= 1) {
        // The four edges run round in one direction, each leaving its last corner to the next, and
        // lie at right - 1 and bottom - 1 because those bounds are exclusive.
        DrawLine(*dc, left, top, right - 1, top);
        DrawLine(*dc, right - 1, top, right - 1, bottom - 1);
        DrawLine(*dc, right - 1, bottom - 1, left, bottom - 1);
        DrawLine(*dc, left, bottom - 1, left, top);
    }
    return TRUE;
}

// Uses the brush passed in, not the one selected in the context, and draws no outline. A
// null-style brush paints nothing but still counts as success.
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
    auto dc = FindDc(hdc);
    auto b = Find<Brush>(brush);
    if (!dc || !rc || !b) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (b->style != BS_NULL)
        FillDevice(dc->surface(),
                   {rc->left + dc->origin.x, rc->top + dc->origin.y, rc->right + dc->origin.x, rc->bottom + dc->origin.y},
                   dc->DeviceClip(), b->colour);
    return 1;
}

// Inverts every other border pixel, so a second call with the same rectangle and origin restores
// what was there.
BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
    auto dc = FindDc(hdc);
    if (!dc || !rc) return FALSE;
    Surface& s = dc->surface();
    const RECT clip = Intersect(dc->DeviceClip(), s.Bounds());
    const uint32_t white = ToRaw(0xFFFFFF, s.bpp);
    auto invert = [&](int x, int y) {
        x += dc->origin.x;
        y += dc->origin.y;
        // The pattern follows device coordinates, so it doesn't depend on where the rectangle
        // starts. The clip test also keeps Get and Put within the surface.
        if ((x + y) % 2 || x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
        s.Put(x, y, s.Get(x, y) ^ white);
    };
    for (int x = rc->left; x < rc->right; ++x) {
        invert(x, rc->top);
        // In a rectangle one pixel high both borders are the same row, and inverting it twice
        // would undo it; the width test below does the same for columns.
        if (rc->bottom - 1 > rc->top) invert(x, rc->bottom - 1);
    }
    // The corners belong to the horizontal borders, so the columns leave them out.
    for (int y = rc->top + 1; y < rc->bottom - 1; ++y) {
        invert(rc->left, y);
        if (rc->right - 1 > rc->left) invert(rc->right - 1, y);
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    auto dc = DcAtPixel(hdc, x, y);
    if (!dc) return CLR_INVALID;
    Surface& s = dc->surface();
    s.Put(x, y, ToRaw(colour, s.bpp));
    // Read back from the surface, so the result is the colour actually stored, which on 16 bits
    // may differ from the one asked for.
    return FromRaw(s.Get(x, y), s.bpp);
}

// CLR_INVALID stands for a bad handle as well as for a point outside the clip, even if the surface
// has a pixel there.
COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = DcAtPixel(hdc, x, y);
    return dc ? FromRaw(dc->surface().Get(x, y), dc->surface().bpp) : CLR_INVALID;
}
