// Page objects alive and the delivery of events to them on the
// user-interface thread.
#pragma once

#include "KVTPage.h"

namespace kvtframe {

void AddLivePage(CKVTPage* page);
void RemoveLivePage(CKVTPage* page);
bool IsPageAlive(const CKVTPage* page);

// Makes sure the framework's hidden event window exists (user-interface thread).
void PrepareEventWindow();

// Runs page->WindowProc(msg, wParam, lParam) on the user-interface thread and
// returns its result; from another thread the call waits until it has run. A
// page that is gone, or no user-interface thread to run on, gives 0 (said in
// the debug output).
LRESULT DeliverToPage(CKVTPage* page, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace kvtframe
