/*
 * Resets the skin state first, then the shared fonts, between tests.
 */
#include "CtrlTestKit.h"
#include "KVTSharedFont.h"
#include "KVTSkin.h"

void ResetCtrlLibraryState() {
    ResetSkinState();
    ResetSharedFonts();
}
