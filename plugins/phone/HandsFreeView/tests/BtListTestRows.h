// What the phonebook and call log tests share: a parser row of a list, and
// a list's rows as "column 0|column 1".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTListItem.h"
#include "KVTPageChecks.h"

inline BtListItem Row(int list, unsigned index, const std::u16string& name, const std::u16string& number,
                      int kind = 4) {
    BtListItem item = {};
    item.m_CurList = list;
    item.m_uIndex = index;
    item.m_nEntryKind = kind;
    name.copy(item.m_szName, BT_NAME_CHARS - 1);
    number.copy(item.m_szNumber, BT_NUMBER_CHARS - 1);
    return item;
}

inline std::vector<std::u16string> Cells(IKVTCtrlBase* list) {
    std::vector<std::u16string> rows;
    int count = 0;
    if (!list) return rows;
    list->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&count), 0);
    for (int r = 0; r < count; ++r) {
        std::u16string row;
        for (int c = 0; c < 2; ++c) {
            CKVTListItem item;
            item.nRow = r;
            item.nColumn = c;
            list->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
            row += (c ? u"|" : u"") + std::u16string(item.pszText ? item.pszText : u"");
        }
        rows.push_back(row);
    }
    return rows;
}

// A box over a list lies over whole rows: across the list, its top and bottom
// on the rows' edges (the rows are the height of the shipped skin's row
// picture, 262), so no row's name is cut mid-word.
inline void ExpectOverWholeRows(IKVTCtrlBase* box, IKVTCtrlBase* list) {
    const int kRowHeight = 49;
    const Box b = BoxOf(box), l = BoxOf(list);
    EXPECT_LE(b.x, l.x);
    EXPECT_GE(b.x + b.w, l.x + l.w);
    EXPECT_EQ((b.y - l.y) % kRowHeight, 0) << b;
    EXPECT_EQ((b.y + b.h - l.y) % kRowHeight, 0) << b;
    EXPECT_GE(b.y, l.y);
    EXPECT_LE(b.y + b.h, l.y + l.h);
}
