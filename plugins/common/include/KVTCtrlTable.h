// A page's controls made in code from a table: one row a control, with its
// class, place, skin images and what is set on it once it is made. A row is
// written as its place and images, then what it needs by name:
//
//   const kvtpage::CtrlRow kRows[] = {
//       {IDC_BACK, &CLSID_KVTPicture, 0, 53, 800, 371, {30}},
//       kvtpage::CtrlRow{IDC_PLAY, &CLSID_KVTButton, 10, 400, 80, 60, {5, 4}}.HostKey(KEY_PLAY),
//       kvtpage::CtrlRow{IDC_TITLE, &CLSID_KVTLable, 0, 0, 200, 40}.Text(12).Font(24, 700)
//           .Format(KVT_TEXT_CENTRED),
//       kvtpage::CtrlRow{IDC_SLIDER, &CLSID_KVTSlider, 700, 100, 13, 160, {62, 63}}.Cmd(SLDCMD_SETSTYLE, 1),
//   };
//   kvtpage::MakeCtrls(*this, kRows);                  // at the rows' places
//   kvtpage::MakeCtrls(*this, kPanelRows, {300, 120});  // a panel placed from its origin
#pragma once

#include <vector>

#include "KVTCtrlHelpers.h"

namespace kvtpage {

constexpr COLORREF kNoColour = CLR_INVALID;

// A command a row's control gets once it is set up (BaseMsgEx).
struct CtrlCmd {
    UINT uCmd;
    WPARAM wParam;
    LPARAM lParam;
};

struct CtrlRow {
    UINT uID;
    const CLSID* pClsid;
    int x, y, w, h;               // from the origin the rows are placed from
    std::vector<int> images;      // image ids of the skin
    UINT uKey = 0;                // the control's key (SetPageCtrlKeyID); 0 none
    bool bHidden = false;
    bool bHostKey = false;        // the key goes to the host, not the parser
    bool bDisabled = false;
    int nFormat = -1;             // SetTextFormat (KVT_TEXT_*); -1 none
    int nText = -1;               // text of the language file; -1 none
    RECT rcText = {};             // x, y (from the origin), width, height of the text; width 0 none
    LONG lFontHeight = 0;         // a font of this height (face lpszFontFace); 0 none
    LONG lFontWeight = 500;
    COLORREF crText = kNoColour;  // the one text colour
    int nTextMode = -1;           // CTRLCMD_TEXTMODE; -1 none
    LPCWSTR lpszSkin = nullptr;             // the images' skin package; null: the page's
    LPCWSTR lpszLanguage = nullptr;         // nText's language file; null: the page's
    LPCWSTR lpszText = nullptr;             // a text as it stands, of no language file; null none
    std::vector<COLORREF> textColours = {};  // several text colours (a button's per state); empty none
    LPCWSTR lpszFontFace = u"Tahoma";       // the face of lFontHeight's font
    std::vector<CtrlCmd> cmds = {};         // BaseMsgEx in order, after the settings above, before Disabled/Hidden

    CtrlRow Key(UINT uKeyID) const { return With([&](CtrlRow& r) { r.uKey = uKeyID; }); }
    CtrlRow HostKey(UINT uKeyID) const { return With([&](CtrlRow& r) { r.uKey = uKeyID, r.bHostKey = true; }); }
    CtrlRow Hidden() const { return With([](CtrlRow& r) { r.bHidden = true; }); }
    CtrlRow Disabled() const { return With([](CtrlRow& r) { r.bDisabled = true; }); }
    CtrlRow Format(UINT uFormat) const { return With([&](CtrlRow& r) { r.nFormat = static_cast<int>(uFormat); }); }
    CtrlRow Text(int nIndex, LPCWSTR lpszFile = nullptr) const {
        return With([&](CtrlRow& r) { r.nText = nIndex, r.lpszLanguage = lpszFile; });
    }
    CtrlRow TextRect(int tx, int ty, int tw, int th) const {
        return With([&](CtrlRow& r) { r.rcText = RECT{tx, ty, tw, th}; });
    }
    CtrlRow FixedText(LPCWSTR lpszFixed) const { return With([&](CtrlRow& r) { r.lpszText = lpszFixed; }); }
    CtrlRow Font(LONG lHeight, LONG lWeight = 500, LPCWSTR lpszFace = u"Tahoma") const {
        return With([&](CtrlRow& r) { r.lFontHeight = lHeight, r.lFontWeight = lWeight, r.lpszFontFace = lpszFace; });
    }
    CtrlRow TextColour(COLORREF cr) const { return With([&](CtrlRow& r) { r.crText = cr; }); }
    CtrlRow TextColours(std::vector<COLORREF> colours) const {
        return With([&](CtrlRow& r) { r.textColours = std::move(colours); });
    }
    CtrlRow TextMode(int nMode) const { return With([&](CtrlRow& r) { r.nTextMode = nMode; }); }
    CtrlRow Skin(LPCWSTR lpszSkinFile) const { return With([&](CtrlRow& r) { r.lpszSkin = lpszSkinFile; }); }
    CtrlRow Cmd(UINT uCmd, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return With([&](CtrlRow& r) { r.cmds.push_back(CtrlCmd{uCmd, wParam, lParam}); });
    }

private:
    template <class Change>
    CtrlRow With(Change change) const {
        CtrlRow r = *this;
        change(r);
        return r;
    }
};

// Makes the row's control on the page, placed from origin, and sets it up;
// the control, or null when it could not be made.
IKVTCtrlBase* MakeCtrl(CKVTPage& page, const CtrlRow& row, POINT origin = {0, 0});

// Makes every row's control in order; the controls, null for each that could
// not be made.
template <class Rows>
std::vector<IKVTCtrlBase*> MakeCtrls(CKVTPage& page, const Rows& rows, POINT origin = {0, 0}) {
    std::vector<IKVTCtrlBase*> ctrls;
    for (const CtrlRow& row : rows) ctrls.push_back(MakeCtrl(page, row, origin));
    return ctrls;
}

}  // namespace kvtpage
