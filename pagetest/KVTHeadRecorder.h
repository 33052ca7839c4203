// A head page for page tests: records the titles and head modes a page hands
// the status bar (AddInterfacePointer(&head, KVT_IFACE_HEADPAGE)), as
// "mode N", "File.lng N" (a language file's text; "" for the page's own) and
// "text '...'".
#pragma once

#include <string>
#include <vector>

#include "KVTPage.h"
#include "plat/Testing.h"

class CHeadRecorder : public CKVTPage {
public:
    BOOL SetHeadPageDisplayMode(int nMode) override {
        calls.push_back("mode " + std::to_string(nMode));
        return TRUE;
    }
    BOOL SetTitleText(LPCWSTR lpszFile, int nIndex) override {
        calls.push_back(PlatToUtf8(lpszFile) + " " + std::to_string(nIndex));
        return TRUE;
    }
    BOOL SetTitleText(LPCWSTR lpszText) override {
        calls.push_back("text '" + PlatToUtf8(lpszText) + "'");
        return TRUE;
    }
    std::vector<std::string> calls;
};
