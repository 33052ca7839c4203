// The language page (sub page 8): the host's languages in rows, the pages of
// rows, choosing a language (one switch a second after the last touch, then
// its numbers to the microcontroller), the host's language reports, the
// language number list ("CountryName.lng") and the flags.
#include <cstdio>
#include <string>

#include "LangSetPage.h"
#include "plat/Testing.h"
#include "SettingTestKit.h"
#include "TestCtrl.h"

namespace {

const UINT kRows[] = {1884, 1885, 1886, 1887, 1888, 1889};

// "L0|L1|...": n language names, and as many countries "C0|C1|...".
std::u16string Numbered(const char16_t* stem, int n) {
    std::u16string names;
    for (int i = 0; i < n; ++i) names += (i ? u"|" : u"") + std::u16string(stem) + PlatFormat(u"%d", i);
    return names;
}

// "CountryName.lng" of these lines, as UTF-16LE bytes.
std::string NumberFile(const std::u16string& text) { return CKVTPageKit::Utf16Bytes(text); }

class LangSetTest : public SettingTest {
protected:
    explicit LangSetTest(const std::vector<std::u16string>& ctrlLibraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"})
        : SettingTest(ctrlLibraries) {}

    void SetProcessor(const char* field, const std::u16string& value) {
        std::string why;
        ASSERT_TRUE(kit.Host().Processor().Set(field, value, why)) << why;
    }
    // The host's languages, their countries and the current one, for the
    // pages made from now on.
    void SetLanguages(const std::u16string& names, const std::u16string& countries, const std::u16string& current) {
        SetProcessor("languages", names);
        SetProcessor("countries", countries);
        SetProcessor("language", current);
    }
    void SetLanguages(int n, int current) {
        SetLanguages(Numbered(u"L", n), Numbered(u"C", n), PlatFormat(u"L%d", current));
    }
    // A fresh page: the plug-in loaded, or the page made anew.
    void Open() {
        if (root) Switch(8);
        else ASSERT_NE(Load(u"SystemSetupView.dll", 8), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    // A control released, as the host hands its WM_COMMAND on.
    void Click(UINT uCtrlID) { root->DefWindowProcW(WM_COMMAND, uCtrlID, 0); }
    // The rows shown with their texts, top first.
    static std::vector<std::pair<UINT, std::u16string>> ShownRows() {
        std::vector<std::pair<UINT, std::u16string>> rows;
        for (UINT id : kRows)
            if (Visible(Shown(id))) rows.push_back({id, CKVTPageKit::TextOf(Shown(id))});
        return rows;
    }
    // The rows drawn disabled (the marked one) among those shown.
    static std::vector<UINT> MarkedRows() {
        std::vector<UINT> rows;
        for (UINT id : kRows)
            if (Visible(Shown(id)) && !Enabled(Shown(id))) rows.push_back(id);
        return rows;
    }
    static RECT TextRect(UINT uCtrlID) {
        RECT rc = {-1, -1, -1, -1};
        if (IKVTCtrlBase* pCtrl = Shown(uCtrlID)) pCtrl->BaseMsgEx(BTNCMD_GETTEXTRECT, reinterpret_cast<WPARAM>(&rc), 0);
        return rc;
    }
    // The language numbers told the microcontroller: (wParam, lParam) of
    // each SendCommCmd(3).
    std::vector<std::pair<long long, long long>> Numbers() {
        std::vector<std::pair<long long, long long>> numbers;
        for (const ParserCall& call : kit.Host().Comm().Calls("SendCommCmd"))
            if (call.args[0] == COMMCMD_LANGUAGENUMBER) numbers.push_back({call.args[1], call.args[2]});
        return numbers;
    }
    // The processor's requests starting with the word.
    std::vector<std::u16string> Requests(const std::u16string& word) {
        std::vector<std::u16string> found;
        for (const std::u16string& request : kit.Host().Processor().Requests())
            if (request.rfind(word, 0) == 0) found.push_back(request);
        return found;
    }
    void Advance(DWORD ms) {
        PlatAdvanceClock(ms);
        kit.Host().Pump();
    }
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---- Rows and pages

TEST_F(LangSetTest, RowsPageButtonsAndTheMarkedRowFollowTheNumberOfLanguages) {
    using Rows = std::vector<std::pair<UINT, std::u16string>>;
    const struct {
        const char* name;
        int n, current;
        Rows rows;
        std::vector<UINT> marked;
        bool bPageButtons;
    } cases[] = {
        {"None", 0, 0, {}, {}, false},
        {"Six", 6, 2, {{1884, u"L0"}, {1885, u"L1"}, {1886, u"L2"}, {1887, u"L3"}, {1888, u"L4"}, {1889, u"L5"}}, {1886}, false},
        // More than six: four a page in the middle rows, page buttons above and below.
        {"Seven", 7, 0, {{1885, u"L0"}, {1886, u"L1"}, {1887, u"L2"}, {1888, u"L3"}}, {1885}, true},
        {"NineOnTheSecondPage", 9, 5, {{1885, u"L4"}, {1886, u"L5"}, {1887, u"L6"}, {1888, u"L7"}}, {1886}, true},
    };
    for (const auto& c : cases) {
        SetLanguages(c.n, c.current);
        Open();
        EXPECT_EQ(ShownRows(), c.rows) << c.name;
        EXPECT_EQ(MarkedRows(), c.marked) << c.name;
        EXPECT_EQ(Visible(Shown(IDC_LANGSET_PREV)), c.bPageButtons) << c.name;
        EXPECT_EQ(Visible(Shown(IDC_LANGSET_NEXT)), c.bPageButtons) << c.name;
        EXPECT_TRUE(Visible(Shown(IDC_LANGSET_BACK))) << c.name;
        for (const auto& row : c.rows) {
            const size_t p = row.first - 1884;
            const RECT expected = {195, 66 + 57 * static_cast<LONG>(p), 785, 123 + 57 * static_cast<LONG>(p)};
            EXPECT_TRUE(SameRect(TextRect(row.first), expected)) << c.name << " row " << row.first;
        }
        for (UINT id : kRows)
            if (!Visible(Shown(id))) { EXPECT_TRUE(SameRect(TextRect(id), RECT{0, 0, 0, 0})) << c.name << " row " << id; }
    }
    // The menu's language entry is the one marked.
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_LANGUAGE)));
}

TEST_F(LangSetTest, TheMenuTurnsToTheGroupOfTheLanguageEntry) {
    SetLanguages(3, 0);
    ASSERT_NE(Load(u"SystemSetupView.dll", 1), nullptr);
    ASSERT_FALSE(Visible(Shown(IDC_SETMENU_LANGUAGE))) << "the system page shows the menu's first group";
    Switch(8);
    EXPECT_TRUE(Visible(Shown(IDC_SETMENU_LANGUAGE)));
    EXPECT_FALSE(Enabled(Shown(IDC_SETMENU_LANGUAGE)));
}

TEST_F(LangSetTest, PageButtonsMoveByFourWithinTheLanguages) {
    using Rows = std::vector<std::pair<UINT, std::u16string>>;
    SetLanguages(7, 0);
    Open();
    Click(IDC_LANGSET_PREV);  // on the first page: nothing
    EXPECT_EQ(ShownRows(), (Rows{{1885, u"L0"}, {1886, u"L1"}, {1887, u"L2"}, {1888, u"L3"}}));
    Click(IDC_LANGSET_NEXT);
    EXPECT_EQ(ShownRows(), (Rows{{1885, u"L4"}, {1886, u"L5"}, {1887, u"L6"}}));
    EXPECT_TRUE(MarkedRows().empty());
    Click(IDC_LANGSET_NEXT);  // on the last page: nothing
    EXPECT_EQ(ShownRows(), (Rows{{1885, u"L4"}, {1886, u"L5"}, {1887, u"L6"}}));
    Click(IDC_LANGSET_PREV);
    EXPECT_EQ(ShownRows(), (Rows{{1885, u"L0"}, {1886, u"L1"}, {1887, u"L2"}, {1888, u"L3"}}));

    // The current language at index 5 of 9: page 1 first; previous shows
    // page 0, next page 1 again.
    SetLanguages(9, 5);
    Open();
    EXPECT_EQ(ShownRows().front().second, u"L4");
    Click(IDC_LANGSET_PREV);
    EXPECT_EQ(ShownRows().front().second, u"L0");
    Click(IDC_LANGSET_NEXT);
    EXPECT_EQ(ShownRows().front().second, u"L4");
    EXPECT_EQ(MarkedRows(), std::vector<UINT>{1886});

    // Six: one page, the page buttons hidden and doing nothing.
    SetLanguages(6, 0);
    Open();
    Click(IDC_LANGSET_NEXT);
    EXPECT_EQ(ShownRows().size(), 6u);
    EXPECT_EQ(ShownRows().front().second, u"L0");
}

// A page key with no page of rows that way is disabled (its greyed arrow):
// previous on the first page, next on the last; both keys on a page
// between.
TEST_F(LangSetTest, APageKeyWithNoPageThatWayIsDisabled) {
    const struct {
        size_t nLanguages;
        int nCurrent, nNexts;  // the current language, the next key's touches
        bool bPrev, bNext;     // enabled then
    } cases[] = {
        {7, 0, 0, false, true}, {7, 0, 1, true, false}, {7, 6, 0, true, false},
        {9, 0, 1, true, true},  {9, 0, 2, true, false}, {9, 8, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nLanguages << " languages, current " << c.nCurrent << ", " << c.nNexts
                                        << " next");
        SetLanguages(c.nLanguages, c.nCurrent);
        Open();
        for (int i = 0; i < c.nNexts; ++i) Click(IDC_LANGSET_NEXT);
        EXPECT_EQ(Enabled(Shown(IDC_LANGSET_PREV)), c.bPrev);
        EXPECT_EQ(Enabled(Shown(IDC_LANGSET_NEXT)), c.bNext);
    }
}

TEST_F(LangSetTest, SixtyLanguagesMakeFlagsBeyondTheChoosableOnes) {
    SetLanguages(60, 55);
    Open();
    EXPECT_NE(Shown(1714), nullptr);  // the flag of language 59
    // Language 55's row (page 13, row position 4) is shown marked; a touch
    // on it chooses nothing (its flag, 1710, is beyond 1704) but still
    // marks it.
    EXPECT_EQ(CKVTPageKit::TextOf(Shown(1888)), u"L55");
    Click(1885);
    EXPECT_EQ(MarkedRows(), std::vector<UINT>{1885});
    Click(1888);
    EXPECT_EQ(MarkedRows(), std::vector<UINT>{1888});
    Advance(2000);
    EXPECT_TRUE(Requests(u"SetLanguage").empty());
}

// ---- Choosing a language

class LangChoiceTest : public LangSetTest {
protected:
    void SetUp() override {
        LangSetTest::SetUp();
        ASSERT_TRUE(kit.WriteFile(u"CountryName.lng",
                                  NumberFile(u"[CountryName]\r\n0=English\r\n1=L1\r\n2=L0\r\n3=l1\r\n")));
    }
};

TEST_F(LangChoiceTest, OneSwitchASecondAfterTheLastTouchThenEveryNumberOfTheLanguage) {
    SetLanguages(u"L0|L1|L2", u"C0|C1|C2", u"L0");
    Open();
    Click(1885);  // L1 ...
    Advance(600);
    Click(1886);  // ... then L2
    EXPECT_EQ(MarkedRows(), std::vector<UINT>{1886});
    Advance(999);
    EXPECT_TRUE(Requests(u"SetLanguage").empty());
    Advance(1);
    EXPECT_EQ(Requests(u"SetLanguage"), std::vector<std::u16string>{u"SetLanguage L2"});
    EXPECT_TRUE(Numbers().empty()) << "L2 has no number";

    // L1 stands twice in the list (case aside): both numbers, lower first.
    Click(1885);
    Advance(1000);
    EXPECT_EQ(Requests(u"SetLanguage").back(), u"SetLanguage L1");
    EXPECT_EQ(Numbers(), (std::vector<std::pair<long long, long long>>{{1, 1}, {3, 3}}));
    Advance(5000);
    EXPECT_EQ(Requests(u"SetLanguage").size(), 2u);
}

TEST_F(LangChoiceTest, ASwitchBeforeTheSecondChangesNothingAndEndsTheRegistration) {
    SetLanguages(u"L0|L1|L2", u"C0|C1|C2", u"L0");
    Open();
    CKVTPage* page = SubPage();
    Click(1886);
    Advance(500);
    Switch(7);
    Advance(2000);
    EXPECT_TRUE(Requests(u"SetLanguage").empty());
    const auto calls = [&](const char* name) {
        int n = 0;
        for (const ParserCall& call : kit.Host().Comm().Calls(name))
            n += call.args.size() > 1 && call.args[1] == reinterpret_cast<long long>(page);
        return n;
    };
    EXPECT_EQ(calls("RegisterCallBack"), 1);
    EXPECT_EQ(calls("UnregisterCallBack"), 1);
}

TEST_F(LangChoiceTest, TheHostsLanguageReportMovesTheShownPageAndKeepsTheMarkedRow) {
    SetLanguages(9, 0);
    Open();
    EXPECT_EQ(Requests(u"NotifyPageEvent"), std::vector<std::u16string>{u"NotifyPageEvent 1003"});
    SetProcessor("language", u"l5");
    kit.Host().Comm().SetItem(WPARAM_COMM_LANGUAGE, 3);
    EXPECT_EQ(ShownRows().front().second, u"L4");
    EXPECT_TRUE(MarkedRows().empty()) << "L0 stays the marked one";
    Click(IDC_LANGSET_PREV);
    // The same value again does nothing; a new one moves the page again.
    kit.Host().Comm().SetItem(WPARAM_COMM_LANGUAGE, 3);
    EXPECT_EQ(ShownRows().front().second, u"L0");
    kit.Host().Comm().SetItem(WPARAM_COMM_LANGUAGE, 4);
    EXPECT_EQ(ShownRows().front().second, u"L4");
    EXPECT_EQ(MarkedRows(), std::vector<UINT>{}) << "L0 is on page 0";
}

TEST_F(LangChoiceTest, WithoutTheHostsInterfacesThePageShowsWhatItCan) {
    // No language list: the background only, and nothing to choose.
    kit.Host().Processor().Withhold(IID_IKVTLangInfo);
    Open();
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(Visible(Shown(IDC_LANGSET_BACK)));
    EXPECT_FALSE(Visible(Shown(IDC_LANGSET_NEXT)));
    EXPECT_EQ(Requests(u"NotifyPageEvent").size(), 1u);
    kit.Host().Processor().Withhold(IID_IKVTLangInfo, false);

    // No page notice: the list is still shown.
    kit.Host().Processor().Withhold(IID_IKVTPageNotify);
    SetLanguages(u"L0|L1", u"C0|C1", u"L1");
    Open();
    EXPECT_EQ(ShownRows().size(), 2u);
    EXPECT_EQ(Requests(u"NotifyPageEvent").size(), 1u);

    // No communication object: the language is switched, no number sent.
    SubPage()->AddInterfacePointer(nullptr, KVT_IFACE_COMMNEW);
    Click(1884);
    Advance(1000);
    EXPECT_EQ(Requests(u"SetLanguage").back(), u"SetLanguage L0");
    EXPECT_TRUE(Numbers().empty());
}

// ---- The language number list

class LangNumberTest : public LangSetTest {};

TEST_F(LangNumberTest, TheNumbersOfTheChosenLanguageComeFromTheFile) {
    const std::u16string kThree = u"[CountryName]\r\n0=English\r\n1=Deutsch\r\n2=Francais\r\n";
    const struct {
        const char* name;
        std::string bytes;  // "CountryName.lng"
        std::vector<std::pair<long long, long long>> numbers;    // of "deutsch", the host's second language
    } cases[] = {
        {"ThreeEntries", NumberFile(kThree), {{1, 1}}},
        {"EndMarker", NumberFile(kThree + u"[-CountryName-]\r\n"), {{1, 1}}},
        // A key's value is its own, not that of a key ending with it.
        {"KeysBAThenA", NumberFile(u"[CountryName]\r\nBA=English\r\nA=deutsch\r\n"), {{1, 1}}},
        {"ByteOrderMark", NumberFile(u"\uFEFF" + kThree), {{1, 1}}},
        // The last entry's value has no line end: the key stands for the name.
        {"LastWithoutLineEnd", NumberFile(u"[CountryName]\r\n0=English\r\nDeutsch=German"), {{1, 1}}},
        // An entry without "=" joins the next key, whose value is not found.
        {"EntryWithoutEquals", NumberFile(u"[CountryName]\r\n0=Deutsch\r\nDeutsch\r\n1=English\r\n2=Deutsch\r\n"),
         {{0, 0}, {2, 2}}},
        {"NoHeader", NumberFile(u"0=English\r\n1=Deutsch\r\n"), {}},
        {"OddLength", NumberFile(kThree) + "x", {{1, 1}}},
        {"Empty", "", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(kit.WriteFile(u"CountryName.lng", c.bytes)) << c.name;
        SetLanguages(u"English|deutsch|Francais", u"UK|Germany|France", u"English");
        Open();
        kit.Host().Comm().ClearCalls();
        Click(1885);
        Advance(1000);
        EXPECT_EQ(Numbers(), c.numbers) << c.name;
    }
    // A missing file: no numbers.
    std::remove(CKVTPageKit::HostPathOf(u"CountryName.lng").c_str());
    Open();
    kit.Host().Comm().ClearCalls();
    Click(1885);
    Advance(1000);
    EXPECT_TRUE(Numbers().empty());
}

// ---- Flags

class LangFlagTest : public LangSetTest {
protected:
    LangFlagTest() : LangSetTest({u"KVTTestCtrls.dll", u"CoreWidgets.dll", u"ExtraWidgets.dll"}) {}
    static std::vector<int> FlagImages(UINT uFlagID) {
        const TestCtrlRecord* record = TestRecordOf(Shown(uFlagID));
        return record ? record->images : std::vector<int>{-2};
    }
};

TEST_F(LangFlagTest, EachLanguageGetsItsCountrysFlagByNameAndNoneWithoutIt) {
    // The built flag package: UK 0, Germany 1, ... Portugal 6. A country it
    // lacks, and a language the host gave no country, get -1.
    SetLanguages(u"English|Francais|Portugues|Klingon|Extra", u"UK|France|Portugal|Qonos", u"English");
    Open();
    const struct {
        UINT uFlagID;
        std::vector<int> images;
    } cases[] = {{1655, {0, 0}}, {1656, {2, 2}}, {1657, {6, 6}}, {1658, {-1, -1}}, {1659, {-1, -1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(FlagImages(c.uFlagID), c.images) << c.uFlagID;
        EXPECT_EQ(BoxOf(Shown(c.uFlagID)), (Box{0, 0, 0, 0})) << c.uFlagID;
    }
    EXPECT_EQ(Shown(1660), nullptr);
    EXPECT_EQ(ShownRows().size(), 5u) << "every language has its row";
}

}  // namespace
