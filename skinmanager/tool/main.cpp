// kskin: builds and lists skin packages.
//   kskin pack <out.KSkin> <folder>        from "<id>.png" / "<id>_<name>.png" files
//   kskin make <out.KSkin> <description>   from a text description
//   kskin list <package.KSkin>             id, name and size of each image, and whether it keeps its colours
//   kskin picture <out.png|out.bmp> <description>  its first image as a picture file
#include <cstdio>
#include <fstream>
#include <iterator>

#include "SkinTool.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kskin pack <out.KSkin> <folder>\n"
                 "       kskin make <out.KSkin> <description>\n"
                 "       kskin list <package.KSkin>\n"
                 "       kskin picture <out.png|out.bmp> <description>\n");
    return 2;
}

int List(const char* file) {
    std::ifstream in(file, std::ios::binary);
    auto package = kskin::SkinPackage::Parse(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    if (!package) {
        std::fprintf(stderr, "kskin: %s is not a complete skin package\n", file);
        return 1;
    }
    for (size_t i = 0; i < package->Count(); ++i) {
        const kskin::SkinEntry* e = package->At(i);
        std::printf("%zu\t%d\t%s\t%u bytes%s\n", i, e->id, e->name.c_str(), e->size,
                    e->keepsColour ? "\tkeeps its colours" : "");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "list") return List(argv[2]);
    if (argc != 4) return Usage();
    const std::string verb = argv[1];
    std::vector<kskin::SkinImage> images;
    std::string error;
    bool ok;
    if (verb == "pack")
        ok = kskin::ImagesFromFolder(argv[3], images, error);
    else if (verb == "make" || verb == "picture")
        ok = kskin::ImagesFromDescription(argv[3], images, error);
    else
        return Usage();
    if (!ok) {
        std::fprintf(stderr, "kskin: %s\n", error.c_str());
        return 1;
    }
    const std::string name = argv[2];
    const bool bmp = name.size() > 4 && (name.compare(name.size() - 4, 4, ".bmp") == 0 ||
                                         name.compare(name.size() - 4, 4, ".BMP") == 0);
    const std::vector<uint8_t> bytes =
        verb == "picture" ? kskin::PictureFile(images.front(), bmp) : kskin::BuildPackage(images);
    if (bytes.empty()) {
        std::fprintf(stderr, "kskin: %s cannot be made\n", argv[2]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) {
        std::fprintf(stderr, "kskin: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
