// The test plug-in on the framework, with the test control library, a layout
// and a language file in the program folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "KVTPageKit.h"
#include "TestCtrl.h"
#include "TestPage.h"
#include "plat/Testing.h"

// Button 100 (key 70, a comm key) and button 102 (no key), label 101 with
// text 1 of the language file.
inline const char kTestLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Layout skin="TestPage.KSkin" language="TestPage.lng">
  <Ctrl id="100" class="KVTButton" rect="10,20,100,50" images="1,0,1,2">
    <Key id="70" comm="1"/>
  </Ctrl>
  <Ctrl id="101" class="CKVTLable" rect="0,100,800,60" texts="1" format="37" colors="0x00FF00"
        textrect="0,100,800,60">
    <Font face="Tahoma" height="40" weight="500"/>
    <Msg cmd="0x400" wparam="0" lparam="0"/>
  </Ctrl>
  <Ctrl id="102" class="{DC3FA1AB-B2D9-4581-9627-DB2ABB03B4A7}" rect="200,200,100,50"/>
</Layout>
)";

inline const char16_t kTestTexts[] = u"0=Zero\r\n1=Screen saver\r\n";

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestEvents().clear();
        CKVTPageKit::WriteFile(u"TestPage.xml", kTestLayout);
        CKVTPageKit::WriteLanguage(u"TestPage.lng", kTestTexts);
    }

    // The plug-in stays loaded from here on, so the list stays valid.
    static TestPageEventLog& TestEvents() {
        HMODULE module = LoadLibraryW(u"KVTTestPage.dll");
        auto events = reinterpret_cast<PFN_TestPageEvents>(GetProcAddress(module, "TestPageEvents"));
        return *events();
    }

    std::vector<std::string> Calls(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(kit.Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }

    CKVTPageKit kit{{u"KVTTestCtrls.dll"}};
};
