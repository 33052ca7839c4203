// Full-page controls redrawn the way the page framework asks for it, against
// the floor of one plain frame copy:
//   - an 800 x 480 list of 8 rows of 60 px with two text columns and an icon
//     per row;
//   - an 800 x 480 bar graph of 40 bars, given new values before every
//     drawing, so that bars rise and fall while it draws.
#include <vector>

#include "BenchSkin.h"
#include "KVTHistogram.h"
#include "KVTListCtrl.h"
#include "Platform.h"

namespace {

using kvtbench::kHeight;
using kvtbench::kWidth;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class Scene {
public:
    Scene() : bench(kvtbench::SkinBench::Get()) {
        bench.Install(CTRL_BENCH_SKIN_FILE);
        bench.Background().Fill({0, 0, kWidth, kHeight}, RGB(20, 30, 60));

        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = u"ListBenchParent";
        RegisterClassW(&wc);
        m_hWnd = CreateWindowExW(0, u"ListBenchParent", u"", WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                 nullptr, nullptr);
        list = new CKVTListCtrl;
        list->AddRef();
        const RECT rc = {0, 0, kWidth, kHeight};
        list->Create(m_hWnd, 1, &rc);
        list->SetDrawState(1);
        list->LoadImage(u"\\CtrlBench.KSkin", std::vector<int>{1, 2, 3, 4, 5, 6});
        KVTLISTCOLUMN title = {0, 560, DT_VCENTER | DT_SINGLELINE};
        KVTLISTCOLUMN length = {1, 120, DT_RIGHT | DT_VCENTER | DT_SINGLELINE};
        list->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&title), KVT_LISTCOLUMN_SIZE);
        list->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&length), KVT_LISTCOLUMN_SIZE);
        for (int row = 0; row < 20; ++row) {
            CKVTListItem item(-1, 0, u"Track 07 - Highway Song (Live)");
            item.nData = 1;  // image 5
            list->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            CKVTListItem time(row, 1, u"03:45");
            list->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&time), KVT_LISTITEM_SIZE);
        }
        list->BaseMsgEx(LSTCMD_SETSEL, 2, 0);
        list->BaseMsgEx(LSTCMD_SETMARK, 4, 0);
        list->OnSetFocus();

        graph = new CKVTHistogram;
        graph->AddRef();
        graph->Create(m_hWnd, 2, &rc);
        graph->SetDrawState(1);
        graph->BaseMsgEx(HISTCMD_PEAKSTYLE, 0, 0);
        graph->LoadImage(u"\\CtrlBench.KSkin", std::vector<int>{7});
    }
    ~Scene() {
        graph->Release();
        list->Release();
        DestroyWindow(m_hWnd);
    }

    void DrawList() { bench.Draw(list); }
    // New values (of the range 0-30) for the 40 bars, shifting with each call.
    void FeedGraph() {
        ++m_nFeed;
        for (int j = 0; j < 40; ++j) m_values[j] = (j * 7 + m_nFeed * 11) % 31;
        graph->BaseMsgEx(HISTCMD_SETVALUES, reinterpret_cast<WPARAM>(&m_values), 0);
    }
    void DrawGraph() { bench.Draw(graph); }

    kvtbench::SkinBench& bench;
    CKVTListCtrl* list = nullptr;
    CKVTHistogram* graph = nullptr;

private:
    std::vector<int> m_values = std::vector<int>(40);
    int m_nFeed = 0;
    HWND m_hWnd = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Goal: within 10 frame copies.
void BM_ListPageRedraw(benchmark::State& state) {
    Scene& scene = TheScene();
    kvtbench::TimeEach(state, [&] { scene.DrawList(); });
}
BENCHMARK(BM_ListPageRedraw)->Unit(benchmark::kMicrosecond);

// Goal: within 4 frame copies.
void BM_BarGraphFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    kvtbench::TimeEach(state, [&] {
        scene.FeedGraph();
        scene.DrawGraph();
    });
}
BENCHMARK(BM_BarGraphFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
