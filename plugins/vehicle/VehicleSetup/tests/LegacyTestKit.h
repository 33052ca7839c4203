// What the older vehicle pages' tests share: the plug-in in the host on the
// test control library (buttons, labels and check boxes record what they
// are asked; sliders and lists are the core library's), the built files,
// the microcontroller parser's doubles (one per page object) and the
// current sub page found through its own.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageDoubles.h"
#include "KVTPageKit.h"
#include "TestCtrl.h"

namespace legacytest {

constexpr UINT kPageId = 87;
// The menu's buttons (sub pages 2-7) and paging buttons.
constexpr UINT kAirBtn = 0xC102, kOilBtn = 0xC103, kConSysBtn = 0xC104, kKeyBtn = 0xC105, kWarnBtn = 0xC106,
               kStateBtn = 0xC107;
constexpr UINT kUp = 0xC117, kDown = 0xC118;

inline const std::vector<std::u16string> kFiles = {
    u"CanBusPageBass.Xml", u"CanBusPage.KSkin",   u"CanBusBase.lng",   u"AirInfoPage.xml", u"CanBusAirInfo.KSkin",
    u"AirSet.lng",         u"OilInfoPage.Xml",    u"CanBusOilInfo.KSkin", u"CarWarnRec.xml", u"CarStateInfo.xml",
    u"CanBusRecPage.KSkin", u"WarningRec.lng",    u"StateRec.lng",     u"CarKeyPage.Xml",  u"CanBusKey.KSkin",
    u"CarConSys.xml",      u"CanBusConSys.KSkin", u"CarConSys.lng",
};

// The function flags of byte 0.
inline std::vector<BYTE> Flags(BYTE byFlags) {
    std::vector<BYTE> flags(MCUCOMM_FUNCFLAGS_SIZE, 0);
    flags[0] = byFlags;
    return flags;
}

class LegacyTest : public ::testing::Test {
protected:
    LegacyTest() : m_kit({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}

    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(kFiles)); }

    // The plug-in shown with a sub page, the parser's double registered
    // unless asked not to; the root.
    CKVTPage* Load(UINT subPage, bool parser = true) {
        if (parser) m_kit.AddParser<CKVTMcuCommDouble>();
        m_root = m_kit.Load(u"VehicleSetup.dll", subPage);
        return m_root;
    }
    static std::vector<CKVTMcuCommDouble*> Doubles() { return kvtpagetest::DoublesOf<CKVTMcuCommDouble>(); }
    static CKVTPage* PageOf(CKVTRecordingParser* parser) { return kvtpagetest::PageOf(parser); }
    static CKVTMcuCommDouble* DoubleOf(const CKVTPage* page) { return kvtpagetest::DoubleOf<CKVTMcuCommDouble>(page); }
    // The live sub page's double, and the sub page.
    CKVTMcuCommDouble* SubDouble() {
        return kvtpagetest::FindDouble<CKVTMcuCommDouble>([this](CKVTPage* page) {
            return page != m_root && kvtframe::IsLivePage(page) && page->GetPageID() == kPageId;
        });
    }
    CKVTPage* Sub() {
        CKVTMcuCommDouble* parser = SubDouble();
        return parser ? PageOf(parser) : nullptr;
    }
    // An item as the sub page's parser sends it.
    void Info(UINT code, LPARAM lParam) {
        CKVTMcuCommDouble* parser = SubDouble();
        ASSERT_NE(parser, nullptr);
        parser->SendEvent(WM_KVTMCUCOMMINFO, code, lParam);
    }
    template <class T>
    void Record(UINT code, const T& record) {
        Info(code, reinterpret_cast<LPARAM>(&record));
    }
    // The function flags to the sub page.
    void SendFlags(BYTE byFlags) {
        const std::vector<BYTE> flags = Flags(byFlags);
        Info(WPARAM_MCUCOMM_FUNCFLAGS, reinterpret_cast<LPARAM>(flags.data()));
    }
    IKVTCtrlBase* Ctrl(UINT id) {
        CKVTPage* sub = Sub();
        return sub ? sub->GetCtrl(id) : nullptr;
    }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(Ctrl(id)); }
    bool Shown(UINT id) { return Visible(Ctrl(id)); }
    bool On(UINT id) { return Enabled(Ctrl(id)); }
    // What a test control was asked, in order.
    std::vector<std::string> Calls(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }
    // The last call that starts with the prefix, "" for none.
    std::string Last(UINT id, const std::string& prefix) {
        std::string last;
        for (const std::string& call : Calls(id))
            if (call.rfind(prefix, 0) == 0) last = call;
        return last;
    }
    std::vector<int> Images(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->images : std::vector<int>{};
    }
    static std::vector<long long> Requests(CKVTRecordingParser* parser) {
        std::vector<long long> codes;
        if (parser)
            for (const ParserCall& c : parser->Calls("RequestInfo")) codes.push_back(c.args[0]);
        return codes;
    }

    CHeadRecorder m_head;  // outlives the pages
    CKVTPageKit m_kit;
    CKVTPage* m_root = nullptr;
};

}  // namespace legacytest
