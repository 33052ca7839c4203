/*
 * Draws, copies, stretches, turns and recolours 16-bit images whose pixels are made transparent by
 * a key colour, by a coverage byte per pixel, or by both. The drawing methods other than
 * DrawRotated go through Paint, which blits and then, when the target is one of these images, has
 * FollowCoverage bring the target's coverage into step. An image made from a decoded picture reads
 * the picture's shared pixels until it is first written to, when Own gives it a bitmap of its own.
 * Code that writes pixels therefore calls Changed or Own first, and uses the image's context only
 * after that.
 */
#include "KVTImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Hue.h"

namespace kskin {

namespace {

// Answered only by this implementation's images.
PLAT_GUID(IID_CKVTImage, 0x1C2F6A90, 0x7E43, 0x4B8D, 0xA1, 0x56, 0x0D, 0x9E, 0x38, 0xC7, 0x42, 0xF5);

constexpr COLORREF kDefaultKey = 0xFF00FF;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Rect(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// The source column or row of a target one, as the blits map them.
int MapAxis(int k, int size, int srcSize) {
    // Picks the source pixel under the centre of the target pixel: stretching 2 to 4 maps 0, 1, 2,
    // 3 to 0, 0, 1, 1. The product is taken in 64 bits so that large sizes do not overflow.
    return srcSize == size ? k : static_cast<int>((2LL * k + 1) * srcSize / (2LL * size));
}

// One source span laid onto one target span, for the edge-keeping copy.
struct Span {
    int src0, src1, dst0, dst1;
};

// The source's two halves at the target's ends, its middle line stretched
// across the rest.
std::vector<Span> EdgeSpans(int s, int d) {
    // For s = 10 and d = 30 the ends are 5 pixels each and source column 5 fills target columns 5
    // to 24. For d = 6 the ends shrink to 3 each, and the middle, now empty, is removed below,
    // since Paint rejects empty rectangles.
    const int lead = std::min(s / 2, d / 2);
    const int tail = std::min(s - s / 2, d - lead);
    std::vector<Span> spans = {{0, lead, 0, lead}, {s / 2, s / 2 + 1, lead, d - tail}, {s - tail, s, d - tail, d}};
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [](const Span& sp) { return sp.src1 <= sp.src0 || sp.dst1 <= sp.dst0; }),
                spans.end());
    return spans;
}

}  // namespace

CKVTImage::CKVTImage(HBITMAP bitmap, void* bits, int width, int height, COLORREF key, bool useKey)
    : m_bits(static_cast<BYTE*>(bits)),
      m_width(width),
      m_height(height),
      m_stride(PlatDibStride(width, 16)),
      m_key(key & 0xFFFFFF),
      m_useKey(useKey) {
    // FromPicture passes no bitmap, so such an image has no context of its own until Own makes
    // one.
    if (bitmap) m_dc.emplace(bitmap, plat::MemoryDc::kTakeBitmap);
}

std::shared_ptr<const DecodedPicture> DecodedPicture::Decode(const void* data, size_t size) {
    std::shared_ptr<DecodedPicture> picture(new DecodedPicture);
    picture->bitmap = PlatDecodePicture(data, size, &picture->alpha);
    BITMAP bm{};
    // Row and the pixel loops work on 16-bit values, so a picture of another depth is refused. The
    // early return still frees the bitmap through the destructor.
    if (!picture->bitmap || !GetObjectW(picture->bitmap, sizeof(bm), &bm) || bm.bmBitsPixel != 16) return nullptr;
    picture->dc.emplace(picture->bitmap);
    picture->bits = bm.bmBits;
    picture->width = bm.bmWidth;
    picture->height = bm.bmHeight;
    picture->spans = PlatFindKeySpans(picture->bitmap, kDefaultKey,
                                      picture->alpha.empty() ? nullptr : picture->alpha.data());
    return picture;
}

std::shared_ptr<const DecodedPicture> DecodedPicture::Resized(int w, int h) const {
    // The lock covers both the search and the making, so two threads asking for one size get the
    // same copy. A finished copy stays in the map as long as this picture lives, while a failed
    // one is not kept and is tried again next time.
    std::lock_guard<std::mutex> g(m_resizedLock);
    auto kept = m_resized.find({w, h});
    if (kept != m_resized.end()) return kept->second;
    std::shared_ptr<DecodedPicture> picture(new DecodedPicture);
    picture->bitmap = PlatCreateDib16(w, h, &picture->bits);
    if (!picture->bitmap) return nullptr;
    picture->dc.emplace(picture->bitmap);
    picture->width = w;
    picture->height = h;
    if (!StretchBlt(picture->dc->Get(), 0, 0, w, h, dc->Get(), 0, 0, width, height, SRCCOPY)) return nullptr;
    // No coverage is passed on here: CreateResizedCopy takes this way only for images without any.
    picture->spans = PlatFindKeySpans(picture->bitmap, kDefaultKey, nullptr);
    return m_resized[{w, h}] = picture;
}

DecodedPicture::~DecodedPicture() {
    // The context has the bitmap selected, and a selected bitmap cannot be deleted, so the context
    // goes first.
    dc.reset();
    if (bitmap) DeleteObject(bitmap);
}

CKVTImage* CKVTImage::CreateBlank(int width, int height, COLORREF key, bool useKey) {
    void* bits = nullptr;
    HBITMAP bitmap = PlatCreateDib16(width, height, &bits);
    if (!bitmap) return nullptr;
    auto* image = new CKVTImage(bitmap, bits, width, height, key, useKey);
    // The image starts filled with its key colour, so with useKey set it is wholly transparent
    // until something is drawn on it.
    const uint16_t fill = PlatRgb555(key);
    for (int y = 0; y < height; ++y) std::fill(image->Row(y), image->Row(y) + width, fill);
    return image;
}

CKVTImage* CKVTImage::FromPicture(std::shared_ptr<const DecodedPicture> picture, bool keepsColour) {
    auto* image = new CKVTImage(nullptr, picture->bits, picture->width, picture->height, kDefaultKey, true);
    image->m_keepsColour = keepsColour;
    // Coverage is copied because drawing may change it in place, while the pixels stay shared. The
    // picture pointer is moved last, after its fields have been read, and then keeps m_bits valid.
    image->m_alpha = picture->alpha;
    image->m_spans = picture->spans;
    image->m_shared = std::move(picture);
    return image;
}

CKVTImage* CKVTImage::From(IKVTImage* image) {
    void* self = nullptr;
    if (!image || FAILED(image->QueryInterface(IID_CKVTImage, &self))) return nullptr;
    // QueryInterface answers this id with the IKVTImage pointer, so the void pointer has to go
    // back to that type first. A direct cast to CKVTImage could give a wrong address, as the class
    // has more than one base.
    CKVTImage* own = static_cast<CKVTImage*>(static_cast<IKVTImage*>(self));
    own->Release();  // the caller's reference keeps it alive
    return own;
}

HRESULT CKVTImage::QueryInterface(REFIID riid, void** ppv) {
    IKVTImage* image = this;
    return plat::AnswerInterface(riid, ppv,
                                 {{IID_IKVTImage, image},
                                  {IID_IImageColorChanger, static_cast<IImageColorChanger*>(this)},
                                  {IID_CKVTImage, image}});
}

// Gives the image its own pixels before a write, so that other images sharing the picture do not
// change with it. It does nothing if the image already owns them, and on failure leaves the image
// as it was.
bool CKVTImage::Own() {
    if (!m_shared) return true;
    void* bits = nullptr;
    HBITMAP bitmap = PlatCreateDib16(m_width, m_height, &bits);
    if (!bitmap) return false;
    // The pixels are copied while m_shared still holds the picture, since letting go of it may
    // free the memory m_bits points to.
    std::memcpy(bits, m_bits, static_cast<size_t>(m_stride) * m_height);
    m_dc.reset();
    m_dc.emplace(bitmap, plat::MemoryDc::kTakeBitmap);
    m_bits = static_cast<BYTE*>(bits);
    m_shared.reset();
    return true;
}

bool CKVTImage::Changed() {
    // The spans describe the pixels as they were, so they are dropped before a write; a later
    // transparent draw then goes without them and IsOpaque answers false.
    m_spans.reset();
    return Own();
}

uint16_t* CKVTImage::Row(int y) const {
    // Rows are stored bottom-up: in an image 3 high, row 0 lies two strides into the memory and
    // row 2 at its start.
    return reinterpret_cast<uint16_t*>(m_bits + static_cast<ptrdiff_t>(m_height - 1 - y) * m_stride);
}

bool CKVTImage::IsClear(int x, int y) const {
    return (m_useKey && Row(y)[x] == PlatRgb555(m_key)) || Coverage(x, y) == 0;
}

// Blits src onto dst, stretching if the sizes differ. The caller passes `into` when hdc belongs to
// one of these images, and must have called Changed on it beforehand; null means that there is no
// coverage to keep up.
HRESULT CKVTImage::Paint(HDC hdc, CKVTImage* into, const RECT& dst, const RECT& src, DWORD rop) {
    if (!hdc || Width(dst) <= 0 || Height(dst) <= 0 || Width(src) <= 0 || Height(src) <= 0) return E_INVALIDARG;
    const bool transparent = rop == KVT_ROP_TRANSPARENT;
    BOOL ok;
    if (transparent) {
        PlatBlend blend;
        // Key and coverage are set only if the image uses them, so an image with neither is
        // blended without either kind of transparency.
        if (m_useKey) blend.key = m_key;
        if (!m_alpha.empty()) blend.alpha = m_alpha.data();
        blend.spans = m_spans.get();
        ok = PlatBlendBlt(hdc, dst.left, dst.top, Width(dst), Height(dst), SourceDc(), src.left, src.top,
                          Width(src), Height(src), blend);
    } else {
        ok = StretchBlt(hdc, dst.left, dst.top, Width(dst), Height(dst), SourceDc(), src.left, src.top,
                        Width(src), Height(src), SRCCOPY);
    }
    if (ok && into) into->FollowCoverage(*this, dst, src, transparent);
    return ok ? S_OK : E_FAIL;
}

HRESULT CKVTImage::PaintUnstretched(HDC hdc, CKVTImage* into, const RECT* dst, const RECT* src, DWORD rop) {
    if (!dst) return E_POINTER;
    const RECT s = src ? *src : Whole();
    // Both rectangles shrink to the smaller width and height, anchored at their top left: a 60 x
    // 40 source on a 100 x 20 target draws 60 x 20. An empty result counts as success, unlike in
    // Paint.
    const int w = std::min(Width(*dst), Width(s)), h = std::min(Height(*dst), Height(s));
    if (w <= 0 || h <= 0) return S_OK;
    return Paint(hdc, into, Rect(dst->left, dst->top, w, h), Rect(s.left, s.top, w, h), rop);
}

HRESULT CKVTImage::PaintOnBuffer(void* bits, const DWORD* description, const RECT& dst, const RECT& src,
                                 DWORD rop) {
    HBITMAP buffer = PlatCreateBitmapOver(bits, description);
    if (!buffer) return E_INVALIDARG;
    // The context takes over the bitmap object laid over the caller's memory, so both go at the
    // end of this call.
    plat::MemoryDc dc(buffer, plat::MemoryDc::kTakeBitmap);
    return Paint(dc.Get(), nullptr, dst, src, rop);
}

void CKVTImage::FollowCoverage(const CKVTImage& source, const RECT& dst, const RECT& src, bool transparent) {
    // A copy keeps the source's key pixels transparent, also where this image
    // has another key colour or none.
    const bool keyLost = source.m_useKey && !(m_useKey && m_key == source.m_key);
    // An image without coverage counts as fully covered. Drawing with transparency cannot lower
    // that, so there is nothing to note; a copy needs coverage only if either side has some or the
    // source's key would no longer be recognised here.
    if (transparent ? m_alpha.empty() : (source.m_alpha.empty() && m_alpha.empty() && !keyLost)) return;
    if (m_alpha.empty()) m_alpha.assign(static_cast<size_t>(m_width) * m_height, 255);
    // When an image is drawn onto itself, the old coverage is copied first, or values already
    // written would be read again as source.
    const std::vector<BYTE> from = &source == this ? m_alpha : std::vector<BYTE>();
    const std::vector<BYTE>& sourceAlpha = &source == this ? from : source.m_alpha;
    const uint16_t sourceKey = PlatRgb555(source.m_key);
    const int w = Width(dst), h = Height(dst);
    const int x0 = std::max(0, static_cast<int>(dst.left)), x1 = std::min(m_width, static_cast<int>(dst.right));
    std::vector<int> cols;  // the source column of each target column
    for (int x = x0; x < x1; ++x) cols.push_back(src.left + MapAxis(x - dst.left, w, Width(src)));
    for (int y = std::max(0, static_cast<int>(dst.top)); y < std::min(m_height, static_cast<int>(dst.bottom)); ++y) {
        const int sy = src.top + MapAxis(y - dst.top, h, Height(src));
        // Source rows and columns outside the image are skipped, so the coverage there stays as it
        // was.
        if (sy < 0 || sy >= source.m_height) continue;
        for (int x = x0; x < x1; ++x) {
            const int sx = cols[x - x0];
            if (sx < 0 || sx >= source.m_width) continue;
            const int a = sourceAlpha.empty() ? 255 : sourceAlpha[static_cast<size_t>(sy) * source.m_width + sx];
            const bool keyed = source.m_useKey && source.Row(sy)[sx] == sourceKey;
            BYTE& mine = m_alpha[static_cast<size_t>(y) * m_width + x];
            // A copy replaces the coverage, with 0 for key pixels. A transparent draw leaves it
            // alone under key pixels and adds to it elsewhere: 128 over 100 gives 128 + 100 * 127
            // / 255 = 177.
            if (!transparent)
                mine = static_cast<BYTE>(keyed ? 0 : a);
            else if (!keyed)
                mine = static_cast<BYTE>(a + mine * (255 - a) / 255);
        }
    }
}

HRESULT CKVTImage::DrawToDC(const RECT* dst, HDC hdc, void* pBits, void* pBufDesc, const RECT* src, DWORD rop) {
    // A given context wins, and the buffer and its description are then not looked at. The size is
    // cut here just as in PaintUnstretched.
    if (hdc) return PaintUnstretched(hdc, nullptr, dst, src, rop);
    if (!dst || !pBits || !pBufDesc) return E_POINTER;
    const RECT s = src ? *src : Whole();
    const int w = std::min(Width(*dst), Width(s)), h = std::min(Height(*dst), Height(s));
    if (w <= 0 || h <= 0) return S_OK;
    return PaintOnBuffer(pBits, static_cast<const DWORD*>(pBufDesc), Rect(dst->left, dst->top, w, h),
                         Rect(s.left, s.top, w, h), rop);
}

HRESULT CKVTImage::Draw(const RECT* dst, IKVTImage* target, const RECT* src, DWORD rop) {
    CKVTImage* t = From(target);
    if (!t) return E_INVALIDARG;
    // This has to come before m_dc is used, because a target still sharing a picture has no
    // context until Changed has run.
    if (!t->Changed()) return E_OUTOFMEMORY;
    return PaintUnstretched(t->m_dc->Get(), t, dst, src, rop);
}

HRESULT CKVTImage::DrawAt(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, DWORD rop) {
    const RECT dst = Rect(x, y, width, height);
    const RECT src = Rect(sx, sy, width, height);
    return Draw(&dst, target, &src, rop);
}

HRESULT CKVTImage::DrawWithLevel(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int level,
                                 DWORD rop) {
    // Levels of 0 and below draw the image as it is, and levels above 100 count as 100, which
    // turns the visible pixels white. In between, a lightened copy is made for this one draw and
    // released after it.
    if (level <= 0) return DrawAt(x, y, width, height, target, sx, sy, rop);
    CKVTImage* light = Lightened(std::min(level, 100));
    if (!light) return E_OUTOFMEMORY;
    HRESULT hr = light->DrawAt(x, y, width, height, target, sx, sy, rop);
    light->Release();
    return hr;
}

CKVTImage* CKVTImage::Lightened(int level) const {
    CKVTImage* copy = CreateBlank(m_width, m_height, m_key, m_useKey);
    if (!copy) return nullptr;
    copy->m_alpha = m_alpha;
    const uint16_t key = PlatRgb555(m_key);
    // Moves a channel level percent of the way to 31: 10 at level 50 becomes 10 + 21 * 50 / 100 =
    // 20. Key pixels are left out below, since lightening them would make them visible.
    auto up = [level](int v) { return v + (31 - v) * level / 100; };
    for (int y = 0; y < m_height; ++y) {
        const uint16_t* from = Row(y);
        uint16_t* to = copy->Row(y);
        for (int x = 0; x < m_width; ++x) {
            const uint16_t v = from[x];
            to[x] = m_useKey && v == key
                        ? v
                        : static_cast<uint16_t>((up((v >> 10) & 31) << 10) | (up((v >> 5) & 31) << 5) | up(v & 31));
        }
    }
    return copy;
}

HRESULT CKVTImage::GetSize(SIZE* size) {
    if (!size) return E_POINTER;
    *size = {m_width, m_height};
    return S_OK;
}

HRESULT CKVTImage::GetImageSize(RECT* rc) {
    if (!rc) return E_POINTER;
    *rc = Whole();
    return S_OK;
}

HRESULT CKVTImage::CopyFromImage(IKVTImage* source, int mode) {
    CKVTImage* s = From(source);
    if (!s) return E_INVALIDARG;
    if (!Changed()) return E_OUTOFMEMORY;
    // Mode 2 stretches the whole source over this image. Other values lay it down in up to nine
    // pieces, so that corners keep their pixels and only the source's middle column and row are
    // stretched.
    if (mode == 2) return s->Paint(m_dc->Get(), this, Whole(), s->Whole(), KVT_ROP_COPY);
    for (const Span& cols : EdgeSpans(s->m_width, m_width)) {
        for (const Span& rows : EdgeSpans(s->m_height, m_height)) {
            HRESULT hr = s->Paint(m_dc->Get(), this, {cols.dst0, rows.dst0, cols.dst1, rows.dst1},
                               {cols.src0, rows.src0, cols.src1, rows.src1}, KVT_ROP_COPY);
            if (FAILED(hr)) return hr;
        }
    }
    return S_OK;
}

HRESULT CKVTImage::CopyFromImages(IKVTImage* first, IKVTImage* second, int mode) {
    HRESULT hr = CopyFromImage(first, mode);
    CKVTImage* s = From(second);
    if (FAILED(hr) || !s) return FAILED(hr) ? hr : E_INVALIDARG;
    // The second image goes unstretched into the top right corner: one 50 wide on an image 200
    // wide starts at x = 150. The context exists by now because CopyFromImage has succeeded.
    return s->Paint(m_dc->Get(), this, Rect(m_width - s->m_width, 0, s->m_width, s->m_height), s->Whole(),
                    KVT_ROP_TRANSPARENT);
}

BOOL CKVTImage::HitTestPixel(int x, int y) {
    // Points outside the image miss, and this check must come first because IsClear reads the
    // pixel without one.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return FALSE;
    return IsClear(x, y) ? FALSE : TRUE;
}

HRESULT CKVTImage::DrawRotated(IKVTImage* target, double angle, int px, int py, int cx, int cy, int, int) {
    CKVTImage* t = From(target);
    // An infinite or NaN angle is refused because the coordinates worked out from it could not be
    // converted to int.
    if (!t || !std::isfinite(angle)) return E_INVALIDARG;
    if (!t->Changed()) return E_OUTOFMEMORY;
    const double rad = angle * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    // The target area the turned image can reach: its farthest corner from the
    // pivot, within what the target's context may reach (its bitmap may be
    // limited to a region).
    const double reach = std::hypot(std::max(px, m_width - px), std::max(py, m_height - py)) + 1;
    RECT room{};
    // The loop below writes to pixel memory directly, where GDI does no clipping, so the clip box
    // has to bound it.
    GetClipBox(t->m_dc->Get(), &room);
    const int x0 = std::max(static_cast<int>(room.left), static_cast<int>(std::floor(cx - reach)));
    const int x1 = std::min(static_cast<int>(room.right), static_cast<int>(std::ceil(cx + reach)));
    const int y0 = std::max(static_cast<int>(room.top), static_cast<int>(std::floor(cy - reach)));
    const int y1 = std::min(static_cast<int>(room.bottom), static_cast<int>(std::ceil(cy + reach)));
    std::vector<BYTE>* targetAlpha = t->m_alpha.empty() ? nullptr : &t->m_alpha;
    for (int y = y0; y < y1; ++y) {
        uint16_t* row = t->Row(y);
        for (int x = x0; x < x1; ++x) {
            // Goes from target to source, so the turned image has no holes: each target pixel's
            // centre is turned back around the pivot. At 90 degrees the pixel 10 to the right of
            // (cx, cy) reads source column px, row py - 11, so positive angles turn clockwise on
            // screen.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const int sx = static_cast<int>(std::floor(px + dx * c + dy * s));
            const int sy = static_cast<int>(std::floor(py - dx * s + dy * c));
            if (sx < 0 || sy < 0 || sx >= m_width || sy >= m_height || IsClear(sx, sy)) continue;
            const int a = Coverage(sx, sy);
            row[x] = a == 255 ? Row(sy)[sx] : PlatMix555(row[x], Row(sy)[sx], a);
            // A target without coverage is already full and needs no update; otherwise the
            // coverage adds up as in FollowCoverage.
            if (targetAlpha) {
                BYTE& mine = (*targetAlpha)[static_cast<size_t>(y) * t->m_width + x];
                mine = static_cast<BYTE>(a + mine * (255 - a) / 255);
            }
        }
    }
    return S_OK;
}

HRESULT CKVTImage::StretchToDC(int x, int y, int width, int height, HDC hdc, void* pBits, int bufWidth,
                               int bufHeight, int sx, int sy, int swidth, int sheight, int, int, DWORD rop) {
    const RECT dst = Rect(x, y, width, height), src = Rect(sx, sy, swidth, sheight);
    if (hdc) return Paint(hdc, nullptr, dst, src, rop);
    if (!pBits || bufWidth <= 0 || bufHeight <= 0) return E_POINTER;
    // The same four values that GetBits reports: width, height, bytes per row and bits per pixel.
    // The stride is derived from the width, so the caller's rows must be padded as PlatDibStride
    // counts them.
    const DWORD description[4] = {static_cast<DWORD>(bufWidth), static_cast<DWORD>(bufHeight),
                                  static_cast<DWORD>(PlatDibStride(bufWidth, 16)), 16};
    return PaintOnBuffer(pBits, description, dst, src, rop);
}

HRESULT CKVTImage::StretchDraw(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int swidth,
                               int sheight, int, int, DWORD rop) {
    CKVTImage* t = From(target);
    if (!t) return E_INVALIDARG;
    if (!t->Changed()) return E_OUTOFMEMORY;
    // The source and target sizes are passed on unchanged, so this stretches where Draw would cut
    // to the smaller size.
    return Paint(t->m_dc->Get(), t, Rect(x, y, width, height), Rect(sx, sy, swidth, sheight), rop);
}

HRESULT CKVTImage::CreateResizedCopy(int width, int height, IKVTImage** out, int) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An unchanged picture keeps its resized copies: the copy shares one.
    if (m_shared && m_alpha.empty() && m_useKey && m_key == kDefaultKey)
        if (std::shared_ptr<const DecodedPicture> resized = m_shared->Resized(width, height)) {
            *out = FromPicture(std::move(resized), m_keepsColour);
            return S_OK;
        }
    // Reached when the image has its own pixels, coverage or another key, or when no shared copy
    // could be made. Paint also carries the coverage over to the new image.
    CKVTImage* copy = CreateBlank(width, height, m_key, m_useKey);
    if (!copy) return E_INVALIDARG;
    copy->m_keepsColour = m_keepsColour;
    HRESULT hr = Paint(copy->m_dc->Get(), copy, copy->Whole(), Whole(), KVT_ROP_COPY);
    if (FAILED(hr)) {
        // Nothing has been handed out yet, so the copy is released here and *out stays null.
        copy->Release();
        return hr;
    }
    *out = copy;
    return S_OK;
}

HRESULT CKVTImage::GetBits(void** bits, DWORD* description) {
    if (!bits || !description) return E_POINTER;
    // Later writes go to the same bitmap, as Own does nothing once the image has its own, so the
    // pointer stays good while the image lives.
    if (!Changed()) return E_OUTOFMEMORY;  // the caller may write through them
    *bits = m_bits;
    description[0] = static_cast<DWORD>(m_width);
    description[1] = static_cast<DWORD>(m_height);
    description[2] = static_cast<DWORD>(m_stride);
    description[3] = 16;
    return S_OK;
}

HRESULT CKVTImage::GetBitmap(HBITMAP* bitmap) {
    if (!bitmap) return E_POINTER;
    if (!Changed()) return E_OUTOFMEMORY;  // the caller may draw on it
    *bitmap = m_dc->Bitmap();
    // The image's context keeps the bitmap, so the caller must not delete it.
    return S_OK;
}

BOOL CKVTImage::IsOpaque() {
    // Answers from the stored spans alone, so false may also mean not known: once Changed has
    // dropped them it is false even for an image without a clear pixel.
    return m_spans && m_spans->opaque && m_spans->width == m_width && m_spans->height == m_height;
}

HRESULT CKVTImage::ChangeHue(int hue) {
    // Whole turns and images marked as keeping their colour succeed without being touched, which
    // also leaves their pixels shared.
    if (hue % 360 == 0 || m_keepsColour) return S_OK;
    // The turn keeps key pixels and visible ones apart: the spans still hold.
    if (!Own()) return E_OUTOFMEMORY;
    const uint16_t* table = HueTable(hue);
    const uint16_t key = PlatRgb555(m_key);
    for (int y = 0; y < m_height; ++y) {
        uint16_t* row = Row(y);
        for (int x = 0; x < m_width; ++x) {
            if (m_useKey && row[x] == key) continue;
            // The mask drops the unused top bit, which would reach past the 32768 entries. For a
            // key of 0x7C1F, a pixel turned to that value is stored as 0x7C1E. Turns are made in
            // place, so they add up over several calls.
            const uint16_t turned = table[row[x] & 0x7FFF];
            // A visible pixel turned onto the key colour stays visible: its
            // lowest blue bit flips, the nearest colour that is not the key.
            row[x] = m_useKey && turned == key ? static_cast<uint16_t>(turned ^ 1) : turned;
        }
    }
    return S_OK;
}

}  // namespace kskin
