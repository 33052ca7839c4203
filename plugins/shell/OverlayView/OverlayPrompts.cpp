// The prompt panels (types 30, 31, 32, 38: a message and one or two answer
// keys), the voice assistant panel (35), the device-identity prompt (36 and
// 37) and the overlays the page reserves without visible content (11, 25,
// 26). The panels' skins lie in the host program's folder.
#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"
#include "ShellLaunch.h"

namespace {

#define TELESERVICE_LANGUAGE u"TeleService.lng"
#define TELSO_NOTICE_LANGUAGE u"TelSoTipInfo.lng"
#define UUID_LANGUAGE u"UUIDInfo.lng"

const UINT kCenteredFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // 37
const UINT kRightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;      // 38
const UINT kVCenterFormat = DT_VCENTER;                               // 4
const UINT kMiddleFormat = DT_CENTER | DT_VCENTER;                    // 5
const int kNoText = -1;

// A panel label: Tahoma of that height and weight, the format, text mode 0
// and the text (null: left as it is).
void SetLabelLook(IKVTCtrlBase& label, LONG lHeight, LONG lWeight, UINT uFormat, LPCWSTR lpszText) {
    const LOGFONTW font = kvtshell::TahomaFont(lHeight, lWeight);
    label.SetFonts(1, &font);
    label.SetTextFormat(uFormat);
    label.BaseMsgEx(CTRLCMD_TEXTMODE, 0, 0);
    if (lpszText) label.SetWindowText(lpszText);
}

// A panel key: Tahoma of that height and weight, the format and the text
// across the whole key.
void SetKeyLook(IKVTCtrlBase& key, LONG lHeight, LONG lWeight, UINT uFormat, LPCWSTR lpszText) {
    const LOGFONTW font = kvtshell::TahomaFont(lHeight, lWeight);
    RECT rc = {};
    key.GetWindowRect(&rc);
    key.SetFonts(1, &font);
    key.SetTextFormat(uFormat);
    key.SetTextRect(&rc);
    key.SetWindowText(lpszText);
}

// What a reused prompt gets again besides its place.
enum class Refresh { Nothing, LabelText, TextsAndFonts };

}  // namespace

// A prompt panel: background (image 6), message label and answer keys; the
// texts are TeleService.lng's.
struct CKVTOverlayView::Prompt {
    struct Key {
        UINT uID;
        int x, nWidth;
        int images[2];
        UINT uKey;
        int nText;
    };
    UINT uBackground, uLabel;
    int nLabelX;
    int nText;  // kNoText: the service notice sets it
    Key keys[2];
    int nKeys;
    Refresh refresh;
};

namespace {

const CKVTOverlayView::Prompt kConnectBt = {
    5007, 5008, 10, 9, {{5009, 7, 216, {1, 0}, 82, 5}, {5010, 223, 216, {3, 2}, 115, 4}}, 2, Refresh::TextsAndFonts};
const CKVTOverlayView::Prompt kStartNavi = {
    5011, 5012, 10, 10, {{5013, 7, 216, {1, 0}, 15, 5}, {5014, 223, 216, {3, 2}, 115, 4}}, 2, Refresh::Nothing};
const CKVTOverlayView::Prompt kTelsoTipInfo = {
    5015, IDC_OVERLAY_NOTICE, 10, kNoText, {{5018, 7, 431, {5, 4}, 114, 5}}, 1, Refresh::Nothing};
const CKVTOverlayView::Prompt kNoNavi = {5023, 5024, 18, 11, {{5025, 7, 431, {5, 4}, 130, 5}}, 1, Refresh::LabelText};

}  // namespace

void CKVTOverlayView::AddConnectBt() { AddPrompt(kConnectBt); }
void CKVTOverlayView::AddStartNavi() { AddPrompt(kStartNavi); }
void CKVTOverlayView::AddTelsoTipInfo() { AddPrompt(kTelsoTipInfo); }
void CKVTOverlayView::AddNoNavi() { AddPrompt(kNoNavi); }

void CKVTOverlayView::AddPrompt(const Prompt& prompt) {
    const std::u16string skin = AppSkin(OVERLAY_PROMPT_SKIN);
    bool bNew = false;
    AddToSlot(PlaceCtrl({prompt.uBackground, &CLSID_KVTPicture, 0, 0, 445, 240, {6}, 0, false}, true, skin.c_str()));

    IKVTCtrlBase* pLabel =
        PlaceCtrl({prompt.uLabel, &CLSID_KVTLable, prompt.nLabelX, 10, 405, 158, {}, 0, false}, true, skin.c_str(), &bNew);
    if (pLabel) {
        LPCWSTR text = prompt.nText == kNoText ? nullptr : GetLanguageFileText(TELESERVICE_LANGUAGE, prompt.nText);
        if (bNew || prompt.refresh == Refresh::TextsAndFonts) SetLabelLook(*pLabel, 32, 500, kCenteredFormat, text);
        else if (prompt.refresh == Refresh::LabelText && text) pLabel->SetWindowText(text);
        AddToSlot(pLabel);
    }
    for (int i = 0; i < prompt.nKeys; ++i) {
        const Prompt::Key& key = prompt.keys[i];
        IKVTCtrlBase* pKey = PlaceCtrl({key.uID, &CLSID_KVTButton, key.x, 168, key.nWidth, 65,
                                        {key.images[0], key.images[1]}, key.uKey, true},
                                       true, skin.c_str(), &bNew);
        if (!pKey) continue;
        if (bNew || prompt.refresh == Refresh::TextsAndFonts)
            SetKeyLook(*pKey, 28, 500, kCenteredFormat, GetLanguageFileText(TELESERVICE_LANGUAGE, key.nText));
        AddToSlot(pKey);
    }
}

// The voice assistant: its picture, the state box (a comm key, set by the
// Bluetooth parser's report 65), the talk and close keys.
void CKVTOverlayView::AddSiriInfo() {
    const std::u16string skin = AppSkin(OVERLAY_VOICE_SKIN);
    bool bNew = false;
    if (IKVTCtrlBase* pBg = PlaceCtrl({5019, &CLSID_KVTPicture, 0, 0, 458, 305, {0}, 0, false}, true, skin.c_str(), &bNew)) {
        if (bNew) pBg->EnableWindow(TRUE);
        AddToSlot(pBg);
    }
    if (IKVTCtrlBase* pState = PlaceCtrl({IDC_OVERLAY_VOICESTATE, &CLSID_KVTCheckBox, 149, 21, 158, 158, {8, 9}, 125, true},
                                         true, skin.c_str(), &bNew)) {
        if (bNew) pState->EnableWindow(TRUE);
        pState->BaseMsgEx(CHKCMD_TOGGLE, 0, 0);
        AddToSlot(pState);
    }
    AddToSlot(PlaceCtrl({5021, &CLSID_KVTButton, 104, 225, 243, 67, {5, 4}, 121, true}, true, skin.c_str()));
    AddToSlot(PlaceCtrl({5022, &CLSID_KVTButton, 411, -13, 67, 54, {7, 6}, 205, true}, true, skin.c_str()));
}

// The device identity: mode 0 (type 36) two identity lines, a question and
// two keys; mode 1 (type 37) one line, a notice and one key. Every setting
// and text is applied again to a reused control.
void CKVTOverlayView::AddUUIDInfo(int nMode) {
    const std::u16string skin = AppSkin(OVERLAY_UUID_SKIN);
    const int W = 458, H = 305;
    const bool bTwoLines = nMode == 0;
    if (IKVTCtrlBase* pBg = PlaceCtrl({5028, &CLSID_KVTPicture, 0, 0, W, H, {2}, 0, false}, true, skin.c_str())) {
        pBg->EnableWindow(TRUE);
        AddToSlot(pBg);
    }
    std::vector<OverlayCtrl> lines = {{IDC_OVERLAY_UUIDLINE1, &CLSID_KVTLable, 31, 20, W - 62, 56, {}, 0, false}};
    if (bTwoLines) lines.push_back({IDC_OVERLAY_UUIDLINE2, &CLSID_KVTLable, 31, 80, W - 62, 56, {}, 0, false});
    for (const OverlayCtrl& line : lines)
        if (IKVTCtrlBase* pLine = PlaceCtrl(line, true, skin.c_str())) {
            SetLabelLook(*pLine, 28, 500, kVCenterFormat, nullptr);
            AddToSlot(pLine);
        }
    const OverlayCtrl notice = bTwoLines ? OverlayCtrl{5031, &CLSID_KVTLable, 51, 140, W - 102, 80, {}, 0, false}
                                         : OverlayCtrl{5031, &CLSID_KVTLable, 51, 100, W - 102, 120, {}, 0, false};
    if (IKVTCtrlBase* pNotice = PlaceCtrl(notice, true, skin.c_str())) {
        SetLabelLook(*pNotice, 32, 600, kMiddleFormat, GetLanguageFileText(UUID_LANGUAGE, bTwoLines ? 2 : 5));
        AddToSlot(pNotice);
    }
    // The answers report with WM_COMMAND: no keys.
    std::vector<std::pair<OverlayCtrl, int>> answers = {
        {{IDC_OVERLAY_UUIDOK, &CLSID_KVTButton, bTwoLines ? 71 : 167, 230, 123, 58, {4, 3}, 0, false}, 3}};
    if (bTwoLines) answers.push_back({{IDC_OVERLAY_UUIDCANCEL, &CLSID_KVTButton, 265, 230, 123, 58, {1, 0}, 0, false}, 4});
    for (const auto& [ctrl, nText] : answers)
        if (IKVTCtrlBase* pKey = PlaceCtrl(ctrl, true, skin.c_str())) {
            SetKeyLook(*pKey, 32, 600, kMiddleFormat, GetLanguageFileText(UUID_LANGUAGE, nText));
            AddToSlot(pKey);
        }
}

// The identity (comm 244) and its second line (comm 3905), set whether the
// prompt shows or not; the layer is redrawn while a prompt shows the line.
void CKVTOverlayView::OnUUIDInfo(UINT uCode, LPCWSTR lpszText) {
    const bool bFirst = uCode == WPARAM_COMM_UUID;
    if (bFirst) NKDbgPrintfW(u"---OverlayView---WPARAM_COMM_UUID-----\r\n");
    if (lpszText) {
        CKVTString line;
        line.Format(u"%s%s", GetLanguageFileText(UUID_LANGUAGE, bFirst ? 0 : 1), ReadBoundedText(lpszText).c_str());
        kvtpage::SetCtrlWindowText(*this, bFirst ? IDC_OVERLAY_UUIDLINE1 : IDC_OVERLAY_UUIDLINE2, line);
    }
    if (SlotShows(36) || (bFirst && SlotShows(37))) RequestRedraw(true);
}

void CKVTOverlayView::OnServiceNotice(int nText) {
    IKVTCtrlBase* pNotice = GetCtrl(IDC_OVERLAY_NOTICE);
    if (!pNotice) return;
    pNotice->SetWindowText(GetLanguageFileText(TELSO_NOTICE_LANGUAGE, nText));
    if (SlotShows(32)) RequestRedraw(true);
}

void CKVTOverlayView::AddZeroCtrls(const std::vector<UINT>& pictures, const std::vector<std::pair<UINT, UINT>>& labels) {
    for (UINT uID : pictures) AddToSlot(PlaceCtrl({uID, &CLSID_KVTPicture, 0, 0, 0, 0, {}, 0, false}, true));
    for (const auto& [uID, uFormat] : labels) {
        bool bNew = false;
        IKVTCtrlBase* pLabel = PlaceCtrl({uID, &CLSID_KVTLable, 0, 0, 0, 0, {}, 0, false}, true, nullptr, &bNew);
        if (bNew) {
            const LOGFONTW font = kvtshell::TahomaFont(32);
            pLabel->SetFonts(1, &font);
            pLabel->SetTextFormat(uFormat);
        }
        AddToSlot(pLabel);
    }
}

// The oil and warning overlays: their controls exist, all at zero size.
void CKVTOverlayView::AddOilHostCtrls() {
    std::vector<std::pair<UINT, UINT>> labels;
    for (UINT uID = 4916; uID <= 4931; ++uID) {
        const bool bCentered = uID == 4916 || uID == 4917 || (uID >= 4920 && uID <= 4922) || (uID >= 4926 && uID <= 4928);
        labels.emplace_back(uID, bCentered ? kCenteredFormat : kRightFormat);
    }
    AddZeroCtrls({4912, 4913, 4914, 4915}, labels);
}

void CKVTOverlayView::AddWarningCtrls() { AddZeroCtrls({4943, 4944}, {{4945, kRightFormat}}); }

// The climate overlay shows nothing: its slot stays empty.
void CKVTOverlayView::AddAirSysCtrls() {}
