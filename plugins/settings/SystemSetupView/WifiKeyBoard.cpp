// The Wi-Fi page's on-screen keyboard: letter keys (upper case, lower case or
// symbols by mode), digits, space, backspace, mode, confirm and close, and the
// field that shows how many characters the key holds.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "KVTCtrlHelpers.h"
#include "KVTHostInterfaces.h"
#include "WifiPage.h"

namespace {

enum : int { kModeUpper = 0, kModeLower = 1, kModeSymbols = 2, kLetters = 26, kDigits = 10 };

// The characters of mode 2: each letter key and each symbol key has one,
// the key of kSymbolKeys[n] kSymbolChars[n].
const UINT kSymbolKeys[] = {6280, 6281, 6282, 6283, 6285, 6254, 6260, 6242, 6255, 6257, 6262,
                            6258, 6246, 6252, 6253, 6238, 6256, 6241, 6243, 6244, 6245, 6247,
                            6248, 6249, 6284, 6263, 6261, 6240, 6259, 6239, 6251, 6250};
const std::u16string_view kSymbolChars = u"~`!@#$%^&*()_+-=[]\\;',./{}|:\"<>?";
// The symbol keys hidden outside mode 2.
const std::vector<UINT> kSymbolOnlyKeys = {6280, 6281, 6282, 6283, 6285, 6284};
const UINT kHashKey = 6285;  // hidden again when the keyboard opens in mode 2

// The character a letter or symbol key types in a mode; an id the symbol
// table lacks types its first symbol.
WCHAR KeyChar(UINT uKeyID, int nMode) {
    if (nMode == kModeSymbols) {
        const auto* pKey = std::find(std::begin(kSymbolKeys), std::end(kSymbolKeys), uKeyID);
        return kSymbolChars[pKey == std::end(kSymbolKeys) ? 0 : pKey - std::begin(kSymbolKeys)];
    }
    return static_cast<WCHAR>((nMode == kModeUpper ? u'A' : u'a') + (uKeyID - IDC_WIFIKB_LETTER1));
}

}  // namespace

kvtpage::CKeyboard CWifiPage::MakeKeyBoard() {
    // The layout makes and places the keys: only their ids count here.
    std::vector<kvtpage::CKeyboard::Key> keys;
    for (UINT uID = IDC_WIFIKB_LETTER1; uID < IDC_WIFIKB_LAST; ++uID)
        if (uID != IDC_WIFIKB_FIELD) keys.push_back({uID, 0});
    return kvtpage::CKeyboard({IDC_WIFIKB_BOARD, IDC_WIFIKB_FIELD}, std::move(keys),
                              {IDC_WIFIKB_LETTER1, IDC_WIFIKB_DIGIT0});
}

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
        m_keyboard.ForEachCtrl(*this, [this](UINT, IKVTCtrlBase& c) {
            m_pICtrlManager->RemoveCtrl(&c);
            m_pICtrlManager->AddCtrl(&c);
        });
    ShowConnectKey();
    m_keyboard.Show(*this, bShow, m_nKeyBoardMode == kModeSymbols ? std::vector<UINT>{kHashKey} : kSymbolOnlyKeys);
}

void CWifiPage::SwitchBigCase(int nMode) {
    m_keyboard.SetCase(*this, nMode == kModeUpper);
    if (nMode == kModeSymbols) {
        kvtpage::ShowCtrl(*this, IDC_WIFIKB_SPACE, false);
        kvtpage::CKeyboard::SetCaptions(*this, kSymbolKeys, kSymbolChars);
        for (UINT uID : kSymbolKeys) kvtpage::ShowCtrl(*this, uID, true);
        return;
    }
    if (m_bKeyBoardShown) kvtpage::ShowCtrl(*this, IDC_WIFIKB_SPACE, true);
    for (UINT uID : kSymbolOnlyKeys) kvtpage::ShowCtrl(*this, uID, false);
}

void CWifiPage::OnKeyBroadKey(UINT uKeyID) {
    const size_t nLength = std::char_traits<WCHAR>::length(m_szConnectKey);
    WCHAR c = 0;
    if (uKeyID == IDC_WIFIKB_BACKSPACE) {
        if (nLength) m_szConnectKey[nLength - 1] = 0;
    } else if (uKeyID == IDC_WIFIKB_SPACE) {
        c = u' ';
    } else if (uKeyID >= IDC_WIFIKB_DIGIT0 && uKeyID < IDC_WIFIKB_DIGIT0 + kDigits) {
        c = static_cast<WCHAR>(u'0' + (uKeyID - IDC_WIFIKB_DIGIT0));
    } else if ((uKeyID >= IDC_WIFIKB_LETTER1 && uKeyID < IDC_WIFIKB_LETTER1 + kLetters) ||
               (uKeyID >= IDC_WIFIKB_SYMBOL1 && uKeyID < IDC_WIFIKB_LAST)) {
        c = KeyChar(uKeyID, m_nKeyBoardMode);
    } else {
        return;  // 6286: no key of any mode types
    }
    if (c && nLength < WIFI_KEY_MAX) m_szConnectKey[nLength] = c;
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
