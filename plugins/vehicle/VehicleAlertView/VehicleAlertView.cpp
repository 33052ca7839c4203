/*
 * Runs the vehicle alert page: it binds the parsers, routes their messages to the tip handlers and
 * tracks touches on the tips. A tip request goes from WindowProc to OnTipRequest, which loads the
 * layouts and asks the parsers for data; their reports come back through WindowProc, are matched
 * in kInfoRoutes, and Route calls the handler and decides on a redraw. The shown flags, kinds and
 * rectangles of the positions are shared by all these steps. InitPage must bind the parsers before
 * a request can reach them.
 */
#include "VehicleAlertView.h"

#include <algorithm>

#include "CtrlData.h"
#include "KVTComObject.h"
#include "KVTCommItems.h"
#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTSinglePage.h"

using kvtalert::KindMask;

// Static, so a reload on one instance makes WindowProc drop messages on any other as well.
int CKVTVehicleAlertView::m_bReloadSkinColor = 0;

namespace {

CKVTPagePerCall<CKVTVehicleAlertView> s_page;

// The position's rectangle of a kind row.
RECT RowRect(int nRow) {
    // The row isn't checked here: it must lie in 0 to kTipRows - 1, as SetTipRect's loop ensures.
    const kvtalert::TipPlace& p = kvtalert::kTipRowPlaces[nRow];
    RECT rc;
    SetRectXYWH(&rc, p.x, p.y, p.cx, p.cy);
    return rc;
}

const kvtpage::KeyOps<IKVTMcuComm> kMcuKeyOps{&IKVTMcuComm::OnKeyDown, &IKVTMcuComm::OnKeyHold, &IKVTMcuComm::OnKeyUp};
const kvtpage::KeyOps<IKVTSync> kSyncKeyOps{&IKVTSync::OnKeyDown, &IKVTSync::OnKeyHold, &IKVTSync::OnKeyUp};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_VEHICLEALERT)

// When a parser report is redrawn: never, when its handler handled it, when a
// position shows one of the route's kinds, or when handled while any position
// shows a tip.
enum class Redraw : uint8_t { Never, Handled, Showing, HandledWhileShown };

// Ties a message and code to a handler, with the conditions for calling it and for redrawing
// afterwards.
struct CKVTVehicleAlertView::InfoRoute {
    UINT uMsg;
    UINT uCode;
    InfoHandler pfnHandler;
    uint32_t uOnlyShowing;  // handled only while a position shows one of these kinds (0: always)
    Redraw redraw;
    uint32_t uRedrawShowing;  // Redraw::Showing's kinds
    LRESULT lOtherwise;       // the result when not handled for want of a kind shown
};

// WindowProc stops at the first row matching both message and code, so a second row for the same
// pair would never run. The fuel layout report is the one whose lOtherwise is 0: its sender gets 0
// when kind 1 isn't shown or the handler declines.
const CKVTVehicleAlertView::InfoRoute CKVTVehicleAlertView::kInfoRoutes[] = {
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_AIRINFO, &CKVTVehicleAlertView::OnAirInfo, 0, Redraw::Showing,
     KindMask({2, 3, 4, 8, 9, 10, 11, 12}), 1},
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_DOORINFO, &CKVTVehicleAlertView::OnCarDoorInfo, KindMask({7}), Redraw::Handled, 0, 1},
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_VOLSTYLE, &CKVTVehicleAlertView::OnCarVolStyle, 0, Redraw::Showing,
     KindMask({5}), 1},
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_TIRETIP, &CKVTVehicleAlertView::OnCarTireInfo, KindMask({6}), Redraw::Handled, 0,
     1},
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_GASSTATION, &CKVTVehicleAlertView::OnGasStationInfo, 0, Redraw::Never, 0, 1},
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_MCUCTROLTEXT, &CKVTVehicleAlertView::OnMcuCtrolText, 0, Redraw::Showing,
     KindMask({23}), 1},
    {WM_KVTMCUCOMMINFO, WPARAM_MCUCOMM_WARNINGTIP, &CKVTVehicleAlertView::OnWarningTipInfo, 0,
     Redraw::HandledWhileShown, 0, 1},
    {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILINFO, &CKVTVehicleAlertView::OnOilInfo, 0, Redraw::Handled, 0, 1},
    {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILTIME, &CKVTVehicleAlertView::OnOilTime, 0, Redraw::Handled, 0, 1},
    {WM_KVTCANBUSSETINFO, WPARAM_CANBUS_OILSHOW, &CKVTVehicleAlertView::OnOilShow, KindMask({1}), Redraw::Never, 0, 0},
    {WM_KVTCARBTINFO, WPARAM_CARBTNEW_VOLUME, &CKVTVehicleAlertView::OnCarBtVolume, 0, Redraw::Handled, 0, 1},
    {WM_KVTSYNCINFO, WPARAM_SYNC_TIPINFO, &CKVTVehicleAlertView::OnSyncTipInfo, KindMask({26}), Redraw::Handled, 0, 1},
};

CKVTVehicleAlertView::CKVTVehicleAlertView() {
    m_uPageID = PAGEID_VEHICLEALERT;
    m_uSubPageID = 1;
    SetSkinPath(u"CanBusTip.kSkin");
}

// Keeps a typed copy for adding and removing tip controls, then lets the base see the pointer too.
// A null pointer leaves the earlier copy in place.
BOOL CKVTVehicleAlertView::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_CTRLMANAGER && pInterface) m_pICtrlMgr = static_cast<ICtrlManger*>(pInterface);
    return CKVTPage::AddInterfacePointer(pInterface, nID);
}

BOOL CKVTVehicleAlertView::InitPage() {
    if (!CreateXMLCtrls()) CreateCtrls();
    InitLanguage();
    SetTipRect();
    // The communication object is bound anew at every InitPage: the one bound
    // before is unregistered and released first.
    m_pCommObject.Unbind();
    m_pCommObject.Bind(this, u"KVTCommParser.dll", CLSID_KVTCommParser, IID_IKVTCommNew);
    m_pIKVTMcuComm.Bind(this, KVT_MCUCOMM_DLL, CLSID_KVTMcuComm, IID_IKVTMcuComm);
    m_pIKVTCanBusSet.Bind(this, KVT_CANBUSSET_DLL, CLSID_KVTCanBusSet, IID_IKVTCanBusSet);
    m_pIKVTCarBt.Bind(this, KVT_CARBT_DLL, CLSID_KVTCarBt, IID_IKVTCarBt);
    m_pIKVTSync.Bind(this, KVT_SYNC_DLL, CLSID_CKVTSyncParser, IID_IKVTSync);
    // InitLanguage ran before the Bind above, so its request is skipped when no parser was bound
    // yet; this one follows the binding.
    if (m_pIKVTMcuComm) m_pIKVTMcuComm->RequestInfo(WPARAM_MCUCOMM_TIPINIT);
    return TRUE;
}

BOOL CKVTVehicleAlertView::InitLanguage() {
    if (m_pIKVTMcuComm) m_pIKVTMcuComm->RequestInfo(WPARAM_MCUCOMM_TIPINIT);
    return TRUE;
}

// The lists hold bare pointers and are emptied before the base closes the page. The kinds in
// m_byTipType may stay, since Shows tests the shown flag first.
BOOL CKVTVehicleAlertView::ClosePage() {
    for (int pos = 0; pos < TIP_SLOTS; ++pos) {
        m_vtTipCtrl[pos].clear();
        SetRectEmpty(&m_rcTip[pos]);
        m_iTipShow[pos] = 0;
    }
    m_bTouchInTip = FALSE;
    return CKVTPage::ClosePage();
}

// Each row gets the same rectangle at every position; without the XML loader the table keeps what
// it had.
void CKVTVehicleAlertView::SetTipRect() {
    if (!m_pIXmlLoader) return;
    for (int row = 0; row < kvtalert::kTipRows; ++row)
        std::fill(std::begin(m_rcKindTip[row]), std::end(m_rcKindTip[row]), RowRect(row));
}

// The flag makes WindowProc answer 1 to messages that arrive while the controls are being
// replaced. The tip lists still point to the old controls, so they must be emptied before it
// drops. The request comes last, as a report answering it during the reload would be ignored.
void CKVTVehicleAlertView::ReLoadingSkinColor(int) {
    m_bReloadSkinColor = 1;
    DeleteAllCtrl();
    if (!CreateXMLCtrls()) CreateCtrls();
    for (std::vector<IKVTCtrlBase*>& list : m_vtTipCtrl) list.clear();
    SetTipRect();
    m_bReloadSkinColor = 0;
    if (m_pIKVTMcuComm) m_pIKVTMcuComm->RequestInfo(WPARAM_MCUCOMM_TIPINIT);
}

// A position out of range, such as 3, still moves the point but leaves m_iPos unchanged.
void CKVTVehicleAlertView::SetLeftTopPoint(POINT point, int pos) {
    m_ptLeftTop = point;
    // The position indexes arrays of three.
    if (pos >= 0 && pos < TIP_SLOTS) m_iPos = pos;
}

// SendMessageW returns only after the parent has handled the message, so controls must be up to
// date before this call.
void CKVTVehicleAlertView::RequestRedraw() { SendMessageW(m_hWndParent, WM_KVTTIPREDRAW, 0, 0); }

// ---- Messages

LRESULT CKVTVehicleAlertView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (m_bReloadSkinColor) return 1;
    if (uMsg == WM_KVTCANBUSTIPINFO) return OnTipRequest(wParam, lParam);
    for (const InfoRoute& route : kInfoRoutes)
        if (route.uMsg == uMsg && route.uCode == wParam) return Route(route, lParam);
    return 1;
}

LRESULT CKVTVehicleAlertView::Route(const InfoRoute& route, LPARAM lParam) {
    // The handlers dereference lParam without a test of their own, so null must stop here.
    if (!lParam) return 1;
    if (route.uOnlyShowing && !Shows(route.uOnlyShowing)) return route.lOtherwise;
    // The handler runs before the redraw is decided, so the parent draws the new contents.
    // Redraw::Showing ignores its result: a climate report redraws while kind 8 is shown even if
    // the handler returned false.
    const bool bHandled = (this->*route.pfnHandler)(lParam);
    // A handler of a route bound to shown kinds that declines (the fuel tip's
    // layout report without its tip shown as it asks) answers as if none was.
    if (route.uOnlyShowing && !bHandled) return route.lOtherwise;
    bool bRedraw = false;
    switch (route.redraw) {
    case Redraw::Never: break;
    case Redraw::Handled: bRedraw = bHandled; break;
    case Redraw::Showing: bRedraw = Shows(route.uRedrawShowing); break;
    case Redraw::HandledWhileShown: bRedraw = bHandled && ShowsAny(); break;
    }
    if (bRedraw) RequestRedraw();
    return 1;
}

// The shown flag is needed besides the kind, because OnTipRequest stores the kind of a hidden
// position too. The mask for kind 7 is 0x80, and shifting it right by 7 leaves the bit that
// InKinds tests.
bool CKVTVehicleAlertView::Shows(unsigned uKinds) const {
    for (int pos = 0; pos < TIP_SLOTS; ++pos)
        if (m_iTipShow[pos] && kvtalert::InKinds(uKinds, m_byTipType[pos])) return true;
    return false;
}

// Counts a shown position even if its kind has no layout, as OnTipRequest keeps the flag then.
bool CKVTVehicleAlertView::ShowsAny() const {
    return std::any_of(std::begin(m_iTipShow), std::end(m_iTipShow), [](int show) { return show != 0; });
}

LRESULT CKVTVehicleAlertView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_COMMAND:
        // This range check also guards OnVolStyleOption, which uses the id's distance from the
        // first as an array index.
        if (wParam >= IDC_CANBUSTIP_VOLSTYLE_FIRST && wParam <= IDC_CANBUSTIP_VOLSTYLE_LAST)
            OnVolStyleOption(static_cast<UINT>(wParam));
        RequestRedraw();
        return 1;
    case WM_HSCROLL:
        return 1;
    case WM_BTNSTATE: {
        bool bComm = false;
        const UINT uCtrlID = static_cast<UINT>(wParam);
        // The lookup also sets bComm, from the key message in the control's layout entry. It is
        // tested first, so such a key goes to the communication object even if its id lies in the
        // voice link's range.
        const UINT uKey = GetPageCtrlKeyID(uCtrlID, bComm);
        if (bComm) return kvtpage::PumpKey(m_pCommObject.Get(), kvtpage::kCommKeyOps, uKey, lParam);
        if (uCtrlID >= IDC_CANBUSTIP_SYNCKEY_FIRST && uCtrlID <= IDC_CANBUSTIP_SYNCKEY_LAST)
            return kvtpage::PumpKey(m_pIKVTSync.Get(), kSyncKeyOps, uKey, lParam);
        return kvtpage::PumpKey(m_pIKVTMcuComm.Get(), kMcuKeyOps, uKey, lParam);
    }
    default:
        return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
    }
}

// ---- Touch

bool CKVTVehicleAlertView::InTip(POINT pt) const {
    // PtInRect leaves out the right and bottom edges: a tip at 135, 188 sized 529 by 202 takes x
    // 135-663 and y 188-389. Emptied rectangles contain no point, so hidden positions don't count.
    return std::any_of(std::begin(m_rcTip), std::end(m_rcTip), [pt](const RECT& rc) { return PtInRect(&rc, pt); });
}

// Remembers where the press began, for the moves and the release that follow.
BOOL CKVTVehicleAlertView::OnLButtonDown(UINT, POINT pt) {
    m_bTouchInTip = InTip(pt);
    return !m_bTouchInTip;
}

// FALSE if the point is in a tip or the press began in one, so a drag that leaves the tip still
// counts as the tip's.
BOOL CKVTVehicleAlertView::OnLButtonUp(UINT, POINT pt) { return !(InTip(pt) || m_bTouchInTip); }

BOOL CKVTVehicleAlertView::OnMouseMove(UINT uFlags, POINT pt) { return OnLButtonUp(uFlags, pt); }
