#include "Controls.h"

#include <algorithm>
#include <list>
#include <unordered_map>
#include <mutex>

#include "EventDelivery.h"
#include "KVTFrameHost.h"

namespace kvtframe {

namespace {

struct Touch {
    CKVTPage* page = nullptr;  // the host-level page that took the touch
    UINT pageId = 0;
    plat::ComPtr<IKVTCtrlEvent> ctrl;  // the control that took the press
    UINT ctrlId = 0;
};

// The lock guards the lists only: no control or page is called while it is
// held, so a page's worker thread may look a control up while the
// user-interface thread draws.
using PageAndId = std::pair<const CKVTPage*, UINT>;
struct PageAndIdHash {
    size_t operator()(const PageAndId& key) const {
        return std::hash<const void*>()(key.first) ^ (static_cast<size_t>(key.second) * 0x9E3779B97F4A7C15ull);
    }
};

struct ControlsState {
    using Entries = std::list<CtrlEntry>;
    using Index = std::unordered_map<PageAndId, Entries::iterator, PageAndIdHash>;
    std::mutex mutex;
    Entries entries;  // drawing order
    // The entries by page object and control id (AddCtrlEntry keeps one per pair).
    Index byPageAndId;
    // The list and index nodes of controls that went, empty, kept for the
    // controls made next: a page made again allocates none.
    Entries spare;
    std::vector<Index::node_type> spareKeys;
    Touch touch;
    plat::ComPtr<IKVTCtrlEvent> focus;
};

using Lock = std::lock_guard<std::mutex>;

ControlsState& State() {
    static ControlsState state;
    return state;
}

bool IsOnShownPage(const CtrlEntry& e) { return e.owner && e.owner->m_bShowPage; }

// The area of the control that may be on screen (empty: none).
RECT AreaOf(const CtrlEntry& e) {
    RECT rc{};
    if (!e.parent || !MayBeOnScreen(e.owner, e.parent) || !e.ctrl->GetWindowRect(&rc) || IsRectEmpty(&rc)) return {};
    return rc;
}

void InvalidateArea(const CtrlEntry& e) {
    const RECT rc = AreaOf(e);
    if (!IsRectEmpty(&rc)) InvalidateRect(e.parent, &rc, FALSE);
}

// The listed controls on shown pages of a page layer. The events interface
// holds the control while it is called; the others are the same object's.
struct Candidate {
    plat::ComPtr<IKVTCtrlEvent> events;
    UINT id;
    IKVTCtrlBase* ctrl;
    IKVTCtrlCover* cover;
    bool aboveLayers;
    RECT rect{};  // its window rectangle, when placed (known)
    bool placed = false;
    bool opaque = false;  // it told the rectangle below it paints opaquely
    RECT opaqueRect{};
    bool hidden = false;  // under a later control's opaque rectangle
    size_t above = 0;     // how many opaque rectangles of controls drawn later there are
};
// Those of the layers with these page ids, layer by layer, into list.
void LayerCtrls(const UINT* pageIds, size_t count, std::vector<Candidate>& list) {
    Lock lock(State().mutex);
    list.clear();
    for (const UINT* pageId = pageIds; pageId != pageIds + count; ++pageId)
        for (const CtrlEntry& e : State().entries)
            if (e.listed && IsOnShownPage(e) && e.owner->m_uPageID == *pageId && e.events)
                list.push_back(Candidate{e.events, e.id, e.ctrl.Get(), e.cover.Get(), e.aboveLayers});
}
std::vector<Candidate> LayerCtrls(UINT pageId) {
    std::vector<Candidate> list;
    LayerCtrls(&pageId, 1, list);
    return list;
}

bool Holds(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// What two rectangles have in common (empty: nothing).
RECT Common(const RECT& a, const RECT& b) {
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return IsEmpty(common) ? RECT{} : common;
}

// The parts of a region that no opaque rectangle covers, as few rectangles
// that do not overlap: the region cut into bands at the rectangles' top and
// bottom edges, each band's uncovered spans, a span that the band below
// leaves uncovered too going on down into it.
class UncoveredParts {
public:
    const std::vector<RECT>& Make(const RECT& region, const std::vector<RECT>& opaque) {
        return Make(region, opaque.data(), opaque.size());
    }
    const std::vector<RECT>& Make(const RECT& region, const RECT* opaque, size_t count) {
        m_parts.clear();
        m_cuts.clear();
        m_edges.assign({region.top, region.bottom});
        for (size_t i = 0; i < count; ++i) {
            const RECT cut = Common(opaque[i], region);
            if (IsEmpty(cut)) continue;
            m_cuts.push_back(cut);
            m_edges.push_back(cut.top);
            m_edges.push_back(cut.bottom);
        }
        std::sort(m_edges.begin(), m_edges.end());
        m_edges.erase(std::unique(m_edges.begin(), m_edges.end()), m_edges.end());
        std::sort(m_cuts.begin(), m_cuts.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
        m_open.clear();
        m_covered.clear();
        size_t next = 0;  // the first cut not yet reached
        for (size_t band = 0; band + 1 < m_edges.size(); ++band) {
            const LONG top = m_edges[band], bottom = m_edges[band + 1];
            // A cut meets a band whole or not at all: those that began above
            // it and end below its top cover it, kept in the order of their
            // left edges.
            m_covered.erase(std::remove_if(m_covered.begin(), m_covered.end(),
                                           [top](const RECT& cut) { return cut.bottom <= top; }),
                            m_covered.end());
            for (; next < m_cuts.size() && m_cuts[next].top <= top; ++next)
                m_covered.insert(std::upper_bound(m_covered.begin(), m_covered.end(), m_cuts[next],
                                                  [](const RECT& a, const RECT& b) { return a.left < b.left; }),
                                 m_cuts[next]);
            m_stillOpen.clear();
            LONG x = region.left;
            for (const RECT& cut : m_covered) {
                if (cut.left > x) AddSpan(x, cut.left, top, bottom);
                x = std::max(x, cut.right);
            }
            if (x < region.right) AddSpan(x, region.right, top, bottom);
            m_open.swap(m_stillOpen);
        }
        return m_parts;
    }

private:
    void AddSpan(LONG left, LONG right, LONG top, LONG bottom) {
        for (size_t i : m_open)
            if (m_parts[i].left == left && m_parts[i].right == right) {
                m_parts[i].bottom = bottom;
                m_stillOpen.push_back(i);
                return;
            }
        m_stillOpen.push_back(m_parts.size());
        m_parts.push_back(RECT{left, top, right, bottom});
    }

    std::vector<RECT> m_parts, m_cuts;
    std::vector<LONG> m_edges;
    std::vector<RECT> m_covered;                    // the cuts that cover the band, by their left edges
    std::vector<size_t> m_open, m_stillOpen;        // the parts reaching the band's top, then its bottom
};

// What a paint works in; the room is kept on the thread for its next paint
// (a paint within a paint finds none and makes its own).
struct PaintRoom {
    std::vector<Candidate> drawn;
    std::vector<RECT> opaque;
    UncoveredParts uncovered;
    std::vector<RECT> above;  // the opaque rectangles of the controls drawn later, last first
    UncoveredParts shown;     // the parts of a control that no later one covers
};
thread_local PaintRoom t_paintRoom;

LONGLONG Area(const RECT& r) { return static_cast<LONGLONG>(r.right - r.left) * (r.bottom - r.top); }

// The parts of a control's area within the region that no control drawn
// after it covers with its opaque rectangle (above: theirs, last first), when
// it may be drawn in parts and drawing those alone leaves out more pixels
// than the further draws cost; null when it is to be drawn whole.
const std::vector<RECT>* PartsToDraw(const Candidate& c, const RECT& region, const std::vector<RECT>& above,
                                     UncoveredParts& shown, HBITMAP bitmap) {
    // A further draw costs about what copying this many pixels does.
    constexpr LONGLONG kPixelsPerDraw = 2048;
    if (!c.placed || c.above == 0 || !bitmap || !c.cover) return nullptr;
    const RECT visible = Common(c.rect, region);
    const RECT* later = above.data();
    if (std::none_of(later, later + c.above, [&](const RECT& r) { return !IsEmpty(Common(r, visible)); }) ||
        !c.cover->DrawsInParts())
        return nullptr;
    const std::vector<RECT>& parts = shown.Make(visible, later, c.above);
    LONGLONG left = 0;
    for (const RECT& part : parts) left += Area(part);
    if (Area(visible) - left < kPixelsPerDraw * static_cast<LONGLONG>(parts.size())) return nullptr;
    return &parts;
}

}  // namespace

bool MayBeOnScreen(const CKVTPage* owner, HWND parent) {
    return !owner || owner->m_bShowPage || owner->m_hWndParent != parent;
}

IKVTCtrlBase* FindPageCtrl(const CKVTPage* owner, UINT id) {
    ControlsState& state = State();
    Lock lock(state.mutex);
    auto it = state.byPageAndId.find({owner, id});
    return it == state.byPageAndId.end() ? nullptr : it->second->ctrl.Get();
}

namespace {

// What a deletion took off the list, let go outside the lock when it goes:
// the focus first, then the controls in order; their nodes are kept.
struct TakenOff {
    explicit TakenOff(ControlsState& s) : state(s) {}
    ~TakenOff() {
        lostFocus.Reset();
        if (entries.empty()) return;
        for (CtrlEntry& e : entries) {
            e.cover.Reset();
            e.events.Reset();
            e.ctrl.Reset();
        }
        Lock lock(state.mutex);
        state.spare.splice(state.spare.end(), entries);
    }
    TakenOff(const TakenOff&) = delete;
    TakenOff& operator=(const TakenOff&) = delete;

    ControlsState& state;
    std::list<CtrlEntry> entries;
    plat::ComPtr<IKVTCtrlEvent> lostFocus;
};

// Moves an entry off the list (under the lock) into `gone`, with the focus
// when the control holds it.
void TakeOff(ControlsState& state, ControlsState::Entries::iterator it, TakenOff& gone) {
    auto indexed = state.byPageAndId.find({it->owner, it->id});
    if (indexed != state.byPageAndId.end() && indexed->second == it)
        state.spareKeys.push_back(state.byPageAndId.extract(indexed));
    if (state.focus && state.focus.Get() == it->events.Get()) gone.lostFocus = std::move(state.focus);
    gone.entries.splice(gone.entries.end(), state.entries, it);
}

// The areas of the entries taken off are redrawn, those in one window
// together (a window redraws the rectangle around all it is asked to); the
// controls are released by the caller after that, the list being consistent
// again: a control that reports something while it goes finds the framework
// whole.
int LetGo(const std::list<CtrlEntry>& gone) {
    HWND window = nullptr;
    RECT area{};
    for (const CtrlEntry& e : gone) {
        const RECT rc = AreaOf(e);
        if (IsRectEmpty(&rc)) continue;
        if (window && e.parent != window) InvalidateRect(window, &area, FALSE);
        if (e.parent != window) area = RECT{};
        window = e.parent;
        UnionRect(&area, &area, &rc);
    }
    if (window) InvalidateRect(window, &area, FALSE);
    return static_cast<int>(gone.size());
}

}  // namespace

void AddCtrlEntry(CtrlEntry entry) {
    if (entry.ctrl && !entry.cover) entry.ctrl->QueryInterface(IID_IKVTCtrlCover, entry.cover.PutVoid());
    const PageAndId key{entry.owner, entry.id};
    ControlsState& state = State();
    TakenOff gone(state);
    {
        Lock lock(state.mutex);
        auto indexed = state.byPageAndId.find(key);
        if (indexed != state.byPageAndId.end()) TakeOff(state, indexed->second, gone);
        if (state.spare.empty()) {
            state.entries.push_back(std::move(entry));
        } else {
            state.entries.splice(state.entries.end(), state.spare, state.spare.begin());
            state.entries.back() = std::move(entry);
        }
        const auto at = std::prev(state.entries.end());
        if (state.spareKeys.empty()) {
            state.byPageAndId.emplace(key, at);
        } else {
            ControlsState::Index::node_type node = std::move(state.spareKeys.back());
            state.spareKeys.pop_back();
            node.key() = key;
            node.mapped() = at;
            state.byPageAndId.insert(std::move(node));
        }
    }
    LetGo(gone.entries);
}

int DeletePageCtrls(const CKVTPage* owner, const std::function<bool(const CtrlEntry&)>& which) {
    ControlsState& state = State();
    TakenOff gone(state);
    {
        Lock lock(state.mutex);
        for (auto it = state.entries.begin(); it != state.entries.end();) {
            auto next = std::next(it);
            if (it->owner == owner && which(*it)) TakeOff(state, it, gone);
            it = next;
        }
    }
    return LetGo(gone.entries);
}

bool DeletePageCtrl(const CKVTPage* owner, UINT id) {
    ControlsState& state = State();
    TakenOff gone(state);
    {
        Lock lock(state.mutex);
        auto indexed = state.byPageAndId.find({owner, id});
        if (indexed == state.byPageAndId.end()) return false;
        TakeOff(state, indexed->second, gone);
    }
    return LetGo(gone.entries) > 0;
}

std::vector<IKVTCtrlBase*> PageCtrls(const CKVTPage* owner, const std::function<bool(const CtrlEntry&)>& which) {
    Lock lock(State().mutex);
    std::vector<IKVTCtrlBase*> list;
    for (const CtrlEntry& e : State().entries)
        if (e.owner == owner && which(e)) list.push_back(e.ctrl.Get());
    return list;
}

bool SetCtrlListed(IKVTCtrlBase* ctrl, bool listed) {
    ControlsState& state = State();
    CtrlEntry changed;
    {
        Lock lock(state.mutex);
        auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [ctrl](const CtrlEntry& e) { return e.ctrl.Get() == ctrl; });
        if (!ctrl || it == state.entries.end()) return false;
        it->listed = listed;
        if (listed) state.entries.splice(state.entries.end(), state.entries, it);
        changed = *it;
    }
    InvalidateArea(changed);
    return true;
}

bool SetCtrlAboveLayers(const CKVTPage* owner, UINT id, bool above) {
    ControlsState& state = State();
    CtrlEntry changed;
    {
        Lock lock(state.mutex);
        auto found = state.byPageAndId.find({owner, id});
        if (found == state.byPageAndId.end()) return false;
        auto it = found->second;
        if (it->aboveLayers == above) return true;
        it->aboveLayers = above;
        changed = *it;
    }
    InvalidateArea(changed);
    return true;
}

// KVTFrameHost.h
IKVTCtrlBase* FindShownCtrl(const std::vector<UINT>& pageIds, UINT ctrlId) {
    ControlsState& state = State();
    Lock lock(state.mutex);
    for (UINT pageId : pageIds)
        for (auto it = state.entries.rbegin(); it != state.entries.rend(); ++it)
            if (it->id == ctrlId && IsOnShownPage(*it) && it->owner->m_uPageID == pageId) return it->ctrl.Get();
    return nullptr;
}

bool CtrlImages(IKVTCtrlBase* ctrl, std::u16string& skin, std::vector<int>& ids) {
    ControlsState& state = State();
    Lock lock(state.mutex);
    for (const CtrlEntry& e : state.entries)
        if (e.ctrl.Get() == ctrl && !e.images.empty()) {
            skin = e.skin;
            ids = e.images;
            return true;
        }
    return false;
}

std::vector<IKVTCtrlBase*> ShownCtrls(UINT pageId) {
    std::vector<IKVTCtrlBase*> ctrls;
    for (const Candidate& c : LayerCtrls(pageId)) ctrls.push_back(c.ctrl);
    return ctrls;
}

bool FindCtrlOwnerPageId(UINT ctrlId, UINT& pageId) {
    ControlsState& state = State();
    Lock lock(state.mutex);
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

void DrawCtrls(const std::vector<UINT>& pageIds, const BackBufferView& buffer, const RECT& region,
               const std::function<void(const std::vector<RECT>&)>& clear) {
    const RECT screen{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
    PaintRoom room;
    std::swap(room, t_paintRoom);
    std::vector<Candidate>& drawn = room.drawn;
    LayerCtrls(pageIds.data(), pageIds.size(), drawn);
    // Left out only when its rectangle is known to miss the region.
    auto kept = drawn.begin();
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
        if (!it->events->IsWindowVisible()) continue;
        it->placed = it->ctrl->GetWindowRect(&it->rect);
        if (it->placed && IsEmpty(Common(it->rect, region))) continue;
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    drawn.erase(kept, drawn.end());
    if (std::any_of(drawn.begin(), drawn.end(), [](const Candidate& c) { return c.aboveLayers; }))
        std::stable_partition(drawn.begin(), drawn.end(), [](const Candidate& c) { return !c.aboveLayers; });
    for (Candidate& c : drawn) c.opaque = c.cover && c.cover->GetOpaqueRect(&c.opaqueRect);
    // What lies beneath the topmost control that paints the whole region
    // opaquely would be drawn over entirely.
    auto cover = std::find_if(drawn.rbegin(), drawn.rend(), [&](const Candidate& c) {
        return c.opaque && Holds(c.rect, region) && Holds(c.opaqueRect, region);
    });
    if (cover == drawn.rend()) {
        // A control paints its opaque rectangle whatever lies beneath it, and
        // what is drawn after it is drawn over its pixels: the clearing
        // there would not show.
        room.opaque.clear();
        for (const Candidate& c : drawn)
            if (c.opaque) room.opaque.push_back(c.opaqueRect);
        const std::vector<RECT>& uncovered = room.uncovered.Make(region, room.opaque);
        if (!uncovered.empty()) clear(uncovered);
    }
    // So is a control whose rectangle, within the region, lies in the opaque
    // rectangle of one drawn after it: it is left out too.
    const auto first = cover == drawn.rend() ? drawn.begin() : std::prev(cover.base());
    std::vector<RECT>& above = room.above;
    above.clear();
    for (auto it = drawn.end(); it != first;) {
        --it;
        const RECT visible = Common(it->rect, region);
        it->hidden = it->placed && std::any_of(above.begin(), above.end(),
                                               [&](const RECT& opaque) { return Holds(opaque, visible); });
        it->above = above.size();
        if (it->opaque) above.push_back(it->opaqueRect);
    }
    for (auto it = first; it != drawn.end(); ++it) {
        if (it->hidden) continue;
        // One that may be drawn in parts is drawn only where no later
        // control paints over it opaquely.
        if (const std::vector<RECT>* parts = PartsToDraw(*it, region, above, room.shown, buffer.bitmap)) {
            for (const RECT& part : *parts) {
                plat::DrawingLimit limit(buffer.bitmap, part);
                it->events->Draw(buffer.hdc, buffer.target, buffer.bits, buffer.description, screen);
            }
            continue;
        }
        it->events->Draw(buffer.hdc, buffer.target, buffer.bits, buffer.description, screen);
    }
    drawn.clear();
    std::swap(room, t_paintRoom);
}

namespace {

// The former touch is let go outside the lock: dropping the last reference
// to a held control runs its destructor, which may route a notification.
void SetTouch(Touch touch) {
    {
        Lock lock(State().mutex);
        std::swap(State().touch, touch);
    }
}

Touch CurrentTouch() {
    Lock lock(State().mutex);
    return State().touch;
}

// The control that took a press takes the focus; the former holder loses it.
void TakeFocus(const plat::ComPtr<IKVTCtrlEvent>& ctrl) {
    plat::ComPtr<IKVTCtrlEvent> old;
    {
        Lock lock(State().mutex);
        if (State().focus.Get() == ctrl.Get()) return;
        old = std::move(State().focus);
        State().focus = ctrl;
    }
    if (old) old->OnKillFocus();
}

}  // namespace

CKVTPage* RouteTouchDown(const std::vector<CKVTPage*>& layers, UINT flags, POINT pt) {
    SetTouch(Touch{});
    CKVTPage* bottom = nullptr;
    for (CKVTPage* layer : layers) {
        if (!IsPageAlive(layer)) continue;
        bottom = layer;
        BOOL goOn = layer->OnLButtonDown(flags, pt);
        if (!IsPageAlive(layer)) return nullptr;
        UINT pageId = layer->m_uPageID;
        std::vector<Candidate> ctrls = LayerCtrls(pageId);
        for (auto it = ctrls.rbegin(); it != ctrls.rend(); ++it) {
            IKVTCtrlEvent* ctrl = it->events.Get();
            if (!ctrl->IsWindowVisible() || !ctrl->IsWindowEnabled() || !ctrl->HitTest(pt)) continue;
            if (!ctrl->OnLButtonDown(flags, pt)) continue;
            TakeFocus(it->events);
            SetTouch(Touch{layer, pageId, it->events, it->id});
            return layer;
        }
        if (!goOn) {
            SetTouch(Touch{layer, pageId, nullptr, 0});
            return layer;
        }
    }
    // Nothing took it: the lowest page asked still gets the moves and the
    // release that go with its press.
    if (IsPageAlive(bottom)) SetTouch(Touch{bottom, bottom->m_uPageID, nullptr, 0});
    return nullptr;
}

void RouteTouchMove(UINT flags, POINT pt) {
    Touch touch = CurrentTouch();
    if (IsPageAlive(touch.page)) touch.page->OnMouseMove(flags, pt);
    if (touch.ctrl) touch.ctrl->OnMouseMove(flags, pt);
}

void RouteTouchUp(UINT flags, POINT pt) {
    Touch touch = CurrentTouch();
    if (IsPageAlive(touch.page)) touch.page->OnLButtonUp(flags, pt);
    if (touch.ctrl) touch.ctrl->OnLButtonUp(flags, pt);
    SetTouch(Touch{});
    // The page that held the touch sees the release as a message too (x, y
    // in lParam), as its window would.
    if (IsPageAlive(touch.page))
        touch.page->DefWindowProcW(WM_LBUTTONUP, flags, MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

int RouteKey(UINT key, UINT data) {
    plat::ComPtr<IKVTCtrlEvent> focus;
    {
        Lock lock(State().mutex);
        focus = State().focus;
    }
    return focus ? focus->OnKeyInput(key, data) : 1;
}

void DeleteAllCtrls() {
    ControlsState& state = State();
    std::list<CtrlEntry> gone;
    Touch touch;
    plat::ComPtr<IKVTCtrlEvent> focus;
    {
        Lock lock(state.mutex);
        touch = std::move(state.touch);
        state.touch = Touch{};
        focus = std::move(state.focus);
        gone.swap(state.entries);
        state.byPageAndId.clear();
        state.spare.clear();
        state.spareKeys.clear();
    }
}

}  // namespace kvtframe
