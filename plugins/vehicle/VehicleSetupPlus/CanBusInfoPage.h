// A vehicle sub page with a body of its own over the base (no setting rows
// of the engine): it names its files, highlights its menu button, asks the
// vehicle-settings parser for its support code then its value code, and
// hands each record of those codes to its handlers. Keys go to the parser
// through the base. The setting-list engine is one of these.
//
//   const canbus::InfoPage kSpeedPage{0xC109, u"SpeedDriverPage.KSkin", u"CarSpeed.xml", u"CarConSys.lng",
//                                     WPARAM_CANBUS_SPEEDFUNS, WPARAM_CANBUS_SPEEDINFO};
//   class CKVTCarSpeedDriverPage : public CKVTCanBusInfoPage { ... OnValues ... };
#pragma once

#include "VehicleSetupPlus.h"

namespace canbus {

struct InfoPage {
    UINT uMenuBtn;
    LPCWSTR lpszSkin, lpszLayout, lpszLanguage;
    UINT uSupportCode, uValueCode;
};

}  // namespace canbus

class CKVTCanBusInfoPage : public CKVTCanBusBassPage {
public:
    explicit CKVTCanBusInfoPage(const canbus::InfoPage& page);

    // The base's, the menu button highlighted, the page's own controls
    // prepared, the requests sent; TRUE.
    BOOL InitPage() override;
    // The support code, then the value code, when the parser is bound.
    void QueryCommInfo() override;
    // The framework's: the layout's texts (captions of buttons and labels).
    BOOL InitLanguage() override;
    // A record of the support or value code (not null) to its handler; then
    // the base's.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    // A page's own setting of its controls in InitPage, before its requests.
    virtual void PrepareCtrls() {}
    // The support bits; nothing unless the page reads them.
    virtual void OnSupport(const CARSETSUBPAGEFUNS& funs);
    // The value record, valid during the call.
    virtual void OnValues(const BYTE* pRecord) = 0;

    const canbus::InfoPage m_info;
};
