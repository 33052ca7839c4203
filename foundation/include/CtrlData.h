// stCtrlData: the page framework's description of one control as read from a
// layout file. The framework fills it and consumes it; pages that build
// controls from a layout themselves read every field. The record owns its
// file names, image-id texts and its three arrays (all from array new); its
// constructor and destructor are inline, so each deliverable carries its own.
//
// A deliverable built with KVT_CTRLDATA_PACKED defined sees the record packed
// on byte boundaries (same fields, same order, no gaps) and must be handed
// records in that layout.
#pragma once

#include <cstring>

#include "plat/Types.h"

// One command for a freshly created control.
struct stCtrlMsg {
    UINT uMsg;  // 0xFFFF: none; 0xFFFE: bind a key (wParam key id, lParam != 0: host key);
                // 0xFFFD: start hidden; else BaseMsgEx
    WPARAM wParam;
    LPARAM lParam;
};

#define KVT_CTRL_IMAGE_MAX 20
#define KVT_CTRLMSG_NONE 0xFFFFu
#define KVT_CTRLMSG_KEY 0xFFFEu
#define KVT_CTRLMSG_HIDDEN 0xFFFDu

#ifdef KVT_CTRLDATA_PACKED
#pragma pack(push, 1)
#endif

struct stCtrlData {
    UINT uCtrlID;
    GUID clsidCtrl;
    WCHAR* szLngFile;                       // language file; with a text index the text comes from it
    WCHAR* szSkinFile;                      // skin package file name
    WCHAR* szImageID[KVT_CTRL_IMAGE_MAX];   // image ids as decimal texts
    BYTE byImageNum;
    RECT rcCtrl;
    RECT rcText;                            // all zero: none
    COLORREF* pTextColor;
    BYTE byColorNum;
    LOGFONTW lfFont;                        // all zero: the control's default
    UINT uTextFormat;                       // DrawText flags; 0: the control's default
    int* pTextIndex;                        // the first is the control's text in the language file
    BYTE byTextNum;
    stCtrlMsg* pCtrlMsg;
    BYTE byMsgNum;

    // Every field zero: no names, texts or arrays, all counts 0. Cleared as
    // bytes so that the packed layout is never reached through a misaligned
    // member reference.
    stCtrlData() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    // Releases what the record owns. The image texts beyond the 20 slots do not
    // exist; an array whose count is 0 is not the record's and stays.
    ~stCtrlData() {
        delete[] szLngFile;
        delete[] szSkinFile;
        int images = byImageNum < KVT_CTRL_IMAGE_MAX ? byImageNum : KVT_CTRL_IMAGE_MAX;
        for (int i = 0; i < images; ++i) delete[] szImageID[i];
        if (byColorNum != 0) delete[] pTextColor;
        if (byTextNum != 0) delete[] pTextIndex;
        if (byMsgNum != 0) delete[] pCtrlMsg;
    }

    // A copy would release everything twice.
    stCtrlData(const stCtrlData&) = delete;
    stCtrlData& operator=(const stCtrlData&) = delete;
};

#ifdef KVT_CTRLDATA_PACKED
#pragma pack(pop)
#endif
