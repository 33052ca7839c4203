/*
 * Checks who owns the memory behind two raw-pointer records, the list item and the control
 * description. The release tests hang heap texts and arrays on a record and let its scope end, so
 * that the destructor does the work. They have few or no EXPECT lines, because a faulty release is
 * reported by the address sanitizer and not by an assertion. The other tests compare the values a
 * constructor leaves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "CtrlData.h"
#include "KVTListItem.h"
#include "plat/Com.h"

namespace {

// Returns a new[] copy including the terminator. The caller owns it until it is stored in a record
// field, which the record's destructor then releases.
WCHAR* NewText(const std::u16string& s) {
    WCHAR* p = new WCHAR[s.size() + 1];
    std::char_traits<WCHAR>::copy(p, s.c_str(), s.size() + 1);
    return p;
}

}  // namespace

static_assert(!std::is_copy_constructible<CKVTListItem>::value && !std::is_copy_assignable<CKVTListItem>::value,
              "a copied list item would release its text twice");
static_assert(!std::is_copy_constructible<stCtrlData>::value && !std::is_copy_assignable<stCtrlData>::value,
              "a copied control description would release its arrays twice");

TEST(FoundListItem, StartsUnsetAndOwnsItsText) {
    {
        CKVTListItem item;
        EXPECT_EQ(item.nRow, -1);
        EXPECT_EQ(item.nColumn, -1);
        EXPECT_EQ(item.pszText, nullptr);
        EXPECT_EQ(item.nData, -1);
    }
    {
        CKVTListItem item;
        item.pszText = NewText(u"row text");  // released by the record
    }
    const WCHAR* source = u"cell";
    CKVTListItem copy(3, 1, source);
    EXPECT_EQ(copy.nRow, 3);
    EXPECT_EQ(copy.nColumn, 1);
    EXPECT_EQ(copy.nData, -1);
    ASSERT_NE(copy.pszText, nullptr);
    // A different address shows that the constructor made its own copy; releasing the literal
    // would be invalid.
    EXPECT_NE(copy.pszText, source);
    EXPECT_EQ(std::u16string(copy.pszText), u"cell");
    CKVTListItem none(0, 0, nullptr);
    EXPECT_EQ(none.pszText, nullptr);
}

TEST(FoundCtrlData, ConstructorClearsEveryField) {
    alignas(stCtrlData) unsigned char storage[sizeof(stCtrlData)];
    // A non-zero pattern goes in first, so a field the constructor forgets cannot read as zero by
    // luck.
    std::memset(storage, 0xA5, sizeof storage);
    stCtrlData* data = new (storage) stCtrlData;
    EXPECT_EQ(data->uCtrlID, 0u);
    EXPECT_EQ(data->clsidCtrl, GUID_NULL);
    EXPECT_EQ(data->szLngFile, nullptr);
    EXPECT_EQ(data->szSkinFile, nullptr);
    for (WCHAR* image : data->szImageID) EXPECT_EQ(image, nullptr);
    EXPECT_EQ(data->byImageNum, 0);
    EXPECT_EQ(data->rcCtrl.left | data->rcCtrl.top | data->rcCtrl.right | data->rcCtrl.bottom, 0);
    EXPECT_EQ(data->rcText.left | data->rcText.top | data->rcText.right | data->rcText.bottom, 0);
    EXPECT_EQ(data->pTextColor, nullptr);
    EXPECT_EQ(data->byColorNum, 0);
    LOGFONTW zeroFont;
    std::memset(&zeroFont, 0, sizeof zeroFont);
    EXPECT_EQ(std::memcmp(&data->lfFont, &zeroFont, sizeof zeroFont), 0);
    EXPECT_EQ(data->uTextFormat, 0u);
    EXPECT_EQ(data->pTextIndex, nullptr);
    EXPECT_EQ(data->byTextNum, 0);
    EXPECT_EQ(data->pCtrlMsg, nullptr);
    EXPECT_EQ(data->byMsgNum, 0);
    // Placement new needs an explicit destructor call; the bytes themselves belong to the stack.
    data->~stCtrlData();
}

// Under the address sanitizer a wrong release shows as a mismatched or double
// free, a missing one as a leak.
TEST(FoundCtrlData, DestructorReleasesWhatTheRecordOwns) {
    stCtrlData data;
    data.szLngFile = NewText(u"Page.lng");
    data.szSkinFile = NewText(u"Page.KSkin");
    data.byImageNum = 3;
    for (int i = 0; i < 3; ++i) data.szImageID[i] = NewText(std::u16string(1, u'1' + i));
    data.byColorNum = 2;
    data.pTextColor = new COLORREF[2]{RGB(1, 2, 3), RGB(4, 5, 6)};
    data.byTextNum = 1;
    data.pTextIndex = new int[1]{42};
    data.byMsgNum = 2;
    data.pCtrlMsg = new stCtrlMsg[2]{{KVT_CTRLMSG_KEY, 7, 1}, {0x2FF, 1, 0}};
}

TEST(FoundCtrlData, ImageCountAboveTwentyReleasesTwentyTexts) {
    stCtrlData data;
    // The array has 20 slots, so a release loop running to 25 would take five pointers from beyond
    // its end.
    data.byImageNum = 25;
    for (WCHAR*& image : data.szImageID) image = NewText(u"12");
}

// These arrays live on the stack, where delete[] would be an error, so a non-null pointer with
// count 0 must be left alone.
TEST(FoundCtrlData, ArraysWithZeroCountAreNotReleased) {
    COLORREF colours[1] = {0};
    int indexes[1] = {0};
    stCtrlMsg messages[1] = {{KVT_CTRLMSG_NONE, 0, 0}};
    {
        stCtrlData data;
        data.pTextColor = colours;
        data.pTextIndex = indexes;
        data.pCtrlMsg = messages;
        data.byImageNum = 2;  // unset texts are skipped
    }
    EXPECT_EQ(messages[0].uMsg, KVT_CTRLMSG_NONE);
}
