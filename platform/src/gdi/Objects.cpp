// The handle table, device contexts and drawing objects.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "../Internal.h"
#include "GdiState.h"
#include "plat/Error.h"
#include "plat/Window.h"

namespace gdi {

namespace {

// Keeps drawing objects in one table, from handle to shared object, and carries out the calls that
// make, select, query and delete them. A creating call builds an object and enters it in the
// table; later calls find it through Look, which tries the thread's own recent look-ups before it
// takes the table's lock. Contexts hold shared pointers to what is selected into them, so a
// deleted object lives on until it is swapped out. Stock objects and the screen bitmap are made
// when first needed. Functions named Locked expect the caller to hold the table's lock, which must
// not be taken twice.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;
constexpr int kDefaultScreenWidth = 800;
constexpr int kDefaultScreenHeight = 480;

struct Table {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<Object>> objects;
    uintptr_t next = 0x10000;  // handles are never reused, not even after a reset
    // Read without the lock once made; set and cleared with it held.
    std::atomic<HGDIOBJ> stock[kStockCount] = {};
    HGDIOBJ stockBitmap = nullptr;
    // Has no handle of its own when made here; contexts that are not memory contexts take a
    // reference to it as they are made.
    std::shared_ptr<Bitmap> screen;
};

Table& table() {
    static Table t;
    return t;
}

HGDIOBJ AddLocked(Table& t, std::shared_ptr<Object> object) {
    // The first handle is 0x10004. Steps of four keep the low two bits zero, which Recent::For
    // shifts away.
    t.next += 4;
    t.objects[t.next] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(t.next);
}

// A thread's last few look-ups, so that the calls of a drawing sequence on
// the same context and objects find them without the table's lock. As a
// handle is never reused, an entry holds for as long as its object is not
// taken out of the table (its removed flag tells).
struct Recent {
    struct Entry {
        uintptr_t handle = 0;
        std::shared_ptr<Object> object;
    };
    Entry entries[64];  // by the handle's number: handles count up in fours

    // Handle 0x10004 gives 0x4001 % 64 = entry 1, and the next handles take entries 2, 3 and so
    // on. Handles 256 apart, such as 0x10004 and 0x10104, share an entry, and the later look-up
    // replaces the earlier.
    Entry& For(uintptr_t handle) { return entries[(handle >> 2) % std::size(entries)]; }
};

// A thread's look-ups are made at its first drawing call and reached through
// one pointer, which alone lies in the static thread-local block (read
// without a call): a process that opens the platform library later (dlopen)
// finds room for it there.
thread_local Recent* t_recent __attribute__((tls_model("initial-exec"))) = nullptr;
// A plain flag with no destructor, so it can still be read after the thread's look-ups are
// destroyed.
thread_local bool t_recentGone __attribute__((tls_model("initial-exec"))) = false;

// Lets go of the thread's look-ups when the thread ends.
struct RecentOwner {
    std::unique_ptr<Recent> recent;
    ~RecentOwner() {
        // Cleared before the member itself is destroyed, so a drawing call made later in the
        // thread's end meets a null pointer, not a dangling one, and goes to MakeThreadRecent,
        // which reads the flag.
        t_recent = nullptr;
        t_recentGone = true;
    }
};

[[gnu::noinline]] Recent& MakeThreadRecent() {
    if (t_recentGone) {
        // A static object deleting its drawing objects at the program's end,
        // after the thread's data went: look-ups that live as long as the
        // thread, kept reachable through the pointer.
        t_recent = new Recent;
        return *t_recent;
    }
    // Constructed when a thread first gets here, which also registers its destructor for the
    // thread's end.
    thread_local RecentOwner owner;
    owner.recent = std::make_unique<Recent>();
    t_recent = owner.recent.get();
    return *t_recent;
}

Recent& ThreadRecent() {
    if (Recent* recent = t_recent) return *recent;
    return MakeThreadRecent();
}

// Takes a handle out of the table (lock held); returns its object, to be let
// go once the lock is released.
std::shared_ptr<Object> RemoveLocked(Table& t, uintptr_t handle) {
    auto it = t.objects.find(handle);
    if (it == t.objects.end()) return nullptr;
    std::shared_ptr<Object> object = std::move(it->second);
    t.objects.erase(it);
    // Pairs with the acquire load in Look: another thread that still holds the object in its
    // look-ups sees the flag, turns to the table and no longer finds the handle there.
    object->removed.store(true, std::memory_order_release);
    return object;
}

void Remove(HGDIOBJ handle) {
    Table& t = table();
    // Declared outside the locked block so that a last reference is dropped after the lock is
    // released; freeing a bitmap's pixels then holds up no other thread.
    std::shared_ptr<Object> object;
    {
        std::lock_guard<std::mutex> g(t.lock);
        object = RemoveLocked(t, reinterpret_cast<uintptr_t>(handle));
    }
    // This thread's own look-ups let go of the object at once.
    Recent::Entry& entry = ThreadRecent().For(reinterpret_cast<uintptr_t>(handle));
    // Compared by object, since the entry may by now belong to another handle that shares it. For
    // an unknown handle both sides can be null, and clearing an empty entry changes nothing.
    if (entry.object == object) entry = {};
}

LOGFONTW SystemFont() {
    LOGFONTW lf{};
    // Positive, so it asks for a cell height of 16 rather than a character height.
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(lf.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return lf;
}

template <class T>
std::shared_ptr<T> MakeStock() {
    auto o = std::make_shared<T>();
    // The mark by which DeleteObject reports success yet leaves the object in the table.
    o->stock = true;
    return o;
}

// Creates the stock object of an index in the table (lock held).
HGDIOBJ StockLocked(Table& t, int index) {
    if (index < 0 || index >= kStockCount) return nullptr;
    // Relaxed is enough here: the slots are written with the lock held, and this caller holds it.
    if (HGDIOBJ made = t.stock[index].load(std::memory_order_relaxed)) return made;
    std::shared_ptr<Object> o;
    static const COLORREF kBrushColours[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    // The chain of tests relies on the numeric order of the stock indexes: the solid brushes from
    // 0 to BLACK_BRUSH, which also index the colour array, then NULL_BRUSH, then the pens up to
    // NULL_PEN.
    if (index <= BLACK_BRUSH) {
        auto b = MakeStock<Brush>();
        b->colour = kBrushColours[index];
        o = b;
    } else if (index == NULL_BRUSH) {
        auto b = MakeStock<Brush>();
        b->style = BS_NULL;
        o = b;
    } else if (index <= NULL_PEN) {
        auto p = MakeStock<Pen>();
        p->colour = index == WHITE_PEN ? 0xFFFFFF : 0;
        p->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        o = p;
    } else if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) {
        auto f = MakeStock<Font>();
        f->log = SystemFont();
        // FaceFor takes its own lock while the table's is held, so nothing that runs under the
        // lock of FaceFor may call into the table.
        f->face = FaceFor(f->log);
        o = f;
    } else {
        // An index in range but without an object here, such as a stock font other than the two
        // above. Its slot stays null, so each request for it comes back through the lock.
        return nullptr;
    }
    HGDIOBJ handle = AddLocked(t, o);
    // Published only after the object is in the table, as GetStockObject hands the handle out
    // without the lock.
    t.stock[index].store(handle, std::memory_order_release);
    return handle;
}

HGDIOBJ StockBitmapLocked(Table& t) {
    if (!t.stockBitmap) {
        auto b = MakeStock<Bitmap>();
        // One pixel, shared by the memory contexts that have no bitmap selected yet, so that
        // surface() has a bitmap to refer to from the start.
        MakeSurface(b->surface, 1, 1, 16, false);
        t.stockBitmap = AddLocked(t, b);
    }
    return t.stockBitmap;
}

std::shared_ptr<Bitmap> ScreenLocked(Table& t) {
    if (!t.screen) {
        int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // If either side is unusable both are replaced, so the default keeps its proportions.
        if (w <= 0 || h <= 0) {
            w = kDefaultScreenWidth;
            h = kDefaultScreenHeight;
        }
        t.screen = std::make_shared<Bitmap>();
        MakeSurface(t.screen->surface, w, h, 16, false);
    }
    return t.screen;
}

// Gives a new context its default objects.
void SelectDefaults(Table& t, Dc& dc) {
    dc.penHandle = StockLocked(t, BLACK_PEN);
    // The handle is sure to be in the table: StockLocked enters the object before it returns,
    // stock objects are not deleted, and ResetGdi clears slots and objects together under the
    // lock.
    dc.pen = std::static_pointer_cast<Pen>(t.objects[reinterpret_cast<uintptr_t>(dc.penHandle)]);
    dc.brushHandle = StockLocked(t, WHITE_BRUSH);
    dc.brush = std::static_pointer_cast<Brush>(t.objects[reinterpret_cast<uintptr_t>(dc.brushHandle)]);
    dc.fontHandle = StockLocked(t, SYSTEM_FONT);
    dc.font = std::static_pointer_cast<Font>(t.objects[reinterpret_cast<uintptr_t>(dc.fontHandle)]);
}

HDC NewDc(std::shared_ptr<Dc> dc) {
    Table& t = table();
    // Held from the choice of the defaults to the entry of the context, so a reset cannot fall
    // between them and leave the context with handles already taken out.
    std::lock_guard<std::mutex> g(t.lock);
    SelectDefaults(t, *dc);
    if (dc->memory) {
        dc->bitmapHandle = StockBitmapLocked(t);
        dc->bitmap = std::static_pointer_cast<Bitmap>(t.objects[reinterpret_cast<uintptr_t>(dc->bitmapHandle)]);
    } else {
        dc->bitmap = ScreenLocked(t);
    }
    // A window's context keeps the bounds GetDC gave it; a memory context or one for the whole
    // screen may reach all of its bitmap.
    if (dc->memory || !dc->window) dc->bounds = dc->bitmap->surface.Bounds();
    // AddLocked rather than AddObject, which would wait for the lock this thread already holds.
    return static_cast<HDC>(AddLocked(t, std::move(dc)));
}

template <class T>
HGDIOBJ Swap(std::shared_ptr<T>& slot, HGDIOBJ& slotHandle, std::shared_ptr<T> object, HGDIOBJ handle) {
    // The old handle goes back to the caller, who can select it again later; the context's
    // reference to the old object ends here.
    HGDIOBJ previous = slotHandle;
    slot = std::move(object);
    slotHandle = handle;
    return previous;
}

template <class T>
int CopyOut(const T& value, int size, LPVOID buffer) {
    // Without a buffer the answer is the size needed. Otherwise as much as fits is copied: a size
    // of 10 copies the first ten bytes and returns 10, and a size of zero or less copies nothing.
    if (!buffer) return sizeof(T);
    int n = std::min<int>(size, sizeof(T));
    if (n <= 0) return 0;
    std::memcpy(buffer, &value, n);
    return n;
}

}  // namespace

HGDIOBJ AddObject(std::shared_ptr<Object> object) {
    Table& t = table();
    HGDIOBJ handle;
    {
        std::lock_guard<std::mutex> g(t.lock);
        // Passes a copy of the pointer, as the original still goes into the thread's look-ups
        // below.
        handle = AddLocked(t, object);
    }
    // The thread that makes an object is the one that uses it first.
    const uintptr_t key = reinterpret_cast<uintptr_t>(handle);
    ThreadRecent().For(key) = {key, std::move(object)};
    return handle;
}

namespace {

// Looks a handle up in the table and keeps what it found in entry.
[[gnu::noinline]] const std::shared_ptr<Object>& LookUpInTable(Recent::Entry& entry, uintptr_t key) {
    // The result is a reference, so "not found" needs a null pointer that outlives the call.
    static const std::shared_ptr<Object> none;
    Table& t = table();
    std::shared_ptr<Object> found;
    {
        std::lock_guard<std::mutex> g(t.lock);
        auto it = t.objects.find(key);
        if (it != t.objects.end()) found = it->second;
    }
    if (!found) {
        if (entry.handle == key) entry = {};  // its object was taken out: let go of it
        return none;
    }
    // Done after the lock is released, because replacing the entry may drop the last reference to
    // the object it held before.
    entry = {key, std::move(found)};
    return entry.object;
}

}  // namespace

const std::shared_ptr<Object>& Look(HGDIOBJ handle) {
    const uintptr_t key = reinterpret_cast<uintptr_t>(handle);
    Recent::Entry& entry = ThreadRecent().For(key);
    // An untouched entry has handle 0 and no object, so a null handle that meets one is answered
    // with null at once. Otherwise the entry counts only while its object is not marked as
    // removed.
    if (entry.handle == key && (!entry.object || !entry.object->removed.load(std::memory_order_acquire)))
        return entry.object;
    return LookUpInTable(entry, key);
}

std::shared_ptr<FontFace> FaceOf(const Dc& dc) {
    // A context without a usable face falls back to the system font's face, which FaceFor caches,
    // so this makes no new face on each call.
    if (dc.font && dc.font->face) return dc.font->face;
    return FaceFor(SystemFont());
}

}  // namespace gdi

using namespace gdi;

namespace platint {

void ResetGdi() {
    Table& t = table();
    {
        std::lock_guard<std::mutex> g(t.lock);
        // Marked before the table is cleared, since the look-ups of other threads keep their
        // objects alive and would go on finding them. Only the calling thread's look-ups are
        // emptied at once, below.
        for (auto& [handle, object] : t.objects) object->removed.store(true, std::memory_order_release);
        t.objects.clear();
        for (auto& stock : t.stock) stock.store(nullptr, std::memory_order_relaxed);
        t.stockBitmap = nullptr;
        t.screen.reset();
    }
    if (t_recent) *t_recent = {};
}

HDC WindowDcFor(HWND hwnd) { return GetDC(hwnd); }

void ReleaseWindowDc(HWND hwnd, HDC dc) { ReleaseDC(hwnd, dc); }

}  // namespace platint

BOOL PlatSetScreenBitmap(HBITMAP bitmap) {
    Table& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    if (!bitmap) {
        // The next context made for the screen or a window creates a fresh screen bitmap; contexts
        // that exist already keep the one they hold.
        t.screen.reset();
        return TRUE;
    }
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(bitmap));
    // Searches the table directly: Find could take the lock again, which this thread already
    // holds.
    auto screen = it == t.objects.end() ? nullptr : As<Bitmap>(it->second);
    if (!screen || screen->surface.bpp != 16) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    t.screen = std::move(screen);
    return TRUE;
}

BOOL PlatLimitDrawing(HBITMAP bitmap, const RECT* area) {
    auto b = Find<Bitmap>(bitmap);
    if (!b) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A null area lifts the limit; otherwise the rectangle is copied, so the caller need not keep
    // it.
    b->limited = area != nullptr;
    b->limit = area ? *area : RECT{};
    return TRUE;
}

BOOL PlatGetDrawingLimit(HBITMAP bitmap, RECT* area) {
    auto b = Find<Bitmap>(bitmap);
    if (!b || !b->limited) return FALSE;
    if (area) *area = b->limit;
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    auto dc = std::make_shared<Dc>();
    if (hwnd) {
        RECT rc;
        if (!GetWindowRect(hwnd, &rc)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        dc->window = hwnd;
        // For a window at (100, 50) the context's (0, 0) is device pixel (100, 50). Position and
        // bounds are taken once, here, so a context does not follow a window moved later.
        dc->origin = {rc.left, rc.top};
        dc->bounds = rc;
    }
    return NewDc(std::move(dc));
}

int ReleaseDC(HWND, HDC hdc) {
    auto dc = FindDc(hdc);
    // Memory contexts are refused; they end through DeleteDC.
    if (!dc || dc->memory) return 0;
    Remove(hdc);
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_shared<Dc>();
    dc->memory = true;
    return NewDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    auto dc = FindDc(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Remove(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    auto dc = FindDc(hdc);
    // Looked up after the context, whose pointer is a copy. This one is a reference into the
    // thread's look-ups, and a further look-up that shares its entry would replace the object
    // under it.
    const std::shared_ptr<Object>& object = Look(handle);
    if (!dc || !object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (object->Type()) {
        case OBJ_PEN: return Swap(dc->pen, dc->penHandle, Cast<Pen>(object), handle);
        case OBJ_BRUSH: return Swap(dc->brush, dc->brushHandle, Cast<Brush>(object), handle);
        case OBJ_FONT: return Swap(dc->font, dc->fontHandle, Cast<Font>(object), handle);
        case OBJ_BITMAP: {
            if (!dc->memory) return nullptr;
            auto bitmap = Cast<Bitmap>(object);
            // The reach follows the new bitmap's size; clip and origin stay as they were.
            dc->bounds = bitmap->surface.Bounds();
            return Swap(dc->bitmap, dc->bitmapHandle, std::move(bitmap), handle);
        }
        case OBJ_REGION:
            // For a region the result is the region code of SelectClipRgn, not a previous handle.
            return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(handle))));
        default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ handle) {
    auto object = FindObject(handle);
    // Contexts are refused here and must go through DeleteDC or ReleaseDC.
    if (!object || As<Dc>(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->stock) return TRUE;
    // Ends the handle, not necessarily the object: a context that has it selected keeps drawing
    // with it until another is selected.
    Remove(handle);
    return TRUE;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
    auto object = FindObject(handle);
    if (!object) return 0;
    if (auto b = As<Bitmap>(object)) {
        const Surface& s = b->surface;
        BITMAP bm{0, s.width, s.height, s.stride, 1, static_cast<WORD>(s.bpp), s.bits};
        return CopyOut(bm, size, buffer);
    }
    if (auto f = As<Font>(object)) return CopyOut(f->log, size, buffer);
    if (auto p = As<Pen>(object)) {
        LOGPEN lp{static_cast<UINT>(p->style), {p->width, 0}, p->colour};
        return CopyOut(lp, size, buffer);
    }
    if (auto br = As<Brush>(object)) {
        LOGBRUSH lb{static_cast<UINT>(br->style), br->colour, 0};
        return CopyOut(lb, size, buffer);
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ handle) {
    const std::shared_ptr<Object>& object = Look(handle);
    return object ? object->Type() : 0;
}

HGDIOBJ GetStockObject(int index) {
    Table& t = table();
    if (index >= 0 && index < kStockCount)
        if (HGDIOBJ made = t.stock[index].load(std::memory_order_acquire)) return made;
    std::lock_guard<std::mutex> g(t.lock);
    // Looks at the slot again under the lock, so two threads that both found it empty still end up
    // with one object.
    return StockLocked(t, index);
}

HFONT CreateFontIndirectW(const LOGFONTW* log) {
    if (!log) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto f = std::make_shared<Font>();
    f->log = *log;
    // Must come before FaceFor, which compares the name up to its terminating zero; a caller's
    // name may fill the whole array.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    f->face = FaceFor(f->log);
    return static_cast<HFONT>(AddObject(f));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    auto p = std::make_shared<Pen>();
    // Any style but PS_NULL draws solid, and a width of zero or less becomes one pixel. The mask
    // keeps the three colour bytes: 0x02112233 becomes 0x112233.
    p->style = style == PS_NULL ? PS_NULL : PS_SOLID;
    p->width = std::max(1, width);
    p->colour = colour & 0xFFFFFF;
    return static_cast<HPEN>(AddObject(p));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto b = std::make_shared<Brush>();
    b->colour = colour & 0xFFFFFF;
    return static_cast<HBRUSH>(AddObject(b));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    auto b = std::make_shared<Bitmap>();
    if (!MakeSurface(b->surface, width, height, 16, false)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HBITMAP>(AddObject(b));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    // Cleared first, so that a call that fails leaves the caller a null pointer.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || offset || info->bmiHeader.biCompression != BI_RGB) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    auto b = std::make_shared<Bitmap>();
    // INT32_MIN has no positive counterpart in an int, so it becomes 0, which is no size for a
    // surface. Otherwise the sign only tells the row order: -480 means 480 rows stored from the
    // top.
    int height = h.biHeight == INT32_MIN ? 0 : std::abs(h.biHeight);
    if (!MakeSurface(b->surface, h.biWidth, height, h.biBitCount, h.biHeight < 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Points into the bitmap's own memory, so it is valid only as long as the bitmap lives.
    if (bits) *bits = b->surface.bits;
    return static_cast<HBITMAP>(AddObject(b));
}

HBITMAP PlatCreateBitmapOver(void* bits, const DWORD description[4]) {
    if (!bits || !description) return nullptr;
    // The description holds width, height, stride in bytes and bits per pixel. A value too large
    // for an int turns negative and is refused below.
    int width = static_cast<int>(description[0]), height = static_cast<int>(description[1]);
    int stride = static_cast<int>(description[2]), bpp = static_cast<int>(description[3]);
    auto b = std::make_shared<Bitmap>();
    bool depthOk = bpp == 16 || bpp == 24 || bpp == 32;
    // A row must hold its pixels: 100 pixels of 24 bits need a stride of at least 300. SizeAllowed
    // is asked first, which bounds the width and keeps the product from overflowing.
    if (!depthOk || !SizeAllowed(width, height) || stride < width * (bpp / 8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Surface& s = b->surface;
    s.width = width;
    s.height = height;
    s.bpp = bpp;
    s.stride = stride;
    // The pixels are not copied and owned stays empty, so the caller must keep the memory for as
    // long as the bitmap is in use. topDown stays false: the top row is the last one in memory.
    s.bits = static_cast<BYTE*>(bits);
    return static_cast<HBITMAP>(AddObject(b));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_shared<Region>();
    // Corners may come in any order: (30, 40, 10, 20) is stored as (10, 20, 30, 40).
    r->rc = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return static_cast<HRGN>(AddObject(r));
}

HRGN CreateRectRgnIndirect(const RECT* rc) {
    if (!rc) return nullptr;
    return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom);
}

int SelectClipRgn(HDC hdc, HRGN region) {
    auto dc = FindDc(hdc);
    if (!dc) return RGN_ERROR;
    if (!region) {
        dc->hasClip = false;
        return SIMPLEREGION;
    }
    auto r = Find<Region>(region);
    // A bad region handle leaves the clip that was set before in force.
    if (!r) return RGN_ERROR;
    dc->hasClip = true;
    // A copy of the rectangle, so the region may be changed or deleted afterwards without effect
    // on the context.
    dc->clip = r->rc;
    return Empty(r->rc) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC hdc, RECT* rc) {
    auto dc = FindDc(hdc);
    if (!dc || !rc) return RGN_ERROR;
    RECT d = dc->DeviceClip();
    *rc = {d.left - dc->origin.x, d.top - dc->origin.y, d.right - dc->origin.x, d.bottom - dc->origin.y};
    // An empty area is reported as all zeros. Otherwise device positions were moved to the
    // context's own: with the origin at (100, 50), a left of 120 becomes 20.
    if (Empty(d)) *rc = {0, 0, 0, 0};
    return Empty(d) ? NULLREGION : SIMPLEREGION;
}

namespace {

// A context's text setting: replaced (returning the previous value) or read;
// failed for a bad handle.
template <class T>
T ExchangeSetting(HDC hdc, T Dc::*setting, T value, T failed) {
    auto dc = FindDc(hdc);
    return dc ? std::exchange((*dc).*setting, value) : failed;
}

template <class T>
T ReadSetting(HDC hdc, T Dc::*setting, T failed) {
    auto dc = FindDc(hdc);
    return dc ? (*dc).*setting : failed;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    // Colours are cut to 24 bits before they are stored, so no stored colour can be mistaken for
    // CLR_INVALID.
    return ExchangeSetting(hdc, &Dc::textColour, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc) { return ReadSetting(hdc, &Dc::textColour, CLR_INVALID); }

int SetBkMode(HDC hdc, int mode) {
    // Only these two modes are ever stored through this call, and neither is 0, which leaves 0
    // free to mean failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return ExchangeSetting(hdc, &Dc::bkMode, mode, 0);
}

int GetBkMode(HDC hdc) { return ReadSetting(hdc, &Dc::bkMode, 0); }

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    return ExchangeSetting(hdc, &Dc::bkColour, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc) { return ReadSetting(hdc, &Dc::bkColour, CLR_INVALID); }
