// The call panel (type 2: the call party, the call time and four call
// buttons) with the Bluetooth parser's reports, and the keypad (types 12 and
// 19: a 4 x 3 key block, with or without its text field) with the host's
// keypad text.
#include <iterator>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

const COLORREF kCallTextColour = 0x0F0F0F;
const UINT kPhoneKey = 4895, kAnswerKey = 4893, kEndKey = 4894;
// The phone key's images while the call's sound is in the car ("Phone":
// to the handset) and while it is on the handset ("Car": back).
const std::vector<int> kToHandsetImages = {52, 51}, kToCarImages = {44, 43};
const long long kCalling = 3, kRinging = 4, kTalking = 5;

// The call panel in its order: its ground, background, the hands-free key,
// the three call keys (Bluetooth keys), the party and the time. The ground
// stands over the whole page between the status bar's strip and its
// shortcut row and takes the touches there: no key of the page lies with
// its middle under the panel or takes a touch beside it while a call is
// shown; the strip and the shortcut row stay, and "HF" leads to the
// hands-free page, where the call shows without the panel. The panel is 440
// wide on the ground's
// right, so that the keypad (355 wide) stands beside it on the left, its
// keys centred on it and the party on its header band.
const int kPanelX = 360;
const kvtpage::CtrlRow kCallRows[] = {
    {IDC_OVERLAY_CALLGROUND, &CLSID_KVTButton, 0, 0, 800, 349, {70, 70}},
    {IDC_OVERLAY_CALLBG, &CLSID_KVTPicture, kPanelX, 0, 440, 277, {31}},
    kvtpage::CtrlRow{4899, &CLSID_KVTButton, kPanelX + 374, 10, 58, 40, {46, 45}}.HostKey(160),
    kvtpage::CtrlRow{kPhoneKey, &CLSID_KVTButton, kPanelX + 228, 186, 161, 80, {52, 51}}.Key(4),
    kvtpage::CtrlRow{kAnswerKey, &CLSID_KVTButton, kPanelX + 131, 86, 181, 85, {48, 47}}.Key(1),
    kvtpage::CtrlRow{kEndKey, &CLSID_KVTButton, kPanelX + 52, 186, 161, 80, {41, 40}}.Key(3),
    kvtpage::CtrlRow{IDC_OVERLAY_CALLPARTY, &CLSID_KVTLable, kPanelX + 35, 0, 341, 60, {}}
        .TextColour(kCallTextColour)
        .Format(KVT_TEXT_CENTRED)
        .Font(30, 600)
        .TextMode(1),
    kvtpage::CtrlRow{IDC_OVERLAY_CALLTIME, &CLSID_KVTLable, kPanelX + 291, 43, 101, 27, {}}
        .Format(KVT_TEXT_RIGHT)
        .TextColour(kCallTextColour),
};

// The keypad: its background by mode, then with the text field its field and
// clear key. With its field it is 349 high, so that it fits between the
// status bar's strip and its shortcut row.
const UINT kPadBackground = 4865, kPadClear = 4866;
const int kPadWidth = 355, kPadHeight = 349, kSmallPadHeight = 297;
const std::vector<kvtpage::CtrlRow> kPadField = {
    kvtpage::CtrlRow{IDC_OVERLAY_KEYPADTEXT, &CLSID_KVTLable, 14, 10, 244, 53, {}}
        .Format(KVT_TEXT_RIGHT)
        .Font(30, 400)
        .TextColour(0x121110),
    kvtpage::CtrlRow{kPadClear, &CLSID_KVTButton, 265, 8, 79, 59, {58, 57, 58, 71}}.HostKey(34),
};

// The keypad's digit keys in grid order (the place is given in code): 1-9,
// then 0; after them the last row's star and enter keys, whose images differ
// by mode. The rows: with the field from 74, without from 15 (36 lower on
// the screen), 68 apart.
const int kKeyWidth = 106, kKeyHeight = 65, kColumnStep = 115, kRowStep = 68;
const int kFirstRowWithField = 74, kFirstRowWithoutField = 15;
const kvtpage::CtrlRow kPadKeys[] = {
    kvtpage::CtrlRow{4868, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {3, 2}}.HostKey(24),
    kvtpage::CtrlRow{4869, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {7, 6}}.HostKey(25),
    kvtpage::CtrlRow{4870, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {9, 8}}.HostKey(26),
    kvtpage::CtrlRow{4871, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {11, 10}}.HostKey(27),
    kvtpage::CtrlRow{4872, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {13, 12}}.HostKey(28),
    kvtpage::CtrlRow{4873, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {15, 14}}.HostKey(29),
    kvtpage::CtrlRow{4874, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {17, 16}}.HostKey(30),
    kvtpage::CtrlRow{4875, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {19, 18}}.HostKey(31),
    kvtpage::CtrlRow{4876, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {21, 20}}.HostKey(32),
    kvtpage::CtrlRow{4878, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {1, 0}}.HostKey(23),
};
const UINT kPadStar = 4877, kPadEnter = 4879;
// With the text field the enter key spans two columns; without, the star
// key stands before it.
const kvtpage::CtrlRow kWideEnter =
    kvtpage::CtrlRow{kPadEnter, &CLSID_KVTButton, 0, 0, 216, kKeyHeight, {38, 37, 38, 72}}.HostKey(36);
const kvtpage::CtrlRow kStar = kvtpage::CtrlRow{kPadStar, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {5, 4}}
                                   .HostKey(33);
const kvtpage::CtrlRow kEnter =
    kvtpage::CtrlRow{kPadEnter, &CLSID_KVTButton, 0, 0, kKeyWidth, kKeyHeight, {36, 35}}.HostKey(36);

// A key of the grid at its cell.
kvtpage::CtrlRow AtCell(kvtpage::CtrlRow row, int x, int y) {
    row.x = x;
    row.y = y;
    return row;
}

}  // namespace

void CKVTOverlayView::AddBluetoothCtrls(OverlayCreate create) {
    ClearSlotCtrls(m_nCurSlot, false);
    for (const kvtpage::CtrlRow& row : kCallRows) AddToSlot(PlaceCtrl(row, create));
}

// The call party, the dialled number, the second party and the call time;
// the layer is redrawn after each, whether shown or not.
LRESULT CKVTOverlayView::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    switch (uCode) {
    case WPARAM_BT_CALLTEXT1:
    case WPARAM_BT_DAILNUM:
    case WPARAM_BT_CALLTEXT2:
        if (const WCHAR* pText = reinterpret_cast<const WCHAR*>(lValue))
            kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_CALLPARTY, ReadBoundedText(pText).c_str());
        RequestRedraw(true);
        break;
    case WPARAM_BT_CALLTIME: {
        const int nSeconds = static_cast<int>(lValue);
        CKVTString time;
        if (nSeconds) time.Format(u"%02d:%02d", nSeconds / 60, nSeconds % 60);
        kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_CALLTIME, time);
        RequestRedraw(true);
        break;
    }
    case WPARAM_BT_STATE:
        // The call keys the call's state offers: Answer while it rings, End
        // while there is a call, Phone while it goes on.
        if (!SlotShows(OVERLAY_CALL)) break;
        kvtpage::ShowCtrl(*this, kAnswerKey, lValue == kRinging);
        kvtpage::ShowCtrl(*this, kEndKey, lValue >= kCalling && lValue <= kTalking);
        kvtpage::ShowCtrl(*this, kPhoneKey, lValue == kTalking);
        RequestRedraw(true);
        break;
    case WPARAM_BT_DIALTOGGLE:
        kvtpage::SetCtrlImages(*this, kPhoneKey, lValue ? kToHandsetImages : kToCarImages);
        RequestRedraw(true);
        break;
    case WPARAM_BT_SERVICENOTICE:
        OnServiceNotice(static_cast<int>(lValue));
        break;
    case WPARAM_BT_VOICEASSIST:
        kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_VOICESTATE, CHKCMD_SETCHECK, static_cast<WPARAM>(lValue));
        break;
    default:
        break;
    }
    return 0;
}

// With the text field (type 12): the key block under the field and its
// clear key, the enter key two columns wide; without (type 19): 36 pixels
// lower on a smaller background, the star and enter keys beside the 0. Each
// control is reused when it exists; a key that cannot be made leaves no gap.
void CKVTOverlayView::AddKeyBDCtrls(KeypadMode mode) {
    ClearSlotCtrls(m_nCurSlot, false);
    const bool bField = mode == KEYPAD_WITH_FIELD;
    const int c = bField ? 0 : 36;
    AddToSlot(PlaceCtrl(
        {kPadBackground, &CLSID_KVTPicture, 0, c, kPadWidth, bField ? kPadHeight : kSmallPadHeight, {bField ? 26 : 27}},
        OVERLAY_CREATE, Reuse::Images));
    if (bField) PlaceInSlot(kPadField);

    int b = 10, e = 0;
    for (size_t i = 0; i < std::size(kPadKeys); ++i) {
        if (i % 3 == 0) {
            b = 10;
            e = i > 0 ? e + kRowStep : bField ? kFirstRowWithField : kFirstRowWithoutField;
        }
        IKVTCtrlBase* pKey = PlaceCtrl(AtCell(kPadKeys[i], b, e + c));
        if (!pKey) continue;
        AddToSlot(pKey);
        b += kColumnStep;
    }

    // The last row's other keys: a reused one gets its images of this mode.
    if (bField) {
        AddToSlot(PlaceCtrl(AtCell(kWideEnter, b, e + c), OVERLAY_CREATE, Reuse::Images));
        kvtpage::ShowCtrl(*this, kPadStar, false);
        EnableTypedKeys(false);  // the field starts empty
    } else {
        if (IKVTCtrlBase* pStar = PlaceCtrl(AtCell(kStar, b, e + c), OVERLAY_CREATE, Reuse::Images)) {
            pStar->ShowWindow(SW_SHOW);
            AddToSlot(pStar);
        }
        b += kColumnStep;
        AddToSlot(PlaceCtrl(AtCell(kEnter, b, e + c), OVERLAY_CREATE, Reuse::Images));
        kvtpage::EnableCtrl(*this, kPadEnter, true);
    }
}

// With the text field, the clear and call keys act on what is typed: greyed
// while nothing is.
void CKVTOverlayView::EnableTypedKeys(bool bTyped) {
    for (UINT uID : {kPadClear, kPadEnter}) kvtpage::EnableCtrl(*this, uID, bTyped);
}

// The keypad's text, shown only while the keypad with its text field is.
void CKVTOverlayView::OnKeypadText(LPCWSTR lpszText) {
    if (!lpszText) return;
    bool bShown = false;
    for (int s = 0; s < TIP_SLOTS; ++s)
        if (m_nLastType[s] == OVERLAY_KEYPAD && m_bLastShow[s]) bShown = true;
    if (!bShown) return;
    const std::u16string text = ReadBoundedText(lpszText);
    kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_KEYPADTEXT, text.c_str());
    EnableTypedKeys(!text.empty());
    RequestRedraw();
}
