// A head page for page tests: records what a page hands the status bar
// (AddInterfacePointer(&head, KVT_IFACE_HEADPAGE)), oldest first, in calls:
// "mode N", "File.lng N" (a language file's text; "" for the page's own),
// "text '...'", "insert N" (an icon at place N), "remove" and "move". The
// display modes and the titles are also kept apart, in modes and titles.
#pragma once

#include <string>
#include <vector>

#include "KVTPage.h"
#include "plat/WStr.h"

class CHeadRecorder : public CKVTPage {
public:
    BOOL SetHeadPageDisplayMode(int nMode) override {
        modes.push_back(nMode);
        return Note("mode " + std::to_string(nMode));
    }
    BOOL SetTitleText(LPCWSTR lpszFile, int nIndex) override {
        return Title(Utf8(lpszFile) + " " + std::to_string(nIndex));
    }
    BOOL SetTitleText(LPCWSTR lpszText) override { return Title("text '" + Utf8(lpszText) + "'"); }
    BOOL InsertIcon(IKVTCtrlBase*, int nPos) override { return Note("insert " + std::to_string(nPos)); }
    BOOL RemoveIcon(IKVTCtrlBase*) override { return Note("remove"); }
    BOOL HeadPageAutoMove() override { return Note("move"); }

    std::vector<std::string> calls;
    std::vector<int> modes;
    std::vector<std::string> titles;

private:
    static std::string Utf8(LPCWSTR text) { return PlatToUtf8(text ? text : u""); }
    BOOL Title(const std::string& title) {
        titles.push_back(title);
        return Note(title);
    }
    BOOL Note(const std::string& call) {
        calls.push_back(call);
        return TRUE;
    }
};
