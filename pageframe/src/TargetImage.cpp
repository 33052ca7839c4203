/*
 * Supplies no target image: creation gives null and release does nothing.
 */
#include "TargetImage.h"

namespace kvtframe {

IKVTImage* NewTargetImage(HBITMAP, void*, DWORD*) { return nullptr; }

void ReleaseTargetImage(IKVTImage*) {}

}  // namespace kvtframe
