// The page framework's side for the host program (and the page test kit):
// which control libraries to use, drawing the pages shown into a back buffer,
// touches and keys, the owner of a control's notification, the drawing list
// of the host's control manager. Plug-ins never call these.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPage.h"
#include "KVTSkinManager.h"

namespace kvtframe {

// Control libraries asked for controls, in this order (default
// "CoreWidgets.dll", "ExtraWidgets.dll"). Controls already made are released
// first, since their library may go; call it before pages make controls.
PLAT_API void SetControlLibraries(const std::vector<std::u16string>& names);
// The hue every control gets when it is created (SetDrawState(500 + hue)).
PLAT_API void SetControlHue(int hue);

PLAT_API bool IsLivePage(const CKVTPage* page);
// A number that names a page object for its life and is never handed out
// again: a page made later at the same address has another. 0 for a page that
// is not alive.
PLAT_API unsigned long long PageSerial(const CKVTPage* page);
// The live page objects with this page id (a page and the sub pages it made,
// which share its id), in the order made.
PLAT_API std::vector<CKVTPage*> LivePages(UINT pageId);

// The event callbacks a run of events goes to, on the thread that gathered
// them: each event reaches every target in the order added before the next
// event. A page's own callback (CKVTPage::OnMcuEventCallBack) for a page
// found alive when added runs the page's WindowProc at once while no page has
// come or gone since and the thread is the user-interface thread; otherwise
// the callback runs as it does alone (a page that is gone gets nothing), so a
// page closed by a handler earlier in the run is never called.
//
// Sending is inline: a flood of events costs a few loads and one call per
// page and event.
class PLAT_API CKVTEventTargets {
public:
    void Add(PFN_KVTEVENTCALLBACK callback, void* context);
    size_t Count() const { return m_targets.size(); }
    // Whether a page came or went since the first target was added (gather
    // them again for the next event); true while none was added.
    bool PagesChanged() const { return !m_changes || m_changes->load() != m_pageChanges; }
    // A handler may close any page: the count of changes is read again before
    // each page's call.
    void Send(UINT msg, UINT wParam, LPARAM lParam) const {
        for (const Target& t : m_targets) {
            if (t.page && !PagesChanged()) t.page->WindowProc(msg, wParam, lParam);
            else t.callback(msg, wParam, lParam, t.context);
        }
    }

private:
    struct Target {
        PFN_KVTEVENTCALLBACK callback;
        void* context;
        CKVTPage* page;  // the context, a page alive when added on the user-interface thread; else null
    };
    std::vector<Target> m_targets;
    const std::atomic<unsigned>* m_changes = nullptr;  // the framework's count of pages made and gone
    unsigned m_pageChanges = 0;                        // that count when the first target was added
};

// What is wrong with the files a live page needs: its layout file and the
// skin packages it and its layout name, each a line naming the file
// ("the layout /unit/Windows/Page.xml is damaged at line 3: ..."); empty when
// all are usable. A missing layout is no fault of a page that made its
// controls in code; a page left with no control at all is told so.
PLAT_API std::vector<std::string> PageFileProblems(const CKVTPage* page);

// The skin manager ("KVTSkinManger.dll", registered on first use); null (said
// in the debug output) when it cannot be had.
PLAT_API plat::ComPtr<IKSkinMager> OpenSkinManager();

// An 800 x 480 back buffer of 16 bits per pixel (rows bottom-up) with a
// memory device context and the skin manager's image over it (the target
// controls draw onto). Without a skin manager it is a plain bitmap and the
// target is null.
class PLAT_API CKVTBackBuffer {
public:
    CKVTBackBuffer();
    CKVTBackBuffer(const CKVTBackBuffer&) = delete;
    CKVTBackBuffer& operator=(const CKVTBackBuffer&) = delete;

    bool IsValid() const { return m_surface.has_value(); }
    HDC Dc() const { return m_surface ? m_surface->Get() : nullptr; }
    HBITMAP Bitmap() const { return m_surface ? m_surface->Bitmap() : nullptr; }
    void* Bits() const { return m_bits; }
    DWORD* Description() { return m_description; }
    IKVTImage* Target() const { return m_target.Get(); }

private:
    void* m_bits = nullptr;
    DWORD m_description[4] = {KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT, KVT_PAGE_WIDTH * 2, 16};
    plat::ComPtr<IKVTImage> m_target;
    std::optional<plat::MemoryDc> m_surface;  // let go before the image that may own its bitmap
};

// Redraws the screen area region of the buffer, whose origin is the screen's,
// for the pages with these page ids (bottom first): the region is cleared to
// black where no control drawn paints opaquely, then every listed, visible
// control of a shown page object with one of these ids that meets the region
// draws itself, in drawing order, with the whole screen as its paint
// rectangle. What a control draws outside the region is left for the region
// that covers it next. Where the topmost control that says it paints the
// whole region opaquely (IKVTCtrlCover) does so, the clearing and the
// controls beneath it are left out; so is a control whose rectangle, within
// the region, lies in the opaque rectangle of a control drawn after it. The
// skin packages the controls load meanwhile are looked at once (a file check
// scope).
PLAT_API void DrawPages(const std::vector<UINT>& pageIds, CKVTBackBuffer& buffer, const RECT& region);
// The same over a background of the caller's own in place of black (the
// host's stand-in of an outside program between the page and the layers
// above it): background(dc, region) paints the region first, unless the
// controls drawn paint all of it opaquely.
PLAT_API void DrawPages(const std::vector<UINT>& pageIds, CKVTBackBuffer& buffer, const RECT& region,
                        const std::function<void(HDC, const RECT&)>& background);

// Touches in screen coordinates over the host-level pages, top first: a
// page's OnLButtonDown comes first; the topmost enabled, visible control
// under the point that takes the press gets it and the moves and release that
// follow; a page that answers 0 keeps a touch no control of it took; after
// the release the page that held the touch gets WM_LBUTTONUP (x, y in lParam)
// in its DefWindowProcW. Returns
// the page that took the touch, or null (then the lowest page, whose press
// went unanswered, gets the moves and the release).
PLAT_API CKVTPage* TouchDown(const std::vector<CKVTPage*>& layers, UINT flags, POINT pt);
PLAT_API void TouchMove(UINT flags, POINT pt);
PLAT_API void TouchUp(UINT flags, POINT pt);
// A key for the control that has the focus (the last one that took a press).
PLAT_API int KeyInput(UINT key, UINT data);

// The control of that id on a shown page object with one of these page ids
// (a page's sub pages share its id), the first id's first: what a person sees
// of the screen when the ids are the layers top first; null for none.
PLAT_API IKVTCtrlBase* FindShownCtrl(const std::vector<UINT>& pageIdsTopFirst, UINT ctrlId);

// The listed controls of the shown page objects with this page id (a page's
// sub pages share its id), in drawing order: what the page puts on the screen.
PLAT_API std::vector<IKVTCtrlBase*> ShownCtrls(UINT pageId);

// The skin package (its unit path) and image ids the framework made the
// control with (CKVTPage::CreateCtrl, a layout's entries among them): what
// it shows unless its page loads others. False for a control the framework
// did not make, or made without images.
PLAT_API bool CtrlImages(IKVTCtrlBase* ctrl, std::u16string& skin, std::vector<int>& ids);

// The page id a control notification naming this control id goes to.
PLAT_API bool FindNotificationPageId(UINT ctrlId, UINT* pageId);

// The host control manager's drawing list: a listed control moves to the end
// (drawn above the others); an unlisted one is neither drawn nor touched.
// False for a control the framework does not hold.
PLAT_API bool SetCtrlOnDrawingList(IKVTCtrlBase* ctrl, bool listed);

// Drops all state of the framework: controls (released), key tables, cached
// layout and language files, control libraries (unloaded). Page objects still
// alive keep their fields but own no control any more.
PLAT_API void ResetFramework();

}  // namespace kvtframe
