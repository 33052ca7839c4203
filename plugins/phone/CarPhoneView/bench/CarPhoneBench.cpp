// Benchmark of the car phone's phonebook page in the host (virtual clock,
// fresh unit root): the parser's double holds a phonebook of 1,000 rows; an
// iteration steps the list a page (down until the last page, then up), as
// the page button does: the list's page, SetListPos, the parser's reports of
// the rows on screen, each set on the list, and the repaint.
#include <benchmark/benchmark.h>

#include <string>

#include "KVTCarBtDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "plat/Testing.h"

namespace {

const int kContacts = 1000;
const int kScreenRows = 8;
const UINT kPhonebookPage = 4;
const UINT kList = 22928, kPageUp = 22929, kPageDown = 22931;

// The rows of a screen from the top row, as the parser reports them.
void ReportRows(CKVTPage& page, int top) {
    for (int row = top; row < top + kScreenRows && row < kContacts; ++row) {
        CARBTLISTITEM item{};
        item.nRow = row;
        const std::u16string name = u"Contact " + std::u16string(1, u'0' + row / 100 % 10) +
                                    std::u16string(1, u'0' + row / 10 % 10) + std::u16string(1, u'0' + row % 10);
        std::copy(name.begin(), name.end(), item.szText[0]);
        page.WindowProc(WM_KVTCARBTINFO, WPARAM_CARBTNEW_LISTITEM1, reinterpret_cast<LPARAM>(&item));
    }
}

int TopRow(IKVTCtrlBase& list) {
    int top = 0;
    list.BaseMsgEx(LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&top), sizeof(top));
    return top;
}

void BM_CarPhonebookPageStep(benchmark::State& state) {
    plat::TestWorld world;
    CKVTPageKit kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    if (!CKVTPageKit::InstallBuiltFiles({u"CarPhoneView.Xml", u"CarPhoneView.KSkin", u"CarPhoneView.lng",
                                         u"CarBtPage.lng", u"LauncherLang.lng", u"CarBTPBPage.Xml",
                                         u"CarBTPBPage.KSkin"}))
        return state.SkipWithError("the page's files are missing");
    kit.AddParser<CKVTCarBtDouble>();
    CKVTPage* root = kit.Load(u"CarPhoneView.dll", kPhonebookPage);
    if (!root) return state.SkipWithError("the page did not load");
    CKVTPage* page = nullptr;
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(CLSID_KVTCarBt))
        for (const ParserCall& call : parser->Calls("RegisterCallBack")) {
            auto* registered = reinterpret_cast<CKVTPage*>(call.args[1]);
            if (registered != root && registered->m_uSubPageID == kPhonebookPage) page = registered;
        }
    IKVTCtrlBase* list = page ? page->GetCtrl(kList) : nullptr;
    if (!list) return state.SkipWithError("the phonebook's list is missing");
    page->WindowProc(WM_KVTCARBTINFO, WPARAM_CARBTNEW_LISTCOUNT0, kContacts);
    ReportRows(*page, 0);
    kit.Host().Pump();
    bool down = true;
    for (auto _ : state) {
        const int before = TopRow(*list);
        root->DefWindowProcW(WM_COMMAND, down ? kPageDown : kPageUp, 0);
        const int top = TopRow(*list);
        ReportRows(*page, top);
        kit.Host().Pump();
        if (top == before) down = !down;  // an end of the list: back the other way
        for (CKVTRecordingParser* parser : kvtparsers::FindParsers(CLSID_KVTCarBt)) parser->ClearCalls();
    }
}
BENCHMARK(BM_CarPhonebookPageStep)->Unit(benchmark::kMicrosecond);

}  // namespace
