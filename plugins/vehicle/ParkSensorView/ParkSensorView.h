// The parking radar plug-in (page id 15): what the car's parking sensors
// measure, in one of two layouts for two kinds of car, chosen by the host
// with SwitchSubPage: sub page 1 CParkSensorView (six segments at each end,
// with fault images), sub page 2 CKVTFTRadarPage (six front and four rear
// segments lit only while their end is active).
//
// CKVTRadarBase is both: the container the host holds (no controls; it makes
// the layout, hands it every window message and its own parser's reports)
// and the base of the two layouts, with the radar parser's binding, the key
// routine and the display both layouts share (two distance texts, a six-bar
// gauge, the car that moves towards the bars as an obstacle behind comes
// nearer). Every page object binds the parser and registers, so a layout
// gets each report twice: through its own binding and through the
// container; its handlers show the last values, so twice is once.
#pragma once

#include <cstdint>

#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRadarParser.h"
#include "KVTRootPage.h"

#define PAGEID_PARKSENSOR 15

namespace radar {
// Controls of both layouts.
enum : UINT {
    kBackground = 5376,
    kFrontA = 5377,
    kFrontB = 5378,
    kFrontD = 5379,
    kFrontC = 5380,
    kRearA = 5381,
    kRearB = 5382,
    kRearC = 5383,
    kRearD = 5384,
    kCar = 5385,
    kMovingCar = 5386,
    kFrontText = 5387,
    kRearText = 5388,
    kFirstBar = 5389,  // the gauge bars of steps 7 to 2: 5389 to 5394
    kEndPiece = 5396,
    kFrontE = 5399,
    kFrontF = 5400,
    kRearE = 5401,
    kRearF = 5408,
};
// Texts of "Radar.lng".
enum : int {
    kTitleText = 0,
    kRearWord = 1,
    kFrontWord = 2,
    kRadarOffText = 3,
    kReadyText = 4,        // state 0
    kFrontActiveText = 5,  // state 2, front
    kRearActiveText = 6,   // state 2, rear
    kFaultText = 7,        // state 1
};

// The nearest step of a range of sensor levels: the smallest level but 0
// (nothing seen) and -1; 0 for none.
inline int32_t NearestLevel(const int32_t* pFirst, const int32_t* pEnd) {
    int32_t nearest = 0;
    for (const int32_t* p = pFirst; p != pEnd; ++p)
        if (*p != 0 && *p != -1 && (nearest == 0 || *p < nearest)) nearest = *p;
    return nearest;
}
}  // namespace radar

#define RADAR_SKIN u"Radar.KSkin"
#define RADAR_LANGUAGE u"Radar.lng"

class CKVTRadarBase : public CKVTRootPage {
public:
    CKVTRadarBase();

    // Binds the radar parser (registered for its events, its IKVTRadarInfo
    // asked for) when none is bound; FALSE and nothing else when it cannot
    // be bound. Then the framework's InitPage; TRUE.
    BOOL InitPage() override;
    // WM_BTNSTATE: the key routine on this page's binding. Any other message:
    // the container hands it to its layout (1 without one), a layout to the
    // framework.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The container hands every message to its layout (1 without one); a
    // layout shows a radar report (OnRADARInfo), then the framework's.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // Shows one report of WM_KVTRADARINFO; 0. The base shows nothing.
    virtual LRESULT OnRADARInfo(UINT uCode, LPARAM lParam);

protected:
    // The container's close path: the layout (deleted without ShowPage(0)),
    // the container's controls, the container itself.
    BOOL CloseRoot() override;
    // The container replaces its layout with layout 1 or 2; another id leaves
    // none (FALSE).
    BOOL ShowSubPage(UINT uSubPageID) override;
    // The key of a button (WM_BTNSTATE) while the parser is bound: a comm
    // key to the host, any other to the parser; 0 then, 1 when unbound or
    // for key 0.
    LRESULT PumpRadarKey(WPARAM wCtrlID, LPARAM lState);
    // The two distance texts, the gauge and the moving car of a report.
    void ShowDistances(const RADARINFO& info);
    void ShowGauge(const RADARINFO& info);

    CKVTParserLink<IKVTRadar> m_radar;
    plat::ComPtr<IKVTRadarInfo> m_radarInfo;  // asked from m_radar; released before it

private:
    int m_nLastGauge = -1;  // the gauge value shown last
};
