#include "KVTSimDevice.h"

#include <algorithm>
#include <iterator>

#include "Internal.h"
#include "plat/Testing.h"

namespace {

const WCHAR kPostClass[] = u"KVTParserPost";
const UINT kRunPosted = WM_APP + 0x3A1;

// Hands `count` events (eventAt(i) makes the i-th) to the source's
// SendEvents in parts of up to 1,024 gathered on the stack (16 KiB): a flood
// allocates nothing here, and a source that gathers its pages for each part
// does so seldom.
template <class EventAt>
void SendInParts(CKVTRecordingParser& source, size_t count, const EventAt& eventAt) {
    ParserEvent events[1024];
    for (size_t done = 0; done < count;) {
        const size_t part = std::min(count - done, std::size(events));
        for (size_t i = 0; i < part; ++i) events[i] = eventAt(done + i);
        source.SendEvents(events, part);
        done += part;
    }
}

// One piece of work for the user-interface thread: a task, or an event with
// its item sent by one parser object (source) or by every one of a class.
// A run of events from one source in a queue shares one reference to it,
// held by the first of them: a queue is freed only after all of it has run.
struct Work {
    explicit Work(std::unique_ptr<std::function<void()>> t) : task(std::move(t)) {}
    Work(CKVTRecordingParser* s, const CLSID& c, UINT m, UINT k, const KVTItem& i)
        : source(s), clsid(c), msg(m), code(k), item(i) {}

    std::unique_ptr<std::function<void()>> task;  // rare beside events: kept small
    CKVTRecordingParser* source = nullptr;
    plat::ComPtr<CKVTRecordingParser> keep;
    CLSID clsid{};
    UINT msg = 0, code = 0;
    KVTItem item;

    // Runs this work, or the run of events of one source that starts here;
    // returns the work after it.
    Work* Run(const Work* end) {
        if (task) (*task)();
        else if (!source) kvtparsers::SendClassEvent(clsid, msg, code, item.Param());
        if (task || !source) return this + 1;
        Work* next = this;
        while (next != end && !next->task && next->source == source) ++next;
        SendInParts(*source, next - this, [this](size_t i) {
            const Work& work = this[i];
            return ParserEvent{work.msg, work.code, work.item.Param()};
        });
        return next;
    }
};

// Work for the user-interface thread: a queue and a hidden window of that
// thread whose message runs what is queued.
struct Posted {
    std::mutex mutex;
    std::vector<Work> tasks;
    // Work posted so far, and queues dropped (counted under the lock): a run
    // of posted events stays open while this is as it was.
    std::atomic<uint64_t> posts{0};
    HWND window = nullptr;
    std::vector<std::shared_ptr<CKVTSimDevice>> devices;
};

Posted& State() {
    static Posted posted;
    return posted;
}

LRESULT PostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != kRunPosted) return DefWindowProcW(hwnd, msg, wParam, lParam);
    std::vector<Work> tasks;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        tasks.swap(State().tasks);
    }
    const Work* end = tasks.data() + tasks.size();
    for (Work* work = tasks.data(); work != end;) work = work->Run(end);
    // The queue keeps its room for the next flood unless work came meanwhile.
    tasks.clear();
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().tasks.empty()) State().tasks.swap(tasks);
    return 0;
}

// The window, made on the user-interface thread; null elsewhere before that.
HWND PostWindow(std::unique_lock<std::mutex>&) {
    Posted& p = State();
    if (p.window && IsWindow(p.window)) return p.window;
    p.window = nullptr;
    if (!PlatIsUiThread()) return nullptr;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PostWindowProc;
    wc.lpszClassName = kPostClass;
    RegisterClassW(&wc);
    p.window = CreateWindowExW(0, kPostClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return p.window;
}

}  // namespace

namespace kvtparsersint {

void ForgetSimDevices() {
    std::vector<Work> tasks;
    std::vector<std::shared_ptr<CKVTSimDevice>> devices;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        tasks.swap(State().tasks);
        devices.swap(State().devices);
        State().posts.store(State().posts.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
}

}  // namespace kvtparsersint

CKVTSimDevice::CKVTSimDevice(std::string name, REFCLSID clsid, UINT message, KVTItemTable items)
    : m_name(std::move(name)), m_clsid(clsid), m_message(message), m_items(items) {}

CKVTSimDevice::~CKVTSimDevice() = default;

bool CKVTSimDevice::Request(UINT code) {
    KVTItem item;
    if (!Answer(code, item)) {
        NKDbgPrintfW(u"KVTParsers: device %S has no item %u\r\n", m_name.c_str(), code);
        return false;
    }
    return Announce(code, item);
}

bool CKVTSimDevice::Announce(UINT code, const KVTItem& item) {
    std::string why;
    if (!item.Fits(m_items.Find(code), code, why)) {
        NKDbgPrintfW(u"KVTParsers: device %S: %S; not sent\r\n", m_name.c_str(), why.c_str());
        return false;
    }
    ++m_answers;
    return kvtparsers::PostClassEvent(m_clsid, m_message, code, item);
}

void CKVTSimDevice::AddField(const std::string& field, long long initial, long long min, long long max,
                             std::vector<UINT> items) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fields[field] = FieldState{initial, min, max, std::move(items)};
}

bool CKVTSimDevice::TakesField(const std::string& field, long long value, std::string& why) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Takes(field, value, why);
}

bool CKVTSimDevice::Takes(const std::string& field, long long value, std::string& why) const {
    auto it = m_fields.find(field);
    if (it == m_fields.end()) {
        why = "device " + m_name + " has no field " + field;
        return false;
    }
    if (value < it->second.min || value > it->second.max) {
        why = "field " + field + " of device " + m_name + " takes " + std::to_string(it->second.min) + " to " +
              std::to_string(it->second.max) + ", not " + std::to_string(value);
        return false;
    }
    return true;
}

bool CKVTSimDevice::SetField(const std::string& field, long long value, std::string& why) {
    std::vector<UINT> items;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!Takes(field, value, why)) return false;
        FieldState& state = m_fields.at(field);
        state.value = value;
        items = state.items;
    }
    ++m_answers;
    for (UINT code : items) Request(code);
    FieldSet(field, value);
    return true;
}

bool CKVTSimDevice::GetField(const std::string& field, long long& value) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_fields.find(field);
    if (it == m_fields.end()) return false;
    value = it->second.value;
    return true;
}

std::vector<std::string> CKVTSimDevice::FieldNames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& field : m_fields) names.push_back(field.first);
    return names;
}

long long CKVTSimDevice::Field(const std::string& field) const {
    long long value = 0;
    GetField(field, value);
    return value;
}

namespace kvtparsers {

namespace {

// Queues the work made of `args` for the next pump, made in place; returns
// the count of posts with it, 0 when it cannot be posted.
template <class... Args>
uint64_t Post(Args&&... args) {
    Posted& p = State();
    std::unique_lock<std::mutex> lock(p.mutex);
    const bool first = p.tasks.empty();  // else the window's message that runs them is on its way
    HWND window = first ? PostWindow(lock) : nullptr;
    if (first && !window) {
        NKDbgPrintfW(u"KVTParsers: no user-interface thread to post to; answer dropped\r\n");
        return 0;
    }
    CKVTRecordingParser* before = first ? nullptr : p.tasks.back().source;
    Work& work = p.tasks.emplace_back(std::forward<Args>(args)...);
    if (work.source && work.source != before) {
        work.source->AddRef();
        work.keep = plat::ComPtr<CKVTRecordingParser>::Adopt(work.source);
    }
    const uint64_t posts = p.posts.load(std::memory_order_relaxed) + 1;
    p.posts.store(posts, std::memory_order_release);
    if (!first) return posts;
    lock.unlock();
    PostMessageW(window, kRunPosted, 0, 0);
    return posts;
}

}  // namespace

bool PostToUiThread(std::function<void()> task) {
    return Post(std::make_unique<std::function<void()>>(std::move(task))) != 0;
}

bool PostEvent(CKVTRecordingParser* source, UINT msg, UINT code, const KVTItem& item) {
    return source && Post(source, CLSID{}, msg, code, item) != 0;
}

bool PostClassEvent(REFCLSID clsid, UINT msg, UINT code, const KVTItem& item) {
    return Post(nullptr, clsid, msg, code, item) != 0;
}

bool RegisterSimDevice(std::shared_ptr<CKVTSimDevice> device) {
    if (!device) return false;
    {
        Posted& p = State();
        std::unique_lock<std::mutex> lock(p.mutex);
        if (!PostWindow(lock)) return false;
        for (auto& known : p.devices)
            if (known->ClassId() == device->ClassId() || known->Name() == device->Name()) known.reset();
        p.devices.erase(std::remove(p.devices.begin(), p.devices.end(), nullptr), p.devices.end());
        p.devices.push_back(device);
    }
    if (!device->MakesParsers()) return true;
    std::weak_ptr<CKVTSimDevice> weak = device;
    return RegisterParserDouble(device->ClassId(), [weak]() -> IUnknown* {
        std::shared_ptr<CKVTSimDevice> live = weak.lock();
        return live ? live->NewParser() : nullptr;
    });
}

std::shared_ptr<CKVTSimDevice> FindSimDevice(const std::string& name) {
    std::lock_guard<std::mutex> lock(State().mutex);
    for (const auto& device : State().devices)
        if (device->Name() == name) return device;
    return nullptr;
}

std::shared_ptr<CKVTSimDevice> FindSimDevice(REFCLSID clsid) {
    std::lock_guard<std::mutex> lock(State().mutex);
    for (const auto& device : State().devices)
        if (device->ClassId() == clsid) return device;
    return nullptr;
}

std::vector<std::shared_ptr<CKVTSimDevice>> SimDevices() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().devices;
}

}  // namespace kvtparsers

CKVTPostedRuns::CKVTPostedRuns(CKVTRecordingParser& source, std::mutex& lock)
    : m_source(source), m_lock(lock), m_posts(State().posts) {}

CKVTPostedRuns::~CKVTPostedRuns() = default;

void CKVTPostedRuns::Run::NextBlock() {
    if (next) ++filled;
    if (filled == blocks.size()) blocks.emplace_back(new KVTItem::Flat[kBlock]);
    next = blocks[filled].get();
    end = next + kBlock;
}

// Whoever posted since the open run was posted comes after it, so the event
// starts a run of its own after that. A post of another thread that ends
// while this one runs may come before or after it, as it would in one queue.
bool CKVTPostedRuns::PostInNewRun(UINT msg, UINT code, const KVTItem& item) {
    auto run = std::make_shared<Run>();
    std::swap(*run, m_spare);
    m_source.AddRef();
    auto source = plat::ComPtr<CKVTRecordingParser>::Adopt(&m_source);
    const uint64_t posts =
        kvtparsers::Post(std::make_unique<std::function<void()>>([this, source, run] { Deliver(*run); }));
    if (!posts) return false;
    m_open = std::move(run);
    m_openedAt = posts;
    Join(*m_open, msg, code, item);
    return true;
}

// The run is taken whole under the lock (later events start another) and
// sent without it: a handler may post again.
void CKVTPostedRuns::Deliver(Run& run) {
    Run taken;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::swap(taken, run);
        if (m_open.get() == &run) m_open.reset();
    }
    if (!taken.events.empty()) m_source.SendEvents(taken.events.data(), taken.events.size());
    taken.Clear();
    std::lock_guard<std::mutex> lock(m_lock);
    if (taken.events.capacity() > m_spare.events.capacity()) std::swap(m_spare, taken);
}
