// Building skin packages: from a folder of PNG files, or from a text
// description of simple images (see docs/formats.md).
#pragma once

#include <string>
#include <vector>

#include "SkinPackage.h"

namespace kskin {

// PNG files named "<id>.png" or "<id>_<name>.png", in id order. False with a
// message for a folder without such files, a bad picture or a repeated id.
bool ImagesFromFolder(const std::string& folder, std::vector<SkinImage>& images, std::string& error);

// The images a description file draws, in its order. False with a message
// naming the line for anything it cannot do.
bool ImagesFromDescription(const std::string& file, std::vector<SkinImage>& images, std::string& error);

// An image as a loose picture file (a wallpaper or logo on the card): its PNG
// data as it is, or, with bmp, a 24-bit uncompressed BMP with rows bottom-up.
// Empty for data that does not decode.
std::vector<uint8_t> PictureFile(const SkinImage& image, bool bmp);

}  // namespace kskin
