// The Wi-Fi page's on-screen keyboard: letter keys (upper case, lower case or
// symbols by mode), digits, space, backspace, mode, confirm and close, and the
// field that shows how many characters the key holds.
#include <algorithm>
#include <iterator>
#include <string>

#include "KVTCtrlHelpers.h"
#include "KVTHostInterfaces.h"
#include "WifiPage.h"

namespace {

enum : int { kModeUpper = 0, kModeLower = 1, kModeSymbols = 2, kLetters = 26, kDigits = 10, kSymbolKeys = 6 };

// The characters of mode 2: each letter key and each symbol key has one.
struct SymbolKey {
    UINT uKeyID;
    char cSymbol;
};
const SymbolKey kSymbols[] = {
    {6280, '~'},  {6281, '`'},  {6282, '!'},  {6283, '@'}, {6285, '#'}, {6254, '$'},  {6260, '%'}, {6242, '^'},
    {6255, '&'},  {6257, '*'},  {6262, '('},  {6258, ')'}, {6246, '_'}, {6252, '+'},  {6253, '-'}, {6238, '='},
    {6256, '['},  {6241, ']'},  {6243, '\\'}, {6244, ';'}, {6245, '\''}, {6247, ','}, {6248, '.'}, {6249, '/'},
    {6284, '{'},  {6263, '}'},  {6261, '|'},  {6240, ':'}, {6259, '"'}, {6239, '<'},  {6251, '>'}, {6250, '?'},
};
// The symbol keys hidden outside mode 2, in the order they are hidden.
const UINT kSymbolOnlyKeys[] = {6280, 6281, 6282, 6283, 6285, 6284};
const UINT kHashKey = 6285;  // hidden again when the keyboard opens in mode 2

// The character a letter or symbol key types in a mode; an id the symbol
// table lacks types its first symbol.
char KeyChar(UINT uKeyID, int nMode) {
    if (nMode == kModeSymbols) {
        for (const SymbolKey& key : kSymbols)
            if (key.uKeyID == uKeyID) return key.cSymbol;
        return kSymbols[0].cSymbol;
    }
    return static_cast<char>((nMode == kModeUpper ? 'A' : 'a') + (uKeyID - IDC_WIFIKB_LETTER1));
}

void SetCaption(CKVTPage& page, UINT uCtrlID, char c) {
    const WCHAR szCaption[] = {static_cast<WCHAR>(static_cast<unsigned char>(c)), 0};
    kvtpage::SetCtrlWindowText(page, uCtrlID, szCaption);
}

}  // namespace

void CWifiPage::ShowConnectKey() {
    // The key is a secret: the field shows a dot for each character.
    const std::u16string dots(std::char_traits<WCHAR>::length(m_szConnectKey), u'\u2022');
    kvtpage::SetCtrlWindowText(*this, IDC_WIFIKB_FIELD, dots.c_str());
}

void CWifiPage::ShowKeyBoard(bool bShow) {
    std::fill(std::begin(m_szConnectKey), std::end(m_szConnectKey), WCHAR(0));
    m_pKeyRecord = nullptr;
    m_bKeyBoardShown = bShow;
    // Drawn above the page's other controls.
    if (bShow && m_pICtrlManager)
        for (UINT uID = IDC_WIFIKB_BOARD; uID <= IDC_WIFIKB_LAST; ++uID)
            if (IKVTCtrlBase* pCtrl = GetCtrl(uID)) {
                m_pICtrlManager->RemoveCtrl(pCtrl);
                m_pICtrlManager->AddCtrl(pCtrl);
            }
    ShowConnectKey();
    for (UINT uID = IDC_WIFIKB_BOARD; uID < IDC_WIFIKB_LAST; ++uID) kvtpage::ShowCtrl(*this, uID, bShow);
    if (m_nKeyBoardMode != kModeSymbols) {
        for (UINT uID : kSymbolOnlyKeys) kvtpage::ShowCtrl(*this, uID, false);
    } else if (bShow) {
        for (UINT uID : kSymbolOnlyKeys) kvtpage::ShowCtrl(*this, uID, true);
        kvtpage::ShowCtrl(*this, kHashKey, false);
    }
}

void CWifiPage::SwitchBigCase(int nMode) {
    for (int n = 0; n < kDigits; ++n) SetCaption(*this, IDC_WIFIKB_DIGIT0 + n, static_cast<char>('0' + n));
    if (nMode == kModeSymbols) {
        kvtpage::ShowCtrl(*this, IDC_WIFIKB_SPACE, false);
        for (const SymbolKey& key : kSymbols) {
            SetCaption(*this, key.uKeyID, key.cSymbol);
            kvtpage::ShowCtrl(*this, key.uKeyID, true);
        }
        return;
    }
    if (m_bKeyBoardShown) kvtpage::ShowCtrl(*this, IDC_WIFIKB_SPACE, true);
    for (int n = 0; n < kLetters; ++n) SetCaption(*this, IDC_WIFIKB_LETTER1 + n, KeyChar(IDC_WIFIKB_LETTER1 + n, nMode));
    for (int n = 0; n < kSymbolKeys; ++n) kvtpage::ShowCtrl(*this, IDC_WIFIKB_SYMBOL1 + n, false);
}

void CWifiPage::OnKeyBroadKey(UINT uKeyID) {
    const size_t nLength = std::char_traits<WCHAR>::length(m_szConnectKey);
    char c = 0;
    if (uKeyID == IDC_WIFIKB_BACKSPACE) {
        if (nLength) m_szConnectKey[nLength - 1] = 0;
    } else if (uKeyID == IDC_WIFIKB_SPACE) {
        c = ' ';
    } else if (uKeyID >= IDC_WIFIKB_DIGIT0 && uKeyID < IDC_WIFIKB_DIGIT0 + kDigits) {
        c = static_cast<char>('0' + (uKeyID - IDC_WIFIKB_DIGIT0));
    } else if ((uKeyID >= IDC_WIFIKB_LETTER1 && uKeyID < IDC_WIFIKB_LETTER1 + kLetters) ||
               (uKeyID >= IDC_WIFIKB_SYMBOL1 && uKeyID < IDC_WIFIKB_LAST)) {
        c = KeyChar(uKeyID, m_nKeyBoardMode);
    } else {
        return;  // 6286: no key of any mode types
    }
    if (c && nLength < WIFI_KEY_MAX) m_szConnectKey[nLength] = static_cast<WCHAR>(static_cast<unsigned char>(c));
    ShowConnectKey();
}

void CWifiPage::OnKeyConfirm() {
    // The key is for the network the keyboard opened for, while the parser
    // still lists it; never for the row that took its place.
    LISTWIFIITEMINFO* pInfo = m_pKeyRecord;
    if (!pInfo || !IsPrivacy(pInfo->nEncryption, pInfo->nAuthMode) || !m_szConnectKey[0]) return;
    // The key goes only where the parser reads it.
    std::fill(std::begin(pInfo->tchKey), std::end(pInfo->tchKey), WCHAR(0));
    std::copy_n(m_szConnectKey, std::char_traits<WCHAR>::length(m_szConnectKey), pInfo->tchKey);
    SendCmd(WIFICMD_CONNECT, reinterpret_cast<LPARAM>(pInfo));
    ShowKeyBoard(false);
}
