// The launcher table, the order and enable records, and Buttons.cfg.
#include <algorithm>
#include <iterator>
#include <vector>

#include "KVTFlash.h"
#include "MenuView.h"
#include "UnitFile.h"

namespace {

// The launcher table as InitButton sets it: each row's button, the key the
// button sends to the host, its caption and whether it is offered before the
// first enable record.
constexpr LauncherRow kEmptyRow = {0, 0, 0, 0};
const LauncherRow kLauncherTable[MENU_ROWS] = {
    {257, 15, 1, 1},    {264, 14, 78, 1},   {265, 3, 112, 1},   {267, 5, 111, 1},   {268, 7, 126, 1},
    {269, 6, 127, 1},   {322, 142, 248, 1}, {323, 143, 249, 1}, {295, 20, 10, 1},   {297, 13, 226, 0},
    {270, 10, 128, 1},  {271, 9, 129, 1},   {266, 11, 114, 1},  {274, 8, 205, 1},   {263, 65, 114, 0},
    {278, 12, 219, 1},  {303, 63, 227, 0},  {298, 16, 225, 0},  {302, 90, 224, 1},  {299, 18, 228, 0},
    {301, 17, 223, 1},  {300, 19, 175, 1},  {325, 119, 251, 1}, {296, 21, 144, 1},  {272, 4, 130, 1},
    {307, 66, 231, 1},  {292, 104, 192, 0}, {308, 169, 235, 0}, {313, 111, 243, 1}, kEmptyRow,
    kEmptyRow,          kEmptyRow,          {311, 166, 241, 1}, kEmptyRow,          {310, 165, 240, 1},
    kEmptyRow,          kEmptyRow,          kEmptyRow,          {309, 159, 236, 0}, {320, 112, 244, 0},
    {321, 113, 246, 0}, {314, 150, 247, 0}, {324, 118, 250, 1}, {326, 122, 252, 0}, {327, 123, 253, 0},
    {328, 124, 254, 0},
};

// The row each bit of the enable record's word selects (bits 0-25).
const int kWordBitRows[26] = {23, 10, 24, 12, 5, 4, 3, 2, 13, 15, 11, 9, 0,
                              1,  16, 14, 17, 18, 19, 20, 21, 8, 25, 0, 0, 0};

// The rows that bits of the enable record's bytes 4-7 select.
struct ByteBit {
    int nByte;  // 4-7
    int nBit;
    int nRow;
};
const ByteBit kByteBitRows[] = {
    {4, 6, 29}, {4, 7, 30}, {5, 0, 34}, {5, 1, 35}, {5, 2, 36}, {5, 3, 33}, {5, 4, 31}, {5, 5, 32},
    {5, 6, 37}, {5, 7, 38}, {6, 0, 6},  {6, 1, 7},  {6, 2, 27}, {6, 3, 26}, {6, 6, 28}, {6, 7, 39},
    {7, 0, 40}, {7, 1, 41}, {7, 3, 42}, {7, 4, 22}, {7, 5, 43}, {7, 6, 44}, {7, 7, 45},
};

// Rows that live on fixed controls or are not offered in the grid: taken out
// by every enable record.
const int kClearedRows[] = {14, 25, 0, 2, 1, 8};

// The order's place of a key no row sends.
const BYTE kNoRow = 254;

const WCHAR kButtonsFile[] = u"Buttons.cfg";

}  // namespace

void CKVTMenuView::InitButton() { std::copy(std::begin(kLauncherTable), std::end(kLauncherTable), m_launcherRows); }

// An empty row has no key.
BYTE CKVTMenuView::GetTheMediaOrderOfTheKey(BYTE byKey) {
    if (byKey == FUNSORDER_END) return FUNSORDER_END;
    for (int i = 0; i < MENU_ROWS; ++i)
        if (kLauncherTable[i].nCtrlID && kLauncherTable[i].nKey == byKey) return static_cast<BYTE>(i);
    return kNoRow;
}

// The new order serves the next grid build.
void CKVTMenuView::ArderByMcu(FUNSORDER order) {
    for (int i = 0; i < FUNSORDER_KEYS; ++i) {
        BYTE byKey = order.byKeys[i];
        if (byKey == FUNSORDER_END) {
            if (i == 0) return;
            m_byOrder[i] = MENU_ROWS;
        } else {
            m_byOrder[i] = GetTheMediaOrderOfTheKey(byKey);
        }
    }
}

bool CKVTMenuView::OnFuncEnable(const FUNCENABLEINFO* pInfo) {
    if (!pInfo || (!m_bFirstEnable && !m_bReloadingCtrls)) return false;
    m_bReloadingCtrls = 0;
    if (pInfo->bValid) {
        for (int bit = 0; bit < 26; ++bit)
            m_launcherRows[kWordBitRows[bit]].nEnabled = static_cast<int>(pInfo->dwFunc & (1u << bit));
        for (const ByteBit& b : kByteBitRows)
            m_launcherRows[b.nRow].nEnabled = (pInfo->byFunc[b.nByte - 4] >> b.nBit) & 1;
    }
    for (int row : kClearedRows) m_launcherRows[row].nEnabled = 0;
    CreateMainButtons();
    m_bFirstEnable = 0;
    return true;
}

void CKVTMenuView::SetLauncherCaptions() {
    for (const LauncherRow& row : m_launcherRows)
        if (row.nEnabled && row.nButton >= 0 && row.nButton < static_cast<int>(m_buttons.size()))
            m_buttons[static_cast<size_t>(row.nButton)]->SetWindowText(
                GetLanguageFileText(MENU_LANGUAGE, row.nCaption).c_str());
}

int CKVTMenuView::SaveBtnCfg() {
    std::vector<int32_t> rows;
    for (IKVTCtrlBase* pButton : m_buttons) {
        if (!pButton) break;
        int nCtrlID = static_cast<int>(pButton->GetDlgCtrlID());
        for (int i = 0; i < MENU_ROWS; ++i)
            if (kLauncherTable[i].nCtrlID == nCtrlID) {
                rows.push_back(i);
                break;
            }
    }
    std::vector<int32_t> words{static_cast<int32_t>(rows.size())};
    words.insert(words.end(), rows.begin(), rows.end());
    std::vector<BYTE> bytes;
    for (int32_t word : words)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(static_cast<uint32_t>(word) >> shift));
    if (!ReplaceFileBytes(FlashStateFile(kButtonsFile), bytes)) return 0;
    return rows.empty() ? 0 : 1;
}

int CKVTMenuView::ReadBtnCfg(int& nCount, int* pRows) {
    std::vector<BYTE> bytes;
    if (ReadFileBytes(FlashStateFile(kButtonsFile), bytes) != FileRead::Ok || bytes.size() < 4) return 0;
    auto word = [&](size_t i) {
        return static_cast<int>(static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                                static_cast<uint32_t>(bytes[4 * i + 2]) << 16 |
                                static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
    };
    nCount = word(0);
    if (nCount < 0 || nCount > MENU_ROWS || bytes.size() < 4 * (static_cast<size_t>(nCount) + 1)) return 0;
    for (int i = 0; i < nCount; ++i) pRows[i] = word(static_cast<size_t>(i) + 1);
    return 1;
}
