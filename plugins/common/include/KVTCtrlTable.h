// A page's controls made in code from a table: one row a control, with its
// class, place, skin images and what is set on it once it is made.
//
//   const kvtpage::CtrlRow kRows[] = {
//       {IDC_BACK, &CLSID_KVTPicture, 0, 53, 800, 371, {30}},
//       {IDC_PLAY, &CLSID_KVTButton, 10, 400, 80, 60, {5, 4}, KEY_PLAY},
//   };
//   for (const kvtpage::CtrlRow& row : kRows) kvtpage::MakeCtrl(*this, row);
#pragma once

#include <vector>

#include "KVTCtrlHelpers.h"

namespace kvtpage {

constexpr COLORREF kNoColour = CLR_INVALID;

struct CtrlRow {
    UINT uID;
    const CLSID* pClsid;
    int x, y, w, h;
    std::vector<int> images;
    UINT uKey = 0;                // the control's key (SetPageCtrlKeyID); 0 none
    bool bHidden = false;
    bool bHostKey = false;        // the key goes to the host, not the parser
    bool bDisabled = false;
    int nFormat = -1;             // SetTextFormat; -1 none
    int nText = -1;               // text of the language file; -1 none
    RECT rcText = {};             // x, y, width, height of the text; width 0 none
    LONG lFontHeight = 0;         // "Tahoma" of this height; 0 none
    LONG lFontWeight = 500;
    COLORREF crText = kNoColour;  // the one text colour
    int nTextMode = -1;           // CTRLCMD_TEXTMODE; -1 none
};

// Makes the row's control on the page and sets it up, texts from the language
// file lpszLanguage (null: the page's own); the control, or null when it could
// not be made.
IKVTCtrlBase* MakeCtrl(CKVTPage& page, const CtrlRow& row, LPCWSTR lpszLanguage = nullptr);

}  // namespace kvtpage
