#include "Controls.h"

#include <algorithm>
#include <list>

#include "EventDelivery.h"

namespace kvtframe {

namespace {

struct Touch {
    CKVTPage* page = nullptr;  // the host-level page that took the touch
    UINT pageId = 0;
    plat::ComPtr<IKVTCtrlEvent> ctrl;  // the control that took the press
    UINT ctrlId = 0;
};

struct ControlsState {
    std::list<CtrlEntry> entries;  // drawing order
    Touch touch;
    plat::ComPtr<IKVTCtrlEvent> focus;
};

ControlsState& State() {
    static ControlsState state;
    return state;
}

bool IsOnShownPage(const CtrlEntry& e) { return e.owner && e.owner->m_bShowPage; }

void InvalidateArea(const CtrlEntry& e) {
    RECT rc{};
    if (e.parent && e.ctrl->GetWindowRect(&rc) && !IsRectEmpty(&rc)) InvalidateRect(e.parent, &rc, FALSE);
}

// The events interfaces of the page layer's listed controls on shown pages.
struct Candidate {
    plat::ComPtr<IKVTCtrlEvent> events;
    UINT id;
};
std::vector<Candidate> LayerCtrls(UINT pageId) {
    std::vector<Candidate> list;
    for (const CtrlEntry& e : State().entries)
        if (e.listed && IsOnShownPage(e) && e.owner->m_uPageID == pageId && e.events)
            list.push_back(Candidate{e.events, e.id});
    return list;
}

}  // namespace

void AddCtrlEntry(CtrlEntry entry) {
    UINT id = entry.id;
    DeletePageCtrls(entry.owner, [id](const CtrlEntry& e) { return e.id == id; });
    State().entries.push_back(std::move(entry));
}

IKVTCtrlBase* FindPageCtrl(const CKVTPage* owner, UINT id) {
    for (const CtrlEntry& e : State().entries)
        if (e.owner == owner && e.id == id) return e.ctrl.Get();
    return nullptr;
}

int DeletePageCtrls(const CKVTPage* owner, const std::function<bool(const CtrlEntry&)>& which) {
    ControlsState& state = State();
    std::list<CtrlEntry> gone;
    for (auto it = state.entries.begin(); it != state.entries.end();) {
        auto next = std::next(it);
        if (it->owner == owner && which(*it)) gone.splice(gone.end(), state.entries, it);
        it = next;
    }
    for (const CtrlEntry& e : gone) {
        if (state.focus && state.focus.Get() == e.events.Get()) state.focus.Reset();
        InvalidateArea(e);
    }
    // The controls are released here, after the list is consistent again: a
    // control that reports something while it goes finds the framework whole.
    return static_cast<int>(gone.size());
}

std::vector<IKVTCtrlBase*> PageCtrls(const CKVTPage* owner, const std::function<bool(const CtrlEntry&)>& which) {
    std::vector<IKVTCtrlBase*> list;
    for (const CtrlEntry& e : State().entries)
        if (e.owner == owner && which(e)) list.push_back(e.ctrl.Get());
    return list;
}

bool SetCtrlListed(IKVTCtrlBase* ctrl, bool listed) {
    ControlsState& state = State();
    auto it = std::find_if(state.entries.begin(), state.entries.end(),
                           [ctrl](const CtrlEntry& e) { return e.ctrl.Get() == ctrl; });
    if (!ctrl || it == state.entries.end()) return false;
    it->listed = listed;
    if (listed) state.entries.splice(state.entries.end(), state.entries, it);
    InvalidateArea(*it);
    return true;
}

bool FindCtrlOwnerPageId(UINT ctrlId, UINT& pageId) {
    ControlsState& state = State();
    if (state.touch.ctrl && state.touch.ctrlId == ctrlId) {
        pageId = state.touch.pageId;
        return true;
    }
    const CtrlEntry* any = nullptr;
    for (auto it = state.entries.rbegin(); it != state.entries.rend(); ++it) {
        if (it->id != ctrlId) continue;
        if (IsOnShownPage(*it)) {
            pageId = it->owner->m_uPageID;
            return true;
        }
        if (!any) any = &*it;
    }
    if (any) {
        pageId = any->owner->m_uPageID;
        return true;
    }
    if (state.touch.page) {  // e.g. a hold report while the finger is off its button (id 0)
        pageId = state.touch.pageId;
        return true;
    }
    return false;
}

void DrawCtrls(const std::vector<UINT>& pageIds, const BackBufferView& buffer, const RECT& rc) {
    for (UINT pageId : pageIds) {
        for (const Candidate& c : LayerCtrls(pageId)) {
            if (!c.events->IsWindowVisible()) continue;
            c.events->Draw(buffer.hdc, buffer.target, buffer.bits, buffer.description, rc);
        }
    }
}

CKVTPage* RouteTouchDown(const std::vector<CKVTPage*>& layers, UINT flags, POINT pt) {
    ControlsState& state = State();
    state.touch = Touch{};
    for (CKVTPage* layer : layers) {
        if (!IsPageAlive(layer)) continue;
        BOOL goOn = layer->OnLButtonDown(flags, pt);
        if (!IsPageAlive(layer)) return nullptr;
        UINT pageId = layer->m_uPageID;
        std::vector<Candidate> ctrls = LayerCtrls(pageId);
        for (auto it = ctrls.rbegin(); it != ctrls.rend(); ++it) {
            IKVTCtrlEvent* ctrl = it->events.Get();
            if (!ctrl->IsWindowVisible() || !ctrl->IsWindowEnabled() || !ctrl->HitTest(pt)) continue;
            if (!ctrl->OnLButtonDown(flags, pt)) continue;
            if (state.focus.Get() != ctrl) {
                plat::ComPtr<IKVTCtrlEvent> old = state.focus;
                state.focus = it->events;
                if (old) old->OnKillFocus();
            }
            state.touch = Touch{layer, pageId, it->events, it->id};
            return layer;
        }
        if (!goOn) {
            state.touch = Touch{layer, pageId, nullptr, 0};
            return layer;
        }
    }
    return nullptr;
}

void RouteTouchMove(UINT flags, POINT pt) {
    Touch touch = State().touch;
    if (IsPageAlive(touch.page)) touch.page->OnMouseMove(flags, pt);
    if (touch.ctrl) touch.ctrl->OnMouseMove(flags, pt);
}

void RouteTouchUp(UINT flags, POINT pt) {
    Touch touch = State().touch;
    if (IsPageAlive(touch.page)) touch.page->OnLButtonUp(flags, pt);
    if (touch.ctrl) touch.ctrl->OnLButtonUp(flags, pt);
    State().touch = Touch{};
}

int RouteKey(UINT key, UINT data) {
    plat::ComPtr<IKVTCtrlEvent> focus = State().focus;
    return focus ? focus->OnKeyInput(key, data) : 1;
}

void DeleteAllCtrls() {
    ControlsState& state = State();
    state.touch = Touch{};
    state.focus.Reset();
    std::list<CtrlEntry> gone;
    gone.swap(state.entries);
}

}  // namespace kvtframe
