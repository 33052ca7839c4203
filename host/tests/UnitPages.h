// The build's pages as the plug-ins give them: the pages no touch reaches,
// and each container's sub pages, read by asking it for each in turn.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "KVTPageKit.h"

namespace unitpages {

const UINT kLastSubPageAsked = 64;

// The pages the host shows by itself, with why no touch leads to them.
const std::map<UINT, const char*> kNotByTouch = {
    {0, "the status bar: a layer the host shows over every page from the start"},
    {253, "the vehicle alerts: a layer the host shows from the start, whose tips the car's reports show"},
    {255, "the overlay: a layer the host shows from the start, whose bars and panels the devices' reports show"},
    {240, "the screen saver: the host shows it once the unit is left untouched for its idle time"},
    {241, "the spectrum: the host shows it instead of the screen saver while the audio device reports sound"},
    {246, "the microcontroller update: shown when the microcontroller asks for its update (its device's report)"},
    {249, "the Bluetooth-module update: shown when the Bluetooth module reports firmware to load"},
};

// A shown sub page object, told apart by its class and its sub-page id.
inline std::string SignatureOf(CKVTPage* page) {
    return std::string(typeid(*page).name()) + ":" + std::to_string(page->m_uSubPageID);
}

inline std::set<std::string> ShownSignatures(CKVTHost& host, UINT pageId) {
    std::set<std::string> shown;
    for (CKVTPage* page : host.ShownSubPages(pageId)) shown.insert(SignatureOf(page));
    return shown;
}

// The build's pages and, for each container, its sub pages with what shows
// for each, read by asking the container for each sub page in turn.
struct Catalogue {
    std::vector<UINT> pages;
    std::map<UINT, std::map<UINT, std::set<std::string>>> subPages;
};

inline bool IsLayer(UINT page) { return page == KVT_STATUSBAR_PAGE || page == KVT_VEHICLEALERT_PAGE || page == KVT_OVERLAY_PAGE; }

inline Catalogue ReadCatalogue(CKVTPageKit& kit) {
    CKVTHost& host = kit.Host();
    Catalogue cat;
    cat.pages = host.PageIds();
    for (UINT page : cat.pages) {
        if (IsLayer(page) || !host.ShowPage(page, 1)) continue;
        kit.Advance(100);
        // As the host tells them: a sub page shows as many page objects of
        // the container's own as its sub page 1 (a menu beside it or not).
        // A container that answers an id it has no sub page for with one it
        // has (the virtual disc's play page for any id but 2) shows the same
        // page objects again: that is no further sub page.
        const size_t first = host.ShownSubPages(page).size();
        if (first == 0) continue;  // a page that shows its sub pages itself
        std::set<std::set<std::string>> told;
        for (UINT sub = 1; sub <= kLastSubPageAsked; ++sub) {
            host.SwitchSubPage(sub);
            kit.Advance(100);
            EXPECT_FALSE(kNotByTouch.count(host.CurrentPageId()) && host.CurrentPageId() != page)
                << "page " << host.CurrentPageId() << " came while the sub pages of page " << page << " were read";
            if (host.CurrentPageId() == page && host.ShownSubPages(page).size() >= first) {
                std::set<std::string> shown = ShownSignatures(host, page);
                if (told.insert(shown).second) cat.subPages[page][sub] = shown;
            }
            if (host.CurrentPageId() != page) host.ShowPage(page, 1);
        }
    }
    return cat;
}

}  // namespace unitpages
