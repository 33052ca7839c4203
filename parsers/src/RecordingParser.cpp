#include "KVTRecordingParser.h"

#include <algorithm>
#include <atomic>

#include "Internal.h"
#include <cstring>
#include <map>

#include "plat/RegistryBatch.h"

namespace {

struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

struct Doubles {
    std::mutex mutex;
    std::map<GUID, kvtparsers::ParserFactory, GuidLess> factories;
    std::vector<CKVTRecordingParser*> live;
    HMODULE server = nullptr;
};

Doubles& State() {
    static Doubles doubles;
    return doubles;
}

std::atomic<unsigned long long> s_made{0};  // doubles made so far, their serials

}  // namespace

CKVTRecordingParser::CKVTRecordingParser(REFCLSID clsid) : m_clsid(clsid), m_serial(++s_made) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.live.push_back(this);
}

CKVTRecordingParser::~CKVTRecordingParser() {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.live.erase(std::remove(d.live.begin(), d.live.end(), this), d.live.end());
}

HRESULT CKVTRecordingParser::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IKVTEventSource)
        *ppv = static_cast<IKVTEventSource*>(this);
    else if (!QueryOwnInterface(riid, ppv))
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT CKVTRecordingParser::RegisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) {
    Record("RegisterCallBack", {uReserved, reinterpret_cast<long long>(pContext)});
    if (!pfnCallBack) return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Registration& r : m_registrations)
        if (r.callback == pfnCallBack && r.context == pContext) return S_OK;
    m_registrations.push_back(Registration{pfnCallBack, pContext});
    ++m_registrationChanges;
    return S_OK;
}

HRESULT CKVTRecordingParser::UnregisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) {
    Record("UnregisterCallBack", {uReserved, reinterpret_cast<long long>(pContext)});
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_registrations.begin(), m_registrations.end(), [&](const Registration& r) {
        return r.callback == pfnCallBack && r.context == pContext;
    });
    if (it == m_registrations.end()) return S_FALSE;
    m_registrations.erase(it);
    ++m_registrationChanges;
    return S_OK;
}

std::vector<CKVTRecordingParser::Registration> CKVTRecordingParser::Registrations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations;
}

int CKVTRecordingParser::SendEvent(UINT msg, UINT wParam, LPARAM lParam) {
    // Called on a copy, without the lock: a page may unregister from inside its handler.
    std::vector<Registration> targets = Registrations();
    for (const Registration& r : targets) r.callback(msg, wParam, lParam, r.context);
    return static_cast<int>(targets.size());
}

void CKVTRecordingParser::SendEvents(const ParserEvent* events, size_t count) {
    for (size_t i = 0; i < count; ++i) SendEvent(events[i].msg, events[i].wParam, events[i].lParam);
}

int CKVTRecordingParser::RegisteredCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_registrations.size());
}

bool CKVTRecordingParser::IsRegistered(void* pContext) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_registrations.begin(), m_registrations.end(),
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

void CKVTRecordingParser::ClearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

bool CKVTRecordingParser::QueryOwnInterface(REFIID, void**) { return false; }

void CKVTRecordingParser::Record(const std::string& name, std::vector<long long> args,
                                 std::vector<std::vector<BYTE>> records) {
    static std::atomic<long long> s_calls{0};
    ParserCall call{name, std::move(args), std::move(records)};
    call.order = ++s_calls;
    std::lock_guard<std::mutex> lock(m_mutex);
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
    if (FAILED(PlatRegisterInprocServer(clsid, nullptr, reinterpret_cast<const void*>(entry)))) return false;
    d.factories[clsid] = std::move(make);
    return true;
}

bool RegisterRecordingParser(REFCLSID clsid) {
    GUID id = clsid;
    return RegisterParserDouble(clsid, [id]() -> IUnknown* { return new CKVTRecordingParser(id); });
}

bool UnregisterParserDouble(REFCLSID clsid) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (d.factories.erase(clsid) == 0) return false;
    PlatUnregisterInprocServer(clsid, nullptr);
    return true;
}

void UnregisterParserDoubles() {
    kvtparsersint::ForgetSimDevices();
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    plat::RegistryBatch batch;  // the registry file written once, not per class
    for (const auto& f : d.factories) PlatUnregisterInprocServer(f.first, nullptr);
    d.factories.clear();
    if (d.server) FreeLibrary(d.server);
    d.server = nullptr;
}

std::vector<CKVTRecordingParser*> FindParsers(REFCLSID clsid) {
    Doubles& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<CKVTRecordingParser*> found;
    for (CKVTRecordingParser* p : d.live)
        if (p->ClassId() == clsid) found.push_back(p);
    return found;
}

// A handler may release doubles of the class (its page closes): each double is
// looked up again before it sends.
int SendClassEvent(REFCLSID clsid, UINT msg, UINT wParam, LPARAM lParam) {
    int sent = 0;
    for (CKVTRecordingParser* parser : FindParsers(clsid)) {
        std::vector<CKVTRecordingParser*> live = FindParsers(clsid);
        if (std::find(live.begin(), live.end(), parser) == live.end()) continue;
        parser->SendEvent(msg, wParam, lParam);
        ++sent;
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
        make = it->second;
    }
    IUnknown* object = make();
    if (!object) return E_OUTOFMEMORY;
    return plat::ComPtr<IUnknown>::Adopt(object)->QueryInterface(riid, ppv);
}

}  // namespace kvtparsers
