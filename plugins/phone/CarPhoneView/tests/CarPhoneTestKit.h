// What the car phone's tests share: the plug-in in the host with the car
// phone parser's double, the files the build made for it, the page objects
// found by the doubles they registered with, and reports as a page's
// registration delivers them. Later sub pages add their files to PageFiles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarPhoneView.h"
#include "KVTCarBtDouble.h"
#include "KVTCommRecords.h"
#include "KVTFrameHost.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTPhonePagesFinder.h"

class CarPhoneTest : public ::testing::Test {
protected:
    // On the given control libraries: the test control library's controls
    // record every call.
    explicit CarPhoneTest(std::vector<std::u16string> ctrlLibraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : m_kit(ctrlLibraries) {}
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(PageFiles())); }
    static std::vector<std::u16string> PageFiles() {
        return {u"CarPhoneView.Xml",       u"CarPhoneView.KSkin",    u"CarPhoneView.lng",
                u"CarBtPage.lng",          u"LauncherLang.lng",      u"CarBTDialPage.Xml",
                u"CarBTDialPage.KSkin",    u"CarBTSpeedDialPage.Xml", u"CarBTSpeedDialPage.KSkin",
                u"CarBTMusicPage.Xml",     u"CarBTMusicPage.KSkin",  u"DVD.lng",
                u"CarBTPBPage.Xml",        u"CarBTPBPage.KSkin",     u"CarBTCallLogPage.Xml",
                u"CarBTCallLogPage.KSkin",
                u"BluetoothPage.lng",      u"CarBTPairPage.Xml",      u"CarBTPairPage.KSkin",
                u"CarBTPairingPage.Xml",   u"CarBTPairingPage.KSkin", u"CarBTSetPage.Xml",
                u"CarBTSetPage.KSkin",     u"CarBTVolControlPage.Xml", u"CarBTVolControlPage.KSkin"};
    }

    // The plug-in shown with a sub page, with the parser's double unless
    // told otherwise; the root.
    CKVTPage* Load(UINT subPageId = 1, bool parser = true) {
        if (parser) m_kit.AddParser<CKVTCarBtDouble>();
        m_root = m_kit.Load(u"CarPhoneView.dll", subPageId);
        return m_root;
    }

    static std::vector<CKVTRecordingParser*> Doubles() { return kvtparsers::FindParsers(CLSID_KVTCarBt); }
    // The live page objects registered with a double, in the order they
    // registered.
    static std::vector<CKVTPage*> Pages() { return kvtphonetest::Pages(CLSID_KVTCarBt); }
    // The sub page shown, or null.
    CKVTPage* Sub() const { return kvtphonetest::ShownSubPage(CLSID_KVTCarBt, m_root); }
    // Calls of a name of every double, oldest first.
    static std::vector<ParserCall> ParserCalls(const std::string& name) {
        return kvtphonetest::ParserCalls(CLSID_KVTCarBt, name);
    }
    static std::vector<long long> Requests() {
        std::vector<long long> codes;
        for (const ParserCall& call : ParserCalls("RequestInfo")) codes.push_back(call.args.at(0));
        return codes;
    }
    static void ClearParserCalls() { kvtphonetest::ClearParserCalls(CLSID_KVTCarBt); }
    // The parser key a press of the control sends through the root, 0 for
    // none (the parser's calls cleared first).
    long long KeySent(UINT id) {
        ClearParserCalls();
        m_root->DefWindowProcW(WM_BTNSTATE, id, BTNSTATE_PRESSED);
        const std::vector<ParserCall> downs = ParserCalls("OnKeyDown");
        return downs.empty() ? 0 : downs.back().args.at(0);
    }

    // A report to a page object, as its registration delivers it.
    static LRESULT Info(CKVTPage* page, UINT code, LPARAM value) {
        return page->WindowProc(WM_KVTCARBTINFO, code, value);
    }
    // A record report.
    template <class Record>
    static LRESULT Report(CKVTPage* page, UINT code, const Record& record) {
        return Info(page, code, reinterpret_cast<LPARAM>(&record));
    }
    // The tab column from a feature mask, on a page.
    static void Features(CKVTPage* page, BYTE mask) { Report(page, WPARAM_CARBTNEW_FEATURES, CARBTFEATURES{mask, 0}); }

    static bool Shown(CKVTPage* page, UINT id) { return Visible(page->GetCtrl(id)); }
    static bool On(CKVTPage* page, UINT id) { return Enabled(page->GetCtrl(id)); }
    static Box BoxIn(CKVTPage* page, UINT id) { return BoxOf(page->GetCtrl(id)); }
    static std::u16string TextIn(CKVTPage* page, UINT id) { return CKVTPageKit::TextOf(page->GetCtrl(id)); }

    CKVTPageKit m_kit;
    CKVTPage* m_root = nullptr;
};
