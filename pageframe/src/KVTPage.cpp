/*
 * Implements the page object: it makes controls, sets their texts, passes button keys on and takes
 * in outside events. InitPage works through the layout records; each ends in CreateCtrl, which
 * sets the control up and enters it in the shared control list with this page as owner. Later
 * calls find controls through that list, while m_pState remembers the texts the layout asked for,
 * so that InitLanguage can set them. Parent window, page id and file paths must be set before
 * InitPage, since CreateCtrl fails without a parent and key bindings are stored under the page id.
 */
#include "KVTPage.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "Controls.h"
#include "CtrlData.h"
#include "CtrlLibraries.h"
#include "CtrlRecords.h"
#include "EventDelivery.h"
#include "KVTCtrlInterface.h"
#include "KeyTable.h"
#include "LanguageFile.h"
#include "LayoutFile.h"
#include "PageSettings.h"
#include "UnitFiles.h"
#include "XmlLoader.h"

using namespace kvtframe;

// The framework's bookkeeping of one page object.
class CKVTPageState {
public:
    // A layout control whose text comes from a language file.
    struct LayoutText {
        UINT ctrlId;
        size_t file;  // in textFiles; 0: the page's own language file
        int index;
    };
    std::vector<LayoutText> layoutTexts;
    // The language files the layout texts name, each once ("" first: the
    // page's own), so a control's text costs no name of its own.
    std::vector<std::u16string> textFiles{std::u16string()};
    // What CreateCtrlFromXml hands a control, kept for the next one (taken
    // out while it runs, so a control made meanwhile gets its own).
    struct Arguments {
        std::vector<int> imageIds;
        std::vector<COLORREF> colours;
        std::vector<const LOGFONTW*> fonts;
    };
    Arguments arguments;
    bool packedRecords = false;  // the page sees stCtrlData byte-packed
    // Where RegeditCommMsg registered the page; it is unregistered there when
    // the page goes, whatever became of m_pIKVTCommNew meanwhile.
    plat::ComPtr<IKVTEventSource> commSource;
};

namespace {

// Cuts a name to KVT_NAME_SIZE - 1 characters; a null name empties the field. The last element is
// set by hand because wcsncpy writes no terminator when the name fills the whole count.
void CopyName(WCHAR* field, LPCWSTR name) {
    field[0] = 0;
    if (name) wcsncpy(field, name, KVT_NAME_SIZE - 1);
    field[KVT_NAME_SIZE - 1] = 0;
}

// Compares raw bytes, padding included. The zero value is static, so its own padding is zero too;
// a value with stray padding bytes counts as not zero.
template <class T>
bool IsAllZero(const T& value) {
    static const T zero{};
    return std::memcmp(&value, &zero, sizeof value) == 0;
}

// An image id text as _wtoi reads it; one of plain digits, as a layout gives
// them, is read here.
int ImageId(const WCHAR* text) {
    int id = 0;
    const WCHAR* p = text;
    for (; *p >= u'0' && *p <= u'9' && p - text < 9; ++p) id = 10 * id + (*p - u'0');
    return p != text && *p == 0 ? id : _wtoi(text);
}

// The position of a name in a list of names, added at the end when new.
size_t IndexOf(std::vector<std::u16string>& names, const WCHAR* name) {
    const std::u16string_view wanted(name);
    const auto found = std::find(names.begin(), names.end(), wanted);
    if (found != names.end()) return static_cast<size_t>(found - names.begin());
    names.emplace_back(wanted);
    return names.size() - 1;
}

// The button and the classes derived from it, which report their states with
// WM_BTNSTATE once state reporting is on.
bool IsButtonClass(REFCLSID clsid) {
    return clsid == CLSID_KVTButton || clsid == CLSID_KVTButtonEx || clsid == CLSID_KVTCheckBox;
}

}  // namespace

CKVTPage::CKVTPage(BOOL bPackedCtrlData)
    : m_hWndParent(nullptr),
      m_szSkinPath(),
      m_szXMLPath(),
      m_szLanguagePath(),
      m_uPageID(0),
      m_uSubPageID(0),
      m_pFnCreateCallBack(nullptr),
      m_lpVoid(nullptr),
      m_bShowPage(FALSE),
      m_pIKVTCommNew(nullptr),
      m_pHeadPage(nullptr),
      m_pICtrlManager(nullptr),
      m_pIXmlLoader(NewXmlLoader(bPackedCtrlData != FALSE)),
      m_pState(new CKVTPageState) {
    m_pState->packedRecords = bPackedCtrlData != FALSE;
    PrepareEventWindow();
    // Comes after m_pState is made, so the page is not listed as alive before its bookkeeping
    // exists.
    AddLivePage(this);
}

CKVTPage::~CKVTPage() {
    // Taken off the list first, so an event that arrives during the steps below is dropped instead
    // of reaching a half-destroyed page. m_pState goes last because it holds the event source used
    // for unregistering.
    RemoveLivePage(this);
    if (m_pState->commSource) m_pState->commSource->UnregisterCallBack(0, &CKVTPage::OnMcuEventCallBack, this);
    DeletePageCtrls(this, [](const CtrlEntry&) { return true; });
    m_pIXmlLoader->Release();
    delete m_pState;
}

// The pointer must have been turned into void* from exactly the type its id stands for, since the
// casts back cannot check or adjust it. No reference is taken here, so the object must outlive its
// use by the page.
BOOL CKVTPage::AddInterfacePointer(void* pInterface, int nID) {
    switch (nID) {
    case KVT_IFACE_CTRLMANAGER:
        m_pICtrlManager = static_cast<ICtrlManger*>(pInterface);
        return TRUE;
    case KVT_IFACE_HEADPAGE:
        m_pHeadPage = static_cast<CKVTPage*>(pInterface);
        return TRUE;
    case KVT_IFACE_COMMNEW:
        m_pIKVTCommNew = static_cast<IKVTCommNew*>(pInterface);
        return TRUE;
    default:
        return FALSE;
    }
}

// The framework's own fields only: a page's AddInterfacePointer may keep or
// count what it is handed and is not told of a null.
BOOL CKVTPage::ClearInterfacePointer(int nID) { return CKVTPage::AddInterfacePointer(nullptr, nID); }

BOOL CKVTPage::InitPage() {
    plat::FileCheckScope files;  // the skins its controls load looked at once
    // CreateCtrls runs only when the layout made no control at all. The texts come after both,
    // because InitLanguage needs the controls and the list of texts that making them has filled.
    if (!CreateXMLCtrls()) CreateCtrls();
    InitLanguage();
    return TRUE;
}

BOOL CKVTPage::ClosePage() {
    ShowPage(FALSE);
    DeleteAllCtrl();
    return TRUE;
}

BOOL CKVTPage::ShowPage(BOOL bShow) {
    m_bShowPage = bShow ? TRUE : FALSE;
    // Hiding needs the repaint as much as showing does, since what lay under the page must be
    // drawn again. The flag is set before it, so the repaint finds the new state.
    if (m_hWndParent) InvalidateRect(m_hWndParent, nullptr, FALSE);
    return TRUE;
}

BOOL CKVTPage::InitLanguage() {
    // Copied: SetCtrlText must not see the lists change under it.
    const std::vector<CKVTPageState::LayoutText> texts = m_pState->layoutTexts;
    const std::vector<std::u16string> files = m_pState->textFiles;
    // Keeps the language files looked up in this loop, so many controls sharing one file cost one
    // lookup.
    kvtframe::LanguageFilesHeld held;
    // File 0 becomes null, which SetCtrlText takes as the page's current language path. Calling
    // InitLanguage again after SetLanguagePath therefore changes those texts, while texts with a
    // file of their own keep it.
    for (const auto& t : texts) SetCtrlText(t.file == 0 ? nullptr : files[t.file].c_str(), t.ctrlId, t.index);
    return TRUE;
}

UINT CKVTPage::GetPageID() { return m_uPageID; }

// Returns 0 for a message dealt with and 1 for one left alone. For a button state, wParam is the
// control id and lParam the state: if control 12 is bound to key 5 with the comm flag, a press
// calls OnKeyDown(5) and gives 0. Without the flag, or with an unknown state, the answer is 1 and
// nothing is sent.
LRESULT CKVTPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) {
        bool comm = false;
        UINT key = GetPageCtrlKeyID(static_cast<UINT>(wParam), comm);
        if (key == 0 || !comm) return 1;
        if (lParam != BTNSTATE_PRESSED && lParam != BTNSTATE_HELD && lParam != BTNSTATE_RELEASED) return 1;
        // A missing interface still gives 0: the key is meant for it, even if nobody takes it now.
        if (m_pIKVTCommNew) {
            if (lParam == BTNSTATE_PRESSED) m_pIKVTCommNew->OnKeyDown(key);
            else if (lParam == BTNSTATE_HELD) m_pIKVTCommNew->OnKeyHold(key);
            else m_pIKVTCommNew->OnKeyUp(key);
        }
        return 0;
    }
    if (uMsg == WM_KVTPAGEREFRESH) {
        if (m_hWndParent) InvalidateRect(m_hWndParent, nullptr, FALSE);
        return 0;
    }
    return 1;
}

// Does not pass anything on to DefWindowProcW, so button keys reach the communication interface
// only where a page's own procedure calls that.
LRESULT CKVTPage::WindowProc(UINT, WPARAM, LPARAM) { return 1; }

BOOL CKVTPage::OnLButtonDown(UINT, POINT) { return TRUE; }
BOOL CKVTPage::OnLButtonUp(UINT, POINT) { return TRUE; }
BOOL CKVTPage::OnMouseMove(UINT, POINT) { return TRUE; }

BOOL CKVTPage::SetCallBackFunAndHWnd(pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid, HWND hWndParent) {
    m_pFnCreateCallBack = pfnCallBack;
    m_lpVoid = lpVoid;
    m_hWndParent = hWndParent;
    return TRUE;
}

BOOL CKVTPage::SwitchSubPage(UINT) { return TRUE; }

BOOL CKVTPage::CreateCtrl(UINT uPageID, UINT uSubPageID, pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid,
                          HWND hWndParent, IKVTCtrlBase** ppCtrl, REFCLSID clsid, UINT uCtrlID, const RECT& rcCtrl,
                          LPCWSTR lpszSkin, int nImageCount, ...) {
    std::vector<int> ids;
    va_list args;
    va_start(args, nImageCount);
    // nImageCount must match the int arguments that follow, as va_arg cannot tell where they end.
    // Zero or less gives a control without images.
    for (int i = 0; i < nImageCount; ++i) ids.push_back(va_arg(args, int));
    va_end(args);
    return CreateCtrl(uPageID, uSubPageID, pfnCallBack, lpVoid, hWndParent, ppCtrl, clsid, uCtrlID, rcCtrl, lpszSkin,
                      ids);
}

// The ids are used differently: uSubPageID is stored with the control, while uPageID only goes to
// the callback. The control always belongs to this page object.
BOOL CKVTPage::CreateCtrl(UINT uPageID, UINT uSubPageID, pfnCreateCtrlCallBackEx pfnCallBack, void* lpVoid,
                          HWND hWndParent, IKVTCtrlBase** ppCtrl, REFCLSID clsid, UINT uCtrlID, const RECT& rcCtrl,
                          LPCWSTR lpszSkin, const std::vector<int>& vtImageIds) {
    // Cleared before the first check, so each failing return leaves the caller with null.
    if (ppCtrl) *ppCtrl = nullptr;
    if (!hWndParent) {
        NKDbgPrintfW(u"KVTPageFrame: control %u of page %u not created: no parent window\r\n", uCtrlID, m_uPageID);
        return FALSE;
    }
    plat::ComPtr<IKVTCtrlBase> ctrl = MakeCtrl(clsid);
    if (!ctrl) {
        NKDbgPrintfW(u"KVTPageFrame: control %u of page %u not created\r\n", uCtrlID, m_uPageID);
        return FALSE;
    }
    if (!ctrl->Create(hWndParent, uCtrlID, &rcCtrl)) {
        NKDbgPrintfW(u"KVTPageFrame: control %u of page %u refused to be created\r\n", uCtrlID, m_uPageID);
        return FALSE;
    }
    ctrl->SetDrawState(1);
    // One number carries both command and hue: the hue is added to CTRL_DRAWSTATE_HUE, so hue 0
    // sends the bare constant.
    ctrl->SetDrawState(CTRL_DRAWSTATE_HUE + ControlHue());
    plat::ComPtr<IKVTCtrlEvent> events;
    ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    // A control without the event interface is left unscaled and is listed with a null events
    // pointer.
    if (events) {
        RECT design{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        events->SetScale(TRUE, &design, &screen);
    }
    if (IsButtonClass(clsid)) ctrl->BaseMsgEx(BTNCMD_STATEREPORT, 1, 0);
    std::u16string skin;
    // Without image ids the skin is not looked up and its path stays empty in the entry. A failed
    // load is only logged, and the control is kept.
    if (!vtImageIds.empty()) {
        skin = ProgramFilePath(lpszSkin);
        if (ctrl->LoadImage(skin.c_str(), vtImageIds) != 0)
            NKDbgPrintfW(u"KVTPageFrame: control %u of page %u did not take its images from %s\r\n", uCtrlID,
                         m_uPageID, skin.c_str());
    }
    // The caller gets this pointer without a reference of its own; it must not release it, nor use
    // it after the control is deleted.
    IKVTCtrlBase* made = ctrl.Get();
    AddCtrlEntry(
        CtrlEntry{ctrl, events, uCtrlID, uSubPageID, this, hWndParent, true, nullptr, false, skin, vtImageIds});
    if (MayBeOnScreen(this, hWndParent)) InvalidateRect(hWndParent, &rcCtrl, FALSE);
    if (ppCtrl) *ppCtrl = made;
    // Called last, when the control is listed and *ppCtrl is set, so the callback can already find
    // it through GetCtrl.
    if (pfnCallBack) pfnCallBack(made, uPageID, uSubPageID, lpVoid);
    return TRUE;
}

BOOL CKVTPage::InsertCtrl(IKVTCtrlBase* pCtrl) { return pCtrl ? InsertCtrl(pCtrl->GetDlgCtrlID(), pCtrl) : FALSE; }

BOOL CKVTPage::InsertCtrl(UINT uCtrlID, IKVTCtrlBase* pCtrl) {
    if (!pCtrl) return FALSE;
    // Adopt takes over a reference without adding one, so this AddRef gives the page its own and
    // leaves the caller's alone. The control must come ready made: unlike CreateCtrl, nothing here
    // creates, scales or loads images for it.
    pCtrl->AddRef();
    plat::ComPtr<IKVTCtrlBase> ctrl = plat::ComPtr<IKVTCtrlBase>::Adopt(pCtrl);
    plat::ComPtr<IKVTCtrlEvent> events;
    ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    CtrlEntry entry;
    entry.ctrl = ctrl;
    entry.events = events;
    entry.id = uCtrlID;
    entry.subPageId = m_uSubPageID;
    entry.owner = this;
    entry.parent = m_hWndParent;
    AddCtrlEntry(std::move(entry));
    RECT rc{};
    if (m_hWndParent && MayBeOnScreen(this, m_hWndParent) && pCtrl->GetWindowRect(&rc))
        InvalidateRect(m_hWndParent, &rc, FALSE);
    return TRUE;
}

BOOL CKVTPage::DeleteCtrl(UINT uCtrlID) { return DeletePageCtrl(this, uCtrlID); }

BOOL CKVTPage::ShowPagaIdCtrl(UINT uSubPageID, int nShow) {
    for (IKVTCtrlBase* ctrl : PageCtrls(this, [uSubPageID](const CtrlEntry& e) { return e.subPageId == uSubPageID; }))
        ctrl->ShowWindow(nShow);
    return TRUE;
}

namespace {

// The head page to hand an operation to: never the page itself, never one
// that is gone.
CKVTPage* HeadOf(CKVTPage* page) {
    CKVTPage* head = page->m_pHeadPage;
    return head && head != page && IsPageAlive(head) ? head : nullptr;
}

}  // namespace

// This and the head page calls below return FALSE when HeadOf finds no page to take them. It is
// asked at every call because m_pHeadPage is a plain pointer and the head may have gone since it
// was set.
BOOL CKVTPage::SetHeadPageDisplayMode(int nMode) {
    CKVTPage* head = HeadOf(this);
    return head ? head->SetHeadPageDisplayMode(nMode) : FALSE;
}

BOOL CKVTPage::HeadPageAutoMove() {
    CKVTPage* head = HeadOf(this);
    return head ? head->HeadPageAutoMove() : FALSE;
}

BOOL CKVTPage::InsertIcon(IKVTCtrlBase* pIcon, int nPos) {
    CKVTPage* head = HeadOf(this);
    return head ? head->InsertIcon(pIcon, nPos) : FALSE;
}

BOOL CKVTPage::RemoveIcon(IKVTCtrlBase* pIcon) {
    CKVTPage* head = HeadOf(this);
    return head ? head->RemoveIcon(pIcon) : FALSE;
}

BOOL CKVTPage::SetTitleText(LPCWSTR lpszLanguageFile, int nIndex) {
    CKVTPage* head = HeadOf(this);
    return head ? head->SetTitleText(lpszLanguageFile, nIndex) : FALSE;
}

BOOL CKVTPage::SetTitleText(LPCWSTR lpszText) {
    CKVTPage* head = HeadOf(this);
    return head ? head->SetTitleText(lpszText) : FALSE;
}

namespace {

// A layout control made and set up for the page; args are the buffers it
// hands the control.
IKVTCtrlBase* MakeLayoutCtrl(CKVTPage& page, CKVTPageState& state, const stCtrlData& data,
                             CKVTPageState::Arguments& args) {
    int images = data.byImageNum < KVT_CTRL_IMAGE_MAX ? data.byImageNum : KVT_CTRL_IMAGE_MAX;
    std::vector<int>& ids = args.imageIds;
    ids.clear();
    ids.reserve(KVT_CTRL_IMAGE_MAX);
    // A missing image id becomes 0 instead of being left out, so the ids after it keep their
    // places: "7", null, "9" gives 7, 0, 9.
    for (int i = 0; i < images; ++i) ids.push_back(data.szImageID[i] ? ImageId(data.szImageID[i]) : 0);
    LPCWSTR skin = data.szSkinFile ? data.szSkinFile : page.m_szSkinPath;
    IKVTCtrlBase* ctrl = nullptr;
    if (!page.CreateCtrl(page.m_uPageID, page.m_uSubPageID, page.m_pFnCreateCallBack, page.m_lpVoid,
                         page.m_hWndParent, &ctrl, data.clsidCtrl, data.uCtrlID, data.rcCtrl, skin, ids) ||
        !ctrl)
        return nullptr;
    // From here on, an all-zero or empty field in the record means "not given", and the control
    // keeps what it has.
    if (!IsAllZero(data.rcText)) ctrl->SetTextRect(&data.rcText);
    if (data.byColorNum && data.pTextColor) {
        args.colours.assign(data.pTextColor, data.pTextColor + data.byColorNum);
        ctrl->SetTextColor(args.colours);
    }
    if (!IsAllZero(data.lfFont)) {
        // The list holds a pointer into the record, which is good only during this call; it is
        // replaced before each later use of the buffer.
        args.fonts.assign(1, &data.lfFont);
        ctrl->SetFonts(args.fonts);
    }
    if (data.uTextFormat) ctrl->SetTextFormat(data.uTextFormat);
    auto& texts = state.layoutTexts;
    // Forgets the text of an earlier control with this id, even if the new record has none, so
    // InitLanguage does not set an old text on the new control.
    for (auto it = texts.begin(); it != texts.end();) it = it->ctrlId == data.uCtrlID ? texts.erase(it) : it + 1;
    if (data.byTextNum && data.pTextIndex)
        texts.push_back({data.uCtrlID, data.szLngFile ? IndexOf(state.textFiles, data.szLngFile) : 0,
                         data.pTextIndex[0]});
    // Messages run after images, colours and fonts are set. A key message is a binding and does
    // not reach the control: wParam 5 with lParam 1 binds key 5 with the comm flag.
    for (int i = 0; data.pCtrlMsg && i < data.byMsgNum; ++i) {
        const stCtrlMsg& msg = data.pCtrlMsg[i];
        if (msg.uMsg == KVT_CTRLMSG_NONE) continue;
        if (msg.uMsg == KVT_CTRLMSG_KEY)
            page.SetPageCtrlKeyID(data.uCtrlID, static_cast<UINT>(msg.wParam), msg.lParam != 0);
        else if (msg.uMsg == KVT_CTRLMSG_HIDDEN)
            ctrl->ShowWindow(SW_HIDE);
        else
            ctrl->BaseMsgEx(msg.uMsg, msg.wParam, msg.lParam);
    }
    return ctrl;
}

}  // namespace

IKVTCtrlBase* CKVTPage::CreateCtrlFromXml(const stCtrlData& record) {
    CCtrlRecordView view(record, m_pState->packedRecords);
    const stCtrlData& data = view.Get();
    CKVTPageState::Arguments args;
    // If making this control leads to another one, the inner call finds empty lists here and works
    // on its own. The swap back afterwards returns these buffers with the room they have grown.
    std::swap(args, m_pState->arguments);
    IKVTCtrlBase* ctrl = MakeLayoutCtrl(*this, *m_pState, data, args);
    std::swap(args, m_pState->arguments);
    return ctrl;
}

BOOL CKVTPage::CreateCtrls() { return FALSE; }

// TRUE needs at least one control made: with four records, three for this page and two of them
// created, it is TRUE. A layout that yields none gives FALSE, as a missing one does, and InitPage
// turns to CreateCtrls.
BOOL CKVTPage::CreateXMLCtrls() {
    plat::FileCheckScope files;
    auto layout = LoadLayout(m_szXMLPath);
    if (!layout) return FALSE;
    int made = 0;
    for (const stCtrlData& record : *layout) {
        if (!layout->IsForPage(record, m_uPageID)) continue;
        // The record the layout keeps (held here while it runs), packed for
        // a page of the packed layout.
        CCtrlRecordLent lent(record, m_pState->packedRecords);
        if (CreateCtrlFromXml(lent.Get())) ++made;
    }
    return made > 0;
}

BOOL CKVTPage::DeleteAllCtrl() {
    DeletePageCtrls(this, [](const CtrlEntry&) { return true; });
    m_pState->layoutTexts.clear();
    // Keeps the empty name at position 0, which stands for the page's own language file.
    m_pState->textFiles.resize(1);
    return TRUE;
}

BOOL CKVTPage::DeleteSubPageCtrls(UINT uSubPageID) {
    // The texts noted for these controls stay in layoutTexts; InitLanguage passes over them, as
    // SetCtrlText finds no control.
    DeletePageCtrls(this, [uSubPageID](const CtrlEntry& e) { return e.subPageId == uSubPageID; });
    return TRUE;
}

IKVTCtrlBase* CKVTPage::GetCtrl(UINT uCtrlID) { return FindPageCtrl(this, uCtrlID); }

BOOL CKVTPage::ReleaseAll() {
    DeleteAllCtrl();
    m_pICtrlManager = nullptr;
    m_pHeadPage = nullptr;
    // The source held in m_pState stays, so the destructor can still unregister the callback.
    m_pIKVTCommNew = nullptr;
    return TRUE;
}

// Gives the first record with this id, whichever page it is meant for, in the packing this page
// uses. When it returns FALSE, data has not been written.
BOOL CKVTPage::GetCtrlXmlData(LPCWSTR lpszXmlFile, UINT uCtrlID, stCtrlData& data) {
    auto layout = LoadLayout(lpszXmlFile ? lpszXmlFile : m_szXMLPath);
    if (!layout) return FALSE;
    for (const stCtrlData& record : *layout) {
        if (record.uCtrlID != uCtrlID) continue;
        CopyCtrlDataAs(record, data, m_pState->packedRecords);
        return TRUE;
    }
    return FALSE;
}

void CKVTPage::SetSkinPath(LPCWSTR lpszSkin) { CopyName(m_szSkinPath, lpszSkin); }
void CKVTPage::SetXMLPath(LPCWSTR lpszXml) { CopyName(m_szXMLPath, lpszXml); }
void CKVTPage::SetLanguagePath(LPCWSTR lpszLanguage) { CopyName(m_szLanguagePath, lpszLanguage); }

// A text that cannot be found gives an empty string, just like a text that is empty in the file.
std::u16string CKVTPage::GetLanguageFileText(LPCWSTR lpszLanguageFile, int nIndex) const {
    std::u16string text;
    FindLanguageText(lpszLanguageFile ? lpszLanguageFile : m_szLanguagePath, nIndex, text);
    return text;
}

BOOL CKVTPage::SetCtrlText(LPCWSTR lpszLanguageFile, UINT uCtrlID, int nIndex) {
    IKVTCtrlBase* ctrl = GetCtrl(uCtrlID);
    if (!ctrl) return FALSE;
    // Shares ownership of the file's texts, so the pointer found in them stays good until
    // SetWindowText has run, even if the cache is cleared.
    std::shared_ptr<const LanguageTexts> texts;
    const std::u16string* text = LanguageText(lpszLanguageFile ? lpszLanguageFile : m_szLanguagePath, nIndex, texts);
    if (!text) return FALSE;
    ctrl->SetWindowText(text->c_str());
    return TRUE;
}

BOOL CKVTPage::SetCtrlAboveLayers(UINT uCtrlID, BOOL bAbove) {
    return kvtframe::SetCtrlAboveLayers(this, uCtrlID, bAbove != FALSE);
}

// Stored under the page id as it is now; after a change of m_uPageID the binding is no longer
// found.
void CKVTPage::SetPageCtrlKeyID(UINT uCtrlID, UINT uKeyID, bool bComm) { SetCtrlKey(m_uPageID, uCtrlID, uKeyID, bComm); }

UINT CKVTPage::GetPageCtrlKeyID(UINT uCtrlID, bool& bComm) { return GetCtrlKey(m_uPageID, uCtrlID, bComm); }

UINT CKVTPage::GetPageCtrlKeyID(UINT uCtrlID) {
    bool comm = false;
    return GetCtrlKey(m_uPageID, uCtrlID, comm);
}

BOOL CKVTPage::RegeditCommMsg() {
    if (!m_pIKVTCommNew) return FALSE;
    plat::ComPtr<IKVTEventSource> source;
    if (FAILED(m_pIKVTCommNew->QueryInterface(IID_IKVTEventSource, source.PutVoid())) || !source) return FALSE;
    // The new source is registered before the former one is let go, so a failure leaves the old
    // registration working. If both are the same, unregistering is skipped, as it would name the
    // registration just made.
    if (FAILED(source->RegisterCallBack(0, &CKVTPage::OnMcuEventCallBack, this))) return FALSE;
    plat::ComPtr<IKVTEventSource>& former = m_pState->commSource;
    if (former && former.Get() != source.Get()) former->UnregisterCallBack(0, &CKVTPage::OnMcuEventCallBack, this);
    former = source;
    return TRUE;
}

// May be called on any thread. The context may be a page that has gone, so it is only handed on
// here and not used.
LRESULT CKVTPage::OnMcuEventCallBack(UINT uMsg, UINT wParam, LPARAM lParam, void* pContext) {
    return DeliverToPage(static_cast<CKVTPage*>(pContext), uMsg, wParam, lParam);
}
