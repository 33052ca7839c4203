// The settings root and base class: creation, closing, key routing, message
// forwarding, the sub-page factory and the base's helpers, on the test build
// of the plug-in (its creation table holds the test page).
#include <string>

#include "CtrlData.h"
#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "KVTPagePlugin.h"
#include "KVTProcessorStub.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

// An unchecked cast, to be used only on the setting pages this plug-in makes.
CKVTSettingBase* Base(CKVTPage* page) { return static_cast<CKVTSettingBase*>(page); }

// The test page on screen, or null.
CKVTPage* TestPage(CKVTPage* root) {
    // The root forwards this message to its sub page, which answers with its own address as the
    // result. The root's own answer 1 cannot be mistaken for a page, because an object's address
    // is aligned.
    const LRESULT page = root->WindowProc(WM_TEST_SELF, 0, 0);
    return page == 1 ? nullptr : reinterpret_cast<CKVTPage*>(page);  // 1: the root's own answer
}

// Keeps the calls whose name starts with "OnKey", in their order, so that the parser's other calls
// do not disturb a comparison of keys.
std::vector<ParserCall> Keys(CKVTSettingDouble* parser) {
    std::vector<ParserCall> keys;
    for (const ParserCall& call : parser->Calls())
        if (call.name.rfind("OnKey", 0) == 0) keys.push_back(call);
    return keys;
}

// ---- Creation and closing

TEST(SettingCreate, FirstCallMakesTheRootThenHandsItOutAgainOnSubPageOne) {
    // Works without the fixture, on the build named SystemSetupView.dll, so nothing but CreatePage
    // has touched the root.
    CKVTPagePlugin plugin(u"SystemSetupView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), PAGEID_SYSTEMSETUP);
    CKVTPage* first = nullptr;
    ASSERT_EQ(plugin.CreatePage(&first, 5), KVT_PAGE_CREATED);
    EXPECT_EQ(first->m_uSubPageID, 1u) << "the asked id is not read";
    // A value that is neither 1 nor the id asked for next, so the later check shows that handing
    // out the existing root sets it back to 1.
    first->m_uSubPageID = 9;
    CKVTPage* second = nullptr;
    EXPECT_EQ(plugin.CreatePage(&second, 3), KVT_PAGE_EXISTING);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->m_uSubPageID, 1u);
    // Before any switch there is no menu to ask.
    EXPECT_EQ(Base(first)->Subpage2Btnid(1), 0);
    // Both calls have nothing to act on without a menu; the test requires that they return and
    // leave a root that can still be closed.
    Base(first)->ShowOnePage(1537);
    Base(first)->HighLightOneBtn(1537);
    EXPECT_TRUE(first->ClosePage());
}

class SettingRootTest : public SettingTest {};

// Closing drops the root, which is why the next CreatePage reports a created page and not an
// existing one. No window or callback is set on the new root, so the equal values show that what
// the first one was given outlives it.
TEST_F(SettingRootTest, ANewRootAfterCloseTakesWindowAndCallbackFromTheFirst) {
    ASSERT_NE(Load(), nullptr);
    // Read before the close, since the root may not be used afterwards.
    const HWND window = root->m_hWndParent;
    const pfnCreateCtrlCallBackEx callback = root->m_pFnCreateCallBack;
    ASSERT_TRUE(window && callback);
    EXPECT_TRUE(root->ClosePage());
    EXPECT_FALSE(Shown(IDC_TEST_HOSTKEY) || Shown(1537)) << "the sub page and the menu are gone";

    CKVTPagePlugin plugin(u"SystemSetupViewTest.dll");
    CKVTPage* again = nullptr;
    ASSERT_EQ(plugin.CreatePage(&again, 1), KVT_PAGE_CREATED);
    EXPECT_EQ(again->m_hWndParent, window);
    EXPECT_EQ(again->m_pFnCreateCallBack, callback);
    EXPECT_EQ(again->GetPageID(), PAGEID_SYSTEMSETUP);
    again->ClosePage();
}

// ClosePage on the sub page returns true but has no effect: the root still forwards to the same
// object, and the page's control and the menu stay visible. Removing a page takes a switch or the
// closing of the root.
TEST_F(SettingRootTest, ClosingTheSubPageItselfChangesNothing) {
    ASSERT_NE(Load(), nullptr);
    CKVTPage* page = TestPage(root);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ClosePage());
    EXPECT_EQ(TestPage(root), page);
    EXPECT_TRUE(Visible(Shown(IDC_TEST_HOSTKEY)));
    EXPECT_TRUE(Visible(Shown(1537)));
}

// A system services object that counts the references taken.
struct CountedProcessor : CKVTProcessorStub {
    // Counts from 0 and never deletes itself, because the tests keep it on the stack. What refs
    // shows is therefore exactly what the pages hold.
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    ULONG refs = 0;
};

// The count runs 0 for the null pointer, 1 for the first real one, and stays 1 when the same
// object comes again through the root and then through the sub page.
TEST_F(SettingRootTest, TheProcessorKeepsOneReferenceWhateverIsHandedIn) {
    CountedProcessor processor;
    ASSERT_NE(Load(), nullptr);
    root->AddInterfacePointer(nullptr, KVT_IFACE_PROCESSOR);
    root->AddInterfacePointer(&processor, KVT_IFACE_PROCESSOR);
    root->AddInterfacePointer(&processor, KVT_IFACE_PROCESSOR);
    TestPage(root)->AddInterfacePointer(&processor, KVT_IFACE_PROCESSOR);
    EXPECT_EQ(processor.refs, 1u) << "one reference, however often it is handed in";
    // Besides proving the release, this leaves the root without a pointer to the local processor
    // when the test body ends.
    root->AddInterfacePointer(&kit.Host().Processor(), KVT_IFACE_PROCESSOR);
    EXPECT_EQ(processor.refs, 0u) << "a second processor takes the first one's place and its reference";
}

TEST_F(SettingRootTest, TheClosedRootGivesBackItsProcessor) {
    CountedProcessor processor;
    ASSERT_NE(Load(), nullptr);
    root->AddInterfacePointer(&processor, KVT_IFACE_PROCESSOR);
    ASSERT_EQ(processor.refs, 1u);
    EXPECT_TRUE(root->ClosePage());
    // Cleared so that nothing after this point reaches the closed root.
    root = nullptr;
    EXPECT_EQ(processor.refs, 0u);
}

// ---- Key routing

struct KeyCase {
    const char* name;
    // False removes the parser double before the pages are made, so they find no settings parser
    // to bind.
    bool withParser;
    UINT ctrl;
    LPARAM state;
    // What the root answers to the button state: 0 for a key the test page handled, 1 for a menu
    // button even though its key was sent.
    LRESULT result;
    std::vector<ParserCall> hostKeys;    // what IKVTCommNew gets
    std::vector<ParserCall> parserKeys;  // what the test page's settings parser gets
};

class SettingKeyTest : public SettingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SettingKeyTest, AKeyReachesItsReceiverOnce) {
    const KeyCase& c = GetParam();
    // Has to come before Load, since the root, the menu and the page bind their parsers while they
    // are being made.
    if (!c.withParser) kvtparsers::UnregisterParserDouble(CLSID_KVTSetting);
    ASSERT_NE(Load(), nullptr);
    // Reading and clearing here drops whatever loading sent, so the comparisons below see this one
    // press.
    kit.KeyCalls();  // (read: from now on)
    kit.Host().Comm().ClearCalls();
    EXPECT_EQ(Press(c.ctrl, c.state), c.result);
    EXPECT_EQ(kit.KeyCalls(), c.hostKeys);
    // The page binds its parser after the root and the menu, so its double is the last in the
    // list. Without a parser there is no double to ask, hence the condition.
    if (c.withParser) { EXPECT_EQ(Keys(Settings().back()), c.parserKeys); }
}

// Key states map to calls: pressed to OnKeyDown, held to OnKeyHold, released to OnKeyUp. State 3
// is answered with 0 but sends nothing. Without a parser the page's host key goes nowhere and the
// answer is 1, whereas menu button 1537 still sends its key 69 to the host.
INSTANTIATE_TEST_SUITE_P(
    Routing, SettingKeyTest,
    ::testing::Values(KeyCase{"NoKeyId", true, IDC_TEST_INFO, BTNSTATE_PRESSED, 1, {}, {}},
                      KeyCase{"OtherState", true, IDC_TEST_HOSTKEY, 3, 0, {}, {}},
                      KeyCase{"NoParser", false, IDC_TEST_HOSTKEY, BTNSTATE_PRESSED, 1, {}, {}},
                      KeyCase{"HostKeyPressed", true, IDC_TEST_HOSTKEY, BTNSTATE_PRESSED, 0,
                              {{"OnKeyDown", {kTestHostKey}}}, {}},
                      KeyCase{"HostKeyHeld", true, IDC_TEST_HOSTKEY, BTNSTATE_HELD, 0, {{"OnKeyHold", {kTestHostKey}}},
                              {}},
                      KeyCase{"ParserKeyReleased", true, IDC_TEST_PARSERKEY, BTNSTATE_RELEASED, 0, {},
                              {{"OnKeyUp", {kTestParserKey}}}},
                      KeyCase{"MenuButton", true, 1537, BTNSTATE_PRESSED, 1, {{"OnKeyDown", {69}}}, {}},
                      KeyCase{"MenuButtonWithoutParser", false, 1537, BTNSTATE_RELEASED, 1, {{"OnKeyUp", {69}}}, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(SettingRootTest, AMenuKeyWithoutASubPageReachesTheHostOnce) {
    // Sub page 11 names no page, so the menu is up alone and the key cannot pass through a sub
    // page on its way.
    ASSERT_NE(Load(u"SystemSetupViewTest.dll", 11), nullptr);
    ASSERT_EQ(TestPage(root), nullptr);
    kit.KeyCalls();
    Press(1891);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {172}}}));
}

// The host answers a menu key at its next pump by switching the sub page:
// key 69 names sub page 1, which replaces the test page.
TEST_F(SettingRootTest, TheHostSwitchesTheSubPageAMenuKeyNames) {
    ASSERT_NE(Load(), nullptr);
    Press(1537);
    EXPECT_NE(TestPage(root), nullptr) << "never inside the page's own call";
    // The switch waits for the pump because the test page is still on the call stack while Press
    // runs; replacing it there would destroy an object in use.
    kit.Host().Pump();
    EXPECT_EQ(TestPage(root), nullptr);
    EXPECT_TRUE(Visible(Shown(1537)));
}

// ---- Forwarding

TEST_F(SettingRootTest, ReportsReachTheSubPageBothWaysAndTheRootWithoutOneAnswersOne) {
    ASSERT_NE(Load(), nullptr);
    // Through the root, as the host hands its messages on.
    root->WindowProc(WM_KVTSETTINGINFO, WPARAM_SETTING_SYSSWITCHES, 0);
    // The test page writes the item code and a running number of the reports it got: "1:1" here,
    // then "32:2" for the second report, which carries item 32.
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_TEST_INFO)), u"1:1");
    // And from the page's own parser object.
    Settings().back()->SendEvent(WM_KVTSETTINGINFO, WPARAM_SETTING_SYSINFO, 0);
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_TEST_INFO)), u"32:2");

    // With the page gone, the root's own answer 1 shows for reports and button states alike.
    Switch(0);
    EXPECT_EQ(root->WindowProc(WM_KVTSETTINGINFO, WPARAM_SETTING_SYSSWITCHES, 0), 1);
    EXPECT_EQ(root->DefWindowProcW(WM_BTNSTATE, IDC_TEST_HOSTKEY, BTNSTATE_PRESSED), 1) << "the page is gone";
}

// The double's reads and answers, as the pages' tests set them.
TEST_F(SettingRootTest, TheDoubleReadsWhatIsSetAndAnswersInsideTheRequest) {
    // Data and answers are set before Load and are used by the doubles bound later.
    answers->SetReadData(0, {1, 2, 3, 4, 5, 6});
    answers->SetAnswer(WPARAM_SETTING_SYSINFO, KVTItem::Value(7));
    ASSERT_NE(Load(), nullptr);
    CKVTSettingDouble* parser = Settings().back();
    BYTE buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(parser->ReadData(0, buffer, 4));
    // A read of 4 takes the first four of the six bytes and leaves the rest of the buffer at 9.
    // Reading index 1, for which nothing was set, fails.
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 8), (std::vector<BYTE>{1, 2, 3, 4, 9, 9, 9, 9}));
    EXPECT_FALSE(parser->ReadData(1, buffer, 8));
    parser->RequestInfo(WPARAM_SETTING_SYSSWITCHES, 0);
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_TEST_INFO)), u"") << "nothing set for it";
    // The answer arrives inside this call, so the text can be checked right after it. It is report
    // number 1, because the request before it produced none.
    parser->RequestInfo(WPARAM_SETTING_SYSINFO, 0);
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_TEST_INFO)), u"32:1");
}

// Goes through a whole touch, down, move and up at one point, and compares the root's answer to
// each step.
TEST_F(SettingRootTest, TouchesGoToTheSubPageAndTheRootAnswersZero) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(root->OnLButtonDown(0, POINT{360, 130}), 0);
    EXPECT_EQ(root->OnMouseMove(0, POINT{360, 130}), 0);
    EXPECT_EQ(root->OnLButtonUp(0, POINT{360, 130}), 0);
}

// ---- The factory

TEST_F(SettingRootTest, EverySwitchMakesAFreshPageWithItsOwnParserBesideOneMenu) {
    ASSERT_NE(Load(), nullptr);
    CKVTPage* first = TestPage(root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_uSubPageID, static_cast<UINT>(kTestPageSubPageID));
    const std::vector<CKVTSettingDouble*> before = Settings();
    ASSERT_EQ(before.size(), 3u) << "the root, the menu and the page each bind one";
    // Compared in place of the pointer, since a new page may be given the address of the one just
    // freed.
    const unsigned long long firstSerial = kvtframe::PageSerial(first);

    Switch(kTestSubPageID);
    CKVTPage* second = TestPage(root);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(kvtframe::PageSerial(second), firstSerial) << "a new page object";
    const std::vector<CKVTSettingDouble*> after = Settings();
    ASSERT_EQ(after.size(), 3u) << "the old page's parser object released, a new one bound";
    // Ties the newest double to the new page, while the two checks below show that the root and
    // the menu kept theirs.
    EXPECT_TRUE(after.back()->IsRegistered(second));
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]) << "the same menu";
    EXPECT_FALSE(Enabled(Shown(1537))) << "the page highlighted its menu button";
}

TEST_F(SettingRootTest, IdsThatNameNoPageLeaveTheMenuAloneAndRepaintNothing) {
    ASSERT_NE(Load(), nullptr);
    for (UINT id : {0u, 11u, 16u, 19u, 21u}) {
        // Cleared on each turn, so that the loop further down sees the repaints of this switch
        // alone. The first turn removes the test page; the later ones start without a page.
        PlatClearInvalidateLog();
        Switch(id);
        EXPECT_EQ(TestPage(root), nullptr) << id;
        EXPECT_FALSE(Shown(IDC_TEST_HOSTKEY)) << id;
        EXPECT_TRUE(Visible(Shown(1537))) << id;
        for (const PlatInvalidateRecord& r : PlatInvalidateLog())
            EXPECT_FALSE(r.rc.left == 200 && r.rc.right == 800 && r.rc.bottom == 480) << id;
    }
    // A switch that left no page must not block the next one, so a valid id has to bring the page
    // back.
    Switch(kTestSubPageID);
    EXPECT_NE(TestPage(root), nullptr);
    EXPECT_TRUE(Visible(Shown(IDC_TEST_HOSTKEY)));
}

TEST_F(SettingRootTest, ASwitchShowsPageAndMenuAndRepaintsTheSubPageArea) {
    ASSERT_NE(Load(), nullptr);
    // Drops the repaints made while loading, which would otherwise pass for those of the switch.
    PlatClearInvalidateLog();
    root->SwitchSubPage(kTestSubPageID);
    EXPECT_TRUE(root->m_bShowPage);
    EXPECT_TRUE(TestPage(root)->m_bShowPage);
    EXPECT_TRUE(Visible(Shown(1537)));
    const std::vector<PlatInvalidateRecord> log = PlatInvalidateLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().hwnd, root->m_hWndParent);
    // All four sides are compared, and on the last record: the area is repainted after the page
    // and the menu have been shown.
    EXPECT_TRUE(EqualRect(&log.back().rc, &kSettingSubPageArea)) << "the last repaint is the sub-page area";
}

// ---- The base's helpers

TEST_F(SettingRootTest, RegisterLocalComDllLoadsFromTheProgramFolder) {
    ASSERT_NE(Load(), nullptr);
    // 264 characters, more than a Windows path of MAX_PATH (260) can hold. It is a named variable
    // because the table below keeps a pointer into it.
    const std::u16string tooLong = std::u16string(260, u'x') + u".dll";
    const struct {
        const char16_t* name;
        LRESULT result;
    } cases[] = {{u"CoreWidgets.dll", 1}, {u"KVTSkinManger.dll", 1}, {nullptr, 0}, {tooLong.c_str(), 0},
                 {u"NoSuchServer.dll", 0}};
    // The failure text has to cope with the null name and cuts the long one to its first 20 bytes.
    for (const auto& c : cases)
        EXPECT_EQ(root->WindowProc(WM_TEST_REGISTER, 0, reinterpret_cast<LPARAM>(c.name)), c.result)
            << (c.name ? PlatToUtf8(c.name).substr(0, 20) : "null");
}

// A record as a layout gives it: a label of "SettingLang.lng" text 67.
struct LayoutRecord : stCtrlData {
    // Each count must agree with its array: two images, two colours, one text index, three
    // messages. Whoever adds an entry has to raise the count beside it.
    LayoutRecord(UINT uID) {
        uCtrlID = uID;
        clsidCtrl = CLSID_KVTButton;
        szLngFile = Copy(u"SettingLang.lng");
        szSkinFile = Copy(u"SettingPublic.KSkin");
        byImageNum = 2;
        szImageID[0] = Copy(u"77");
        szImageID[1] = Copy(u"75");
        SetRectXYWH(&rcCtrl, 300, 300, 135, 56);
        // Given as position and size, so it arrives at the control as left, top, right, bottom:
        // 340, 300, 340 + 90 = 430, 300 + 56 = 356.
        SetRectXYWH(&rcText, 340, 300, 90, 56);
        pTextColor = new COLORREF[2]{0x112233, 0x445566};
        byColorNum = 2;
        lfFont = kvtpage::TahomaFont(20);
        uTextFormat = KVT_TEXT_CENTRED;
        pTextIndex = new int[1]{67};
        byTextNum = 1;
        // Covers the three kinds of message entry: the first is skipped, the second binds key 199
        // to the control, and the third is passed to the control as a command.
        pCtrlMsg = new stCtrlMsg[3]{{KVT_CTRLMSG_NONE, 1, 1}, {KVT_CTRLMSG_KEY, 199, 1}, {CTRLCMD_TEXTMODE, 2, 0}};
        byMsgNum = 3;
    }
    // Makes a writable array, with one more element for the terminating zero. The text must not be
    // null.
    static WCHAR* Copy(const char16_t* text) {
        WCHAR* copy = new WCHAR[wcslen(text) + 1];
        wcscpy(copy, text);
        return copy;
    }
};

class SettingFromDataTest : public SettingTest {
protected:
    SettingFromDataTest() : SettingTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

// The record reuses the id of a control already on screen, so the creation has to replace it: the
// box, text, images and key found under that id afterwards are those of the record.
TEST_F(SettingFromDataTest, CreateCtrlFromDataMakesTheControlAnewWithWhatTheRecordSays) {
    ASSERT_NE(Load(), nullptr);
    IKVTCtrlBase* old = Shown(IDC_TEST_HOSTKEY);
    ASSERT_NE(old, nullptr);
    LayoutRecord record(IDC_TEST_HOSTKEY);
    EXPECT_EQ(root->WindowProc(WM_TEST_FROMDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
    IKVTCtrlBase* made = Shown(IDC_TEST_HOSTKEY);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(BoxOf(made), (Box{300, 300, 135, 56}));
    EXPECT_EQ(CKVTPageKit::TextOf(made), u"Settings");
    const TestCtrlRecord* calls = TestRecordOf(made);
    ASSERT_NE(calls, nullptr);
    // The record holds the image ids as texts; the control gets them as numbers, in the same
    // order.
    EXPECT_EQ(calls->images, (std::vector<int>{77, 75}));
    auto has = [&](const std::string& call) {
        return std::find(calls->calls.begin(), calls->calls.end(), call) != calls->calls.end();
    };
    EXPECT_TRUE(has("SetTextColor 0x112233 0x445566"));
    EXPECT_TRUE(has("SetTextRect 340,300,430,356"));
    EXPECT_TRUE(has("SetTextFormat 37"));
    EXPECT_TRUE(has("BaseMsgEx CTRLCMD_TEXTMODE 2 0"));
    EXPECT_FALSE(has("BaseMsgEx 0xFFFF 1 1"));
    // Both sides are false for calls unrelated to fonts. A call that sets any font other than
    // Tahoma 20 makes them differ and fails.
    for (const std::string& call : calls->calls) EXPECT_EQ(call.rfind("SetFonts", 0) == 0, call == "SetFonts Tahoma 20") << call;
    // Empties the list, so that the comparison holds the key of the next press alone.
    kit.KeyCalls();
    Press(IDC_TEST_HOSTKEY);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {199}}})) << "0xFFFE bound the key";
}

// A null record is refused, and so is a complete one when the message carries 1 instead of the 0
// that succeeds in the test above. The refused record must leave no control under its id.
TEST_F(SettingFromDataTest, CreateCtrlFromDataNeedsARecordAndAControlManager) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(root->WindowProc(WM_TEST_FROMDATA, 0, 0), 0);
    LayoutRecord record(4100);
    EXPECT_EQ(root->WindowProc(WM_TEST_FROMDATA, 1, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(Shown(4100), nullptr);
}

}  // namespace
