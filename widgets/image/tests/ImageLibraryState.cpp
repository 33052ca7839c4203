/*
 * Resets the skin binding and the shared fonts in one call.
 */
#include "CtrlTestKit.h"
#include "KVTImageSkin.h"
#include "KVTSharedFont.h"

void ResetCtrlLibraryState() {
    ResetSkinBinding();
    ResetSharedFonts();
}
