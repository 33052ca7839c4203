// An on-screen keyboard of a page: its keys made from the page's key table
// and placed row by row, shown and hidden as one with the controls that go
// with it (its back first, then its text line), its captions set by case
// and by layout, and, while it is open, the page's buttons it lies over
// hidden, so that a touch between its keys reaches none of them. Each page
// keeps its key table, its layouts' characters and its texts.
//
//   const kvtpage::CKeyboard::Key kKeys[] = {{kDelete, 222}, {kDigit0, 203}, {kSpace, 207, 118, 214}, ...};
//   kvtpage::CKeyboard m_keyboard{{kBack, kTextLine}, kKeys, {kLetterA, kDigit0}};
//   kvtpage::MakeCtrls(*this, m_keyboard.Rows(kStyle, kRowStarts));
//   m_keyboard.SetCase(*this, true);
//   m_keyboard.Show(*this, bShow, {}, {{this, {{kTabDial, kTabSetup}}}});
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "KVTCoveredButtons.h"
#include "KVTCtrlTable.h"
#include "KVTPage.h"

namespace kvtpage {

class CKeyboard {
public:
    struct Key {
        UINT uID;
        int nImage;      // its images: nImage and the style's steps from it
        int nWidth = 0;  // 0: the style's key size
        UINT uKey = 0;   // its parser key; 0 none
    };
    // Keys of a size (square unless a key has its own width, or the style
    // its own height), their text in the key in one colour.
    struct Style {
        int nKeySize;
        COLORREF crText;
        int nKeyHeight = 0;  // 0: nKeySize
        int nGap = 0;        // between a key and the next of its row
        // A key's images (normal, pressed, disabled, selected) as steps from
        // its nImage.
        std::array<int, 4> imageSteps = {0, -1, 0, 1};
        LONG lFontHeight = 0;  // the keys' Tahoma font; 0 the control's own
    };
    // Where the key of index uFirst of the table and those after it are
    // placed from, left to right.
    struct RowStart {
        size_t uFirst;
        int x, y;
    };
    // The letter keys A-Z and the digit keys 0-9: each a run of ids.
    struct Runs {
        UINT uFirstLetter, uFirstDigit;
    };
    // Buttons of a page (id ranges, first and last) that the open keyboard
    // may lie over.
    struct Beneath {
        CKVTPage* pPage;
        std::vector<std::pair<UINT, UINT>> ranges;
    };

    CKeyboard(std::vector<UINT> others, std::vector<Key> keys, Runs runs)
        : m_others(std::move(others)), m_keys(std::move(keys)), m_runs(runs) {}

    // The keys' control rows in table order.
    std::vector<CtrlRow> Rows(const Style& style, const std::vector<RowStart>& starts) const;

    // Shows every control of the keyboard but the keys of absent (those the
    // layout lacks, hidden), or hides every one and enables it again. Shown,
    // the buttons beneath that its back meets are hidden until it is hidden
    // again.
    void Show(CKVTPage& page, bool bShow, const std::vector<UINT>& absent = {},
              std::initializer_list<Beneath> beneath = {});
    // The digit captions, and the letter captions in upper or lower case.
    void SetCase(CKVTPage& page, bool bUpper) const;
    // The letter keys' captions: letter k shows letters[k].
    void SetLetters(CKVTPage& page, std::u16string_view letters) const;
    // Each key of ids shows the character of chars at its place.
    static void SetCaptions(CKVTPage& page, std::initializer_list<UINT> ids, std::u16string_view chars);
    template <size_t N>
    static void SetCaptions(CKVTPage& page, const UINT (&ids)[N], std::u16string_view chars) {
        for (size_t i = 0; i < N && i < chars.size(); ++i) SetCaption(page, ids[i], chars[i]);
    }
    // Each control of the keyboard the page has, the others first, then the
    // keys in table order.
    void ForEachCtrl(CKVTPage& page, const std::function<void(UINT uID, IKVTCtrlBase& ctrl)>& visit) const;

private:
    static void SetCaption(CKVTPage& page, UINT uID, char16_t ch);

    std::vector<UINT> m_others;  // the back first
    std::vector<Key> m_keys;
    Runs m_runs;
    std::vector<CoveredButtons> m_beneath;  // what the open keyboard hid, by page
};

}  // namespace kvtpage
