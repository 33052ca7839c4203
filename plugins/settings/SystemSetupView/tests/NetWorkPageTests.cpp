// The 3G network page (sub page 18): the country and operator lists from the
// program folder's files, OK rewriting "RasInfo.ini" in the flash root and
// telling the dialer, the choice and 3G state lines, the code-made controls,
// the page going while reports arrive, and bad files.
#include <algorithm>
#include <atomic>
#include <thread>

#include "KVTCommRecords.h"
#include "KVTListItem.h"
#include "KVTMessages.h"
#include "NetWorkPage.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"
#include "plat/Debug.h"
#include "plat/File.h"
#include "plat/Testing.h"

namespace {

const UINT kNetWorkPage = 18;
const char16_t kKVTRas[] = u"\\KVTFlash\\RasInfo.ini";
const char16_t kNANDRas[] = u"\\NANDFlash\\RasInfo.ini";
// Text 19 of the shipped "IE.lng", the choice line's caption.
const std::u16string kChoiceCaption = u"Current:";

using Lines = std::vector<std::u16string>;

// A file's text: each line ended by CR LF.
std::u16string Text(const Lines& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) text += line + u"\r\n";
    return text;
}

// The file bytes of a "RasInfo.ini" that holds these lines in its section.
std::string RasBytes(const Lines& lines) {
    Lines all{u"[CurRas]"};
    all.insert(all.end(), lines.begin(), lines.end());
    all.push_back(u"[-CurRas-]");
    return CKVTPageKit::Utf16Bytes(Text(all));
}

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The countries: 中国 first, then Germany; their operator files.
const Lines kCountries = {u"[CountryName]", u"中国=Cn.ini", u"Germany=De.ini", u"[-CountryName-]"};
const Lines kChina = {u"[0]",         u"OPERATOR=Carrier One", u"APN=net.example", u"PHONE=*99#", u"[-0-]",
                      u"[1]",         u"OPERATOR=Two Mobile",  u"APN=two.example", u"[-1-]"};
const Lines kGermany = {u"[0]", u"OPERATOR=Rhein Net", u"APN=rhein.example", u"[-0-]"};

class NetWorkTest : public SettingTest {
protected:
    using SettingTest::SettingTest;
    void SetUp() override {
        SettingTest::SetUp();
        Program(u"3GCountryInfo.ini", kCountries);
        Program(u"Cn.ini", kChina);
        Program(u"De.ini", kGermany);
        PlatClearMessageLog();
    }
    // A file of the program folder, UTF-16LE without byte-order mark.
    static void Program(const std::u16string& name, const Lines& lines) {
        ASSERT_TRUE(CKVTPageKit::WriteFile(name, CKVTPageKit::Utf16Bytes(Text(lines))));
    }
    static void Folder(const std::u16string& path) { ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)); }
    // A fresh page: the plug-in loaded, or the page made anew.
    void Open() {
        if (root) Switch(kNetWorkPage);
        else ASSERT_NE(Load(u"SystemSetupView.dll", kNetWorkPage), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    // A list's answer to a command that fills an int.
    static int ListValue(UINT uListID, UINT uCmd) {
        int n = -2;
        Shown(uListID)->BaseMsgEx(uCmd, reinterpret_cast<WPARAM>(&n), 0);
        return n;
    }
    static int Chosen(UINT uListID) { return ListValue(uListID, LSTCMD_GETMARK); }
    static Lines Rows(UINT uListID) {
        Lines rows;
        for (int row = 0; row < ListValue(uListID, LSTCMD_GETCOUNT); ++row) {
            CKVTListItem item;
            item.nRow = row;
            item.nColumn = 0;
            Shown(uListID)->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            rows.push_back(item.pszText ? item.pszText : u"<none>");
        }
        return rows;
    }
    // A row chosen as a tap leaves it: the touched row, then the list's click.
    void Click(UINT uListID, int nRow) {
        Shown(uListID)->BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(nRow), 0);
        root->DefWindowProcW(WM_LISTITEMCLICK, uListID, nRow);
    }
    // What a list leaves chosen without a tap (-1: none).
    static void Mark(UINT uListID, int nRow) {
        Shown(uListID)->BaseMsgEx(LSTCMD_SETMARK, static_cast<WPARAM>(nRow), 0);
    }
    void OK() { root->DefWindowProcW(WM_COMMAND, IDC_3G_OK, 0); }
    static std::u16string Choice() { return CKVTPageKit::TextOf(Shown(IDC_3G_CHOICE)); }
    static std::u16string ChoiceOf(const std::u16string& country, const std::u16string& op) {
        return kChoiceCaption + u" " + country + u"  " + op;
    }
    static std::u16string State() { return CKVTPageKit::TextOf(Shown(IDC_3G_STATE)); }
    // The reload notices the dialer's window got.
    static int Notices(HWND dialer) {
        int n = 0;
        for (const PlatMessageRecord& r : PlatMessageLog())
            n += r.hwnd == dialer && r.msg == WM_KVTDIALERRELOAD && r.wParam == 0 && r.lParam == 0 && !r.posted;
        return n;
    }
    static HWND OpenDialer() { return PlatOpenProgramWindow(u"KvtDialer", nullptr, u"\\Windows\\KvtDialer.exe"); }
};

// ---- OK

TEST_F(NetWorkTest, OKWritesTheOperatorsKeysUnderTheCountryShowsTheChoiceAndTellsTheDialer) {
    Folder(u"\\KVTFlash");
    const HWND dialer = OpenDialer();
    Open();
    EXPECT_EQ(Chosen(IDC_3G_COUNTRYLIST), 0);  // no file: 中国
    Click(IDC_3G_OPERATORLIST, 0);
    OK();
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas),
              CKVTPageKit::Utf16Bytes(
                  u"[CurRas]\r\nCOUNTRY=中国\r\nPHONE=*99#\r\nAPN=net.example\r\nOPERATOR=Carrier One\r\n[-CurRas-]\r\n"));
    EXPECT_EQ(Choice(), ChoiceOf(u"中国", u"Carrier One"));
    EXPECT_EQ(Notices(dialer), 1);
}

struct OkCase {
    const char* name;
    Lines china;   // the first country's operator file
    int country;   // the rows chosen; -1 none
    int op;
    Lines file;    // the section's lines after OK
    std::u16string choice;
    bool told;     // the dialer got its notice
};

// Without an operator whose keys can be read OK changes nothing: the
// file the dialer uses stays, the choice line too, and no one is told.
TEST_F(NetWorkTest, OKLeavesTheFileTheChoiceAsksFor) {
    const Lines withCountry = {u"[0]", u"OPERATOR=Carrier One", u"COUNTRY=Elsewhere", u"APN=x", u"[-0-]"};
    const Lines unclosed = {u"[0]", u"OPERATOR=Carrier One", u"APN=x"};
    const Lines kept = {u"COUNTRY=Kept", u"OPERATOR=Choice"};
    const std::u16string keptChoice = ChoiceOf(u"Kept", u"Choice");
    const OkCase cases[] = {
        {"the operator's own COUNTRY takes the chosen country", withCountry, 0, 0,
         {u"APN=x", u"COUNTRY=中国", u"OPERATOR=Carrier One"}, ChoiceOf(u"中国", u"Carrier One"), true},
        {"a country below the first", kChina, 1, 0,
         {u"COUNTRY=Germany", u"PHONE=*99#", u"APN=net.example", u"OPERATOR=Carrier One"},
         ChoiceOf(u"Germany", u"Carrier One"), true},
        {"an operator without a country", kChina, -1, 1, {u"APN=two.example", u"OPERATOR=Two Mobile"},
         ChoiceOf(u"中国", u"Two Mobile"), true},
        {"no operator, the first country", kChina, 0, -1, kept, keptChoice, false},
        {"no operator, another country", kChina, 1, -1, kept, keptChoice, false},
        {"no operator, no country", kChina, -1, -1, kept, keptChoice, false},
        {"a section without its end line", unclosed, 0, 0, kept, keptChoice, false},
        {"a section without its end line, no country", unclosed, -1, 0, kept, keptChoice, false},
    };
    Folder(u"\\KVTFlash");
    const HWND dialer = OpenDialer();
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Program(u"Cn.ini", c.china);
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kKVTRas, RasBytes(kept)));
        Open();
        // The stored country is none of the list's: nothing chosen yet.
        ASSERT_EQ(Chosen(IDC_3G_COUNTRYLIST), -1);
        Click(IDC_3G_COUNTRYLIST, 0);  // loads 中国's operators
        Mark(IDC_3G_COUNTRYLIST, c.country);
        Mark(IDC_3G_OPERATORLIST, c.op);
        PlatClearMessageLog();
        OK();
        EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas), RasBytes(c.file));
        EXPECT_EQ(Choice(), c.choice);
        EXPECT_EQ(Notices(dialer), c.told ? 1 : 0);
    }
}

// A person's steps: Germany's operator saved, then another country tapped
// (its operators listed, none chosen) and OK: the saved choice stands.
TEST_F(NetWorkTest, OKAfterTappingAnotherCountryKeepsTheSavedChoice) {
    Folder(u"\\KVTFlash");
    const HWND dialer = OpenDialer();
    Open();
    Click(IDC_3G_COUNTRYLIST, 1);
    Click(IDC_3G_OPERATORLIST, 0);
    OK();
    const std::string saved = CKVTPageKit::UnitFileBytes(kKVTRas);
    ASSERT_EQ(saved, RasBytes({u"COUNTRY=Germany", u"APN=rhein.example", u"OPERATOR=Rhein Net"}));
    Click(IDC_3G_COUNTRYLIST, 0);
    ASSERT_EQ(Chosen(IDC_3G_OPERATORLIST), -1);
    PlatClearMessageLog();
    OK();
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas), saved);
    EXPECT_EQ(Choice(), ChoiceOf(u"Germany", u"Rhein Net"));
    EXPECT_EQ(Notices(dialer), 0);
}

// "\KVTFlash" when it exists, else "\NANDFlash"; the file OK replaces is
// deleted where it lay.
TEST_F(NetWorkTest, OKWritesInTheFlashRootAndDeletesTheFileItReplaces) {
    Folder(u"\\NANDFlash");
    Open();
    Mark(IDC_3G_OPERATORLIST, 1);
    OK();
    const std::string written = RasBytes({u"COUNTRY=中国", u"APN=two.example", u"OPERATOR=Two Mobile"});
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kNANDRas), written);
    EXPECT_EQ(Choice(), ChoiceOf(u"中国", u"Two Mobile"));

    Folder(u"\\KVTFlash");
    Open();
    EXPECT_EQ(Chosen(IDC_3G_OPERATORLIST), -1) << "read from \\KVTFlash, where there is none";
    Mark(IDC_3G_OPERATORLIST, 1);
    OK();
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas), written);
    EXPECT_FALSE(Exists(kNANDRas));
}

// A write that fails (no flash folder, a full flash) leaves the file as it
// was, byte for byte, never a missing or half-written one; the choice line
// says the choice was not saved, and the dialer is not told to reload.
TEST_F(NetWorkTest, AFailedWriteKeepsTheOldFileSaysSoAndTellsNoOne) {
    const std::u16string notSaved = u"Not saved: the choice stays as it was.";  // text 23 of the shipped "IE.lng"
    const HWND dialer = OpenDialer();
    {
        SCOPED_TRACE("no flash folder");
        Open();
        EXPECT_EQ(Choice(), ChoiceOf(u"", u""));
        Mark(IDC_3G_OPERATORLIST, 0);
        OK();
        EXPECT_FALSE(Exists(kKVTRas));
        EXPECT_FALSE(Exists(kNANDRas));
        EXPECT_EQ(Choice(), notSaved);
        EXPECT_EQ(Notices(dialer), 0);
    }
    SCOPED_TRACE("a full flash");
    Folder(u"\\KVTFlash");
    const std::string old = RasBytes({u"COUNTRY=中国", u"OPERATOR=Carrier One"}) + "x";  // an odd last byte too
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kKVTRas, old));
    Open();
    EXPECT_EQ(Chosen(IDC_3G_OPERATORLIST), 0);
    PlatSetFreeSpace(u"\\KVTFlash", 16);
    Mark(IDC_3G_OPERATORLIST, 1);
    OK();
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas), old);
    EXPECT_EQ(Choice(), notSaved);
    EXPECT_EQ(Notices(dialer), 0);
}

// The dial-up keys may hold the operator's password: "RasInfo.ini" keeps it
// as the dialer reads it, and no value reaches the debug output, not even
// when the write fails.
TEST_F(NetWorkTest, APasswordIsWrittenForTheDialerAndNeverToTheDebugOutput) {
    Program(u"Cn.ini", {u"[0]", u"OPERATOR=Carrier One", u"USER=someone-7f3a", u"PASSWORD=pw-9c1e-secret",
                        u"[-0-]"});
    Folder(u"\\KVTFlash");
    OpenDialer();
    PlatClearDebugLog();
    Open();
    Mark(IDC_3G_OPERATORLIST, 0);
    OK();
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas),
              RasBytes({u"COUNTRY=中国", u"PASSWORD=pw-9c1e-secret", u"USER=someone-7f3a", u"OPERATOR=Carrier One"}));
    PlatSetFreeSpace(u"\\KVTFlash", 16);
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kKVTRas, RasBytes({u"PASSWORD=pw-old-secret"})));
    OK();
    for (const std::u16string& line : PlatDebugLog())
        for (const char16_t* secret : {u"pw-9c1e", u"someone-7f3a", u"pw-old"})
            EXPECT_EQ(line.find(secret), std::u16string::npos) << PlatToUtf8(line);
}

// ---- The lists

TEST_F(NetWorkTest, TheStoredChoiceIsChosenByPrefixInFileOrder) {
    struct Case {
        const char* name;
        Lines ras;  // "RasInfo.ini"'s section
        int country;
        Lines operators;
        int op;
    };
    Program(u"3GCountryInfo.ini", {u"[CountryName]", u"United Kingdom=Uk.ini", u"United States=Us.ini",
                                   u"中国=Cn.ini", u"[-CountryName-]"});
    Program(u"Uk.ini", {u"[0]", u"OPERATOR=Thames", u"[-0-]", u"[1]", u"OPERATOR=Tyne", u"[-1-]"});
    Program(u"Us.ini", {u"[0]", u"OPERATOR=Hudson", u"[-0-]"});
    const Case cases[] = {
        {"an empty country: the first", {u"COUNTRY=", u"OPERATOR=Tyne"}, 0, {u"Thames", u"Tyne"}, 1},
        {"a prefix of two: the first of them", {u"COUNTRY=United", u"OPERATOR=T"}, 0, {u"Thames", u"Tyne"}, 0},
        {"a whole name", {u"COUNTRY=United States", u"OPERATOR=Hudson"}, 1, {u"Hudson"}, 0},
        {"no file: 中国 and no operator", {}, 2, {u"Carrier One", u"Two Mobile"}, -1},
        {"no country of the list: no operators", {u"COUNTRY=Atlantis"}, -1, {}, -1},
    };
    Folder(u"\\KVTFlash");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ras.empty()) DeleteFileW(kKVTRas);
        else ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kKVTRas, RasBytes(c.ras)));
        Open();
        EXPECT_EQ(Rows(IDC_3G_COUNTRYLIST), (Lines{u"United Kingdom", u"United States", u"中国"}));
        EXPECT_EQ(Chosen(IDC_3G_COUNTRYLIST), c.country);
        EXPECT_EQ(Rows(IDC_3G_OPERATORLIST), c.operators);
        EXPECT_EQ(Chosen(IDC_3G_OPERATORLIST), c.op);
    }
}

TEST_F(NetWorkTest, TheStoredChoiceIsScrolledIntoView) {
    Lines countries = {u"[CountryName]"}, operators;
    for (int i = 0; i < 20; ++i) countries.push_back(PlatFormat(u"Land %02d=Far.ini", i));
    countries.push_back(u"[-CountryName-]");
    for (int i = 0; i < 20; ++i) {
        const std::u16string section = PlatFormat(u"%d", i);
        operators.insert(operators.end(), {u"[" + section + u"]", PlatFormat(u"OPERATOR=Net %02d", i),
                                           u"[-" + section + u"-]"});
    }
    Program(u"3GCountryInfo.ini", countries);
    Program(u"Far.ini", operators);
    Folder(u"\\KVTFlash");
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kKVTRas, RasBytes({u"COUNTRY=Land 17", u"OPERATOR=Net 18"})));
    Open();
    for (auto [uListID, nRow] : {std::pair<UINT, int>{IDC_3G_COUNTRYLIST, 17}, {IDC_3G_OPERATORLIST, 18}}) {
        SCOPED_TRACE(uListID);
        ASSERT_EQ(Chosen(uListID), nRow);
        const int nTop = ListValue(uListID, LSTCMD_GETTOP);
        EXPECT_GT(nTop, 0) << "the list turned to it";
        EXPECT_LE(nTop, nRow);
    }
}

TEST_F(NetWorkTest, TheOperatorListEndsAtTheFirstSectionWithoutAName) {
    struct Case {
        const char* name;
        Lines file;
        Lines operators;
    };
    const Case cases[] = {
        {"section 2 with an empty name",
         {u"[0]", u"OPERATOR=A", u"[-0-]", u"[1]", u"OPERATOR=B", u"[-1-]", u"[2]", u"OPERATOR=", u"[-2-]", u"[3]",
          u"OPERATOR=D", u"[-3-]"},
         {u"A", u"B"}},
        {"section 1 missing", {u"[0]", u"OPERATOR=A", u"[-0-]", u"[2]", u"OPERATOR=C", u"[-2-]"}, {u"A"}},
        {"section 0 without the key", {u"[0]", u"APN=a", u"[-0-]", u"[1]", u"OPERATOR=B", u"[-1-]"}, {}},
        {"a name without its line end", {u"[0]", u"OPERATOR=A", u"[-0-]"}, {u"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program(u"Cn.ini", c.file);
        Open();
        EXPECT_EQ(Rows(IDC_3G_OPERATORLIST), c.operators);
    }
}

TEST_F(NetWorkTest, ACountryTapChoosesTheTouchedRowAndLoadsItsOperators) {
    Open();
    ASSERT_EQ(Rows(IDC_3G_OPERATORLIST), (Lines{u"Carrier One", u"Two Mobile"}));
    // A click without a row: only the base handling.
    Shown(IDC_3G_COUNTRYLIST)->BaseMsgEx(LSTCMD_SETSEL, 1, 0);
    root->DefWindowProcW(WM_LISTITEMCLICK, IDC_3G_COUNTRYLIST, -1);
    EXPECT_EQ(Chosen(IDC_3G_COUNTRYLIST), 0);
    EXPECT_EQ(Rows(IDC_3G_OPERATORLIST), (Lines{u"Carrier One", u"Two Mobile"}));
    // A tap on Germany's row, as the host routes it.
    const Box box = BoxOf(Shown(IDC_3G_COUNTRYLIST));
    kit.Touch(box.x + 40, box.y + 49 + 20);
    kit.Host().Pump();
    EXPECT_EQ(Chosen(IDC_3G_COUNTRYLIST), 1);
    EXPECT_EQ(Rows(IDC_3G_OPERATORLIST), (Lines{u"Rhein Net"}));
    EXPECT_EQ(Chosen(IDC_3G_OPERATORLIST), -1);
    EXPECT_EQ(Choice(), ChoiceOf(u"", u"")) << "choosing rows writes nothing";
}

TEST_F(NetWorkTest, AnOperatorTapOnlyChoosesIt) {
    Folder(u"\\KVTFlash");
    const HWND dialer = OpenDialer();
    Open();
    Click(IDC_3G_OPERATORLIST, 1);
    EXPECT_EQ(Chosen(IDC_3G_OPERATORLIST), 1);
    Click(IDC_3G_OPERATORLIST, -1);
    EXPECT_EQ(Chosen(IDC_3G_OPERATORLIST), 1);
    EXPECT_FALSE(Exists(kKVTRas));
    EXPECT_EQ(Choice(), ChoiceOf(u"中国", u"Internet"));
    EXPECT_EQ(Notices(dialer), 0);
}

TEST_F(NetWorkTest, ACountryWithoutAReadableOperatorFileHasNoOperators) {
    const std::u16string longName = std::u16string(300, u'a') + u".ini";
    struct Case {
        const char* name;
        std::u16string file;  // the second country's operator file
    };
    const Case cases[] = {
        {"a missing file", u"Missing.ini"},
        {"no file named", u""},
        {"a name too long for a path", longName},
        {"the program folder itself", u"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program(u"3GCountryInfo.ini", {u"[CountryName]", u"中国=Cn.ini", u"Other=" + c.file, u"[-CountryName-]"});
        Open();
        ASSERT_EQ(Rows(IDC_3G_OPERATORLIST).size(), 2u);
        Click(IDC_3G_COUNTRYLIST, 1);
        EXPECT_EQ(Rows(IDC_3G_OPERATORLIST), Lines{});
    }
}

// ---- The page

TEST_F(NetWorkTest, ThePageAsksThe3GStateAndHighlightsItsMenuButton) {
    Open();
    const std::vector<ParserCall> calls = kit.CommCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        ParserCall{"SendCommCmd", {WM_KVTCOMMINFO, WPARAM_COMM_3GCONNCECT, 0}}),
              calls.end());
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_NETWORK)));
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_3G_OK)), u"OK");
    // The host's answer: 3G not connected.
    EXPECT_EQ(State(), u"3G not connected");
}

TEST_F(NetWorkTest, TheStateLineFollowsThe3GState) {
    Open();
    for (auto [value, text] : {std::pair{LPARAM(1), u"3G connected"}, std::pair{LPARAM(0), u"3G not connected"},
                               std::pair{LPARAM(-1), u"3G connected"}, std::pair{LPARAM(0x7FFFFFFF), u"3G connected"}}) {
        kit.Host().Comm().SetItem(WPARAM_COMM_3GCONNCECT, value);
        kit.Host().Pump();
        EXPECT_EQ(State(), text) << value;
    }
}

// A layout the loader cannot read: OK and the two lists made in code at
// their own places, no lines; the lists work as ever.
TEST_F(NetWorkTest, WithoutItsLayoutThePageMakesTheListsAndOKInCode) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"NetWorkSet.xml", "not a layout"));
    Folder(u"\\KVTFlash");
    Open();
    EXPECT_EQ(BoxOf(Shown(IDC_3G_OK)), (Box{600, 308, 103, 66}));
    EXPECT_EQ(BoxOf(Shown(IDC_3G_COUNTRYLIST)), (Box{20, 78, 230, 294}));
    EXPECT_EQ(BoxOf(Shown(IDC_3G_OPERATORLIST)), (Box{270, 78, 255, 294}));
    EXPECT_EQ(Shown(IDC_3G_STATE), nullptr);
    EXPECT_EQ(Shown(IDC_3G_CHOICE), nullptr);
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(IDC_3G_OK)), u"OK");
    EXPECT_EQ(Rows(IDC_3G_COUNTRYLIST), (Lines{u"中国", u"Germany"}));
    kit.Host().Comm().SetItem(WPARAM_COMM_3GCONNCECT, 1);
    Click(IDC_3G_OPERATORLIST, 0);
    OK();
    EXPECT_EQ(CKVTPageKit::UnitFileBytes(kKVTRas),
              RasBytes({u"COUNTRY=中国", u"PHONE=*99#", u"APN=net.example", u"OPERATOR=Carrier One"}));
}

// The code-made OK on the test control library, which records what it is
// given (the lists are the core library's): its images, font and text format.
class NetWorkCallsTest : public NetWorkTest {
protected:
    NetWorkCallsTest() : NetWorkTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
};

TEST_F(NetWorkCallsTest, TheCodeMadeOKHasItsImagesFontAndTextFormat) {
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"NetWorkSet.xml", "not a layout"));
    Open();
    const TestCtrlRecord* ok = TestRecordOf(Shown(IDC_3G_OK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->images, (std::vector<int>{34, 33}));
    EXPECT_EQ(ok->font.lfHeight, 35);
    EXPECT_EQ(ok->font.lfWeight, 500);
    EXPECT_EQ(std::u16string(ok->font.lfFaceName), u"Tahoma");
    EXPECT_NE(std::find(ok->calls.begin(), ok->calls.end(), "SetTextFormat 5"), ok->calls.end());
    EXPECT_EQ(Rows(IDC_3G_COUNTRYLIST), (Lines{u"中国", u"Germany"}));
}

// Reports from another thread while the page goes reach no deleted page
// (the sanitizers see any touch of it).
TEST_F(NetWorkTest, AReportFromAnotherThreadWhileThePageGoesReachesNothing) {
    for (int round = 0; round < 3; ++round) {
        Open();
        CKVTPage* page = SubPage();
        std::atomic<bool> stop{false}, done{false};
        std::atomic<int> sent{0};
        std::thread reporter([&] {
            while (!stop) {
                CKVTPage::OnMcuEventCallBack(WM_KVTCOMMINFO, WPARAM_COMM_3GCONNCECT, sent % 2, page);
                ++sent;
            }
            done = true;
        });
        while (sent < 3) PlatPumpMessages();
        Switch(4);
        const int sentAtClose = sent;
        while (sent < sentAtClose + 20) PlatPumpMessages();
        stop = true;
        while (!done) PlatPumpMessages();
        reporter.join();
    }
}

// ---- Bad files

TEST_F(NetWorkTest, DamagedFilesGiveDefaultsAndNoFault) {
    struct Case {
        const char* name;
        std::string countries;  // "3GCountryInfo.ini"'s bytes
        std::string ras;        // "RasInfo.ini"'s bytes
        Lines rows;
        std::u16string choice;
    };
    const std::string good = CKVTPageKit::Utf16Bytes(Text(kCountries));
    const Case cases[] = {
        {"a country file without its end line",
         CKVTPageKit::Utf16Bytes(Text({u"[CountryName]", u"中国=Cn.ini"})), "", {}, ChoiceOf(u"中国", u"Internet")},
        {"odd byte counts", good + "z", RasBytes({u"COUNTRY=Germany"}) + "q", {u"中国", u"Germany"},
         ChoiceOf(u"Germany", u"Internet")},
        {"empty values", CKVTPageKit::Utf16Bytes(Text({u"[CountryName]", u"=", u"中国=", u"[-CountryName-]"})),
         RasBytes({u"COUNTRY=", u"OPERATOR="}), {u"", u"中国"}, ChoiceOf(u"", u"")},
        {"empty files", "", "", {}, ChoiceOf(u"中国", u"Internet")},
        {"bytes that are no text", std::string("\xFF\xFE\x00\xD8[\x00", 6), std::string("\x00\xDC", 2), {},
         ChoiceOf(u"中国", u"Internet")},
    };
    Folder(u"\\KVTFlash");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"3GCountryInfo.ini", c.countries));
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kKVTRas, c.ras));
        Open();
        EXPECT_EQ(Rows(IDC_3G_COUNTRYLIST), c.rows);
        EXPECT_EQ(Choice(), c.choice);
        Mark(IDC_3G_OPERATORLIST, 0);
        OK();
        Click(IDC_3G_COUNTRYLIST, 0);
        Click(IDC_3G_OPERATORLIST, 5);
    }
}

}  // namespace
