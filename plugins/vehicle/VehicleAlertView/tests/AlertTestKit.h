// What the vehicle alert page's tests share: the five parsers' doubles the
// page binds, tip requests, and tip layouts written by the test (their
// rectangle at the three positions, then controls of the test control
// library, whose every call is recorded).
#pragma once

#include <string>
#include <vector>

#include "KVTCanBusSetDouble.h"
#include "KVTCarBtDouble.h"
#include "KVTCommDouble.h"
#include "KVTMcuCommDouble.h"
#include "KVTPageKit.h"
#include "KVTSyncDouble.h"

inline void AddParsers(CKVTPageKit& kit) {
    kit.AddParser<CKVTCommDouble>();
    kit.AddParser<CKVTMcuCommDouble>();
    kit.AddParser<CKVTCanBusSetDouble>();
    kit.AddParser<CKVTCarBtDouble>();
    kit.AddParser<CKVTSyncDouble>();
}

inline TIPSHOWINFO Tips(int show0, int kind0, int show1 = 0, int kind1 = 0, int show2 = 0, int kind2 = 0) {
    return TIPSHOWINFO{{show0, show1, show2}, {kind0, kind1, kind2}};
}

// A tip layout: its rectangle at the three positions, then the controls.
inline std::string TipLayout(const std::string& ctrls) {
    std::string place = "<Ctrl id=\"0\" class=\"KVTPicture\" rect=\"0,0,10,10\"/>";
    return "<Layout skin=\"CanBusTip.kSkin\">" + place + place + place + ctrls + "</Layout>";
}
inline std::string Label(UINT id, int x, int y) {
    const std::string at = std::to_string(x) + "," + std::to_string(y) + ",100,30";
    return "<Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTLable\" rect=\"" + at + "\" textrect=\"" + at + "\"/>";
}
inline std::string Button(UINT id, int key, bool comm) {
    return "<Ctrl id=\"" + std::to_string(id) + "\" class=\"KVTButton\" rect=\"0,0,50,50\"><Key id=\"" +
           std::to_string(key) + "\" comm=\"" + (comm ? "1" : "0") + "\"/></Ctrl>";
}
