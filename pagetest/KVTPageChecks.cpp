/*
 * Prints boxes and list rows for a test's output and reads a list control through its messages:
 * the count first, then the text and value of each row.
 */
#include "KVTPageChecks.h"

#include "KVTListItem.h"
#include "plat/WStr.h"

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "{" << box.x << ", " << box.y << ", " << box.w << ", " << box.h << "}";
}

std::ostream& operator<<(std::ostream& out, const ListRow& row) {
    return out << "{" << PlatToUtf8(row.text) << ", " << row.data << "}";
}

std::vector<ListRow> ListRows(IKVTCtrlBase* pList) {
    std::vector<ListRow> rows;
    int count = 0;
    if (!pList || pList->BaseMsgEx(LSTCMD_GETCOUNT, reinterpret_cast<WPARAM>(&count), 0) < 0) return rows;
    for (int r = 0; r < count; ++r) {
        CKVTListItem item;
        item.nRow = r;
        item.nColumn = 0;
        pList->BaseMsgEx(LSTCMD_GETITEM, reinterpret_cast<WPARAM>(&item), KVT_LISTITEM_SIZE);
        // The -1 stays in the row when the list writes no value, and a null text is stored as
        // empty.
        int data = -1;
        pList->BaseMsgEx(LSTCMD_GETDATA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&data));
        rows.push_back(ListRow{item.pszText ? item.pszText : u"", data});
    }
    return rows;
}
