// The skin manager's image: a 16-bit bitmap with a key colour and, for
// pictures with partial transparency, a coverage plane.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "KVTSkinManager.h"

namespace kskin {

// A picture decoded once into a 16-bit bitmap (rows bottom-up), with its
// coverage (top-down rows, empty for none) and its spans under the key colour
// 0xFF00FF. Read-only: every image loaded from it shares its pixels, and
// draws them from its one device context while it does.
class DecodedPicture {
public:
    // Null for data that is not a picture.
    static std::shared_ptr<const DecodedPicture> Decode(const void* data, size_t size);
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    HBITMAP bitmap = nullptr;
    std::optional<plat::MemoryDc> dc;  // with the bitmap selected
    void* bits = nullptr;
    int width = 0;
    int height = 0;
    std::vector<BYTE> alpha;
    std::shared_ptr<const PlatKeySpans> spans;

    // The picture (one without coverage) stretched to width x height, as a
    // copy of it would be drawn: made at the first asking and kept with the
    // picture. Null when it cannot be made.
    std::shared_ptr<const DecodedPicture> Resized(int width, int height) const;

private:
    DecodedPicture() = default;

    mutable std::mutex m_resizedLock;
    mutable std::map<std::pair<int, int>, std::shared_ptr<const DecodedPicture>> m_resized;
};

class CKVTImage final : public plat::RefCounted<IKVTImage, IImageColorChanger> {
public:
    // A blank image filled with the key colour (one reference), or null.
    static CKVTImage* CreateBlank(int width, int height, COLORREF key, bool useKey);
    // An image showing a decoded picture (one reference), key 0xFF00FF; it
    // shares the picture's pixels until it is changed, then has a copy of its
    // own. Null when no bitmap can be had. An image that keeps its colours
    // takes no hue turn (ChangeHue leaves it as drawn).
    static CKVTImage* FromPicture(std::shared_ptr<const DecodedPicture> picture, bool keepsColour = false);
    // The image behind an interface pointer; null for null or for an image of
    // another implementation.
    static CKVTImage* From(IKVTImage* image);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;

    // IKVTImage
    HRESULT DrawToDC(const RECT* dst, HDC hdc, void* pBits, void* pBufDesc, const RECT* src, DWORD rop) override;
    HRESULT Draw(const RECT* dst, IKVTImage* target, const RECT* src, DWORD rop) override;
    HRESULT DrawAt(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, DWORD rop) override;
    HRESULT DrawWithLevel(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int level,
                          DWORD rop) override;
    HRESULT GetSize(SIZE* size) override;
    HRESULT GetImageSize(RECT* rc) override;
    HRESULT CopyFromImages(IKVTImage* first, IKVTImage* second, int mode) override;
    HRESULT CopyFromImage(IKVTImage* source, int mode) override;
    BOOL HitTestPixel(int x, int y) override;
    HRESULT DrawRotated(IKVTImage* target, double angle, int px, int py, int cx, int cy, int reserved,
                        int quality) override;
    HRESULT StretchToDC(int x, int y, int width, int height, HDC hdc, void* pBits, int bufWidth, int bufHeight,
                        int sx, int sy, int swidth, int sheight, int mode, int reserved, DWORD rop) override;
    HRESULT StretchDraw(int x, int y, int width, int height, IKVTImage* target, int sx, int sy, int swidth,
                        int sheight, int mode, int reserved, DWORD rop) override;
    HRESULT CreateResizedCopy(int width, int height, IKVTImage** out, int mode) override;
    HRESULT GetBits(void** bits, DWORD* description) override;
    HRESULT GetBitmap(HBITMAP* bitmap) override;
    BOOL IsOpaque() override;

    // IImageColorChanger
    HRESULT ChangeHue(int hue) override;

private:
    CKVTImage(HBITMAP bitmap, void* bits, int width, int height, COLORREF key, bool useKey);
    ~CKVTImage() override = default;

    // Before the pixels change: a shared picture becomes a copy of this
    // image's own; Changed also forgets the spans, which may no longer hold.
    bool Own();
    bool Changed();
    uint16_t* Row(int y) const;
    bool IsClear(int x, int y) const;
    int Coverage(int x, int y) const { return m_alpha.empty() ? 255 : m_alpha[static_cast<size_t>(y) * m_width + x]; }
    RECT Whole() const { return {0, 0, m_width, m_height}; }

    // Draws the src part of this image into dst of a context, stretched when
    // the sizes differ; into is the image that context belongs to, if any,
    // whose coverage then follows.
    HRESULT Paint(HDC hdc, CKVTImage* into, const RECT& dst, const RECT& src, DWORD rop);
    // Paint without stretching: the smaller of the two sizes.
    HRESULT PaintUnstretched(HDC hdc, CKVTImage* into, const RECT* dst, const RECT* src, DWORD rop);
    // Paint onto a back buffer given by memory and description.
    HRESULT PaintOnBuffer(void* bits, const DWORD* description, const RECT& dst, const RECT& src, DWORD rop);
    // Coverage of this (target) image after source was painted from src into dst.
    void FollowCoverage(const CKVTImage& source, const RECT& dst, const RECT& src, bool transparent);
    // A copy with colours lightened toward white by level percent.
    CKVTImage* Lightened(int level) const;

    // The context the image is drawn from: its own, or its picture's while shared.
    HDC SourceDc() const { return m_dc ? m_dc->Get() : m_shared->dc->Get(); }

    std::optional<plat::MemoryDc> m_dc;  // owns the bitmap; none while the picture is shared
    BYTE* m_bits;
    int m_width;
    int m_height;
    int m_stride;
    COLORREF m_key;
    bool m_useKey;
    bool m_keepsColour = false;  // its colours carry a meaning: no hue turns them
    std::vector<BYTE> m_alpha;  // coverage per pixel, top-down; empty: opaque but for the key
    std::shared_ptr<const DecodedPicture> m_shared;  // whose pixels m_bits shows, while unchanged
    std::shared_ptr<const PlatKeySpans> m_spans;     // under m_key and m_alpha, when known
};

}  // namespace kskin
