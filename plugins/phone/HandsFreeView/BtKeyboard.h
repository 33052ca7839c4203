// Where the phonebook and settings pages place their on-screen keyboards
// (kvtpage::CKeyboard), and how their keys look: 59-pixel keys, each text
// in black.
#pragma once

#include "KVTKeyboard.h"

namespace btkeys {

constexpr int kKeySize = 59;
// The keyboard's back and its four rows of keys (the first with the text
// line), all above the status bar's shortcut row, which starts at y 414.
constexpr int kBackY = 170, kBackHeight = 244;
constexpr int kRowY[] = {177, 177 + kKeySize, 177 + 2 * kKeySize, 177 + 3 * kKeySize};
static_assert(kRowY[3] + kKeySize <= kBackY + kBackHeight && kBackY + kBackHeight <= 414);

const kvtpage::CKeyboard::Style kStyle{kKeySize, 0x000000};

}  // namespace btkeys
