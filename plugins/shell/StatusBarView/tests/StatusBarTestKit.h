// The status bar's test fixture: the bar loaded into the host as its layer
// (page 0), with recording doubles of its six parsers, and optionally the
// framework's test page shown beneath it (its head page is the bar).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KVTBluetoothDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommItems.h"
#include "KVTCtrlInterface.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageKit.h"
#include "KVTSetAudioDouble.h"
#include "KVTSettingDouble.h"
#include "KVTWifiDouble.h"
#include "plat/Testing.h"

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"StatusBarView.Xml", u"LauncherLang.lng", u"StatusBarView.KSkin"}));
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
        ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash\\$KVT$", nullptr));
    }
    // The page object lives on with its plug-in: each test ends with its own.
    void TearDown() override {
        if (m_bar && kvtframe::IsLivePage(m_bar)) delete m_bar;
    }

    // Doubles of every parser the bar binds.
    void AddParsers() {
        m_kit.AddParser<CKVTSetAudioDouble>();
        m_kit.AddParser<CKVTSettingDouble>();
        m_kit.AddParser<CKVTMcuCommDouble>();
        m_kit.AddParser<CKVTCarBtDouble>();
        m_kit.AddParser<CKVTBluetoothDouble>();
        m_kit.AddParser<CKVTWifiDouble>();
    }
    // The bar as the host's layer; with bPage the test page beneath it (null
    // when either is missing).
    CKVTPage* Load(bool bPage = false) {
        if (!Host().LoadPlugin(u"StatusBarView.dll") || !Host().ShowLayer(0)) return nullptr;
        m_bar = Host().Page(0);
        if (bPage) m_page = m_kit.Load(u"KVTTestPage.dll");
        Host().Pump();
        return bPage && !m_page ? nullptr : m_bar;
    }
    CKVTHost& Host() { return m_kit.Host(); }

    IKVTCtrlBase* Ctrl(UINT id) { return m_bar->GetCtrl(id); }
    // A control of the bar shown or hidden; a missing one fails the test.
    void ShowCtrl(UINT id, int nCmdShow) {
        if (IKVTCtrlBase* ctrl = Ctrl(id)) ctrl->ShowWindow(nCmdShow);
        else ADD_FAILURE() << "no control " << id;
    }
    std::vector<UINT> VisibleOf(UINT first, UINT last) {
        std::vector<UINT> shown;
        for (UINT id = first; id <= last; ++id)
            if (Visible(Ctrl(id))) shown.push_back(id);
        return shown;
    }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(Ctrl(id)); }

    LRESULT Message(UINT msg, UINT code, LPARAM value) { return m_bar->WindowProc(msg, code, value); }
    template <class T>
    LRESULT Record(UINT msg, UINT code, const T& record) {
        return Message(msg, code, reinterpret_cast<LPARAM>(&record));
    }
    LRESULT Comm(UINT code, LPARAM value) { return Message(WM_KVTCOMMINFO, code, value); }
    // The bar with its parsers and the audio parser's reports: a volume
    // range of 0-40, volume 12.
    bool LoadAtVolume12Of40() {
        AddParsers();
        if (!Load()) return false;
        STAUDIOATBU capabilities = {};
        capabilities.byVolumeMax = 40;
        Record(WM_KVTSETAUDIOINFO, WPARAM_AUDIO_ALLATBU, capabilities);
        Message(WM_KVTSETAUDIOINFO, WPARAM_AUDIO_VOLUME, 12);
        return true;
    }
    template <class T>
    LRESULT CommRecord(UINT code, const T& record) {
        return Comm(code, reinterpret_cast<LPARAM>(&record));
    }

    // The codes the bar asked of the host, in order.
    std::vector<long long> Requests() {
        std::vector<long long> codes;
        for (const ParserCall& c : m_kit.CommCalls())
            if (c.name == "RequestCommInfo") codes.push_back(c.args[0]);
        return codes;
    }
    template <class T>
    T* Double() {
        return m_kit.Parser<T>();
    }
    // The calls of one name a double recorded.
    template <class T>
    std::vector<ParserCall> CallsOf(const std::string& name) {
        T* d = Double<T>();
        return d ? d->Calls(name) : std::vector<ParserCall>();
    }

    CKVTPageKit m_kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* m_bar = nullptr;
    CKVTPage* m_page = nullptr;
};
