// What the launcher pages' tests share: a head page that records the titles
// and head modes a page hands the status bar, the programs it started, the
// place of a control (BoxOf) and the host's screen read back by pixels
// (CKVTScreen).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTHeadRecorder.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "plat/Testing.h"

// The paths the page asked the host's IProcessor to start, oldest first.
inline std::vector<std::u16string> ProgramStarts(CKVTPageKit& kit) {
    std::vector<std::u16string> starts;
    for (const std::u16string& r : kit.Host().Processor().Requests())
        if (r.rfind(u"StartProgram ", 0) == 0) starts.push_back(r.substr(13));
    return starts;
}
