// The vehicle alert page (page id 253): up to three small tips, one per
// position 0-2, over whatever page the unit shows. A request
// (WM_KVTCANBUSTIPINFO) says per position whether a tip is shown and of
// which kind; a shown tip is built from its kind's layout (TipLayouts.h) at
// its kind's rectangle and asks the kind's parser for its data. The page has
// no screen of its own: its controls are those of the tips, each taken onto
// the host's drawing list while its tip is shown.
//
// Every CreatePage makes a new page object. Host keys go to a communication
// object the page binds itself, not to the interface handed in with id 2.
#pragma once

#include <string>
#include <vector>

#include "KVTCanBusSetParser.h"
#include "KVTCarBtParser.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTMcuCommParser.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTString.h"
#include "KVTSyncParser.h"
#include "TipLayouts.h"

#define PAGEID_VEHICLEALERT 253

// The voice-link tip's soft keys go to the voice-link parser.
#define IDC_CANBUSTIP_SYNCKEY_FIRST 0xC0C8
#define IDC_CANBUSTIP_SYNCKEY_LAST 0xC0CB
// The text a hidden warning, door or tyre tip leaves blank.
#define IDC_CANBUSTIP_WARNTEXT 0xC022
// The volume-style tip's four options (check boxes), sent back on a press.
#define IDC_CANBUSTIP_VOLSTYLE_FIRST 0xC072
#define IDC_CANBUSTIP_VOLSTYLE_LAST 0xC075

struct stCtrlData;

class CKVTVehicleAlertView : public CKVTPage {
public:
    CKVTVehicleAlertView();

    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    BOOL InitPage() override;
    BOOL InitLanguage() override;
    // The framework's close deletes every control: the tips are forgotten
    // with them, so no later request or report reaches a deleted control.
    BOOL ClosePage() override;
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;

    // Builds the controls anew (after a skin colour change); every message is
    // dropped meanwhile. The argument is not used.
    void ReLoadingSkinColor(int nUnused);
    // The offset of the tip controls made next and the position they go to;
    // a position outside 0-2 keeps the one set.
    void SetLeftTopPoint(POINT point, int pos);

    // Non-zero while ReLoadingSkinColor runs, for every page object.
    static int m_bReloadSkinColor;

    // The tip rectangle of every kind row and position (SetTipRect).
    void SetTipRect();
    // Updates the tip at m_iPos from a request's record.
    void OnTipInfo(LPARAM lParam);
    // Loads a tip layout at m_iPos, its controls shown or hidden.
    void AddTipWndFormxml(LPCWSTR lpszLayoutFile, int nShow);
    // Creates one tip control of a layout entry; whether it exists afterwards.
    BOOL CreateCanBusCtrlFromXml(const stCtrlData* pEntry);

private:
    // A parser report the dispatcher routes to a tip kind's handler (below).
    typedef bool (CKVTVehicleAlertView::*InfoHandler)(LPARAM lParam);
    struct InfoRoute;
    static const InfoRoute kInfoRoutes[];

    LRESULT OnTipRequest(WPARAM wMode, LPARAM lParam);
    LRESULT Route(const InfoRoute& route, LPARAM lParam);
    // Whether a position shows one of the kinds (KindMask's bits).
    bool Shows(unsigned uKinds) const;
    bool ShowsAny() const;
    void RemoveTip(int pos);
    // The control leaves every position's list.
    void ForgetTipCtrl(IKVTCtrlBase* pCtrl);
    void SendRequests(const kvtalert::TipKind& kind);
    void RequestRedraw();
    bool InTip(POINT pt) const;

    // The tip kinds' handlers of the parser reports: each tells whether it
    // handled the report (AlertHandlers.cpp, AlertClimate.cpp, AlertFuel.cpp).
    bool OnAirInfo(LPARAM lParam);
    bool OnCarDoorInfo(LPARAM lParam);
    bool OnCarVolStyle(LPARAM lParam);
    bool OnCarTireInfo(LPARAM lParam);
    bool OnGasStationInfo(LPARAM lParam);
    bool OnMcuCtrolText(LPARAM lParam);
    bool OnWarningTipInfo(LPARAM lParam);
    bool OnOilInfo(LPARAM lParam);
    bool OnOilTime(LPARAM lParam);
    bool OnOilShow(LPARAM lParam);
    bool OnCarBtVolume(LPARAM lParam);
    bool OnSyncTipInfo(LPARAM lParam);

    // The climate tip and the single-setting tips (kinds 2, 8-12).
    void OnAirSystemInfo(const AIRSYSTEMSTU& air);
    // The climate bars: kind 3, or the wide one (kind 4) when bWide is set.
    void OnAir2SystemInfo(const AIRSYSTEMSTU& air, BYTE bWide);
    // A fuel tip (kinds 1, 17) and its tab.
    void OnCarOilInfo(const CAROILROADLICHENGINFOEX& oil);
    void ChangeOilTab(int nTab);
    // A volume-style option pressed: its new state sent with the whole record.
    void OnVolStyleOption(UINT uCtrlID);
    // Whether a position shows kind 1 with a shown flag of exactly 1.
    bool ShowsOilHost() const;

    // The image ids of a control's entry in a tip layout; false when the
    // entry cannot be read.
    bool TipEntryImages(LPCWSTR lpszLayout, UINT uCtrlID, std::vector<int>& vtIds);
    // The path of a tip layout's skin (its first entry's); empty when unread.
    std::u16string TipSkin(LPCWSTR lpszLayout);

    RECT m_rcTip[TIP_SLOTS] = {};   // the tip now shown at each position
    POINT m_ptLeftTop = {};         // added to the layout place of each tip control made
    int m_iPos = 0;                 // the position being updated
    ICtrlManger* m_pICtrlMgr = nullptr;
    std::vector<IKVTCtrlBase*> m_vtTipCtrl[TIP_SLOTS];
    RECT m_rcKindTip[kvtalert::kTipRows][TIP_SLOTS] = {};
    BOOL m_bTouchInTip = FALSE;     // the last touch went down inside a tip
    BYTE m_byTipType[TIP_SLOTS] = {};  // low byte of the kind last requested
    int m_iTipShow[TIP_SLOTS] = {};    // shown flag last requested
    CKVTString m_strTempUnit{u"\u2103"};  // the climate tips' temperature sign
    CARVOLSTYLE m_stVolStyle = {};  // the volume style last received or sent
    BYTE m_byOilTab = 0;            // the fuel tip's tab
    int m_iOilShow = 0;             // the show command of the fuel tip's time display

    // Released in the reverse order: microcontroller, communication object,
    // vehicle settings, car phone, voice link.
    CKVTParserLink<IKVTSync> m_pIKVTSync;
    CKVTParserLink<IKVTCarBt> m_pIKVTCarBt;
    CKVTParserLink<IKVTCanBusSet> m_pIKVTCanBusSet;
    CKVTParserLink<IKVTCommNew> m_pCommObject;
    CKVTParserLink<IKVTMcuComm> m_pIKVTMcuComm;
};
