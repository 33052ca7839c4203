/*
 * Builds the search page's controls from one table and leaves the list of phones to the base
 * class, adding only what differs here. Parser reports enter through OnBluetoothInfo: the search
 * state, name and PIN code are shown at once, and other codes go on to the base. Both action
 * buttons have two roles, so ShowSearching and OnState swap a button's images together with its
 * key id. The last state is a static, kept beyond any one page object until ResetShared clears it.
 */
#include "DeviceSearchPage.h"

#include <string>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"

using namespace handsfree;

namespace {

enum : UINT {
    kConnect = 5322,  // disconnects while connected
    kSearch = 5323,   // stops while searching
    kListBack = 5304,
    kList = 5321,
    kPrevPage = 5324,
    kSlider = 5326,
    kNextPage = 5325,
    kAnimation = 5327,
    kNameLine = 5305,
    kPinLine = 5306,
};
enum : UINT { kKeyConnect = 8, kKeyDisconnect = 9, kKeySearch = 221, kKeyStop = 222 };
const UINT kCmdSearch = 221;

const std::vector<int> kConnectImages = {72, 71, 72, 71}, kDisconnectImages = {63, 62, 63, 62};
const std::vector<int> kSearchImages = {79, 78, 79, 78}, kStopImages = {66, 65, 66, 65};
const int kTextName = 8, kTextPin = 9;

// Both text lines share a column and are 26 high, so y 362 and y 388 stack them without a gap.
kvtpage::CtrlRow Line(UINT uID, int y) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTLable, 487, y, 300, 26, {}}
        .Font(24, 800)
        .Format(DT_CENTER | DT_SINGLELINE)
        .TextColour(0xE5E5E5);
}

const kvtpage::CtrlRow kSearchRows[] = {
    kvtpage::CtrlRow{kConnect, &CLSID_KVTButton, 206, 361, 119, 53, {72, 71, 72, 73}}.Key(kKeyConnect),
    kvtpage::CtrlRow{kSearch, &CLSID_KVTButton, 326, 361, 119, 53, kSearchImages}.Key(kKeySearch),
    {kListBack, &CLSID_KVTPicture, 195, 112, 590, 250, {60}},
    {kList, &CLSID_KVTListCtrl, 196, 112, 522, 249, {10000, 262, 261, 10000, 80}},
    {kPrevPage, &CLSID_KVTButton, 721, 115, 61, 62, {273, 272}},
    {kSlider, &CLSID_KVTSlider, 721, 180, 61, 112, {276, 276, 276, 190, 190, 190}},
    {kNextPage, &CLSID_KVTButton, 721, 298, 61, 62, {282, 281}},
    kvtpage::CtrlRow{kAnimation, &CLSID_KVTAnimation, 347, 163, 187, 186, kBtAnimationFrames}.Hidden(),
    Line(kNameLine, 362),
    Line(kPinLine, 388),
};

const CBtDeviceListPage::Ids kIds{kDeviceSearchPage, kList, kSlider, kPrevPage, kNextPage, kConnect, BT_LIST_FOUND,
                                  WPARAM_BT_INQUIRYITEM, true};

}  // namespace

int CDeviceSearchPage::s_nSearchLastState = 0;

CDeviceSearchPage::CDeviceSearchPage() : CBtDeviceListPage(kIds) {
    SetXMLPath(u"DeviceSearchPage.xml");
}

CDeviceSearchPage::~CDeviceSearchPage() { KillFailTimer(); }

BOOL CDeviceSearchPage::CreateCtrls() { return CreateCtrlsWith(kSearchRows); }

// The Hidden mark in kSearchRows reaches only controls made from that table, so the animation is
// hidden here for a layout's control as well.
BOOL CDeviceSearchPage::InitPage() {
    CBtDeviceListPage::InitPage();
    kvtpage::ShowCtrl(*this, kAnimation, false);
    return TRUE;
}

void CDeviceSearchPage::InqInfo() {
    CBluetoothPage::InqInfo();
    ShowAsCurrent(kTabSetup, SW_SHOW, kTopDeviceSearch, kDeviceSearchPage,
                  {WPARAM_BT_INQUIRYSTATE, WPARAM_BT_STATE, WPARAM_BT_PINCODE, WPARAM_BT_DEVICENAME});
    // The container calls InqInfo each time it shows the page, so the row count keeps a return to
    // the page from starting another search over phones already listed.
    if (m_bluetooth && GetCtrl(kList) && RowCount() == 0) m_bluetooth->SendCmd(kCmdSearch);
}

LRESULT CDeviceSearchPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_INQUIRYSTATE:
        ShowSearching(nValue != 0);
        break;
    case WPARAM_BT_DEVICENAME:
    case WPARAM_BT_PINCODE: {
        // A null text leaves the line as it was.
        if (!lValue) break;
        const int nCaption = uCode == WPARAM_BT_DEVICENAME ? kTextName : kTextPin;
        const std::u16string line = GetLanguageFileText(nullptr, nCaption) +
                                    ReadBoundedText(reinterpret_cast<const WCHAR*>(lValue));
        kvtpage::SetCtrlWindowText(*this, uCode == WPARAM_BT_DEVICENAME ? kNameLine : kPinLine, line.c_str());
        break;
    }
    default:
        return CBtDeviceListPage::OnBluetoothInfo(uCode, lValue);
    }
    return 0;
}

void CDeviceSearchPage::ShowSearching(bool bSearching) {
    kvtpage::SetCtrlImages(*this, kSearch, bSearching ? kStopImages : kSearchImages);
    SetPageCtrlKeyID(kSearch, bSearching ? kKeyStop : kKeySearch, false);
    kvtpage::ShowCtrl(*this, kAnimation, bSearching);
}

// A connected phone keeps the button enabled without a chosen row, because it then disconnects.
void CDeviceSearchPage::FollowKeys() {
    kvtpage::EnableCtrl(*this, kConnect, SelectedRow() >= 0 || m_nBtState >= kConnected);
}

// Connected, the connect button disconnects; an attempt that ends connected
// marks its row.
void CDeviceSearchPage::OnState(int nState) {
    const bool bConnected = nState >= kConnected;
    kvtpage::SetCtrlImages(*this, kConnect, bConnected ? kDisconnectImages : kConnectImages);
    SetPageCtrlKeyID(kConnect, bConnected ? kKeyDisconnect : kKeyConnect, false);
    // The button above is refreshed on each report, the rows below only when NewState lets the
    // state through.
    if (!NewState(nState, s_nSearchLastState)) return;
    if (nState == kNotConnected) {
        if (m_bConnecting) FailAttempt();
        else SetMark(-1, true);
    } else if (nState == kConnecting) {
        ClearStatuses();
        StartAttempt();
    } else if (m_bConnecting) {
        // Cleared first, so that a later report of no connection counts as a plain disconnect and
        // not as a failed attempt.
        m_bConnecting = 0;
        ClearStatuses();
        std::lock_guard<std::mutex> lock(m_timerLock);
        // The index must still name a row: with 3 rows, 0 to 2 are marked and 3 is passed over.
        if (m_nCurConectingIndex < RowCount()) SetMark(m_nCurConectingIndex, false);
    }
}
