/*
 * Shows a tyre monitor's readings, limits, sensor ids, tyre positions and assist state, one page
 * class for each view, and creates the page for a given id. A page's InitPage passes its layout
 * name to InitSubPage, lights its menu button and calls QueryCommInfo, which sends requests on all
 * but the exchange page. Data arrives in WindowProc as WM_KVTTIREPRESINFO: wParam tells its kind,
 * and lParam holds a number or points to a record. The page writes it into controls found by id,
 * then passes the message on to CKVTPage::WindowProc. Results go to ShowResultTip with one of the
 * TipTexts tables below.
 */
#include "TirePages.h"

#include <cstring>
#include <new>

#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"
#include "KVTString.h"

namespace {

using namespace tire;

// A COLORREF keeps red in its lowest byte (0x00BBGGRR), so this is pure red and not blue.
const COLORREF kRed = 0x0000FF;
const int kTires = 4;
const int kMenuTexts = 6;

// The tip's texts by result kind: the usual ones, with kind 3's text on the
// pairing and exchange pages, and the overview's.
const TipTexts kUsualTips = {kSavedText, kFailedText, 32, kNoText, 34, 35, 36, 37};
const TipTexts kSensorTips = {kSavedText, kFailedText, 32, 33, 34, 35, 36, 37};
const TipTexts kViewTips = {kAssistOkText, kAssistFailText, 32, kNoText, 34, 35, 36, 37};
// The assist page's kinds 0 and 1 speak on its status line instead.
const TipTexts kAssistTips = {kKeepText, kKeepText, 32, kNoText, 34, 35, 36, 37};

// The unit texts of the records, within their fields.
std::u16string PresUnit(const TIREPRESLIMIT& limit) { return ReadBoundedField(limit.szUnit); }
std::u16string TempUnit(const TIRETEMPLIMIT& limit) { return ReadBoundedField(limit.szUnit); }

// A pressure as the unit code shows it: one decimal for codes 0 and 2.
CKVTString Pressure(float fValue, uint8_t byUnit, const std::u16string& unit, bool bWithUnit) {
    // The unit code decides only the decimals; the unit's text comes separately from the record.
    // With code 0, 2.5 becomes "2.5"; with code 1, 235.0 becomes "235".
    const bool bDecimal = byUnit == 0 || byUnit == 2;
    CKVTString text;
    if (bWithUnit)
        text.Format(bDecimal ? u"%0.1f %s" : u"%0.0f %s", static_cast<double>(fValue), unit.c_str());
    else
        text.Format(bDecimal ? u"%0.1f" : u"%0.0f", static_cast<double>(fValue));
    return text;
}

void SetText(CKVTPage& page, UINT uCtrlID, const CKVTString& text) {
    kvtpage::SetCtrlWindowText(page, uCtrlID, text.GetBuffer());
}

void MakeRed(CKVTPage& page, UINT uCtrlID) {
    kvtpage::WithCtrl(page, uCtrlID, [](IKVTCtrlBase& c) { c.SetTextColor(std::vector<COLORREF>{kRed}); });
}

// Every WindowProc here tests this first, because the meaning of lParam depends on wParam and
// holds for this message alone.
bool IsInfo(UINT uMsg) { return uMsg == WM_KVTTIREPRESINFO; }

}  // namespace

// Ids 1 and 7 both open the overview, which then reports itself as 7. The result is null for an
// unknown id and also when memory runs out, so the caller must test it. No pointer to the page is
// kept here.
CKVTTireBassPage* tire::MakeSubPage(UINT uSubPageID) {
    switch (uSubPageID) {
    case 1:
    case 7:
        return new (std::nothrow) CKVTTireViewPage;
    case 2:
        return new (std::nothrow) CKVTTirePresSetPage;
    case 3:
        return new (std::nothrow) CKVTTireTempSetPage;
    case 4:
        return new (std::nothrow) CKVTTirePairIDPage;
    case 5:
        return new (std::nothrow) CKVTTireChangePage;
    case 6:
        return new (std::nothrow) CKVTTireAssistPage;
    default:
        return nullptr;
    }
}

// The overview.

CKVTTireViewPage::CKVTTireViewPage() {
    m_uSubPageID = 7;
    SetTip(kViewTip);
}

BOOL CKVTTireViewPage::InitPage() {
    InitSubPage(u"TireView.Xml");
    kvtpage::SendCtrlCmd(*this, kWarning, 0x405, 0, 0);
    HighLightOneBtn(kViewMenu);
    QueryCommInfo();
    return TRUE;
}

BOOL CKVTTireViewPage::InitLanguage() {
    CKVTTireBassPage::InitLanguage();
    if (m_pHeadPage) SetTitleText(nullptr, 5);  // the status bar's own text 5
    return TRUE;
}

// One request covers the whole overview: readings, both limits and the current warning come
// together in a CURALLTIREINFO.
void CKVTTireViewPage::QueryCommInfo() { Request(WPARAM_TIRE_ALLINFO); }

LRESULT CKVTTireViewPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsInfo(uMsg)) {
        if (wParam == WPARAM_TIRE_WARNING) UpdateCurWarning(static_cast<long>(lParam));
        if (wParam == WPARAM_TIRE_RESULT) ShowResultTip(kViewTips, lParam);
        // For this code lParam is the address of a record, while for the two codes above it is a
        // plain number. A whole CURALLTIREINFO is copied, so the sender must supply at least that
        // many readable bytes, valid until this call returns.
        if (wParam == WPARAM_TIRE_ALLINFO && lParam) {
            CURALLTIREINFO info;
            std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
            UpdateCurTireInfo(info);
        }
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTTireViewPage::UpdateCurTireInfo(const CURALLTIREINFO& info) {
    const std::u16string presUnit = PresUnit(info.presLimit);
    const std::u16string tempUnit = TempUnit(info.tempLimit);
    for (int i = 0; i < kTires; ++i) {
        const TIREVALUE& tire = info.tires[i];
        // The control ids of each group run in tyre order, so tyre i is found by adding i to the
        // group's first id. Renumbering one control in the layout breaks this.
        const UINT ctrls[] = {kPresValue + i, kTempValue + i, kPresUnit + i, kTempUnit + i};
        // Zero pressure together with zero temperature counts as no reading and shows stars, units
        // included. Only both zeros count: 0.0 at 20 degrees is shown as a real value and is
        // marked red if the low limit is above 0.
        if (tire.fPressure == 0.0f && tire.nTemperature == 0) {
            for (UINT uCtrlID : ctrls) kvtpage::SetCtrlWindowText(*this, uCtrlID, u"***");
            continue;
        }
        kvtpage::SetCtrlWindowText(*this, kPresUnit + i, presUnit.c_str());
        SetText(*this, kPresValue + i, Pressure(tire.fPressure, info.presLimit.byUnit, presUnit, false));
        // A value equal to a limit is still within it. The comparison uses the unrounded pressure,
        // so with a high limit of 3.0 a reading of 3.04 under unit code 0 shows as "3.0" and yet
        // turns red.
        if (tire.fPressure < info.presLimit.fLowLimit || tire.fPressure > info.presLimit.fHighLimit)
            MakeRed(*this, kPresValue + i);
        kvtpage::SetCtrlWindowText(*this, kTempUnit + i, tempUnit.c_str());
        CKVTString temperature;
        temperature.Format(u"%d", tire.nTemperature);
        SetText(*this, kTempValue + i, temperature);
        // Temperature has an upper limit only, so a low reading is not marked.
        if (tire.nTemperature > info.tempLimit.nHighLimit) MakeRed(*this, kTempValue + i);
    }
    UpdateCurWarning(info.byWarning);
}

// Reached both from a full record and from a lone WPARAM_TIRE_WARNING message; whichever comes
// last decides the line.
void CKVTTireViewPage::UpdateCurWarning(long lKind) {
    // Kinds 1, 2 and 4-8: texts 25-31.
    int nText = -1;
    // Kind 3 has no text, so the kinds after it move down by one more: 2 gives 25 + 2 - 1 = 26,
    // and 4 gives 25 + 4 - 2 = 27. Other kinds, 0 and 3 among them, leave -1 and so clear the
    // line.
    if (lKind == 1 || lKind == 2) nText = kFirstWarningText + static_cast<int>(lKind) - 1;
    if (lKind >= 4 && lKind <= 8) nText = kFirstWarningText + static_cast<int>(lKind) - 2;
    // The text is fetched inside the call so that its characters outlive the use of c_str();
    // keeping only that pointer in a variable could leave it dangling.
    kvtpage::SetCtrlWindowText(*this, kWarning, nText < 0 ? u"" : GetLanguageFileText(nullptr, nText).c_str());
}

// The pressure limits.

CKVTTirePresSetPage::CKVTTirePresSetPage() {
    m_uSubPageID = 2;
    SetTip(kPresTip);
}

BOOL CKVTTirePresSetPage::InitPage() {
    InitSubPage(u"TirePress.Xml");
    kvtpage::ShowCtrl(*this, kPresTip, false);
    HighLightOneBtn(kPresMenu);
    // The three fields are for display only; their contents come from the WPARAM_TIRE_PRESLIMIT
    // record.
    for (UINT uCtrlID : {kHighPres, kLowPres, kPresUnitValue}) kvtpage::EnableCtrl(*this, uCtrlID, false);
    QueryCommInfo();
    return TRUE;
}

void CKVTTirePresSetPage::QueryCommInfo() { Request(WPARAM_TIRE_PRESLIMIT); }

BOOL CKVTTirePresSetPage::InitLanguage() {
    CKVTTireBassPage::InitLanguage();
    SetCtrlText(nullptr, kHighPresCaption, 6);
    SetCtrlText(nullptr, kLowPresCaption, 7);
    SetCtrlText(nullptr, kPresUnitCaption, 8);
    SetCtrlText(nullptr, kPresTipCaption, kTipCaptionText);
    HideTip();
    return TRUE;
}

LRESULT CKVTTirePresSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsInfo(uMsg)) {
        if (wParam == WPARAM_TIRE_PRESLIMIT && lParam) {
            TIREPRESLIMIT limit;
            std::memcpy(&limit, reinterpret_cast<const void*>(lParam), sizeof(limit));
            const std::u16string unit = PresUnit(limit);
            // Both limits carry the unit after the number, unlike the overview, which has separate
            // unit controls. The unit also gets its own field below.
            SetText(*this, kHighPres, Pressure(limit.fHighLimit, limit.byUnit, unit, true));
            SetText(*this, kLowPres, Pressure(limit.fLowLimit, limit.byUnit, unit, true));
            kvtpage::SetCtrlWindowText(*this, kPresUnitValue, unit.c_str());
        }
        // The general result code and the page's own one are treated alike, with the result kind
        // in lParam.
        if (wParam == WPARAM_TIRE_RESULT || wParam == WPARAM_TIRE_PRESRESULT) ShowResultTip(kUsualTips, lParam);
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

// The temperature limit.

CKVTTireTempSetPage::CKVTTireTempSetPage() {
    m_uSubPageID = 3;
    SetTip(kTempTip);
}

BOOL CKVTTireTempSetPage::InitPage() {
    InitSubPage(u"TireTemp.Xml");
    kvtpage::ShowCtrl(*this, kTempTip, false);
    HighLightOneBtn(kTempMenu);
    for (UINT uCtrlID : {kTempLimit, kTempUnitValue}) kvtpage::EnableCtrl(*this, uCtrlID, false);
    QueryCommInfo();
    return TRUE;
}

void CKVTTireTempSetPage::QueryCommInfo() { Request(WPARAM_TIRE_TEMPLIMIT); }

BOOL CKVTTireTempSetPage::InitLanguage() {
    CKVTTireBassPage::InitLanguage();
    SetCtrlText(nullptr, kTempLimitCaption, 12);
    SetCtrlText(nullptr, kTempUnitCaption, 13);
    SetCtrlText(nullptr, kTempTipCaption, kTipCaptionText);
    HideTip();
    return TRUE;
}

LRESULT CKVTTireTempSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsInfo(uMsg)) {
        // The limit is a whole number with no unit code to set decimals: 80 with the unit text "C"
        // is shown as "80 C". A null lParam leaves the fields as they were.
        if (wParam == WPARAM_TIRE_TEMPLIMIT && lParam) {
            TIRETEMPLIMIT limit;
            std::memcpy(&limit, reinterpret_cast<const void*>(lParam), sizeof(limit));
            const std::u16string unit = TempUnit(limit);
            CKVTString text;
            text.Format(u"%d %s", limit.nHighLimit, unit.c_str());
            SetText(*this, kTempLimit, text);
            kvtpage::SetCtrlWindowText(*this, kTempUnitValue, unit.c_str());
        }
        if (wParam == WPARAM_TIRE_RESULT || wParam == WPARAM_TIRE_TEMPRESULT) ShowResultTip(kUsualTips, lParam);
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

// The sensor pairing.

namespace {
const UINT kDigits[] = {kDigit1, kDigit2, kDigit3, kDigit4};
}

CKVTTirePairIDPage::CKVTTirePairIDPage() {
    m_uSubPageID = 4;
    SetTip(kPairTip);
}

BOOL CKVTTirePairIDPage::InitPage() {
    InitSubPage(u"TirePairId.Xml");
    kvtpage::ShowCtrl(*this, kPairTip, false);
    HighLightOneBtn(kPairMenu);
    QueryCommInfo();
    // As long as no digit control has the id 0, this enables all four, so none starts out
    // selected.
    SetCurSelNumLighting(0);
    return TRUE;
}

// Asks for the ids of tyres 1 to 4 and for the reset state, each in its own request. WindowProc
// also shows a fifth id if one arrives.
void CKVTTirePairIDPage::QueryCommInfo() {
    for (UINT uCode : {WPARAM_TIRE_SENSORID1, WPARAM_TIRE_SENSORID2, WPARAM_TIRE_SENSORID3, WPARAM_TIRE_SENSORID4,
                       WPARAM_TIRE_SENSORRESET})
        Request(uCode);
}

BOOL CKVTTirePairIDPage::InitLanguage() {
    CKVTTireBassPage::InitLanguage();
    for (int i = 0; i < 4; ++i) SetCtrlText(nullptr, kFirstTire + i, 14 + i);
    SetCtrlText(nullptr, kPairTipCaption, kTipCaptionText);
    HideTip();
    return TRUE;
}

LRESULT CKVTTirePairIDPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // For this message wParam is the control's id. Only state 0 is acted on, and every path
    // returns 0.
    if (uMsg != WM_BTNSTATE || lParam != 0) return 0;
    const UINT uCtrlID = static_cast<UINT>(wParam);
    if (uCtrlID >= kFirstTire && uCtrlID < kLastTire) HideTip();
    for (UINT uDigit : kDigits)
        if (uCtrlID == uDigit) SetCurSelNumLighting(uCtrlID);
    return 0;
}

LRESULT CKVTTirePairIDPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsInfo(uMsg)) {
        // Relies on the five sensor codes being consecutive: the third code gives 2 + 1 = tyre 3.
        if (wParam >= WPARAM_TIRE_SENSORID1 && wParam <= WPARAM_TIRE_SENSORID5)
            ShowSensorId(static_cast<int>(wParam - WPARAM_TIRE_SENSORID1) + 1, lParam);
        // Zero puts "0" in all four digits and unmarks the tyres. A value from 1 to 5 leaves the
        // digits alone and only moves the mark.
        if (wParam == WPARAM_TIRE_SENSORRESET) {
            if (lParam == 0)
                for (UINT uDigit : kDigits) kvtpage::SetCtrlWindowText(*this, uDigit, u"0");
            // Another value than 1-5 marks no tyre.
            SetCurTireLighting(lParam >= 1 && lParam <= 5 ? static_cast<int>(lParam) : 0);
        }
        if (wParam == WPARAM_TIRE_RESULT || wParam == WPARAM_TIRE_PAIRRESULT) ShowResultTip(kSensorTips, lParam);
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

// Writes the id twice: whole in the tyre's own field, and split over the four digit controls that
// all tyres share. When several ids arrive in turn, the digits and the mark therefore belong to
// the last one.
void CKVTTirePairIDPage::ShowSensorId(int nTire, LPARAM lId) {
    // A negative id shows as 0; an id is a 32-bit value.
    const UINT uId = lId < 0 ? 0u : static_cast<UINT>(lId);
    CKVTString text;
    // Pads to four hex digits, so 0x2F shows as "002F". A larger id is not cut here: 0x12345 shows
    // all five digits, while the digit controls below get only its low 16 bits, 2345.
    text.Format(u"%04X", uId);
    SetText(*this, kFirstId + nTire - 1, text);
    for (int i = 0; i < 4; ++i) {
        // The shifts are 12, 8, 4 and 0, highest digit first: 0x1A2B gives 1, A, 2 and B.
        text.Format(u"%X", (uId >> (12 - 4 * i)) & 0xF);
        SetText(*this, kDigits[i], text);
    }
    SetCurTireLighting(nTire);
}

void CKVTTirePairIDPage::SetCurTireLighting(int nTire) {
    // The marked tyre is the disabled one. All are enabled first so that the previous mark goes
    // away; 0 then leaves none marked.
    for (UINT uCtrlID = kFirstTire; uCtrlID <= kLastTire; ++uCtrlID) kvtpage::EnableCtrl(*this, uCtrlID, true);
    if (nTire >= 1 && nTire <= 5) kvtpage::EnableCtrl(*this, kFirstTire + nTire - 1, false);
}

void CKVTTirePairIDPage::SetCurSelNumLighting(UINT uCtrlID) {
    // One pass both selects the given digit, by disabling it, and releases the one selected
    // before.
    for (UINT uDigit : kDigits) kvtpage::EnableCtrl(*this, uDigit, uDigit != uCtrlID);
}

// The exchange of tyre positions.

namespace {
// Where the exchange page places control 0x102F: at the stored rectangle, and
// at its right end while a second result comes.
const int kChangeRightEdge = 770;
}

CKVTTireChangePage::CKVTTireChangePage() {
    m_uSubPageID = 5;
    SetTip(kChangeTip);
}

BOOL CKVTTireChangePage::InitPage() {
    InitSubPage(u"TireChange.Xml");
    kvtpage::ShowCtrl(*this, kChangeTip, false);
    // InitLanguage and WindowProc both place a control by this rectangle, so it must be read from
    // the layout before they can use it properly.
    kvtpage::WithCtrl(*this, kChangeTipCaption, [&](IKVTCtrlBase& c) { c.GetClientRect(&m_rcChangeLab); });
    HighLightOneBtn(kChangeMenu);
    QueryCommInfo();
    return TRUE;
}

// This page requests nothing; it only puts the fixed place numbers back.
void CKVTTireChangePage::QueryCommInfo() { InitChangeLab(); }

void CKVTTireChangePage::InitChangeLab() {
    const LPCWSTR places[] = {u"2", u"3", u"4", u"1"};
    for (UINT i = 0; i < 4; ++i) kvtpage::SetCtrlWindowText(*this, kFirstPlace + i, places[i]);
}

BOOL CKVTTireChangePage::InitLanguage() {
    CKVTTireBassPage::InitLanguage();
    HideTip();
    const RECT& rc = m_rcChangeLab;
    kvtpage::WithCtrl(*this, kPresTipCaption, [&](IKVTCtrlBase& c) {
        c.MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    });
    SetCtrlText(nullptr, kChangeTip, kFailedText);
    SetCtrlText(nullptr, kChangeTipCaption, kTipCaptionText);
    return TRUE;
}

LRESULT CKVTTireChangePage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsInfo(uMsg) && (wParam == WPARAM_TIRE_RESULT || wParam == WPARAM_TIRE_CHANGERESULT)) {
        // The timer is checked before ShowResultTip handles the new result, so the answer concerns
        // the earlier tip. Swapping the two steps would lose that distinction.
        if (TipTimerRunning()) {
            const RECT& rc = m_rcChangeLab;
            const int cx = rc.right - rc.left;
            kvtpage::WithCtrl(*this, kPresTipCaption, [&](IKVTCtrlBase& c) {
                // Keeps size and height on the page and puts the right edge at 770: a rectangle
                // from 100 to 180 is 80 wide, so its left side moves to 770 - 80 = 690.
                c.MoveWindow(kChangeRightEdge - cx, rc.top, cx, rc.bottom - rc.top);
            });
        }
        ShowResultTip(kSensorTips, lParam);
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

// The assist function.

CKVTTireAssistPage::CKVTTireAssistPage() {
    m_uSubPageID = 6;
    SetTip(kAssistTip);
    KeepTipShownWithLine(kAssistLine, kAssistRestText);
}

BOOL CKVTTireAssistPage::InitPage() {
    InitSubPage(u"TireAssist.Xml");
    SetCtrlText(nullptr, kAssistLine, kAssistRestText);
    kvtpage::EnableCtrl(*this, kAssistLine, false);
    // The timer is stopped before the tip is blanked, so the page starts with the rest text on its
    // line and an empty tip.
    StopTipTimer();
    kvtpage::SetCtrlWindowText(*this, kAssistTip, u"");
    HighLightOneBtn(kAssistMenu);
    QueryCommInfo();
    return TRUE;
}

void CKVTTireAssistPage::QueryCommInfo() { Request(WPARAM_TIRE_ASSISTSTATE); }

BOOL CKVTTireAssistPage::InitLanguage() {
    CKVTTireBassPage::InitLanguage();
    StopTipTimer();
    SetCtrlText(nullptr, kAssistLine, kAssistRestText);
    SetCtrlText(nullptr, kAssistImage, kAssistImageText);
    SetCtrlText(nullptr, kAssistCaption, kTipCaptionText);
    return TRUE;
}

LRESULT CKVTTireAssistPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (IsInfo(uMsg)) {
        if (wParam == WPARAM_TIRE_ASSISTSTATE) {
            // Here lParam is a flag, not an address: any nonzero value means on. Both image
            // entries get the same number, so the control's two images change together.
            const int nImage = lParam ? kAssistOnImage : kAssistOffImage;
            kvtpage::SetCtrlImages(*this, kAssistImage, {nImage, nImage});
        }
        if ((wParam == WPARAM_TIRE_RESULT || wParam == WPARAM_TIRE_ASSISTRESULT) && GetCtrl(kAssistTip)) {
            // Stops the timer of an earlier result before the line gets its new text. Only kinds 0
            // and 1 change the line; for them kAssistTips holds kKeepText, while the other kinds
            // leave the line alone and have their own entries in that table.
            StopTipTimer();
            if (lParam == 0 || lParam == 1)
                SetCtrlText(nullptr, kAssistLine, lParam == 0 ? kAssistOkText : kAssistFailText);
            ShowResultTip(kAssistTips, lParam);
        }
    }
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}
