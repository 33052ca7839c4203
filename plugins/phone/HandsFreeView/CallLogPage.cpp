/*
 * Shows three call lists in the same place, one per parser list, with buttons to pick one, dial,
 * load and add to the speed dial. Parser reports reach OnBluetoothInfo: a row marks a load as
 * running, disables controls and goes through OnListItem to its list, while the end report only
 * changes the loading flags. OnLoadWatch, run by the base class's timer, later enables the
 * controls again. The quit and loading flags are static and outlive a page, so the constructor
 * resets them.
 */
#include "CallLogPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTMessages.h"
#include "KVTSinglePage.h"

using namespace handsfree;
using namespace btlist;

namespace {

const WCHAR kLayout[] = u"CallLogPage.xml";

enum : UINT {
    kDialButton = 5190,
    kShowList5 = 5191,
    kShowList3 = 5192,
    kShowList4 = 5193,
    kList5 = 5194,
    kList3 = 5195,
    kList4 = 5196,
    kLoadKey = 5241,
    kScrollUp = 5245,
    kScrollBar = 5246,
    kScrollDown = 5247,
    kAnimFrames = 5248,
    kFrame = 5341,
    kAnimFirst = 5347,
    kSidePanel = 5349,
    kAddButton = 5372,
    kTipBox = 5373,
};

const int kChooseCallText = 43;  // the tip box's, with no call chosen to add
const CBtListPage::Ids kIds{kDialButton, kScrollUp,  kScrollBar, kScrollDown,
                            kAnimFirst,  kAnimFrames, kTipBox,   kChooseCallText};

// The list control of a parser call list; 0 for another list.
UINT ListOf(int nList) {
    switch (nList) {
    case BT_LIST_CALLS1: return kList3;
    case BT_LIST_CALLS2: return kList4;
    case BT_LIST_CALLS3: return kList5;
    default: return 0;
    }
}
// The order matters to ShownList, which returns the first visible one.
const UINT kLists[] = {kList3, kList4, kList5};
bool Shown(IKVTCtrlBase* pCtrl) { return pCtrl && pCtrl->IsWindowVisible(); }

// Parser keys of the page's buttons.
const UINT kKeyDial = 1, kKeyLoad = 7, kKeyList5 = 15, kKeyList3 = 16, kKeyList4 = 17;

const int kModuleWithDisabledDial = 4;
const int kRowKindCall = 4;
const int kColumnWidth = 235;

const std::vector<int> kLoadKeyImages = {135, 134, 135, 136};
const std::vector<int> kLoadingImages = {131, 130, 131, 132};

// The three lists share one rectangle and start hidden; ShowOnlyList brings one forward.
kvtpage::CtrlRow List(UINT uID, int nImage) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTListCtrl, 196, 112, 522, 298, {10000, 262, 261, 10000, nImage}}
        .Font(30)
        .TextColours(btlist::kListColours)
        .Hidden();
}
// The scroll controls stand in a column to the right of the lists: the up button covers y 115 to
// 177, the slider 180 to 343 and the down button 345 to 407, all inside the frame, which ends at
// 410.
const kvtpage::CtrlRow kPageRows[] = {
    kvtpage::CtrlRow{kDialButton, &CLSID_KVTButton, 210, 65, 89, 48, {155, 117, 155, 118}}.Key(kKeyDial),
    kvtpage::CtrlRow{kShowList3, &CLSID_KVTButton, 299, 65, 88, 48, {158, 120, 158, 159}}.Key(kKeyList3),
    kvtpage::CtrlRow{kShowList4, &CLSID_KVTButton, 387, 65, 89, 48, {156, 119, 156, 157}}.Key(kKeyList4),
    kvtpage::CtrlRow{kShowList5, &CLSID_KVTButton, 474, 65, 89, 48, {160, 124, 160, 161}}.Key(kKeyList5),
    {kAddButton, &CLSID_KVTButton, 563, 65, 88, 48, {122, 121, 122, 123}},
    kvtpage::CtrlRow{kLoadKey, &CLSID_KVTButton, 651, 65, 108, 48, kLoadKeyImages}.Key(kKeyLoad),
    {kFrame, &CLSID_KVTPicture, 195, 112, 590, 298, {81}},
    List(kList3, 179),
    List(kList4, 197),
    List(kList5, 175),
    {kScrollUp, &CLSID_KVTButton, 721, 115, 61, 62, {273, 272}},
    kvtpage::CtrlRow{kScrollBar, &CLSID_KVTSlider, 721, 180, 61, 163, {276, 276, 276, 190, 190, 190}}
        .Cmd(SLDCMD_SETSTYLE, 1, 0)
        .Disabled(),
    {kScrollDown, &CLSID_KVTButton, 721, 345, 61, 62, {282, 281}},
    kvtpage::CtrlRow{kAnimFirst, &CLSID_KVTAnimation, 347, 163, 187, 186, {275}}.Hidden(),
    kvtpage::CtrlRow{kAnimFrames, &CLSID_KVTAnimation, 347, 163, 187, 186, kBtAnimationFrames}.Hidden(),
    kvtpage::CtrlRow{kSidePanel, &CLSID_KVTPicture, 0, 53, 191, 375, {263}}.Hidden(),
    kvtpage::CtrlRow{kTipBox, &CLSID_KVTButton, 196, 161, 522, 196, {116, 116}}
        .Font(36, 600)
        .Format(DT_CENTER | DT_VCENTER)
        .Cmd(CTRLCMD_TEXTMODE, 0)
        .TextRect(206, 171, 502, 176)
        .Hidden(),
};

}  // namespace

int CCallLogPage::m_bCallLogQuit = 0;
int CCallLogPage::m_bLoadList = 0;
int CCallLogPage::m_bLoadEnd = 1;

CCallLogPage::CCallLogPage()
    : CBtListPage(kIds, m_bCallLogQuit,
                  kvtpage::PageTimerProc<kLive<CCallLogPage, kCallLogPage>, &CCallLogPage::OnListTimer>) {
    m_bLoadList = 0;
    // The previous page's Quit leaves this shared flag at 1, which would make WindowProc drop
    // reports and OnListTimer ignore its timers.
    m_bCallLogQuit = 0;
    m_bLoadEnd = 1;
    SetXMLPath(kLayout);
}

CCallLogPage::~CCallLogPage() { Quit(); }

BOOL CCallLogPage::CreateCtrls() {
    CKVTAutoLock lock(&m_csPage);
    CBluetoothPage::CreateCtrls();
    MakeOwnCtrls(kPageRows);
    for (UINT uList : kLists) AddColumns(*this, uList, kColumnWidth);
    m_bCallLogQuit = 0;
    return TRUE;
}

BOOL CCallLogPage::InitPage() {
    CBluetoothPage::InitPage();
    for (UINT uList : kLists) AddColumns(*this, uList, kColumnWidth);
    kvtpage::WithCtrl(*this, kScrollBar, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
        // OnListItem enables the slider when an arriving row switches the current list.
        c.EnableWindow(FALSE);
    });
    kvtpage::ShowCtrl(*this, kSidePanel, false);
    kvtpage::ShowCtrl(*this, kTipBox, false);
    SetLoadLook(false);
    m_bCallLogQuit = 0;
    return TRUE;
}

void CCallLogPage::InqInfo() {
    CBluetoothPage::InqInfo();
    // A tip left from an earlier visit must not show again.
    kvtpage::ShowCtrl(*this, kTipBox, false);
    ShowAsCurrent(kTabCallLog, SW_HIDE, 0, kCallLogPage, {WPARAM_BT_MODULETYPE});
}

void CCallLogPage::OnCommand(WPARAM wParam) {
    switch (static_cast<UINT>(wParam)) {
    case kShowList3: ShowOnlyList(kList3); break;
    case kShowList4: ShowOnlyList(kList4); break;
    case kShowList5: ShowOnlyList(kList5); break;
    // Paging goes to the slider, which ShowOnlyList has bound to the list it shows.
    case kScrollUp: kvtpage::SendCtrlCmd(*this, kScrollBar, SLDCMD_PAGE, 1); break;
    case kScrollDown: kvtpage::SendCtrlCmd(*this, kScrollBar, SLDCMD_PAGE, 0); break;
    case kAddButton: AddToSpeedDial(); break;
    case kTipBox: kvtpage::ShowCtrl(*this, kTipBox, false); break;
    default: break;
    }
}

LRESULT CCallLogPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_STATE:
        FollowCallState(nValue);
        FollowPhone(nValue);
        // The rows are kept only in the states from kConnected to kCallActive; below or above, all
        // three lists are emptied.
        if (nValue < kConnected || nValue > kCallActive) {
            // Without the connection no list is loading any more.
            for (UINT uList : kLists) kvtpage::WithCtrl(*this, uList, ClearRows);
            SetLoading(false);
        }
        break;
    case WPARAM_BT_LISTITEM:
        // Runs for each row, but EnableCtrlsWhenLoadList returns at once when the controls are
        // already disabled.
        EnableCtrlsWhenLoadList(FALSE);
        SetLoading(true);
        if (lValue) OnListItem(*reinterpret_cast<const BtListItem*>(lValue));
        break;
    case WPARAM_BT_LISTEND:
        SetLoading(false);
        break;
    case WPARAM_BT_CLEARLIST:
        if (UINT uList = ListOf(nValue)) kvtpage::WithCtrl(*this, uList, ClearRows);
        break;
    case WPARAM_BT_MODULETYPE:
        s_nModuleType = nValue;
        break;
    case WPARAM_BT_LISTLOADSTART:
        if (nValue) EnableCtrlsWhenLoadList(FALSE);
        // A value of 0 only changes the flags; the controls come back through OnLoadWatch.
        SetLoading(nValue != 0);
        break;
    case WPARAM_BT_SPEEDDIALADD:
        m_tip.ShowResult(*this, nValue);
        break;
    default:
        break;
    }
    return 0;
}

void CCallLogPage::SetLoading(bool bLoading) {
    // The two flags are kept opposite. OnLoadWatch takes the page as idle only with the first at 0
    // and the second at 1.
    m_bLoadList = bLoading;
    m_bLoadEnd = !bLoading;
}

void CCallLogPage::OnListItem(const BtListItem& item) {
    IKVTCtrlBase* pList = GetCtrl(ListOf(item.m_CurList));
    if (!pList) return;  // another list id, or a list the page lacks
    // The first row of another list brings that list forward; m_nCurList spares this work for the
    // rows of the same list that follow.
    if (m_nCurList != item.m_CurList) {
        m_nCurList = item.m_CurList;
        ShowOnlyList(ListOf(item.m_CurList));
        kvtpage::EnableCtrl(*this, kScrollBar, true);
    }
    pList->ShowWindow(SW_SHOW);
    // A row of another kind still brings its list into view but enters no text.
    if (item.m_nEntryKind == kRowKindCall) EnterRow(*pList, item);
}

void CCallLogPage::ShowOnlyList(UINT uListID) {
    for (UINT uList : kLists)
        if (uList != uListID) kvtpage::ShowCtrl(*this, uList, false);
    // Without this the slider would stay bound to the list shown before.
    kvtpage::SendCtrlCmd(*this, kScrollBar, SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(GetCtrl(uListID)));
    kvtpage::ShowCtrl(*this, uListID, true);
}

void CCallLogPage::EnableCtrlsWhenLoadList(BOOL bEnable) {
    if (bEnable == m_nLastEnable) return;
    m_nLastEnable = bEnable;
    for (UINT uID : {kShowList3, kShowList4, kShowList5, kAddButton}) kvtpage::EnableCtrl(*this, uID, bEnable);
    const bool bModule4 = s_nModuleType == kModuleWithDisabledDial;
    // Module type 4 keeps the normal load key images and has the key and dialling disabled during
    // a load; for other types both are left as they are and the key shows the loading images
    // instead.
    kvtpage::SetCtrlImages(*this, kLoadKey, bEnable || bModule4 ? kLoadKeyImages : kLoadingImages);
    if (bModule4) {
        kvtpage::EnableCtrl(*this, kLoadKey, bEnable);
        AllowDial(bEnable);
    }
    // The loading animation lies in the list area: the tab bar stays to be
    // touched while a list loads.
    SetLoadLook(!bEnable);
}

void CCallLogPage::Dial() {
    IKVTCtrlBase* pList = nullptr;
    for (UINT uList : {kList3, kList4})
        if (!pList && Shown(GetCtrl(uList))) pList = GetCtrl(uList);
    // The last list is the fallback even when it is hidden, unlike in ShownList; with no row
    // selected in it, DialSelected does nothing.
    if (!pList) pList = GetCtrl(kList5);
    if (pList && m_bluetooth) DialSelected(*m_bluetooth.Get(), *pList, kCallLogPage);
}

void CCallLogPage::AddToSpeedDial() { AddChosenToSpeedDial(ShownList()); }

IKVTCtrlBase* CCallLogPage::ShownList() {
    for (UINT uList : kLists)
        if (Shown(GetCtrl(uList))) return GetCtrl(uList);
    return nullptr;
}

void CCallLogPage::OnLoadWatch() {
    if (m_bLoadList || m_bLoadEnd != 1) {
        m_nIdleTicks = 0;
        return;
    }
    // It takes two idle ticks in a row: after a busy tick the first only raises the count to 1 and
    // the second enables the controls. With 1000 ms ticks they return 1 to 2 seconds after the
    // load ends, and a new load seen by a tick in between starts the count anew.
    if (m_nIdleTicks >= 1) EnableCtrlsWhenLoadList(TRUE);
    ++m_nIdleTicks;
}
