#include "CtrlTestKit.h"
#include "KVTSkin.h"

void ResetCtrlLibraryState() { ResetSkinState(); }
