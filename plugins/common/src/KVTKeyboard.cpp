/*
 * Turns a list of keys into control rows, then shows, hides and captions the controls made from
 * them. The page must have made its controls from Rows before the other methods can act on them.
 * Show also hides buttons lying beneath the keyboard and keeps that state in m_beneath until the
 * next Show.
 */
#include "KVTKeyboard.h"

#include <algorithm>

#include "KVTCtrlHelpers.h"

namespace kvtpage {

namespace {
const int kLetters = 26, kDigits = 10;
}  // namespace

std::vector<CtrlRow> CKeyboard::Rows(const Style& style, const std::vector<RowStart>& starts) const {
    std::vector<CtrlRow> rows;
    int x = 0, y = 0;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const Key& key = m_keys[i];
        // A start whose uFirst is this key's index begins a new row there; other keys continue to
        // the right. Without a start for key 0, the first row begins at 0,0.
        for (const RowStart& start : starts)
            if (start.uFirst == i) x = start.x, y = start.y;
        const int nWidth = key.nWidth ? key.nWidth : style.nKeySize;
        const int nHeight = style.nKeyHeight ? style.nKeyHeight : style.nKeySize;
        std::vector<int> images;
        // The steps are offsets from the key's image: image 20 with steps 0, 1, 0, 0 gives 20, 21,
        // 20, 20.
        for (int nStep : style.imageSteps) images.push_back(key.nImage + nStep);
        CtrlRow row = CtrlRow{key.uID, &CLSID_KVTButton, x, y, nWidth, nHeight, std::move(images)}
                          .TextRect(x, y, nWidth, nHeight)
                          .TextColour(style.crText);
        if (style.lFontHeight) row = row.Font(style.lFontHeight);
        rows.push_back(key.uKey ? row.Key(key.uKey) : row);
        // A key at x 10, 40 wide with a gap of 3, puts the next one at 53.
        x += nWidth + style.nGap;
    }
    return rows;
}

void CKeyboard::Show(CKVTPage& page, bool bShow, const std::vector<UINT>& absent,
                     std::initializer_list<Beneath> beneath) {
    IKVTCtrlBase* pBack = m_others.empty() ? nullptr : page.GetCtrl(m_others.front());
    // What the last call covered is released first, because the next line discards the records of
    // it.
    for (CoveredButtons& covered : m_beneath) covered.Cover(page, false, nullptr, {});
    m_beneath.assign(beneath.size(), CoveredButtons());
    size_t n = 0;
    for (const Beneath& b : beneath) {
        if (b.pPage) m_beneath[n].Cover(*b.pPage, bShow, pBack, b.ranges);
        ++n;
    }
    ForEachCtrl(page, [&](UINT uID, IKVTCtrlBase& c) {
        const bool bAbsent = std::find(absent.begin(), absent.end(), uID) != absent.end();
        c.ShowWindow(bShow && !bAbsent ? SW_SHOW : SW_HIDE);
        // Keys disabled while the keyboard was open are enabled on closing, so it next opens with
        // none left disabled.
        if (!bShow) c.EnableWindow(TRUE);
    });
}

void CKeyboard::SetCase(CKVTPage& page, bool bUpper) const {
    for (int d = 0; d < kDigits; ++d) SetCaption(page, m_runs.uFirstDigit + d, static_cast<char16_t>(u'0' + d));
    // Letter IDs must run on from uFirstLetter in alphabetical order: k = 2 gives C or c.
    for (int k = 0; k < kLetters; ++k)
        SetCaption(page, m_runs.uFirstLetter + k, static_cast<char16_t>((bUpper ? u'A' : u'a') + k));
}

void CKeyboard::SetLetters(CKVTPage& page, std::u16string_view letters) const {
    // A short string leaves the remaining keys their old captions; letters past the 26th are
    // ignored.
    for (size_t k = 0; k < kLetters && k < letters.size(); ++k)
        SetCaption(page, m_runs.uFirstLetter + static_cast<UINT>(k), letters[k]);
}

void CKeyboard::SetCaptions(CKVTPage& page, std::initializer_list<UINT> ids, std::u16string_view chars) {
    size_t i = 0;
    // IDs and characters pair up in order, and IDs left over keep their captions.
    for (UINT uID : ids)
        if (i < chars.size()) SetCaption(page, uID, chars[i++]);
}

void CKeyboard::ForEachCtrl(CKVTPage& page, const std::function<void(UINT uID, IKVTCtrlBase& ctrl)>& visit) const {
    for (UINT uID : m_others) WithCtrl(page, uID, [&](IKVTCtrlBase& c) { visit(uID, c); });
    for (const Key& key : m_keys) WithCtrl(page, key.uID, [&](IKVTCtrlBase& c) { visit(key.uID, c); });
}

void CKeyboard::SetCaption(CKVTPage& page, UINT uID, char16_t ch) {
    const WCHAR szText[] = {ch, 0};
    SetCtrlWindowText(page, uID, szText);
}

}  // namespace kvtpage
