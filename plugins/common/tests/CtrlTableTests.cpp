// Controls made from a table: each row's place from the origin, its skin and
// images, its key and what is set on it, on the test control library, whose
// controls record every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KVTCtrlTable.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "TestCtrl.h"

namespace {

const UINT kPageId = 4713;

// Gives each test a page with a window, a comm interface, a default skin and a default language
// file. The second language file is there for rows that name their own.
class CtrlTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        CKVTPageKit::WriteLanguage(u"Table.lng", u"0=Zero\r\n1=One\r\n");
        CKVTPageKit::WriteLanguage(u"Other.lng", u"0=Elsewhere\r\n");
        m_page.m_uPageID = kPageId;
        m_page.SetSkinPath(u"Page.KSkin");
        m_page.SetLanguagePath(u"Table.lng");
        m_page.SetCallBackFunAndHWnd(nullptr, nullptr, m_kit.Host().Window());
        m_page.AddInterfacePointer(static_cast<IKVTCommNew*>(&m_kit.Host().Comm()), 2);
    }

    // A control without a record gives an empty list, so a test fails on its expectation instead
    // of reading through null.
    std::vector<std::string> Calls(UINT uID) {
        const TestCtrlRecord* pRecord = TestRecordOf(m_page.GetCtrl(uID));
        return pRecord ? pRecord->calls : std::vector<std::string>{};
    }
    std::u16string TextOf(UINT uID) { return CKVTPageKit::TextOf(m_page.GetCtrl(uID)); }

    // Declared before the page and so destroyed after it: the page holds pointers to the kit's
    // window and comm interface.
    CKVTPageKit m_kit{{u"KVTTestCtrls.dll"}};
    CKVTPage m_page;
};

// Five rows cover the choices between them: 1 has images and the default skin, 2 its own skin and
// a host key, 3 a plain key and no images, 4 the label settings, and 5 another language file.
TEST_F(CtrlTableTest, RowsArePlacedFromTheOriginWithTheirSkinsKeysAndTexts) {
    const kvtpage::CtrlRow rows[] = {
        {1, &CLSID_KVTButton, 10, 20, 100, 50, {5, 4}},
        kvtpage::CtrlRow{2, &CLSID_KVTButton, 0, 0, 60, 30, {7}}.HostKey(70).Skin(u"Other.KSkin"),
        kvtpage::CtrlRow{3, &CLSID_KVTButton, 200, 0, 60, 30, {}}.Key(71),
        kvtpage::CtrlRow{4, &CLSID_KVTLable, 0, 100, 300, 40, {}}
            .Text(0)
            .TextRect(5, 105, 290, 30)
            .Format(KVT_TEXT_CENTRED)
            .Font(24, 700)
            .TextColour(RGB(255, 0, 0))
            .TextMode(0)
            .Hidden(),
        kvtpage::CtrlRow{5, &CLSID_KVTLable, 0, 150, 300, 40, {}}.Text(0, u"Other.lng").Disabled(),
    };
    // Neither coordinate is zero and the two differ, so a missed or swapped offset shows up: row 1
    // at 10,20 must land at 310,140.
    const POINT origin = {300, 120};
    std::vector<IKVTCtrlBase*> made = kvtpage::MakeCtrls(m_page, rows, origin);
    ASSERT_EQ(made.size(), 5u);
    // The returned pointers must follow the order of the rows and be the same controls the page
    // finds by ID.
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], m_page.GetCtrl(rows[i].uID)) << i;

    // Sizes stay as the rows give them; the skins are expected with their full path in the Windows
    // folder.
    struct Place {
        UINT uID;
        Box box;
        std::u16string skin;
        std::vector<int> images;
    } places[] = {
        {1, {310, 140, 100, 50}, u"\\Windows\\Page.KSkin", {5, 4}},
        {2, {300, 120, 60, 30}, u"\\Windows\\Other.KSkin", {7}},
        {3, {500, 120, 60, 30}, u"", {}},  // no images, nothing loaded
    };
    for (const Place& p : places) {
        EXPECT_EQ(BoxOf(m_page.GetCtrl(p.uID)), p.box) << p.uID;
        const TestCtrlRecord* pRecord = TestRecordOf(m_page.GetCtrl(p.uID));
        ASSERT_NE(pRecord, nullptr) << p.uID;
        EXPECT_EQ(pRecord->skin, p.skin) << p.uID;
        EXPECT_EQ(pRecord->images, p.images) << p.uID;
    }

    // The flag tells a host key from a plain one. It is still true from control 2 when control 3
    // is looked up, so reading false proves that the lookup writes it.
    bool bComm = false;
    EXPECT_EQ(m_page.GetPageCtrlKeyID(2, bComm), 70u);
    EXPECT_TRUE(bComm);
    EXPECT_EQ(m_page.GetPageCtrlKeyID(3, bComm), 71u);
    EXPECT_FALSE(bComm);
    // Row 1 names no key, and 0 stands for none.
    EXPECT_EQ(m_page.GetPageCtrlKeyID(1, bComm), 0u);

    // Text index 0 is a text like any other; the text rectangle moves with
    // the origin; the page's language file unless the row names another.
    EXPECT_EQ(TextOf(4), u"Zero");
    EXPECT_EQ(TextOf(5), u"Elsewhere");
    const std::vector<std::string> label = Calls(4);
    // The text rectangle starts at 300 + 5 = 305 and 120 + 105 = 225, and its size of 290 by 30
    // ends it at 595,255. Pure red reads 0xff because a COLORREF keeps red in its lowest byte.
    // Only the presence of these calls is checked, not their order.
    for (const char* call :
         {"SetTextRect 305,225,595,255", "SetTextFormat 37", "SetFonts Tahoma 24", "SetTextColor 0xff", "ShowWindow 0"})
        EXPECT_NE(std::find(label.begin(), label.end(), call), label.end()) << call;
    EXPECT_FALSE(Visible(m_page.GetCtrl(4)));
    EXPECT_FALSE(Enabled(m_page.GetCtrl(5)));
    // Control 1 asked for neither state, which shows that hiding is not the default.
    EXPECT_TRUE(Visible(m_page.GetCtrl(1)));
}

// A fixed text, several text colours and commands of its own: the commands
// after the row's settings, in the row's order, and before it is hidden.
TEST_F(CtrlTableTest, ARowsFixedTextColoursAndCommandsAreSetInOrder) {
    // The three parts of the second colour are equal, so it reads 0xe5e5e5 whatever the byte
    // order.
    const kvtpage::CtrlRow row = kvtpage::CtrlRow{6, &CLSID_KVTButton, 0, 0, 100, 50, {3, 2}}
                                     .FixedText(u"TITLE")
                                     .TextColours({RGB(8, 8, 8), RGB(0xE5, 0xE5, 0xE5)})
                                     .TextMode(0)
                                     .Cmd(CTRLCMD_USETEXTDIRECTION, 0, 0)
                                     .Cmd(BTNCMD_OVERLAYOFFSET, 4, 2)
                                     .Hidden();
    ASSERT_NE(kvtpage::MakeCtrl(m_page, row), nullptr);
    EXPECT_EQ(TextOf(6), u"TITLE");
    std::vector<std::string> calls = Calls(6);
    // The text mode comes ahead of the two commands because it is a setting of the row, not one of
    // its commands.
    const std::vector<std::string> expected = {"SetWindowText TITLE", "SetTextColor 0x80808 0xe5e5e5",
                                               "BaseMsgEx CTRLCMD_TEXTMODE 0 0",
                                               "BaseMsgEx CTRLCMD_USETEXTDIRECTION 0 0",
                                               "BaseMsgEx BTNCMD_OVERLAYOFFSET 4 2", "ShowWindow 0"};
    // Other calls, such as those made while the control is created, are dropped, but the order
    // stays. A missing, repeated or misplaced call therefore still fails the comparison.
    std::vector<std::string> setUp;
    for (const std::string& call : calls)
        if (std::find(expected.begin(), expected.end(), call) != expected.end()) setUp.push_back(call);
    EXPECT_EQ(setUp, expected);
}

// The failing row comes first, so the second control proves that the loop goes on after a failure.
TEST_F(CtrlTableTest, ARowThatCannotBeMadeIsNullAndTheOthersAreStillMade) {
    const std::vector<kvtpage::CtrlRow> rows = {
        kvtpage::CtrlRow{1, &CLSID_TestUnknownCtrl, 0, 0, 10, 10, {}}.HostKey(70),
        {2, &CLSID_KVTButton, 0, 0, 10, 10, {}},
    };
    std::vector<IKVTCtrlBase*> made = kvtpage::MakeCtrls(m_page, rows);
    // A failed row keeps its place as a null, so results still match rows by index.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], nullptr);
    EXPECT_NE(made[1], nullptr);
    bool bComm = false;
    EXPECT_EQ(m_page.GetPageCtrlKeyID(1, bComm), 0u);  // no key for a control that is not there
}

}  // namespace
