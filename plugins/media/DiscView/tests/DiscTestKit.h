// What the disc plug-in's tests share: the plug-in in the host with the disc
// and audio parsers' doubles and a language file whose text n is "Tn", the
// sub page shown (found as the page its disc parser double registered), its
// controls, and the calls the doubles and the host recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTDvdNewDouble.h"
#include "KVTFrameHost.h"
#include "KVTListItem.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "KVTSetAudioDouble.h"
#include "plat/Gdi.h"
#include "plat/Testing.h"

class DiscTest : public ::testing::Test {
protected:
    explicit DiscTest(std::vector<std::u16string> ctrlLibraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : m_kit(ctrlLibraries) {}

    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(u"DVD.lng", 44));
    }
    void InstallPageFiles() {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(
            {u"DiscView.xml", u"DiscView.KSkin", u"Mp3Page.xml", u"Mp3Page.KSkin"}));
    }

    // The plug-in shown in a mode, with the parsers asked for; the container.
    CKVTPage* Load(UINT mode, bool disc = true, bool audio = true) {
        if (disc) m_kit.AddParser<CKVTDvdNewDouble>();
        if (audio) m_kit.AddParser<CKVTSetAudioDouble>();
        m_container = m_kit.Load(u"DiscView.dll", mode);
        return m_container;
    }
    // The newest disc parser double: the sub page's.
    CKVTDvdNewDouble* Disc() { return m_kit.Parser<CKVTDvdNewDouble>(); }
    CKVTSetAudioDouble* Audio() { return m_kit.Parser<CKVTSetAudioDouble>(); }
    // The sub page shown: the page the newest disc double registered,
    // unless that is the container's.
    CKVTPage* Sub() {
        CKVTDvdNewDouble* disc = Disc();
        if (!disc) return nullptr;
        for (const ParserCall& c : disc->Calls())
            if (c.name == "RegisterCallBack") {
                auto* page = reinterpret_cast<CKVTPage*>(c.args[1]);
                return page != m_container && kvtframe::IsLivePage(page) ? page : nullptr;
            }
        return nullptr;
    }
    // The control of the page under test: the sub page's here.
    virtual IKVTCtrlBase* Ctrl(UINT id) {
        CKVTPage* sub = Sub();
        return sub ? sub->GetCtrl(id) : nullptr;
    }
    std::u16string Text(UINT id) { return Ctrl(id) ? CKVTPageKit::TextOf(Ctrl(id)) : u"<none>"; }
    LRESULT Cmd(UINT id, UINT cmd, WPARAM w = 0, LPARAM l = 0) {
        IKVTCtrlBase* ctrl = Ctrl(id);
        return ctrl ? ctrl->BaseMsgEx(cmd, w, l) : -1;
    }

    // A report of the disc parser delivered both ways, as the host does: through
    // the container (its result), which forwards it to the sub page, and to
    // the sub page itself through its own registration.
    LRESULT Info(UINT code, LPARAM value) {
        LRESULT result = m_container->WindowProc(WM_KVTDVDINFO, code, value);
        if (CKVTPage* sub = Sub()) sub->WindowProc(WM_KVTDVDINFO, code, value);
        return result;
    }
    template <class Record>
    LRESULT Report(UINT code, const Record& record) {
        return Info(code, reinterpret_cast<LPARAM>(&record));
    }
    LRESULT Comm(UINT item, LPARAM value) { return m_container->WindowProc(WM_KVTCOMMINFO, item, value); }
    LRESULT Notify(UINT msg, WPARAM w, LPARAM l) { return m_container->DefWindowProcW(msg, w, l); }

    // Calls named so of a double (or the host's IKVTCommNew), oldest first.
    static std::vector<ParserCall> Named(const CKVTRecordingParser* parser, const std::string& name) {
        return parser ? parser->Calls(name) : std::vector<ParserCall>();
    }
    CKVTRecordingParser* HostComm() { return &m_kit.Host().Comm(); }

    std::vector<ListRow> Rows(UINT list = 847) { return ListRows(Ctrl(list)); }

    CKVTPageKit m_kit;
    CKVTPage* m_container = nullptr;
};
