// The date and time page (sub page 7): five spin lists (year, month, day,
// hour, minute) with an arrow above and below each, four switches (the first
// the 24-hour display) and the time-zone row. Every step of a list sends the
// date and time to the settings parser (TIMESETINFO); the host's date and
// time (item 6) are shown in the lists. The switches are settings parser
// keys; the parser reports their states back.
//
// The zone row shows the chosen zone's name between two arrows; the names
// and the current one come from the host (IProcessor). An arrow moves to the
// nearest zone of another name; one second after the last press the host
// changes the zone, the lists show the local time it gives, and the date and
// time and the zone's place in a table of UTC offsets go to the parser. A
// change still waiting when the page goes is made by its destructor.
#pragma once

#include <string>

#include "KVTHostInterfaces.h"
#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SETTING_TIMEDAYUP = 1624,
    IDC_SETTING_TIMEDAYDOWN = 1625,
    IDC_SETTING_TIMEDAYLIST = 1626,
    IDC_SETTING_TIMEMONTHUP = 1627,
    IDC_SETTING_TIMEMONTHDOWN = 1628,
    IDC_SETTING_TIMEMONTHLIST = 1629,
    IDC_SETTING_TIMEYEARUP = 1630,
    IDC_SETTING_TIMEYEARDOWN = 1631,
    IDC_SETTING_TIMEYEARLIST = 1632,
    IDC_SETTING_TIMEHOURUP = 1633,
    IDC_SETTING_TIMEHOURDOWN = 1634,
    IDC_SETTING_TIMEHOURLIST = 1635,
    IDC_SETTING_TIMEMINUTEUP = 1636,
    IDC_SETTING_TIMEMINUTEDOWN = 1637,
    IDC_SETTING_TIMEMINUTELIST = 1638,
    IDC_SETTING_TIMESWITCH1 = 1642,  // 24-hour display
    IDC_SETTING_TIMESWITCH2 = 1643,
    IDC_SETTING_TIMESWITCH3 = 1644,
    IDC_SETTING_TIMEBTNTIMEZONELEFT = 1645,
    IDC_SETTING_TIMEBTNTIMEZONERIGHT = 1646,
    IDC_SETTING_TIMEZONELIST = 1647,  // the zone names, never shown
    IDC_SETTING_TIMEDATEBACK = 1648,
    IDC_SETTING_TIMETIMEBACK = 1882,
    IDC_SETTING_TIMESWITCH4 = 1898,
    IDC_SETTING_TIMEZONEBACK = 1906,
    IDC_SETTING_TIMEZONELABLE = 1907,
};
#define SETTING_TIME_SKIN u"SettingTime.KSkin"
// The zone change's window-less timer: its id asked for and its delay.
#define TIMEZONE_TIMER_ID 500
#define TIMEZONE_TIMER_MS 1000

class CKVTTimeSetPage : public CKVTSettingSubPage {
public:
    // A zone change still waiting is made first.
    ~CKVTTimeSetPage() override;

    // The page's files; the base's (the controls come from CreateCtrls);
    // the host's date and time and the switch states are asked.
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    // The host's date and time (item 6) to the lists; settings items to
    // OnSettingInfo. 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The arrows (WM_COMMAND); then the key routing of the switches.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateCtrls() override;
    // The switch states, the 24-hour display and the switch row's layout.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

    // The days of a month (30 for a month outside 1-12).
    static int Monthdays(int nYear, int nMonth);

private:
    // The lists' date and time to the settings parser.
    void NotfyMcuTimeChange();
    // A date and time shown in the lists (a value a list has no entry for
    // leaves it).
    void TimeShowChange(const SYSTEMTIME& st);
    // The lists' date and time (seconds 0).
    SYSTEMTIME ListTime();
    // A list's selected entry as a number (year, month, day, minute); 0
    // without the list.
    int ListNumber(UINT uListID);
    // A list's selected position; 0 without the list.
    int ListPosition(UINT uListID);
    // The hour list's 24 entries in the display form of m_b24Hour.
    void FillHours();
    // An arrow of a date or time list.
    void StepList(UINT uArrowID);
    // An arrow of the zone row: the nearest zone of another name, and the
    // timer (re)started.
    void StepZone(bool bNext);
    // The chosen zone made the host's; the lists show the time it gives.
    void ApplyZone();
    // The zone's place in the UTC offset table to the settings parser;
    // nothing for a name of no place.
    void SendTimeZoneToMcu(const std::u16string& name);
    // The switch row laid out for four switches or three.
    void LayOutSwitches(bool bFour);
    // The zone timer: the zone applied (another id: nothing).
    void OnZoneTimer(UINT_PTR idEvent);

    KVTTextList m_vtZoneNames;      // the host's, in its order
    std::u16string m_strCurZone;    // the zone in force, as the host names it
    int m_b24Hour = 1;
    UINT_PTR m_uZoneTimer = 0;      // the zone change's timer; 0 none
};
