// The six sub page classes of the older vehicle page set, each derived from
// the plug-in's CKVTCanBusBassPage through the sub pages' outline.
#pragma once

#include <initializer_list>
#include <vector>

#include "KVTCommRecords.h"
#include "LegacySubPages.h"

// Climate (sub pages 1 and 2): the AC state, temperature 1, the fan's level
// bar and two mode icons (code 2), the temperature unit (code 5).
class CKVTCanBusAirInfoPage : public CKVTCanBusSubPage {
public:
    CKVTCanBusAirInfoPage();
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnAirInfo(const AIRSYSTEMSTU& air);

protected:
    // The level bar only displays; the unit stands beside the temperature.
    void OnInit() override;
};

// Fuel and trip (sub page 3): eight values and the trip memory (code 20),
// the distance and consumption units (codes 3, 4).
class CKVTCanBusOilInfoPage : public CKVTCanBusSubPage {
public:
    CKVTCanBusOilInfoPage();
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnOilInfo(const CAROILROADLICHENGINFO& info);

private:
    void ShowInt(UINT uCtrl, int nValue);
    void ShowFloat(UINT uCtrl, float fValue);
};

// The car key (sub page 5): a picture page, no data.
class CKVTCanBusCarKeyPage : public CKVTCanBusSubPage {
public:
    CKVTCanBusCarKeyPage();
};

// The control-system settings (sub page 4): the units and a settings record
// (codes 3, 4, 5, 248) on five tapes turned with previous and next.
class CKVTCanBusConSysPage : public CKVTCanBusSubPage {
public:
    CKVTCanBusConSysPage();
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // The tapes' controls gathered, the indicator's range set.
    void InitCarSetCtrls();
    // Appends a control the layout made to a tape.
    void AddCtrlToTapes(UINT nCtrlId, int nTape);
    // Tape nTape shown, the others hidden; previous and next enabled where
    // there is a tape to turn to.
    void ShowFunTape(int nTape);
    // The record shown field by field.
    void OnC4CarInfo(QORC4CARSETINFO info);

protected:
    void OnInit() override;

private:
    struct TapeCtrl {
        IKVTCtrlBase* pCtrl;
        int nTape;
    };
    // Check state 1 on the control of the choice (1-based among ids), 0 on the others.
    void CheckOneOf(std::initializer_list<UINT> ids, int nChoice);

    std::vector<TapeCtrl> m_vecTapeCtrls;
    int m_nTapeCount = 0;
    int m_nCurTape = 0;
};

// The warning (sub page 6) and state (7) record lists: a row per active
// record of the bitmap (codes 245, 246), paged with two buttons and a scroll
// bar.
class CKVTCanBusRecListPage : public CKVTCanBusSubPage {
public:
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The list set to the record's rows.
    void UpdateRecList(const STRUCT_CARINFOREC& rec);

    // The page's code, list controls and how its bitmap reads (the text
    // numbers of its active records).
    struct RecList {
        UINT uCode;
        UINT uList, uUp, uDown, uBar;
        std::vector<int> (*pfnRecords)(const STRUCT_CARINFOREC& rec);
    };

protected:
    CKVTCanBusRecListPage(const legacy::SubPageDesc& desc, const RecList& list)
        : CKVTCanBusSubPage(desc), m_list(list) {}
    void OnInit() override;

private:
    const RecList& m_list;
};

class CKVTCanBusWarnRecPage : public CKVTCanBusRecListPage {
public:
    CKVTCanBusWarnRecPage();
};

class CKVTCanBusStateInfoPage : public CKVTCanBusRecListPage {
public:
    CKVTCanBusStateInfoPage();
};
