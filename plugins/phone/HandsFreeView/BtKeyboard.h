// The on-screen keyboards of the phonebook and settings pages: 59-pixel keys
// placed left to right, each with images n, n - 1, n, n + 1, its text in its
// own rectangle, in black. A row of keys starts at a given key index and
// place.
#pragma once

#include <vector>

#include "KVTCtrlTable.h"

namespace btkeys {

constexpr int kKeySize = 59;
// The keyboard's back and its four rows of keys (the first with the text
// line), all above the status bar's shortcut row, which starts at y 414.
constexpr int kBackY = 170, kBackHeight = 244;
constexpr int kRowY[] = {177, 177 + kKeySize, 177 + 2 * kKeySize, 177 + 3 * kKeySize};
static_assert(kRowY[3] + kKeySize <= kBackY + kBackHeight && kBackY + kBackHeight <= 414);

struct Key {
    UINT uID;
    int nImage;
    int nWidth = kKeySize;
    UINT uKey = 0;  // the parser key; 0 none
};
// Where the key of index uFirst and those after it are placed from.
struct RowStart {
    size_t uFirst;
    int x, y;
};

template <class Keys, class Starts>
std::vector<kvtpage::CtrlRow> KeyRows(const Keys& keys, const Starts& starts) {
    std::vector<kvtpage::CtrlRow> rows;
    int x = 0, y = 0;
    size_t i = 0;
    for (const Key& key : keys) {
        for (const RowStart& start : starts)
            if (start.uFirst == i) x = start.x, y = start.y;
        kvtpage::CtrlRow row = kvtpage::CtrlRow{key.uID, &CLSID_KVTButton, x, y, key.nWidth, kKeySize,
                                                {key.nImage, key.nImage - 1, key.nImage, key.nImage + 1}}
                                   .TextRect(x, y, key.nWidth, kKeySize)
                                   .TextColour(0x000000);
        rows.push_back(key.uKey ? row.Key(key.uKey) : row);
        x += key.nWidth;
        ++i;
    }
    return rows;
}

}  // namespace btkeys
