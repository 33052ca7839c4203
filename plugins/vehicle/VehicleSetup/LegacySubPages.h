// The sub pages of the older vehicle page set share one outline: the base
// steps of InitPage (the base layout, the parser, the menu), then the page's
// own files and layout, its menu button highlighted, its own set-up and its
// requests: the function flags, then its codes in order. Keys reach the
// parser or the host through the root; each page class handles its codes in
// WindowProc and ends with the base's.
#pragma once

#include <vector>

#include "VehicleSetup.h"

namespace legacy {

// A sub page's files (a null language: none named), menu button, the codes
// it asks for after the function flags, and the controls of a layout it
// shares with the newer vehicle plug-in that it does not fill (hidden).
struct SubPageDesc {
    LPCWSTR lpszSkin;
    LPCWSTR lpszLayout;
    LPCWSTR lpszLanguage;
    UINT uMenuBtn;
    std::vector<UINT> codes;
    std::vector<UINT> unfilled = {};
};

}  // namespace legacy

class CKVTCanBusSubPage : public CKVTCanBusBassPage {
public:
    // Its parser unbound while the page is whole: no report reaches a page
    // being taken apart, and the base destructor finds no binding.
    ~CKVTCanBusSubPage() override;
    BOOL InitPage() override;
    void QueryCommInfo() override;

protected:
    explicit CKVTCanBusSubPage(const legacy::SubPageDesc& desc) : m_desc(desc) {}
    // Between the menu button's highlight and the requests.
    virtual void OnInit() {}

private:
    const legacy::SubPageDesc& m_desc;
};
