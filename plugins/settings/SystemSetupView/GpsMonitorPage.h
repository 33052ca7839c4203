// The GPS monitor page (sub page 6): the receiver's monitor text in a
// scrolling box and four labelled values, all of one settings parser record
// (WPARAM_SETTING_GPSMONITOR), and a reset button with a six-step progress
// bar over an overlay picture. The receiver itself is the host's
// (IProcessor): 800 ms after its controls are made the page asks the GPS
// port's state and, when it is free, starts the host's baud scan, once in
// the plug-in's life; it reports each display update and asks for the reset.
#pragma once

#include "KVTCommRecords.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SETTING_MONITORBACK = 1737,
    IDC_SETTING_MONITORVALUE1 = 1738,  // values 1-4: 1738-1741
    IDC_SETTING_MONITORBTNRESET = 1742,
    IDC_SETTING_MONITORTEXT = 1743,
    IDC_SETTING_MONITOROVERLAY = 1744,
    IDC_SETTING_MONITORPROGRESS = 1745,
};
#define SETTING_MONITOR_SKIN u"SettingMonitor.KSkin"
// The page's title: text 10 of the launcher's texts ("Settings").
#define SETTING_MONITOR_TITLE_LANGUAGE u"LauncherLang.lng"
#define SETTING_MONITOR_TITLE_TEXT 10
// The captions of values 1-4: texts 4-7 of "SettingLang.lng".
#define SETTING_MONITOR_CAPTION_TEXT 4
#define SETTING_MONITOR_VALUES 4
// The baud scan's delay after the controls are made, the reset's tick and
// the steps the progress runs through (1, then one a tick up to 7).
#define GPS_SCAN_DELAY_MS 800
#define GPS_RESET_TICK_MS 400
#define GPS_RESET_LAST_STEP 7
// The GPS port the page asks about.
#define GPS_MONITOR_PORT 2

class CKVTGpsMonitorPage : public CKVTSettingSubPage {
public:
    // Kills the page's timers.
    ~CKVTGpsMonitorPage() override;

    // The title when shown, then the framework's.
    BOOL ShowPage(BOOL bShow) override;
    // The value captions, then the framework's.
    BOOL InitLanguage() override;
    // The reset button's release (WM_COMMAND) starts a reset; then the base's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The controls, and the baud scan's timer started.
    BOOL CreateCtrls() override;
    // The monitor record (a null one is ignored); 0.
    LRESULT OnSettingInfo(UINT uCode, LPARAM lParam) override;

private:
    // The record's texts, each read within its bound.
    struct MonitorTexts {
        std::u16string monitor;
        std::u16string values[SETTING_MONITOR_VALUES];
    };
    // Shows the texts (without IProcessor the record is dropped).
    void UpdateDisplay(const MonitorTexts& texts);
    // Starts the host's baud scan when the port is free and none was started.
    void ScanBaud();
    // Starts a reset: the button disabled, the captions back, the progress shown.
    void StartReset();
    // One reset tick: the progress a step on, the end at the last.
    void ResetProgress();
    // The captions without values on 1738-1741.
    void ShowCaptions();
    // (Re)starts one of the page's timers.
    void StartTimer(UINT_PTR& uTimer, UINT uElapse);
    // The scan timer (one shot): the baud scan; the reset timer: a reset
    // tick; another id: nothing.
    void OnMonitorTimer(UINT_PTR idEvent);

    UINT_PTR m_uScanTimer = 0;   // the one-shot baud scan timer; 0 none
    UINT_PTR m_uResetTimer = 0;  // the reset progress timer; 0 none
    int m_nResetStep = 0;        // 0 idle, 1-7 resetting
    // What the baud scan is handed: the key colour, four colours, the monitor's rectangle.
    COLORREF m_crMonitorKey = 0xFF00FF;
    COLORREF m_crMonitor[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    RECT m_rcMonitor = {449, 72, 788, 337};
};
