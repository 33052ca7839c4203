// The prompt panels (types 30, 31, 32, 38: a message and one or two answer
// keys), the voice assistant panel (35), the device-identity prompt (36 and
// 37) and the overlays the page reserves without visible content (11, 25,
// 26). The panels' skins lie in the host program's folder.
#include <algorithm>
#include <iterator>
#include <utility>

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "OverlayView.h"

namespace {

#define TELESERVICE_LANGUAGE u"TeleService.lng"
#define TELSO_NOTICE_LANGUAGE u"TelSoTipInfo.lng"
#define UUID_LANGUAGE u"UUIDInfo.lng"

const UINT kVCenterFormat = DT_VCENTER;             // 4
const UINT kMiddleFormat = DT_CENTER | DT_VCENTER;  // 5
// The panels' texts: dark on their light ground.
const COLORREF kPanelInk = RGB(0x1A, 0x22, 0x30);

// A prompt panel: its background (image 6), its message label and its
// answer keys, with texts of TeleService.lng.
kvtpage::CtrlRow PromptBackground(UINT uID) { return {uID, &CLSID_KVTPicture, 0, 0, 445, 240, {6}}; }

kvtpage::CtrlRow PromptLabel(UINT uID, int x) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTLable, x, 10, 405, 158, {}}
        .Font(32)
        .Format(KVT_TEXT_CENTRED)
        .TextMode(0)
        .TextColour(kPanelInk);
}

kvtpage::CtrlRow PromptLabel(UINT uID, int x, int nText) {
    return PromptLabel(uID, x).Text(nText, TELESERVICE_LANGUAGE);
}

kvtpage::CtrlRow PromptKey(UINT uID, int x, int nWidth, std::vector<int> images, UINT uKey, int nText) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, 168, nWidth, 65, std::move(images)}
        .HostKey(uKey)
        .Font(28)
        .Format(KVT_TEXT_CENTRED)
        .TextRect(x, 168, nWidth, 65)
        .Text(nText, TELESERVICE_LANGUAGE);
}

// The service notice's message, set by the Bluetooth parser's report 63.
const kvtpage::CtrlRow kNoticeRow = PromptLabel(IDC_OVERLAY_NOTICE, 10);

// The voice assistant: its picture, the state box (a comm key, set by the
// Bluetooth parser's report 65), the talk and close keys; the close key in
// the panel's top right corner, within its frame.
const kvtpage::CtrlRow kVoicePicture = {5019, &CLSID_KVTPicture, 0, 0, 458, 305, {0}};
const kvtpage::CtrlRow kVoiceState =
    kvtpage::CtrlRow{IDC_OVERLAY_VOICESTATE, &CLSID_KVTCheckBox, 149, 21, 158, 158, {8, 9}}.HostKey(125);
const std::vector<kvtpage::CtrlRow> kVoiceKeys = {
    kvtpage::CtrlRow{5021, &CLSID_KVTButton, 104, 225, 243, 67, {5, 4}}.HostKey(121),
    kvtpage::CtrlRow{5022, &CLSID_KVTButton, 383, 8, 67, 54, {7, 6}}.HostKey(205),
};

// The device identity's parts, 458 x 305, with texts of UUIDInfo.lng.
const int kIdentityWidth = 458, kIdentityHeight = 305;

kvtpage::CtrlRow IdentityLine(UINT uID, int y) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTLable, 31, y, kIdentityWidth - 62, 56, {}}
        .Font(28)
        .Format(kVCenterFormat)
        .TextMode(0)
        .TextColour(kPanelInk);
}

kvtpage::CtrlRow IdentityNotice(int y, int nHeight, int nText) {
    return kvtpage::CtrlRow{5031, &CLSID_KVTLable, 51, y, kIdentityWidth - 102, nHeight, {}}
        .Font(32, 600)
        .Format(kMiddleFormat)
        .TextMode(0)
        .TextColour(kPanelInk)
        .Text(nText, UUID_LANGUAGE);
}

// The answers report with WM_COMMAND: no keys.
kvtpage::CtrlRow IdentityAnswer(UINT uID, int x, std::vector<int> images, int nText) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, 230, 123, 58, std::move(images)}
        .Font(32, 600)
        .Format(kMiddleFormat)
        .TextRect(x, 230, 123, 58)
        .Text(nText, UUID_LANGUAGE);
}

// The screen's device context with a font selected while it lives, for
// measuring texts.
class MeasuringDc {
public:
    explicit MeasuringDc(const LOGFONTW& font)
        : m_hdc(GetDC(nullptr)), m_hFont(CreateFontIndirectW(&font)), m_hOld(m_hdc ? SelectObject(m_hdc, m_hFont) : nullptr) {}
    ~MeasuringDc() {
        if (m_hOld) SelectObject(m_hdc, m_hOld);
        if (m_hFont) DeleteObject(m_hFont);
        if (m_hdc) ReleaseDC(nullptr, m_hdc);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

}  // namespace

// A label draws a text too wide for one line wrapped from its top, the block
// of lines against its left edge when the label is higher than they are:
// the message label is made exactly as high as its lines, at the middle of
// its place, so the lines stand centred there both ways. A message of one
// line takes the whole place (drawn centred in it).
void CKVTOverlayView::CentreMessage(const kvtpage::CtrlRow& row) {
    IKVTCtrlBase* pLabel = GetCtrl(row.uID);
    RECT rc = {};
    if (!pLabel || !pLabel->GetWindowRect(&rc)) return;
    WCHAR szText[512] = {};
    pLabel->GetWindowText(szText, static_cast<int>(std::size(szText)));
    const int nWidth = rc.right - rc.left, nMiddle = (rc.top + rc.bottom) / 2;
    int nHeight = row.h;
    MeasuringDc dc(kvtpage::PageFont(row.lpszFontFace, row.lFontHeight, row.lFontWeight));
    if (HDC hdc = dc.Get()) {
        RECT line = {0, 0, nWidth, 0}, lines = {0, 0, nWidth, 0};
        DrawTextW(hdc, szText, -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        DrawTextW(hdc, szText, -1, &lines, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_EDITCONTROL | DT_NOPREFIX);
        if (line.right - line.left >= nWidth) nHeight = std::min<int>(row.h, lines.bottom - lines.top);
    }
    pLabel->MoveWindow(rc.left, nMiddle - nHeight / 2, nWidth, nHeight);
}

// A reused prompt gets its message and its keys' texts again.
void CKVTOverlayView::AddConnectBt() {
    const std::u16string skin = AppSkin(OVERLAY_PROMPT_SKIN);
    const kvtpage::CtrlRow message = PromptLabel(5008, 10, 9);
    PlaceInSlot({PromptBackground(5007), message, PromptKey(5009, 7, 216, {1, 0}, 82, 5),
                 PromptKey(5010, 223, 216, {3, 2}, 115, 4)},
                skin.c_str(), Reuse::Texts);
    CentreMessage(message);
}

void CKVTOverlayView::AddStartNavi() {
    const std::u16string skin = AppSkin(OVERLAY_PROMPT_SKIN);
    const kvtpage::CtrlRow message = PromptLabel(5012, 10, 10);
    PlaceInSlot({PromptBackground(5011), message, PromptKey(5013, 7, 216, {1, 0}, 15, 5),
                 PromptKey(5014, 223, 216, {3, 2}, 115, 4)},
                skin.c_str());
    CentreMessage(message);
}

// The message is the service notice's (TelSoTipInfo.lng).
void CKVTOverlayView::AddTelsoTipInfo() {
    const std::u16string skin = AppSkin(OVERLAY_PROMPT_SKIN);
    PlaceInSlot({PromptBackground(5015), kNoticeRow, PromptKey(5018, 7, 431, {5, 4}, 114, 5)}, skin.c_str());
    CentreMessage(kNoticeRow);
}

// A reused prompt gets its message again, not its key's text.
void CKVTOverlayView::AddNoNavi() {
    const std::u16string skin = AppSkin(OVERLAY_PROMPT_SKIN);
    const kvtpage::CtrlRow message = PromptLabel(5024, 18, 11);
    PlaceInSlot({PromptBackground(5023), message}, skin.c_str(), Reuse::Texts);
    PlaceInSlot({PromptKey(5025, 7, 431, {5, 4}, 130, 5)}, skin.c_str());
    CentreMessage(message);
}

// The picture and the state box take touches (enabled); a click does not
// toggle the box: its state is the Bluetooth parser's.
void CKVTOverlayView::AddSiriInfo() {
    const std::u16string skin = AppSkin(OVERLAY_VOICE_SKIN);
    if (IKVTCtrlBase* pPicture = PlaceCtrl(kVoicePicture.Skin(skin.c_str()))) {
        pPicture->EnableWindow(TRUE);
        AddToSlot(pPicture);
    }
    if (IKVTCtrlBase* pState = PlaceCtrl(kVoiceState.Skin(skin.c_str()))) {
        pState->EnableWindow(TRUE);
        pState->BaseMsgEx(CHKCMD_TOGGLE, 0, 0);
        AddToSlot(pState);
    }
    PlaceInSlot(kVoiceKeys, skin.c_str());
}

// Two lines, a question and two answers; or one line, a notice and one
// answer. A reused control is placed for the form and gets its text again.
void CKVTOverlayView::AddUUIDInfo(IdentityMode mode) {
    const std::u16string skin = AppSkin(OVERLAY_UUID_SKIN);
    // The picture takes touches (enabled).
    const kvtpage::CtrlRow picture = {5028, &CLSID_KVTPicture, 0, 0, kIdentityWidth, kIdentityHeight, {2}};
    if (IKVTCtrlBase* pPicture = PlaceCtrl(picture.Skin(skin.c_str()))) {
        pPicture->EnableWindow(TRUE);
        AddToSlot(pPicture);
    }
    if (mode == IDENTITY_TWO_LINES) {
        const kvtpage::CtrlRow notice = IdentityNotice(140, 80, 2);
        PlaceInSlot({IdentityLine(IDC_OVERLAY_UUIDLINE1, 20), IdentityLine(IDC_OVERLAY_UUIDLINE2, 80), notice,
                     IdentityAnswer(IDC_OVERLAY_UUIDOK, 71, {4, 3}, 3),
                     IdentityAnswer(IDC_OVERLAY_UUIDCANCEL, 265, {1, 0}, 4)},
                    skin.c_str(), Reuse::Texts);
        CentreMessage(notice);
    } else {
        const kvtpage::CtrlRow notice = IdentityNotice(100, 120, 5);
        PlaceInSlot({IdentityLine(IDC_OVERLAY_UUIDLINE1, 20), notice, IdentityAnswer(IDC_OVERLAY_UUIDOK, 167, {4, 3}, 3)},
                    skin.c_str(), Reuse::Texts);
        CentreMessage(notice);
    }
}

// The identity (comm 244) and its second line (comm 3905), set whether the
// prompt shows or not; the layer is redrawn while a prompt shows the line.
void CKVTOverlayView::OnUUIDInfo(UINT uCode, LPCWSTR lpszText) {
    const bool bFirst = uCode == WPARAM_COMM_UUID;
    if (bFirst) NKDbgPrintfW(u"---OverlayView---WPARAM_COMM_UUID-----\r\n");
    if (lpszText) {
        CKVTString line;
        line.Format(u"%s%s", GetLanguageFileText(UUID_LANGUAGE, bFirst ? 0 : 1).c_str(),
                    ReadBoundedText(lpszText).c_str());
        kvtpage::SetCtrlWindowText(*this, bFirst ? IDC_OVERLAY_UUIDLINE1 : IDC_OVERLAY_UUIDLINE2, line);
    }
    if (SlotShows(OVERLAY_IDENTITY) || (bFirst && SlotShows(OVERLAY_IDENTITYNOTICE))) RequestRedraw(true);
}

void CKVTOverlayView::OnServiceNotice(int nText) {
    IKVTCtrlBase* pNotice = GetCtrl(IDC_OVERLAY_NOTICE);
    if (!pNotice) return;
    pNotice->SetWindowText(GetLanguageFileText(TELSO_NOTICE_LANGUAGE, nText).c_str());
    CentreMessage(kNoticeRow);
    if (SlotShows(OVERLAY_SERVICE)) RequestRedraw(true);
}

// The oil and warning overlays: their controls exist, all at zero size
// (pictures, then labels of Tahoma 32).
void CKVTOverlayView::AddOilHostCtrls() {
    std::vector<kvtpage::CtrlRow> rows;
    for (UINT uID = 4912; uID <= 4915; ++uID) rows.push_back({uID, &CLSID_KVTPicture, 0, 0, 0, 0, {}});
    for (UINT uID = 4916; uID <= 4931; ++uID) {
        const bool bCentred =
            uID == 4916 || uID == 4917 || (uID >= 4920 && uID <= 4922) || (uID >= 4926 && uID <= 4928);
        rows.push_back(kvtpage::CtrlRow{uID, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(32).Format(
            bCentred ? KVT_TEXT_CENTRED : KVT_TEXT_RIGHT));
    }
    PlaceInSlot(rows);
}

void CKVTOverlayView::AddWarningCtrls() {
    PlaceInSlot({{4943, &CLSID_KVTPicture, 0, 0, 0, 0, {}},
                 {4944, &CLSID_KVTPicture, 0, 0, 0, 0, {}},
                 kvtpage::CtrlRow{4945, &CLSID_KVTLable, 0, 0, 0, 0, {}}.Font(32).Format(KVT_TEXT_RIGHT)});
}

// The climate overlay shows nothing: its slot stays empty.
void CKVTOverlayView::AddAirSysCtrls() {}
