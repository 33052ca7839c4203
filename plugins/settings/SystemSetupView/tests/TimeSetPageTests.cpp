// The date and time page (sub page 7): the spin lists and their arrows, the
// date and time sent, the switches and their layout, and the time zones.
#include <cstring>

#include "KVTCommRecords.h"
#include "KVTString.h"
#include "SettingTestKit.h"
#include "TimeSetPage.h"
#include "plat/Testing.h"

namespace {

template <class Record>
std::vector<BYTE> Bytes(const Record& record) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof record);
}

// Members not set here are zero through the empty braces, and nothing checks the ranges, so tests
// can build impossible dates such as month 13 or hour 24.
DATETIMEINFO DateTime(int nYear, int nMonth, int nDay, int nHour, int nMinute) {
    DATETIMEINFO info = {};
    info.nYear = nYear;
    info.nMonth = nMonth;
    info.nDay = nDay;
    info.nHour = nHour;
    info.nMinute = nMinute;
    return info;
}

// The five list texts are compared as strings, so "06" and "6" differ and a 12-hour text such as
// "PM 3" can be told from "15".
struct Shown5 {
    std::u16string year, month, day, hour, minute;
    bool operator==(const Shown5& o) const {
        return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute;
    }
};
// GoogleTest finds this operator when a comparison fails and prints, for example, 2030-06-15 14:45
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown5& s) {
    return out << PlatToUtf8(s.year + u"-" + s.month + u"-" + s.day + u" " + s.hour + u":" + s.minute);
}

// The fixture plays the host: reports go in through root's WindowProc, button presses through its
// DefWindowProcW, and results are read from the list controls, from the calls the settings parser
// double recorded and from the processor's request log.
class TimeSetTest : public SettingTest {
protected:
    // A fresh page: the plug-in loaded, or the page made anew.
    void Open() {
        // root is null until the first Load, so one test can call Open() repeatedly. A failed
        // ASSERT returns from Open() but not from the test that called it.
        if (root) Switch(7);
        else ASSERT_NE(Load(u"SystemSetupView.dll", 7), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    void SetProcessor(const char* field, const std::u16string& value) {
        std::string why;
        ASSERT_TRUE(kit.Host().Processor().Set(field, value, why)) << why;
    }
    // The host's zones and the current one, for the pages made from now on
    // (a change the page on screen still waits with is made first).
    void SetZones(const std::u16string& zones, const std::u16string& current) {
        // The page has to go before the two values change. A waiting zone change is made as the
        // page closes, and would otherwise run against the new list.
        if (root) Switch(4);
        SetProcessor("zones", zones);
        SetProcessor("zone", current);
    }
    // The host reports its date and time.
    void ShowTime(const DATETIMEINFO& info) {
        // The page gets just the address. A temporary made by DateTime() lives until the calling
        // statement ends, so the record has to be used within this call.
        root->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_DATETIME, reinterpret_cast<LPARAM>(&info));
    }
    // What lParam means depends on the code: WPARAM_SETTING_TIMEFORMAT takes the address of an
    // int32_t, while WPARAM_SETTING_TIMEZONE takes the number itself.
    void Report(UINT uCode, LPARAM lParam) { root->WindowProc(WM_KVTSETTINGINFO, uCode, lParam); }
    // An arrow released, as the host hands the button's WM_COMMAND on.
    void Click(UINT uArrowID) { root->DefWindowProcW(WM_COMMAND, uArrowID, 0); }
    // LSTONECMD_GET returns the text through lParam and the position through wParam. This helper
    // passes 0 for the position, ListPosition() passes 0 for the text. Without the control the
    // result is an empty string.
    static std::u16string ListText(UINT uListID) {
        CKVTString text;
        if (IKVTCtrlBase* pList = Shown(uListID)) pList->BaseMsgEx(LSTONECMD_GET, 0, reinterpret_cast<LPARAM>(&text));
        return std::u16string(static_cast<const WCHAR*>(text));
    }
    static int ListPosition(UINT uListID) {
        // The -1 stays when the control does not exist, which keeps a missing list apart from
        // position 0.
        int nPosition = -1;
        if (IKVTCtrlBase* pList = Shown(uListID)) pList->BaseMsgEx(LSTONECMD_GET, reinterpret_cast<WPARAM>(&nPosition), 0);
        return nPosition;
    }
    static Shown5 Lists() {
        return {ListText(IDC_SETTING_TIMEYEARLIST), ListText(IDC_SETTING_TIMEMONTHLIST), ListText(IDC_SETTING_TIMEDAYLIST),
                ListText(IDC_SETTING_TIMEHOURLIST), ListText(IDC_SETTING_TIMEMINUTELIST)};
    }
    // The page's date and time records sent so far, and its zone places.
    static std::vector<TIMESETINFO> SentTimes() {
        std::vector<TIMESETINFO> sent;
        for (const ParserCall& call : SubPageSetting()->Calls("SendData")) {
            // Other SendData calls, such as those for the zone, are passed over, and so is a date
            // and time call that does not carry exactly one record.
            if (call.args[0] != SETTINGSEND_DATETIME || call.records.size() != 1) continue;
            TIMESETINFO record = {};
            // The copy is bounded by the smaller of the two sizes. A shorter record leaves the
            // remaining fields zero, and a longer one is cut instead of running past the local
            // record.
            std::memcpy(&record, call.records[0].data(), std::min(call.records[0].size(), sizeof record));
            sent.push_back(record);
        }
        return sent;
    }
    // The double is a parameter so that a test can still read the calls of a page that has already
    // gone, provided it holds a reference to that page's double.
    static std::vector<ParserCall> SentZones(CKVTSettingDouble* setting = SubPageSetting()) {
        std::vector<ParserCall> sent;
        for (const ParserCall& call : setting->Calls("SendData"))
            if (call.args[0] == SETTINGSEND_TIMEZONE) sent.push_back(call);
        return sent;
    }
    int ZoneChanges() {
        int n = 0;
        // rfind with position 0 matches at the start of the string and nowhere else, so
        // "ChangeTimeZone 3" adds 1 and a request with other leading text adds 0.
        for (const std::u16string& request : kit.Host().Processor().Requests()) n += request.rfind(u"ChangeTimeZone", 0) == 0;
        return n;
    }
};

// Comparing bytes takes in the sixth field as well, which is -1 in the records expected by these
// tests.
bool SameTime(const TIMESETINFO& a, const TIMESETINFO& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- Building the page

TEST_F(TimeSetTest, AsksTheSwitchStatesAndTheHostsTimeAndHighlightsItsMenuButton) {
    Open();
    // The vectors are compared element by element, so the order of the requests counts as well as
    // their codes.
    EXPECT_EQ(SubPageSetting()->Calls("RequestInfo"),
              (std::vector<ParserCall>{{"RequestInfo", {8, 0}}, {"RequestInfo", {9, 0}}, {"RequestInfo", {11, 0}},
                                       {"RequestInfo", {16, 0}}, {"RequestInfo", {15, 0}}}));
    EXPECT_EQ(SubPageSetting()->Calls("ReadData"),
              (std::vector<ParserCall>{{"ReadData", {9, 4}}, {"ReadData", {4, 4}}, {"ReadData", {3, 4}}}));
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_TIME)));
    // No time has been reported yet, so each list stands at its first entry.
    EXPECT_EQ(Lists(), (Shown5{u"2000", u"01", u"01", u"00", u"00"}));
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_SETTING_TIMESWITCH1)), u"24 Hour");
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_SETTING_TIMESWITCH4)), u"Summer Time");
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_TIMEZONELIST)));
}

TEST_F(TimeSetTest, SwitchesAreSettingsParserKeys) {
    Open();
    const struct {
        UINT uSwitchID;
        long long nKey;
    } cases[] = {{IDC_SETTING_TIMESWITCH1, 15}, {IDC_SETTING_TIMESWITCH2, 14}, {IDC_SETTING_TIMESWITCH3, 13},
                 {IDC_SETTING_TIMESWITCH4, 74}};
    kit.Host().Comm().ClearCalls();
    for (const auto& c : cases) {
        // A press the settings parser takes gives 0. Without a parser the same press gives 1, as
        // WithoutASettingsParserTheListsStillMoveAndStay24Hour shows.
        EXPECT_EQ(Press(c.uSwitchID), 0) << c.uSwitchID;
        Press(c.uSwitchID, BTNSTATE_RELEASED);
        EXPECT_EQ(SubPageSetting()->Calls("OnKeyDown").back(), (ParserCall{"OnKeyDown", {c.nKey}})) << c.uSwitchID;
        EXPECT_EQ(SubPageSetting()->Calls("OnKeyUp").back(), (ParserCall{"OnKeyUp", {c.nKey}})) << c.uSwitchID;
    }
    EXPECT_TRUE(kit.KeyCalls().empty());
}

// ---- The lists and their arrows

TEST_F(TimeSetTest, TheDayWrapsWithinTheMonthShown) {
    // The up arrow goes to the entry above, which is the smaller number: from the 15th, up gives
    // 14 and down gives 16. Up from the 1st wraps to the last day of the month shown, 29 for
    // February 2024 and 2000, 28 for 2023 and 30 for April.
    const struct {
        DATETIMEINFO shown;
        UINT uArrowID;
        const char16_t* day;
    } cases[] = {
        {DateTime(2024, 2, 1, 8, 0), IDC_SETTING_TIMEDAYUP, u"29"},
        {DateTime(2000, 2, 1, 8, 0), IDC_SETTING_TIMEDAYUP, u"29"},
        {DateTime(2023, 2, 1, 8, 0), IDC_SETTING_TIMEDAYUP, u"28"},
        {DateTime(2023, 4, 1, 8, 0), IDC_SETTING_TIMEDAYUP, u"30"},
        {DateTime(2023, 4, 30, 8, 0), IDC_SETTING_TIMEDAYDOWN, u"01"},
        {DateTime(2023, 4, 15, 8, 0), IDC_SETTING_TIMEDAYDOWN, u"16"},
        {DateTime(2023, 4, 15, 8, 0), IDC_SETTING_TIMEDAYUP, u"14"},
        {DateTime(2023, 12, 31, 8, 0), IDC_SETTING_TIMEDAYDOWN, u"01"},
    };
    Open();
    for (const auto& c : cases) {
        // Each case starts from its own reported date, so the step made by the case before has no
        // influence.
        ShowTime(c.shown);
        Click(c.uArrowID);
        EXPECT_EQ(ListText(IDC_SETTING_TIMEDAYLIST), c.day) << c.shown.nYear << "-" << c.shown.nMonth << "-" << c.shown.nDay;
        // stoi drops the leading zero, so the list text "01" is compared with the record's day 1.
        EXPECT_EQ(SentTimes().back().nDay, std::stoi(PlatToUtf8(c.day))) << c.shown.nMonth << "-" << c.shown.nDay;
    }
    // The reports between the presses must add no records: eight cases, eight records.
    EXPECT_EQ(SentTimes().size(), std::size(cases)) << "one record a press";
}

TEST_F(TimeSetTest, EachArrowStepsItsListWithWrapAndSendsTheDateAndTime) {
    // The record counts years from 2000, so 2026 is sent as 26. The year list runs from 2000 to
    // 2048, which is why down from 2048 sends 0 and up from 2000 sends 48. Hours wrap between 0
    // and 23 in the same way.
    const struct {
        const char* name;
        DATETIMEINFO shown;
        UINT uArrowID;
        TIMESETINFO sent;
    } cases[] = {
        {"MinuteAboveZero", DateTime(2026, 1, 1, 8, 0), IDC_SETTING_TIMEMINUTEUP, {26, 1, 1, 8, 59, -1}},
        {"MinuteBelow", DateTime(2013, 7, 5, 8, 8), IDC_SETTING_TIMEMINUTEDOWN, {13, 7, 5, 8, 9, -1}},
        {"YearBelowTheLast", DateTime(2048, 1, 1, 8, 0), IDC_SETTING_TIMEYEARDOWN, {0, 1, 1, 8, 0, -1}},
        {"YearAboveTheFirst", DateTime(2000, 1, 1, 8, 0), IDC_SETTING_TIMEYEARUP, {48, 1, 1, 8, 0, -1}},
        {"HourAboveZero", DateTime(2026, 1, 1, 0, 0), IDC_SETTING_TIMEHOURUP, {26, 1, 1, 23, 0, -1}},
        {"HourBelow", DateTime(2026, 1, 1, 23, 0), IDC_SETTING_TIMEHOURDOWN, {26, 1, 1, 0, 0, -1}},
        // After a month or year step the day follows the month's length.
        {"MonthStepBringsDay31ToTheMonthsEnd", DateTime(2026, 3, 31, 8, 0), IDC_SETTING_TIMEMONTHUP,
         {26, 2, 28, 8, 0, -1}},
        {"MonthStepInALeapYear", DateTime(2024, 3, 31, 8, 0), IDC_SETTING_TIMEMONTHUP, {24, 2, 29, 8, 0, -1}},
        {"MonthStepToA30DayMonth", DateTime(2026, 5, 31, 8, 0), IDC_SETTING_TIMEMONTHUP, {26, 4, 30, 8, 0, -1}},
        {"MonthStepKeepsADayTheMonthHas", DateTime(2026, 3, 28, 8, 0), IDC_SETTING_TIMEMONTHUP, {26, 2, 28, 8, 0, -1}},
        {"YearStepFromALeapDay", DateTime(2024, 2, 29, 8, 0), IDC_SETTING_TIMEYEARDOWN, {25, 2, 28, 8, 0, -1}},
        {"MonthBelowDecember", DateTime(2026, 12, 31, 8, 0), IDC_SETTING_TIMEMONTHDOWN, {26, 1, 31, 8, 0, -1}},
    };
    Open();
    for (const auto& c : cases) {
        ShowTime(c.shown);
        const size_t nSent = SentTimes().size();
        Click(c.uArrowID);
        // ASSERT is used because back() on an empty vector is undefined. The count also shows that
        // a month or year step that corrects the day sends one record, not two.
        ASSERT_EQ(SentTimes().size(), nSent + 1) << c.name;
        EXPECT_TRUE(SameTime(SentTimes().back(), c.sent)) << c.name;
    }
}

TEST_F(TimeSetTest, TheHostsDateAndTimeShowWhatTheListsHave) {
    Open();
    ShowTime(DateTime(2030, 6, 15, 14, 45));
    EXPECT_EQ(Lists(), (Shown5{u"2030", u"06", u"15", u"14", u"45"}));
    // Each field is judged by itself. A value its list does not have leaves that list where it
    // was, while the others move: 1999-03-04 keeps the year 2030 but takes month 03 and day 04.
    const struct {
        const char* name;
        DATETIMEINFO shown;
        Shown5 lists;
    } cases[] = {
        {"Year1999", DateTime(1999, 3, 4, 5, 6), {u"2030", u"03", u"04", u"05", u"06"}},
        {"Year2049AndMonth13", DateTime(2049, 13, 2, 1, 1), {u"2030", u"06", u"02", u"01", u"01"}},
        {"NegativesAndHour24", DateTime(-1, -5, 0, 24, 60), {u"2030", u"06", u"15", u"14", u"45"}},
    };
    for (const auto& c : cases) {
        // Returning to the known time first makes a kept field recognisable, whatever the previous
        // case changed.
        ShowTime(DateTime(2030, 6, 15, 14, 45));
        ShowTime(c.shown);
        EXPECT_EQ(Lists(), c.lists) << c.name;
    }
    EXPECT_TRUE(SentTimes().empty()) << "showing sends nothing";
}

TEST_F(TimeSetTest, TwelveHourDisplayKeepsTheHourAsThePosition) {
    Open();
    ShowTime(DateTime(2026, 1, 1, 15, 0));
    const int32_t n12Hour = 0;
    Report(WPARAM_SETTING_TIMEFORMAT, reinterpret_cast<LPARAM>(&n12Hour));
    // The format changes the texts and not the positions. Hour 15 reads "PM 3" but stays at
    // position 15, and the position is what the record's hour follows.
    EXPECT_EQ(ListPosition(IDC_SETTING_TIMEHOURLIST), 15);
    EXPECT_EQ(ListText(IDC_SETTING_TIMEHOURLIST), u"PM 3");
    // Both ends of each half day are covered: hours 0 and 12 read as 12 with AM and PM, and 13
    // reads as 1. The 12-hour texts have no leading zero.
    const struct {
        int nHour;
        const char16_t* text;
    } hours[] = {{0, u"AM 12"}, {1, u"AM 1"}, {11, u"AM 11"}, {12, u"PM 12"}, {13, u"PM 1"}, {23, u"PM 11"}};
    for (const auto& h : hours) {
        ShowTime(DateTime(2026, 1, 1, h.nHour, 0));
        EXPECT_EQ(ListText(IDC_SETTING_TIMEHOURLIST), h.text) << h.nHour;
    }
    ShowTime(DateTime(2026, 1, 1, 13, 0));
    // Stepping the minute sends the whole date and time, so the record shows that "PM 1" goes out
    // as hour 13 and not 1.
    Click(IDC_SETTING_TIMEMINUTEDOWN);
    EXPECT_EQ(SentTimes().back().nHour, 13);
    const int32_t n24Hour = 1;
    Report(WPARAM_SETTING_TIMEFORMAT, reinterpret_cast<LPARAM>(&n24Hour));
    // The list gets its 24-hour text back from the format report alone, with no new time from the
    // host.
    EXPECT_EQ(ListText(IDC_SETTING_TIMEHOURLIST), u"13");
}

TEST_F(TimeSetTest, TheFormatTheParserAnswersShapesTheNewPage) {
    const int32_t n12Hour = 0;
    // The answer must be in place before Open(), since the page reads the format while it is being
    // made. No format report follows in this test, so "AM 8" can come from that answer alone.
    answers->SetAnswer(WPARAM_SETTING_TIMEFORMAT, KVTItem::Record(n12Hour));
    Open();
    ShowTime(DateTime(2026, 1, 1, 8, 0));
    EXPECT_EQ(ListText(IDC_SETTING_TIMEHOURLIST), u"AM 8");
}

TEST_F(TimeSetTest, CodeSixteenLaysOutFourSwitchesOrThree) {
    Open();
    // With 0 the fourth switch is hidden and the other three are spread over the row, at x 210,
    // 374 and 594. With 1 all four are shown again.
    Report(WPARAM_SETTING_TIMEZONE, 0);
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_TIMESWITCH4)));
    const UINT kThree[] = {IDC_SETTING_TIMESWITCH1, IDC_SETTING_TIMESWITCH2, IDC_SETTING_TIMESWITCH3};
    const int kThreeX[] = {210, 374, 594};
    for (size_t i = 0; i < std::size(kThree); ++i)
        EXPECT_EQ(BoxOf(Shown(kThree[i])), (Box{kThreeX[i], 139, 46, 46})) << i;
    Report(WPARAM_SETTING_TIMEZONE, 1);
    EXPECT_TRUE(Visible(Shown(IDC_SETTING_TIMESWITCH4)));
    EXPECT_EQ(BoxOf(Shown(IDC_SETTING_TIMESWITCH4)), (Box{630, 139, 46, 46}));
    // The second switch has to return from 374 to 330, so showing the fourth switch is not enough:
    // the others must be laid out again too.
    EXPECT_EQ(BoxOf(Shown(IDC_SETTING_TIMESWITCH2)), (Box{330, 139, 46, 46}));
}

TEST_F(TimeSetTest, WithoutASettingsParserTheListsStillMoveAndStay24Hour) {
    // The factory that gives null must be registered before Load, because the page asks for its
    // parser when it is made.
    kvtparsers::RegisterParserDouble(CLSID_KVTSetting, []() -> IUnknown* { return nullptr; });
    ASSERT_NE(Load(u"SystemSetupView.dll", 7), nullptr);
    ShowTime(DateTime(2026, 1, 1, 13, 0));
    EXPECT_EQ(ListText(IDC_SETTING_TIMEHOURLIST), u"13");
    // The minute wraps from 00 to 59 although there is no parser to send the record to.
    Click(IDC_SETTING_TIMEMINUTEUP);
    EXPECT_EQ(ListText(IDC_SETTING_TIMEMINUTELIST), u"59");
    EXPECT_EQ(Press(IDC_SETTING_TIMESWITCH1), 1);
}

TEST_F(TimeSetTest, NullRecordsChangeNothing) {
    Open();
    ShowTime(DateTime(2030, 6, 15, 14, 45));
    root->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_DATETIME, 0);
    // These codes come with lParam 0, a null address for a code like the time format that is read
    // through a pointer. The lists must keep the time reported before.
    for (UINT uCode : {WPARAM_SETTING_TIMESWITCH1, WPARAM_SETTING_TIMESWITCH2, WPARAM_SETTING_TIMEFORMAT}) Report(uCode, 0);
    EXPECT_EQ(Lists(), (Shown5{u"2030", u"06", u"15", u"14", u"45"}));
}

// ---- Time zones

TEST_F(TimeSetTest, AnArrowMovesToTheNearestZoneOfAnotherName) {
    // Zones are separated by "|", and names are compared without regard to case. Right from "(GMT)
    // London" therefore passes over "(gmt) LONDON" and stops at Paris, while an equal offset with
    // another city is a different zone. The list wraps at both ends.
    const struct {
        const char* name;
        const char16_t* zones;
        const char16_t* current;
        UINT uArrowID;
        const char16_t* label;  // before and after the press
        const char16_t* moved;
    } cases[] = {
        {"SameOffsetOtherCity", u"(GMT+08:00) Beijing|(GMT+08:00) Perth|(GMT) London", u"(GMT+08:00) Beijing",
         IDC_SETTING_TIMEBTNTIMEZONERIGHT, u"(GMT+08:00) Beijing", u"(GMT+08:00) Perth"},
        {"OnlyCaseDiffers", u"(GMT) London|(gmt) LONDON|(GMT+01:00) Paris", u"(GMT) London",
         IDC_SETTING_TIMEBTNTIMEZONERIGHT, u"(GMT) London", u"(GMT+01:00) Paris"},
        {"LeftWrapsToTheLast", u"(GMT) London|(GMT+01:00) Paris|(GMT+02:00) Cairo", u"(GMT) London",
         IDC_SETTING_TIMEBTNTIMEZONELEFT, u"(GMT) London", u"(GMT+02:00) Cairo"},
        {"EmptyNamesAreLeftOut", u"(GMT) London||(GMT+01:00) Paris", u"(GMT+01:00) Paris",
         IDC_SETTING_TIMEBTNTIMEZONERIGHT, u"(GMT+01:00) Paris", u"(GMT) London"},
        // A current zone the host does not list: no label, the first press
        // starts from the first name.
        {"CurrentNotListed", u"(GMT) London|(GMT+01:00) Paris", u"(GMT+05:00) Nowhere",
         IDC_SETTING_TIMEBTNTIMEZONERIGHT, u"", u"(GMT+01:00) Paris"},
    };
    for (const auto& c : cases) {
        // The zones are set before Open(), because the page takes them when it is made.
        SetZones(c.zones, c.current);
        Open();
        EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_SETTING_TIMEZONELABLE)), c.label) << c.name;
        Click(c.uArrowID);
        EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_SETTING_TIMEZONELABLE)), c.moved) << c.name;
    }
}

TEST_F(TimeSetTest, AListOfOneNameLeavesTheZoneAndStartsNoChange) {
    const struct {
        const char* name;
        const char16_t* zones;
        const char16_t* current;
    } cases[] = {
        {"NoZones", u"", u""},
        {"AllEqualButForCase", u"(GMT) London|(GMT) LONDON|(gmt) london", u"(GMT) London"},
    };
    for (const auto& c : cases) {
        SetZones(c.zones, c.current);
        Open();
        const std::u16string label = CKVTPageKit::TextOf(Shown(IDC_SETTING_TIMEZONELABLE));
        Click(IDC_SETTING_TIMEBTNTIMEZONERIGHT);
        Click(IDC_SETTING_TIMEBTNTIMEZONELEFT);
        // 2000 ms is twice the wait after a press, so a change started by either arrow would have
        // been made by now.
        PlatAdvanceClock(2000);
        kit.Host().Pump();
        EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_SETTING_TIMEZONELABLE)), label) << c.name;
        EXPECT_EQ(ZoneChanges(), 0) << c.name;
    }
}

TEST_F(TimeSetTest, OneChangeASecondAfterTheLastPressForTheZoneThenShown) {
    SetZones(u"(GMT) London|(GMT+01:00) Paris|(GMT+02:00) Cairo|(GMT+08:00) Beijing", u"(GMT) London");
    Open();
    for (int i = 0; i < 3; ++i) {
        // The presses fall at 0, 400 and 800 ms. Each one starts the wait afresh, so the change is
        // due at 1800 ms and not at 1000.
        if (i) PlatAdvanceClock(400);
        Click(IDC_SETTING_TIMEBTNTIMEZONERIGHT);
    }
    // This reaches 1799 ms, one short of the due time, though far more than a second after the
    // first press.
    PlatAdvanceClock(999);
    kit.Host().Pump();
    EXPECT_EQ(ZoneChanges(), 0);
    EXPECT_TRUE(SentTimes().empty());
    PlatAdvanceClock(1);
    kit.Host().Pump();
    const std::vector<std::u16string> requests = kit.Host().Processor().Requests();
    EXPECT_EQ(ZoneChanges(), 1);
    // Three steps right from London reach Beijing, at position 3 of the host's list. That position
    // goes to the processor, while the settings parser gets the zone's place in the page's offset
    // table, 26.
    EXPECT_NE(std::find(requests.begin(), requests.end(), u"ChangeTimeZone 3"), requests.end());
    EXPECT_EQ(SentZones(), (std::vector<ParserCall>{{"SendData", {SETTINGSEND_TIMEZONE, 26, 26}}}));
    // The host's clock (2026-01-01 08:00 in London, 1.8 s later) is 16:00 in Beijing.
    EXPECT_EQ(Lists(), (Shown5{u"2026", u"01", u"01", u"16", u"00"}));
    ASSERT_EQ(SentTimes().size(), 1u);
    EXPECT_TRUE(SameTime(SentTimes().back(), TIMESETINFO{26, 1, 1, 16, 0, -1}));
    PlatAdvanceClock(3000);
    kit.Host().Pump();
    EXPECT_EQ(ZoneChanges(), 1) << "the timer runs once";
}

TEST_F(TimeSetTest, EachZoneSendsItsPlaceInTheOffsetTable) {
    const struct {
        const char16_t* zone;
        int nPlace;  // -1 nothing sent
    } cases[] = {
        {u"(GMT+08:00) Beijing", 26}, {u"(GMT) Casablanca", 14}, {u"(GMT-12:00) Dateline", 0},
        {u"(GMT+13:00) Nuku'alofa", 32}, {u"(GMT-4:30) Caracas", 8}, {u"(GMT+05:45) Kathmandu", 22},
        // Two digits where the table has one, and no place for +03:30.
        {u"(GMT-04:30) Caracas", -1}, {u"(GMT+03:30) Tehran", -1}, {u"Greenwich", -1}, {u"(GMT+8:00) Perth", -1},
    };
    for (const auto& c : cases) {
        // The zone under test is placed second and the current zone first, so a single right press
        // reaches it.
        SetZones(u"(GMT+01:00) Start|" + std::u16string(c.zone), u"(GMT+01:00) Start");
        Open();
        // The place is found from the offset as written, not from its value: "+08:00" gives 26,
        // but "+8:00" gives none.
        Click(IDC_SETTING_TIMEBTNTIMEZONERIGHT);
        PlatAdvanceClock(1000);
        kit.Host().Pump();
        const std::vector<ParserCall> expected =
            c.nPlace < 0 ? std::vector<ParserCall>{}
                         : std::vector<ParserCall>{{"SendData", {SETTINGSEND_TIMEZONE, c.nPlace, c.nPlace}}};
        EXPECT_EQ(SentZones(), expected) << PlatToUtf8(c.zone);
        // The date and time go out once even when the zone has no place in the table and no zone
        // record is sent.
        EXPECT_EQ(SentTimes().size(), 1u) << PlatToUtf8(c.zone);
    }
}

TEST_F(TimeSetTest, ARefusedChangeSendsNoZoneAndShowsTheTimeItHad) {
    SetZones(u"(GMT) London|(GMT+08:00) Beijing", u"(GMT) London");
    SetProcessor("zonefails", u"1");
    Open();
    // The time shown is set far from the host's own clock in 2026, so unchanged lists prove that
    // the page kept its time and did not read the clock again.
    ShowTime(DateTime(2030, 6, 15, 14, 45));
    Click(IDC_SETTING_TIMEBTNTIMEZONERIGHT);
    PlatAdvanceClock(1000);
    kit.Host().Pump();
    EXPECT_EQ(ZoneChanges(), 1);
    EXPECT_TRUE(SentZones().empty());
    EXPECT_EQ(Lists(), (Shown5{u"2030", u"06", u"15", u"14", u"45"}));
    // A refused change still sends the date and time once, with the values already shown.
    ASSERT_EQ(SentTimes().size(), 1u);
    EXPECT_TRUE(SameTime(SentTimes().back(), TIMESETINFO{30, 6, 15, 14, 45, -1}));
}

TEST_F(TimeSetTest, AChangeStillWaitingIsMadeAsThePageGoes) {
    SetZones(u"(GMT) London|(GMT+08:00) Beijing", u"(GMT) London");
    Open();
    Click(IDC_SETTING_TIMEBTNTIMEZONERIGHT);
    // Half of the one second wait has passed, so the change is still pending when the page goes.
    PlatAdvanceClock(500);
    CKVTSettingDouble* timeSetting = SubPageSetting();
    // The page's own reference ends with the page. This one keeps the double alive so that its
    // calls can be read after Switch(4), and Release() below gives it back.
    timeSetting->AddRef();
    Switch(4);
    EXPECT_EQ(ZoneChanges(), 1);
    EXPECT_EQ(SentZones(timeSetting), (std::vector<ParserCall>{{"SendData", {SETTINGSEND_TIMEZONE, 26, 26}}}));
    timeSetting->Release();
    // The timer would have been due 500 ms after the switch. A second request here would mean that
    // it was still running.
    PlatAdvanceClock(2000);
    kit.Host().Pump();
    EXPECT_EQ(ZoneChanges(), 1) << "no timer outlives the page";
}

}  // namespace
