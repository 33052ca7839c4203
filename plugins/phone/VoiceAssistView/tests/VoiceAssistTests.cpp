// The voice assistant page in the host with the Bluetooth parser's double:
// its page object, the assistant's state on the check box, and its keys.
#include <gtest/gtest.h>

#include "KVTBluetoothDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTHeadRecorder.h"
#include "KVTPageKit.h"
#include "KVTPagePlugin.h"

namespace {

const UINT kStateBox = 0x8001, kTalkKey = 0x8002;

class VoiceAssistTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"SiriPage.Xml", u"VOICE.KSkin"})); }
    CKVTPage* Load(bool parser = true) {
        if (parser) m_kit.AddParser<CKVTBluetoothDouble>();
        m_page = m_kit.Load(u"VoiceAssistView.dll");
        return m_page;
    }
    int Checked() {
        int state = -1;
        if (IKVTCtrlBase* box = m_kit.Ctrl(kStateBox))
            box->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&state), 0);
        return state;
    }
    LRESULT Bluetooth(WPARAM code, LPARAM value) { return m_page->WindowProc(WM_KVTBLUETOOTHINFO, code, value); }

    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(VoiceAssistTest, CreatePageMakesThePageAndHandsItOutWith255) {
    CKVTPagePlugin plugin(u"VoiceAssistView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 29);
    CKVTPage *first = nullptr, *again = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 0), KVT_PAGE_CREATED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(plugin.CreatePage(&again, 4), KVT_PAGE_EXISTING);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_uSubPageID, 4u);
    first->ClosePage();
    EXPECT_FALSE(kvtframe::IsLivePage(first));
}

// The state is asked for at start; report 65 sets the box, other codes
// change nothing.
// The page's title is the shipped text of its function.
TEST_F(VoiceAssistTest, TheTitleIsTheShippedTextOfItsFunction) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"VoiceAssist.lng"}));
    CHeadRecorder head;
    ASSERT_NE(Load(), nullptr);
    m_page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    m_page->InitPage();
    ASSERT_FALSE(head.titles.empty());
    EXPECT_EQ(head.titles.back(), "VoiceAssist.lng 0");
    EXPECT_EQ(m_page->GetLanguageFileText(u"VoiceAssist.lng", 0), u"Voice Assistant");
    m_page->ClosePage();
    m_page = nullptr;
}

TEST_F(VoiceAssistTest, TheAssistantsStateSetsTheCheckBox) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(m_kit.Parser<CKVTBluetoothDouble>()->Calls("RequestInfo"),
              std::vector<ParserCall>{ParserCall("RequestInfo", {WPARAM_BT_VOICEASSIST})});
    ASSERT_EQ(Checked(), 0);
    struct Step {
        WPARAM code;
        LPARAM value;
        int checked;
    };
    const Step steps[] = {
        {WPARAM_BT_VOICEASSIST, 1, 1}, {WPARAM_BT_STATE, 0, 1}, {64, 0, 1}, {WPARAM_BT_VOICEASSIST, 0, 0},
        {WPARAM_BT_STATE, 1, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Bluetooth(s.code, s.value), 1) << s.code;
        EXPECT_EQ(Checked(), s.checked) << s.code << " " << s.value;
    }
    // A touch on the box sends its key but leaves the state the assistant's.
    RECT box = {};
    m_kit.Ctrl(kStateBox)->GetWindowRect(&box);
    m_kit.Touch((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    m_kit.Advance(0);
    EXPECT_EQ(Checked(), 0);
}

// Host keys go to the host; a parser's key, key 0 and another state give 1
// and send nothing; another message goes to the framework's WindowProc.
TEST_F(VoiceAssistTest, OnlyHostKeysAreSent) {
    ASSERT_NE(Load(), nullptr);
    m_page->SetPageCtrlKeyID(0x8010, 9, false);
    struct Case {
        UINT ctrl;
        LPARAM state;
        LRESULT result;
        std::vector<ParserCall> keys;
    };
    const Case cases[] = {
        {kTalkKey, BTNSTATE_PRESSED, 0, {ParserCall("OnKeyDown", {121})}},
        {kTalkKey, BTNSTATE_HELD, 0, {ParserCall("OnKeyHold", {121})}},
        {kTalkKey, BTNSTATE_RELEASED, 0, {ParserCall("OnKeyUp", {121})}},
        {kTalkKey, 3, 1, {}},
        {0x8010, BTNSTATE_PRESSED, 1, {}},  // the parser's
        {0x8000, BTNSTATE_PRESSED, 1, {}},  // no key
    };
    CKVTBluetoothDouble* bluetooth = m_kit.Parser<CKVTBluetoothDouble>();
    for (const Case& c : cases) {
        m_kit.Host().Comm().ClearCalls();
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, c.ctrl, c.state), c.result) << c.ctrl << " " << c.state;
        EXPECT_EQ(m_kit.KeyCalls(), c.keys) << c.ctrl << " " << c.state;
    }
    EXPECT_TRUE(bluetooth->Calls("OnKeyDown").empty());
    EXPECT_EQ(m_page->DefWindowProcW(WM_COMMAND, kTalkKey, 0), 1);
}

// Without the parser the box keeps its state and host keys still go.
TEST_F(VoiceAssistTest, WithoutTheParserHostKeysStillGo) {
    ASSERT_NE(Load(false), nullptr);
    EXPECT_EQ(Checked(), 0);
    EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, kTalkKey, BTNSTATE_PRESSED), 0);
    EXPECT_EQ(m_kit.KeyCalls(), std::vector<ParserCall>{ParserCall("OnKeyDown", {121})});
}

}  // namespace
