// The skin package reader and image access: a package of any bytes loads
// safely, and every image it gives can be measured, read, turned and drawn.
#include "FuzzWorld.h"
#include "KVTFrameHost.h"
#include "KVTSkinManager.h"

namespace {

// Reads every pixel of an image and draws it onto another in each raster
// operation, clipped and stretched.
size_t UseImage(IKSkinMager* manager, IKVTImage* image) {
    // UseImage runs the image through reading, drawing, copying and recolouring in turn; the
    // caller adds up the returned sum.
    size_t sum = 0;
    SIZE size{};
    FuzzCheck(SUCCEEDED(image->GetSize(&size)) && size.cx > 0 && size.cy > 0, "a loaded image has a size");
    void* bits = nullptr;
    DWORD description[4] = {};
    FuzzCheck(SUCCEEDED(image->GetBits(&bits, description)) && bits, "a loaded image has pixels");
    FuzzCheck(description[0] == DWORD(size.cx) && description[1] == DWORD(size.cy), "pixels of the image's size");
    const BYTE* row = static_cast<const BYTE*>(bits);
    // Rows lie description[2] bytes apart, but only the width's worth of 16-bit pixels is read
    // from each.
    for (DWORD y = 0; y < description[1]; ++y, row += description[2])
        for (DWORD x = 0; x < description[0]; ++x) sum += reinterpret_cast<const WORD*>(row)[x];
    sum += image->HitTestPixel(size.cx / 2, size.cy / 2);

    plat::ComPtr<IKVTImage> target;
    // If no target can be made, only the drawing is skipped; the copy and the hue change still
    // run.
    if (manager->CreateImage(target.Put(), 48, 32, 16, TRUE, 0xFF00FF, 0, 0, 0) == 0 && target) {
        for (DWORD rop : {KVT_ROP_TRANSPARENT, KVT_ROP_COPY}) {
            image->DrawAt(-3, -2, size.cx, size.cy, target.Get(), 1, 1, rop);
            image->DrawWithLevel(5, 5, 40, 20, target.Get(), 0, 0, 50, rop);
            image->StretchDraw(0, 0, 48, 32, target.Get(), 0, 0, size.cx, size.cy, 0, 0, rop);
        }
        image->DrawRotated(target.Get(), 30.0, 24, 16, size.cx / 2, size.cy / 2, 0, 1);
    }
    plat::ComPtr<IKVTImage> resized;
    image->CreateResizedCopy(7, 5, resized.Put(), 0);
    plat::ComPtr<IImageColorChanger> changer;
    // The hue change comes last, so whatever it does to the image cannot affect the reads and
    // draws above.
    if (SUCCEEDED(image->QueryInterface(IID_IImageColorChanger, changer.PutVoid())) && changer) changer->ChangeHue(120);
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld();
    // Opened once, on the first input, and kept for all later ones.
    static plat::ComPtr<IKSkinMager> manager = kvtframe::OpenSkinManager();
    FuzzCheck(manager.Get() != nullptr, "the skin manager is there");
    const WCHAR* const path = u"\\Fuzz.KSkin";
    // Written before the manager is used, because the calls below name the package by this path.
    WriteFreshFile(path, std::string(reinterpret_cast<const char*>(data), size));

    // Volatile, so the compiler has to keep the sums and the pixel reads behind them.
    volatile size_t sum = 0;
    int count = 0;
    // A refused package counts as empty, yet the loads by id and the search below still run on it.
    if (manager->GetImageCount(path, &count) != 0) count = 0;
    // Bounds the work per input: a count of 1,000 still loads only positions 0 to 7.
    for (int position = 0; position < count && position < 8; ++position) {
        plat::ComPtr<IKVTImage> image;
        if (manager->LoadImageAt(path, position, image.Put()) == 0 && image) sum += UseImage(manager.Get(), image.Get());
    }
    // A load by id may fail, but one that reports success must hand out an image.
    for (int id : {0, 1, 2, -1}) {
        plat::ComPtr<IKVTImage> image;
        if (manager->LoadImage(path, id, image.Put()) == 0) FuzzCheck(image.Get() != nullptr, "a loaded image is handed out");
    }
    int id = 0;
    manager->FindImage(path, u"a", &id);
    return 0;
}
