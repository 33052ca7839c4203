// The factory reset page (8), whose row buttons ask for a confirmation that
// carries the row's reset as a parser key, and the two key pages (15, 16),
// whose buttons only send their keys.
#include "CanBusSettingPage.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"

using namespace canbus;

namespace {

// The confirmation's style (emTipWindowStyle) of each row button, and the one
// it is hidden with: key style + 1, text 2 x style + 1.
enum emTipWindowStyle { kFirstReset = 0, kTipWindowHidden = 7 };
constexpr UINT kConfirmText = 0xC405;

const SettingPage kFactoryPage{
    .uSubPageID = 8,
    .uMenuBtn = 0xC111,
    .lpszSkin = u"CarFactoryPage.KSkin",
    .lpszLayout = u"CanBusFactoryPage.Xml",
    .lpszLanguage = u"CarFactoryLang.lng",
    .lpszValueTexts = u"CarFactoryLang.lng",
    .uSupportCode = WPARAM_CANBUS_FACTORYFUNS,
    .uValueCode = WPARAM_CANBUS_FACTORYINFO,
    .uRecordSize = 0,
    .rows = {ButtonRow(0xC401, 0), ButtonRow(0xC408, 1), ButtonRow(0xC40C, 2), ButtonRow(0xC410, 3),
             ButtonRow(0xC414, 4), ButtonRow(0xC418, 5), ButtonRow(0xC41C, 6)},
    .paging = kTabIds2,
    .bDisablePrevOnSupport = true,
    .confirmTip = {.uText = kConfirmText,
                   .uConfirm = 0xC406,
                   .uCancel = 0xC407,
                   .nKeyBase = 1,
                   .nTextBase = 1,
                   .nTextStep = 2,
                   .nHiddenStyle = kTipWindowHidden,
                   .lpszFile = u"CarFactoryLang.lng",
                   .triggers = {{0xC403, kFirstReset}, {0xC40A, 1}, {0xC40E, 2}, {0xC412, 3}, {0xC416, 4},
                                {0xC41A, 5}, {0xC41E, 6}}},
};

}  // namespace

class CKVTCarFactoryPage : public CKVTCanBusSettingPage {
public:
    CKVTCarFactoryPage() : CKVTCanBusSettingPage(kFactoryPage) {}

protected:
    // A support record also disables the tip's text (open or not).
    void RowsListed() override { kvtpage::EnableCtrl(*this, kConfirmText, FALSE); }
};

// A page of key buttons from its layout: it highlights its menu button and
// asks the parser for nothing; its buttons' captions are the layout's texts,
// as on the setting pages.
class CKVTCarKeySetPage : public CKVTCanBusBassPage {
public:
    CKVTCarKeySetPage(LPCWSTR lpszLayout, UINT uMenuBtn) : m_uMenuBtn(uMenuBtn) {
        SetSkinPath(u"CanBusKeyPage.KSkin");
        SetXMLPath(lpszLayout);
    }
    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(m_uMenuBtn);
        QueryCommInfo();
        return TRUE;
    }
    BOOL InitLanguage() override { return CKVTPage::InitLanguage(); }

private:
    const UINT m_uMenuBtn;
};

class CKVTCarKeySet1Page : public CKVTCarKeySetPage {
public:
    CKVTCarKeySet1Page() : CKVTCarKeySetPage(u"CanBusKeyPage1.Xml", 0xC11A) {}
};

class CKVTCarKeySet2Page : public CKVTCarKeySetPage {
public:
    CKVTCarKeySet2Page() : CKVTCarKeySetPage(u"CanBusKeyPage2.Xml", 0xC11B) {}
};

KVT_CANBUS_SUBPAGE(8, CKVTCarFactoryPage)
KVT_CANBUS_SUBPAGE(15, CKVTCarKeySet1Page)
KVT_CANBUS_SUBPAGE(16, CKVTCarKeySet2Page)
