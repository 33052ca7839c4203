/*
 * Gives each list item its own heap copy of the text, freed with the item; null text allocates
 * nothing.
 */
#include "KVTListItem.h"

#include <string>

CKVTListItem::CKVTListItem(int row, int column, const WCHAR* text) : nRow(row), nColumn(column) {
    if (text) {
        size_t n = std::char_traits<WCHAR>::length(text);
        pszText = new WCHAR[n + 1];
        std::char_traits<WCHAR>::copy(pszText, text, n + 1);
    }
}

CKVTListItem::~CKVTListItem() {
    delete[] pszText;
    pszText = nullptr;
}
