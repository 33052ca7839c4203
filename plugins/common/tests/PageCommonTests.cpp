// The page kit's key pump, control helpers and parser links, on pages made
// in the test over the host's core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTCtrlHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageKit.h"
#include "KVTParserLink.h"

namespace {

// Used both as the page's m_uPageID in SetUp and as the page id handed to CreateCtrl, so the
// control is created under its own page's id.
const UINT kPageId = 4711;

// {7E57AA11-0000-4000-8000-0000000000C1}
PLAT_GUID(CLSID_KitParser, 0x7E57AA11, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC1);
// {7E57AA11-0000-4000-8000-0000000000C2}
PLAT_GUID(CLSID_NoParser, 0x7E57AA11, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC2);

// A parser's three key operations.
struct KeyRecorder {
    HRESULT Pressed(UINT key) { return Note("Pressed", key); }
    HRESULT Held(UINT key) { return Note("Held", key); }
    HRESULT Released(UINT key) { return Note("Released", key); }
    // Notes a call in the same ParserCall form that KeyCalls is compared with, so one case table
    // can hold the expected calls of host and parser alike.
    HRESULT Note(const char* what, UINT key) {
        calls.push_back({what, {key}});
        return S_OK;
    }
    std::vector<ParserCall> calls;
};
// The order is pressed, held, released. All three methods have the same signature, so a swap would
// still compile and only the routed cases below would show it.
const kvtpage::KeyOps<KeyRecorder> kRecorderOps{&KeyRecorder::Pressed, &KeyRecorder::Held, &KeyRecorder::Released};

// A page of the test with the host's IKVTCommNew and three bound buttons.
class PageKitTest : public ::testing::Test {
protected:
    // Control ids and key ids differ, so a control id passed on untranslated fails the comparison.
    // kUnbound gets no key in SetUp and stands for a control missing from the page's key table.
    enum : UINT { kHostButton = 10, kParserButton = 11, kUnbound = 12, kHostKey = 70, kParserKey = 71 };

    void SetUp() override {
        m_page.m_uPageID = kPageId;
        m_page.SetCallBackFunAndHWnd(nullptr, nullptr, m_kit.Host().Window());
        // The parameter is a void pointer, so the cast must pick the IKVTCommNew base first; id 2
        // is the slot that ClearInterfacePointer empties in a later test.
        m_page.AddInterfacePointer(static_cast<IKVTCommNew*>(&m_kit.Host().Comm()), 2);
        // The last argument is the comm flag: PumpKey sends a key with true to the host and one
        // with false to the parser, while PumpHostKey ignores it.
        m_page.SetPageCtrlKeyID(kHostButton, kHostKey, true);
        m_page.SetPageCtrlKeyID(kParserButton, kParserKey, false);
    }

    // Declared before m_page so that the page is destroyed first, while the host whose window and
    // interface it was given still exists.
    CKVTPageKit m_kit{{u"CoreWidgets.dll"}};
    CKVTPage m_page;
};

// The first table runs PumpHostKey, the second PumpKey. A result of 0 means the key was taken; an
// unknown state or a control without a key gives 1 and reaches no receiver.
TEST_F(PageKitTest, ButtonStatesBecomeKeysThroughThePagesKeyTable) {
    struct Case {
        WPARAM ctrl;
        LPARAM state;
        LRESULT result;
        std::vector<ParserCall> host, parser;  // the key calls each receiver gets
    } cases[] = {
        // Every key to the host, whatever its comm flag.
        {kHostButton, BTNSTATE_PRESSED, 0, {{"OnKeyDown", {kHostKey}}}, {}},
        {kHostButton, BTNSTATE_HELD, 0, {{"OnKeyHold", {kHostKey}}}, {}},
        {kHostButton, BTNSTATE_RELEASED, 0, {{"OnKeyUp", {kHostKey}}}, {}},
        {kParserButton, BTNSTATE_PRESSED, 0, {{"OnKeyDown", {kParserKey}}}, {}},
        {kHostButton, 3, 1, {}, {}},
        {kUnbound, BTNSTATE_PRESSED, 1, {}, {}},
    };
    for (const Case& c : cases) {
        // The host's call list lives as long as the fixture, so without this each case would also
        // see the keys of the cases before it.
        m_kit.Host().Comm().ClearCalls();
        EXPECT_EQ(kvtpage::PumpHostKey(m_page, c.ctrl, c.state), c.result) << c.ctrl << " " << c.state;
        EXPECT_EQ(m_kit.KeyCalls(), c.host) << c.ctrl << " " << c.state;
    }

    // A comm key to the host, another to the parser.
    Case routed[] = {
        {kHostButton, BTNSTATE_HELD, 0, {{"OnKeyHold", {kHostKey}}}, {}},
        {kParserButton, BTNSTATE_PRESSED, 0, {}, {{"Pressed", {kParserKey}}}},
        {kParserButton, BTNSTATE_HELD, 0, {}, {{"Held", {kParserKey}}}},
        {kParserButton, BTNSTATE_RELEASED, 0, {}, {{"Released", {kParserKey}}}},
        {kParserButton, -1, 1, {}, {}},
        {kUnbound, BTNSTATE_RELEASED, 1, {}, {}},
    };
    for (const Case& c : routed) {
        m_kit.Host().Comm().ClearCalls();
        // A new recorder for each case. For example, kParserButton held looks up key 71 with the
        // flag false, so Held(71) is noted here and the host's list stays empty.
        KeyRecorder parser;
        EXPECT_EQ(kvtpage::PumpKey(m_page, c.ctrl, c.state, &parser, kRecorderOps), c.result)
            << c.ctrl << " " << c.state;
        EXPECT_EQ(m_kit.KeyCalls(), c.host) << c.ctrl << " " << c.state;
        EXPECT_EQ(parser.calls, c.parser) << c.ctrl << " " << c.state;
    }
}

// The result tells whether the control has a key and the state is known, not whether somebody
// received it.
TEST_F(PageKitTest, AKeyWithoutItsReceiverIsStillTaken) {
    // The template argument is spelled out because a bare nullptr gives the compiler no type to
    // deduce.
    EXPECT_EQ(kvtpage::PumpKey<KeyRecorder>(m_page, kParserButton, BTNSTATE_PRESSED, nullptr, kRecorderOps), 0);
    m_page.ClearInterfacePointer(2);
    EXPECT_EQ(kvtpage::PumpHostKey(m_page, kHostButton, BTNSTATE_PRESSED), 0);
    // Covers both calls above: the parser's key must not fall back to the host when there is no
    // parser.
    EXPECT_TRUE(m_kit.KeyCalls().empty());
}

TEST_F(PageKitTest, ControlHelpersCommandThePagesControlAndSkipAMissingOne) {
    // Only texts 0 and 1 exist, so text 1 reads One below and text 9 finds nothing.
    CKVTPageKit::WriteLanguage(u"Kit.lng", u"0=Zero\r\n1=One\r\n");
    m_page.SetLanguagePath(u"Kit.lng");
    RECT rc{10, 10, 110, 60};
    // Control 5 is the only one made; the second half of the test uses 6 as the missing one.
    ASSERT_TRUE(m_page.CreateCtrl(kPageId, 1, nullptr, nullptr, m_kit.Host().Window(), nullptr, CLSID_KVTButton, 5, rc,
                                  u"", 0));
    IKVTCtrlBase* pCtrl = m_page.GetCtrl(5);
    ASSERT_NE(pCtrl, nullptr);

    // Each helper returns whether the control was found; its effect is read back from the control
    // itself.
    EXPECT_TRUE(kvtpage::ShowCtrl(m_page, 5, false));
    EXPECT_FALSE(pCtrl->IsWindowVisible());
    EXPECT_TRUE(kvtpage::ShowCtrl(m_page, 5, true));
    EXPECT_TRUE(pCtrl->IsWindowVisible());
    EXPECT_TRUE(kvtpage::EnableCtrl(m_page, 5, false));
    EXPECT_FALSE(pCtrl->IsWindowEnabled());
    EXPECT_TRUE(kvtpage::SetCtrlLanguageText(m_page, 5, 1));
    WCHAR text[16] = {};
    pCtrl->GetWindowText(text, 16);
    EXPECT_EQ(std::u16string(text), u"One");
    EXPECT_TRUE(kvtpage::SetCtrlLanguageText(m_page, 5, 9));  // no such text: emptied
    // The buffer still holds One from the last read, so an empty string here proves that the
    // control's text was really replaced.
    pCtrl->GetWindowText(text, 16);
    EXPECT_EQ(std::u16string(text), u"");
    EXPECT_TRUE(kvtpage::SetCtrlWindowText(m_page, 5, u"Own"));
    pCtrl->GetWindowText(text, 16);
    EXPECT_EQ(std::u16string(text), u"Own");
    EXPECT_TRUE(kvtpage::SetCtrlImages(m_page, 5, {1, 2}));
    EXPECT_TRUE(kvtpage::SendCtrlCmd(m_page, 5, BTNCMD_STATEREPORT, 0));

    bool ran = false;
    EXPECT_FALSE(kvtpage::WithCtrl(m_page, 6, [&](IKVTCtrlBase&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(kvtpage::ShowCtrl(m_page, 6, true));
    EXPECT_FALSE(kvtpage::EnableCtrl(m_page, 6, true));
    // Text 0 is in the language file, so the false comes from the missing control alone.
    EXPECT_FALSE(kvtpage::SetCtrlLanguageText(m_page, 6, 0));
    EXPECT_FALSE(kvtpage::SetCtrlWindowText(m_page, 6, u"x"));
    EXPECT_FALSE(kvtpage::SetCtrlImages(m_page, 6, {1}));
    EXPECT_FALSE(kvtpage::SendCtrlCmd(m_page, 6, 0x400));
}

// A page that records the parser events it gets.
class CEventPage : public CKVTPage {
public:
    // Does not call the base class, so an event is only noted.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        events.push_back({msg, static_cast<UINT>(wParam)});
        return 0;
    }
    std::vector<std::pair<UINT, UINT>> events;
};

TEST_F(PageKitTest, AParserLinkRegistersThePageAndUnregistersItBeforeTheRelease) {
    ASSERT_TRUE(m_kit.AddParser(CLSID_KitParser));
    CEventPage page;
    // Declared outside the block because the parser is examined after the link's destructor has
    // run at the block's end.
    CKVTRecordingParser* pParser = nullptr;
    {
        CKVTParserLink<IKVTEventSource> link;
        ASSERT_TRUE(link.Bind(&page, u"KVTParserDouble.dll", CLSID_KitParser, IID_IKVTEventSource));
        pParser = m_kit.Parser(CLSID_KitParser);
        ASSERT_NE(pParser, nullptr);
        EXPECT_EQ(static_cast<IKVTEventSource*>(pParser), link.Get());
        EXPECT_TRUE(pParser->IsRegistered(&page));
        EXPECT_TRUE(link.Bind(&page, u"KVTParserDouble.dll", CLSID_KitParser, IID_IKVTEventSource));  // kept
        EXPECT_EQ(kvtparsers::FindParsers(CLSID_KitParser).size(), 1u);

        // The page's events are checked with no message pump in between, so SendEvent has to reach
        // WindowProc before it returns.
        pParser->SendEvent(WM_KVTAUXINFO, 2, 0);
        EXPECT_EQ(page.events, (std::vector<std::pair<UINT, UINT>>{{WM_KVTAUXINFO, 2}}));
        pParser->AddRef();  // kept to read after the link lets go
    }
    // Two calls in all: the second Bind registered nothing more, and the link's destructor
    // unregistered the page with the arguments it was registered with.
    std::vector<ParserCall> calls = pParser->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "RegisterCallBack");
    EXPECT_EQ(calls[1].name, "UnregisterCallBack");
    EXPECT_EQ(calls[1].args, calls[0].args);
    EXPECT_EQ(pParser->Release(), 0u);  // the link held the only other reference
}

TEST_F(PageKitTest, AParserThatCannotBeMadeLeavesTheLinkEmpty) {
    CEventPage page;
    CKVTParserLink<IKVTEventSource> link;
    EXPECT_FALSE(link.Bind(&page, u"NoSuchParser.dll", CLSID_NoParser, IID_IKVTEventSource));
    EXPECT_FALSE(link);
    // Unbinding an empty link must leave it fit for use, as the same link is bound again below.
    link.Unbind();

    // Bound without events: the parser is used, the page not registered.
    ASSERT_TRUE(m_kit.AddParser(CLSID_KitParser));
    // The last argument turns off the registration for events; the parser is still created and
    // held.
    ASSERT_TRUE(link.Bind(&page, u"KVTParserDouble.dll", CLSID_KitParser, IID_IKVTEventSource, false));
    EXPECT_FALSE(m_kit.Parser(CLSID_KitParser)->IsRegistered(&page));
    link.Unbind();
    EXPECT_FALSE(link);
    // The test took no reference of its own here, so Unbind gives back the last one and the parser
    // is gone.
    EXPECT_TRUE(kvtparsers::FindParsers(CLSID_KitParser).empty());
}

}  // namespace
