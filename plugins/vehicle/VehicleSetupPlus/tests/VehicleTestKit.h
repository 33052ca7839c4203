// What the vehicle plug-in's tests share: the plug-in (or its probe variant,
// whose every sub-page id makes a probe page that notes what it is asked in
// the debug output) in the host with the vehicle-settings parser's double and
// the menu's built files; the pages found by their parser bindings; function
// bitmaps delivered as the parser does, to every registered page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "KVTCanBusSetDouble.h"
#include "KVTFrameHost.h"
#include "KVTPageDoubles.h"
#include "KVTPageKit.h"
#include "plat/Debug.h"

namespace vehicletest {

constexpr UINT kUp = 0xC117;
constexpr UINT kDown = 0xC118;

// The function buttons in menu order.
inline const std::vector<UINT> kMenuOrder = {
    0xC102, 0xC10B, 0xC10C, 0xC10D, 0xC10E, 0xC113, 0xC10F, 0xC112, 0xC114, 0xC116, 0xC108, 0xC11C, 0xC119,
    0xC11A, 0xC11B, 0xC11D, 0xC11E, 0xC109, 0xC103, 0xC115, 0xC107, 0xC106, 0xC111, 0xC128, 0xC129, 0xC12A,
    0xC12B, 0xC12C, 0xC12D, 0xC12E, 0xC12F, 0xC130, 0xC131, 0xC132, 0xC133, 0xC134, 0xC135, 0xC136,
};
// Each button's sub page (its function bit + 2), in the same order.
inline const std::vector<UINT> kMenuSubPages = {25, 2,  3,  4,  5,  6,  7,  9,  10, 13, 11, 17, 14,
                                                15, 16, 18, 23, 20, 19, 12, 22, 21, 8,  26, 27, 28,
                                                29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// A function bitmap with the given bits set.
inline CARSETSUBPAGEFUNS Bits(std::initializer_list<UINT> bits) {
    CARSETSUBPAGEFUNS funcs = {};
    for (UINT k : bits) funcs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    return funcs;
}
// The bits of the first n buttons of the menu.
inline CARSETSUBPAGEFUNS FirstButtons(size_t n) {
    CARSETSUBPAGEFUNS funcs = {};
    for (size_t i = 0; i < n; ++i) {
        UINT k = kMenuSubPages[i] - 2;
        funcs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    }
    return funcs;
}

class VehicleTest : public ::testing::Test {
protected:
    explicit VehicleTest(std::vector<std::u16string> ctrlLibraries = {u"CoreWidgets.dll"}) : m_kit(ctrlLibraries) {}

    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"CanBusPageBass.Xml", u"CanBusPage.KSkin", u"CanBusBase.lng"}));
    }

    // The plug-in shown with a sub page, the parser's double registered
    // unless asked not to; the root.
    CKVTPage* Load(UINT subPage, bool probes = true, bool parser = true) {
        if (parser) m_kit.AddParser<CKVTCanBusSetDouble>();
        PlatClearDebugLog();
        m_root = m_kit.Load(probes ? u"VehicleSetupPlusProbe.dll" : u"VehicleSetupPlus.dll", subPage);
        return m_root;
    }

    // The live doubles, oldest first.
    static std::vector<CKVTCanBusSetDouble*> Doubles() { return kvtpagetest::DoublesOf<CKVTCanBusSetDouble>(); }
    // The page a double registered, or null.
    static CKVTPage* PageOf(CKVTRecordingParser* parser) { return kvtpagetest::PageOf(parser); }
    // The double of a page, or null.
    static CKVTCanBusSetDouble* DoubleOf(const CKVTPage* page) { return kvtpagetest::DoubleOf<CKVTCanBusSetDouble>(page); }
    // The menu: the page whose binding was asked for the function bitmap.
    CKVTCanBusSetDouble* MenuDouble() {
        for (CKVTCanBusSetDouble* parser : Doubles())
            if (!parser->Calls("RequestInfo").empty() &&
                parser->Calls("RequestInfo").front() == ParserCall("RequestInfo", {WPARAM_CANBUS_FUNCBITMAP, 0}))
                return parser;
        return nullptr;
    }
    // Kept once found: a test may clear the calls of its double.
    CKVTPage* Menu() {
        if (m_menu && kvtframe::IsLivePage(m_menu)) return m_menu;
        CKVTCanBusSetDouble* parser = MenuDouble();
        m_menu = parser ? PageOf(parser) : nullptr;
        return m_menu;
    }
    // The sub page shown: the live registered page that is neither root nor menu.
    CKVTPage* Sub() {
        CKVTPage* menu = Menu();
        CKVTCanBusSetDouble* parser = kvtpagetest::FindDouble<CKVTCanBusSetDouble>(
            [&](CKVTPage* page) { return page != m_root && page != menu && kvtframe::IsLivePage(page); });
        return parser ? PageOf(parser) : nullptr;
    }
    IKVTCtrlBase* MenuCtrl(UINT id) {
        CKVTPage* menu = Menu();
        return menu ? menu->GetCtrl(id) : nullptr;
    }
    bool Shown(UINT id) { return ::Visible(MenuCtrl(id)); }
    // The menu buttons shown, in menu order.
    std::vector<UINT> ShownButtons() {
        std::vector<UINT> shown;
        for (UINT id : kMenuOrder)
            if (Shown(id)) shown.push_back(id);
        return shown;
    }

    // The function bitmap as the parser sends it, to every page registered
    // (the root hands it to the menu as well).
    void SendBitmap(const CARSETSUBPAGEFUNS& funcs) {
        for (CKVTCanBusSetDouble* parser : Doubles())
            parser->SendEvent(WM_KVTCANBUSSETINFO, WPARAM_CANBUS_FUNCBITMAP, reinterpret_cast<LPARAM>(&funcs));
    }

    // The number of calls each live double has recorded so far, and the
    // calls a double recorded since (its calls are never cleared: they say
    // which page it serves).
    static std::vector<size_t> CallCounts() {
        std::vector<size_t> counts;
        for (CKVTCanBusSetDouble* parser : Doubles()) counts.push_back(parser->Calls().size());
        return counts;
    }
    static std::vector<std::vector<ParserCall>> CallsSince(const std::vector<size_t>& counts) {
        std::vector<std::vector<ParserCall>> since;
        std::vector<CKVTCanBusSetDouble*> doubles = Doubles();
        for (size_t i = 0; i < doubles.size(); ++i) {
            std::vector<ParserCall> calls = doubles[i]->Calls();
            size_t from = i < counts.size() ? counts[i] : 0;
            since.emplace_back(calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end());
        }
        return since;
    }

    // The probe lines of the debug output ("probe 5: InitPage"), oldest first.
    static std::vector<std::string> ProbeLog() {
        std::vector<std::string> lines;
        for (const std::u16string& text : PlatDebugLog()) {
            std::string line = PlatToUtf8(text);
            if (line.rfind("probe ", 0) != 0) continue;
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // The plug-in's page shown again after its ClosePage: a new root.
    CKVTPage* Reload(UINT subPage) {
        m_root = m_kit.Host().ShowPage(94, subPage) ? m_kit.Page() : nullptr;
        return m_root;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_root = nullptr;
    CKVTPage* m_menu = nullptr;
};

}  // namespace vehicletest
