// A page's id and the files it names, set in one call from its constructor:
//
//   const kvtpage::PageFiles kFiles{PAGEID_MINE, u"Mine.KSkin", u"Mine.lng", u"MinePage.xml"};
//   CMyPage::CMyPage() { kvtpage::SetPageFiles(*this, kFiles); }
//
// A null name is left unset (the page names it later, or has none).
#pragma once

#include "KVTPage.h"

namespace kvtpage {

struct PageFiles {
    UINT uPageID;
    LPCWSTR lpszSkin;      // skin package ("Mine.KSkin")
    LPCWSTR lpszLanguage;  // language file ("Mine.lng")
    LPCWSTR lpszLayout;    // layout file ("MinePage.xml")
};

inline void SetPageFiles(CKVTPage& page, const PageFiles& files) {
    page.m_uPageID = files.uPageID;
    if (files.lpszSkin) page.SetSkinPath(files.lpszSkin);
    if (files.lpszLanguage) page.SetLanguagePath(files.lpszLanguage);
    if (files.lpszLayout) page.SetXMLPath(files.lpszLayout);
}

}  // namespace kvtpage
