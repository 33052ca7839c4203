// Broken layouts and language files: what is broken is left out and said in
// the debug output; the rest of the page works.
#include "FrameFixture.h"

namespace {

class BadInputTest : public FrameTest {};

TEST_F(BadInputTest, ControlsWithBadEntriesAreLeftOutAndTheOthersMade) {
    CKVTPageKit::WriteFile(u"TestPage.xml", R"(<Layout>
  <Ctrl id="1" class="KVTNoSuchControl" rect="0,0,10,10"/>
  <Ctrl id="2" class="KVTButton" rect="0,0,ten,10"/>
  <Ctrl id="3" class="KVTButton"/>
  <Ctrl id="4" class="{0BADC0DE-0000-4000-8000-000000000001}" rect="0,0,10,10"/>
  <Ctrl id="5" class="KVTButton" rect="0,0,10,10" images="1,9001"/>
  <Ctrl id="6" class="KVTButton" rect="20,0,10,10"/>
</Layout>)");
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    for (UINT gone : {1u, 2u, 3u, 4u}) EXPECT_EQ(kit.Ctrl(gone), nullptr) << gone;
    EXPECT_NE(kit.Ctrl(5), nullptr);  // made; its missing image is reported
    EXPECT_NE(kit.Ctrl(6), nullptr);
    // The fallback control seen in the damaged-layout test must stay away here: bad entries do not
    // make the whole layout unusable.
    EXPECT_EQ(kit.Ctrl(TESTPAGE_FALLBACK_ID), nullptr);
    EXPECT_TRUE(PlatDebugLogContains(u"line 2: unknown control class \"KVTNoSuchControl\""));
    EXPECT_TRUE(PlatDebugLogContains(u"line 3: rect=\"0,0,ten,10\" is not x,y,width,height"));
    EXPECT_TRUE(PlatDebugLogContains(u"line 4: a control needs id, class and rect"));
    EXPECT_TRUE(PlatDebugLogContains(u"no control library makes class {0BADC0DE-0000-4000-8000-000000000001}"));
    EXPECT_TRUE(PlatDebugLogContains(u"control 5 of page 7777 did not take its images"));
}

// A control library that cannot be loaded, or lacks the factory, is passed
// over for the next: tried once, however many controls are made, and once
// more after the libraries were unloaded.
TEST_F(BadInputTest, AControlLibraryThatCannotServeIsTriedOnceAndPassedOver) {
    kvtframe::SetControlLibraries({u"NoSuchCtrls.dll", u"KVTTestPage.dll", u"KVTTestCtrls.dll"});
    PlatClearDebugLog();
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    auto said = [](const std::u16string& words) {
        const std::vector<std::u16string> log = PlatDebugLog();
        return std::count_if(log.begin(), log.end(),
                             [&](const std::u16string& line) { return line.find(words) != std::u16string::npos; });
    };
    // The log is not cleared between rounds, so the counts add up: one attempt per library gives 1
    // after the first round and 2 after the second, though each round checks three controls.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        for (UINT id : {100u, 101u, 102u}) EXPECT_NE(TestRecordOf(kit.Ctrl(id)), nullptr) << id;
        EXPECT_EQ(said(u"control library NoSuchCtrls.dll cannot be loaded"), round);
        EXPECT_EQ(said(u"control library KVTTestPage.dll has no KVTCreateCtrlEx"), round);
        // The reset unloads the libraries, and making the layout's controls again brings the one
        // further attempt that the next round counts.
        kvtframe::ResetFramework();
        page->CreateXMLCtrls();
    }
}

TEST_F(BadInputTest, ADamagedOrMissingLayoutGivesNoControlAndThePageMakesItsOwn) {
    struct Case {
        const char* name;
        const char* layout;  // null: no file
        const char16_t* said;
    };
    // The cut case holds a complete control 1 and lacks only the closing tag, yet that control
    // must not appear: a damaged layout is refused as a whole, unlike one with bad entries.
    const Case cases[] = {
        {"cut", "<Layout><Ctrl id=\"1\" class=\"KVTButton\" rect=\"0,0,10,10\"/>", u"is damaged at line 1"},
        {"not xml", "\x01\x02garbage", u"is damaged"},
        {"other root", "<Page/>", u"not <Layout>"},
        {"missing", nullptr, u"is missing or cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatClearDebugLog();
        if (c.layout)
            CKVTPageKit::WriteFile(u"TestPage.xml", c.layout);
        else
            DeleteFileW(u"\\Windows\\TestPage.xml");
        CKVTPageKit local({u"KVTTestCtrls.dll"});
        ASSERT_NE(local.Load(u"KVTTestPage.dll"), nullptr);
        EXPECT_EQ(local.Ctrl(1), nullptr);
        EXPECT_NE(local.Ctrl(TESTPAGE_FALLBACK_ID), nullptr);
        EXPECT_TRUE(PlatDebugLogContains(c.said));
        // Checked in both directions: a damaged file must not be reported as missing, nor a
        // missing one go unreported.
        EXPECT_EQ(PlatDebugLogContains(u"TestPage.xml is missing or cannot be read"), c.layout == nullptr);
        local.Host().ClosePage(TESTPAGE_ID);
    }
}

TEST_F(BadInputTest, ALanguageFileKeepsItsGoodLinesAndReportsTheRest) {
    std::u16string text = u"\xFEFF";  // a byte-order mark is skipped
    text += u"; comment\r\n0=First\r\nnot a line\r\n1=Two\\nlines\\\\\r\n1=Again\r\n-2=Negative\r\n3=Last";
    CKVTPageKit::WriteLanguage(u"TestPage.lng", text);
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLanguageFileText(nullptr, 0), u"First");
    // The file spells this with a backslash and n, then a doubled backslash, which come back as a
    // line feed and one backslash. The later "Again" does not replace it.
    EXPECT_EQ(page->GetLanguageFileText(nullptr, 1), u"Two\nlines\\");
    EXPECT_EQ(page->GetLanguageFileText(nullptr, 3), u"Last");
    EXPECT_EQ(page->GetLanguageFileText(nullptr, 2), u"");
    EXPECT_TRUE(PlatDebugLogContains(u"line 3 is not \"number=text\""));
    EXPECT_TRUE(PlatDebugLogContains(u"line 5 repeats text 1"));
    EXPECT_TRUE(PlatDebugLogContains(u"line 6 is not \"number=text\""));
    EXPECT_TRUE(PlatDebugLogContains(u"has no text 2"));
}

TEST_F(BadInputTest, ATextStaysItsOwnWhileMoreAreRead) {
    CKVTPageKit::WriteLanguage(u"TestPage.lng", u"0=First\r\n1=A second, longer text");
    CKVTPageKit::WriteLanguage(u"Other.lng", u"0=Elsewhere");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    // Held as a caller holds what it was handed, while the page reads on.
    const std::u16string& first = page->GetLanguageFileText(nullptr, 0);
    // Another file, a second text and a lookup that fails all come between taking the first text
    // and comparing it; one buffer reused for the answers would show as a changed text.
    const std::u16string& other = page->GetLanguageFileText(u"Other.lng", 0);
    const std::u16string& second = page->GetLanguageFileText(nullptr, 1);
    EXPECT_EQ(page->GetLanguageFileText(nullptr, 7), u"");
    EXPECT_EQ(first, u"First");
    EXPECT_EQ(other, u"Elsewhere");
    EXPECT_EQ(second, u"A second, longer text");
    // Two texts passed on in one expression.
    EXPECT_EQ(PlatFormat(u"%s|%s", page->GetLanguageFileText(nullptr, 0).c_str(),
                         page->GetLanguageFileText(u"Other.lng", 0).c_str()),
              u"First|Elsewhere");
}

TEST_F(BadInputTest, ATextOfAMissingFileOrNumberIsEmptyAndReported) {
    CKVTPageKit::WriteLanguage(u"TestPage.lng", u"0=First\r\n1=Second");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        LPCWSTR file;
        int index;
        const char16_t* text;
        const char16_t* said;  // null: nothing reported
    };
    const Case cases[] = {
        {"the page's own", nullptr, 1, u"Second", nullptr},
        {"the page's own by name", u"TestPage.lng", 0, u"First", nullptr},
        {"the name in other letter case", u"testpage.LNG", 1, u"Second", nullptr},
        {"a missing number", nullptr, 2, u"", u"has no text 2"},
        {"a negative number", nullptr, -1, u"", u"has no text -1"},
        {"a missing file", u"Missing.lng", 0, u"", u"Missing.lng cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a report left by an earlier case could satisfy the check of a later one.
        PlatClearDebugLog();
        EXPECT_EQ(page->GetLanguageFileText(c.file, c.index), c.text);
        if (c.said) { EXPECT_TRUE(PlatDebugLogContains(c.said)); }
    }
    // A page that names no language file of its own.
    PlatClearDebugLog();
    // A page made directly has been given no file name, so a null file leaves nothing to look in,
    // which has a report of its own.
    EXPECT_EQ(CKVTPage().GetLanguageFileText(nullptr, 0), u"");
    EXPECT_TRUE(PlatDebugLogContains(u"no language file named for text 0"));
}

TEST_F(BadInputTest, AnOddSizedLanguageFileDropsItsLastByte) {
    // The length is given because the string holds zero bytes, and a plain literal would end at
    // the first. Nine bytes make four 16-bit units, 0=OK, and the lone ! left over is dropped.
    CKVTPageKit::WriteFile(u"Odd.lng", std::string("0\0=\0O\0K\0!", 9));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLanguageFileText(u"Odd.lng", 0), u"OK");
    EXPECT_TRUE(PlatDebugLogContains(u"odd byte count"));
}

TEST_F(BadInputTest, AMissingLanguageFileLeavesTextsAsTheyAre) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    // False tells the caller that nothing was set; the control keeps the text it had instead of
    // going blank.
    EXPECT_FALSE(page->SetCtrlText(u"Missing.lng", 101, 0));
    EXPECT_EQ(kit.Text(101), u"Screen saver");
    EXPECT_TRUE(PlatDebugLogContains(u"Missing.lng cannot be read"));
    EXPECT_FALSE(page->SetCtrlText(nullptr, 4242, 0));  // no such control
}

}  // namespace
