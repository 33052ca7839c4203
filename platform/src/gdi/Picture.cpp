// Picture files: PNG (libpng) and BMP decoding into 16-bit bitmaps, PNG
// encoding of bitmaps.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "GdiState.h"
#include "plat/File.h"
#include "plat/HostFile.h"

using namespace gdi;

namespace {

// Turns PNG and BMP bytes into 16-bit bitmaps and writes bitmaps out as PNG. Loading by path reads
// a file of bounded size, checks the sides given in its header, and only then decodes it. The
// first eight bytes choose the decoder, and both decoders fill the same RGBA buffer, so one later
// step settles transparency for both formats. That step either marks clear pixels with the key
// colour alone or also hands back a separate alpha plane. Encoding takes the same kind of plane,
// so a decoded picture can be written with its partial coverage.
constexpr uint16_t kKeyRaw = 0x7C1F;  // 0xFF00FF in RGB555

// Rows are packed without padding, so pixel (x, y) starts at byte (y * width + x) * 4.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<BYTE> pixels;  // top-down rows of red, green, blue, alpha
};

bool DecodePng(const BYTE* data, size_t size, Rgba& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    // Set after the header is read and before the size is worked out: it makes libpng convert
    // every PNG kind to four bytes a pixel, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    // The sides are cut to kMaxSide + 1 before narrowing to int, so a huge unsigned side stays
    // above the limit instead of turning negative.
    if (!SizeAllowed(static_cast<int>(std::min<png_uint_32>(image.width, kMaxSide + 1)),
                     static_cast<int>(std::min<png_uint_32>(image.height, kMaxSide + 1)))) {
        // Once the header read has succeeded the image holds libpng's read state, which must be
        // released when leaving before the finish call.
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// The top byte is widened first, since shifting an int of 128 or more by 24 would run into the
// sign bit.
uint32_t Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A channel under a bit mask, scaled to 0-255.
int MaskedChannel(uint32_t value, uint32_t mask) {
    // Without this return the search for the lowest set bit would never end.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // For mask 0x03E0 the shift is 5 and max is 31, so a field of 16 gives 16 * 255 / 31 = 131 and
    // a full field gives 255.
    uint32_t max = mask >> shift;
    return static_cast<int>(((value & mask) >> shift) * 255 / max);
}

bool DecodeBmp(const BYTE* data, size_t size, Rgba& out) {
    // 54 bytes are the 14-byte file header and the 40-byte info header, which covers each fixed
    // field read below.
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t offBits = Le32(data + 10);
    const BYTE* h = data + 14;
    const uint32_t headerSize = Le32(h);
    if (headerSize < 40 || 14 + static_cast<size_t>(headerSize) > size) return false;
    const int32_t width = static_cast<int32_t>(Le32(h + 4));
    const int32_t rawHeight = static_cast<int32_t>(Le32(h + 8));
    const int bpp = Le16(h + 14);
    const uint32_t compression = Le32(h + 16);
    // The lower bound is tested first, so the smallest int32 is never negated. A negative height
    // means that the rows are stored top-down.
    if (rawHeight < -kMaxSide || !SizeAllowed(width, rawHeight < 0 ? -rawHeight : rawHeight)) return false;
    if (bpp != 16 && bpp != 24 && bpp != 32) return false;
    uint32_t masks[3];
    if (compression == BI_RGB) {
        if (bpp == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
            // Blue comes first in memory, so a little-endian read leaves red in bits 16 to 23.
            masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
        }
    } else if (compression == 3 && bpp != 24) {  // BI_BITFIELDS: masks after a 40-byte header
        // The three masks end at byte 66, past the 54 already checked.
        if (14 + 40 + 12 > size) return false;
        for (int i = 0; i < 3; ++i) masks[i] = Le32(h + 40 + 4 * i);
    } else {
        return false;
    }
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const size_t stride = static_cast<size_t>(PlatDibStride(width, bpp));
    // Dividing the bytes left by the stride avoids a product that could overflow, and the first
    // test keeps the subtraction from wrapping.
    if (offBits > size || (size - offBits) / stride < static_cast<size_t>(height)) return false;

    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The output is top-down, so for a bottom-up file row 0 comes from the last stored row.
        const BYTE* row = data + offBits + stride * (rawHeight < 0 ? y : height - 1 - y);
        BYTE* dst = &out.pixels[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, dst += 4) {
            uint32_t v = bpp == 16 ? Le16(row + 2 * x)
                         : bpp == 24 ? static_cast<uint32_t>(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16))
                                     : Le32(row + 4 * x);
            dst[0] = static_cast<BYTE>(MaskedChannel(v, masks[0]));
            dst[1] = static_cast<BYTE>(MaskedChannel(v, masks[1]));
            dst[2] = static_cast<BYTE>(MaskedChannel(v, masks[2]));
            // The fourth byte of a 32-bit pixel is not taken as alpha, so a BMP always comes out
            // opaque.
            dst[3] = 255;
        }
    }
    return true;
}

// A 16-bit bitmap of the picture; fully transparent pixels become the key
// colour; partial coverage goes to alpha when asked for, else is rounded.
HBITMAP ToBitmap(const Rgba& pic, std::vector<BYTE>* alpha) {
    auto b = std::make_shared<Bitmap>();
    if (!MakeSurface(b->surface, pic.width, pic.height, 16, false)) return nullptr;
    bool partial = false;
    for (size_t i = 3; i < pic.pixels.size() && !partial; i += 4) partial = pic.pixels[i] != 0 && pic.pixels[i] != 255;
    // The plane is filled only if some pixel is neither clear nor solid; otherwise the caller gets
    // it empty and the key colour says everything.
    const bool keepAlpha = partial && alpha;
    if (alpha) alpha->clear();
    if (keepAlpha) alpha->resize(static_cast<size_t>(pic.width) * pic.height);
    Surface& s = b->surface;
    for (int y = 0; y < pic.height; ++y) {
        const size_t first = static_cast<size_t>(y) * pic.width;
        const BYTE* p = &pic.pixels[first * 4];
        uint16_t* row = reinterpret_cast<uint16_t*>(s.Row(y));
        for (int x = 0; x < pic.width; ++x, p += 4) {
            // With a plane, only alpha 0 becomes the key, as faint pixels need their colour for
            // blending. Without one, 127 becomes the key and 128 counts as solid.
            const bool clear = keepAlpha ? p[3] == 0 : p[3] < 128;
            row[x] = clear ? kKeyRaw : PlatRgb555(RGB(p[0], p[1], p[2]));
        }
        if (keepAlpha)
            for (int x = 0; x < pic.width; ++x) (*alpha)[first + x] = pic.pixels[(first + x) * 4 + 3];
    }
    return static_cast<HBITMAP>(AddObject(b));
}

}  // namespace

HBITMAP PlatDecodePicture(const void* data, size_t size, std::vector<BYTE>* alpha) {
    // Cleared before any check, so a failed decode leaves no plane from an earlier picture.
    if (alpha) alpha->clear();
    if (!data || size < 8) return nullptr;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    Rgba pic;
    bool ok = png_sig_cmp(bytes, 0, 8) == 0 ? DecodePng(bytes, size, pic) : DecodeBmp(bytes, size, pic);
    return ok ? ToBitmap(pic, alpha) : nullptr;
}

// Judges a picture by its header without decoding pixels; head may be just the start of the file,
// while fileBytes is its full length.
bool PlatPictureFits(const void* head, size_t headSize, uint64_t fileBytes) {
    if (!head || fileBytes > kPlatMostPictureBytes) return false;
    const BYTE* h = static_cast<const BYTE*>(head);
    uint32_t width = 0, height = 0;
    // 24 bytes reach the end of the IHDR height: signature 8, chunk length 4, chunk name 4, then
    // two big-endian sides.
    if (headSize >= 24 && png_sig_cmp(h, 0, 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
        const auto be32 = [](const BYTE* p) {
            return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        };
        width = be32(h + 16), height = be32(h + 20);
    } else if (headSize >= 26 && h[0] == 'B' && h[1] == 'M') {
        const int32_t rawHeight = static_cast<int32_t>(Le32(h + 22));
        width = Le32(h + 18);
        // Negating as unsigned is defined even for the smallest int32, which gives 2147483648.
        height = rawHeight < 0 ? 0u - static_cast<uint32_t>(rawHeight) : static_cast<uint32_t>(rawHeight);
    } else {
        return false;
    }
    // A negative BMP width was read as unsigned, so it counts here as 2^31 or more.
    return width > 0 && height > 0 && width <= kPlatMostPictureSide && height <= kPlatMostPictureSide;
}

HBITMAP PlatLoadPicture(LPCWSTR unitPath, std::vector<BYTE>* alpha) {
    if (alpha) alpha->clear();
    if (!unitPath) return nullptr;
    std::string host = PlatHostPath(unitPath);
    std::vector<BYTE> data;
    if (host.empty() || !PlatReadHostFile(host, kPlatMostPictureBytes, data) ||
        !PlatPictureFits(data.data(), data.size(), data.size()))
        return nullptr;
    return PlatDecodePicture(data.data(), data.size(), alpha);
}

std::vector<BYTE> PlatEncodePng(HBITMAP bitmap, const std::vector<BYTE>* alpha) {
    auto b = Find<Bitmap>(bitmap);
    if (!b) return {};
    const Surface& s = b->surface;
    // A plane of another size, such as the empty one of a picture without partial alpha, is
    // ignored and the PNG is written as plain RGB.
    const bool withAlpha = alpha && alpha->size() == static_cast<size_t>(s.width) * s.height;
    const int channels = withAlpha ? 4 : 3;
    std::vector<BYTE> pixels(static_cast<size_t>(s.width) * s.height * channels);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const size_t i = static_cast<size_t>(y) * s.width + x;
            COLORREF c = FromRaw(s.Get(x, y), s.bpp);
            BYTE* p = &pixels[i * channels];
            p[0] = GetRValue(c);
            p[1] = GetGValue(c);
            p[2] = GetBValue(c);
            if (withAlpha) p[3] = (*alpha)[i];
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s.width);
    image.height = static_cast<png_uint_32>(s.height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed; the second writes the data
    // and sets size to the bytes used, to which the vector is then cut.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
    std::vector<BYTE> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

BOOL PlatSavePng(HBITMAP bitmap, const std::string& hostPath) {
    std::vector<BYTE> png = PlatEncodePng(bitmap, nullptr);
    // Encoding comes before the file is opened, so a bad handle does not truncate an existing
    // file.
    if (png.empty()) return FALSE;
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out.good() ? TRUE : FALSE;
}
