/*
 * Keeps the parser doubles, the factories that make them and the record of what pages call on
 * them. Registering a class points its COM entry at the double server, whose factory comes back to
 * CreateParserDouble; the double made there lists itself by class until it is destroyed. Pages
 * then register callbacks on it, and tests or simulated devices send events through those. One
 * process-wide lock guards factories and live doubles, and a lock in each double guards its
 * callbacks and calls. Neither is held while a handler or a factory runs, because both may call
 * back in here.
 */
#include "KVTRecordingParser.h"

#include <algorithm>
#include <atomic>

#include "Internal.h"
#include <cstring>
#include <map>

#include "plat/RegistryBatch.h"

namespace {

// Orders by raw bytes, which is enough for a map key but is not the order of the printed ids.
struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// A live double, listed with its serial.
struct LiveDouble {
    unsigned long long serial;
    CKVTRecordingParser* parser;
};

struct Doubles {
    std::mutex mutex;
    std::map<GUID, kvtparsers::ParserFactory, GuidLess> factories;
    // By class, oldest first (a class without doubles is not listed): each
    // double gets its serial as it is listed, under the lock.
    std::map<GUID, std::vector<LiveDouble>, GuidLess> live;
    unsigned long long made = 0;  // doubles made so far, their serials
    HMODULE server = nullptr;
};

Doubles& State() {
    static Doubles doubles;
    return doubles;
}

// Lists a double being made; returns its serial.
unsigned long long Enlist(CKVTRecordingParser* parser, REFCLSID clsid) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Counting and appending under one lock keeps every list ascending by serial, as the binary
    // search in NextOfClass needs. Serials start at 1, which leaves 0 free for "none yet".
    d.live[clsid].push_back(LiveDouble{++d.made, parser});
    return d.made;
}

// The oldest live double of the class after serial `after` and not after
// serial `last` (its serial into `after`), or null. A `last` of 0 stands for
// the newest double of the class now, and is set to its serial.
CKVTRecordingParser* NextOfClass(REFCLSID clsid, unsigned long long& after, unsigned long long& last) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto ofClass = d.live.find(clsid);
    if (ofClass == d.live.end()) return nullptr;
    const std::vector<LiveDouble>& doubles = ofClass->second;
    if (last == 0) last = doubles.back().serial;
    // With serials 3, 5 and 8 live, `after` 3 and `last` 8, this finds 5, or 8 if 5 has been
    // released. A double made meanwhile gets 9 and is refused below as later than `last`.
    auto next = std::upper_bound(doubles.begin(), doubles.end(), after,
                                 [](unsigned long long serial, const LiveDouble& l) { return serial < l.serial; });
    if (next == doubles.end() || next->serial > last) return nullptr;
    after = next->serial;
    return next->parser;
}

}  // namespace

// The registration list starts empty rather than null, since its readers dereference it without a
// check.
CKVTRecordingParser::CKVTRecordingParser(REFCLSID clsid)
    : m_clsid(clsid), m_serial(Enlist(this, clsid)), m_registrations(std::make_shared<const RegistrationList>()) {}

CKVTRecordingParser::~CKVTRecordingParser() {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto ofClass = d.live.find(m_clsid);
    std::vector<LiveDouble>& doubles = ofClass->second;
    doubles.erase(std::find_if(doubles.begin(), doubles.end(), [this](const LiveDouble& l) { return l.parser == this; }));
    // An emptied class must go, because NextOfClass takes the back of a list it finds without
    // testing for empty.
    if (doubles.empty()) d.live.erase(ofClass);
}

HRESULT CKVTRecordingParser::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IKVTEventSource)
        *ppv = static_cast<IKVTEventSource*>(this);
    else if (!QueryOwnInterface(riid, ppv))
        return E_NOINTERFACE;
    // The one reference for the caller is counted here for both branches, so a QueryOwnInterface
    // that also added one would leak the double.
    AddRef();
    return S_OK;
}

HRESULT CKVTRecordingParser::RegisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) {
    // Recorded before the null check, so refused calls show up too, and before the lock, because
    // Record takes the same non-recursive mutex.
    Record("RegisterCallBack", {uReserved, reinterpret_cast<long long>(pContext)});
    if (!pfnCallBack) return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Registration& r : *m_registrations)
        if (r.callback == pfnCallBack && r.context == pContext) return S_OK;
    // The list is replaced, not edited: a SendEvent under way may still be walking the old one.
    auto changed = std::make_shared<RegistrationList>(*m_registrations);
    changed->push_back(Registration{pfnCallBack, pContext});
    m_registrations = std::move(changed);
    ++m_registrationChanges;
    return S_OK;
}

HRESULT CKVTRecordingParser::UnregisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) {
    Record("UnregisterCallBack", {uReserved, reinterpret_cast<long long>(pContext)});
    std::lock_guard<std::mutex> lock(m_mutex);
    const RegistrationList& registered = *m_registrations;
    auto it = std::find_if(registered.begin(), registered.end(), [&](const Registration& r) {
        return r.callback == pfnCallBack && r.context == pContext;
    });
    // S_FALSE is a success code, so FAILED() does not notice an unknown pair.
    if (it == registered.end()) return S_FALSE;
    // Copies what stands before and after the match: {a, b, c} without b becomes {a}, then {a, c},
    // with the order kept.
    auto changed = std::make_shared<RegistrationList>(registered.begin(), it);
    changed->insert(changed->end(), it + 1, registered.end());
    m_registrations = std::move(changed);
    ++m_registrationChanges;
    return S_OK;
}

std::shared_ptr<const CKVTRecordingParser::RegistrationList> CKVTRecordingParser::CurrentRegistrations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations;
}

CKVTRecordingParser::RegistrationList CKVTRecordingParser::Registrations() const { return *CurrentRegistrations(); }

int CKVTRecordingParser::SendEvent(UINT msg, UINT wParam, LPARAM lParam) {
    // Called over the list as it stands, without the lock: a page may
    // unregister from inside its handler (a new list; this one stays).
    const std::shared_ptr<const RegistrationList> targets = CurrentRegistrations();
    for (const Registration& r : *targets) r.callback(msg, wParam, lParam, r.context);
    // Counts the callbacks called, even those unregistered meanwhile. Members must not be touched
    // after the loop, as a handler may have released this double.
    return static_cast<int>(targets->size());
}

void CKVTRecordingParser::SendEvents(const ParserEvent* events, size_t count) {
    // The registrations are taken anew for each event, so a change made by a handler counts from
    // the next one.
    for (size_t i = 0; i < count; ++i) SendEvent(events[i].msg, events[i].wParam, events[i].lParam);
}

int CKVTRecordingParser::RegisteredCount() const { return static_cast<int>(CurrentRegistrations()->size()); }

// Matches the context alone, whatever the callback.
bool CKVTRecordingParser::IsRegistered(void* pContext) const {
    const std::shared_ptr<const RegistrationList> registered = CurrentRegistrations();
    return std::any_of(registered->begin(), registered->end(),
                       [pContext](const Registration& r) { return r.context == pContext; });
}

std::vector<ParserCall> CKVTRecordingParser::Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<ParserCall> CKVTRecordingParser::Calls(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<ParserCall> calls;
    for (const ParserCall& call : m_calls)
        if (call.name == name) calls.push_back(call);
    return calls;
}

// Totals since the double was made: neither ClearCalls nor the trimming in Record lowers them, so
// they can exceed what Calls returns.
std::map<std::string, unsigned long long> CKVTRecordingParser::CallCounts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callCounts;
}

void CKVTRecordingParser::ClearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

bool CKVTRecordingParser::QueryOwnInterface(REFIID, void**) { return false; }

void CKVTRecordingParser::Record(const std::string& name, std::vector<long long> args,
                                 std::vector<std::vector<BYTE>> records) {
    // Shared by all doubles, so the order of calls can be compared across them.
    static std::atomic<long long> s_calls{0};
    ParserCall call{name, std::move(args), std::move(records)};
    call.order = ++s_calls;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_callCounts[call.name];
    // Drops the older half at once, so that a full list does not shift on every call. With a limit
    // of 8, the ninth call removes four and leaves five.
    if (m_calls.size() >= kRecordLimit) m_calls.erase(m_calls.begin(), m_calls.begin() + kRecordLimit / 2);
    m_calls.push_back(std::move(call));
}

namespace kvtparsers {

bool RegisterParserDouble(REFCLSID clsid, ParserFactory make) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.server) d.server = LoadLibraryW(u"KVTParserDouble.dll");
    FARPROC entry = d.server ? GetProcAddress(d.server, "DllGetClassObject") : nullptr;
    if (!entry) {
        NKDbgPrintfW(u"KVTParsers: the parser double server KVTParserDouble cannot be loaded\r\n");
        return false;
    }
    // The factory is stored after this succeeds, so a failure leaves an earlier factory of the
    // class in place.
    if (FAILED(PlatRegisterInprocServer(clsid, nullptr, reinterpret_cast<const void*>(entry)))) return false;
    d.factories[clsid] = std::move(make);
    return true;
}

bool RegisterRecordingParser(REFCLSID clsid) {
    // Copied because the factory outlives the caller's reference.
    GUID id = clsid;
    return RegisterParserDouble(clsid, [id]() -> IUnknown* { return new CKVTRecordingParser(id); });
}

// Doubles already made live on, and the server stays loaded for other classes.
bool UnregisterParserDouble(REFCLSID clsid) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (d.factories.erase(clsid) == 0) return false;
    PlatUnregisterInprocServer(clsid, nullptr);
    return true;
}

void UnregisterParserDoubles() {
    // Must come before the lock: dropping queued work can release the last reference to a double,
    // whose destructor takes this same lock.
    kvtparsersint::ForgetSimDevices();
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    plat::RegistryBatch batch;  // the registry file written once, not per class
    for (const auto& f : d.factories) PlatUnregisterInprocServer(f.first, nullptr);
    d.factories.clear();
    // Freed after the classes are unregistered, since their entries hold an address inside this
    // library.
    if (d.server) FreeLibrary(d.server);
    d.server = nullptr;
}

// The pointers carry no reference and hold good while someone else keeps the doubles alive.
std::vector<CKVTRecordingParser*> FindParsers(REFCLSID clsid) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<CKVTRecordingParser*> found;
    auto ofClass = d.live.find(clsid);
    if (ofClass != d.live.end())
        for (const LiveDouble& l : ofClass->second) found.push_back(l.parser);
    return found;
}

std::vector<CKVTRecordingParser*> LiveParsers() {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<CKVTRecordingParser*> found;
    for (const auto& [clsid, doubles] : d.live)
        for (const LiveDouble& l : doubles) found.push_back(l.parser);
    return found;
}

// The doubles of the class live at the start send, oldest first. A handler
// may release doubles of the class (its page closes): each next one is looked
// up among the live ones by its serial, so one released is skipped and one
// made meanwhile (even at a released one's address) is not sent to.
int SendClassEvent(REFCLSID clsid, UINT msg, UINT wParam, LPARAM lParam) {
    int sent = 0;
    unsigned long long after = 0, last = 0;
    while (CKVTRecordingParser* parser = NextOfClass(clsid, after, last)) {
        parser->SendEvent(msg, wParam, lParam);
        ++sent;
        // The newest double of the start has been served, so another lookup would find nothing.
        if (after == last) break;
    }
    return sent;
}

HRESULT CreateParserDouble(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    ParserFactory make;
    {
        Doubles& d = State();
        std::lock_guard<std::mutex> lock(d.mutex);
        auto it = d.factories.find(clsid);
        if (it == d.factories.end()) return CLASS_E_CLASSNOTAVAILABLE;
        // Copied out so that it runs without the lock, which the constructor of a double takes to
        // list itself.
        make = it->second;
    }
    IUnknown* object = make();
    // A factory may also return null when its simulated device is gone.
    if (!object) return E_OUTOFMEMORY;
    // The adopted first reference is dropped at the end of this statement, so an object that
    // refuses the interface is destroyed here.
    return plat::ComPtr<IUnknown>::Adopt(object)->QueryInterface(riid, ppv);
}

}  // namespace kvtparsers
