// What the hands-free plug-in's tests share: the plug-in in the host with the
// Bluetooth parser's double (every page object binds one), the files the
// build made for it, the page objects found by the doubles they registered
// with, and the calls the doubles, the host and the controls recorded. On
// the test control library by default (its controls record every call); a
// test of pixels takes the real ones. A test of one sub page starts from
// HandsFreeSubPageTest.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KVTBluetoothDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTPhonePagesFinder.h"
#include "TestCtrl.h"

class HandsFreeTest : public ::testing::Test {
protected:
    static constexpr UINT kPageId = 13;

    explicit HandsFreeTest(std::vector<std::u16string> ctrlLibraries = {u"KVTTestCtrls.dll", u"CoreWidgets.dll",
                                                                        u"ExtraWidgets.dll"})
        : m_kit(ctrlLibraries) {}

    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(PageFiles())); }
    // The page's files; a test without its layout leaves that out.
    virtual std::vector<std::u16string> PageFiles() const {
        return {u"BluetoothPage.Xml", u"BluetoothPage.KSkin", u"BluetoothPage.lng", u"DialPage.xml",
                u"PairPage.xml",      u"PairRecordPage.xml",  u"DeviceSearchPage.xml"};
    }

    // An installed layout with the given pictures made as buttons of the
    // test control library, which record the images they load.
    static bool PicturesAsButtons(const std::u16string& layout, const std::vector<UINT>& ids) {
        std::ifstream in(CKVTPageKit::HostPathOf(layout));
        std::stringstream text;
        text << in.rdbuf();
        std::string xml = text.str();
        for (UINT id : ids) {
            const std::string picture = "id=\"" + std::to_string(id) + "\" class=\"KVTPicture\"";
            const size_t at = xml.find(picture);
            if (at == std::string::npos) return false;
            xml.replace(at, picture.size(), "id=\"" + std::to_string(id) + "\" class=\"KVTButton\"");
        }
        return CKVTPageKit::WriteFile(layout, xml);
    }

    // The plug-in shown with a sub page, with the parser's double unless
    // told otherwise; the container.
    CKVTPage* Load(UINT subPageId = 1, bool parser = true) {
        if (parser) m_kit.AddParser<CKVTBluetoothDouble>();
        m_container = m_kit.Load(u"HandsFreeView.dll", subPageId);
        return m_container;
    }

    // The double a page object is registered with now, or null.
    static CKVTBluetoothDouble* ParserOf(const CKVTPage* page) {
        for (CKVTRecordingParser* parser : kvtparsers::FindParsers(CLSID_KVTBluetooth))
            if (parser->IsRegistered(const_cast<CKVTPage*>(page))) return dynamic_cast<CKVTBluetoothDouble*>(parser);
        return nullptr;
    }
    // The live page objects registered with a double, in the order they
    // bound it: the container first, then the sub pages as made (found by
    // the doubles' calls: ClearParserCalls forgets them).
    static std::vector<CKVTPage*> Pages() { return kvtphonetest::Pages(CLSID_KVTBluetooth); }
    // The sub page shown, or null.
    CKVTPage* Sub() const { return kvtphonetest::ShownSubPage(CLSID_KVTBluetooth, m_container); }

    // A parser report to a page object, as its registration delivers it.
    static LRESULT Info(CKVTPage* page, UINT code, LPARAM value) {
        return page->WindowProc(WM_KVTBLUETOOTHINFO, code, value);
    }
    // A button's state as the host hands it: to the container.
    LRESULT Press(UINT ctrlId, LPARAM state) { return m_container->DefWindowProcW(WM_BTNSTATE, ctrlId, state); }
    // A button released (its WM_COMMAND), as the host hands it: to the container.
    void Command(UINT ctrlId) { m_container->DefWindowProcW(WM_COMMAND, ctrlId, 0); }
    // The page's control is there and shown; its text (empty for none).
    static bool Shown(CKVTPage* page, UINT ctrlId) { return Visible(page->GetCtrl(ctrlId)); }
    static std::u16string TextOf(CKVTPage* page, UINT ctrlId) { return CKVTPageKit::TextOf(page->GetCtrl(ctrlId)); }

    // Calls of that name of every double, oldest first.
    static std::vector<ParserCall> ParserCalls(const std::string& name) {
        return kvtphonetest::ParserCalls(CLSID_KVTBluetooth, name);
    }
    static void ClearParserCalls() { kvtphonetest::ClearParserCalls(CLSID_KVTBluetooth); }
    // The codes a double was asked for, oldest first.
    static std::vector<long long> Requests(const CKVTRecordingParser* parser) {
        std::vector<long long> codes;
        if (parser)
            for (const ParserCall& call : parser->Calls("RequestInfo")) codes.push_back(call.args.at(0));
        return codes;
    }

    // What a control of the test control library was told.
    static const TestCtrlRecord* RecordOf(CKVTPage* page, UINT ctrlId) {
        return page ? TestRecordOf(page->GetCtrl(ctrlId)) : nullptr;
    }

    CKVTPageKit m_kit;
    CKVTPage* m_container = nullptr;
};

// One sub page shown with its layout (and texts of its own besides the
// plug-in's): m_page, its controls and the commands with data it sent.
class HandsFreeSubPageTest : public HandsFreeTest {
protected:
    HandsFreeSubPageTest(UINT subPage, const std::u16string& layout, const std::vector<std::u16string>& texts = {})
        : m_subPage(subPage),
          m_files{u"BluetoothPage.Xml", layout, u"BluetoothPage.KSkin", u"BluetoothPage.lng"} {
        m_files.insert(m_files.end(), texts.begin(), texts.end());
    }

    std::vector<std::u16string> PageFiles() const override { return m_files; }
    void SetUp() override {
        HandsFreeTest::SetUp();
        BeforeLoad();
        ASSERT_NE(Load(m_subPage), nullptr);
        m_page = Sub();
        ASSERT_NE(m_page, nullptr);
    }
    // What a test sets up before the page is made.
    virtual void BeforeLoad() {}

    void Send(UINT code, LPARAM value) { Info(m_page, code, value); }
    void Send(const BtListItem& row) { Send(WPARAM_BT_LISTITEM, reinterpret_cast<LPARAM>(&row)); }
    IKVTCtrlBase* Ctrl(UINT id) const { return m_page->GetCtrl(id); }
    bool Shown(UINT id) const { return HandsFreeTest::Shown(m_page, id); }
    std::u16string Text(UINT id) const { return TextOf(m_page, id); }
    std::vector<ParserCall> Commands() const { return ParserOf(m_page)->Calls("SendCmdEx"); }
    void Select(UINT list, int row) { Ctrl(list)->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(row), 0); }

    const UINT m_subPage;
    std::vector<std::u16string> m_files;
    CKVTPage* m_page = nullptr;
};
