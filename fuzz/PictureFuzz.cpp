// Picture decoding (BMP and PNG): data of any bytes decodes safely into a
// 16-bit bitmap or nothing; a decoded picture encodes as PNG and decodes back
// to the same pixels and coverage.
#include <vector>

#include "FuzzWorld.h"
#include "plat/Gdi.h"

namespace {

// The pixels of a 16-bit bitmap, row by row.
std::vector<WORD> Pixels(HBITMAP bitmap) {
    BITMAP info{};
    FuzzCheck(GetObjectW(bitmap, sizeof info, &info) == sizeof info, "a decoded bitmap describes itself");
    FuzzCheck(info.bmBitsPixel == 16 && info.bmWidth > 0 && info.bmHeight > 0 && info.bmBits, "a 16-bit bitmap");
    std::vector<WORD> pixels;
    const BYTE* row = static_cast<const BYTE*>(info.bmBits);
    for (LONG y = 0; y < info.bmHeight; ++y, row += info.bmWidthBytes)
        pixels.insert(pixels.end(), reinterpret_cast<const WORD*>(row), reinterpret_cast<const WORD*>(row) + info.bmWidth);
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    std::vector<BYTE> alpha;
    HBITMAP bitmap = PlatDecodePicture(data, size, &alpha);
    if (!bitmap) return 0;
    const std::vector<WORD> pixels = Pixels(bitmap);
    FuzzCheck(alpha.empty() || alpha.size() == pixels.size(), "coverage for every pixel");

    const std::vector<BYTE> png = PlatEncodePng(bitmap, alpha.empty() ? nullptr : &alpha);
    DeleteObject(bitmap);
    FuzzCheck(!png.empty(), "a decoded picture encodes");
    std::vector<BYTE> alphaAgain;
    HBITMAP again = PlatDecodePicture(png.data(), png.size(), &alphaAgain);
    FuzzCheck(again != nullptr, "the encoded picture decodes");
    FuzzCheck(Pixels(again) == pixels, "the encoded picture has the same pixels");
    FuzzCheck(alphaAgain == alpha, "the encoded picture has the same coverage");
    DeleteObject(again);
    return 0;
}
