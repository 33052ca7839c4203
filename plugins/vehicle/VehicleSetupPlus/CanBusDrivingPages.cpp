// The driving pages with bodies of their own: speed warning (sub page 20, an
// overall switch and five items of state and number) and driving data (sub
// page 33, three tabs of up to five values; the car chooses the tab shown).
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "CanBusInfoPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTRect.h"
#include "KVTString.h"

namespace {

const canbus::InfoPage kSpeedPage{0xC109, u"SpeedDriverPage.KSkin", u"CarSpeed.xml", u"CarConSys.lng",
                                  WPARAM_CANBUS_SPEEDFUNS, WPARAM_CANBUS_SPEEDINFO};
constexpr UINT kSpeedSwitch = 0xC1E5;
constexpr UINT kSpeedItems = 0xC1E7;  // item i: 0xC1E7 + i
constexpr int kSpeedItemCount = 5;

const canbus::InfoPage kDriverDataPage{0xC12F, u"DriverDataPage.KSkin", u"CarDriverDataPage.Xml",
                                       u"CarDriverData.lng", WPARAM_CANBUS_DRIVERDATAFUNS,
                                       WPARAM_CANBUS_DRIVERDATAINFO};
constexpr int kTabs = 3;
constexpr UINT kTabButtons = 0xCB51;  // tab t: 0xCB51 + t
// Item j (1-5) of tab t.
constexpr UINT DataItem(int t, int j) { return 0xCB53 + 5 * t + j; }
// The order the items of a tab take their slots; item 2 keeps its layout place.
constexpr int kItemOrder[] = {3, 5, 4, 1, 2};
constexpr int kItemInPlace = 2;
// The four slots: two columns of two.
constexpr POINT kDataSlots[] = {{226, 162}, {587, 162}, {226, 193}, {587, 193}};
constexpr int kDataSlotWidth = 167, kDataSlotHeight = 31;

// The units' texts of "CarDriverData.lng" by the record's unit bytes.
const std::vector<int> kUnitA = {5, 6, 21};
const std::vector<int> kUnitB = {7, 8, 22, 23};
const std::vector<int> kTimeUnit = {4, 3};  // time form 0: two fields; 1: plain
const std::vector<int> kConsumptionUnit = {13, 14, 15, 16, 17};

}  // namespace

// ---- Speed warning (sub page 20).

class CKVTCarSpeedDriverPage : public CKVTCanBusInfoPage {
public:
    CKVTCarSpeedDriverPage() : CKVTCanBusInfoPage(kSpeedPage) {}

protected:
    void OnValues(const BYTE* pRecord) override {
        CARDRIVERASSPEED speed;
        std::memcpy(&speed, pRecord, sizeof(speed));
        OnSpeedDriverInfo(speed);
    }

private:
    void OnSpeedDriverInfo(const CARDRIVERASSPEED& speed) {
        const int nSwitch = speed.byOn ? 0 : 1;
        kvtpage::SetCtrlImages(*this, kSpeedSwitch, {nSwitch, nSwitch});
        for (int i = 0; i < kSpeedItemCount; ++i) {
            CKVTString number;
            number.Format(u"%d", speed.byItemNumber[i]);
            kvtpage::SetCtrlWindowText(*this, kSpeedItems + i, number.GetBuffer());
        }
        for (int i = 0; i < kSpeedItemCount; ++i)
            kvtpage::SetCtrlImages(*this, kSpeedItems + i, {3 * i + (speed.byItemOn[i] ? 3 : 4), 3 * i + 2});
    }
};

KVT_CANBUS_SUBPAGE(20, CKVTCarSpeedDriverPage)

// ---- Driving data (sub page 33).

class CKVTDriverDataPage : public CKVTCanBusInfoPage {
public:
    CKVTDriverDataPage() : CKVTCanBusInfoPage(kDriverDataPage) {}

    // Byte t of the support bits: tab t (bit 0) and its items 1-5 (bits 1-5).
    // A tab's items are listed in their slot order, those missing hidden;
    // then placed, and the current tab shown again.
    void InitSubPageFuns(const CARSETSUBPAGEFUNS& funs) {
        for (int t = 0; t < kTabs; ++t) {
            m_vecTabItems[t].clear();
            const BYTE byTab = funs.byFuns[t];
            const bool bTab = byTab & 1;
            ShowCtrlById(kTabButtons + t, bTab);
            for (int j : kItemOrder) {
                if (bTab && (byTab >> j & 1))
                    m_vecTabItems[t].push_back(DataItem(t, j));
                else
                    ShowCtrlById(DataItem(t, j), FALSE);
            }
        }
        MoveSubCtrlFuns();
        TurnCurTab(m_nCurTab);
    }

    // Each tab's items in its slots in list order, item 2 left in place; a
    // missing item still takes its slot.
    void MoveSubCtrlFuns() {
        for (size_t s = 0; s < std::size(kDataSlots); ++s)
            SetRectXYWH(&m_rcSlot[s], kDataSlots[s].x, kDataSlots[s].y, kDataSlotWidth, kDataSlotHeight);
        for (int t = 0; t < kTabs; ++t) {
            size_t s = 0;
            for (UINT uItem : m_vecTabItems[t]) {
                if (uItem == DataItem(t, kItemInPlace)) continue;
                if (s < std::size(kDataSlots))
                    kvtpage::WithCtrl(*this, uItem, [&](IKVTCtrlBase& c) { c.MoveWindow(&m_rcSlot[s]); });
                ++s;
            }
        }
    }

    // The tab's items shown, the others' hidden; every tab button but its own
    // enabled (a tab above 2: every button, no item).
    void TurnCurTab(int nTab) {
        m_nCurTab = nTab;
        for (int t = 0; t < kTabs; ++t) kvtpage::EnableCtrl(*this, kTabButtons + t, t != nTab);
        for (int t = 0; t < kTabs; ++t)
            for (UINT uItem : m_vecTabItems[t]) ShowCtrlById(uItem, t == nTab);
    }

protected:
    void OnSupport(const CARSETSUBPAGEFUNS& funs) override { InitSubPageFuns(funs); }

    void OnValues(const BYTE* pRecord) override {
        CARDRIVERDATAINFO info;
        std::memcpy(&info, pRecord, sizeof(info));
        const std::u16string unitA = Unit(kUnitA, info.byUnitA);
        const std::u16string unitB = Unit(kUnitB, info.byUnitB);
        const std::u16string timeUnit = Unit(kTimeUnit, info.byTimeForm);
        const std::u16string consumptionUnit = Unit(kConsumptionUnit, info.byConsumptionUnit);
        for (int t = 0; t < kTabs; ++t) {
            const CARDRIVERDATATAB& tab = info.tabs[t];
            CKVTString text;
            const float fConsumption = static_cast<float>(tab.nConsumption * 0.1);
            text.Format(u"%0.2f %s", static_cast<double>(fConsumption), consumptionUnit.c_str());
            kvtpage::SetCtrlWindowText(*this, DataItem(t, 1), text.GetBuffer());
            text.Format(u"%d %s", tab.nCounter2, unitA.c_str());
            kvtpage::SetCtrlWindowText(*this, DataItem(t, 2), text.GetBuffer());
            text.Format(u"%d %s", tab.nCounter3, unitA.c_str());
            kvtpage::SetCtrlWindowText(*this, DataItem(t, 3), text.GetBuffer());
            if (info.byTimeForm == 0)
                text.Format(u"%02d:%02d %s", tab.nTime / 60, tab.nTime % 60, timeUnit.c_str());
            else
                text.Format(u"%d %s", tab.nTime, timeUnit.c_str());
            kvtpage::SetCtrlWindowText(*this, DataItem(t, 4), text.GetBuffer());
            text.Format(u"%d %s", tab.nCounter5, unitB.c_str());
            kvtpage::SetCtrlWindowText(*this, DataItem(t, 5), text.GetBuffer());
        }
        if (info.byTab != m_nCurTab) TurnCurTab(info.byTab);
    }

private:
    // Text texts[value] of the page's file; empty beyond them.
    std::u16string Unit(const std::vector<int>& texts, BYTE byValue) {
        return byValue < texts.size() ? GetLanguageFileText(m_info.lpszLanguage, texts[byValue]) : u"";
    }

    RECT m_rcSlot[6] = {};
    std::vector<UINT> m_vecTabItems[kTabs];
    int m_nCurTab = 0;
};

KVT_CANBUS_SUBPAGE(33, CKVTDriverDataPage)
