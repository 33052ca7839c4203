// The skin manager's image over a back buffer: the target controls draw onto.
#pragma once

#include "Platform.h"

struct IKVTImage;

namespace kvtframe {

// An image with one reference over the bitmap, or null (said in the debug
// output) when the skin manager cannot be had.
IKVTImage* NewTargetImage(HBITMAP bitmap, void* bits, DWORD* description);
void ReleaseTargetImage(IKVTImage* image);

}  // namespace kvtframe
