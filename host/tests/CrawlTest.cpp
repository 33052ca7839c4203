// The whole unit by touch: from the home launcher, every visible, enabled
// control that takes touches is touched, page by page and sub page by sub
// page (the controls a touch opens, a keyboard's keys or a dialog's buttons,
// as well), and every screen seen is looked at. The build's pages and their
// sub pages come from the plug-ins (CKVTHost::ShownSubPages), not from a list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "KVTFrameHost.h"
#include "UnitTest.h"

namespace {

const UINT kLauncher = 1;
const UINT kHomeKey = 61440;    // the status bar's home key
const UINT kTopStrip = 61442;   // the status bar's top strip
const UINT kRowGround = 61473;  // the shortcut row's ground: shown where the row is
// Sub page ids a container is asked for.
const UINT kLastSubPageAsked = 64;
// Touches on one screen, and on what one touch opened (a keyboard's keys).
const size_t kTouchesPerScreen = 64;
const size_t kTouchesOfWhatOpened = 48;
// Touches in a row followed from a page's state (the launcher's grid pages).
const size_t kDeepestPath = 6;

// Pages no touch reaches, each reached by what the unit gives it; the
// crawl fails when a touch reaches one (the idle time passed by accident).
const std::map<UINT, const char*> kNotByTouch = {
    {0, "the status bar: a layer the host shows over every page from the start"},
    {253, "the vehicle alerts: a layer the host shows from the start, whose tips the car's reports show"},
    {255, "the overlay: a layer the host shows from the start, whose bars and panels the devices' reports show"},
    {240, "the screen saver: the host shows it once the unit is left untouched for its idle time"},
    {241, "the spectrum: the host shows it instead of the screen saver while the audio device reports sound"},
    {246, "the microcontroller update: shown when the microcontroller asks for its update (its device's report)"},
    {249, "the Bluetooth-module update: shown when the Bluetooth module reports firmware to load"},
};

// The situations of the unit the crawl runs in, each set up by script lines
// before the launcher shows: what a person brings to the unit that shows
// other pages for the same touches.
struct Situation {
    const char* setUp;
    const char* what;
};
const Situation kSituations[] = {
    {"", "as the unit starts: an audio CD in the disc player"},
    {"set disc media 4\n", "a disc of MP3 files: the disc keys show the MP3 page's modes"},
};

// What the crawl finds wrong.
enum class Fault { NotReached, UnderRow, UnderStrip, Covered, Caption };
const char* NameOf(Fault kind) {
    switch (kind) {
    case Fault::NotReached: return "not reached by touch";
    case Fault::UnderRow: return "under the shortcut row";
    case Fault::UnderStrip: return "under the top strip";
    case Fault::Covered: return "a touch lands on another control";
    case Fault::Caption: return "caption does not fit";
    }
    return "";
}

// A place in the unit: a page, its sub page (0: any) and a control (0: the
// page itself, or any of its controls).
struct Entry {
    UINT page, sub, ctrl;
    Fault kind;
    const char* why;
};

bool Matches(const Entry& e, UINT page, UINT sub, UINT ctrl, Fault kind) {
    return e.page == page && (e.sub == 0 || e.sub == sub) && (e.ctrl == 0 || e.ctrl == ctrl) && e.kind == kind;
}

// Where the unit places a control so, and keeps it there.
const Entry kKeptByTheUnit[] = {
    {8, 0, 496, Fault::UnderRow, "the AUX input's touch area covers the video, the row's part too"},
    {3, 0, 819, Fault::UnderRow, "the disc player's touch area covers the video, the row's part too"},
    {14, 0, 5686, Fault::UnderRow, "the rear-seat page's second output tab lies where the unit puts it"},
    {15, 2, 0, Fault::NotReached, "the parking radar's second layout: the host shows it for another kind of car"},
    {10, 0, 0, Fault::Covered, "the changer's direction pad opens over the buttons beside it; a touch outside it closes it"},
    {27, 0, 0, Fault::NotReached, "the voice link's screens but the first: the outside voice system switches them, its soft keys' meaning is its own"},
    // The vehicle settings' pop-ups open over their rows, enabled, and take
    // the touches that land on them; the rows stay shown beneath.
    {94, 6, 0, Fault::Covered, "the climate page's panel and its pictures over the climate keys"},
    {94, 7, 0, Fault::Covered, "the comfort page's tip, shown three seconds after its row's minus or plus"},
    {94, 8, 0, Fault::Covered, "the factory reset's question and its confirm and cancel keys"},
    {94, 18, 0, Fault::Covered, "the engine heating's timer panel"},
    {94, 27, 0, Fault::Covered, "the tyre settings' dialogues' keys"},
    {94, 32, 0, Fault::Covered, "the more-function page's restore question and its keys"},
};

std::string Where(UINT page, UINT sub, UINT ctrl) {
    std::string where = "page " + std::to_string(page);
    if (sub) where += " sub page " + std::to_string(sub);
    if (ctrl) where += " control " + std::to_string(ctrl);
    return where;
}

// A shown sub page object, told apart by its class and its sub-page id.
std::string SignatureOf(CKVTPage* page) {
    return std::string(typeid(*page).name()) + ":" + std::to_string(page->m_uSubPageID);
}

std::set<std::string> ShownSignatures(CKVTHost& host, UINT pageId) {
    std::set<std::string> shown;
    for (CKVTPage* page : host.ShownSubPages(pageId)) shown.insert(SignatureOf(page));
    return shown;
}

// The build's pages and, for each container, its sub pages with what shows
// for each, read by asking the container for each sub page in turn.
struct Catalogue {
    std::vector<UINT> pages;
    std::map<UINT, std::map<UINT, std::set<std::string>>> subPages;
};

bool IsLayer(UINT page) { return page == KVT_STATUSBAR_PAGE || page == KVT_VEHICLEALERT_PAGE || page == KVT_OVERLAY_PAGE; }

Catalogue ReadCatalogue(CKVTPageKit& kit) {
    CKVTHost& host = kit.Host();
    Catalogue cat;
    cat.pages = host.PageIds();
    for (UINT page : cat.pages) {
        if (IsLayer(page) || !host.ShowPage(page, 1)) continue;
        kit.Advance(100);
        // As the host tells them: a sub page shows as many page objects of
        // the container's own as its sub page 1 (a menu beside it or not).
        // A container that answers an id it has no sub page for with one it
        // has (the virtual disc's play page for any id but 2) shows the same
        // page objects again: that is no further sub page.
        const size_t first = host.ShownSubPages(page).size();
        if (first == 0) continue;  // a page that shows its sub pages itself
        std::set<std::set<std::string>> told;
        for (UINT sub = 1; sub <= kLastSubPageAsked; ++sub) {
            host.SwitchSubPage(sub);
            kit.Advance(100);
            EXPECT_FALSE(kNotByTouch.count(host.CurrentPageId()) && host.CurrentPageId() != page)
                << "page " << host.CurrentPageId() << " came while the sub pages of page " << page << " were read";
            if (host.CurrentPageId() == page && host.ShownSubPages(page).size() >= first) {
                std::set<std::string> shown = ShownSignatures(host, page);
                if (told.insert(shown).second) cat.subPages[page][sub] = shown;
            }
            if (host.CurrentPageId() != page) host.ShowPage(page, 1);
        }
    }
    return cat;
}

// A control a person can touch on the screen, where the touch goes.
struct Target {
    UINT layer, id;
    Box box;
    POINT at;
    std::string key;  // the layer, id, place and caption: a control as a person tells it from others
};

plat::ComPtr<IKVTCtrlEvent> EventsOf(IKVTCtrlBase* ctrl) {
    plat::ComPtr<IKVTCtrlEvent> events;
    ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
    return events;
}

bool TakesTouches(IKVTCtrlBase* ctrl) {
    plat::ComPtr<IKVTCtrlEvent> events = EventsOf(ctrl);
    const Box box = BoxOf(ctrl);
    return events && events->GetClassFlag() == 1 && ctrl->IsWindowVisible() && box.w > 0 && box.h > 0;
}

bool Inside(const Box& b, POINT pt) { return pt.x >= b.x && pt.x < b.x + b.w && pt.y >= b.y && pt.y < b.y + b.h; }
bool Within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
bool Meet(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class Crawl {
public:
    Crawl(const Catalogue& cat) : m_cat(cat) {}

    // Crawls every page reached, from the launcher, in each situation of
    // the unit in turn; start brings a new host to the launcher in one. A
    // state (page, sub page) is crawled in the first situation that reaches
    // it, a screen explored once is not explored again: a later situation
    // adds what it shows anew.
    void Run(const std::function<void(CKVTPageKit&, const char* setUp)>& start) {
        m_reachedPages.insert(kLauncher);
        for (const Situation& situation : kSituations) {
            m_start = [&start, &situation](CKVTPageKit& kit) { start(kit, situation.setUp); };
            m_queue.push_back({kLauncher, 1});
            m_queued.insert({kLauncher, 1});
            while (!m_queue.empty()) {
                const std::pair<UINT, UINT> state = m_queue.front();
                m_queue.erase(m_queue.begin());
                CrawlState(state.first, state.second);
            }
            m_kit.reset();
        }
    }

    void Report(UINT page, UINT sub, UINT ctrl, Fault kind, const std::string& what) {
        for (const Entry& e : kKeptByTheUnit)
            if (Matches(e, page, sub, ctrl, kind)) {
                m_keptSeen.insert(&e);
                return;
            }
        const std::string where = Where(page, sub, ctrl) + ": " + NameOf(kind);
        if (m_told.insert(where).second) m_faults.push_back(where + ": " + what);
    }

    // Pages and container sub pages of the build no touch reached.
    void CheckReached() {
        for (UINT page : m_cat.pages) {
            if (kNotByTouch.count(page) && m_reachedPages.count(page))
                m_faults.push_back(Where(page, 0, 0) + ": reached, though no touch should: " + kNotByTouch.at(page));
            if (kNotByTouch.count(page)) continue;
            if (!m_reachedPages.count(page)) Report(page, 0, 0, Fault::NotReached, "no touch opens it");
            auto subs = m_cat.subPages.find(page);
            if (subs == m_cat.subPages.end()) continue;
            for (const auto& [sub, shown] : subs->second) {
                bool reached = false;
                for (const auto& seen : m_reachedSubPages[page])
                    reached = reached || std::includes(seen.begin(), seen.end(), shown.begin(), shown.end());
                if (!reached && m_reachedPages.count(page))
                    Report(page, sub, 0, Fault::NotReached, "no touch shows it");
            }
        }
    }

    const std::vector<std::string>& Faults() const { return m_faults; }
    size_t Screens() const { return m_screens.size(); }
    size_t Touches() const { return m_touches; }
    std::vector<const Entry*> KeptNotSeen() const {
        std::vector<const Entry*> stale;
        for (const Entry& e : kKeptByTheUnit)
            if (!m_keptSeen.count(&e)) stale.push_back(&e);
        return stale;
    }

private:
    // The sub page a state of the page names: a container's sub page id, or
    // the host's for a page that shows its sub pages itself.
    UINT SubOf(UINT page) {
        CKVTHost& host = Host();
        auto subs = m_cat.subPages.find(page);
        if (subs == m_cat.subPages.end()) return host.CurrentSubPageId();
        const std::set<std::string> shown = ShownSignatures(host, page);
        for (const auto& [sub, signature] : subs->second)
            if (signature == shown) return sub;
        for (const auto& [sub, signature] : subs->second)
            if (std::includes(shown.begin(), shown.end(), signature.begin(), signature.end())) return sub;
        return 0;
    }

    // The state in a new host (the pages' objects and what they keep made
    // afresh): one host per state and per replay of a path.
    void Open(UINT page, UINT sub) {
        m_kit.reset();
        m_kit = std::make_unique<CKVTPageKit>();
        m_start(*m_kit);
        std::string why;
        EXPECT_TRUE(Host().ShowPage(page, sub, &why)) << Where(page, sub, 0) << ": " << why;
        m_kit->Advance(500);
    }

    CKVTHost& Host() { return m_kit->Host(); }

    // The touchable controls on screen, the topmost layer first, each where a
    // touch reaches it; faults of the screen are reported on the way.
    std::vector<Target> Targets(UINT page, UINT sub) {
        std::vector<std::pair<UINT, std::vector<IKVTCtrlBase*>>> layers;
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page}) {
            std::vector<IKVTCtrlBase*> ctrls = kvtframe::ShownCtrls(layer);
            std::reverse(ctrls.begin(), ctrls.end());  // topmost first
            layers.emplace_back(layer, ctrls);
        }
        // Every touchable control above, in touch order.
        std::vector<std::pair<UINT, IKVTCtrlBase*>> order;
        for (auto& [layer, ctrls] : layers)
            for (IKVTCtrlBase* ctrl : ctrls)
                if (TakesTouches(ctrl)) order.emplace_back(layer, ctrl);
        std::vector<Target> targets;
        for (size_t i = 0; i < order.size(); ++i) {
            auto [layer, ctrl] = order[i];
            const Box box = BoxOf(ctrl);
            const UINT id = ctrl->GetDlgCtrlID();
            // The control above that a touch at pt reaches first, or null.
            auto above = [&](POINT pt) -> IKVTCtrlBase* {
                for (size_t j = 0; j < i; ++j)
                    if (order[j].second->IsWindowEnabled() && Inside(BoxOf(order[j].second), pt) &&
                        EventsOf(order[j].second)->HitTest(pt))
                        return order[j].second;
                return nullptr;
            };
            POINT centre{box.x + box.w / 2, box.y + box.h / 2};
            IKVTCtrlBase* over = above(centre);
            // A control on a larger one (a button on a touch panel) is no fault.
            if (over && !Within(BoxOf(over), box))
                Report(layer, layer == page ? sub : 0, id, Fault::Covered,
                       "its centre lies under control " + std::to_string(over->GetDlgCtrlID()) + " at " +
                           ToString(BoxOf(over)));
            POINT at = centre;
            for (int k = 0; over && k < 25; ++k) {
                at = POINT{box.x + box.w * (1 + 2 * (k % 5)) / 10, box.y + box.h * (1 + 2 * (k / 5)) / 10};
                over = above(at);
            }
            if (over) continue;  // wholly under others: nothing to touch
            if (ctrl->IsWindowEnabled())
                targets.push_back(Target{layer, id, box, at, KeyOf(layer, ctrl)});
        }
        return targets;
    }

    static std::string KeyOf(UINT layer, IKVTCtrlBase* ctrl) {
        return std::to_string(layer) + ":" + std::to_string(ctrl->GetDlgCtrlID()) + ToString(BoxOf(ctrl)) +
               PlatToUtf8(CKVTPageKit::TextOf(ctrl));
    }

    static std::string ToString(const Box& box) {
        std::ostringstream out;
        out << box;
        return out.str();
    }

    // A touchable control of the page under the status bar's top strip or
    // its shortcut row, where they show.
    void CheckHead(UINT page, UINT sub) {
        Box strip{}, row{};
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_STATUSBAR_PAGE)) {
            if (!ctrl->IsWindowVisible()) continue;
            if (ctrl->GetDlgCtrlID() == kTopStrip) strip = BoxOf(ctrl);
            if (ctrl->GetDlgCtrlID() == kRowGround) row = BoxOf(ctrl);
        }
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(page)) {
            if (!TakesTouches(ctrl)) continue;
            const Box box = BoxOf(ctrl);
            if (row.h > 0 && Meet(box, row))
                Report(page, sub, ctrl->GetDlgCtrlID(), Fault::UnderRow, "at " + ToString(box));
            if (strip.h > 0 && Meet(box, strip))
                Report(page, sub, ctrl->GetDlgCtrlID(), Fault::UnderStrip, "at " + ToString(box));
        }
    }

    // Each shown control's caption drawn alone: a line cut by the rectangle
    // it is drawn in (across, or a quarter of its height), or shortened with
    // "...".
    void CheckCaptions(UINT page, UINT sub) {
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page}) {
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer)) {
                if (!ctrl->IsWindowVisible()) continue;
                const std::u16string caption = CKVTPageKit::TextOf(ctrl);
                if (caption.empty()) continue;
                const UINT id = ctrl->GetDlgCtrlID();
                const std::string key = std::to_string(layer) + ":" + std::to_string(id) + ":" + PlatToUtf8(caption) +
                                        ":" + ToString(BoxOf(ctrl));
                if (!m_captionsSeen.insert(key).second) continue;
                std::string what = CaptionFault(ctrl, caption);
                if (!what.empty()) Report(layer, layer == page ? sub : 0, id, Fault::Caption, what);
            }
        }
    }

    std::string CaptionFault(IKVTCtrlBase* ctrl, const std::u16string& caption) {
        if (!m_scratch) m_scratch = std::make_unique<kvtframe::CKVTBackBuffer>();
        plat::ComPtr<IKVTCtrlEvent> events = EventsOf(ctrl);
        if (!events || !m_scratch->IsValid()) return "";
        PlatClearTextLog();
        PlatLogTexts(true);
        events->Draw(m_scratch->Dc(), m_scratch->Target(), m_scratch->Bits(), m_scratch->Description(),
                     RECT{0, 0, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT});
        PlatLogTexts(false);
        const std::string quoted = "\"" + PlatToUtf8(caption) + "\"";
        for (const PlatTextRecord& r : PlatTextLog()) {
            if (r.text.empty()) continue;
            const std::string drawn = "\"" + PlatToUtf8(r.text) + "\"";
            const bool shortened = r.text.size() > 3 && caption.find(r.text) == std::u16string::npos &&
                                   (r.text.rfind(u"...") == r.text.size() - 3 || r.text.rfind(u"...:") == r.text.size() - 4);
            if (shortened) return quoted + " is drawn as " + drawn;
            const LONG width = r.box.right - r.box.left, height = r.box.bottom - r.box.top;
            const LONG cut = std::max<LONG>(0, r.clip.left - r.box.left) + std::max<LONG>(0, r.box.right - r.clip.right);
            if (r.clip.right <= r.clip.left || cut > 1)
                return quoted + ": " + drawn + " is " + std::to_string(width) + " pixels wide, " + std::to_string(cut) +
                       " of them cut by its rectangle";
            // A line's cell holds room above and below its letters: more
            // than a quarter of it cut takes some of them.
            const LONG cutHigh = std::max<LONG>(0, r.clip.top - r.box.top) + std::max<LONG>(0, r.box.bottom - r.clip.bottom);
            if (r.clip.bottom <= r.clip.top || cutHigh * 4 > height)
                return quoted + ": " + drawn + " is " + std::to_string(height) + " pixels high, " +
                       std::to_string(cutHigh) + " of them cut by its rectangle";
        }
        return "";
    }

    // Looks at the screen once: its controls under the head, its captions.
    // A screen as its shown controls, their places and captions tell it.
    static std::string ScreenOf(UINT page, UINT sub) {
        std::string screen = std::to_string(page) + "/" + std::to_string(sub);
        for (UINT layer : {UINT(KVT_OVERLAY_PAGE), UINT(KVT_VEHICLEALERT_PAGE), UINT(KVT_STATUSBAR_PAGE), page})
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(layer))
                if (ctrl->IsWindowVisible()) screen += " " + KeyOf(layer, ctrl);
        return screen;
    }

    void LookAt(UINT page, UINT sub) {
        if (!m_screens.insert(ScreenOf(page, sub)).second) return;
        CheckHead(page, sub);
        CheckCaptions(page, sub);
        Targets(page, sub);
    }

    // After a touch: what it reached, which is looked at and crawled in turn.
    std::pair<UINT, UINT> Reached() {
        CKVTHost& host = Host();
        // An outside program's stand-in over the page takes every touch
        // until the home key closes it: the page is left.
        if (!host.HasCurrentPage() || !host.ProgramOnScreen().empty()) return {0, 0};
        const UINT page = host.CurrentPageId();
        m_reachedPages.insert(page);
        m_reachedSubPages[page].insert(ShownSignatures(host, page));
        const UINT sub = SubOf(page);
        LookAt(page, sub);
        if (sub && m_queued.insert({page, sub}).second) m_queue.push_back({page, sub});
        return {page, sub};
    }

    bool Usable(const Target& t) {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(t.layer))
            if (ctrl->GetDlgCtrlID() == t.id && ctrl->IsWindowVisible() && ctrl->IsWindowEnabled() &&
                KeyOf(t.layer, ctrl) == t.key)
                return true;
        return false;
    }

    void Touch(const Target& t) {
        ++m_touches;
        m_kit->Touch(t.at.x, t.at.y);
        m_kit->Advance(300);
    }

    // The head's controls are touched once in the crawl (on each page they
    // do the same).
    bool Fresh(const Target& t) {
        if (t.layer == KVT_STATUSBAR_PAGE || t.layer == KVT_OVERLAY_PAGE || t.layer == KVT_VEHICLEALERT_PAGE)
            return m_headTouched.insert({t.layer, t.id}).second;
        return true;
    }

    // The state opened afresh and the touches of the path replayed.
    void Replay(UINT page, UINT sub, const std::vector<Target>& path) {
        Open(page, sub);
        for (const Target& t : path)
            if (Usable(t)) Touch(t);
    }

    static std::set<std::string> KeysOf(const std::vector<Target>& targets) {
        std::set<std::string> keys;
        for (const Target& t : targets) keys.insert(t.key);
        return keys;
    }

    // Touches each control of the screen the path leads to that the screen
    // before it did not have, and the one that led here; a touch that opens
    // more (a keyboard, a dialog, the launcher's next grid page) is followed
    // in turn.
    void Explore(UINT page, UINT sub, UINT opened, const std::vector<Target>& path, const std::set<std::string>& before) {
        std::vector<Target> targets = Targets(page, opened);
        const std::set<std::string> here = KeysOf(targets);
        // The control that led here comes last: what this screen offers first.
        std::stable_partition(targets.begin(), targets.end(),
                              [&](const Target& t) { return path.empty() || path.back().key != t.key; });
        size_t touched = 0;
        for (const Target& t : targets) {
            if (touched >= (path.empty() ? kTouchesPerScreen : kTouchesOfWhatOpened)) break;
            // What the screen before had is touched there, but for the
            // control that led here (a grid's next key, touched again).
            const bool again = !path.empty() && path.back().key == t.key;
            if ((before.count(t.key) && !again) || !Fresh(t)) continue;
            if (!Usable(t)) Replay(page, sub, path);
            if (!Usable(t)) continue;
            ++touched;
            Touch(t);
            // Left with the home key; the next control is looked for where
            // that leads (the launcher keeps its grid page), else after the
            // path is replayed.
            if (Reached() != std::make_pair(page, opened)) {
                GoHome();
                continue;
            }
            const std::vector<Target> now = Targets(page, opened);
            bool more = false;
            for (const Target& n : now) more = more || !here.count(n.key);
            if (!more || path.size() >= kDeepestPath || !m_explored.insert(ScreenOf(page, opened)).second) continue;
            std::vector<Target> longer = path;
            longer.push_back(t);
            Explore(page, sub, opened, longer, here);
        }
    }

    void CrawlState(UINT page, UINT sub) {
        Open(page, sub);
        const UINT opened = SubOf(page);
        LookAt(page, opened);
        m_explored.insert(ScreenOf(page, opened));
        Explore(page, sub, opened, {}, {});
    }

    // Back with the status bar's home key, where it shows.
    void GoHome() {
        for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(KVT_STATUSBAR_PAGE))
            if (ctrl->GetDlgCtrlID() == kHomeKey && ctrl->IsWindowVisible() && ctrl->IsWindowEnabled()) {
                const Box b = BoxOf(ctrl);
                m_kit->Touch(b.x + b.w / 2, b.y + b.h / 2);
                m_kit->Advance(300);
                Reached();
                return;
            }
    }

    const Catalogue& m_cat;
    std::vector<std::pair<UINT, UINT>> m_queue;
    std::set<std::pair<UINT, UINT>> m_queued;
    std::set<UINT> m_reachedPages;
    std::map<UINT, std::set<std::set<std::string>>> m_reachedSubPages;
    std::set<std::string> m_screens, m_explored, m_captionsSeen, m_told;
    std::set<std::pair<UINT, UINT>> m_headTouched;
    std::set<const Entry*> m_keptSeen;
    std::vector<std::string> m_faults;
    std::unique_ptr<kvtframe::CKVTBackBuffer> m_scratch;
    std::function<void(CKVTPageKit&)> m_start;
    std::unique_ptr<CKVTPageKit> m_kit;
    size_t m_touches = 0;
};

class CrawlTest : public UnitTest {
protected:
    // The unit at the launcher with every function offered, set up so.
    void StartAtLauncher(CKVTPageKit& kit, const char* setUp = "") {
        Start(kit);
        ASSERT_EQ(kit.RunScript(std::string("comm 160 hex FFFFFFFF FFFFFFFF 01\n") + setUp + "page 1\nwait 500\n"), 0);
    }
};

TEST_F(CrawlTest, EveryPageIsReachedByTouchAndEveryScreenIsWhole) {
    Catalogue cat;
    {
        CKVTPageKit kit;
        StartAtLauncher(kit);
        cat = ReadCatalogue(kit);
    }
    ASSERT_FALSE(cat.pages.empty());
    Crawl crawl(cat);
    crawl.Run([this](CKVTPageKit& kit, const char* setUp) { StartAtLauncher(kit, setUp); });
    crawl.CheckReached();
    std::ostringstream faults;
    for (const std::string& fault : crawl.Faults()) faults << "\n  " << fault;
    EXPECT_TRUE(crawl.Faults().empty()) << crawl.Faults().size() << " faults over " << crawl.Screens()
                                        << " screens and " << crawl.Touches() << " touches:" << faults.str();
    for (const Entry* e : crawl.KeptNotSeen())
        std::printf("kept place no longer seen (remove it): %s: %s\n",
                    Where(e->page, e->sub, e->ctrl).c_str(), NameOf(e->kind));
    std::printf("crawl: %zu screens, %zu touches\n", crawl.Screens(), crawl.Touches());
}

}  // namespace
