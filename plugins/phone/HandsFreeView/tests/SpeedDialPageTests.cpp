// The speed dial page: the table shown eight rows at a time, paging, calling
// and deleting an entry by its table index, the dialog, what it asks for.
#include <memory>
#include <string>
#include <vector>

#include "HandsFreeTestKit.h"

namespace {

enum : UINT {
    kName = 23104,
    kNumber = 23112,
    kEdit = 23128,
    kDialog = 23136,
    kClose = 23137,
    kDelete = 23139,
    kPageUp = 23152,
    kPageDown = 23153,
    kSlider = 23154,
    kEmpty = 23155,
    kHasEntries = 23156,
};

std::u16string Name(int i) { return u"Name " + std::u16string(1, static_cast<char16_t>(u'A' + i)); }
std::u16string Number(int i) { return u"0700" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)); }

// A table whose entries filled[i] hold a name and a number.
std::unique_ptr<SPEEDDIALTABLE> Table(const std::vector<bool>& filled) {
    auto table = std::make_unique<SPEEDDIALTABLE>();
    for (size_t i = 0; i < filled.size(); ++i) {
        if (!filled[i]) continue;
        Name(static_cast<int>(i)).copy(table->entries[i].szName, SPEEDDIAL_TEXT_CHARS - 1);
        Number(static_cast<int>(i)).copy(table->entries[i].szNumber, SPEEDDIAL_TEXT_CHARS - 1);
    }
    return table;
}
std::unique_ptr<SPEEDDIALTABLE> FirstEntries(int n) { return Table(std::vector<bool>(static_cast<size_t>(n), true)); }

}  // namespace

class SpeedDialTest : public HandsFreeSubPageTest {
protected:
    SpeedDialTest()
        : HandsFreeSubPageTest(10, u"SpeedDialPage.Xml", {u"CarPhoneView.lng"}) {}
    using HandsFreeSubPageTest::Send;
    void Send(const SPEEDDIALTABLE& table) { Send(WPARAM_BT_SPEEDDIALLIST, reinterpret_cast<LPARAM>(&table)); }
    // The name buttons shown, by row: their texts.
    std::vector<std::u16string> ShownNames() const {
        std::vector<std::u16string> names;
        for (UINT k = 0; k < 8; ++k)
            if (Shown(kName + k)) names.push_back(Text(kName + k));
        return names;
    }
};

// The page asks for the levels, the state and the table, then the levels and
// the state again; it tells the parser nothing of being shown.
TEST_F(SpeedDialTest, AsksForTheTableWithoutNamingItself) {
    const CKVTRecordingParser* parser = ParserOf(m_page);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(Requests(parser), (std::vector<long long>{WPARAM_BT_MODULETYPE, WPARAM_BT_PHONELEVELA, WPARAM_BT_STATE,
                                                        WPARAM_BT_SPEEDDIALLIST, WPARAM_BT_PHONELEVELA,
                                                        WPARAM_BT_STATE}));
    EXPECT_TRUE(parser->Calls("SetCurSubPage").empty());
    EXPECT_TRUE(parser->Calls("OnKeyDown").empty());
    EXPECT_FALSE(Enabled(m_page->GetCtrl(5365)));  // its tab is the current one
    EXPECT_EQ(Text(23138), u"Delete this speed dial entry?");
    EXPECT_EQ(Text(kEmpty), u"No speed dial entries");
}

// Nine entries: eight rows and the paging controls; page down shows entry 8
// alone in row 0, where the name button calls table index 8; page up returns.
TEST_F(SpeedDialTest, NineEntriesPageByEight) {
    Send(*FirstEntries(9));
    EXPECT_EQ(ShownNames(), (std::vector<std::u16string>{Name(0), Name(1), Name(2), Name(3), Name(4), Name(5),
                                                         Name(6), Name(7)}));
    EXPECT_EQ(Text(kNumber + 3), Number(3));
    for (UINT id : {kPageUp, kPageDown, kSlider, kHasEntries}) EXPECT_TRUE(Shown(id)) << id;
    EXPECT_FALSE(Shown(kEmpty));

    Command(kPageDown);
    EXPECT_EQ(ShownNames(), std::vector<std::u16string>{Name(8)});
    EXPECT_TRUE(Shown(kNumber) && Shown(kEdit));
    EXPECT_FALSE(Shown(kEdit + 1));
    Command(kPageDown);  // no third page
    EXPECT_EQ(ShownNames(), std::vector<std::u16string>{Name(8)});
    Command(kName);
    EXPECT_EQ(Commands().back(), ParserCall("SendCmdEx", {WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALCALL, 8}));

    Command(kPageUp);
    EXPECT_EQ(ShownNames().size(), 8u);
    Command(kName + 2);
    EXPECT_EQ(Commands().back(), ParserCall("SendCmdEx", {WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALCALL, 2}));
}

// The rows cover the table up to its last filled entry, an empty entry as a
// disabled empty row without an edit button: an empty entry 0 before a filled entry 1 leaves entry 1
// to be seen, called and deleted. Eight rows or fewer: no paging; none: the
// notice. A filled row calls only with a phone connected and no call held
// (state 2): disabled while the phone is gone, connecting or in a call.
TEST_F(SpeedDialTest, RowsCoverTheTableUpToItsLastFilledEntry) {
    Info(m_page, WPARAM_BT_STATE, 2);
    Send(*Table({false, true}));
    for (const auto& [state, calls] : {std::pair{0, false}, {1, false}, {3, false}, {5, false}, {2, true}}) {
        Info(m_page, WPARAM_BT_STATE, state);
        EXPECT_EQ(Enabled(m_page->GetCtrl(kName + 1)), calls) << "state " << state;
        EXPECT_EQ(ShownNames(), (std::vector<std::u16string>{u"", Name(1)})) << "state " << state;
    }
    EXPECT_EQ(ShownNames(), (std::vector<std::u16string>{u"", Name(1)}));
    EXPECT_FALSE(Enabled(m_page->GetCtrl(kName)));
    EXPECT_TRUE(Shown(kNumber) && Text(kNumber).empty());
    EXPECT_FALSE(Shown(kEdit));  // nothing to delete
    EXPECT_TRUE(Enabled(m_page->GetCtrl(kName + 1)));
    EXPECT_TRUE(Shown(kEdit + 1));
    EXPECT_EQ(Text(kNumber + 1), Number(1));
    EXPECT_FALSE(Shown(kName + 2));
    for (UINT id : {kPageUp, kPageDown, kSlider, kEmpty}) EXPECT_FALSE(Shown(id)) << id;
    Command(kName + 1);
    EXPECT_EQ(Commands().back(), ParserCall("SendCmdEx", {WM_KVTBLUETOOTHINFO, WPARAM_BT_SPEEDDIALCALL, 1}));

    std::vector<bool> lastOnly(SPEEDDIAL_ENTRIES, false);
    lastOnly.back() = true;
    Send(*Table(lastOnly));
    for (UINT id : {kPageUp, kPageDown, kSlider}) EXPECT_TRUE(Shown(id)) << id;
    Command(kPageDown);
    EXPECT_EQ(Text(kName + 7), Name(SPEEDDIAL_ENTRIES - 1));

    Send(*Table({}));
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_TRUE(Shown(kEmpty));
    EXPECT_FALSE(Shown(kHasEntries));
}

// A new table shorter than the first index shown starts at the first page.
TEST_F(SpeedDialTest, AShorterTableShowsTheFirstPage) {
    Send(*FirstEntries(12));
    Command(kPageDown);
    ASSERT_EQ(ShownNames().front(), Name(8));
    Send(*FirstEntries(5));
    EXPECT_EQ(ShownNames(), (std::vector<std::u16string>{Name(0), Name(1), Name(2), Name(3), Name(4)}));
}

// The dialog: delete on a filled entry sends its table index, on an empty
// one nothing; either way the dialog closes, as it does with its close button
// and when the page is shown again.
TEST_F(SpeedDialTest, TheDialogDeletesOnlyAFilledEntry) {
    Send(*Table({false, true, true, true, true, true, true, true, true, true}));
    auto dialogShown = [&] { return Shown(kDialog) && Shown(kDelete) && Shown(kClose); };
    EXPECT_FALSE(dialogShown());

    Command(kEdit);  // the empty entry 0
    EXPECT_TRUE(dialogShown());
    Command(kDelete);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(dialogShown());

    Command(kPageDown);
    Command(kEdit + 1);  // table index 9
    Command(kDelete);
    EXPECT_EQ(Commands(), std::vector<ParserCall>{ParserCall("SendCmdEx", {WM_KVTBLUETOOTHINFO,
                                                                           WPARAM_BT_SPEEDDIALDEL, 9})});
    EXPECT_FALSE(dialogShown());

    Command(kEdit);
    Command(kClose);
    EXPECT_FALSE(dialogShown());
    Command(kEdit);
    ASSERT_TRUE(m_container->SwitchSubPage(2));
    ASSERT_TRUE(m_container->SwitchSubPage(10));
    EXPECT_FALSE(dialogShown());
}

// The open dialog hides the rows it lies over (rows 1-6: their buttons and
// numbers), so no text shows cut at its edges and a touch meant for it
// reaches none of them, also after a table report; the
// first and last rows and the paging beside it stay; closed, every row shows
// again.
TEST_F(SpeedDialTest, TheOpenDialogHidesTheRowsBeneathIt) {
    Send(*FirstEntries(9));
    Command(kEdit + 7);
    auto beneath = [&] {
        std::vector<UINT> hidden;
        for (UINT k = 0; k < 8; ++k) {
            EXPECT_EQ(Shown(kName + k), Shown(kNumber + k)) << "row " << k;
            if (!Shown(kName + k)) hidden.push_back(kName + k);
        }
        return hidden;
    };
    const std::vector<UINT> underTheDialog = {kName + 1, kName + 2, kName + 3, kName + 4, kName + 5, kName + 6};
    EXPECT_EQ(beneath(), underTheDialog);
    for (UINT id : std::vector<UINT>{kEdit, kEdit + 7, kPageUp, kPageDown, kSlider}) EXPECT_TRUE(Shown(id)) << id;
    Send(*FirstEntries(10));
    EXPECT_EQ(beneath(), underTheDialog);
    Command(kClose);
    EXPECT_EQ(beneath(), std::vector<UINT>{});

    // A shorter table while it is open: the rows past it stay hidden after.
    Command(kEdit);
    Send(*FirstEntries(2));
    Command(kClose);
    EXPECT_EQ(ShownNames(), (std::vector<std::u16string>{Name(0), Name(1)}));
    for (UINT id : {kPageUp, kPageDown, kSlider}) EXPECT_FALSE(Shown(id)) << id;
}

// Texts are read within their fields: a name filling all 260 characters
// shows exactly those; a null table changes nothing.
TEST_F(SpeedDialTest, ANameFillingItsFieldShowsWhole) {
    auto table = FirstEntries(1);
    std::fill(std::begin(table->entries[0].szName), std::end(table->entries[0].szName), u'N');
    std::fill(std::begin(table->entries[0].szNumber), std::end(table->entries[0].szNumber), u'5');
    Send(*table);
    EXPECT_EQ(Text(kName), std::u16string(SPEEDDIAL_TEXT_CHARS, u'N'));
    EXPECT_EQ(Text(kNumber), std::u16string(SPEEDDIAL_TEXT_CHARS, u'5'));
    Info(m_page, WPARAM_BT_SPEEDDIALLIST, 0);
    EXPECT_EQ(ShownNames().size(), 1u);
}
