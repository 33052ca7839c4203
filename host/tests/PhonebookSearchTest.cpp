// The host's phonebook search service: its order, its searches over keys
// (Latin, Cyrillic) and numbers, and the keys it keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "HostServices.h"
#include "plat/WStr.h"

namespace {

std::vector<std::u16string> Keys(_pbinfo** entries, int count) {
    std::vector<std::u16string> keys;
    for (int i = 0; entries && i < count; ++i) keys.push_back(entries[i]->szKey);
    return keys;
}

class PhonebookSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [key, number] : {std::pair{u"bob Stone", u"0170 555 1234"}, {u"Anna Berg", u"+49 30 98765"},
                                   {u"Борис Петров", u"812 3344"}, {u"alice", u"555"}, {u"Alice", u"556"},
                                   {u"анна", u"0049 123"}, {u"0800 1234", u"0800 1234"}})
            m_search.AddEntry(key, number);
        m_search.Reset();
    }
    std::vector<std::u16string> Find(const char16_t* query) {
        int count = -1;
        _pbinfo** found = m_search.Find(query, &count);
        EXPECT_EQ(found == nullptr, count == 0) << PlatToUtf8(query);
        return Keys(found, count);
    }

    CHostPhonebookSearch m_search;
};

// All in the order Compare gives: case-blind, then exact (capitals first).
TEST_F(PhonebookSearchTest, GetAllFollowsCompare) {
    int count = 0;
    _pbinfo** all = m_search.GetAll(&count);
    EXPECT_EQ(Keys(all, count), (std::vector<std::u16string>{u"0800 1234", u"Alice", u"alice", u"Anna Berg",
                                                             u"bob Stone", u"анна", u"Борис Петров"}));
    for (int i = 1; i < count; ++i) EXPECT_LT(m_search.Compare(all[i - 1]->szKey, all[i]->szKey), 0) << i;
    EXPECT_EQ(std::u16string(all[3]->szNumber), u"+49 30 98765");
    EXPECT_GT(m_search.Compare(u"b", u"A"), 0);
    EXPECT_EQ(m_search.Compare(u"Ärger", u"Ärger"), 0);
    EXPECT_LT(m_search.Compare(u"ärger", u"Ärgerlich"), 0);
    EXPECT_EQ(m_search.Compare(nullptr, u""), 0);
}

TEST_F(PhonebookSearchTest, FindMatchesTheStartOfAWordOrADigitsNumber) {
    const std::pair<const char16_t*, std::vector<std::u16string>> cases[] = {
        {u"", {u"0800 1234", u"Alice", u"alice", u"Anna Berg", u"bob Stone", u"анна", u"Борис Петров"}},
        {u"AL", {u"Alice", u"alice"}},
        {u"st", {u"bob Stone"}},           // a later word
        {u"tone", {}},                     // not the start of a word
        {u"АН", {u"анна"}},                // Cyrillic, either case
        {u"пет", {u"Борис Петров"}},
        {u"1234", {u"0800 1234", u"bob Stone"}},  // a word of the key, a number holding it
        {u"55", {u"Alice", u"alice", u"bob Stone"}},
        {u"9", {u"Anna Berg", u"анна"}},
        {u"x", {}},
    };
    for (const auto& [query, keys] : cases) EXPECT_EQ(Find(query), keys) << PlatToUtf8(query);
}

// Keys are kept to 95 characters, numbers to 131; Clear empties the service.
TEST_F(PhonebookSearchTest, LongTextsAreCutAndClearEmpties) {
    m_search.Clear();
    int count = -1;
    EXPECT_EQ(m_search.GetAll(&count), nullptr);
    EXPECT_EQ(count, 0);
    const std::u16string longKey(100, u'k'), longNumber(200, u'5');
    m_search.AddEntry(longKey.c_str(), longNumber.c_str());
    m_search.AddEntry(nullptr, nullptr);
    _pbinfo** all = m_search.GetAll(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::u16string(all[0]->szKey), u"");
    EXPECT_EQ(std::u16string(all[1]->szKey), longKey.substr(0, 95));
    EXPECT_EQ(std::u16string(all[1]->szNumber), longNumber.substr(0, 131));
    EXPECT_NE(m_search.Find(nullptr, nullptr), nullptr);  // as "": every entry
}

}  // namespace
