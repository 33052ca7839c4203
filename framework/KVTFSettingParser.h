// The factory settings parser "KVTFSettingParse.dll": up to 32 on/off
// toggles, each with a caption, a text colour, a key and a state, and the
// lock of the factory settings page. One object answers IKVTFSetting,
// IKVTFSettingEx and IKVTEventSource; it reports with WM_KVTFSETTINGINFO
// (wParam a code, lParam a value or a record valid during the call).
// Operations in their fixed slot order after IUnknown's three: IKVTFSetting
// 3-5 the three key operations, IKVTFSettingEx 3 ReadData (the settings
// parser's order).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {4055FFA4-B7CA-4CF6-B7A6-525C6028CD81}
PLAT_GUID(CLSID_KVTFSetting, 0x4055FFA4, 0xB7CA, 0x4CF6, 0xB7, 0xA6, 0x52, 0x5C, 0x60, 0x28, 0xCD, 0x81);
// {B5AC3861-7B37-4C62-8D3D-5D99F19C6B8C}
PLAT_GUID(IID_IKVTFSetting, 0xB5AC3861, 0x7B37, 0x4C62, 0x8D, 0x3D, 0x5D, 0x99, 0xF1, 0x9C, 0x6B, 0x8C);
// {B7DFE8D6-90D6-4421-AE55-E8BD594B8B51}
PLAT_GUID(IID_IKVTFSettingEx, 0xB7DFE8D6, 0x90D6, 0x4421, 0xAE, 0x55, 0xE8, 0xBD, 0x59, 0x4B, 0x8B, 0x51);

#define KVT_FSETTING_DLL u"KVTFSettingParse.dll"

// The toggles the parser knows, two pages of 16.
#define FSETTING_TOGGLES 32

// WM_KVTFSETTINGINFO's codes.
#define WPARAM_FSETTING_TOGGLES 1   // pointer to FSETTING_TOGGLES int32 states, non-zero on
#define WPARAM_FSETTING_TABCOUNT 2  // pointer to an int32: the toggles in use (0-32)
#define WPARAM_FSETTING_BUTTON 3    // pointer to an FSETTINGBUTTON
#define WPARAM_FSETTING_UNLOCK 4    // the unlock state itself (0 locked)

// ReadData's items.
#define FSETTINGDATA_TOGGLES 0  // FSETTING_TOGGLES int32 states (128 bytes)
#define FSETTINGDATA_COUNT 1    // int32: the toggles in use
#define FSETTINGDATA_BUTTONS 2  // a pointer to the parser's FSETTINGBUTTONTABLE (the pointer's size)

// A toggle: its index (0-31), key, caption colour and caption (code 3, and
// an element of the button table). The caption is laid out as the parser's
// string: a capacity of at most FSETTING_INPLACE_CHARS keeps the text (and
// its NUL) in szCaption, else pszCaption points to it.
#define FSETTING_INPLACE_CHARS 7
struct FSETTINGBUTTON {
    int32_t nIndex;
    int32_t nKey;
    int32_t nRed;    // bits 0-7 used
    int32_t nGreen;  // bits 0-7 used
    int32_t nBlue;   // bits 0-7 used
    int32_t nCaptionHead;  // not read
    union {
        WCHAR szCaption[8];
        const WCHAR* pszCaption;
    };
    int32_t nCaptionLength;    // characters of the pointed-to text
    int32_t nCaptionCapacity;  // characters the string has room for
};
static_assert(offsetof(FSETTINGBUTTON, nKey) == 4 && offsetof(FSETTINGBUTTON, nBlue) == 16);
static_assert(offsetof(FSETTINGBUTTON, nCaptionHead) == 20 && offsetof(FSETTINGBUTTON, szCaption) == 24);
static_assert(offsetof(FSETTINGBUTTON, pszCaption) == 24 && offsetof(FSETTINGBUTTON, nCaptionLength) == 40);
static_assert(offsetof(FSETTINGBUTTON, nCaptionCapacity) == 44 && sizeof(FSETTINGBUTTON) == 48);

// Lays a caption out as the parser's string does: up to 7 characters in
// place (capacity 7), a longer one by pointer to `text`, which the caller
// keeps alive (capacity its length, at least 15).
inline void SetFSettingCaption(FSETTINGBUTTON& button, const std::u16string& text) {
    button.nCaptionLength = static_cast<int32_t>(text.size());
    if (text.size() <= FSETTING_INPLACE_CHARS) {
        button.nCaptionCapacity = FSETTING_INPLACE_CHARS;
        std::fill(std::begin(button.szCaption), std::end(button.szCaption), u'\0');
        std::copy(text.begin(), text.end(), button.szCaption);
    } else {
        button.nCaptionCapacity = static_cast<int32_t>(std::max<size_t>(text.size(), 15));
        button.pszCaption = text.c_str();
    }
}

// The parser's button table, element i describing toggle i; the parser owns it.
using FSETTINGBUTTONTABLE = std::vector<FSETTINGBUTTON>;

struct IKVTFSetting : IUnknown {
    // A toggle's key: pressed, held, released. The parser changes the
    // toggle's state before OnKeyUp returns.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
};

struct IKVTFSettingEx : IUnknown {
    // Fills the buffer (uLength bytes) with item uItem at once; non-zero when done.
    virtual BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) = 0;
};

// WM_KVTFSETTINGINFO's items.
inline constexpr KVTItemDecl kFSettingItemDecls[] = {
    {WPARAM_FSETTING_TOGGLES, KVTItemKind::Record, FSETTING_TOGGLES * sizeof(int32_t), "toggle states"},
    {WPARAM_FSETTING_TABCOUNT, KVTItemKind::Record, sizeof(int32_t), "toggles in use"},
    {WPARAM_FSETTING_BUTTON, KVTItemKind::Pointers, sizeof(FSETTINGBUTTON), "toggle"},
    {WPARAM_FSETTING_UNLOCK, KVTItemKind::Value, 0, "unlocked"},
};
inline constexpr KVTItemTable kFSettingItems{kFSettingItemDecls};
