// The tip kinds' handlers of the parser reports the dispatcher routes
// (VehicleAlertView.cpp: which report, when, and when it is redrawn). Each
// tells whether it handled the report. Until the kinds fill their tips, each
// takes the report as it comes: handled where the dispatcher has already
// checked that its tip is shown, otherwise not.
#include "VehicleAlertView.h"

bool CKVTVehicleAlertView::OnAirSystemInfo(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnDoorInfo(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnVolStyleInfo(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnTireTipInfo(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnGasStationInfo(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnMcuCtrolText(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnWarningTipInfo(LPARAM) { return false; }
bool CKVTVehicleAlertView::OnOilInfo(LPARAM) { return false; }
bool CKVTVehicleAlertView::OnOilTime(LPARAM) { return false; }
bool CKVTVehicleAlertView::OnOilShow(LPARAM) { return true; }
bool CKVTVehicleAlertView::OnCarBtVolume(LPARAM) { return false; }
bool CKVTVehicleAlertView::OnSyncTipInfo(LPARAM) { return true; }
