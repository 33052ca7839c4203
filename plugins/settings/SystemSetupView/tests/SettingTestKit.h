// The settings pages' test fixture: the plug-in in the host on a fresh unit
// root with the settings files the build made and the settings parser double
// (its reads and answers set through `answers` before the pages are made).
// Load() opens the test build (SystemSetupViewTest.dll, whose creation table
// also holds the test page of TestSettingPage.h); a page's own tests load
// the deliverable, SystemSetupView.dll, on its sub-page id:
//
//   class TimeSetTest : public SettingTest {};
//   TEST_F(TimeSetTest, ...) { ASSERT_NE(Load(u"SystemSetupView.dll", 7), nullptr); Shown(1640); ... }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KVTFrameHost.h"
#include "KVTPageKit.h"
#include "KVTSettingDouble.h"
#include "SetMenuView.h"
#include "TestSettingPage.h"

// The files the settings pages read.
inline const std::vector<std::u16string> kSettingFiles = {
    u"SettingLang.lng",     u"SettingPublic.KSkin", u"SettingSystem.KSkin",        u"SettingTP.KSkin",
    u"SettingVedio.KSkin", u"SettingVedio.xml",    u"SettingTriColorLight.KSkin",
    // The date and time page's and the shortcut-key page's.
    u"SettingTime.KSkin",   u"ShotCupSet.KSkin",    u"ShotCupLang.lng",
    // The language page's and the steering-wheel key page's.
    u"CountryName.lng",     u"SettingLang.KSkin",   u"guoqi.KSkin",        u"SettingFXP.KSkin",
    // The sound page's.
    u"Gongfang.KSkin", u"Audio.lng", u"Audio.xml",
    // The navigation and system information page's (its layout installed by its tests).
    u"SettingNavi.KSkin",
    // The GPS monitor page's and the factory settings page's.
    u"SettingMonitor.KSkin", u"LauncherLang.lng", u"SettingFactory.KSkin",
    // The Wi-Fi page's.
    u"WifikSet.xml",        u"NetWorkPage.KSkin",   u"IE.lng",
    // The wallpaper page's.
    u"Wallpaper.KSkin", u"WallpaperMini.KSkin", u"SettingBkground.KSkin",
    // The 3G network page's (its country and operator files written by its tests).
    u"NetWorkSet.xml",
    // The car-logo page's.
    u"CarLogos.KSkin", u"SettingLogo.KSkin",
};

class SettingTest : public ::testing::Test {
protected:
    explicit SettingTest(const std::vector<std::u16string>& ctrlLibraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : kit(ctrlLibraries) {}

    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(kSettingFiles));
        answers = CKVTSettingDouble::Register();
    }

    // The plug-in shown on sub page uSubPageID; the root, or null.
    CKVTPage* Load(LPCWSTR plugin = u"SystemSetupViewTest.dll", UINT uSubPageID = kTestSubPageID) {
        root = kit.Load(plugin, uSubPageID);
        kit.Host().Pump();
        return root;
    }
    // The host switches the settings sub page (a script's `sub`).
    void Switch(UINT uSubPageID) {
        root->SwitchSubPage(uSubPageID);
        kit.Host().Pump();
    }
    // A control of a shown settings page object (menu or sub page), or null.
    static IKVTCtrlBase* Shown(UINT uCtrlID) { return kvtframe::FindShownCtrl({PAGEID_SYSTEMSETUP}, uCtrlID); }
    // The settings doubles made so far (one per page object), oldest first.
    static std::vector<CKVTSettingDouble*> Settings() {
        std::vector<CKVTSettingDouble*> doubles;
        for (CKVTRecordingParser* parser : kvtparsers::FindParsers(CLSID_KVTSetting))
            doubles.push_back(dynamic_cast<CKVTSettingDouble*>(parser));
        return doubles;
    }
    // The sub page on screen: the page the newest settings double was
    // registered with; null before any.
    static CKVTPage* SubPage() {
        const std::vector<CKVTSettingDouble*> doubles = Settings();
        if (doubles.empty()) return nullptr;
        const std::vector<ParserCall> calls = doubles.back()->Calls("RegisterCallBack");
        return calls.empty() ? nullptr : reinterpret_cast<CKVTPage*>(calls.front().args[1]);
    }
    // The settings double of the sub page on screen, or null.
    static CKVTSettingDouble* SubPageSetting() {
        const std::vector<CKVTSettingDouble*> doubles = Settings();
        return doubles.empty() ? nullptr : doubles.back();
    }
    // The storage card's folder the storage manager's SDMemory profile names
    // ("StorageCard": the card is "\StorageCard").
    static void SetCardFolder(const std::u16string& folder) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>(folder.size() * sizeof(WCHAR)));
        RegCloseKey(key);
    }
    // A button state as the host routes it (to the root's DefWindowProcW).
    LRESULT Press(UINT uCtrlID, LPARAM lState = BTNSTATE_PRESSED) {
        return root->DefWindowProcW(WM_BTNSTATE, uCtrlID, lState);
    }

    CKVTPageKit kit;
    std::shared_ptr<CKVTSettingDouble::Answers> answers;
    CKVTPage* root = nullptr;
};
