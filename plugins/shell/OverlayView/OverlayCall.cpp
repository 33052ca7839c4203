// The call panel (type 2: the call party, the call time and four call
// buttons) with the Bluetooth parser's reports, and the keypad (types 12 and
// 19: a 4 x 3 key block, with or without its text field) with the host's
// keypad text.
#include <iterator>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"
#include "ShellLaunch.h"

namespace {

const COLORREF kCallTextColour = 0x0F0F0F;
const UINT kCenteredFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // 37
const UINT kRightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;      // 38

// The call panel in its order: background, the hands-free key, the three call
// keys (Bluetooth keys), the party and the time.
const CKVTOverlayView::OverlayCtrl kCallCtrls[] = {
    {IDC_OVERLAY_CALLBG, &CLSID_KVTPicture, 0, 0, 474, 277, {31}, 0, false},
    {4899, &CLSID_KVTButton, 408, 10, 58, 40, {46, 45}, 160, true},
    {4895, &CLSID_KVTButton, 245, 186, 161, 80, {52, 51}, 4, false},
    {4893, &CLSID_KVTButton, 148, 86, 181, 85, {48, 47}, 1, false},
    {4894, &CLSID_KVTButton, 69, 186, 161, 80, {41, 40}, 3, false},
    {IDC_OVERLAY_CALLPARTY, &CLSID_KVTLable, 52, -3, 341, 60, {}, 0, false},
    {IDC_OVERLAY_CALLTIME, &CLSID_KVTLable, 308, 43, 101, 27, {}, 0, false},
};

// The keypad's digit keys in grid order (the place is computed): 1-9, then 0.
struct PadKey {
    UINT uID;
    int images[2];
    UINT uKey;
};
const PadKey kPadKeys[] = {
    {4868, {3, 2}, 24},   {4869, {7, 6}, 25},   {4870, {9, 8}, 26},   {4871, {11, 10}, 27}, {4872, {13, 12}, 28},
    {4873, {15, 14}, 29}, {4874, {17, 16}, 30}, {4875, {19, 18}, 31}, {4876, {21, 20}, 32}, {4878, {1, 0}, 23},
};
const UINT kPadStar = 4877, kPadEnter = 4879;
const int kKeyWidth = 106, kKeyHeight = 65, kColumnStep = 115, kRowStep = 70;

}  // namespace

void CKVTOverlayView::AddBluetoothCtrls(int nCreate) {
    ClearSlotCtrls(m_nCurSlot, false);
    for (const OverlayCtrl& ctrl : kCallCtrls) {
        bool bNew = false;
        IKVTCtrlBase* pCtrl = PlaceCtrl(ctrl, nCreate == 1, nullptr, &bNew);
        if (pCtrl && ctrl.uID == IDC_OVERLAY_CALLPARTY) {
            const LOGFONTW font = kvtshell::TahomaFont(30, 600);
            pCtrl->SetTextColor(std::vector<COLORREF>{kCallTextColour});
            pCtrl->SetTextFormat(kCenteredFormat);
            pCtrl->SetFonts(1, &font);
            pCtrl->BaseMsgEx(CTRLCMD_TEXTMODE, 1, 0);
        } else if (pCtrl && ctrl.uID == IDC_OVERLAY_CALLTIME) {
            if (bNew) pCtrl->SetTextFormat(kRightFormat);
            pCtrl->SetTextColor(std::vector<COLORREF>{kCallTextColour});
        }
        AddToSlot(pCtrl);
    }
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
    case WPARAM_BT_SERVICENOTICE:
        OnServiceNotice(static_cast<int>(lValue));
        break;
    case WPARAM_BT_VOICESTATE:
        kvtpage::SendCtrlCmd(*this, IDC_OVERLAY_VOICESTATE, CHKCMD_SETCHECK, static_cast<WPARAM>(lValue));
        break;
    default:
        break;
    }
    return 0;
}

// Mode 0 (type 12): the key block under the text field and its clear key,
// the enter key two columns wide; mode 1 (type 19): 36 pixels lower on a
// smaller background, the star and enter keys beside the 0. Each control is
// reused when it exists; a key that cannot be made leaves no gap.
void CKVTOverlayView::AddKeyBDCtrls(int, int nMode) {
    ClearSlotCtrls(m_nCurSlot, false);
    const int c = nMode == 1 ? 36 : 0;
    const int nBgImage = nMode == 1 ? 27 : 26;
    const OverlayCtrl background = {4865, &CLSID_KVTPicture, 0, c, 355, nMode == 1 ? 297 : 364, {nBgImage}, 0, false};
    if (IKVTCtrlBase* pBg = GetCtrl(background.uID)) pBg->LoadImage(m_szSkinPath, background.images);
    AddToSlot(PlaceCtrl(background, true));

    if (nMode == 0) {
        const OverlayCtrl field = {IDC_OVERLAY_KEYPADTEXT, &CLSID_KVTLable, 14, 13, 244, 53, {}, 0, false};
        if (IKVTCtrlBase* pField = PlaceCtrl(field, true)) {
            const LOGFONTW font = kvtshell::TahomaFont(30, 400);
            pField->SetTextFormat(kRightFormat);
            pField->SetFonts(1, &font);
            pField->SetTextColor(std::vector<COLORREF>{0x121110});
            AddToSlot(pField);
        }
        AddToSlot(PlaceCtrl({4866, &CLSID_KVTButton, 265, 12, 79, 59, {58, 57}, 34, true}, true));
    }

    int b = 10, e = 10;
    for (size_t i = 0; i < std::size(kPadKeys); ++i) {
        if (i % 3 == 0) {
            b = 10;
            e = (nMode == 1 && i == 0) ? 15 : e + kRowStep;
        }
        const PadKey& key = kPadKeys[i];
        IKVTCtrlBase* pKey = PlaceCtrl({key.uID, &CLSID_KVTButton, b, e + c, kKeyWidth, kKeyHeight,
                                        {key.images[0], key.images[1]}, key.uKey, true},
                                       true);
        if (!pKey) continue;
        AddToSlot(pKey);
        b += kColumnStep;
    }

    // The last row's other keys: a reused one gets its images of this mode.
    auto lastRowKey = [&](UINT uID, int nWidth, std::vector<int> images, UINT uKey) {
        const OverlayCtrl ctrl = {uID, &CLSID_KVTButton, b, e + c, nWidth, kKeyHeight, images, uKey, true};
        bool bNew = false;
        IKVTCtrlBase* pKey = PlaceCtrl(ctrl, true, nullptr, &bNew);
        if (pKey && !bNew) pKey->LoadImage(m_szSkinPath, images);
        return pKey;
    };
    if (nMode == 0) {
        AddToSlot(lastRowKey(kPadEnter, 216, {38, 37}, 36));  // two columns wide
        kvtpage::ShowCtrl(*this, kPadStar, false);
    } else {
        if (IKVTCtrlBase* pStar = lastRowKey(kPadStar, kKeyWidth, {5, 4}, 33)) {
            pStar->ShowWindow(SW_SHOW);
            AddToSlot(pStar);
        }
        b += kColumnStep;
        AddToSlot(lastRowKey(kPadEnter, kKeyWidth, {36, 35}, 36));
    }
}

// The keypad's text, shown only while the keypad with its text field is.
void CKVTOverlayView::OnKeypadText(LPCWSTR lpszText) {
    if (!lpszText) return;
    bool bShown = false;
    for (int s = 0; s < TIP_SLOTS; ++s)
        if (m_nLastType[s] == 12 && m_bLastShow[s]) bShown = true;
    if (!bShown) return;
    kvtpage::SetCtrlWindowText(*this, IDC_OVERLAY_KEYPADTEXT, ReadBoundedText(lpszText).c_str());
    RequestRedraw();
}
