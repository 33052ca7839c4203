/*
 * Shows a pairing as it runs: name and PIN lines beside a picture that is either still, with a
 * mark, or animated, with a progress number. InqInfo asks the parser for the values and
 * OnBluetoothInfo takes the reports. Progress reports switch to the animated view; a finished
 * pairing or a connected state goes back to the still one through ShowStill. The name and PIN are
 * kept so that InitLanguage can rebuild both lines with captions in the new language.
 */
#include "PairPage.h"

#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCommRecords.h"
#include "plat/WStr.h"

using namespace handsfree;

namespace {

enum : UINT {
    kPictureBack = 5335,
    kStillPicture = 5302,
    kAnimation = 5127,
    kMark = 5336,
    kProgress = 5128,
    kNameLine = 5130,
    kPinLine = 5131,
};

const int kNoImage = 10000, kMarkPaired = 69, kMarkConnected = 74;
const int kTextName = 8, kTextPin = 9;  // the captions before the name and the PIN
const UINT kLineFormat = DT_CENTER | DT_SINGLELINE;  // 33
const COLORREF kLineColour = 0xE5E5E5;

// The still picture and the animation share one rectangle, as do the mark and the progress number,
// so the handlers show one of each pair at a time.
const kvtpage::CtrlRow kPairRows[] = {
    {kPictureBack, &CLSID_KVTPicture, 258, 163, 187, 186, {61}},
    {kStillPicture, &CLSID_KVTPicture, 258, 163, 187, 186, {143}},
    kvtpage::CtrlRow{kAnimation, &CLSID_KVTAnimation, 258, 163, 187, 186, kBtAnimationFrames}.Hidden(),
    {kMark, &CLSID_KVTPicture, 310, 228, 86, 62, {kNoImage}},
    kvtpage::CtrlRow{kProgress, &CLSID_KVTLable, 310, 228, 86, 62, {}}
        .Font(48, 800)
        .Format(KVT_TEXT_CENTRED)
        .TextColour(0xFFAA00),
    kvtpage::CtrlRow{kNameLine, &CLSID_KVTLable, 450, 214, 280, 68, {}}.Format(kLineFormat).TextColour(kLineColour),
    kvtpage::CtrlRow{kPinLine, &CLSID_KVTLable, 450, 252, 280, 68, {}}.Format(kLineFormat).TextColour(kLineColour),
};

}  // namespace

CPairPage::CPairPage() { SetXMLPath(u"PairPage.xml"); }

BOOL CPairPage::CreateCtrls() { return CreateCtrlsWith(kPairRows, kTabSetup); }

BOOL CPairPage::InitPage() {
    CBluetoothPage::InitPage();
    kvtpage::ShowCtrl(*this, kAnimation, false);
    return TRUE;
}

BOOL CPairPage::InitLanguage() {
    // Until a report has come the kept text is empty and the line holds just its caption.
    ShowLine(kNameLine, kTextName, m_strDeviceName);
    ShowLine(kPinLine, kTextPin, m_strPinCode);
    return CBluetoothPage::InitLanguage();
}

void CPairPage::InqInfo() {
    CBluetoothPage::InqInfo();
    ShowAsCurrent(kTabSetup, SW_SHOW, kTopPair, kPairPage,
                  {WPARAM_BT_DEVICENAME, WPARAM_BT_PINCODE, WPARAM_BT_MODULETYPE, WPARAM_BT_STATE});
}

LRESULT CPairPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_STATE:
        FollowCallState(nValue);
        // States 2 to 5 count as connected, so a call being set up (3) gives mark 74 too; 0 and 1
        // leave the picture as it is.
        if (nValue >= kConnected && nValue <= kCallActive && GetCtrl(kMark)) ShowStill(kMarkConnected);
        break;
    case WPARAM_BT_DEVICENAME:
    case WPARAM_BT_PINCODE: {
        const UINT uLine = uCode == WPARAM_BT_DEVICENAME ? kNameLine : kPinLine;
        if (!lValue || !GetCtrl(uLine)) break;
        std::u16string& stored = uCode == WPARAM_BT_DEVICENAME ? m_strDeviceName : m_strPinCode;
        // lValue carries a pointer here, so it is read whole and not through the int nValue; the
        // kept copy lets the line be rebuilt after the report.
        stored = ReadBoundedText(reinterpret_cast<const WCHAR*>(lValue));
        ShowLine(uLine, uCode == WPARAM_BT_DEVICENAME ? kTextName : kTextPin, stored);
        break;
    }
    case WPARAM_BT_PAIRPROGRESS: {
        kvtpage::ShowCtrl(*this, kAnimation, true);
        kvtpage::ShowCtrl(*this, kStillPicture, false);
        // The longest int, -2147483648, takes 11 characters plus the terminator, so 16 are enough.
        WCHAR szNumber[16] = {};
        swprintf(szNumber, u"%d", nValue);
        kvtpage::SetCtrlWindowText(*this, kProgress, szNumber);
        kvtpage::SetCtrlImages(*this, kMark, {kNoImage});
        break;
    }
    case WPARAM_BT_PAIRDONE:
        if (lValue == 1) ShowStill(kMarkPaired);
        break;
    default:
        break;
    }
    return 0;
}

void CPairPage::ShowStill(int nMark) {
    kvtpage::SetCtrlWindowText(*this, kProgress, u"");
    kvtpage::SetCtrlImages(*this, kMark, {nMark});
    kvtpage::ShowCtrl(*this, kAnimation, false);
    kvtpage::ShowCtrl(*this, kStillPicture, true);
}

void CPairPage::ShowLine(UINT uLineID, int nCaption, const std::u16string& value) {
    const std::u16string line = GetLanguageFileText(nullptr, nCaption) + value;
    kvtpage::SetCtrlWindowText(*this, uLineID, line.c_str());
}
