// The unit a media page's benchmark runs in: a virtual clock and a fresh
// unit root with the core and extra widgets, into which the page is loaded
// with its built files and parser doubles. When any of it is missing the
// benchmark is skipped with the reason.
//
//   CMediaBenchUnit unit;
//   CKVTPage* page = unit.Load<CKVTIPodNewDouble>(state, {u"DockView.KSkin", u"iPod.lng"}, u"DockView.dll");
//   if (!page) return;
//   unit.Kit().Host().Pump();
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "KVTPageKit.h"
#include "plat/Testing.h"

class CMediaBenchUnit {
public:
    // The plug-in's page of the sub page, its files installed and a double
    // of each parser class added first; null, and the benchmark skipped,
    // when a file is missing or the page did not load.
    template <class... Parsers>
    CKVTPage* Load(benchmark::State& state, const std::vector<std::u16string>& files, LPCWSTR plugin,
                   UINT subPageId = 1) {
        if (!CKVTPageKit::InstallBuiltFiles(files)) {
            state.SkipWithError("the page's files are missing");
            return nullptr;
        }
        (m_kit.AddParser<Parsers>(), ...);
        CKVTPage* page = m_kit.Load(plugin, subPageId);
        if (!page) state.SkipWithError("the page did not load");
        return page;
    }

    CKVTPageKit& Kit() { return m_kit; }

private:
    plat::TestWorld m_world;  // made first: the kit runs on its clock and root
    CKVTPageKit m_kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
};
