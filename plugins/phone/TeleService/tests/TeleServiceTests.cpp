// The telematics service page in the host with the Bluetooth parser's
// double: its controls by hands-free state, its two screen buttons, the call
// key, the service's run state and the host's IProcessor it keeps.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "KVTBluetoothDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTHostInterfaces.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"
#include "KVTProcessorStub.h"
#include "plat/Com.h"
#include "plat/Debug.h"

namespace {

const UINT kStart = 0x6000, kCalling = 0x6001, kIdle = 0x6002, kCall = 0x6003, kCancel = 0x6004, kInCall = 0x6005,
           kLeave = 0x6006, kCallWide = 0x6007, kState = 0x6008, kNotRunning = 0x6009;
const UINT kAll[] = {kStart, kCalling, kIdle, kCall, kCancel, kInCall, kLeave, kCallWide, kState, kNotRunning};

// An IProcessor that counts its references and answers IKVTRunState.
class CCountingProcessor final : public plat::RefCounted<CKVTProcessorStub, IKVTRunState> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv,
                                     {{IID_IProcessor, static_cast<IProcessor*>(this)},
                                      {IID_IKVTRunState, static_cast<IKVTRunState*>(this)}});
    }
    int GetRunState() override { return 0; }
    // The references held, without the one the caller's AddRef adds.
    ULONG Count() {
        AddRef();
        return Release();
    }
};

class TeleServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"TeleService.KSkin"}));
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"TeleService.lng", 12));
        // The service runs unless a test says otherwise.
        std::string why;
        ASSERT_TRUE(m_kit.Host().Processor().Set("runstate", u"1", why)) << why;
    }
    CKVTPage* Load(bool parser = true) {
        if (parser) m_kit.AddParser<CKVTBluetoothDouble>();
        m_page = m_kit.Load(u"TeleService.dll");
        return m_page;
    }
    // The page closed and shown again, made anew.
    CKVTPage* Reopen() {
        m_page->ClosePage();
        EXPECT_FALSE(kvtframe::IsLivePage(m_page));
        m_page = m_kit.RunScript("page 26\n") == 0 ? m_kit.Page() : nullptr;
        return m_page;
    }
    CKVTBluetoothDouble* Bluetooth() { return m_kit.Parser<CKVTBluetoothDouble>(); }
    LRESULT HandsFree(LPARAM state) { return m_page->WindowProc(WM_KVTBLUETOOTHINFO, WPARAM_BT_STATE, state); }
    // The controls shown.
    std::set<UINT> Shown() {
        std::set<UINT> shown;
        for (UINT id : kAll)
            if (m_kit.Visible(id)) shown.insert(id);
        return shown;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

// From the start screen as made, each state's controls and text.
TEST_F(TeleServiceTest, EachHandsFreeStateShowsItsControls) {
    struct Case {
        int state;
        std::set<UINT> shown;
        std::u16string text;
    };
    const Case cases[] = {
        {-1, {kState, kNotRunning}, u""},
        {0, {kStart, kState, kNotRunning}, u"T1"},
        {1, {kStart, kState, kNotRunning}, u"T1"},
        {2, {kStart, kIdle, kCall, kState, kNotRunning}, u"T7"},
        {3, {kStart, kCalling, kCallWide, kState, kNotRunning}, u"T2"},
        {4, {kStart, kCalling, kCallWide, kState, kNotRunning}, u"T2"},
        {5, {kInCall, kLeave, kState}, u""},
        {6, {kState, kNotRunning}, u""},
    };
    ASSERT_NE(Load(), nullptr);
    for (const Case& c : cases) {
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_EQ(HandsFree(c.state), 0);
        EXPECT_EQ(Shown(), c.shown) << c.state;
        EXPECT_EQ(m_kit.Text(kState), c.text) << c.state;
    }
}

// The captions are the shipped texts of their function: the answer keys
// texts 4 (cancel) and 5 (OK), the title text 0.
class TeleServiceShippedTextsTest : public TeleServiceTest {
protected:
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"TeleService.KSkin", u"TeleService.lng"})); }
};

TEST_F(TeleServiceShippedTextsTest, CaptionsComeFromTheShippedTexts) {
    ASSERT_NE(Load(), nullptr);
    const std::pair<UINT, int> captions[] = {{kCancel, 4}, {kCall, 5}, {kCallWide, 4}};
    for (const auto& [ctrl, text] : captions) {
        const std::u16string shipped = m_page->GetLanguageFileText(u"TeleService.lng", text);
        ASSERT_FALSE(shipped.empty()) << text;
        EXPECT_EQ(m_kit.Text(ctrl), shipped) << ctrl;
    }
    EXPECT_EQ(m_page->GetLanguageFileText(u"TeleService.lng", 4), u"Cancel");
    EXPECT_EQ(m_page->GetLanguageFileText(u"TeleService.lng", 5), u"OK");
}

// Every text the page shows is the shipped text of its function: the state
// label by hands-free state and after leaving the call screen, the notice
// of a service that does not run.
TEST_F(TeleServiceShippedTextsTest, EveryStateShowsItsShippedText) {
    std::string why;
    ASSERT_TRUE(m_kit.Host().Processor().Set("runstate", u"0", why));
    ASSERT_NE(Load(), nullptr);
    const struct {
        std::function<void()> bring;
        UINT ctrl;
        int text;
        const char16_t* meaning;
    } cases[] = {
        {[] {}, kNotRunning, 6, u"The service is not running."},
        {[&] { HandsFree(0); }, kState, 1, u"Connect a phone first."},
        {[&] { HandsFree(1); }, kState, 1, u"Connect a phone first."},
        {[&] { HandsFree(2); }, kState, 6, u"The service is not running."},
        {[&] { HandsFree(3); }, kState, 2, u"Calling the service..."},
        {[&] { HandsFree(4); }, kState, 2, u"Calling the service..."},
        {[&] {
             HandsFree(5);
             m_page->DefWindowProcW(WM_COMMAND, kLeave, 0);
         }, kState, 3, u"The call goes on in the background."},
    };
    for (const auto& c : cases) {
        c.bring();
        const std::u16string shipped = m_page->GetLanguageFileText(u"TeleService.lng", c.text);
        EXPECT_EQ(shipped, c.meaning) << c.text;
        EXPECT_EQ(m_kit.Text(c.ctrl), shipped) << c.text;
    }
    // The title, text 0.
    CHeadRecorder head;
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_page->InitLanguage();
    ASSERT_FALSE(head.titles.empty());
    EXPECT_EQ(head.titles.back(), "TeleService.lng 0");
    EXPECT_EQ(m_page->GetLanguageFileText(u"TeleService.lng", 0), u"Telematics service");
    m_page->ClosePage();
    m_page = nullptr;
}

// The call key shows only while the service runs: a phone connected to a
// service not running is told so, with no key to call it; a service that
// runs (or one never asked about) is called with OK.
TEST_F(TeleServiceShippedTextsTest, TheCallKeyShowsOnlyWhileTheServiceRuns) {
    const struct {
        const char16_t* runstate;  // null: no run state to ask
        bool call;
        int text;
    } cases[] = {{u"0", false, 6}, {u"1", true, 7}, {nullptr, true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runstate ? "asked" : "not asked");
        std::string why;
        m_kit.Host().Processor().Withhold(IID_IKVTRunState, !c.runstate);
        if (c.runstate) {
            ASSERT_TRUE(m_kit.Host().Processor().Set("runstate", c.runstate, why));
        }
        ASSERT_NE(m_page ? Reopen() : Load(), nullptr);
        HandsFree(2);
        EXPECT_EQ(m_kit.Visible(kCall), c.call);
        EXPECT_EQ(m_kit.Text(kState), m_page->GetLanguageFileText(u"TeleService.lng", c.text));
        const std::u16string said = m_kit.Text(kState);
        EXPECT_FALSE(m_kit.Visible(kNotRunning) && m_kit.Text(kNotRunning) == said) << "said twice";
    }
    m_page->ClosePage();
    m_page = nullptr;
}

// The screen buttons lead from the call screen to the start screen and
// back; state 2 (the call ended) then gives the start screen with its call
// key alone.
TEST_F(TeleServiceTest, TheCallScreenAndItsButtons) {
    ASSERT_NE(Load(), nullptr);
    HandsFree(5);
    EXPECT_EQ(Shown(), (std::set<UINT>{kInCall, kLeave, kState}));

    EXPECT_EQ(m_page->DefWindowProcW(WM_COMMAND, kLeave, 0), 1);
    EXPECT_EQ(Shown(), (std::set<UINT>{kStart, kIdle, kCall, kCancel, kState}));
    EXPECT_EQ(m_kit.Text(kState), u"T3");
    EXPECT_EQ(m_page->DefWindowProcW(WM_COMMAND, kCancel, 0), 1);
    EXPECT_EQ(Shown(), (std::set<UINT>{kInCall, kLeave}));
    EXPECT_EQ(m_page->DefWindowProcW(WM_COMMAND, kCall, 0), 1);
    EXPECT_EQ(m_page->WindowProc(WM_KVTCOMMINFO, 3, 0), 0);
    HandsFree(2);
    EXPECT_EQ(Shown(), (std::set<UINT>{kStart, kIdle, kCall, kState, kNotRunning}));
}

// A change of state while the page shows changes the screen, whatever it
// showed before: a phone connecting or a call ending gives the start screen
// with its call key, and every screen but the call screen names the state.
TEST_F(TeleServiceTest, EveryChangeOfStateChangesTheScreen) {
    const std::set<UINT> ready{kStart, kIdle, kCall, kState, kNotRunning};
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<UINT> clicks;
        int state;
        std::set<UINT> shown;
        std::u16string text;
    };
    const Case cases[] = {
        {"a phone connects", {0, 1}, {}, 2, ready, u"T7"},
        {"a call ends", {2, 3, 5}, {}, 2, ready, u"T7"},
        {"a call set up is given up", {4}, {}, 2, ready, u"T7"},
        {"a call ends after the call screen was left", {5}, {kLeave}, 2, ready, u"T7"},
        {"the phone goes from the call screen", {5}, {kLeave, kCancel}, 0, {kStart, kState, kNotRunning}, u"T1"},
        {"a call is set up from the call screen", {5}, {kLeave, kCancel}, 3,
         {kStart, kCalling, kCallWide, kState, kNotRunning}, u"T2"},
    };
    ASSERT_NE(Load(), nullptr);
    for (const Case& c : cases) {
        ASSERT_NE(Reopen(), nullptr);
        for (int state : c.before) HandsFree(state);
        for (UINT click : c.clicks) m_page->DefWindowProcW(WM_COMMAND, click, 0);
        HandsFree(c.state);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(m_kit.Text(kState), c.text) << c.what;
    }
}

// The call key goes to the Bluetooth parser whatever its host flag; the
// state is asked for at start.
TEST_F(TeleServiceTest, TheCallKeyGoesToTheBluetoothParser) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(Bluetooth()->Calls("RequestInfo"), std::vector<ParserCall>{ParserCall("RequestInfo", {WPARAM_BT_STATE})});
    struct Case {
        UINT ctrl;
        LPARAM state;
        LRESULT result;
        const char* call;
    };
    const Case cases[] = {
        {kCall, BTNSTATE_PRESSED, 0, "OnKeyDown"}, {kCallWide, BTNSTATE_HELD, 0, "OnKeyHold"},
        {kCall, BTNSTATE_RELEASED, 0, "OnKeyUp"},  {kCall, 3, 1, nullptr},
        {kCancel, BTNSTATE_PRESSED, 1, nullptr},
    };
    for (bool bHostFlag : {false, true}) {
        m_page->SetPageCtrlKeyID(kCall, 3, bHostFlag);
        for (const Case& c : cases) {
            Bluetooth()->ClearCalls();
            EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, c.ctrl, c.state), c.result) << c.ctrl;
            std::vector<ParserCall> expected;
            if (c.call) expected.push_back(ParserCall(c.call, {3}));
            EXPECT_EQ(Bluetooth()->Calls(), expected) << c.ctrl << " " << c.state;
        }
    }
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

// Without the parser: the start screen as made, keys dropped; the retry
// registers the parser's DLL by the unit's name for it.
TEST_F(TeleServiceTest, WithoutTheParserKeysAreDropped) {
    PlatClearDebugLog();
    ASSERT_NE(Load(false), nullptr);
    EXPECT_TRUE(PlatDebugLogContains(u"KVTBluetoothPraser.dll"));
    EXPECT_EQ(Shown(), (std::set<UINT>{kState, kNotRunning}));
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kCall, BTNSTATE_PRESSED), 0);
}

// A service that does not run: text 6 at start, shown with states 0 and 1;
// a running one leaves the label empty.
TEST_F(TeleServiceTest, TheRunStateIsAskedOnceAtStart) {
    std::string why;
    ASSERT_TRUE(m_kit.Host().Processor().Set("runstate", u"1", why));
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(m_kit.Text(kNotRunning), u"");

    ASSERT_TRUE(m_kit.Host().Processor().Set("runstate", u"0", why));
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(m_kit.Text(kNotRunning), u"T6");
    ASSERT_TRUE(m_kit.Host().Processor().Set("runstate", u"1", why));
    HandsFree(5);
    HandsFree(1);
    EXPECT_TRUE(m_kit.Visible(kNotRunning));
    EXPECT_EQ(m_kit.Text(kNotRunning), u"T6");
}

// The IProcessor's reference is given back when another replaces it and
// when the page goes, the run state's too.
TEST_F(TeleServiceTest, TheHostsProcessorIsLetGoWhenThePageGoes) {
    ASSERT_NE(Load(), nullptr);
    auto* first = new CCountingProcessor();
    auto* second = new CCountingProcessor();
    m_page->AddInterfacePointer(static_cast<IProcessor*>(first), KVT_IFACE_PROCESSOR);
    m_page->InitPage();
    EXPECT_GT(first->Count(), 1u);
    m_page->AddInterfacePointer(static_cast<IProcessor*>(second), KVT_IFACE_PROCESSOR);
    m_page->InitPage();
    EXPECT_EQ(m_kit.Text(kNotRunning), u"T6");
    m_page->ClosePage();
    EXPECT_EQ(first->Count(), 1u);
    EXPECT_EQ(second->Count(), 1u);
    first->Release();
    second->Release();
}

}  // namespace
