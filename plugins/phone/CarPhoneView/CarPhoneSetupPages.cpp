/*
 * Four sub pages of the car phone: one connects or deletes a paired device, one pairs a new phone,
 * one holds the settings and a PIN keyboard, one shows the volume lines. Each page's InqInfo sets
 * its starting look and asks for the records it shows; the answers come back later as a code and a
 * pointer, and the page redraws from them. The pair and settings pages take them in
 * OnKVTCarBTInfo, the pairing and volume pages in their own WindowProc. Presses reach OnCommand,
 * which opens and closes dialogs and, on the pair and settings pages, sends requests through
 * CarBt() when a parser is bound.
 */
#include "CarPhoneSetupPages.h"

#include <algorithm>

#include "CtrlData.h"
#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"

using namespace carphone;

namespace {

#define BLUETOOTH_LANGUAGE u"BluetoothPage.lng"

// ---- The pair page's controls.
enum : UINT {
    kDeviceButton = 23045,  // + i: device i + 1
    kFreeMark = 23053,      // + i
    // The HFP marks end at 23068 and the A2DP marks start at 23069, so ShowTipDialog can cover
    // both sets as one range, 23061-23076.
    kHFPMark = 23061,       // + i: devices 1-8
    kA2DPMark = 23069,      // + i
    // The order of these ids carries meaning: kDialogFrame to kDelete is the set of the connect
    // mode, kConfirmDelete to kDialogText that of the delete mode. ShowTipDialog switches between
    // them by range, so a new control has to be numbered inside the right one.
    kDialogFrame = 23077,
    kConnect = 23078,
    kClose = 23079,
    kDeviceName = 23080,
    kHFPBox = 23081,
    kA2DPBox = 23082,
    kDelete = 23083,
    kConfirmDelete = 23084,
    kBackToConnect = 23085,
    kDialogText = 23086,
    kPairNew = 23087,  // "PAIR A NEW PHONE"
};
const int kLinkMarks = 8;
const int kHFPBoxText = 32, kA2DPBoxText = 33, kConfirmText = 34;  // of "CarBtPage.lng"
const int kDialogTextIndex = 23;                                    // of "CarPhoneView.lng"
// How far right the HFP box moves when no A2DP box is offered beside it.
const int kNoA2DPShift = 120;

// ---- The pairing page's controls and texts.
enum : UINT {
    kNameLine = 23152,
    kPinLine = 23153,
    kStateText = 23155,
    kStateMark1 = 23157,
    kStateMark2 = 23158,
    kConfirmFirst = 23159,  // the confirmation dialog: 23159-23162
    kConfirmLabel = 23160,
    kConfirmYes = 23161,
    kConfirmNo = 23162,
};
const int kNameText = 8, kPinText = 9;  // of "BluetoothPage.lng"
const BYTE kPairConfirming = 5;
// Each state's text of "CarBtPage.lng" (0: none) and which mark it shows;
// a state past the table reads as its last row.
struct PairStateRow {
    // 0 empties the state line instead of looking up a text.
    int nText;
    bool bSecondMark;
};
// Indexed directly by the reported state, so the order of the rows is fixed: state 1 gives text 37
// with the second mark, state 6 text 38 with the first. Row 5 is kPairConfirming, whose message is
// the dialog and not the state line. The last row also serves every state above 8.
const PairStateRow kPairStates[] = {{0, false},  {37, true}, {35, true},  {40, true}, {41, true},
                                    {0, true},   {38, false}, {39, false}, {0, false}};

// ---- The settings page's controls.
enum : UINT {
    kNameLabel = 22982,
    kCarName = 22983,
    kPinLabel = 22984,
    kPin = 22985,
    kSetting3 = 22986,
    kSetting4 = 22987,  // opens the keyboard
    kSetting1 = 22988,  // asks first
    kSetting2 = 22989,  // asks first
    kTipFirst = 22990,  // the confirmation pop-up: 22990-22993
    kTipText = 22991,
    kTipConfirm = 22992,
    kTipCancel = 22993,
    kKeyboardFrame = 22997,
    kVolumeButton = 23040,
    // Letters take 22998-23023 and digits follow from 23024 to 23033; EnableKeys and OnCommand
    // tell the keys apart by these ranges.
    kLetterKey = 22998,  // + j: 'A' + j
    kDigitKey = 23024,   // + d
    kErase = 23034,
    kAccept = 23035,
    kCancelKeyboard = 23037,
    kEntryLine = 23038,
    kClearEntry = 23039,
};
// The page's own buttons, which the pop-up and the keyboard lie over.
const std::initializer_list<std::pair<UINT, UINT>> kSettingButtons = {
    {kCarName, kCarName}, {kPin, kPin}, {kSetting3, kSetting2}, {kVolumeButton, kVolumeButton}};
// The length at which the digit keys stop and the one length AcceptPin sends.
const size_t kPinDigits = 4;

// The PIN keyboard's keys in the order they are placed: digits, then the
// letters as a QWERTY keyboard has them, erase, accept and cancel; its frame,
// the entry's plate and line and the clear key come from the layout (the
// frame first: what it lies over is hidden while it is open).
const UINT kEntryPlate = 23036;
const std::vector<UINT> kKeyboardOthers = {kKeyboardFrame, kEntryPlate, kEntryLine, kClearEntry};
using Key = kvtpage::CKeyboard::Key;
const int kKeyImage = 31;
// The id follows the alphabet, not the place on the keyboard: 'Q' is 22998 + 16 = 23014. The order
// in kKeys alone decides where a key is placed.
constexpr Key Letter(char c) { return {kLetterKey + static_cast<UINT>(c - 'A'), kKeyImage}; }
constexpr Key Digit(int d) { return {kDigitKey + static_cast<UINT>(d), kKeyImage}; }
const Key kKeys[] = {
    Digit(1),    Digit(2),    Digit(3),    Digit(4),    Digit(5),    Digit(6),    Digit(7),    Digit(8),
    Digit(9),    Digit(0),
    Letter('Q'), Letter('W'), Letter('E'), Letter('R'), Letter('T'), Letter('Y'), Letter('U'), Letter('I'),
    Letter('O'), Letter('P'),
    Letter('A'), Letter('S'), Letter('D'), Letter('F'), Letter('G'), Letter('H'), Letter('J'), Letter('K'),
    Letter('L'), {kErase, 33},
    Letter('Z'), Letter('X'), Letter('C'), Letter('V'), Letter('B'), Letter('N'), Letter('M'),
    {kAccept, 36, 88}, {kCancelKeyboard, 38, 88},
};
// 58 x 52 keys 3 pixels apart (cancel 4 after accept), images normal,
// pressed, normal and the greyed one of a key that does nothing now (15 on),
// texts in Tahoma 24; the four rows end above the status bar's shortcut row
// (y 414), inside the frame (180, 180, 620 x 234).
const kvtpage::CKeyboard::Style kKeyStyle{58, 0x080808, 52, 3, {0, 1, 0, 15}, 24};
// Each row gives the index in kKeys of its first key, then x and y; adding or removing a key
// shifts the later indexes. Accept is key 37, the eighth of its row, at 186 + 7 * 61 = 613; it is
// 88 wide and ends at 701, so cancel, key 38, gets a start of its own at 705.
const std::vector<kvtpage::CKeyboard::RowStart> kKeyRowStarts = {
    {0, 186, 184}, {10, 186, 240}, {20, 186, 296}, {30, 186, 352}, {38, 705, 352}};
// Paired by index with kSettingTextCtrls, so both arrays need the same length and order.
const int kSettingTexts[] = {9, 10, 11, 12};  // of "CarPhoneView.lng", for the four below
const UINT kSettingTextCtrls[] = {kNameLabel, kPinLabel, kSetting1, kSetting2};
// The confirmation of each asking button: its text of "CarBtPage.lng" and
// the confirm button's parser key.
struct TipRow {
    int nText;
    UINT uKey;
};
// Row 0 belongs to kSetting1 and row 1 to kSetting2; ShowTipWindow reads row nKind - 1.
const TipRow kTips[] = {{30, 58}, {31, 59}};
// How far up the second setting button moves when the first one is not shown.
const int kSetting2Lift = 79;

// ---- The volume page's lines.
const UINT kVolumeLine = 23169;  // + i

// A typed view of the report without a copy. The caller has to rule out a zero lValue and name the
// record that belongs to the code; what is needed after the call has to be copied out.
template <class Record>
const Record* RecordOf(LPARAM lValue) {
    return reinterpret_cast<const Record*>(lValue);
}

// The digits, one per byte, when each is 0-9; else empty.
template <size_t N>
std::u16string Digits(const BYTE (&bytes)[N]) {
    // Bytes 1, 2, 3, 4 give "1234", while 1, 2, 255, 4 give an empty string: one byte out of range
    // drops the whole number, so callers can test for empty.
    std::u16string text;
    for (BYTE by : bytes) {
        if (by > 9) return u"";
        text += static_cast<char16_t>(u'0' + by);
    }
    return text;
}

// Marks first + i (i 0-7) of a link: only the connected device's shown. The
// connected device's number, or -1.
int ShowLinkMarks(CKVTPage& page, UINT uFirstMark, BYTE byState, BYTE byDevice) {
    // With device 3 connected, mark uFirstMark + 2 shows, the other seven are hidden and 3 is
    // returned. A link not connected, or a device number outside 1-8, hides all eight and leaves
    // -1, which matches no selectable device.
    int nDevice = -1;
    for (int i = 0; i < kLinkMarks; ++i) {
        const bool bConnected = byState == CARBT_LINK_CONNECTED && byDevice == i + 1;
        kvtpage::ShowCtrl(page, uFirstMark + i, bConnected);
        if (bConnected) nDevice = i + 1;
    }
    return nDevice;
}

// The control writes its state through the pointer passed as WPARAM. The variable starts at 0, so
// a control that writes nothing counts as unchecked.
int CheckState(CKVTPage& page, UINT uID) {
    int nState = 0;
    kvtpage::SendCtrlCmd(page, uID, CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&nState));
    return nState ? 1 : 0;
}

// A control at its layout rectangles (control and text), moved by dx, dy.
void MoveToLayout(IKVTCtrlBase& ctrl, const stCtrlData& data, int dx, int dy) {
    // The offset is applied to copies of the layout's rectangles and not to where the control
    // stands now, so repeated calls do not add up.
    RECT rcCtrl = data.rcCtrl, rcText = data.rcText;
    OffsetRect(&rcCtrl, dx, dy);
    OffsetRect(&rcText, dx, dy);
    ctrl.MoveWindow(&rcCtrl);
    ctrl.SetTextRect(&rcText);
}

// Both ends are included.
void ShowRange(CKVTPage& page, UINT uFirst, UINT uLast, bool bShow) {
    for (UINT uID = uFirst; uID <= uLast; ++uID) kvtpage::ShowCtrl(page, uID, bShow);
}

}  // namespace

// ---- CPairPage

CPairPage::CPairPage() {
    SetSkinPath(u"CarBTPairPage.KSkin");
    SetXMLPath(u"CarBTPairPage.Xml");
}

// This text stays on the label until the delete mode of ShowTipDialog puts its own question there.
BOOL CPairPage::InitLanguage() {
    kvtpage::SetCtrlLanguageText(*this, kDialogText, kDialogTextIndex, CARPHONE_LANGUAGE);
    return CKVTCarBtBase::InitLanguage();
}

void CPairPage::InqInfo() {
    HighLightTab(kTabPair);
    ShowTipDialog(FALSE, FALSE);
    // The call state is asked for because its record also holds the HFP link; the settings say
    // whether A2DP is offered at all.
    for (UINT uCode : {WPARAM_CARBTNEW_DEVICEINFO, WPARAM_CARBTNEW_CALLSTATE, WPARAM_CARBTNEW_A2DPSTATE,
                       WPARAM_CARBTNEW_PBSYNC, WPARAM_CARBTNEW_SETTINGS})
        RequestInfo(uCode);
    CKVTCarBtBase::InqInfo();
}

BOOL CPairPage::ShowPage(BOOL bShow) {
    // Leaving the page closes the dialog, so the page does not come back with a question about an
    // earlier choice.
    if (!bShow) ShowTipDialog(FALSE, FALSE);
    return CKVTPage::ShowPage(bShow);
}

// Works in three ways: closed, connect mode, or delete mode when both flags are set. The device
// concerned is m_nSelected, which the caller sets beforehand.
void CPairPage::ShowTipDialog(BOOL bShow, BOOL bDeleteMode) {
    // Set first because ShowA2DP, called further down, touches the A2DP box only while the dialog
    // counts as open.
    m_bDialogOpen = bShow;
    // The rows, their grounds and link marks and the pair key it meets: none
    // shows a part beside or below it.
    CoverButtons(bShow, kDialogFrame,
                 {{kDeviceButton, kDeviceButton + CARBT_PAIRED_DEVICES - 1},
                  {kFreeMark, kFreeMark + CARBT_PAIRED_DEVICES - 1},
                  {kHFPMark, kA2DPMark + kLinkMarks - 1},
                  {kPairNew, kPairNew}});
    if (!bShow) {
        ShowRange(*this, kDialogFrame, kDialogText, false);
        return;
    }
    if (!bDeleteMode) {
        ShowRange(*this, kDialogFrame, kDelete, true);
        // The range just shown includes the A2DP box, so this has to follow it to hide the box
        // again when A2DP is not offered.
        ShowA2DP(m_bA2DPOffered);
        ShowRange(*this, kConfirmDelete, kDialogText, false);
    } else {
        kvtpage::SetCtrlLanguageText(*this, kDialogText, kConfirmText, CARBTPAGE_LANGUAGE);
        // This also hides the frame and the device name, which both modes need; they are shown
        // again below.
        ShowRange(*this, kDialogFrame, kDelete, false);
        ShowRange(*this, kConfirmDelete, kDialogText, true);
    }
    kvtpage::WithCtrl(*this, kDialogFrame, [](IKVTCtrlBase& c) {
        c.EnableWindow(TRUE);
        c.ShowWindow(SW_SHOW);
    });
    kvtpage::ShowCtrl(*this, kDeviceName, true);
    // The selection counts from 1 and the array from 0. Before a row has been chosen there is no
    // name to read.
    if (m_nSelected >= 1 && m_nSelected <= CARBT_PAIRED_DEVICES)
        SetText(kDeviceName, ReadBoundedField(m_devices.szDevice[m_nSelected - 1]));
    kvtpage::SetCtrlLanguageText(*this, kA2DPBox, kA2DPBoxText, CARBTPAGE_LANGUAGE);
    // Both boxes start from the present links: with device 3 selected, A2DP on 3 and HFP on 5,
    // only the A2DP box is ticked. This runs at each opening and mode change, so coming back from
    // delete mode resets the ticks to the links.
    kvtpage::SendCtrlCmd(*this, kA2DPBox, CHKCMD_SETCHECK, m_nSelected == m_nA2DPDevice);
    kvtpage::SetCtrlLanguageText(*this, kHFPBox, kHFPBoxText, CARBTPAGE_LANGUAGE);
    kvtpage::SendCtrlCmd(*this, kHFPBox, CHKCMD_SETCHECK, m_nSelected == m_nHFPDevice);
}

// The HFP box is placed even while the dialog is closed, so it already stands right at the next
// opening. At 0 it returns to its layout place.
void CPairPage::ShowA2DP(BOOL bShow) {
    if (m_bDialogOpen) kvtpage::ShowCtrl(*this, kA2DPBox, bShow);
    stCtrlData data;
    if (!GetCtrl(kHFPBox) || !GetCtrlXmlData(nullptr, kHFPBox, data)) return;
    MoveToLayout(*GetCtrl(kHFPBox), data, bShow ? 0 : kNoA2DPShift, 0);
}

LRESULT CPairPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    if (!lValue) return 0;
    switch (uCode) {
    case WPARAM_CARBTNEW_DEVICEINFO:
        // Copied because ShowTipDialog needs the names later, when a row is pressed.
        m_devices = *RecordOf<CARBTDEVICEINFO>(lValue);
        for (int i = 0; i < CARBT_PAIRED_DEVICES; ++i) {
            const std::u16string name = ReadBoundedField(m_devices.szDevice[i]);
            SetText(kDeviceButton + i, name);
            // An empty name means a free place: its button is greyed and its free mark shown,
            // which keeps such a place from being selected.
            kvtpage::EnableCtrl(*this, kDeviceButton + i, !name.empty());
            kvtpage::ShowCtrl(*this, kFreeMark + i, name.empty());
        }
        break;
    case WPARAM_CARBTNEW_SETTINGS:
        // Kept for ShowTipDialog and Connect, which run long after the report.
        m_bA2DPOffered = RecordOf<CARBTSETTINGS>(lValue)->byA2DP;
        ShowA2DP(m_bA2DPOffered);
        break;
    case WPARAM_CARBTNEW_A2DPSTATE: {
        const auto* pLink = RecordOf<CARBTA2DPSTATE>(lValue);
        m_nA2DPDevice = ShowLinkMarks(*this, kA2DPMark, pLink->byLinkState, pLink->byDevice);
        break;
    }
    case WPARAM_CARBTNEW_CALLSTATE: {
        const auto* pLink = RecordOf<CARBTCALLSTATE>(lValue);
        m_nHFPDevice = ShowLinkMarks(*this, kHFPMark, pLink->byLinkState, pLink->byDevice);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Device numbers outside 1-7 (no device chosen yet) send nothing.
void CPairPage::Connect() {
    if (m_nSelected < 1 || m_nSelected > CARBT_PAIRED_DEVICES) return;
    CARBTCONNECTREQ request = {};
    request.byDevice = static_cast<BYTE>(m_nSelected);
    request.bHFP = CheckState(*this, kHFPBox);
    // A box that is not offered is hidden but can still carry a tick set by ShowTipDialog, so its
    // state is not read then.
    request.bA2DP = m_bA2DPOffered ? CheckState(*this, kA2DPBox) : 0;
    // Relies on OnCommand having checked that CarBt() is there.
    CarBt()->SendData(CARBT_CMD_CONNECT, reinterpret_cast<LPARAM>(&request), sizeof(request));
}

void CPairPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    if (uID >= kDeviceButton && uID < kDeviceButton + CARBT_PAIRED_DEVICES) {
        // Button 23047 is 23045 + 2, so device 3. The number stays in m_nSelected for connecting,
        // deleting and going back from the delete question.
        m_nSelected = static_cast<int>(uID - kDeviceButton) + 1;
        ShowTipDialog(TRUE, FALSE);
    } else if (uID == kBackToConnect) {
        ShowTipDialog(TRUE, FALSE);
    } else if (uID == kDelete) {
        ShowTipDialog(TRUE, TRUE);
    } else if (uID == kConnect && CarBt()) {
        // Without a parser this branch is not taken, and the dialog stays open.
        Connect();
        ShowTipDialog(FALSE, FALSE);
    } else if (uID == kConfirmDelete && CarBt()) {
        if (m_nSelected >= 1 && m_nSelected <= CARBT_PAIRED_DEVICES)
            CarBt()->SendData(CARBT_CMD_DELETE, m_nSelected, 0);
        // Closes whether or not a number was sent.
        ShowTipDialog(FALSE, FALSE);
    } else if (uID == kClose) {
        ShowTipDialog(FALSE, FALSE);
    }
}

// ---- CPairingPage

CPairingPage::CPairingPage() {
    SetSkinPath(u"CarBTPairingPage.KSkin");
    SetXMLPath(u"CarBTPairingPage.Xml");
}

// Built from the label's text and the name last reported. InitLanguage and the device report both
// call it, so the line comes out right whichever comes first, and a change of language keeps the
// name.
void CPairingPage::ShowNameLine() {
    SetText(kNameLine, GetLanguageFileText(BLUETOOTH_LANGUAGE, kNameText) + m_strCarName);
}

void CPairingPage::ShowPinLine() {
    SetText(kPinLine, GetLanguageFileText(BLUETOOTH_LANGUAGE, kPinText) + m_strPin);
}

BOOL CPairingPage::InitLanguage() {
    ShowNameLine();
    ShowPinLine();
    return CKVTCarBtBase::InitLanguage();
}

void CPairingPage::InqInfo() {
    HighLightTab(kTabPair);
    for (UINT uCode : {WPARAM_CARBTNEW_PAIRING, WPARAM_CARBTNEW_DEVICEINFO, WPARAM_CARBTNEW_PINCODE,
                       WPARAM_CARBTNEW_PBSYNC})
        RequestInfo(uCode);
    CKVTCarBtBase::InqInfo();
}

LRESULT CPairingPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The result of the handler is dropped: the page answers 1 to every message, whether it was a
    // report or not.
    if (uMsg == WM_KVTCARBTINFO) OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

void CPairingPage::ShowTipDialog(BOOL bShow) {
    ShowRange(*this, kConfirmFirst, kConfirmNo, bShow);
    kvtpage::SetCtrlLanguageText(*this, kConfirmLabel, kConfirmText, CARBTPAGE_LANGUAGE);
}

LRESULT CPairingPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    if (!lValue) return 0;
    switch (uCode) {
    case WPARAM_CARBTNEW_DEVICEINFO:
        m_strCarName = ReadBoundedField(RecordOf<CARBTDEVICEINFO>(lValue)->szCarName);
        ShowNameLine();
        break;
    case WPARAM_CARBTNEW_PINCODE: {
        const auto* pCode = RecordOf<CARBTPINCODE>(lValue);
        // A PIN with a byte above 9 leaves the last good one in place, and the line is drawn from
        // that.
        if (std::u16string pin = Digits(pCode->byPin); !pin.empty()) m_strPin = pin;
        ShowPinLine();
        if (std::u16string digits = Digits(pCode->byConfirm); !digits.empty()) {
            m_strConfirm = u"Check your device.Your device display  " + digits + u" ?";
            SetText(kConfirmLabel, m_strConfirm);
        }
        break;
    }
    case WPARAM_CARBTNEW_PAIRING: {
        const BYTE byState = RecordOf<CARBTPAIRSTATE>(lValue)->byState;
        // Any state but the confirming one ends the question, so a pairing that finishes or fails
        // takes the dialog away without a press.
        if (byState != kPairConfirming) ShowTipDialog(FALSE);
        // The table has nine rows: state 12 becomes min(12, 8) = 8, an empty text with the first
        // mark. Without the limit an unknown state would read beyond the table.
        const PairStateRow& row = kPairStates[std::min<size_t>(byState, std::size(kPairStates) - 1)];
        SetText(kStateText, row.nText ? GetLanguageFileText(CARBTPAGE_LANGUAGE, row.nText) : u"");
        kvtpage::ShowCtrl(*this, kStateMark1, !row.bSecondMark);
        kvtpage::ShowCtrl(*this, kStateMark2, row.bSecondMark);
        if (byState == kPairConfirming) ShowTipDialog(TRUE);
        break;
    }
    default:
        break;
    }
    return 0;
}

void CPairingPage::OnCommand(WPARAM wParam) {
    // Both answers close the dialog, and nothing is sent from here.
    if (wParam == kConfirmYes || wParam == kConfirmNo) ShowTipDialog(FALSE);
}

// ---- CSettingPage

CSettingPage::CSettingPage()
    : m_keyboard(kKeyboardOthers, {std::begin(kKeys), std::end(kKeys)}, {kLetterKey, kDigitKey}) {
    SetSkinPath(u"CarBTSetPage.KSkin");
    SetXMLPath(u"CarBTSetPage.Xml");
}

BOOL CSettingPage::CreateXMLCtrls() {
    // The layout's controls come first, the frame and entry line among them; the keys are then
    // built in code from the style and row tables. If the layout fails, no key is made.
    if (!CKVTCarBtBase::CreateXMLCtrls()) return FALSE;
    kvtpage::MakeCtrls(*this, m_keyboard.Rows(kKeyStyle, kKeyRowStarts));
    return TRUE;
}

BOOL CSettingPage::InitPage() {
    CKVTCarBtBase::InitPage();
    SwitchBigCase();
    // Brings the page to its closed state: entry empty, keyboard hidden, its frame disabled, both
    // value buttons enabled.
    ShowKeyBD(FALSE);
    return TRUE;
}

void CSettingPage::SwitchBigCase() { m_keyboard.SetCase(*this, true); }

BOOL CSettingPage::InitLanguage() {
    CKVTCarBtBase::InitLanguage();
    for (size_t i = 0; i < std::size(kSettingTexts); ++i)
        kvtpage::SetCtrlLanguageText(*this, kSettingTextCtrls[i], kSettingTexts[i], CARPHONE_LANGUAGE);
    return TRUE;
}

void CSettingPage::InqInfo() {
    HighLightTab(kTabSetting);
    ShowTipWindow(0);
    for (UINT uCode : {WPARAM_CARBTNEW_PINCODE, WPARAM_CARBTNEW_DEVICEINFO, WPARAM_CARBTNEW_PBSYNC,
                       WPARAM_CARBTNEW_SETTINGS})
        RequestInfo(uCode);
    CKVTCarBtBase::InqInfo();
}

// The entry is changed through here so that the text, the line on screen and the enabled keys stay
// in step. Writing m_strEntry directly would leave keys offered that do nothing.
void CSettingPage::SetEntry(std::u16string entry) {
    m_strEntry = std::move(entry);
    SetText(kEntryLine, m_strEntry);
    EnableKeys();
}

// A PIN is four digits: the letters never type, the digits stop at four,
// erase and accept wait for one.
void CSettingPage::EnableKeys() {
    // Accept is already enabled from the first digit, not from the fourth, which is why AcceptPin
    // has to deal with short entries.
    const bool bFull = m_strEntry.size() >= kPinDigits, bEmpty = m_strEntry.empty();
    m_keyboard.ForEachCtrl(*this, [&](UINT uID, IKVTCtrlBase& c) {
        if (uID >= kLetterKey && uID < kLetterKey + 26) c.EnableWindow(FALSE);
        else if (uID >= kDigitKey && uID < kDigitKey + 10) c.EnableWindow(!bFull);
        else if (uID == kErase || uID == kAccept) c.EnableWindow(!bEmpty);
    });
}

void CSettingPage::ShowKeyBD(BOOL bShow) {
    // Emptied on closing, so the next opening starts without the digits typed before.
    if (!bShow) SetEntry(u"");
    m_keyboard.Show(*this, bShow, {}, {{this, kSettingButtons}});
    // The entry is already empty at this point, so this enables the digits and greys erase and
    // accept.
    if (bShow) EnableKeys();
    // The open keyboard's frame takes the touches between its keys; the
    // closed one's is disabled as at the start.
    kvtpage::EnableCtrl(*this, kKeyboardFrame, bShow);
    if (!bShow) {
        // Undoes what kSetting3 or kSetting4 disabled in OnCommand, whichever way the keyboard was
        // closed.
        kvtpage::EnableCtrl(*this, kCarName, true);
        kvtpage::EnableCtrl(*this, kPin, true);
    }
}

// 1 and 2 choose the question; any other value closes the pop-up, and callers use 0 for that.
void CSettingPage::ShowTipWindow(int nKind) {
    const bool bShow = nKind == 1 || nKind == 2;
    CoverButtons(bShow, kTipFirst, kSettingButtons);
    ShowRange(*this, kTipFirst, kTipCancel, bShow);
    if (!bShow) return;
    const TipRow& tip = kTips[nKind - 1];
    kvtpage::SetCtrlLanguageText(*this, kTipText, tip.nText, CARBTPAGE_LANGUAGE);
    // One confirm button serves both questions, so its key is bound anew at each opening: 58 for
    // the first, 59 for the second. Without this it would keep the key of the question asked
    // before.
    BindKey(kTipConfirm, tip.uKey, false);
}

void CSettingPage::OnSettings(const CARBTSETTINGS& settings) {
    kvtpage::ShowCtrl(*this, kSetting3, settings.byButton3);
    kvtpage::ShowCtrl(*this, kSetting4, settings.byButton4);
    kvtpage::ShowCtrl(*this, kSetting1, settings.byButton1);
    kvtpage::ShowCtrl(*this, kSetting2, settings.byButton2);
    stCtrlData data;
    // A hidden second button needs no place. Otherwise it is placed from the layout at each
    // report, so it moves back down when the first button returns.
    if (!settings.byButton2 || !GetCtrl(kSetting2) || !GetCtrlXmlData(nullptr, kSetting2, data)) return;
    // Without the first button the second takes its place.
    MoveToLayout(*GetCtrl(kSetting2), data, 0, settings.byButton1 ? 0 : -kSetting2Lift);
}

LRESULT CSettingPage::OnKVTCarBTInfo(UINT uCode, LPARAM lValue) {
    if (!lValue) return 0;
    switch (uCode) {
    case WPARAM_CARBTNEW_PINCODE: {
        const std::u16string pin = Digits(RecordOf<CARBTPINCODE>(lValue)->byPin);
        // An invalid PIN is shown as a blank, where the pairing page keeps the last good one.
        SetText(kPin, pin.empty() ? u" " : pin);
        break;
    }
    case WPARAM_CARBTNEW_DEVICEINFO:
        SetText(kCarName, ReadBoundedField(RecordOf<CARBTDEVICEINFO>(lValue)->szCarName));
        break;
    case WPARAM_CARBTNEW_SETTINGS:
        OnSettings(*RecordOf<CARBTSETTINGS>(lValue));
        break;
    default:
        break;
    }
    return 0;
}

// Four digits go to the parser (when bound) and close the keyboard; fewer
// only empty the entry.
void CSettingPage::AcceptPin() {
    // The keyboard stays open here, so the user can start over.
    if (m_strEntry.size() != kPinDigits) {
        SetEntry(u"");
        return;
    }
    if (CarBt()) {
        CARBTSETPIN pin = {};
        // Turns characters back into values, the reverse of Digits: u'7' is stored as 7.
        for (size_t i = 0; i < kPinDigits; ++i) pin.byPin[i] = static_cast<BYTE>(m_strEntry[i] - u'0');
        CarBt()->SendData(CARBT_CMD_SETPIN, reinterpret_cast<LPARAM>(&pin), 0);
    }
    // Also reached without a parser: the keyboard then closes and the digits are dropped.
    ShowKeyBD(FALSE);
}

void CSettingPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    if (uID == kSetting3) {
        // kSetting3 and kSetting4 each disable one of the two value buttons and enable the other,
        // so the later press decides.
        kvtpage::EnableCtrl(*this, kCarName, false);
        kvtpage::EnableCtrl(*this, kPin, true);
    } else if (uID == kSetting4) {
        kvtpage::EnableCtrl(*this, kPin, false);
        kvtpage::EnableCtrl(*this, kCarName, true);
        ShowKeyBD(TRUE);
    } else if (uID == kSetting1 || uID == kSetting2) {
        ShowTipWindow(uID == kSetting1 ? 1 : 2);
    } else if (uID == kTipConfirm || uID == kTipCancel) {
        // Both buttons do the same here; what confirming stands for lies in the key ShowTipWindow
        // bound to the confirm button.
        ShowTipWindow(0);
    } else if (uID >= kDigitKey && uID < kDigitKey + 10) {
        // Key 23031 is 23024 + 7 and adds '7'. The length is tested here as well as in EnableKeys,
        // so the entry cannot pass four digits even if a press arrives from a greyed key.
        if (m_strEntry.size() < kPinDigits) SetEntry(m_strEntry + static_cast<char16_t>(u'0' + (uID - kDigitKey)));
    } else if (uID == kErase) {
        if (!m_strEntry.empty()) SetEntry(m_strEntry.substr(0, m_strEntry.size() - 1));
    } else if (uID == kAccept) {
        AcceptPin();
    } else if (uID == kCancelKeyboard) {
        kvtpage::EnableCtrl(*this, kPin, true);
        kvtpage::EnableCtrl(*this, kCarName, true);
        ShowKeyBD(FALSE);
    } else if (uID == kClearEntry) {
        SetEntry(u"");
    }
}

// ---- CVolContorlPage

CVolContorlPage::CVolContorlPage() {
    SetSkinPath(u"CarBTVolControlPage.KSkin");
    SetXMLPath(u"CarBTVolControlPage.Xml");
}

void CVolContorlPage::InqInfo() {
    HighLightTab(0);
    RequestInfo(WPARAM_CARBTNEW_VOLUME);
    CKVTCarBtBase::InqInfo();
}

LRESULT CVolContorlPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // As on the pairing page, reports are taken straight from the message and the answer is always
    // 1.
    if (uMsg == WM_KVTCARBTINFO) OnBluetoothInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CVolContorlPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    if (uCode != WPARAM_CARBTNEW_VOLUME || !lValue) return 0;
    const auto& volume = *RecordOf<CARBTVOLUMEINFO>(lValue);
    // Each report rewrites every line, so an entry that has become empty also clears its label.
    for (int i = 0; i < CARBT_VOLUME_LINES; ++i) SetText(kVolumeLine + i, ReadBoundedField(volume.entries[i].szText));
    return 0;
}
