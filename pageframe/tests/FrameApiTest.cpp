// The framework's operations as pages and the host use them: key tables,
// head-page operations, the drawing list, drawing, touches and focus, layout
// descriptions and the layout loader, control creation forms.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "CtrlData.h"
#include "KVTHeadRecorder.h"
#include "plat/File.h"
#include "plat/Gdi.h"

namespace {

class FrameApiTest : public FrameTest {
protected:
    // Whether the screen pixel is mostly the given channel (0 red, 1 green,
    // 2 blue), or black for -1.
    bool ScreenIs(int x, int y, int channel) {
        kit.Host().Pump();
        COLORREF c = GetPixel(kit.Host().Screen().Dc(), x, y);
        BYTE v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        for (int i = 0; i < 3; ++i)
            if ((i == channel) != (v[i] > 200) || (i != channel && v[i] > 40)) return false;
        return true;
    }
};

TEST_F(FrameApiTest, OneKeyTableServesEveryPageObjectWithTheSamePageId) {
    CKVTPage root, sub, other;
    root.m_uPageID = sub.m_uPageID = 5;
    other.m_uPageID = 6;
    sub.SetPageCtrlKeyID(10, 33, true);
    bool comm = false;
    EXPECT_EQ(root.GetPageCtrlKeyID(10, comm), 33u);
    EXPECT_TRUE(comm);
    EXPECT_EQ(other.GetPageCtrlKeyID(10, comm), 0u);
    EXPECT_FALSE(comm);
    root.SetPageCtrlKeyID(10, 34, false);
    EXPECT_EQ(sub.GetPageCtrlKeyID(10, comm), 34u);
    EXPECT_FALSE(comm);
    root.SetPageCtrlKeyID(10, 0, true);
    EXPECT_EQ(sub.GetPageCtrlKeyID(10), 0u);
}

TEST_F(FrameApiTest, HeadPageOperationsGoToTheHeadPageOnly) {
    auto head = std::make_unique<CHeadRecorder>();
    CKVTPage page;
    page.AddInterfacePointer(head.get(), KVT_IFACE_HEADPAGE);
    EXPECT_TRUE(page.SetTitleText(u"Title.lng", 3));
    EXPECT_TRUE(page.SetTitleText(u"Radio"));
    EXPECT_TRUE(page.SetHeadPageDisplayMode(7));
    EXPECT_TRUE(page.InsertIcon(nullptr, -1));
    EXPECT_TRUE(page.RemoveIcon(nullptr));
    EXPECT_TRUE(page.HeadPageAutoMove());
    EXPECT_EQ(head->calls, (std::vector<std::string>{"Title.lng 3", "text 'Radio'", "mode 7", "insert -1", "remove",
                                                     "move"}));

    CKVTPage lonely;  // its own head page: nothing to hand to
    lonely.AddInterfacePointer(&lonely, KVT_IFACE_HEADPAGE);
    EXPECT_FALSE(lonely.SetTitleText(u"x"));
    head.reset();  // a head page that is gone is not called
    EXPECT_FALSE(page.SetTitleText(u"Radio"));
}

TEST_F(FrameApiTest, ShownControlsAreDrawnInOrderAndTheDrawingListDecides) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ScreenIs(50, 40, 2));    // button 100: blue
    EXPECT_TRUE(ScreenIs(400, 130, 1));  // label 101: green
    EXPECT_TRUE(ScreenIs(700, 400, -1));

    IKVTCtrlBase* button = kit.Ctrl(100);
    page->m_pICtrlManager->RemoveCtrl(button);
    EXPECT_TRUE(ScreenIs(50, 40, -1));
    kit.Touch(50, 40);
    EXPECT_TRUE(kit.KeyCalls().empty());
    page->m_pICtrlManager->AddCtrl(button);
    EXPECT_TRUE(ScreenIs(50, 40, 2));
    kit.Touch(50, 40);
    EXPECT_EQ(kit.KeyCalls().size(), 2u);
    EXPECT_EQ(page->m_pICtrlManager->AddCtrl(nullptr), E_INVALIDARG);

    page->ShowPage(FALSE);
    EXPECT_TRUE(ScreenIs(50, 40, -1));
}

// Controls made after others went are new in every way: listed, drawn,
// touched and found by their ids, whatever became of those before them.
TEST_F(FrameApiTest, ControlsMadeAfterOthersWentStartAfresh) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    page->m_pICtrlManager->RemoveCtrl(kit.Ctrl(100));
    ASSERT_TRUE(page->SetCtrlAboveLayers(101, TRUE));
    kit.Touch(400, 130);  // the label takes the focus
    EXPECT_TRUE(page->DeleteAllCtrl());
    for (UINT id : {100u, 101u, 102u}) EXPECT_EQ(kit.Ctrl(id), nullptr) << id;
    EXPECT_TRUE(ScreenIs(50, 40, -1));
    EXPECT_TRUE(ScreenIs(400, 130, -1));

    EXPECT_TRUE(page->CreateXMLCtrls());
    EXPECT_TRUE(ScreenIs(50, 40, 2));
    EXPECT_TRUE(ScreenIs(400, 130, 1));
    kit.Touch(50, 40);
    EXPECT_EQ(kit.KeyCalls().size(), 2u);
    EXPECT_TRUE(page->DeleteCtrl(101));
    EXPECT_EQ(kit.Ctrl(101), nullptr);
    EXPECT_TRUE(ScreenIs(400, 130, -1));
    ASSERT_NE(kit.Ctrl(100), nullptr);
    ASSERT_NE(kit.Ctrl(102), nullptr);
    EXPECT_EQ(kit.Ctrl(100)->GetDlgCtrlID(), 100u);
}

TEST_F(FrameApiTest, TheTopmostEnabledControlTakesThePressAndKeepsTheFocus) {
    CKVTPageKit::WriteFile(u"TestPage.xml", R"(<Layout>
  <Ctrl id="200" class="KVTButton" rect="0,0,100,100"><Key id="1" comm="1"/></Ctrl>
  <Ctrl id="201" class="KVTButton" rect="50,50,100,100"><Key id="2" comm="1"/></Ctrl>
</Layout>)");
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    kit.Touch(75, 75);
    kit.Ctrl(201)->EnableWindow(FALSE);
    kit.Touch(75, 75);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {2}}, {"OnKeyUp", {2}}, {"OnKeyDown", {1}},
                                                      {"OnKeyUp", {1}}}));
    std::vector<std::string> calls = Calls(201);
    EXPECT_EQ(calls.back(), "OnKillFocus");  // 200 took the focus from it
    kit.Host().Key(VK_RETURN);
    EXPECT_EQ(Calls(200).back(), "OnKeyInput 13");
}

// visible="0": the control is made hidden (its key still bound), and takes
// no touch until the page shows it; "1" or no attribute: shown.
TEST_F(FrameApiTest, AControlOfTheLayoutMayStartHidden) {
    CKVTPageKit::WriteFile(u"TestPage.xml", R"(<Layout>
  <Ctrl id="200" class="KVTButton" rect="0,0,100,100" visible="0"><Key id="1" comm="1"/></Ctrl>
  <Ctrl id="201" class="KVTButton" rect="200,0,100,100" visible="1"/>
  <Ctrl id="202" class="KVTButton" rect="400,0,100,100"/>
</Layout>)");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(kit.Visible(200));
    EXPECT_TRUE(kit.Visible(201));
    EXPECT_TRUE(kit.Visible(202));
    kit.Touch(50, 50);
    EXPECT_TRUE(kit.KeyCalls().empty());
    kit.Ctrl(200)->ShowWindow(5);
    kit.Touch(50, 50);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {1}}, {"OnKeyUp", {1}}}));
    stCtrlData data;
    ASSERT_TRUE(page->GetCtrlXmlData(nullptr, 200, data));
    ASSERT_EQ(data.byMsgNum, 2);
    EXPECT_EQ(data.pCtrlMsg[0].uMsg, KVT_CTRLMSG_HIDDEN);
}

// page="id": one layout serves several pages, and a control naming a page
// is made only for that page; one without it for every page. Pages of both
// record layouts (7777 aligned, 7778 packed) read the same file.
TEST_F(FrameApiTest, AControlNamingAPageIsMadeOnlyForThatPage) {
    CKVTPageKit::WriteFile(u"TestPage.xml", R"(<Layout>
  <Ctrl id="200" class="KVTButton" rect="0,0,100,100" page="7777"><Key id="1" comm="1"/></Ctrl>
  <Ctrl id="201" class="KVTButton" rect="0,0,100,100" page="7778"><Key id="2" comm="1"/></Ctrl>
  <Ctrl id="202" class="KVTButton" rect="200,0,100,100"/>
  <Ctrl id="203" class="KVTButton" rect="400,0,100,100" page="x"/>
</Layout>)");
    const struct {
        const char16_t* plugin;
        UINT own, other;
    } cases[] = {{u"KVTTestPage.dll", 200, 201}, {u"KVTTestPackedPage.dll", 201, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.plugin));
        CKVTPageKit local({u"KVTTestCtrls.dll"});
        CKVTPage* page = local.Load(c.plugin);
        ASSERT_NE(page, nullptr);
        EXPECT_NE(page->GetCtrl(c.own), nullptr);
        EXPECT_EQ(page->GetCtrl(c.other), nullptr);
        EXPECT_NE(page->GetCtrl(202), nullptr);
        EXPECT_EQ(page->GetCtrl(203), nullptr);  // a page that is no number: left out
        EXPECT_EQ(page->GetPageCtrlKeyID(c.other), 0u);  // nor is its key bound
        local.Host().ClosePage(page->m_uPageID);
    }
}

TEST_F(FrameApiTest, APageThatKeepsATouchHidesItFromThePagesBeneath) {
    class Blocker : public CKVTPage {
        BOOL OnLButtonDown(UINT, POINT) override { return FALSE; }
    } blocker;
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    POINT pt{50, 40};
    EXPECT_EQ(kvtframe::TouchDown({&blocker, page}, 0, pt), &blocker);
    kvtframe::TouchUp(0, pt);
    EXPECT_TRUE(kit.KeyCalls().empty());
    CKVTPage passing;  // the framework's own lets the touch through
    EXPECT_EQ(kvtframe::TouchDown({&passing, page}, 0, pt), page);
    kvtframe::TouchUp(0, pt);
    EXPECT_EQ(kit.KeyCalls().size(), 2u);
}

// A page that saw a press sees its release, also when no layer took the touch.
TEST_F(FrameApiTest, ATouchNoLayerTakesStaysWithTheLowestPage) {
    class Recorder : public CKVTPage {
    public:
        BOOL OnLButtonDown(UINT, POINT) override { return Note("down"); }
        BOOL OnMouseMove(UINT, POINT) override { return Note("move"); }
        BOOL OnLButtonUp(UINT, POINT) override { return Note("up"); }
        std::vector<std::string> notes;

    private:
        BOOL Note(const char* what) {
            notes.push_back(what);
            return TRUE;
        }
    } upper, lower;
    upper.m_uPageID = 255;
    POINT pt{400, 400};
    EXPECT_EQ(kvtframe::TouchDown({&upper, &lower}, 0, pt), nullptr);
    kvtframe::TouchMove(0, pt);
    kvtframe::TouchUp(0, pt);
    EXPECT_EQ(upper.notes, std::vector<std::string>{"down"});
    EXPECT_EQ(lower.notes, (std::vector<std::string>{"down", "move", "up"}));
}

TEST_F(FrameApiTest, LayoutDescriptionsAreCopiedOut) {
    CKVTPageKit::WriteFile(u"Other.xml", R"(<Layout skin="Other.KSkin">
  <Ctrl id="0x20" class="KVTButton" rect="10,20,100,50" textrect="1,2,3,4" colors="0x10,16"
        images="1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22" texts="7,8">
    <Font face="Tahoma" height="-24" weight="700" charset="1" quality="5"/>
    <Key id="70" comm="1"/>
    <Msg cmd="0x203" wparam="1" lparam="-1"/>
  </Ctrl>
  <Ctrl id="0x21" class="CKVTLable" rect="0,0,5,5"/>
  <Ctrl id="0x22" class="KVTButton" rect="0,0,5,5" skin="" language="Other.lng"/>
</Layout>)");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    stCtrlData data;
    ASSERT_TRUE(page->GetCtrlXmlData(u"Other.xml", 32, data));
    EXPECT_EQ(data.uCtrlID, 32u);
    EXPECT_EQ(data.clsidCtrl, CLSID_KVTButton);
    EXPECT_EQ(std::u16string(data.szSkinFile), u"Other.KSkin");
    EXPECT_EQ(data.szLngFile, nullptr);
    EXPECT_EQ(data.byImageNum, 20);
    EXPECT_EQ(std::u16string(data.szImageID[19]), u"20");
    EXPECT_EQ(data.rcCtrl.left, 10);
    EXPECT_EQ(data.rcCtrl.bottom, 70);
    EXPECT_EQ(data.rcText.right, 4);
    ASSERT_EQ(data.byColorNum, 2);
    EXPECT_EQ(data.pTextColor[1], 16u);
    EXPECT_EQ(data.lfFont.lfHeight, -24);
    EXPECT_EQ(data.lfFont.lfWeight, 700);
    EXPECT_EQ(std::u16string(data.lfFont.lfFaceName), u"Tahoma");
    ASSERT_EQ(data.byTextNum, 2);
    EXPECT_EQ(data.pTextIndex[0], 7);
    ASSERT_EQ(data.byMsgNum, 2);
    EXPECT_EQ(data.pCtrlMsg[0].uMsg, 0xFFFEu);
    EXPECT_EQ(data.pCtrlMsg[0].wParam, 70u);
    EXPECT_EQ(data.pCtrlMsg[0].lParam, 1);
    EXPECT_EQ(data.pCtrlMsg[1].uMsg, 0x203u);
    EXPECT_EQ(data.pCtrlMsg[1].lParam, -1);
    // The controls after it have nothing of it.
    for (UINT id : {0x21u, 0x22u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(page->GetCtrlXmlData(u"Other.xml", id, data));
        EXPECT_EQ(data.clsidCtrl, id == 0x21 ? CLSID_KVTLable : CLSID_KVTButton);
        EXPECT_EQ(data.byImageNum + data.byColorNum + data.byTextNum + data.byMsgNum, 0);
        EXPECT_EQ(data.rcText.right, 0);
        EXPECT_EQ(data.lfFont.lfHeight, 0);
        EXPECT_EQ(data.lfFont.lfFaceName[0], 0);
    }
    EXPECT_EQ(data.szSkinFile, nullptr);  // an empty skin of its own
    EXPECT_EQ(std::u16string(data.szLngFile), u"Other.lng");
    ASSERT_TRUE(page->GetCtrlXmlData(u"Other.xml", 0x21, data));
    EXPECT_EQ(std::u16string(data.szSkinFile), u"Other.KSkin");
    EXPECT_EQ(data.szLngFile, nullptr);
    // Filled again: the record's former contents are released first.
    ASSERT_TRUE(page->GetCtrlXmlData(nullptr, 100, data));
    EXPECT_EQ(data.rcCtrl.right, 110);
    EXPECT_FALSE(page->GetCtrlXmlData(nullptr, 12345, data));
    EXPECT_FALSE(page->GetCtrlXmlData(u"Nothing.xml", 100, data));
}

// Many controls of varied sizes, some left out after their lists were read:
// each record keeps exactly its own names, image ids, colours, text indexes
// and commands, whatever the controls before and after it hold.
TEST_F(FrameApiTest, EveryRecordOfALongLayoutHoldsOnlyItsOwnParts) {
    struct Want {
        UINT id;
        bool made;
        std::u16string skin, language;
        std::vector<std::u16string> images;
        std::vector<COLORREF> colors;
        std::vector<int> texts;
        std::vector<UINT> msgs;  // the commands' uMsg
    };
    std::vector<Want> wants;
    std::string xml = "<Layout skin=\"Main.KSkin\" language=\"Main.lng\">\n";
    for (UINT i = 0; i < 90; ++i) {
        Want w{0x100 + i, i % 7 != 3, u"Main.KSkin", u"Main.lng", {}, {}, {}, {}};
        std::string ctrl = "<Ctrl id=\"" + std::to_string(w.id) + "\" class=\"KVTButton\" rect=\"0,0,9,9\"";
        if (i % 4 == 1) {
            w.skin = u"Own" + PlatFromUtf8(std::to_string(i)) + u".KSkin";
            ctrl += " skin=\"" + PlatToUtf8(w.skin) + "\"";
        }
        if (i % 5 == 2) {
            w.language.clear();
            ctrl += " language=\"\"";
        }
        std::string images, colors, texts;
        for (UINT k = 0; k < i % 23; ++k) {  // 20 at most are kept; odd ones in hexadecimal
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", i + k);
            images += (k ? "," : "") + (k % 2 ? std::string(hex) : std::to_string(i + k));
            if (k < KVT_CTRL_IMAGE_MAX) w.images.push_back(PlatFromUtf8(std::to_string(i + k)));
        }
        for (UINT k = 0; k < i % 6; ++k) {
            colors += (k ? "," : "") + std::to_string(i * 1000 + k);
            w.colors.push_back(i * 1000 + k);
        }
        for (UINT k = 0; k < i % 3; ++k) {
            texts += (k ? "," : "") + std::to_string(i + 50 * k);
            w.texts.push_back(static_cast<int>(i + 50 * k));
        }
        if (!images.empty()) ctrl += " images=\"" + images + "\"";
        if (!colors.empty()) ctrl += " colors=\"" + colors + "\"";
        if (!texts.empty()) ctrl += " texts=\"" + texts + "\"";
        ctrl += ">";
        for (UINT k = 0; k < i % 4; ++k) {
            ctrl += "<Msg cmd=\"" + std::to_string(0x400 + i + k) + "\"/>";
            w.msgs.push_back(0x400 + i + k);
        }
        if (!w.made) ctrl += "<Key comm=\"1\"/>";  // no id: the control is left out
        xml += ctrl + "</Ctrl>\n";
        wants.push_back(w);
    }
    CKVTPageKit::WriteFile(u"Long.xml", xml + "</Layout>\n");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    for (const Want& w : wants) {
        SCOPED_TRACE(w.id);
        stCtrlData data;
        ASSERT_EQ(page->GetCtrlXmlData(u"Long.xml", w.id, data) != FALSE, w.made);
        if (!w.made) continue;
        EXPECT_EQ(std::u16string(data.szSkinFile), w.skin);
        EXPECT_EQ(data.szLngFile ? std::u16string(data.szLngFile) : std::u16string(), w.language);
        ASSERT_EQ(data.byImageNum, w.images.size());
        for (size_t k = 0; k < w.images.size(); ++k) EXPECT_EQ(std::u16string(data.szImageID[k]), w.images[k]);
        EXPECT_EQ(std::vector<COLORREF>(data.pTextColor, data.pTextColor + data.byColorNum), w.colors);
        EXPECT_EQ(std::vector<int>(data.pTextIndex, data.pTextIndex + data.byTextNum), w.texts);
        std::vector<UINT> msgs;
        for (int k = 0; k < data.byMsgNum; ++k) msgs.push_back(data.pCtrlMsg[k].uMsg);
        EXPECT_EQ(msgs, w.msgs);
    }
}

// Numbers are decimal or 0x hexadecimal (either case), signed, blanks around
// them; a list is comma-separated and a blank one lists none. Anything else
// leaves the control out.
TEST_F(FrameApiTest, LayoutNumbersAndListsAreReadStrictly) {
    struct Case {
        const char* colors;
        bool made;
        std::vector<COLORREF> values;
    } cases[] = {
        {"7", true, {7}},
        {" 0x1f , 0XAB\t", true, {0x1F, 0xAB}},
        {"+5,-1", true, {5, 0xFFFFFFFF}},
        {"0xFFFFFFFF,4294967295,0", true, {0xFFFFFFFF, 0xFFFFFFFF, 0}},
        {"007,0x00a", true, {7, 10}},
        {"", true, {}},
        {" \t ", true, {}},
        {"0x100000000", false, {}},
        {"4294967296", false, {}},
        {"1,", false, {}},
        {",1", false, {}},
        {"1,,2", false, {}},
        {"1 2", false, {}},
        {"0x", false, {}},
        {"1a", false, {}},
        {"0xG", false, {}},
        {"- 1", false, {}},
        {"00x1", false, {}},
        {"1;2", false, {}},
    };
    std::string xml = "<Layout>\n";
    UINT id = 1;
    for (const Case& c : cases)
        xml += "<Ctrl id=\"" + std::to_string(id++) + "\" class=\"KVTButton\" rect=\"0,0,9,9\" colors=\"" + c.colors +
               "\"/>\n";
    CKVTPageKit::WriteFile(u"Numbers.xml", xml + "</Layout>\n");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colors);
        stCtrlData data;
        ASSERT_EQ(page->GetCtrlXmlData(u"Numbers.xml", id++, data) != FALSE, c.made);
        if (c.made) {
            EXPECT_EQ(std::vector<COLORREF>(data.pTextColor, data.pTextColor + data.byColorNum), c.values);
        }
    }
    EXPECT_TRUE(PlatDebugLogContains(u"line 9: attribute colors=\"0x100000000\" is not a list of numbers"));
}

// A layout or language file rewritten is read again at the next load, longer,
// shorter or of the same size with only a later time.
TEST_F(FrameApiTest, LayoutAndLanguageFilesChangedOnDiskAreReadAgain) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(kit.Ctrl(100), nullptr);
    struct Case {
        const char* name;
        int first, count;  // control ids
        const char16_t* texts;
        const char16_t* text;  // of text 1
    } cases[] = {
        {"longer", 11, 12, u"0=Zero\r\n1=One, a longer text than before\r\n", u"One, a longer text than before"},
        {"shorter", 31, 1, u"1=Uno\r\n", u"Uno"},
        {"same size, later time", 41, 1, u"1=Une\r\n", u"Une"},
        {"longer than any before", 1000, 600, u"1=x", u"x"},
    };
    auto later = std::filesystem::file_time_type::clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string xml = "<Layout language=\"TestPage.lng\">";
        for (int id = c.first; id < c.first + c.count; ++id)
            xml += "<Ctrl id=\"" + std::to_string(id) + "\" class=\"CKVTLable\" rect=\"0,0,9,9\" texts=\"1\"/>";
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", xml + "</Layout>"));
        ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TestPage.lng", c.texts));
        later += std::chrono::seconds(1);  // later than the last read even within the clock's step
        for (const char16_t* name : {u"TestPage.xml", u"TestPage.lng"})
            std::filesystem::last_write_time(CKVTPageKit::HostPathOf(name), later);
        page->DeleteAllCtrl();
        page->CreateXMLCtrls();
        page->InitLanguage();
        EXPECT_EQ(kit.Ctrl(100), nullptr);
        for (int id = c.first; id < c.first + c.count; ++id) {
            ASSERT_NE(kit.Ctrl(id), nullptr) << id;
            ASSERT_EQ(kit.Text(id), c.text) << id;
        }
    }
}

// Each layout control takes its text from the language file it names, the
// layout's, or the page's own for an empty name; a control made again by
// a later entry of its id takes the later entry's text, once, after the
// controls before it.
TEST_F(FrameApiTest, EachLayoutTextComesFromTheLanguageFileItsControlNames) {
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TestPage.lng", u"1=Own one\r\n2=Own two\r\n"));
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"Layout.lng", u"1=Layout one\r\n2=Layout two\r\n"));
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"Other Texts.lng", u"1=Other one\r\n2=Other two\r\n"));
    struct Entry {
        int id;
        const char* language;  // null: the layout's
        int text;
        const char16_t* shown;  // null: made again later
    } entries[] = {
        {11, nullptr, 1, u"Layout one"},       {12, "Other Texts.lng", 2, u"Other two"},
        {13, "", 1, u"Own one"},               {14, "Other Texts.lng", 1, nullptr},
        {15, "TestPage.lng", 2, u"Own two"},   {16, nullptr, 2, u"Layout two"},
        {14, "", 2, u"Own two"},               {17, "Other Texts.lng", 1, u"Other one"},
    };
    std::string xml = "<Layout language=\"Layout.lng\">";
    for (const Entry& e : entries) {
        xml += "<Ctrl id=\"" + std::to_string(e.id) + "\" class=\"CKVTLable\" rect=\"0,0,9,9\" texts=\"" +
               std::to_string(e.text) + "\"";
        if (e.language) xml += " language=\"" + std::string(e.language) + "\"";
        xml += "/>";
    }
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", xml + "</Layout>"));
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    for (int round = 0; round < 2; ++round) {  // the second with every control made anew
        SCOPED_TRACE(round);
        if (round == 1) {
            page->DeleteAllCtrl();
            page->CreateXMLCtrls();
            page->InitLanguage();
        }
        for (const Entry& e : entries) {
            SCOPED_TRACE(e.id);
            if (!e.shown) continue;
            EXPECT_EQ(kit.Text(e.id), e.shown);
            const std::vector<std::string> calls = Calls(e.id);
            // InitPage's and the host's InitLanguage; then the one after the new controls
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetWindowText " + PlatToUtf8(e.shown)), 2 - round);
        }
    }
}

// A record's image ids are read from their texts as _wtoi reads them,
// whatever the texts hold.
TEST_F(FrameApiTest, ImageIdsAreReadFromTheirTextsAsWtoiReadsThem) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    const std::u16string texts[] = {u"7",   u"0",      u"-3",        u" 12",        u"12abc",      u"",
                                    u"+5",  u"x9",     u"123456789", u"1234567890", u"4294967301", u"00042"};
    stCtrlData record;
    record.uCtrlID = 600;
    record.clsidCtrl = CLSID_KVTButton;
    record.rcCtrl = RECT{0, 0, 10, 10};
    std::string want = "LoadImage";
    for (const std::u16string& text : texts) {
        WCHAR* copy = new WCHAR[text.size() + 1];
        std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
        record.szImageID[record.byImageNum++] = copy;
        want += " " + std::to_string(_wtoi(text.c_str()));
    }
    ASSERT_NE(page->CreateCtrlFromXml(record), nullptr);
    const std::vector<std::string> calls = Calls(600);
    EXPECT_NE(std::find(calls.begin(), calls.end(), want), calls.end()) << want;
}

// In a file check scope (the host opening a page) a language or layout
// file is looked at once, however often it is asked for; a rewrite is seen
// in the next scope, and outside any.
TEST_F(FrameApiTest, FilesAreLookedAtOnceInAFileCheckScope) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    auto later = std::filesystem::file_time_type::clock::now();
    auto rewrite = [&](int id, const char16_t* texts) {
        ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", "<Layout language=\"TestPage.lng\"><Ctrl id=\"" +
                                                                  std::to_string(id) +
                                                                  "\" class=\"CKVTLable\" rect=\"0,0,9,9\" texts=\"1\"/></Layout>"));
        ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"TestPage.lng", texts));
        later += std::chrono::seconds(1);
        for (const char16_t* name : {u"TestPage.xml", u"TestPage.lng"})
            std::filesystem::last_write_time(CKVTPageKit::HostPathOf(name), later);
    };
    auto load = [&] {
        page->DeleteAllCtrl();
        page->CreateXMLCtrls();
        page->InitLanguage();
    };
    rewrite(11, u"1=Old\r\n");
    {
        plat::FileCheckScope scope;
        load();
        EXPECT_EQ(kit.Text(11), u"Old");
        rewrite(12, u"1=New, a longer text\r\n");
        load();
        EXPECT_EQ(kit.Text(11), u"Old");
        EXPECT_EQ(kit.Ctrl(12), nullptr);
    }
    load();
    EXPECT_EQ(kit.Ctrl(11), nullptr);
    EXPECT_EQ(kit.Text(12), u"New, a longer text");
    rewrite(13, u"1=Third\r\n");
    plat::FileCheckScope next;
    load();
    EXPECT_EQ(kit.Text(13), u"Third");
}

// A language text asked for again in the same file check scope comes from
// the file as it was read there, until the framework forgets its files.
TEST_F(FrameApiTest, ALanguageTextInAFileCheckScopeIsReadAgainAfterAReset) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"Scoped.lng", u"1=Old\r\n"));
    plat::FileCheckScope scope;
    EXPECT_EQ(page->GetLanguageFileText(u"Scoped.lng", 1), u"Old");
    ASSERT_TRUE(CKVTPageKit::WriteLanguage(u"Scoped.lng", u"1=New, a longer text\r\n"));
    EXPECT_EQ(page->GetLanguageFileText(u"Scoped.lng", 1), u"Old");
    kvtframe::ResetFramework();
    EXPECT_EQ(page->GetLanguageFileText(u"Scoped.lng", 1), u"New, a longer text");
}

// In a file check scope, files whose names begin alike stay apart, however
// often and in whatever order they are asked for.
TEST_F(FrameApiTest, FilesOfNamesBeginningAlikeStayApartInAFileCheckScope) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    const char16_t* names[] = {u"Pre.lng", u"Pre.lng2", u"Pre.ln", u"pre.lng2x"};
    for (const char16_t* name : names)
        ASSERT_TRUE(CKVTPageKit::WriteLanguage(name, u"1=" + std::u16string(name) + u"\r\n"));
    auto layoutOf = [](int left) {
        return "<Layout><Ctrl id=\"5\" class=\"CKVTLable\" rect=\"" + std::to_string(left) + ",0,3,4\"/></Layout>";
    };
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"Pre.xml", layoutOf(1)));
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"Pre.xml2", layoutOf(2)));
    auto left = [&](const char16_t* name) {
        stCtrlData data;
        return page->GetCtrlXmlData(name, 5, data) ? data.rcCtrl.left : -1;
    };
    plat::FileCheckScope scope;
    for (int round = 0; round < 2; ++round) {
        for (const char16_t* name : names) EXPECT_EQ(page->GetLanguageFileText(name, 1), name);
        for (auto it = std::rbegin(names); it != std::rend(names); ++it)
            EXPECT_EQ(page->GetLanguageFileText(*it, 1), *it);
        EXPECT_EQ(left(u"Pre.xml2"), 2);
        EXPECT_EQ(left(u"Pre.xml"), 1);
        EXPECT_EQ(left(u"Pre.xml2"), 2);
    }
}

// So does a layout asked for again and again in one scope (a page asking
// for one control's description after another).
TEST_F(FrameApiTest, ALayoutInAFileCheckScopeIsReadAgainAfterAReset) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    auto write = [](const char* rect) {
        return CKVTPageKit::WriteFile(u"Scoped.xml", std::string("<Layout><Ctrl id=\"5\" class=\"CKVTLable\" rect=\"") +
                                                          rect + "\"/></Layout>");
    };
    auto left = [&] {
        stCtrlData data;
        return page->GetCtrlXmlData(u"Scoped.xml", 5, data) ? data.rcCtrl.left : -1;
    };
    ASSERT_TRUE(write("1,2,3,4"));
    plat::FileCheckScope scope;
    EXPECT_EQ(left(), 1);
    ASSERT_TRUE(write("10,2,3,4"));
    EXPECT_EQ(left(), 1);
    kvtframe::ResetFramework();
    EXPECT_EQ(left(), 10);
}

// A layout that is not there is reported each time it is asked for, in a
// file check scope as there it stays missing; made by another program, it is
// found at the next scope.
TEST_F(FrameApiTest, AMissingLayoutIsReportedUntilMadeAndFoundAtTheNextScope) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    auto left = [&] {
        stCtrlData data;
        return page->GetCtrlXmlData(u"Later.xml", 5, data) ? data.rcCtrl.left : -1;
    };
    auto reported = [] {
        const std::vector<std::u16string> log = PlatDebugLog();
        return std::count_if(log.begin(), log.end(), [](const std::u16string& line) {
            return line.find(u"Later.xml is missing or cannot be read") != std::u16string::npos;
        });
    };
    PlatClearDebugLog();
    {
        plat::FileCheckScope scope;
        EXPECT_EQ(left(), -1);
        EXPECT_EQ(left(), -1);
        EXPECT_EQ(reported(), 2);
        std::ofstream(CKVTPageKit::HostPathOf(u"Later.xml"))
            << "<Layout><Ctrl id=\"5\" class=\"CKVTLable\" rect=\"7,0,3,4\"/></Layout>";
        EXPECT_EQ(left(), -1);
        EXPECT_EQ(reported(), 3);
    }
    plat::FileCheckScope next;
    EXPECT_EQ(left(), 7);
    EXPECT_EQ(reported(), 3);
}

// A control made on a shown page comes on the screen and one deleted goes,
// each with its area redrawn; a hidden page's window was redrawn whole as
// the page was hidden, and its controls come and go unseen.
TEST_F(FrameApiTest, AControlMadeOrDeletedComesOnOrLeavesTheScreen) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ScreenIs(50, 40, 2));  // button 100: blue
    const RECT rc{300, 300, 340, 340};
    ASSERT_TRUE(ScreenIs(320, 320, -1));
    ASSERT_TRUE(page->CreateCtrl(9, 4, nullptr, nullptr, page->m_hWndParent, nullptr, CLSID_KVTButton, 500, rc,
                                 nullptr, 0));
    EXPECT_TRUE(ScreenIs(320, 320, 2));
    EXPECT_TRUE(page->DeleteCtrl(100));
    EXPECT_TRUE(ScreenIs(50, 40, -1));

    page->ShowPage(FALSE);
    EXPECT_TRUE(ScreenIs(320, 320, -1));
    EXPECT_TRUE(page->DeleteCtrl(500));
    ASSERT_TRUE(page->CreateCtrl(9, 4, nullptr, nullptr, page->m_hWndParent, nullptr, CLSID_KVTButton, 501,
                                 RECT{0, 0, 100, 100}, nullptr, 0));
    EXPECT_TRUE(ScreenIs(50, 40, -1));
    page->ShowPage(TRUE);
    EXPECT_TRUE(ScreenIs(50, 40, 2));
    EXPECT_TRUE(ScreenIs(320, 320, -1));
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A deliverable built with the byte-packed record is handed, and read from,
// records in that layout; the others in the aligned one.
TEST_F(FrameApiTest, EachPageGetsAndGivesControlDescriptionsInItsOwnLayout) {
    for (const char16_t* plugin : {u"KVTTestPage.dll", u"KVTTestPackedPage.dll"}) {
        SCOPED_TRACE(PlatToUtf8(plugin));
        HMODULE module = LoadLibraryW(plugin);
        ASSERT_NE(module, nullptr);
        auto handed = reinterpret_cast<PFN_TestPageHanded>(GetProcAddress(module, "TestPageHanded"))();
        auto describe = reinterpret_cast<PFN_TestPageDescribe>(GetProcAddress(module, "TestPageDescribe"));
        auto listed = reinterpret_cast<PFN_TestPageListed>(GetProcAddress(module, "TestPageListed"));
        auto make = reinterpret_cast<PFN_TestPageMake>(GetProcAddress(module, "TestPageMake"));
        handed->clear();
        CKVTPageKit local({u"KVTTestCtrls.dll"});
        CKVTPage* page = local.Load(plugin);
        ASSERT_NE(page, nullptr);

        ASSERT_EQ(handed->size(), 3u);  // the layout's controls, through the page's CreateCtrlFromXml
        EXPECT_EQ((*handed)[1].id, 101u);
        EXPECT_TRUE(SameRect((*handed)[1].rcText, RECT{0, 100, 800, 160}));
        EXPECT_EQ((*handed)[1].lastMsg, 0x400u);
        EXPECT_NE(page->GetCtrl(101), nullptr);

        TestCtrlSummary s;
        ASSERT_TRUE(describe(u"TestPage.xml", 100, &s));
        EXPECT_EQ(s.id, 100u);
        EXPECT_TRUE(SameRect(s.rcCtrl, RECT{10, 20, 110, 70}));
        EXPECT_EQ(s.skin, u"TestPage.KSkin");
        EXPECT_EQ(s.images, 4);
        EXPECT_EQ(s.firstImage, u"1");
        EXPECT_EQ(s.msgs, 1);
        EXPECT_EQ(s.lastMsg, KVT_CTRLMSG_KEY);

        ASSERT_TRUE(listed(u"TestPage.xml", 2, &s));
        EXPECT_EQ(s.id, 102u);
        EXPECT_TRUE(SameRect(s.rcCtrl, RECT{200, 200, 300, 250}));

        IKVTCtrlBase* made = make(300, RECT{5, 6, 25, 26});
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(BoxOf(made), (Box{5, 6, 20, 20}));
        EXPECT_EQ(TestRecordOf(made)->images, std::vector<int>{3});
        EXPECT_EQ(page->GetPageCtrlKeyID(300), static_cast<UINT>(TESTPAGE_MADE_KEY));

        local.Host().ClosePage(page->m_uPageID);
        FreeLibrary(module);
    }
}

TEST_F(FrameApiTest, TheLayoutLoaderKeepsItsListsWhileItLives) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    KVTCtrlDataList* list = nullptr;
    ASSERT_EQ(page->m_pIXmlLoader->LoadCtrlList(u"TestPage.xml", &list), S_OK);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1]->uCtrlID, 101u);
    KVTCtrlDataList* again = nullptr;
    EXPECT_EQ(page->m_pIXmlLoader->LoadCtrlList(u"\\Windows\\TestPage.xml", &again), S_OK);
    EXPECT_EQ(again, list);
    KVTCtrlDataList* none = list;
    EXPECT_EQ(page->m_pIXmlLoader->LoadCtrlList(u"Nothing.xml", &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
}

int g_callbacks = 0;
int CountCallback(IKVTCtrlBase* ctrl, UINT pageId, UINT subPageId, void* context) {
    EXPECT_NE(ctrl, nullptr);
    EXPECT_EQ(pageId, 9u);
    EXPECT_EQ(subPageId, 4u);
    EXPECT_EQ(context, &g_callbacks);
    return ++g_callbacks;
}

TEST_F(FrameApiTest, ControlsMadeInCodeAreKeptReplacedDeletedAndShownBySubPage) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    RECT rc{300, 300, 340, 340};
    IKVTCtrlBase* first = nullptr;
    g_callbacks = 0;
    ASSERT_TRUE(page->CreateCtrl(9, 4, CountCallback, &g_callbacks, page->m_hWndParent, &first, CLSID_KVTButton, 500,
                                 rc, u"Code.KSkin", 3, 5, 6, 7));
    ASSERT_EQ(first, page->GetCtrl(500));
    EXPECT_EQ(TestRecordOf(first)->images, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(g_callbacks, 1);

    IKVTCtrlBase* second = nullptr;
    ASSERT_TRUE(page->CreateCtrl(9, 4, nullptr, nullptr, page->m_hWndParent, &second, CLSID_KVTLable, 500, rc,
                                 u"Code.KSkin", std::vector<int>{}));
    EXPECT_EQ(page->GetCtrl(500), second);  // the first one went
    EXPECT_EQ(TestRecordOf(second)->images, std::vector<int>{});

    IKVTCtrlBase* none = second;
    EXPECT_FALSE(page->CreateCtrl(9, 4, nullptr, nullptr, nullptr, &none, CLSID_KVTButton, 501, rc, nullptr, 0));
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(PlatDebugLogContains(u"control 501 of page 7777 not created: no parent window"));

    EXPECT_TRUE(page->ShowPagaIdCtrl(4, 0));
    EXPECT_EQ(Calls(500).back(), "ShowWindow 0");
    EXPECT_TRUE(page->DeleteSubPageCtrls(4));
    EXPECT_EQ(page->GetCtrl(500), nullptr);
    EXPECT_NE(page->GetCtrl(100), nullptr);

    plat::ComPtr<IKVTCtrlBase> made;
    {
        HMODULE lib = LoadLibraryW(u"KVTTestCtrls.dll");
        auto create = reinterpret_cast<PFN_KVTCreateCtrlEx>(GetProcAddress(lib, "KVTCreateCtrlEx"));
        ASSERT_EQ(create(CLSID_KVTButton, made.PutVoid()), 0);
        FreeLibrary(lib);
    }
    made->Create(page->m_hWndParent, 600, &rc);
    EXPECT_TRUE(page->InsertCtrl(made.Get()));
    EXPECT_EQ(page->GetCtrl(600), made.Get());
    EXPECT_TRUE(page->DeleteCtrl(600));
    EXPECT_FALSE(page->DeleteCtrl(600));
    EXPECT_TRUE(page->DeleteAllCtrl());
    EXPECT_EQ(page->GetCtrl(100), nullptr);
}

TEST_F(FrameApiTest, HostItemsReachEveryPageOnceAndRequestsAreAnsweredFromTheSystemState) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->RegeditCommMsg());
    kit.Host().Comm().SetItem(16, 3);
    page->m_pIKVTCommNew->RequestCommInfo(16);
    page->m_pIKVTCommNew->RequestCommInfo(4242);
    kit.Host().Pump();
    int infos = 0;
    for (const TestPageEvent& e : TestEvents())
        if (e.msg == WM_KVTCOMMINFO && e.wParam == 16 && e.lParam == 3) ++infos;
    EXPECT_EQ(infos, 2);
    EXPECT_TRUE(PlatDebugLogContains(u"no answer for item 4242"));
}

TEST_F(FrameApiTest, ACommRegistrationEndsWithThePageEvenAfterItsInterfacesWereDropped) {
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->RegeditCommMsg());
    EXPECT_TRUE(kit.Host().Comm().IsRegistered(page));
    page->ReleaseAll();
    EXPECT_EQ(page->m_pIKVTCommNew, nullptr);
    EXPECT_EQ(page->GetCtrl(100), nullptr);
    kit.Host().ClosePage(TESTPAGE_ID);  // deletes the page
    EXPECT_FALSE(kit.Host().Comm().IsRegistered(page));
}

// A page's override may count or keep what it is handed (and call AddRef on
// it); clearing a field must not hand it a null.
TEST_F(FrameApiTest, ClearingAnInterfaceClearsTheFieldWithoutThePagesOverride) {
    class Keeper : public CKVTPage {
    public:
        BOOL AddInterfacePointer(void* p, int id) override {
            handed.push_back(p);
            return CKVTPage::AddInterfacePointer(p, id);
        }
        std::vector<void*> handed;
    } page;
    int manager = 0, comm = 0;
    page.AddInterfacePointer(&manager, KVT_IFACE_CTRLMANAGER);
    page.AddInterfacePointer(&comm, KVT_IFACE_COMMNEW);
    EXPECT_TRUE(page.ClearInterfacePointer(KVT_IFACE_COMMNEW));
    EXPECT_EQ(page.m_pIKVTCommNew, nullptr);
    EXPECT_EQ(page.m_pICtrlManager, reinterpret_cast<ICtrlManger*>(&manager));
    EXPECT_EQ(page.handed, (std::vector<void*>{&manager, &comm}));
}

}  // namespace
