// Finding a page plug-in's page objects through the typed parser doubles
// they bound (KVTTypedDouble.h): each page object binds its own parser and
// registers its callback with it, so the live doubles of the class know the
// pages, one double a page object.
//
//   for (CKVTMcuCommDouble* parser : kvtpagetest::DoublesOf<CKVTMcuCommDouble>()) ...
//   CKVTMcuCommDouble* sub = kvtpagetest::FindDouble<CKVTMcuCommDouble>(
//       [&](CKVTPage* page) { return page != root && kvtframe::IsLivePage(page); });
#pragma once

#include <vector>

#include "KVTPage.h"
#include "KVTRecordingParser.h"

namespace kvtpagetest {

// The live doubles of the class, oldest first.
template <class Double>
std::vector<Double*> DoublesOf() {
    std::vector<Double*> doubles;
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(Double::kClassId))
        doubles.push_back(dynamic_cast<Double*>(parser));
    return doubles;
}

// The page that registered its callback with the double first, or null.
inline CKVTPage* PageOf(CKVTRecordingParser* parser) {
    for (const ParserCall& c : parser->Calls())
        if (c.name == "RegisterCallBack") return reinterpret_cast<CKVTPage*>(c.args[1]);
    return nullptr;
}

// The first live double whose page is not null and passes test(page), or null.
template <class Double, class Test>
Double* FindDouble(Test test) {
    for (Double* parser : DoublesOf<Double>()) {
        CKVTPage* page = PageOf(parser);
        if (page && test(page)) return parser;
    }
    return nullptr;
}

// The double the page registered with, or null (also for a null page).
template <class Double>
Double* DoubleOf(const CKVTPage* page) {
    return FindDouble<Double>([page](const CKVTPage* registered) { return registered == page; });
}

}  // namespace kvtpagetest
