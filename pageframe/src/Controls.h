// Every control the framework made or took in, in drawing order, with the page
// object that owns it; drawing, touches, focus and keys over them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTPage.h"

namespace kvtframe {

struct CtrlEntry {
    plat::ComPtr<IKVTCtrlBase> ctrl;
    plat::ComPtr<IKVTCtrlEvent> events;
    UINT id = 0;
    UINT subPageId = 0;
    CKVTPage* owner = nullptr;
    HWND parent = nullptr;  // the window the control was created in
    bool listed = true;  // on the drawing list
    plat::ComPtr<IKVTCtrlCover> cover;  // when the control has it (taken in by AddCtrlEntry)
    bool aboveLayers = false;  // drawn after every unmarked control (SetCtrlAboveLayers)
    std::u16string skin;       // the skin package (unit path) and image ids it was made with
    std::vector<int> images;
};

// Takes the entry in at the end of the drawing order; a control of the same id
// on the same page is deleted first.
void AddCtrlEntry(CtrlEntry entry);
// Whether a control of the page, made in that window, may be on screen: no
// control of a page not shown is drawn, and the page's window was redrawn
// whole when it was hidden (a control made or deleted there asks no redraw).
bool MayBeOnScreen(const CKVTPage* owner, HWND parent);
IKVTCtrlBase* FindPageCtrl(const CKVTPage* owner, UINT id);
// Deletes (releases) the page's controls that match; the areas they covered
// are redrawn. Returns how many went.
int DeletePageCtrls(const CKVTPage* owner, const std::function<bool(const CtrlEntry&)>& which);
// The same for the page's control of that id; false when it has none.
bool DeletePageCtrl(const CKVTPage* owner, UINT id);
// The page's controls in creation order.
std::vector<IKVTCtrlBase*> PageCtrls(const CKVTPage* owner, const std::function<bool(const CtrlEntry&)>& which);
// Puts a known control at the end of the drawing list (listed) or takes it off;
// false for a control the framework does not hold.
bool SetCtrlListed(IKVTCtrlBase* ctrl, bool listed);
// Marks the page's control of that id as drawn above the layers or takes the
// mark off; the area it covers is redrawn. False when the page has no such
// control.
bool SetCtrlAboveLayers(const CKVTPage* owner, UINT id, bool above);
// The page id a notification about a control id goes to: the page holding the
// touch when its control has that id, else the newest control with that id
// (on a shown page first), else the page holding the touch.
bool FindCtrlOwnerPageId(UINT ctrlId, UINT& pageId);

struct BackBufferView {
    HBITMAP bitmap;  // what hdc draws into
    HDC hdc;
    IKVTImage* target;
    void* bits;
    DWORD* description;
};
// Draws the listed, visible controls of shown pages with these page ids that
// meet the screen area region, in order, each with the whole screen as its
// paint rectangle (the buffer's origin is the screen's), after clear(parts)
// has cleared the parts of the region that no drawn control paints opaquely
// (not called when there are none); the controls marked above the layers
// come after all others, in the same order. The topmost of them whose opaque
// rectangle holds the whole region is drawn first, over the region as it is:
// the clearing and the controls beneath it are left out. So is a control
// whose rectangle, cut to the region, lies in the opaque rectangle of one
// drawn after it: a control draws within its rectangle. One that may be
// drawn in parts (IKVTCtrlCover) is drawn, part by part, only where no
// control drawn after it paints opaquely.
void DrawCtrls(const std::vector<UINT>& pageIds, const BackBufferView& buffer, const RECT& region,
               const std::function<void(const std::vector<RECT>&)>& clear);

// Touches over host-level pages, top first. The page's own handler comes
// first; then the topmost enabled, visible control under the point that takes
// the press gets it, and the move and release that follow. Returns the page
// that took the touch (null: none; the lowest page then gets the moves and the
// release).
CKVTPage* RouteTouchDown(const std::vector<CKVTPage*>& layers, UINT flags, POINT pt);
void RouteTouchMove(UINT flags, POINT pt);
void RouteTouchUp(UINT flags, POINT pt);
// Key input for the control that has the focus; 1 when there is none.
int RouteKey(UINT key, UINT data);

// Releases every control (before the control libraries unload).
void DeleteAllCtrls();

}  // namespace kvtframe
