/*
 * Builds the settings page from a table of controls and an on-screen keyboard, and puts what the
 * parser reports into them. Typed text comes back through OnBluetoothInfo as WPARAM_BT_MODULETEXT,
 * is copied to m_strTyped, and EnableKeys then works out which keys may still be pressed.
 * EditField chooses between name and PIN code through m_bEditingName, which the key rules depend
 * on; hiding the keyboard resets that choice and the text. Settings beneath the keyboard or the
 * gain group are hidden by id range, so the numbering of the controls matters.
 */
#include "SettingPage.h"

#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

#include "BtKeyboard.h"
#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTMessages.h"

using namespace handsfree;

namespace {

const WCHAR kLayout[] = u"BtSettingPage.xml";

// Letters fill 5198 to 5223 and digits 5224 to 5233 without a gap, which lets IsLetter and Types
// test by range. The gain levels 5358 to 5360 lie within kMicFirst to kMicLast, while kMicToggle
// lies outside and so stays when ShowMicCtrl hides the group.
enum : UINT {
    kNameCaption = 5157,
    kNameField = 5158,
    kPinCaption = 5159,
    kPinField = 5160,
    kEditName = 5161,
    kEditPin = 5162,
    kAutoConnect = 5163,
    kSwitch2 = 5164,
    kSwitch3 = 5320,
    kSwitch2Caption = 5337,
    kAutoConnectCaption = 5338,
    kSwitch3Caption = 5339,
    kKeyboardBack = 5197,
    kLetterA = 5198,  // + i for the i-th letter
    kDigit0 = 5224,   // + d
    kDeleteKey = 5234,
    kSpaceKey = 5235,  // double width
    kCaseKey = 5236,
    kShiftKey = 5237,
    kDoneKey = 5238,
    kTextLine = 5239,
    kDeleteHeld = 5240,  // the delete key's long-hold command
    kMicToggle = 5355,
    kMicFirst = 5357,
    kMicLast = 5363,
    kMicLevel0 = 5358,  // + level
};

// Parser keys and commands.
const UINT kKeyEditName = 11, kKeyEditPin = 12, kKeyAutoConnect = 13, kKeySwitch2 = 14, kKeySwitch3 = 20;
const UINT kKeyDone = 18, kKeySpace = 214, kKeyShift = 215, kKeyCase = 219;
// Digits take 176 to 185 and letters 186 to 211, ending right below the delete commands 212 and
// 213.
const UINT kKeyDigit0 = 176, kKeyLetterA = 186;
const UINT kHostKeyKeyboard = 254;
const UINT kCmdDeleteOne = 212, kCmdDeleteAll = 213;
const int kDeleteHoldTime = 1200;
const int kMicLevels = 3;
const size_t kPinDigits = 4;

const COLORREF kGrey = 0xE5E5E5;
const LONG kFontHeight = 30, kFontWeight = 800;

kvtpage::CtrlRow Caption(UINT uID, int x, int y, int w, int h) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTLable, x, y, w, h, {}}
        .Font(kFontHeight, kFontWeight)
        .TextColour(kGrey);
}
kvtpage::CtrlRow Field(UINT uID, int y) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTButton, 347, y, 327, 45, {56, 56, 56, 57}}
        .TextRect(347, y, 327, 45)
        .Font(kFontHeight, kFontWeight)
        .TextColour(kGrey);
}
kvtpage::CtrlRow Switch(UINT uID, int x, int y, UINT uKey) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTCheckBox, x, y, 46, 46, {13, 12}}.Cmd(CHKCMD_TOGGLE, 0).Key(uKey);
}
const kvtpage::CtrlRow kSettingRows[] = {
    Caption(kNameCaption, 196, 116, 145, 52).Format(KVT_TEXT_RIGHT).Cmd(CTRLCMD_TEXTMODE, 0),
    Field(kNameField, 119),
    Caption(kPinCaption, 203, 190, 135, 52).Format(KVT_TEXT_RIGHT).Cmd(CTRLCMD_TEXTMODE, 0),
    Field(kPinField, 193),
    kvtpage::CtrlRow{kEditName, &CLSID_KVTButton, 693, 116, 63, 50, {59, 58}}.Key(kKeyEditName),
    kvtpage::CtrlRow{kEditPin, &CLSID_KVTButton, 693, 190, 63, 50, {59, 58}}.Key(kKeyEditPin),
    Switch(kSwitch2, 233, 280, kKeySwitch2),
    Caption(kSwitch2Caption, 290, 273, 220, 60)
        .Format(KVT_TEXT_LEFT)
        .Cmd(CTRLCMD_TEXTMODE, 0)
        .Cmd(CTRLCMD_USETEXTDIRECTION, 0),
    Switch(kSwitch3, 530, 280, kKeySwitch3),
    Caption(kSwitch3Caption, 591, 273, 200, 60).Format(KVT_TEXT_LEFT).Cmd(CTRLCMD_USETEXTDIRECTION, 0),
    Switch(kAutoConnect, 233, 348, kKeyAutoConnect),
    Caption(kAutoConnectCaption, 290, 341, 280, 60)
        .Format(KVT_TEXT_LEFT)
        .Cmd(CTRLCMD_TEXTMODE, 0)
        .Cmd(CTRLCMD_USETEXTDIRECTION, 0),
    kvtpage::CtrlRow{kKeyboardBack, &CLSID_KVTButton, 0, btkeys::kBackY, 800, btkeys::kBackHeight, {205, 205}}
        .HostKey(kHostKeyKeyboard),
    kvtpage::CtrlRow{kTextLine, &CLSID_KVTLable, 15, btkeys::kRowY[0], 584, 59, {}}
        .TextColour(0xFFFFFF)
        .Format(KVT_TEXT_RIGHT)
        .Font(kFontHeight, kFontWeight),
};

// The captions: control, text of the page's language file.
const std::pair<UINT, int> kCaptions[] = {{kNameCaption, 8},         {kPinCaption, 9},   {kSwitch2Caption, 11},
                                          {kAutoConnectCaption, 25}, {kSwitch3Caption, 27}, {kMicToggle, 41},
                                          {kMicLevel0, 32},          {kMicLevel0 + 1, 33}, {kMicLevel0 + 2, 34}};

// The keyboard's 41 keys in the order they are made and placed.
using Key = kvtpage::CKeyboard::Key;
// Takes 'a' to 'z' only: 'c' gives control 5200 and parser key 188. An upper-case 'A' would be 32
// too low and land on control 5166, outside the letters.
constexpr Key Letter(char c) {
    return {kLetterA + static_cast<UINT>(c - 'a'), 203, 0, kKeyLetterA + static_cast<UINT>(c - 'a')};
}
constexpr Key Digit(int d) { return {kDigit0 + static_cast<UINT>(d), 203, 0, kKeyDigit0 + static_cast<UINT>(d)}; }
// The order is the placing order, and kKeyRowStarts counts into it, so a key added or removed
// moves the start of each later row. The delete key has no parser key here; OnCommand sends its
// commands.
const Key kKeys[] = {
    {kDeleteKey, 222}, Digit(0), {kDoneKey, 210, 0, kKeyDone},
    Letter('q'), Letter('w'), Letter('e'), Letter('r'), Letter('t'), Letter('y'), Letter('u'), Letter('i'),
    Letter('o'), Letter('p'), Digit(1), Digit(2), Digit(3),
    {kShiftKey, 219, 0, kKeyShift},
    Letter('a'), Letter('s'), Letter('d'), Letter('f'), Letter('g'), Letter('h'), Letter('j'), Letter('k'),
    Letter('l'), Digit(4), Digit(5), Digit(6),
    {kSpaceKey, 207, 2 * btkeys::kKeySize, kKeySpace}, {kCaseKey, 213, 0, kKeyCase},
    Letter('z'), Letter('x'), Letter('c'), Letter('v'), Letter('b'), Letter('n'), Letter('m'),
    Digit(7), Digit(8), Digit(9),
};
// The rows of letters start 14 pixels in, so that their third key ends where
// the tab column's back does (x 191) rather than reaching past it.
using btkeys::kRowY;
// Each entry is the index in kKeys of the row's first key, then x and y. The top row has 3 keys
// and the others 13 each, hence 0, 3, 16 and 29. The top row starts at x 604 because the text line
// beside it ends at 15 + 584 = 599.
const std::vector<kvtpage::CKeyboard::RowStart> kKeyRowStarts = {
    {0, 604, kRowY[0]}, {3, 14, kRowY[1]}, {16, 14, kRowY[2]}, {29, 14, kRowY[3]}};

bool IsLetter(UINT uID) { return uID >= kLetterA && uID < kLetterA + 26; }
// The keys that add a character, and so the ones to disable once the text is full.
bool Types(UINT uID) { return IsLetter(uID) || (uID >= kDigit0 && uID < kDigit0 + 10) || uID == kSpaceKey; }

// Whether text fits the width of the name field's line in its font.
bool FitsNameField(CKVTPage& page, const std::u16string& text) {
    IKVTCtrlBase* pField = page.GetCtrl(kNameField);
    // Without the control there is no width to hold to, and the character count alone limits the
    // name.
    if (!pField) return true;
    RECT rc = {};
    pField->GetWindowRect(&rc);
    const LOGFONTW font = kvtpage::TahomaFont(kFontHeight, kFontWeight);
    // Declared before the device context, so that it is destroyed after it; the old font is
    // selected back before either goes.
    std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)> hFont(CreateFontIndirectW(&font),
                                                                                &DeleteObject);
    // One pixel is enough, since the text is only measured and never drawn.
    plat::MemoryDc dc(PlatCreateDib16(1, 1, nullptr), plat::MemoryDc::kTakeBitmap);
    const HGDIOBJ hOld = SelectObject(dc.Get(), hFont.get());
    SIZE size = {};
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc.Get(), hOld);
    return size.cx <= rc.right - rc.left;
}

}  // namespace

CSettingPage::CSettingPage()
    : m_keyboard({kKeyboardBack, kTextLine}, {std::begin(kKeys), std::end(kKeys)}, {kLetterA, kDigit0}) {
    SetXMLPath(kLayout);
}

BOOL CSettingPage::CreateCtrls() {
    CKVTAutoLock lock(&m_csPage);
    CBluetoothPage::CreateCtrls();
    SetCurrentTab(kTabSetup);
    MakeOwnCtrls(kSettingRows);
    MakeOwnCtrls(m_keyboard.Rows(btkeys::kStyle, kKeyRowStarts));
    ArmDeleteHold();
    ShowKeyBD(FALSE);
    SwitchBigCase(TRUE);
    return TRUE;
}

BOOL CSettingPage::InitPage() {
    CBluetoothPage::InitPage();
    ShowKeyBD(FALSE);
    SwitchBigCase(TRUE);
    return TRUE;
}

BOOL CSettingPage::InitLanguage() {
    for (const auto& [uID, nText] : kCaptions) kvtpage::SetCtrlLanguageText(*this, uID, nText, BT_LANGUAGE);
    return CBluetoothPage::InitLanguage();
}

void CSettingPage::InqInfo() {
    CBluetoothPage::InqInfo();
    // Shown anew, the page starts with the microphone's levels closed.
    m_bShowMic = 0;
    // The flag and the group must change together: OnCommand flips m_bShowMic, so with a 1 left
    // over the first press on the toggle would only hide a group already hidden.
    ShowMicCtrl(FALSE);
    ArmDeleteHold();
    ShowAsCurrent(kTabSetup, SW_SHOW, kTopSetting, kSettingPage,
                  {WPARAM_BT_DEVICENAME, WPARAM_BT_PINCODE, WPARAM_BT_AUTOCONNECT, WPARAM_BT_SETTINGSWITCH2,
                   WPARAM_BT_CAPSLOCK, WPARAM_BT_SHOWKEYBD, WPARAM_BT_SETTINGSWITCH3, WPARAM_BT_MODULETYPE,
                   WPARAM_BT_MICROGAIN});
}

void CSettingPage::ArmDeleteHold() {
    kvtpage::WithCtrl(*this, kDeleteKey, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(BTNCMD_LONGPRESS, 1, kDeleteHeld);
        c.BaseMsgEx(BTNCMD_LONGPRESSDELAY, kDeleteHoldTime, 0);
    });
}

// A short press on delete arrives as 5234 and sends 212, a long hold as 5240 and sends 213. The
// edit buttons also carry a parser key in kSettingRows; their cases here only set which controls
// are enabled.
void CSettingPage::OnCommand(WPARAM wParam) {
    switch (static_cast<UINT>(wParam)) {
    case kDeleteKey:
        if (m_bluetooth) m_bluetooth->SendCmd(kCmdDeleteOne);
        break;
    case kDeleteHeld:
        if (m_bluetooth) m_bluetooth->SendCmd(kCmdDeleteAll);
        break;
    case kMicToggle:
        m_bShowMic = !m_bShowMic;
        ShowMicCtrl(m_bShowMic);
        break;
    case kEditName: EditField(true); break;
    case kEditPin: EditField(false); break;
    default: break;
    }
}

// Disables the field being edited and enables the other. The keyboard is not opened here but by
// the WPARAM_BT_SHOWKEYBD report. m_bEditingName has to be set before EnableKeys, which reads it.
void CSettingPage::EditField(bool bName) {
    m_bEditingName = bName;
    kvtpage::EnableCtrl(*this, kNameField, !bName);
    kvtpage::EnableCtrl(*this, kPinField, bName);
    // The name's EDIT has nothing more to open while the name is edited.
    kvtpage::EnableCtrl(*this, kEditName, !bName);
    EnableKeys();
}

// Run again after each text report, so keys come back when text is deleted. For a PIN, "123"
// leaves the digits enabled, "1234" disables them, and an empty text disables delete. For a name
// the length is tested first, and the text is measured only while it is short enough.
void CSettingPage::EnableKeys() {
    // A PIN takes four digits alone; a name as many characters as the
    // module keeps, one more of the widest letter still fitting its line.
    const bool bFull = m_bEditingName ? m_strTyped.size() >= BT_DEVICENAME_CHARS - 1 ||
                                            !FitsNameField(*this, m_strTyped + u"W")
                                      : m_strTyped.size() >= kPinDigits;
    m_keyboard.ForEachCtrl(*this, [&](UINT uID, IKVTCtrlBase& c) {
        // Digits, delete and done are left out, as they serve the PIN code too.
        const bool bNameOnly = IsLetter(uID) || uID == kShiftKey || uID == kCaseKey || uID == kSpaceKey;
        // DEL has nothing to delete in an empty text.
        c.EnableWindow((m_bEditingName || !bNameOnly) && !(bFull && Types(uID)) &&
                       !(uID == kDeleteKey && m_strTyped.empty()));
    });
}

// The code decides how lValue is read: as a pointer to text for the name, the PIN code and the
// typed text, otherwise as a number. pText may be dereferenced only in those three cases, and a
// null there leaves the control as it was.
LRESULT CSettingPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    const auto* pText = reinterpret_cast<const WCHAR*>(lValue);
    switch (uCode) {
    case WPARAM_BT_DEVICENAME:
        if (pText) kvtpage::SetCtrlWindowText(*this, kNameField, pText);
        break;
    case WPARAM_BT_PINCODE:
        if (pText) kvtpage::SetCtrlWindowText(*this, kPinField, pText);
        break;
    case WPARAM_BT_MODULETEXT:
        if (pText) {
            kvtpage::SetCtrlWindowText(*this, kTextLine, pText);
            // Copied before EnableKeys, which would otherwise judge the previous text and leave
            // the digits enabled after the fourth one of a PIN.
            m_strTyped = pText;
            EnableKeys();
        }
        break;
    case WPARAM_BT_SHOWKEYBD:
        ShowKeyBD(nValue != 0);
        break;
    case WPARAM_BT_AUTOCONNECT:
        kvtpage::SendCtrlCmd(*this, kAutoConnect, CHKCMD_SETCHECK, nValue != 0);
        break;
    case WPARAM_BT_SETTINGSWITCH2:
        kvtpage::SendCtrlCmd(*this, kSwitch2, CHKCMD_SETCHECK, nValue != 0);
        break;
    case WPARAM_BT_SETTINGSWITCH3:
        kvtpage::SendCtrlCmd(*this, kSwitch3, CHKCMD_SETCHECK, nValue != 0);
        break;
    case WPARAM_BT_CAPSLOCK:
        SwitchBigCase(nValue != 0);
        break;
    case WPARAM_BT_MODULETYPE:
        if (nValue == 2) kvtpage::ShowCtrl(*this, kSwitch3, false);
        break;
    case WPARAM_BT_MICROGAIN:
        SetMicCtrlState(nValue);
        break;
    default:
        break;
    }
    return 0;
}

void CSettingPage::ShowKeyBD(BOOL bShow) {
    // With another sub page current, nothing below runs: the fields, m_strTyped and the
    // container's tabs stay as they are.
    if (s_byCurSubPageId != kSettingPage) return;
    // The name's line stays in sight above the keys, the container's tab
    // bar lies beneath the page's own.
    m_keyboard.Show(*this, bShow, {},
                    {{this,
                      {{kTabSpeedDial, kTabSpeedDial}, {kTabDial, kTabSetup}, {kPinCaption, kPinField},
                       {kEditPin, kSwitch2}, {kSwitch3, kSwitch3}, {kSwitch2Caption, kSwitch3Caption},
                       {kMicToggle, kMicLast}}},
                     {Container(), {{kTabSpeedDial, kTabSpeedDial}, {kTabDial, kTabSetup}}}});
    if (bShow) return;
    kvtpage::EnableCtrl(*this, kNameField, true);
    kvtpage::EnableCtrl(*this, kPinField, true);
    kvtpage::EnableCtrl(*this, kEditName, true);
    // Back to the name's rules, so that PIN mode does not outlive its edit and count a
    // four-character name as full.
    m_bEditingName = true;
    // A left-over "1234" would make the next PIN edit start with its digits disabled, as EditField
    // calls EnableKeys before new text is reported.
    m_strTyped.clear();
}

void CSettingPage::SwitchBigCase(BOOL bUpper) { m_keyboard.SetCase(*this, bUpper); }

// The pairs are ranges with both ends included: kPinField to kSwitch2 is 5160 to 5164 and takes in
// both edit buttons and kAutoConnect. kSwitch3, numbered 5320, needs a pair of its own.
void CSettingPage::ShowMicCtrl(BOOL bShow) {
    for (UINT uID = kMicFirst; uID <= kMicLast; ++uID) kvtpage::ShowCtrl(*this, uID, bShow);
    m_micCovered.Cover(*this, bShow, GetCtrl(kMicFirst),
                       {{kNameField, kNameField}, {kPinField, kSwitch2}, {kSwitch3, kSwitch3}, {kSwitch2Caption, kSwitch3Caption}});
}

// Level 1 checks control 5359 and clears 5358 and 5360; a value outside 0 to 2 clears all three.
void CSettingPage::SetMicCtrlState(int nLevel) {
    for (int i = 0; i < kMicLevels; ++i)
        kvtpage::SendCtrlCmd(*this, kMicLevel0 + static_cast<UINT>(i), CHKCMD_SETCHECK, nLevel == i);
}
