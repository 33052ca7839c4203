// Items of the host's communication object (WM_KVTCOMMINFO): the table that
// declares each item's kind and size (codes and records: KVTCommRecords.h).
#pragma once

#include "KVTCommRecords.h"
#include "KVTItems.h"

inline constexpr KVTItemDecl kCommItemDecls[] = {
    {WPARAM_COMM_READY, KVTItemKind::Value, 0, "ready"},
    {WPARAM_COMM_DATETIME, KVTItemKind::Record, sizeof(DATETIMEINFO), "date and time"},
    {WPARAM_COMM_DEVICESTATE, KVTItemKind::Record, sizeof(DEVICESTATEINFO), "device state"},
    {WPARAM_COMM_LANGUAGE, KVTItemKind::Value, 0, "language"},
    {WPARAM_COMM_CURSOURCE, KVTItemKind::Value, 0, "current source"},
    {WPARAM_COMM_FUNCINFO, KVTItemKind::Record, sizeof(FUNCENABLEINFO), "function enable"},
    {WPARAM_COMM_FUNSORDER, KVTItemKind::Record, sizeof(FUNSORDER), "function order"},
    {WPARAM_COMM_UUID, KVTItemKind::Text, 0, "device identity"},
    {WPARAM_COMM_SKINCOLOR, KVTItemKind::Value, 0, "skin colour"},
    {WPARAM_COMM_LOGOCHANGED, KVTItemKind::Value, 0, "logo changed"},
    {WPARAM_COMM_3GCONNCECT, KVTItemKind::Value, 0, "3G connected"},
};
inline constexpr KVTItemTable kCommItems{kCommItemDecls};
