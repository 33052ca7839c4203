// What the record and information page tests share: the plug-in shown with
// one of these pages, their built files installed, and a list control's
// rows read back.
#pragma once

#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTListItem.h"
#include "SettingTestKit.h"

namespace vehicletest {

// The files the record and information pages read, as the build made them.
inline const std::vector<std::u16string> kInfoPageFiles = {
    u"CarWarnRec.xml", u"CarStateInfo.xml", u"CanBusRecPage.KSkin", u"WarningRec.lng", u"StateRec.lng",
    u"WarningRec0.lng", u"WarningRec1.lng", u"StateRec0.lng", u"StateRec1.lng", u"CarStateInfoRec0.lng",
    u"CarStateInfoRec1.lng", u"CarComfotInfoRec0.lng", u"CarComfotInfoRec1.lng", u"CanBusCarStatePage.Xml",
    u"CanBusCarStatePage.KSkin", u"CarComfortElectPage.Xml", u"CarComfortElectPage.KSkin", u"OilInfoPage.Xml",
    u"CanBusOilInfo.KSkin", u"CheckOilPage.Xml", u"CarCheckOilPage.KSkin",
    u"CanBusTirePage.Xml", u"CanBusTirePage.KSkin", u"TireTipLang.lng", u"CanBusLuntaiViewPage.Xml",
    u"CanBusLunTaiViewPage.KSkin", u"LuntaiViewLang.lng",
};

// A message bitmap with the given message numbers set.
template <class Record>
Record Messages(std::initializer_list<int> numbers, BYTE byTableIndex = 0) {
    Record rec = {};
    rec.byTableIndex = byTableIndex;
    for (int n : numbers) rec.byBitmap[n / 8] |= static_cast<BYTE>(1u << (n % 8));
    return rec;
}
// Messages first to first + count - 1.
template <class Record>
Record MessageRange(int first, int count, BYTE byTableIndex = 0) {
    Record rec = {};
    rec.byTableIndex = byTableIndex;
    for (int n = first; n < first + count; ++n) rec.byBitmap[n / 8] |= static_cast<BYTE>(1u << (n % 8));
    return rec;
}

class InfoPageTest : public SettingTest {
protected:
    explicit InfoPageTest(std::vector<std::u16string> ctrlLibraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : SettingTest(std::move(ctrlLibraries)) {}

    // The plug-in shown with a sub page the first time, then the root
    // switched to it; the page.
    CKVTPage* Open(UINT subPage) {
        if (!m_root) return Show(subPage);
        m_root->SwitchSubPage(subPage);
        m_page = Sub();
        return m_page;
    }

    void SetUp() override {
        SettingTest::SetUp();
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles(kInfoPageFiles));
    }

    // The texts of a list control's rows, in order.
    std::vector<std::u16string> Rows(UINT list) {
        std::vector<std::u16string> rows;
        IKVTCtrlBase* ctrl = Ctrl(list);
        if (!ctrl) return rows;
        int count = 0;
        ctrl->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&count), 0);
        for (int row = 0; row < count; ++row) {
            CKVTListItem item(row, 0, nullptr);
            ctrl->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            rows.emplace_back(item.pszText ? item.pszText : u"");
        }
        return rows;
    }
    // The first row a list shows.
    int Top(UINT list) {
        int top = -1;
        if (IKVTCtrlBase* ctrl = Ctrl(list)) ctrl->BaseMsgEx(LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&top), 0);
        return top;
    }
    // The texts of messages as the shipped numbered file of a table names
    // them ("WarningRec" and table 1: "WarningRec1.lng"; a page shown).
    std::vector<std::u16string> RecTexts(const std::u16string& pattern, std::initializer_list<int> numbers,
                                         int table = 0) {
        const std::u16string file = pattern + (table ? u"1.lng" : u"0.lng");
        std::vector<std::u16string> texts;
        for (int n : numbers) texts.push_back(LangText(file.c_str(), n));
        return texts;
    }
    std::u16string RecText(const std::u16string& pattern, int n, int table = 0) {
        return RecTexts(pattern, {n}, table).front();
    }
    // The scroll bar a list is bound to, or null.
    IKVTCtrlBase* ScrollBarOf(UINT list) {
        IKVTCtrlBase* bar = nullptr;
        if (IKVTCtrlBase* ctrl = Ctrl(list)) ctrl->BaseMsgEx(LSTCMD_GETSCROLLBAR, reinterpret_cast<WPARAM>(&bar), 0);
        return bar;
    }
};

}  // namespace vehicletest
