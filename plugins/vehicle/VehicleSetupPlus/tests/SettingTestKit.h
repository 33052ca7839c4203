// What the setting-list tests share: the plug-in (or its variant with the
// engine's fixture pages) shown with one sub page; support bits and value
// records delivered to it; its controls read back.
#pragma once

#include <string>
#include <vector>

#include "TestCtrl.h"
#include "VehicleTestKit.h"

namespace vehicletest {

// The files the setting pages read, as the build made them.
inline const std::vector<std::u16string> kSettingFiles = {
    u"CanBusPageBass.Xml",     u"CanBusPage.KSkin",        u"CanBusBase.lng",       u"CanBusAirCtrlPage.KSkin",
    u"CanBusMoreFuncPage.KSkin", u"CanBusCarLightPage.Xml", u"CanBusDriverPage.Xml", u"CanBusEscPage.Xml",
    u"CanBusCarSetPage.Xml",   u"CanBusMoreFuncPage.Xml",  u"CanBusCtrlLockPage.Xml", u"CanBusRemotePage.Xml",
    u"CarWinAndDoorPage.Xml",  u"AirSet.lng",              u"Unit.lng",             u"CarLightLang.lng",
    u"CarDriverSystem.lng",    u"CarMoreFuncLang.lng",     u"CtrlLockLang.lng",     u"CtrlRemoteLang.lng",
    u"CarWinAndDoor.lng",
    // The climate, comfort, light, assistance, time, unit, cluster, reset
    // and key pages.
    u"CanBusAirCtrlPage.Xml",  u"CanBusComfortPage.Xml",   u"CarRearYushuaPage.Xml", u"CanBusWipersPage.Xml",
    u"CanBusSoundView.Xml",    u"CanBusLightPage.Xml",     u"OriCarSetPage.Xml",     u"CarAssistSysPage.Xml",
    u"ParkAlarmPage.Xml",      u"CanBusDriSelfSetPage.Xml", u"CanBusTimePage.Xml",   u"CanBusUintPage.Xml",
    u"CanBusZuheyibiao.Xml",   u"CanBusFactoryPage.Xml",   u"CanBusKeyPage1.Xml",    u"CanBusKeyPage2.Xml",
    u"ZuheyibiaoPage.KSkin",   u"CarFactoryPage.KSkin",    u"CanBusKeyPage.KSkin",   u"AirCtrlLang.lng",
    u"CarComfortSetLang.lng",  u"CarRearYushua.lng",       u"CarLightSysLang.lng",   u"OriCarSetLang.lng",
    u"CarAssistSys.lng",       u"ParkAlarmLang.lng",       u"DriverSelfSetLang.lng", u"ZuheyibiaoLang.lng",
    u"CarFactoryLang.lng",
};

// Support bits with the given bits set.
inline CARSETSUBPAGEFUNS Support(std::initializer_list<UINT> bits) { return Bits(bits); }
// Support bits 0 to n - 1.
inline CARSETSUBPAGEFUNS FirstBits(UINT n) {
    CARSETSUBPAGEFUNS funs = {};
    for (UINT k = 0; k < n; ++k) funs.byFuns[k / 8] |= static_cast<BYTE>(1u << (k % 8));
    return funs;
}

class SettingTest : public VehicleTest {
protected:
    explicit SettingTest(std::vector<std::u16string> ctrlLibraries = {u"CoreWidgets.dll"})
        : VehicleTest(std::move(ctrlLibraries)) {}

    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(kSettingFiles)); }

    // The plug-in (or its fixture variant) shown with a sub page; the page.
    CKVTPage* Show(UINT subPage, bool fixture = false) {
        m_kit.AddParser<CKVTCanBusSetDouble>();
        m_root = m_kit.Load(fixture ? u"VehicleSetupPlusFixture.dll" : u"VehicleSetupPlus.dll", subPage);
        m_page = m_root ? Sub() : nullptr;
        return m_page;
    }

    // An item as the parser sends it: to every registered page (the root
    // hands it to its sub page as well).
    template <class T>
    void Deliver(UINT code, const T& record) {
        for (CKVTCanBusSetDouble* parser : Doubles())
            parser->SendEvent(WM_KVTCANBUSSETINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    // Only through the root's forwarding, or only to the page itself.
    template <class T>
    void ToRoot(UINT code, const T& record) {
        m_root->WindowProc(WM_KVTCANBUSSETINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    template <class T>
    void ToPage(UINT code, const T& record) {
        m_page->WindowProc(WM_KVTCANBUSSETINFO, code, reinterpret_cast<LPARAM>(&record));
    }
    void Command(UINT ctrl) { m_root->DefWindowProcW(WM_COMMAND, ctrl, 0); }

    IKVTCtrlBase* Ctrl(UINT id) { return m_page ? m_page->GetCtrl(id) : nullptr; }
    bool Visible(UINT id) { return ::Visible(Ctrl(id)); }
    bool Enabled(UINT id) { return ::Enabled(Ctrl(id)); }
    Box BoxOf(UINT id) { return ::BoxOf(Ctrl(id)); }
    std::u16string Text(UINT id) { return CKVTPageKit::TextOf(Ctrl(id)); }
    // What a control of the test control library was told, in order.
    std::vector<std::string> Calls(UINT id) {
        const TestCtrlRecord* record = TestRecordOf(Ctrl(id));
        return record ? record->calls : std::vector<std::string>{};
    }
    bool Called(UINT id, const std::string& call) {
        std::vector<std::string> calls = Calls(id);
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // A text of a built language file.
    std::u16string LangText(LPCWSTR file, int index) { return m_page ? m_page->GetLanguageFileText(file, index) : u""; }

    // The labels shown, in screen order (top first).
    std::vector<UINT> ShownLabels(const std::vector<UINT>& labels) {
        std::vector<std::pair<LONG, UINT>> shown;
        for (UINT id : labels)
            if (Visible(id)) shown.emplace_back(BoxOf(id).y, id);
        std::sort(shown.begin(), shown.end());
        std::vector<UINT> ids;
        for (const auto& s : shown) ids.push_back(s.second);
        return ids;
    }

    CKVTPage* m_page = nullptr;
};

// Slot s of a tab: label, minus, value and plus places.
inline Box LabelSlot(int s) { return {179, 74 + 83 * s, 200, 75}; }
inline Box MinusSlot(int s) { return {400, 84 + 83 * s, 85, 55}; }
inline Box ValueSlot(int s) { return {485, 84 + 83 * s, 147, 55}; }
inline Box PlusSlot(int s) { return {632, 84 + 83 * s, 85, 55}; }

}  // namespace vehicletest
