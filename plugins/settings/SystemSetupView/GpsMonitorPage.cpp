/*
 * Shows what the GPS receiver reports and lets the user reset it. CreateCtrls makes the controls
 * from one table and starts a one-shot timer that leads to ScanBaud. Parser records enter through
 * OnSettingInfo, which copies their strings and passes them to UpdateDisplay. A touch on the reset
 * button runs StartReset, and a repeating timer then drives ResetProgress until its last step puts
 * the page at rest. Both timers end in OnMonitorTimer, which tells them apart by the ids in
 * m_uScanTimer and m_uResetTimer, so a field must be 0 when its timer is gone.
 */
#include "GpsMonitorPage.h"

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "SetMenuView.h"
#include "SettingPages.h"
#include "SettingRows.h"

using kvtpage::CtrlRow;

namespace {

// The texts' font: Tahoma 22, weight 400.
const LONG kFontHeight = 22, kFontWeight = 400;
// The monitor text's timing value.
const WPARAM kMonitorTextStep = 1000;
// The progress slider's range.
const LPARAM kProgressMax = 6;

CtrlRow Value(UINT uID, int x, int y) {
    return CtrlRow{uID, &CLSID_KVTLable, x, y, 180, 36, {}}.Font(kFontHeight, kFontWeight).Format(KVT_TEXT_LEFT);
}

// In the order made. The values' rows and the reset button lie between the
// monitor area and the status bar's shortcut row (y 414).
const CtrlRow kMonitorRows[] = {
    {IDC_SETTING_MONITORBACK, &CLSID_KVTPicture, 206, 68, 590, 346, {2}},
    Value(IDC_SETTING_MONITORVALUE1, 225, 340),
    Value(IDC_SETTING_MONITORVALUE1 + 1, 425, 340),
    Value(IDC_SETTING_MONITORVALUE1 + 2, 225, 376),
    Value(IDC_SETTING_MONITORVALUE1 + 3, 425, 376),
    {IDC_SETTING_MONITORBTNRESET, &CLSID_KVTButton, 668, 340, 92, 72, {1, 0, 1, 0}},
    CtrlRow{IDC_SETTING_MONITORTEXT, &CLSID_KVTScrollLable, 227, 72, 215, 263, {}}
        .Font(kFontHeight, kFontWeight)
        .Cmd(LBLCMD_MARQUEESTEP, kMonitorTextStep),
    CtrlRow{IDC_SETTING_MONITOROVERLAY, &CLSID_KVTPicture, 200, 65, 600, 415, {3}}.Hidden(),
    CtrlRow{IDC_SETTING_MONITORPROGRESS, &CLSID_KVTSlider, 290, 245, 420, 55, {4, 5}}
        .Cmd(SLDCMD_SETSTYLE, 0, 0)
        .Cmd(SLDCMD_SETRANGE, 0, kProgressMax)
        .Hidden(),
};

}  // namespace

// The timers belong to the thread and to no window, so a closing window does not end them. One
// left running would call back for a page that is gone.
CKVTGpsMonitorPage::~CKVTGpsMonitorPage() {
    if (m_uScanTimer) KillTimer(nullptr, m_uScanTimer);
    if (m_uResetTimer) KillTimer(nullptr, m_uResetTimer);
}

BOOL CKVTGpsMonitorPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_MONITOR_TITLE_LANGUAGE, SETTING_MONITOR_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

BOOL CKVTGpsMonitorPage::InitLanguage() {
    ShowCaptions();
    return CKVTSettingBase::InitLanguage();
}

void CKVTGpsMonitorPage::ShowCaptions() {
    for (int i = 0; i < SETTING_MONITOR_VALUES; ++i)
        SetCtrlText(SETTING_LANGUAGE, IDC_SETTING_MONITORVALUE1 + i, SETTING_MONITOR_CAPTION_TEXT + i);
}

BOOL CKVTGpsMonitorPage::CreateCtrls() {
    CKVTSettingBase::CreateCtrls();
    HighLightOneBtn(IDC_SETMENU_GPS);
    // The rows carry image numbers but no skin file, so the page's skin is set before they are
    // made.
    SetSkinPath(SETTING_MONITOR_SKIN);
    kvtpage::MakeCtrls(*this, kMonitorRows);
    StartTimer(m_uScanTimer, GPS_SCAN_DELAY_MS);
    return TRUE;
}

LRESULT CKVTGpsMonitorPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && wParam == IDC_SETTING_MONITORBTNRESET) StartReset();
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTGpsMonitorPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    if (uCode == WPARAM_SETTING_GPSMONITOR && lParam) {
        // The parser's strings are read at once, each within its bound.
        const stGpsMonDatas& record = *reinterpret_cast<const stGpsMonDatas*>(lParam);
        MonitorTexts texts;
        texts.monitor = ReadBoundedText(record.strMonitor.GetBuffer());
        for (int i = 0; i < SETTING_MONITOR_VALUES; ++i) texts.values[i] = ReadBoundedText(record.strValue[i].GetBuffer());
        UpdateDisplay(texts);
    }
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}

void CKVTGpsMonitorPage::UpdateDisplay(const MonitorTexts& texts) {
    if (!m_spProcessor) return;
    kvtpage::WithCtrl(*this, IDC_SETTING_MONITORTEXT, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(SCRLBLCMD_APPEND, reinterpret_cast<WPARAM>(texts.monitor.c_str()), 0);
        c.SetWindowText(texts.monitor.c_str());
    });
    m_spProcessor->GpsDisplayUpdated();
    for (int i = 0; i < SETTING_MONITOR_VALUES; ++i) {
        // The line is built anew from caption and value, so an old value never stays in it. For i
        // = 2 it is text 6 plus the third value, on control 1740.
        const std::u16string text =
            GetLanguageFileText(SETTING_LANGUAGE, SETTING_MONITOR_CAPTION_TEXT + i) + texts.values[i];
        kvtpage::SetCtrlWindowText(*this, IDC_SETTING_MONITORVALUE1 + i, text.c_str());
    }
}

void CKVTGpsMonitorPage::ScanBaud() {
    // A port state other than 0 blocks the scan and leaves the flag unset, so a page made later
    // can try again. Once set, the flag outlives this page and stops a second scan.
    if (!m_spProcessor || m_spProcessor->GetGpsPortState(GPS_MONITOR_PORT) || Life().bGpsScanStarted) return;
    m_spProcessor->StartGpsBaudScan(m_hWndParent, m_crMonitorKey, m_crMonitor[0], m_crMonitor[1], m_crMonitor[2],
                                    m_crMonitor[3], m_rcMonitor);
    Life().bGpsScanStarted = true;
}

void CKVTGpsMonitorPage::StartReset() {
    // Disabled first, so that no second touch starts another reset while this one runs.
    // ResetProgress enables it again at its end.
    kvtpage::EnableCtrl(*this, IDC_SETTING_MONITORBTNRESET, false);
    ShowCaptions();
    // Without the host's services the button stays disabled until the page is made anew.
    if (!m_spProcessor) return;
    m_nResetStep = 1;
    kvtpage::WithCtrl(*this, IDC_SETTING_MONITORPROGRESS, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_SETPOSNOW, static_cast<WPARAM>(m_nResetStep), 0);
        c.ShowWindow(SW_SHOW);
    });
    kvtpage::ShowCtrl(*this, IDC_SETTING_MONITOROVERLAY, true);
    // Paints at once what is pending, so the overlay is drawn before the host is asked for the
    // reset.
    UpdateWindow(m_hWndParent);
    m_spProcessor->ResetGpsMonitor();
    StartTimer(m_uResetTimer, GPS_RESET_TICK_MS);
}

void CKVTGpsMonitorPage::ResetProgress() {
    // StartReset set step 1, so six ticks lead to step 7. At 400 ms a tick the progress lasts
    // about 2.4 seconds.
    ++m_nResetStep;
    kvtpage::SendCtrlCmd(*this, IDC_SETTING_MONITORPROGRESS, SLDCMD_SETPOSNOW, static_cast<WPARAM>(m_nResetStep));
    if (m_nResetStep < GPS_RESET_LAST_STEP) return;
    m_nResetStep = 0;
    KillTimer(nullptr, m_uResetTimer);
    // With the id cleared, a late tick of the killed timer matches nothing in OnMonitorTimer.
    m_uResetTimer = 0;
    kvtpage::ShowCtrl(*this, IDC_SETTING_MONITORPROGRESS, false);
    kvtpage::ShowCtrl(*this, IDC_SETTING_MONITOROVERLAY, false);
    kvtpage::EnableCtrl(*this, IDC_SETTING_MONITORBTNRESET, true);
}

void CKVTGpsMonitorPage::StartTimer(UINT_PTR& uTimer, UINT uElapse) {
    // Without a window SetTimer ignores the id passed and makes a new timer each time. The old one
    // must therefore be killed here, or it would run on with its id lost.
    if (uTimer) KillTimer(nullptr, uTimer);
    uTimer = SetTimer(nullptr, 0, uElapse,
                      kvtpage::PageTimerProc<s_settingPage<CKVTGpsMonitorPage>, &CKVTGpsMonitorPage::OnMonitorTimer>);
}

void CKVTGpsMonitorPage::OnMonitorTimer(UINT_PTR idEvent) {
    // Both fields are 0 at rest, so an id of 0 would match a timer that does not run.
    if (!idEvent) return;
    if (idEvent == m_uScanTimer) {
        ScanBaud();
        // A timer repeats until it is killed. This page asks for the scan just once, even when
        // ScanBaud found the port busy.
        KillTimer(nullptr, idEvent);
        m_uScanTimer = 0;
    } else if (idEvent == m_uResetTimer) {
        ResetProgress();
    }
}
