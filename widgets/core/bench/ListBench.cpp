// Full-page controls redrawn the way the page framework asks for it, against
// the floor of one plain frame copy:
//   - an 800 x 480 list of 8 rows of 60 px with two text columns and an icon
//     per row, as a whole and for one step of a drag;
//   - one frame of a full-width strip of five items gliding;
//   - an 800 x 480 bar graph of 40 bars, given new values before every
//     drawing, so that bars rise and fall while it draws.
#include <vector>

#include "BenchSkin.h"
#include "KVTHistogram.h"
#include "KVTListCtrl.h"
#include "KVTScrollList.h"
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
        const RECT rc = {0, 0, kWidth, kHeight};
        list = MakeList(1);
        // The dragged list: its rows 6 to 13 shown, a finger on the fifth.
        dragged = MakeList(3);
        dragged->BaseMsgEx(LSTCMD_SETTOP, 6, 0);
        dragged->OnLButtonDown(0, {400, kDragY});

        strip = new CKVTScrollList;
        strip->AddRef();
        const RECT rcStrip = {0, 0, kWidth, 60};
        strip->Create(m_hWnd, 4, &rcStrip);
        strip->SetDrawState(1);
        strip->LoadImage(u"\\CtrlBench.KSkin", std::vector<int>{8, 9});
        strip->BaseMsgEx(LSTCMD_ITEMHEIGHT, 60, 1);
        KVTLISTCOLUMN item = {0, kWidth / 5, DT_CENTER | DT_VCENTER | DT_SINGLELINE};
        strip->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&item), KVT_LISTCOLUMN_SIZE);
        for (int i = 0; i < 12; ++i) {
            CKVTListItem row(-1, 0, u"\\Music\\Highway Song.mp3");
            strip->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&row), KVT_LISTITEM_SIZE);
        }
        strip->BaseMsgEx(LSTCMD_SETMARK, 2, 0);
        // Mid-glide: 70 px on from the first item.
        strip->OnLButtonDown(0, {400, 30});
        strip->OnMouseMove(0, {330, 30});

        graph = new CKVTHistogram;
        graph->AddRef();
        graph->Create(m_hWnd, 2, &rc);
        graph->SetDrawState(1);
        graph->BaseMsgEx(HISTCMD_PEAKSTYLE, 0, 0);
        graph->LoadImage(u"\\CtrlBench.KSkin", std::vector<int>{7});
    }
    ~Scene() {
        graph->Release();
        strip->Release();
        dragged->Release();
        list->Release();
        DestroyWindow(m_hWnd);
    }

    void DrawList() { bench.Draw(list); }
    // One step of a drag, 25 px up or down by turns, and the repaint it asks for.
    void DragStep() {
        m_nDragStep ^= 1;
        dragged->OnMouseMove(0, {400, kDragY - 25 * m_nDragStep});
        bench.Draw(dragged);
    }
    void DrawStrip() { bench.Draw(strip); }
    // New values (of the range 0-30) for the 40 bars, shifting with each call.
    void FeedGraph() {
        ++m_nFeed;
        for (int j = 0; j < 40; ++j) m_values[j] = (j * 7 + m_nFeed * 11) % 31;
        graph->BaseMsgEx(HISTCMD_SETVALUES, reinterpret_cast<WPARAM>(&m_values), 0);
    }
    void DrawGraph() { bench.Draw(graph); }

    kvtbench::SkinBench& bench;
    CKVTListCtrl* list = nullptr;
    CKVTListCtrl* dragged = nullptr;
    CKVTScrollList* strip = nullptr;
    CKVTHistogram* graph = nullptr;

private:
    static constexpr int kDragY = 270;

    // A full-page list of 20 rows, the third selected, the fifth marked.
    CKVTListCtrl* MakeList(UINT uId) {
        auto* p = new CKVTListCtrl;
        p->AddRef();
        const RECT rc = {0, 0, kWidth, kHeight};
        p->Create(m_hWnd, uId, &rc);
        p->SetDrawState(1);
        p->LoadImage(u"\\CtrlBench.KSkin", std::vector<int>{1, 2, 3, 4, 5, 6});
        KVTLISTCOLUMN title = {0, 560, DT_VCENTER | DT_SINGLELINE};
        KVTLISTCOLUMN length = {1, 120, DT_RIGHT | DT_VCENTER | DT_SINGLELINE};
        p->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&title), KVT_LISTCOLUMN_SIZE);
        p->BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&length), KVT_LISTCOLUMN_SIZE);
        for (int row = 0; row < 20; ++row) {
            CKVTListItem item(-1, 0, u"Track 07 - Highway Song (Live)");
            item.nData = 1;  // image 5
            p->BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            CKVTListItem time(row, 1, u"03:45");
            p->BaseMsgEx(LSTCMD_SETITEM, reinterpret_cast<WPARAM>(&time), KVT_LISTITEM_SIZE);
        }
        p->BaseMsgEx(LSTCMD_SETSEL, 2, 0);
        p->BaseMsgEx(LSTCMD_SETMARK, 4, 0);
        p->OnSetFocus();
        return p;
    }

    int m_nDragStep = 0;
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

// Goal: within 12 frame copies.
void BM_ListDragStep(benchmark::State& state) {
    Scene& scene = TheScene();
    kvtbench::TimeEach(state, [&] { scene.DragStep(); });
}
BENCHMARK(BM_ListDragStep)->Unit(benchmark::kMicrosecond);

// Goal: within 6 frame copies.
void BM_StripGlideFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    kvtbench::TimeEach(state, [&] { scene.DrawStrip(); });
}
BENCHMARK(BM_StripGlideFrame)->Unit(benchmark::kMicrosecond);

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
