// The settings plug-in (page id 17): the root page the host holds, the menu
// column left of x 200 and one settings sub page at a time right of it.
//
// Every page of the plug-in is a CKVTSettingBase: the root (the object
// CreatePage hands out, without controls of its own), the menu page
// (CKVTSetMenuView, SetMenuView.h) and each sub page, made by the root's
// SwitchSubPage from the creation table (SettingPages.cpp). What the host
// hands the root (window, creation callback and context, control manager:
// the kit's hand-over; system services) is kept plug-in wide, so every page
// made later is equipped the same way. Each page object binds its own
// settings parser object.
#pragma once

#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"
#include "KVTSettingParser.h"

struct stCtrlData;

#define PAGEID_SYSTEMSETUP 17
// The texts every settings page reads, and the images of the menu.
#define SETTING_LANGUAGE u"SettingLang.lng"
#define SETTING_PUBLIC_SKIN u"SettingPublic.KSkin"
// The settings pages' title, of "SettingLang.lng".
#define SETTING_TITLE_TEXT 67
// The host key a touch on a cell of a grid (the light's palette, the
// wallpapers, the car logos) presses and releases.
#define KEY_SETTING_CELL 255

// The area a sub page covers; the menu lies left of it.
constexpr RECT kSettingSubPageArea{200, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};

class CKVTSettingBase : public CKVTRootPage {
public:
    // Takes window, creation callback and context from what the root was
    // handed (when it was), page id 17 and "SettingLang.lng".
    CKVTSettingBase();
    // Unregisters from the page's settings parser object and releases it;
    // the last page of the plug-in ends its life (Life()).
    ~CKVTSettingBase() override;

    // Id 255 keeps the system services (one reference for the plug-in's
    // life; the same pointer again, or null, takes none). Then the kit's,
    // which keeps ids 0-2 for the pages made later.
    BOOL AddInterfacePointer(void* pInterface, int nID) override;
    // Binds the page's own settings parser object (registered for its
    // events), then the framework's InitPage, whose result it gives.
    BOOL InitPage() override;
    // The root's: CloseRoot. Another page's: TRUE, nothing (the root closes
    // and deletes it).
    BOOL ClosePage() override;
    // The root hands each message to the menu page, then to the sub page,
    // whose result it gives (1 without one). Another page passes
    // WM_KVTSETTINGINFO to OnSettingInfo; 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The root hands each message to the menu page, then to the sub page,
    // whose result it gives. Without a sub page, and on every other page,
    // WM_BTNSTATE goes through the key routing (RouteKey), every other
    // message to the framework.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The root hands touches to its sub page; 0.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;

    // A settings item (WM_KVTSETTINGINFO: code, value or record valid during
    // the call) for the page; 0.
    virtual LRESULT OnSettingInfo(UINT uCode, LPARAM lParam);
    // The menu page's (nothing, or 0, before there is one): shows the group
    // of five buttons holding the button; highlights it (the sub page on
    // screen calls this with its own button); the button of a sub-page id.
    virtual void ShowOnePage(UINT uBtnID);
    virtual void HighLightOneBtn(UINT uBtnID);
    virtual int Subpage2Btnid(UINT uSubPageID);

    // The page's control, or null.
    IKVTCtrlBase* FindCtrl(UINT uCtrlID) { return GetCtrl(uCtrlID); }
    // Loads the library of the program folder and calls its
    // "DllRegisterServer" when it has one; 1 when it was loaded, 0 for a
    // null name, a path longer than 260 characters or a missing library.
    static int RegisterLocalComDll(LPCWSTR lpszDll);
    // Makes one control from a layout record on sub page uSubPageID (an
    // existing one of its id made anew), with its colours, first text, text
    // rectangle, font, format and commands (0xFFFF skipped, 0xFFFE binds a
    // key); 1 when a control was set up, 0 without record, window or control
    // manager.
    BOOL CreateCtrlFromData(const stCtrlData* pData, UINT uSubPageID);

    // What the plug-in keeps while any of its pages lives; back to its
    // first values when the last page goes, so the next root starts anew.
    struct PluginLife {
        bool bGpsScanStarted = false;  // the GPS monitor's baud scan was started
    };
    static PluginLife& Life();

    // The system services the root was handed, for the pages made later
    // (plug-in wide).
    static IProcessor* m_spProcessor;
    // The menu page, made by the root's first switch, deleted by its close.
    static CKVTSettingBase* m_spSetMenuView;

protected:
    // WM_BTNSTATE of a control of this page object (every page gets every
    // key): its key from the key table to the host (comm key) or to the
    // settings parser, pressed, held or released. 1 and nothing sent for
    // another page's control, no key or no settings parser; else 0.
    LRESULT RouteKey(WPARAM wCtrlID, LPARAM lState);
    // A touch on a grid's cell: host key KEY_SETTING_CELL pressed and at once
    // released; nothing without IKVTCommNew.
    void PressCellKey();
    // Item uCode of the page's settings parser object read into the record
    // (ReadData); false without IKVTSettingEx or when the read failed.
    template <class Record>
    bool ReadSetting(UINT uCode, Record& record) {
        return m_settingEx && m_settingEx->ReadData(uCode, &record, sizeof record);
    }
    // Asks the page's settings parser object for item uCode (RequestInfo);
    // nothing without IKVTSettingEx.
    void RequestSetting(UINT uCode) {
        if (m_settingEx) m_settingEx->RequestInfo(uCode, 0);
    }

    // The page's own settings parser object.
    plat::ComPtr<IKVTSettingEx> m_settingEx;
    CKVTParserLink<IKVTSetting> m_setting;

    // Closes and deletes its sub page, the menu page and itself (TRUE); the
    // host never touches it again.
    BOOL CloseRoot() override;
    // The sub page factory (SettingPages.cpp): the old sub page goes, the
    // menu page is made once, a page of the id's class is made, equipped,
    // initialised and shown, and the sub-page area repainted; TRUE.
    BOOL ShowSubPage(UINT uSubPageID) override;

private:
    // Hands a page the root's interfaces (control manager, IKVTCommNew, head).
    void Equip(CKVTSettingBase& page) const;
    // Closes and deletes the page; null afterwards.
    static void CloseAndDelete(CKVTSettingBase*& pPage);

    CKVTSettingBase* m_pCurSubPage = nullptr;  // root only: the sub page on screen
};

// A sub page of the settings, or the menu page: its closing only hides it
// (FALSE); the root deletes it.
class CKVTSettingSubPage : public CKVTSettingBase {
public:
    BOOL ClosePage() override {
        ShowPage(FALSE);
        return FALSE;
    }
};
