// CKVTPage: the page framework's base class of every page (KVTPageFrame).
//
// The host loads a plug-in, asks QueryPageId and CreatePage, then drives the
// page: SetCallBackFunAndHWnd, AddInterfacePointer per interface id, InitPage,
// then ShowPage, SwitchSubPage, InitLanguage, messages, and ClosePage last.
//
// The framework keeps every control a page creates (one reference each), draws
// the controls of the pages shown into the page's back buffer, feeds them
// touches, focus and keys, and hands their notifications (WM_BTNSTATE ...) to
// the page's DefWindowProcW. Parser events registered with OnMcuEventCallBack
// reach the page's WindowProc on the user-interface thread.
//
// Virtual operations are declared in their fixed slot order (overloads
// included); never reorder or insert. Pages may add virtual operations of their
// own after these.
#pragma once

#include <string>
#include <vector>

#include "KVTEventSource.h"
#include "KVTHostInterfaces.h"
#include "KVTMessages.h"
#include "Platform.h"

struct IKVTCtrlBase;
struct stCtrlData;
class CKVTPageState;

// Screen size the pages are laid out for.
#define KVT_PAGE_WIDTH 800
#define KVT_PAGE_HEIGHT 480
#define KVT_NAME_SIZE 260

// The id of a page's own window timer on the host window, which every page
// shares: the page id above the page's timer number, so that no two pages'
// timers meet.
#define KVT_PAGE_TIMER(uPageID, uTimer) ((UINT_PTR)(((UINT_PTR)(uPageID) + 1) << 16 | (UINT_PTR)(uTimer)))

// Called by the framework for every control it creates for a page, after the
// control is set up; the host learns of the control. The result is ignored.
typedef int (*pfnCreateCtrlCallBackEx)(IKVTCtrlBase* pCtrl, UINT uPageID, UINT uSubPageID, void* lpVoid);

// Results of CreatePage.
#define KVT_PAGE_CREATED 0
#define KVT_PAGE_NOMEMORY 1
#define KVT_PAGE_EXISTING 255

// Whether the pages of this deliverable see stCtrlData byte-packed (built with
// KVT_CTRLDATA_PACKED, see CtrlData.h). Every page tells the framework through
// its constructor's default argument, so each page is handed, and is read
// from, records in its own layout.
#ifdef KVT_CTRLDATA_PACKED
#define KVT_PAGE_PACKED_CTRLDATA TRUE
#else
#define KVT_PAGE_PACKED_CTRLDATA FALSE
#endif

class PLAT_API CKVTPage {
public:
    // bPackedCtrlData: the layout of every stCtrlData that passes between the
    // page and the framework (GetCtrlXmlData, CreateCtrlFromXml, the lists of
    // m_pIXmlLoader); leave it to the default.
    explicit CKVTPage(BOOL bPackedCtrlData = KVT_PAGE_PACKED_CTRLDATA);
    CKVTPage(const CKVTPage&) = delete;
    CKVTPage& operator=(const CKVTPage&) = delete;

    // Ids 0, 1 and 2 are stored in m_pICtrlManager, m_pHeadPage and
    // m_pIKVTCommNew (no reference is added); TRUE for those, FALSE otherwise.
    virtual BOOL AddInterfacePointer(void* pInterface, int nID);
    // Clears the field of id 0, 1 or 2 (the page's own AddInterfacePointer is
    // not called).
    virtual BOOL ClearInterfacePointer(int nID);
    // Creates the layout's controls (CreateXMLCtrls) or, when it gives none,
    // calls CreateCtrls; then InitLanguage.
    virtual BOOL InitPage();
    // Hides the page and deletes its controls.
    virtual BOOL ClosePage();
    // Stores the flag in m_bShowPage and has the page area redrawn.
    virtual BOOL ShowPage(BOOL bShow);
    // Sets the text of every layout control that names a text index.
    virtual BOOL InitLanguage();
    virtual UINT GetPageID();
    // WM_BTNSTATE of a control bound to a comm key goes to IKVTCommNew
    // (lParam 1 OnKeyDown, 2 OnKeyHold, 0 OnKeyUp) and gives 0 (also without
    // IKVTCommNew). Key 0, a parser key (the page sends those itself), another
    // state and every message the framework does not handle give 1;
    // WM_KVTPAGEREFRESH has the page redrawn (0).
    virtual LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Parser events and host information; the framework's own handles none (1).
    virtual LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Touches in page coordinates, before the page's controls get them. 1 lets
    // the touch go on to the controls (and to the pages beneath when none takes
    // it); 0 keeps it on this page.
    virtual BOOL OnLButtonDown(UINT uFlags, POINT pt);
    virtual BOOL OnLButtonUp(UINT uFlags, POINT pt);
    virtual BOOL OnMouseMove(UINT uFlags, POINT pt);
    virtual BOOL SetCallBackFunAndHWnd(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent);
    virtual BOOL SwitchSubPage(UINT uSubPageID);
    virtual ~CKVTPage();

    // Obtains a control of class clsid from the control libraries, creates it
    // in hWndParent with the id and rectangle, gives it drawing permission, the
    // hue and the scaling, switches a button's state reporting on and loads
    // the images from the skin. *ppCtrl (when given) receives the control or
    // null; the framework keeps the one reference (GetCtrl finds it). A control
    // with the same id on this page is deleted first.
    virtual BOOL CreateCtrl(UINT uPageID, UINT uSubPageID, pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid,
                            HWND hWndParent, IKVTCtrlBase** ppCtrl, REFCLSID clsid, UINT uCtrlID,
                            const RECT& rcCtrl, LPCWSTR lpszSkin, int nImageCount, ...);
    virtual BOOL CreateCtrl(UINT uPageID, UINT uSubPageID, pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid,
                            HWND hWndParent, IKVTCtrlBase** ppCtrl, REFCLSID clsid, UINT uCtrlID,
                            const RECT& rcCtrl, LPCWSTR lpszSkin, const std::vector<int>& vtImageIds);
    // Takes a control made elsewhere into the page (adding a reference), under
    // its own id or the given one.
    virtual BOOL InsertCtrl(IKVTCtrlBase* pCtrl);
    virtual BOOL InsertCtrl(UINT uCtrlID, IKVTCtrlBase* pCtrl);
    virtual BOOL DeleteCtrl(UINT uCtrlID);
    // ShowWindow(nShow) on every control created with the given sub-page id.
    virtual BOOL ShowPagaIdCtrl(UINT uSubPageID, int nShow);
    // Head-page operations: handed to the head page (interface id 1) unless
    // this page is the head page itself; the status bar overrides them.
    virtual BOOL SetHeadPageDisplayMode(int nMode);
    virtual BOOL HeadPageAutoMove();
    virtual BOOL InsertIcon(IKVTCtrlBase* pIcon, int nPos);
    virtual BOOL RemoveIcon(IKVTCtrlBase* pIcon);
    virtual BOOL SetTitleText(LPCWSTR lpszLanguageFile, int nIndex);
    virtual BOOL SetTitleText(LPCWSTR lpszText);
    // Creates one control from a layout description (then its text rectangle,
    // colours, font, format, and its commands and key bindings in list order);
    // the control or null.
    virtual IKVTCtrlBase* CreateCtrlFromXml(const stCtrlData& data);
    // The page's controls in code, when the layout file gives none.
    virtual BOOL CreateCtrls();
    // Creates the controls of the page's layout file; non-zero when it gave any.
    virtual BOOL CreateXMLCtrls();
    virtual BOOL DeleteAllCtrl();
    virtual BOOL DeleteSubPageCtrls(UINT uSubPageID);
    // The page's control with this id, or null.
    virtual IKVTCtrlBase* GetCtrl(UINT uCtrlID);
    // Deletes every control and forgets the host's interfaces.
    virtual BOOL ReleaseAll();
    // Fills data with the description of control uCtrlID from a layout file
    // (null: the page's own); FALSE when the file or the control is missing.
    virtual BOOL GetCtrlXmlData(LPCWSTR lpszXmlFile, UINT uCtrlID, stCtrlData& data);

    // File names of the page (copied, at most KVT_NAME_SIZE - 1 characters). A
    // bare name is taken from the program folder.
    void SetSkinPath(LPCWSTR lpszSkin);
    void SetXMLPath(LPCWSTR lpszXml);
    void SetLanguagePath(LPCWSTR lpszLanguage);
    // Text nIndex of a language file (null: the page's own); "" when the file
    // or the text is missing. A caller passing it on at once takes c_str()
    // within the one expression; one that keeps it keeps the string.
    std::u16string GetLanguageFileText(LPCWSTR lpszLanguageFile, int nIndex) const;
    // The control's text from a language file (null: the page's own).
    BOOL SetCtrlText(LPCWSTR lpszLanguageFile, UINT uCtrlID, int nIndex);
    // Control uCtrlID drawn above the host's layers (status bar, vehicle
    // alert, overlay) while it is visible and its page is drawn, e.g. an image
    // dragged onto the status bar; FALSE puts it back among the page's
    // controls. Touches reach it as before. FALSE when there is no such
    // control.
    BOOL SetCtrlAboveLayers(UINT uCtrlID, BOOL bAbove);
    // One key table serves all page objects with the same page id. A comm key
    // goes to the host's IKVTCommNew, another to the page's parser.
    void SetPageCtrlKeyID(UINT uCtrlID, UINT uKeyID, bool bComm);
    // The key bound to the control (0: none); bComm its comm flag.
    UINT GetPageCtrlKeyID(UINT uCtrlID, bool& bComm);
    UINT GetPageCtrlKeyID(UINT uCtrlID);
    // Registers the page for the host's WM_KVTCOMMINFO with IKVTCommNew; the
    // page's destructor unregisters it there.
    BOOL RegeditCommMsg();
    // The callback pages register with every parser (context: the page). It
    // runs the page's WindowProc on the user-interface thread; from another
    // thread it waits until the handler has run. An unknown context is ignored.
    static LRESULT OnMcuEventCallBack(UINT uMsg, UINT wParam, LPARAM lParam, void* pContext);

    HWND m_hWndParent;
    WCHAR m_szSkinPath[KVT_NAME_SIZE];
    WCHAR m_szXMLPath[KVT_NAME_SIZE];
    WCHAR m_szLanguagePath[KVT_NAME_SIZE];
    UINT m_uPageID;
    UINT m_uSubPageID;
    pfnCreateCtrlCallBackEx m_pFnCreateCallBack;
    void* m_lpVoid;
    BOOL m_bShowPage;
    IKVTCommNew* m_pIKVTCommNew;
    CKVTPage* m_pHeadPage;
    ICtrlManger* m_pICtrlManager;
    IKVTXmlLoader* m_pIXmlLoader;

private:
    CKVTPageState* m_pState;  // the framework's bookkeeping of this page
};

// Exports of every page plug-in.
// Writes the page id; returns 0.
typedef int (*PFN_QueryPageId)(int* pnPageID);
// Hands out the page object and stores uSubPageID in it: KVT_PAGE_CREATED,
// KVT_PAGE_EXISTING or KVT_PAGE_NOMEMORY (variants: each plug-in's own).
typedef int (*PFN_CreatePage)(CKVTPage** ppPage, UINT uSubPageID);
