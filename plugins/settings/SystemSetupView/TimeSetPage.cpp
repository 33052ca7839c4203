/*
 * Builds the date and time page from layout tables and keeps the lists on screen, the settings
 * parser and the host's zone services in step. The lists themselves hold the date and time: a send
 * reads them back through ListTime, and an incoming time is written by selecting positions. Arrow
 * presses come in through DefWindowProcW, host times through WindowProc and switch states through
 * OnSettingInfo. A zone step changes only the hidden list and the label and restarts a timer;
 * ApplyZone makes the change when the timer fires, or when the page is destroyed before that.
 */
#include "TimeSetPage.h"

#include <iterator>

#include "KVTCommRecords.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTString.h"
#include "SettingPages.h"
#include "SettingRows.h"

using kvtpage::CtrlRow;

namespace {

// The page's font: Tahoma 24, weight 400; the switches' captions 20 high
// while four stand in the row.
const LONG kFontHeight = 24, kSmallFontHeight = 20, kFontWeight = 400;
const COLORREF kZoneTextColour = 0xE5E5E5;
// A switch is a plain button here: its image is changed by ShowSwitch when a state is read or
// reported, not by the press itself.
const kvtsetting::SwitchImages kSwitchImages{5, 6};

CtrlRow Arrow(UINT uID, int x, int y, int nNormal, int nPressed) {
    return {uID, &CLSID_KVTButton, x, y, 64, 64, {nNormal, nPressed}};
}
// Every list shares y 291 and height 47 with the two background pictures, so its entry lies inside
// the band.
CtrlRow Spin(UINT uID, int x, int w) {
    return CtrlRow{uID, &CLSID_KVTListOne, x, 291, w, 47, {}}.Font(kFontHeight, kFontWeight).Format(KVT_TEXT_CENTRED);
}
// These leave 5 pixels on either side of a list: the upper arrow ends at 222 + 64 = 286 and the
// list starts at 291, the list ends at 291 + 47 = 338 and the lower arrow starts at 343.
const int kUpY = 222, kDownY = 343;

// The backgrounds, arrows and lists, in the order made.
const CtrlRow kDateTimeRows[] = {
    {IDC_SETTING_TIMEDATEBACK, &CLSID_KVTPicture, 207, 291, 309, 47, {1}},
    {IDC_SETTING_TIMETIMEBACK, &CLSID_KVTPicture, 578, 291, 191, 47, {2}},
    Arrow(IDC_SETTING_TIMEYEARUP, 211, kUpY, 8, 7),
    Arrow(IDC_SETTING_TIMEYEARDOWN, 211, kDownY, 11, 10),
    Spin(IDC_SETTING_TIMEYEARLIST, 211, 64),
    Arrow(IDC_SETTING_TIMEMONTHUP, 331, kUpY, 8, 7),
    Arrow(IDC_SETTING_TIMEMONTHDOWN, 331, kDownY, 11, 10),
    Spin(IDC_SETTING_TIMEMONTHLIST, 331, 64),
    Arrow(IDC_SETTING_TIMEDAYUP, 451, kUpY, 8, 7),
    Arrow(IDC_SETTING_TIMEDAYDOWN, 451, kDownY, 11, 10),
    Spin(IDC_SETTING_TIMEDAYLIST, 451, 64),
    Arrow(IDC_SETTING_TIMEHOURUP, 583, kUpY, 8, 7),
    Arrow(IDC_SETTING_TIMEHOURDOWN, 583, kDownY, 11, 10),
    Arrow(IDC_SETTING_TIMEMINUTEUP, 703, kUpY, 8, 7),
    Arrow(IDC_SETTING_TIMEMINUTEDOWN, 703, kDownY, 11, 10),
    Spin(IDC_SETTING_TIMEMINUTELIST, 703, 64),
    Spin(IDC_SETTING_TIMEHOURLIST, 575, 80),
};

// The number lists' entries: first to last, in their format.
struct NumberList {
    // StepList and TimeShowChange count on position p holding nFirst + p: day 31 stands at
    // position 30, the year 2024 at 24. Entries must therefore stay consecutive.
    UINT uListID;
    int nFirst, nLast;
    LPCWSTR lpszFormat;
};
// The hour list is left out because its texts depend on the display form; FillHours fills it.
const NumberList kNumberLists[] = {
    {IDC_SETTING_TIMEYEARLIST, 2000, 2048, u"%d"},
    {IDC_SETTING_TIMEMONTHLIST, 1, 12, u"%02d"},
    {IDC_SETTING_TIMEDAYLIST, 1, 31, u"%02d"},
    {IDC_SETTING_TIMEMINUTELIST, 0, 59, u"%02d"},
};
// Must equal nFirst of the year list, since both the list position and the year sent to the parser
// are counted from it.
const int kFirstYear = 2000;

// An arrow of a list: a step back (the arrow above) or on (below).
struct ArrowRow {
    UINT uArrowID;
    UINT uListID;
    bool bOn;
};
const ArrowRow kArrows[] = {
    {IDC_SETTING_TIMEYEARUP, IDC_SETTING_TIMEYEARLIST, false},
    {IDC_SETTING_TIMEYEARDOWN, IDC_SETTING_TIMEYEARLIST, true},
    {IDC_SETTING_TIMEMONTHUP, IDC_SETTING_TIMEMONTHLIST, false},
    {IDC_SETTING_TIMEMONTHDOWN, IDC_SETTING_TIMEMONTHLIST, true},
    {IDC_SETTING_TIMEDAYUP, IDC_SETTING_TIMEDAYLIST, false},
    {IDC_SETTING_TIMEDAYDOWN, IDC_SETTING_TIMEDAYLIST, true},
    {IDC_SETTING_TIMEHOURUP, IDC_SETTING_TIMEHOURLIST, false},
    {IDC_SETTING_TIMEHOURDOWN, IDC_SETTING_TIMEHOURLIST, true},
    {IDC_SETTING_TIMEMINUTEUP, IDC_SETTING_TIMEMINUTELIST, false},
    {IDC_SETTING_TIMEMINUTEDOWN, IDC_SETTING_TIMEMINUTELIST, true},
};

// The switches: a settings parser key each, the caption to the right, the
// state read as the page is made (ReadData's item; -1 none).
struct SwitchRow {
    // The rows pair by index with kFourSwitches and kThreeSwitches, so the order here is also the
    // order on screen.
    UINT uID;
    UINT uKey;
    int nText;
    int nReadItem;
};
// The item names run one behind the control names: IDC_SETTING_TIMESWITCH2 shows
// SETTINGDATA_TIMESWITCH1, and OnSettingInfo pairs them the same way.
const SwitchRow kSwitches[] = {
    {IDC_SETTING_TIMESWITCH1, 15, 24, SETTINGDATA_TIMEFORMAT},
    {IDC_SETTING_TIMESWITCH2, 14, 25, SETTINGDATA_TIMESWITCH1},
    {IDC_SETTING_TIMESWITCH3, 13, 26, SETTINGDATA_TIMESWITCH2},
    {IDC_SETTING_TIMESWITCH4, 74, 74, -1},
};
// A switch's place in the row: its x, its caption's x and width.
struct SwitchPlace {
    int x, nTextX, nTextWidth;
};
// A caption starts 50 right of its switch: 46 for the switch and a gap of 4, as in 210 + 50 = 260.
const SwitchPlace kFourSwitches[] = {{210, 260, 80}, {330, 380, 110}, {480, 530, 100}, {630, 680, 120}};
const SwitchPlace kThreeSwitches[] = {{210, 260, 110}, {374, 424, 130}, {594, 644, 130}};
const int kSwitchY = 139, kSwitchSize = 46;

// The zone row, below the status bar's top strip (y 65); the list of names
// is never shown.
const CtrlRow kZoneRows[] = {
    {IDC_SETTING_TIMEBTNTIMEZONELEFT, &CLSID_KVTButton, 229, 66, 107, 66, {17, 16}},
    {IDC_SETTING_TIMEBTNTIMEZONERIGHT, &CLSID_KVTButton, 628, 66, 107, 66, {14, 13}},
    {IDC_SETTING_TIMEZONEBACK, &CLSID_KVTPicture, 336, 66, 292, 62, {0}},
    CtrlRow{IDC_SETTING_TIMEZONELABLE, &CLSID_KVTLable, 340, 66, 284, 62, {}}
        .Font(kFontHeight, kFontWeight)
        .TextColour(kZoneTextColour)
        .Format(KVT_TEXT_CENTRED)
        .TextMode(2),
    CtrlRow{IDC_SETTING_TIMEZONELIST, &CLSID_KVTListOne, 336, 66, 292, 62, {0}}
        .Font(kFontHeight, kFontWeight)
        .TextColour(kZoneTextColour)
        .Hidden(),
};

// The UTC offsets the settings parser knows a zone by, by place; a zone's
// name starts with its label. -4:30 and -3:30 have one digit, as the parser
// has them.
const char16_t* const kOffsetLabels[] = {
    u"(GMT-12:00)", u"(GMT-11:00)", u"(GMT-10:00)", u"(GMT-09:00)", u"(GMT-08:00)", u"(GMT-07:00)",
    u"(GMT-06:00)", u"(GMT-05:00)", u"(GMT-4:30)",  u"(GMT-04:00)", u"(GMT-3:30)",  u"(GMT-03:00)",
    u"(GMT-02:00)", u"(GMT-01:00)", u"(GMT)",       u"(GMT+01:00)", u"(GMT+02:00)", u"(GMT+03:00)",
    u"(GMT+04:00)", u"(GMT+04:30)", u"(GMT+05:00)", u"(GMT+05:30)", u"(GMT+05:45)", u"(GMT+06:00)",
    u"(GMT+06:30)", u"(GMT+07:00)", u"(GMT+08:00)", u"(GMT+09:00)", u"(GMT+09:30)", u"(GMT+10:00)",
    u"(GMT+11:00)", u"(GMT+12:00)", u"(GMT+13:00)",
};

// An hour's entry: "%02d", or "AM 12", "AM 1".."AM 11", "PM 12", "PM 1".."PM 11".
std::u16string HourText(int nHour, bool b24Hour) {
    if (b24Hour) return PlatFormat(u"%02d", nHour);
    // Hours 0 and 12 both leave remainder 0 and are written as 12, while 13 leaves 1 and becomes
    // "PM 1".
    const int n12 = nHour % 12 ? nHour % 12 : 12;
    return PlatFormat(nHour < 12 ? u"AM %d" : u"PM %d", n12);
}

// The list's selected position and text.
void ReadList(IKVTCtrlBase& list, int* pnPosition, CKVTString* pText) {
    // Callers pass null for the part they do not want.
    list.BaseMsgEx(LSTONECMD_GET, reinterpret_cast<WPARAM>(pnPosition), reinterpret_cast<LPARAM>(pText));
}

}  // namespace

// This body runs before the base destructor releases the settings parser object, so ApplyZone can
// still send through it.
CKVTTimeSetPage::~CKVTTimeSetPage() {
    // A non-zero id means a zone was chosen but not yet applied. The timer is killed first so that
    // it cannot fire for a page that is going away.
    if (m_uZoneTimer) {
        KillTimer(nullptr, m_uZoneTimer);
        m_uZoneTimer = 0;
        ApplyZone();
    }
}

// The requests must follow the base's InitPage, which binds the settings parser object; before
// that RequestSetting would do nothing. They are made whatever the base returns, and its result is
// handed on.
BOOL CKVTTimeSetPage::InitPage() {
    SetSkinPath(SETTING_TIME_SKIN);
    SetXMLPath(u"SettingTime.xml");
    const BOOL bResult = CKVTSettingBase::InitPage();
    HighLightOneBtn(IDC_SETMENU_TIME);
    if (m_pIKVTCommNew) m_pIKVTCommNew->RequestCommInfo(WPARAM_COMM_DATETIME);
    for (UINT uCode : {WPARAM_SETTING_TIMESWITCH1, WPARAM_SETTING_TIMESWITCH2, WPARAM_SETTING_TIMEFORMAT,
                       WPARAM_SETTING_TIMEZONE, WPARAM_SETTING_TIMESWITCH3})
        RequestSetting(uCode);
    return bResult;
}

BOOL CKVTTimeSetPage::InitLanguage() {
    SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    // These text numbers repeat nText of kSwitches, so a change there has to be made here too.
    kvtsetting::SetTexts(*this, {{IDC_SETTING_TIMESWITCH1, 24}, {IDC_SETTING_TIMESWITCH2, 25}, {IDC_SETTING_TIMESWITCH3, 26}});
    return CKVTSettingBase::InitLanguage();
}

BOOL CKVTTimeSetPage::CreateCtrls() {
    SetSkinPath(SETTING_TIME_SKIN);
    kvtpage::MakeCtrls(*this, kDateTimeRows);
    for (const NumberList& list : kNumberLists)
        kvtpage::WithCtrl(*this, list.uListID, [&](IKVTCtrlBase& c) {
            for (int n = list.nFirst; n <= list.nLast; ++n)
                c.BaseMsgEx(LSTONECMD_INSERT, reinterpret_cast<WPARAM>(PlatFormat(list.lpszFormat, n).c_str()), -1);
        });
    // Uses the value m_b24Hour has before the switch states are read below; a later format report
    // refills the list.
    FillHours();

    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const SwitchRow& row = kSwitches[i];
        const SwitchPlace& place = kFourSwitches[i];
        // Made at the four-switch places but with the larger font; LayOutSwitches sets the font
        // and places that belong together once WPARAM_SETTING_TIMEZONE is reported.
        kvtpage::MakeCtrl(*this, CtrlRow{row.uID, &CLSID_KVTButton, place.x, kSwitchY, kSwitchSize, kSwitchSize,
                                         {kSwitchImages.nOff, kSwitchImages.nOn}}
                                     .Key(row.uKey)
                                     .Font(kFontHeight, kFontWeight)
                                     .TextRect(place.nTextX, kSwitchY, place.nTextWidth, kSwitchSize)
                                     .Format(KVT_TEXT_LEFT)
                                     .Text(row.nText));
        if (row.nReadItem < 0 || !m_settingEx) continue;
        // Stays 0, shown as off, when the read fails without writing to it.
        int32_t nState = 0;
        ReadSetting(static_cast<UINT>(row.nReadItem), nState);
        kvtsetting::ShowSwitch(*this, row.uID, nState != 0, kSwitchImages);
        // The hour list follows when the parser reports the format.
        if (row.uID == IDC_SETTING_TIMESWITCH1) m_b24Hour = nState;
    }

    kvtpage::MakeCtrls(*this, kZoneRows);
    // Zero means failure here, while ChangeTimeZone in ApplyZone returns 0 for success.
    if (m_spProcessor && !m_spProcessor->RetrieveTimeDateOptionParam(&m_vtZoneNames, &m_strCurZone))
        NKDbgPrintfW(u"m_spProcessor->RetrieveTimeDateOptionParam fail \r\n");
    kvtpage::WithCtrl(*this, IDC_SETTING_TIMEZONELIST, [&](IKVTCtrlBase& zones) {
        int nPosition = 0;
        for (const std::u16string& name : m_vtZoneNames) {
            // A skipped name does not advance nPosition, which counts the entries put into the
            // control: for "A", "", "B" the last one is at position 1.
            if (name.empty()) continue;
            zones.BaseMsgEx(LSTONECMD_INSERT, reinterpret_cast<WPARAM>(name.c_str()), -1);
            // The comparison is exact. If the current name is not among the entries, nothing is
            // selected and the label gets no text here; if it occurs twice, the later entry ends
            // up selected.
            if (name == m_strCurZone) {
                zones.BaseMsgEx(LSTONECMD_SELECT, static_cast<WPARAM>(nPosition), 0);
                kvtpage::SetCtrlWindowText(*this, IDC_SETTING_TIMEZONELABLE, name.c_str());
            }
            ++nPosition;
        }
    });
    return TRUE;
}

// Only adds entries, so a list that already has some must be emptied first, or it would hold 48.
// The hours go in from 0 to 23 in both display forms, which keeps the position equal to the hour.
void CKVTTimeSetPage::FillHours() {
    kvtpage::WithCtrl(*this, IDC_SETTING_TIMEHOURLIST, [&](IKVTCtrlBase& c) {
        for (int nHour = 0; nHour < 24; ++nHour)
            c.BaseMsgEx(LSTONECMD_INSERT, reinterpret_cast<WPARAM>(HourText(nHour, m_b24Hour != 0).c_str()), -1);
    });
}

LRESULT CKVTTimeSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_DATETIME && lParam) {
        const DATETIMEINFO& info = *reinterpret_cast<const DATETIMEINFO*>(lParam);
        // A plain cast to WORD would wrap and could turn nonsense into a valid value: 65541 would
        // become 5.
        SYSTEMTIME st = {};
        // Out of WORD range is out of every list's range too.
        auto word = [](int32_t n) { return static_cast<WORD>(n >= 0 && n <= 0xFFFF ? n : 0xFFFF); };
        st.wYear = word(info.nYear);
        st.wMonth = word(info.nMonth);
        st.wDay = word(info.nDay);
        st.wHour = word(info.nHour);
        st.wMinute = word(info.nMinute);
        TimeShowChange(st);
    }
    return CKVTSettingBase::WindowProc(uMsg, wParam, lParam);
}

LRESULT CKVTTimeSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        const UINT uCtrlID = static_cast<UINT>(wParam);
        // Any other control id goes to StepList, which ignores ids missing from kArrows, so
        // presses of the switches pass through it unharmed to the base's key routing.
        if (uCtrlID == IDC_SETTING_TIMEBTNTIMEZONELEFT || uCtrlID == IDC_SETTING_TIMEBTNTIMEZONERIGHT)
            StepZone(uCtrlID == IDC_SETTING_TIMEBTNTIMEZONERIGHT);
        else
            StepList(uCtrlID);
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

// Steps the arrow's list, keeps the day valid for the month and year shown, then sends the whole
// date and time. An unknown arrow or a missing list sends nothing. Each arrow acts on its own list
// without a carry: a minute step never changes the hour.
void CKVTTimeSetPage::StepList(UINT uArrowID) {
    for (const ArrowRow& arrow : kArrows) {
        if (arrow.uArrowID != uArrowID) continue;
        IKVTCtrlBase* pList = GetCtrl(arrow.uListID);
        if (!pList) return;
        if (arrow.uListID == IDC_SETTING_TIMEDAYLIST) {
            // The day wraps within the month shown.
            const int nDays = Monthdays(ListNumber(IDC_SETTING_TIMEYEARLIST), ListNumber(IDC_SETTING_TIMEMONTHLIST));
            // The day list always has 31 entries, so the month's end is handled here. In April, a
            // step on from 30 selects position 0 (day 1) and a step back from 1 selects position
            // 29 (day 30).
            const int nDay = ListNumber(IDC_SETTING_TIMEDAYLIST);
            if (!arrow.bOn && nDay <= 1)
                pList->BaseMsgEx(LSTONECMD_SELECT, static_cast<WPARAM>(nDays - 1), 0);
            else if (arrow.bOn && nDay >= nDays)
                pList->BaseMsgEx(LSTONECMD_SELECT, 0, 0);
            else
                pList->BaseMsgEx(LSTONECMD_STEP, arrow.bOn, 0);
        } else {
            // The step comes before the month length is worked out, because the length must be
            // that of the new month or year. From 31 January 2023 a month step on gives 28 days,
            // so position 27 (day 28) is selected.
            pList->BaseMsgEx(LSTONECMD_STEP, arrow.bOn, 0);
            // After a month or year step the day follows the month's
            // length: the clock is never sent a day the month lacks.
            const int nDays = Monthdays(ListNumber(IDC_SETTING_TIMEYEARLIST), ListNumber(IDC_SETTING_TIMEMONTHLIST));
            if (ListNumber(IDC_SETTING_TIMEDAYLIST) > nDays)
                kvtpage::SendCtrlCmd(*this, IDC_SETTING_TIMEDAYLIST, LSTONECMD_SELECT, static_cast<WPARAM>(nDays - 1),
                                     0);
        }
        // Sent after any correction of the day, as the record is read back from the lists.
        NotfyMcuTimeChange();
        return;
    }
}

int CKVTTimeSetPage::Monthdays(int nYear, int nMonth) {
    switch (nMonth) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    // Years divisible by 100 are leap years only when 400 divides them too: 2000 and 2024 have 29
    // days, 2100 has 28.
    case 2: return (nYear % 400 == 0 || (nYear % 4 == 0 && nYear % 100 != 0)) ? 29 : 28;
    default: return 30;
    }
}

int CKVTTimeSetPage::ListNumber(UINT uListID) {
    IKVTCtrlBase* pList = GetCtrl(uListID);
    if (!pList) return 0;
    CKVTString text;
    ReadList(*pList, nullptr, &text);
    // Base 10 is stated so that a leading zero is not read as octal: "08" gives 8. Text starting
    // with a letter, such as "PM 1", gives 0, which is why the hour is taken from ListPosition
    // instead.
    return static_cast<int>(wcstol(text, nullptr, 10));
}

int CKVTTimeSetPage::ListPosition(UINT uListID) {
    int nPosition = 0;
    if (IKVTCtrlBase* pList = GetCtrl(uListID)) ReadList(*pList, &nPosition, nullptr);
    return nPosition;
}

SYSTEMTIME CKVTTimeSetPage::ListTime() {
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(ListNumber(IDC_SETTING_TIMEYEARLIST));
    st.wMonth = static_cast<WORD>(ListNumber(IDC_SETTING_TIMEMONTHLIST));
    st.wDay = static_cast<WORD>(ListNumber(IDC_SETTING_TIMEDAYLIST));
    // The hour list's position is the hour in both display forms.
    st.wHour = static_cast<WORD>(ListPosition(IDC_SETTING_TIMEHOURLIST));
    st.wMinute = static_cast<WORD>(ListNumber(IDC_SETTING_TIMEMINUTELIST));
    return st;
}

void CKVTTimeSetPage::NotfyMcuTimeChange() {
    const SYSTEMTIME st = ListTime();
    // A missing year list gives 0, as every missing list does.
    const int nYear = GetCtrl(IDC_SETTING_TIMEYEARLIST) ? st.wYear - kFirstYear : 0;
    TIMESETINFO record = {nYear, st.wMonth, st.wDay, st.wHour, st.wMinute, -1};
    // The record is a local variable, so the pointer is good only during this call.
    if (m_setting) m_setting->SendData(SETTINGSEND_DATETIME, 0, reinterpret_cast<LPARAM>(&record));
}

// Turns each value into a list position: 15 March 2024, 08:05 selects day 14, month 2, year 24,
// hour 8 and minute 5. It sends nothing, so a time coming from the host is not echoed to the
// parser.
void CKVTTimeSetPage::TimeShowChange(const SYSTEMTIME& st) {
    const struct {
        UINT uListID;
        int nPosition;
    } positions[] = {
        {IDC_SETTING_TIMEDAYLIST, st.wDay - 1},          {IDC_SETTING_TIMEMONTHLIST, st.wMonth - 1},
        {IDC_SETTING_TIMEYEARLIST, st.wYear - kFirstYear}, {IDC_SETTING_TIMEHOURLIST, st.wHour},
        {IDC_SETTING_TIMEMINUTELIST, st.wMinute},
    };
    for (const auto& p : positions)
        kvtpage::SendCtrlCmd(*this, p.uListID, LSTONECMD_SELECT, static_cast<WPARAM>(p.nPosition), 0);
}

// What lParam holds depends on the item: for the first three cases it points to an int32_t and may
// be null, for WPARAM_SETTING_TIMESWITCH3 and WPARAM_SETTING_TIMEZONE it is the value itself and
// must not be dereferenced.
LRESULT CKVTTimeSetPage::OnSettingInfo(UINT uCode, LPARAM lParam) {
    const int32_t* pState = reinterpret_cast<const int32_t*>(lParam);
    switch (uCode) {
    case WPARAM_SETTING_TIMESWITCH1:
        if (pState) kvtsetting::ShowSwitch(*this, IDC_SETTING_TIMESWITCH2, *pState != 0, kSwitchImages);
        break;
    case WPARAM_SETTING_TIMESWITCH2:
        if (pState) kvtsetting::ShowSwitch(*this, IDC_SETTING_TIMESWITCH3, *pState != 0, kSwitchImages);
        break;
    case WPARAM_SETTING_TIMEFORMAT:
        if (!pState) break;
        m_b24Hour = *pState;
        kvtsetting::ShowSwitch(*this, IDC_SETTING_TIMESWITCH1, m_b24Hour != 0, kSwitchImages);
        if (IKVTCtrlBase* pHours = GetCtrl(IDC_SETTING_TIMEHOURLIST)) {
            // The selected hour is carried over the refill by its position, which means the same
            // hour in both forms: position 13 changes from "13" to "PM 1".
            int nPosition = 0;
            ReadList(*pHours, &nPosition, nullptr);
            // The old entries have to go before FillHours, which only adds.
            pHours->BaseMsgEx(LSTONECMD_DELETE, static_cast<WPARAM>(-1), 0);
            FillHours();
            pHours->BaseMsgEx(LSTONECMD_SELECT, static_cast<WPARAM>(nPosition), 0);
        }
        break;
    case WPARAM_SETTING_TIMESWITCH3:
        kvtsetting::ShowSwitch(*this, IDC_SETTING_TIMESWITCH4, lParam != 0, kSwitchImages);
        break;
    case WPARAM_SETTING_TIMEZONE:
        LayOutSwitches(lParam != 0);
        break;
    default:
        break;
    }
    return CKVTSettingBase::OnSettingInfo(uCode, lParam);
}

void CKVTTimeSetPage::LayOutSwitches(bool bFour) {
    kvtpage::ShowCtrl(*this, IDC_SETTING_TIMESWITCH4, bFour);
    const LOGFONTW font = kvtpage::TahomaFont(bFour ? kSmallFontHeight : kFontHeight, kFontWeight);
    // With three places the loop stops before the fourth switch, which is hidden and keeps its old
    // place and font.
    const size_t nSwitches = bFour ? std::size(kFourSwitches) : std::size(kThreeSwitches);
    for (size_t i = 0; i < nSwitches; ++i) {
        const SwitchPlace& place = bFour ? kFourSwitches[i] : kThreeSwitches[i];
        kvtpage::WithCtrl(*this, kSwitches[i].uID, [&](IKVTCtrlBase& c) {
            c.SetFonts({&font});
            c.MoveWindow(place.x, kSwitchY, kSwitchSize, kSwitchSize);
            c.SetTextRect(place.nTextX, kSwitchY, place.nTextWidth, kSwitchSize);
        });
    }
    kvtpage::WithCtrl(*this, IDC_SETTING_TIMESWITCH2, [](IKVTCtrlBase& c) { c.SetTextFormat(KVT_TEXT_LEFT); });
}

// Neighbouring entries can carry the same name, so the list is stepped until the name differs from
// the one it started with. With "A", "A", "B" a step on from the first entry ends at "B". The zone
// itself is not changed yet.
void CKVTTimeSetPage::StepZone(bool bNext) {
    IKVTCtrlBase* pZones = GetCtrl(IDC_SETTING_TIMEZONELIST);
    if (!pZones) return;
    int nCount = 0;
    pZones->BaseMsgEx(LSTONECMD_GETCOUNT, reinterpret_cast<WPARAM>(&nCount), 0);
    CKVTString before, after;
    ReadList(*pZones, nullptr, &before);
    // At most one pass: a list of one name (in any case) leaves the zone.
    bool bMoved = false;
    for (int i = 0; i < nCount && !bMoved; ++i) {
        pZones->BaseMsgEx(LSTONECMD_STEP, bNext, 0);
        ReadList(*pZones, nullptr, &after);
        bMoved = after.CompareNoCase(before) != 0;
    }
    if (!bMoved) return;
    kvtpage::SetCtrlWindowText(*this, IDC_SETTING_TIMEZONELABLE, after);
    // Each press starts the second anew, so a quick run of presses leads to one zone change, for
    // the last name shown.
    if (m_uZoneTimer) KillTimer(nullptr, m_uZoneTimer);
    // For a timer without a window SetTimer picks its own id, so the returned one is kept for
    // KillTimer and for the check in OnZoneTimer.
    m_uZoneTimer = SetTimer(nullptr, TIMEZONE_TIMER_ID, TIMEZONE_TIMER_MS,
                           kvtpage::PageTimerProc<s_settingPage<CKVTTimeSetPage>, &CKVTTimeSetPage::OnZoneTimer>);
}

void CKVTTimeSetPage::OnZoneTimer(UINT_PTR idEvent) {
    // KillTimer does not take back a timer message already queued, so a late call for an earlier
    // timer can still arrive; its id no longer matches.
    if (!idEvent || idEvent != m_uZoneTimer) return;
    // The timer would repeat every second, so it is ended at its first call. The id is cleared
    // before ApplyZone so that the destructor does not apply the same change again.
    KillTimer(nullptr, idEvent);
    m_uZoneTimer = 0;
    ApplyZone();
}

void CKVTTimeSetPage::ApplyZone() {
    IKVTCtrlBase* pZones = GetCtrl(IDC_SETTING_TIMEZONELIST);
    if (!pZones) return;
    // Read before the zone changes: this is the local time in the old zone that ChangeTimeZone is
    // given.
    const SYSTEMTIME now = ListTime();
    // A failed change shows and sends only what was written: the time shown.
    SYSTEMTIME result = now;
    int nZone = 0;
    CKVTString name;
    ReadList(*pZones, &nZone, &name);
    if (m_spProcessor) {
        // Zero is success. Only then is the time in the new zone fetched and the zone sent to the
        // parser, ahead of the date and time.
        if (m_spProcessor->ChangeTimeZone(&result, nZone, now) != 0) {
            NKDbgPrintfW(u"ChangeTimeZone Fail\n");
        } else {
            m_spProcessor->GetTimeZoneTime(&result, nZone);
            SendTimeZoneToMcu(std::u16string(name));
        }
    }
    // The lists must be set first, because NotfyMcuTimeChange sends what they show. Without system
    // services the time goes out unchanged.
    TimeShowChange(result);
    NotfyMcuTimeChange();
}

void CKVTTimeSetPage::SendTimeZoneToMcu(const std::u16string& name) {
    // The label is everything up to and including the first bracket: a name starting with
    // "(GMT+05:30)" matches place 21. Without a bracket the prefix is empty and matches no label.
    const size_t close = name.find(u')');
    const std::u16string prefix = close == std::u16string::npos ? std::u16string() : name.substr(0, close + 1);
    for (size_t nPlace = 0; nPlace < std::size(kOffsetLabels); ++nPlace)
        if (prefix == kOffsetLabels[nPlace]) {
            // The place in kOffsetLabels is the value sent, so inserting or reordering labels
            // there would change what the parser is told.
            if (m_setting) m_setting->SendData(SETTINGSEND_TIMEZONE, nPlace, static_cast<LPARAM>(nPlace));
            return;
        }
}
