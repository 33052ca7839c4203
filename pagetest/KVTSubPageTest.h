// A fixture for the tests of a plug-in with sub pages whose every page object
// binds its own parser (a recording double): the plug-in in the host on the
// test control library (buttons, labels and check boxes record what they are
// asked, kvtframe_fixtures; sliders and lists are the core library's), the
// built files installed, the root, and the live sub page found through its
// double:
//
//   class TyreTest : public CKVTSubPageTest<CKVTTirePresDouble, WM_KVTTIREPRESINFO> {
//   protected:
//       TyreTest() : CKVTSubPageTest(u"TyreMonitorView.dll", 16, kFiles) {}
//   };
//   TEST_F(TyreTest, ...) { ASSERT_NE(Load(2), nullptr); Record(3, limit); EXPECT_TRUE(Shown(0x1020)); }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTPageDoubles.h"
#include "KVTPageKit.h"
#include "TestCtrl.h"

// Double: the parser's recording double; uInfoMessage: the message its items
// reach a page with.
template <class Double, UINT uInfoMessage>
class CKVTSubPageTest : public ::testing::Test {
protected:
    CKVTSubPageTest(LPCWSTR plugin, UINT pageId, std::vector<std::u16string> files)
        : m_kit({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}),
          m_plugin(plugin),
          m_pageId(pageId),
          m_files(std::move(files)) {}

    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(m_files)); }

    // The plug-in shown with a sub page, the parser's double registered
    // unless asked not to; the root.
    CKVTPage* Load(UINT subPage, bool parser = true) {
        if (parser) m_kit.AddParser<Double>();
        m_root = m_kit.Load(m_plugin, subPage);
        return m_root;
    }
    static std::vector<Double*> Doubles() { return kvtpagetest::DoublesOf<Double>(); }
    static CKVTPage* PageOf(CKVTRecordingParser* parser) { return kvtpagetest::PageOf(parser); }
    static Double* DoubleOf(const CKVTPage* page) { return kvtpagetest::DoubleOf<Double>(page); }
    // The live sub page's double, and the sub page.
    Double* SubDouble() {
        return kvtpagetest::FindDouble<Double>([this](CKVTPage* page) {
            return page != m_root && kvtframe::IsLivePage(page) && page->GetPageID() == m_pageId;
        });
    }
    CKVTPage* Sub() {
        Double* parser = SubDouble();
        return parser ? PageOf(parser) : nullptr;
    }
    // An item as the sub page's parser sends it.
    void Info(UINT code, LPARAM lParam) {
        Double* parser = SubDouble();
        ASSERT_NE(parser, nullptr);
        parser->SendEvent(uInfoMessage, code, lParam);
    }
    template <class T>
    void Record(UINT code, const T& record) {
        Info(code, reinterpret_cast<LPARAM>(&record));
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

private:
    const LPCWSTR m_plugin;
    const UINT m_pageId;
    const std::vector<std::u16string> m_files;
};
