// The shortcut row along the bottom: its table, the list the unit is
// offered, the buttons built from the unit's answer, the file that keeps the
// row, and the mark on the shortcut of the page on screen.
#include <algorithm>

#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTFlash.h"
#include "KVTListFile.h"
#include "StatusBarView.h"
#include "KVTTextColours.h"

namespace {

const WCHAR kShotCupFile[] = u"ShotCup.cfg";
// The count and the keys, each a small number.
const size_t kShotCupFileBytes = ListFileBytes(SHOTCUP_MAX + 1, 16);
const int kRowTop = 414, kRowHeight = 66;
const int kDefaultCount = 7;

// Key id and caption of each table entry; 0, 0 for an empty one.
const int kEntries[SB_SHORTCUTS][2] = {
    {15, 1},    {14, 78},   {3, 112},   {5, 111},   {7, 126},   {6, 127},   {142, 248}, {143, 249}, {20, 10},
    {13, 226},  {10, 128},  {9, 129},   {11, 114},  {8, 205},   {65, 114},  {12, 219},  {63, 227},  {16, 225},
    {90, 224},  {18, 228},  {17, 223},  {19, 175},  {21, 144},  {4, 130},   {0, 0},     {104, 192}, {169, 235},
    {111, 243}, {0, 0},     {0, 0},     {0, 0},     {166, 241}, {0, 0},     {165, 240}, {0, 0},     {0, 0},
    {0, 0},     {159, 236}, {112, 244}, {113, 246}, {150, 247}, {118, 250}, {119, 251},
};

// The entry each bit of the enable record's word selects (bits 0-24; a later
// bit naming the same entry wins).
const int kEntryOfWordBit[25] = {22, 10, 23, 12, 5, 4, 3, 2, 13, 15, 11, 9, 0,
                                 1,  16, 14, 17, 18, 19, 20, 21, 8, 24, 0, 0};

// The entries the bits of bytes 4-7 select.
struct ByteBit {
    int nByte, nBit, nEntry;
};
const ByteBit kByteBits[] = {
    {6, 0, 6},  {6, 1, 7},  {6, 3, 25}, {6, 2, 26}, {6, 6, 27}, {4, 6, 28}, {4, 7, 29}, {5, 4, 30}, {5, 5, 31},
    {5, 3, 32}, {5, 0, 33}, {5, 1, 34}, {5, 2, 35}, {5, 6, 36}, {5, 7, 37}, {6, 7, 38}, {7, 0, 39}, {7, 1, 40},
    {7, 3, 41}, {7, 4, 42},
};

// The key of the page on screen, by page id and sub page (0: none).
int KeyOfPage(int nPageID, int nSubPage) {
    switch (nPageID) {
    case 1: return 1;
    case 2: return 3;
    case 3:
        if (nSubPage == 1 || nSubPage == 4) return 5;
        if (nSubPage == 2 || nSubPage == 5) return 7;
        if (nSubPage == 3 || nSubPage == 6) return 6;
        return 0;
    case 4: return nSubPage == 1 ? 8 : 0;
    case 5: return nSubPage == 1 ? 4 : 21;
    case 7: return 10;
    case 8: return nSubPage == 1 ? 11 : 65;
    case 10: return 9;
    case 11: return 13;
    case 12: return 15;
    case 13: return 14;
    case 14: return 90;
    case 15: return 17;
    case 16: return 19;
    case 17:
    case 18: return 20;
    case 24: return 104;
    case 82: return 165;
    case 83: return 169;
    case 87: return 161;
    case 89: return 166;
    case 94: return 159;
    case 128: return nSubPage == 1 ? 142 : 143;
    default: return 0;
    }
}

// A whole entry of the file as a number from 0 to nMax; false for anything
// else.
bool ReadNumber(const CKVTString& text, int nMax, int& nValue) {
    if (text.GetLength() == 0 || text.GetLength() > 9) return false;
    long lValue = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        lValue = lValue * 10 + (text[i] - u'0');
    }
    if (lValue > nMax) return false;
    nValue = static_cast<int>(lValue);
    return true;
}

// Whether some key among the first count (at most 30) differs from 15.
bool IsOwnRow(const SHOTCUPSTATE& state) {
    int n = std::min<int>(state.byCount, SHOTCUP_MAX);
    return std::any_of(state.byKeys, state.byKeys + n, [](BYTE key) { return key != 15; });
}

}  // namespace

void CKVTStatusBarView::InitShorCupLang() {
    for (int i = 0; i < SB_SHORTCUTS; ++i) {
        m_shortcuts[i].nKey = kEntries[i][0];
        m_shortcuts[i].nCaption = kEntries[i][1];
    }
}

int CKVTStatusBarView::ShortcutButtons() const { return std::min(std::max(m_nShotCupCount, 0), SHOTCUP_MAX); }

int CKVTStatusBarView::CaptionOfKey(int nKey) const {
    int nCaption = 0;
    for (const ShortcutEntry& entry : m_shortcuts)
        if (entry.nKey == nKey) nCaption = entry.nCaption;
    return nCaption;
}

void CKVTStatusBarView::SetShortcutCaptions() {
    for (int i = 0; i < ShortcutButtons(); ++i) {
        UINT uID = IDC_SB_SHORTCUT + static_cast<UINT>(i);
        if (GetCtrl(uID))
            kvtpage::SetCtrlLanguageText(*this, uID, CaptionOfKey(static_cast<int>(GetPageCtrlKeyID(uID))), SB_LANGUAGE);
    }
}

void CKVTStatusBarView::ProposeShotCup() {
    if (m_pIKVTCommNew) m_pIKVTCommNew->SendCommCmd(COMMCMD_SHOTCUPSTATE, reinterpret_cast<WPARAM>(&m_stShotCup), 0);
}

// A file whose count is not 1-30 or exceeds its keys, or with an entry that
// is not a number from 0 to 255, counts as missing: the default row is
// proposed with the first enable record.
void CKVTStatusBarView::InitShotCupState() {
    std::vector<CKVTString> items;
    CKVTListFile(FlashStateFile(kShotCupFile)).Load(items, kShotCupFileBytes);
    int nCount = 0;
    if (items.empty() || !ReadNumber(items[0], SHOTCUP_MAX, nCount) || nCount < 1 ||
        static_cast<size_t>(nCount) >= items.size()) {
        m_bShotCupValid = 0;
        return;
    }
    size_t nKeys = std::min<size_t>(items.size() - 1, SHOTCUP_MAX);
    BYTE byKeys[SHOTCUP_MAX] = {};
    for (size_t i = 0; i < nKeys; ++i) {
        int nKey = 0;
        if (!ReadNumber(items[i + 1], 255, nKey)) {
            m_bShotCupValid = 0;
            return;
        }
        byKeys[i] = static_cast<BYTE>(nKey);
    }
    m_stShotCup.byCount = static_cast<BYTE>(nCount);
    std::copy(byKeys, byKeys + nKeys, m_stShotCup.byKeys);
    if (std::any_of(byKeys, byKeys + nKeys, [](BYTE key) { return key != 15; })) {
        ProposeShotCup();
        m_bShotCupValid = 1;
    } else {
        m_bShotCupValid = 0;
    }
}

void CKVTStatusBarView::OnFuncEnable(const FUNCENABLEINFO* pInfo) {
    if (!pInfo) return;
    if (pInfo->bValid) {
        for (int b = 0; b < 25; ++b) m_shortcuts[kEntryOfWordBit[b]].bEnabled = (pInfo->dwFunc >> b) & 1;
        for (const ByteBit& bit : kByteBits)
            m_shortcuts[bit.nEntry].bEnabled = (pInfo->byFunc[bit.nByte - 4] >> bit.nBit) & 1;
    }
    m_shortcuts[14].bEnabled = 0;
    m_shortcuts[24].bEnabled = 0;
    if (!m_bShotCupValid) {
        m_stShotCup.byCount = kDefaultCount;
        int n = 0;
        for (int i = 0; i < SB_SHORTCUTS && n < kDefaultCount; ++i)
            if (m_shortcuts[i].bEnabled) m_stShotCup.byKeys[n++] = static_cast<BYTE>(m_shortcuts[i].nKey);
    }
    ProposeShotCup();
}

// Builds the row from the unit's answer: each button made anew, the width
// shared out among the count. Buttons of an earlier, longer row are deleted
// and their keys unbound, so none is left to press.
void CKVTStatusBarView::OnShorCupState(SHOTCUPSTATE state) {
    // The row on screen again (the unit answers every proposal, and pages
    // ask for the enable record that brings one as they open): its buttons,
    // the file and the mark stay as they are.
    auto shown = [this, &state] {
        if (state.byCount != m_nShotCupCount) return false;
        for (int i = 0; i < ShortcutButtons(); ++i) {
            const UINT uID = IDC_SB_SHORTCUT + static_cast<UINT>(i);
            if (!GetCtrl(uID) || GetPageCtrlKeyID(uID) != state.byKeys[i]) return false;
        }
        return true;
    };
    const bool bShown = shown();
    m_nShotCupCount = state.byCount;
    m_bShotCupValid = IsOwnRow(state) ? 1 : 0;
    if (bShown) return;
    auto remove = [this](UINT uID) {
        if (GetCtrl(uID)) DeleteCtrl(uID);
        if (GetPageCtrlKeyID(uID)) SetPageCtrlKeyID(uID, 0, false);
    };
    const int n = ShortcutButtons();
    for (int i = n; i < SHOTCUP_MAX; ++i) remove(IDC_SB_SHORTCUT + static_cast<UINT>(i));
    if (n == 0) return;
    const int w = KVT_PAGE_WIDTH / state.byCount;
    std::vector<CKVTString> items = {CKVTString(PlatFormat(u"%d", state.byCount).c_str())};
    for (int i = 0; i < n; ++i) {
        const UINT uID = IDC_SB_SHORTCUT + static_cast<UINT>(i);
        const int nKey = state.byKeys[i];
        remove(uID);
        const kvtpage::CtrlRow row = kvtpage::CtrlRow{uID, &CLSID_KVTButton, i * w, kRowTop, w, kRowHeight,
                                                      {2 + 3 * i, 1 + 3 * i}}
                                         .HostKey(static_cast<UINT>(nKey))
                                         .Text(CaptionOfKey(nKey), SB_LANGUAGE)
                                         .TextRect(i * w, kRowTop, w, kRowHeight)
                                         .Format(KVT_TEXT_CENTRED)
                                         .Font(30);
        // Four text colours (normal, pressed, focused, disabled): more than a row's one.
        if (IKVTCtrlBase* pButton = kvtpage::MakeCtrl(*this, row))
            pButton->SetTextColor(4, 0xB9B8B7, 0x969696, 0xB9B8B7, kvtpage::kChosenText);
        items.push_back(CKVTString(PlatFormat(u"%d", nKey).c_str()));
    }
    CKVTListFile(FlashStateFile(kShotCupFile)).Save(items);
    RequestComm(WPARAM_COMM_CURPAGE2);
}

void CKVTStatusBarView::ShowShorCupCtrl(int nShow) {
    kvtpage::ShowCtrl(*this, IDC_SB_SHORTCUTBG, nShow != 0);
    for (int i = 0; i < ShortcutButtons(); ++i)
        kvtpage::ShowCtrl(*this, IDC_SB_SHORTCUT + static_cast<UINT>(i), nShow != 0);
}

// The pages the row gives way to: the home launcher and the parking radar,
// and the CD changer and the satellite radio, whose own keys the unit places
// along the bottom of the screen, where the row would cover them.
static bool HidesShortcutRow(int nPageID) { return nPageID == 1 || nPageID == 15 || nPageID == 10 || nPageID == 11; }

void CKVTStatusBarView::OnCurPage(const CURPAGEINFO* pPage) {
    if (!pPage) return;
    ShowShorCupCtrl(HidesShortcutRow(pPage->nPageID) ? 0 : 1);
    HighLightCurPage(pPage->nPageID, pPage->nSubPageID);
}

void CKVTStatusBarView::HighLightCurPage(int nPageID, int nSubPage) {
    const UINT uKey = static_cast<UINT>(KeyOfPage(nPageID, nSubPage));
    for (int i = 0; i < ShortcutButtons(); ++i) {
        UINT uID = IDC_SB_SHORTCUT + static_cast<UINT>(i);
        bool bCurrent = uKey != 0 && GetPageCtrlKeyID(uID) == uKey;
        kvtpage::WithCtrl(*this, uID, [bCurrent](IKVTCtrlBase& c) {
            c.EnableWindow(TRUE);
            if (bCurrent) c.EnableWindow(FALSE);
        });
    }
}
