#include "CtrlTestKit.h"
#include "KVTImageSkin.h"

void ResetCtrlLibraryState() { ResetSkinBinding(); }
