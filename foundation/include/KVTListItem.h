// CKVTListItem: one cell of a list control, handed to the list commands by
// pointer. The record owns its text (array new / array delete).
#pragma once

#include "plat/Types.h"

class CKVTListItem {
public:
    CKVTListItem() = default;
    // Copies text into a buffer of the record's own; the data is -1.
    CKVTListItem(int row, int column, const WCHAR* text);
    ~CKVTListItem();
    // A copy would release the text twice.
    CKVTListItem(const CKVTListItem&) = delete;
    CKVTListItem& operator=(const CKVTListItem&) = delete;

    int nRow = -1;
    int nColumn = -1;
    WCHAR* pszText = nullptr;
    int nData = -1;
};

// The record size the list commands require in lParam: the unit's 32-bit
// layout of the record, whatever sizeof(CKVTListItem) is here.
#define KVT_LISTITEM_SIZE 16
