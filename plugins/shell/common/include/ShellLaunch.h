// Helpers of the shell's pages: their font and head-page mode, and for the
// launchers their two controls and the search for the window of a running
// program (a launcher keeps the host's IProcessor as a CKVTProcessorPage).
#pragma once

#include "KVTCtrlHelpers.h"
#include "KVTHostInterfaces.h"
#include "KVTPage.h"
#include "Platform.h"

namespace kvtshell {

// SetHeadPageDisplayMode: the head page's three display elements (a bit each)
// all shown.
constexpr int kHeadAllShown = 7;
// The strip and the volume caption without the home key (bit 2).
constexpr int kHeadWithoutHome = 3;

// A launcher's two controls in code: a 180 x 180 button at x 310 with the
// page's skin images 1 and 0, and a status line across the screen, 60 high,
// in Tahoma 40, centred on one line.
void CreateLaunchCtrls(CKVTPage& page, UINT uButtonID, int nButtonTop, UINT uLabelID, int nLabelTop);

// "Tahoma" of the given height and weight (the page kit's).
using kvtpage::TahomaFont;

// Whether a unit path names an existing regular file (not a folder).
bool IsProgramFile(LPCWSTR lpszPath);

}  // namespace kvtshell

// The top-level window of a running program: from the last window of the
// start window's level back to the first, the first one without an owner,
// other than the start window, whose process runs the program file lpszPath
// (compared without case); null when none does. A null start window searches
// the top-level windows.
HWND EnumWindow(HWND hStart, LPCWSTR lpszPath);
