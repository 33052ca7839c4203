// Recording parser doubles: stand-in device parsers for tests and for the
// host's simulated devices.
//
// CKVTRecordingParser answers IKVTEventSource as every parser does: pages
// register CKVTPage::OnMcuEventCallBack with themselves as context. It records
// every call with its arguments (a pointer argument by the bytes of the record
// it points to, its size from the call's declaration), and SendEvent hands an
// event to every registered page from whatever thread calls it. A parser
// interface gets its double by deriving from this class and the interface,
// answering the interface in QueryOwnInterface and calling Record in each
// operation.
//
// Doubles are created the COM way: RegisterParserDouble makes a class id
// creatable (its in-process server is the KVTParserDouble module), so a page's
// CreateComObject finds it exactly as it would find the unit's parser.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "KVTEventSource.h"
#include "KVTItem.h"
#include "Platform.h"

struct ParserCall {
    ParserCall(std::string n, std::vector<long long> a = {}, std::vector<std::vector<BYTE>> r = {})
        : name(std::move(n)), args(std::move(a)), records(std::move(r)) {}
    std::string name;                        // "RegisterCallBack", "OnKeyDown", ...
    std::vector<long long> args;             // integer arguments in order
    std::vector<std::vector<BYTE>> records;  // the records of its pointer arguments, in order
    long long order = 0;                     // when, among the calls of every double (not compared)
    bool operator==(const ParserCall& o) const { return name == o.name && args == o.args && records == o.records; }
};

inline std::ostream& operator<<(std::ostream& out, const ParserCall& call) {
    out << call.name << "(";
    for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    for (const std::vector<BYTE>& record : call.records) {
        out << (call.args.empty() && &record == &call.records.front() ? "[" : ", [");
        for (size_t i = 0; i < record.size(); ++i) out << (i ? " " : "") << static_cast<int>(record[i]);
        out << "]";
    }
    return out << ")";
}

// One event as a parser sends it to the pages.
struct ParserEvent {
    UINT msg;
    UINT wParam;
    LPARAM lParam;
};

class PLAT_API CKVTRecordingParser : public plat::RefCounted<IKVTEventSource> {
public:
    explicit CKVTRecordingParser(REFCLSID clsid);
    virtual ~CKVTRecordingParser();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT RegisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) override;
    HRESULT UnregisterCallBack(UINT uReserved, PFN_KVTEVENTCALLBACK pfnCallBack, void* pContext) override;

    // Sends one event to every registered callback, in registration order,
    // from the calling thread; returns how many got it.
    virtual int SendEvent(UINT msg, UINT wParam, LPARAM lParam);
    // Sends a run of events in order, each as SendEvent does (what the
    // user-interface thread's pump does with the events posted from here).
    virtual void SendEvents(const ParserEvent* events, size_t count);
    int RegisteredCount() const;
    bool IsRegistered(void* pContext) const;
    // The recorded calls, oldest first: the newest kRecordLimit / 2 and
    // more (a double of a long-running host keeps no more than kRecordLimit).
    static constexpr size_t kRecordLimit = size_t{1} << 16;
    std::vector<ParserCall> Calls() const;
    // Only the calls of that name ("SendCmd"), oldest first.
    std::vector<ParserCall> Calls(const std::string& name) const;
    void ClearCalls();
    // How many calls of each name were made since the double was made
    // (ClearCalls and the record limit leave them).
    std::map<std::string, unsigned long long> CallCounts() const;
    const CLSID& ClassId() const { return m_clsid; }
    // Which double this is among every one made in the process, from 1: a
    // new double may be given an old one's address, never its serial.
    unsigned long long Serial() const { return m_serial; }

protected:
    // The double's own interfaces: set *ppv (AddRef done by the caller) and
    // return true for one it answers.
    virtual bool QueryOwnInterface(REFIID riid, void** ppv);
    void Record(const std::string& name, std::vector<long long> args = {},
                std::vector<std::vector<BYTE>> records = {});
    // The bytes of the record a pointer argument points to (none for null).
    template <class T>
    static std::vector<BYTE> RecordOf(const T* record) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(record);
        return record ? std::vector<BYTE>(bytes, bytes + sizeof(T)) : std::vector<BYTE>();
    }

    struct Registration {
        PFN_KVTEVENTCALLBACK callback;
        void* context;
    };
    using RegistrationList = std::vector<Registration>;
    // A copy of the registered callbacks as they stand.
    RegistrationList Registrations() const;
    // How many times a callback was registered or unregistered so far.
    unsigned RegistrationChanges() const { return m_registrationChanges.load(); }

private:
    // The registered callbacks as they stand: a list never changed once
    // made (a change makes a new one), so an event is sent over the list it
    // found without a copy.
    std::shared_ptr<const RegistrationList> CurrentRegistrations() const;

    const CLSID m_clsid;  // the class it is listed under
    const unsigned long long m_serial;
    mutable std::mutex m_mutex;
    std::shared_ptr<const RegistrationList> m_registrations;
    std::atomic<unsigned> m_registrationChanges{0};
    std::vector<ParserCall> m_calls;
    std::map<std::string, unsigned long long> m_callCounts;
};

namespace kvtparsers {

// Makes the class creatable; every creation calls make (which returns an
// object with one reference). Replaces an earlier registration of the class.
using ParserFactory = std::function<IUnknown*()>;
PLAT_API bool RegisterParserDouble(REFCLSID clsid, ParserFactory make);
// A recording parser that answers only IKVTEventSource.
PLAT_API bool RegisterRecordingParser(REFCLSID clsid);
// Forgets one class's registration, or every one (the classes are no longer
// creatable); the latter also forgets the simulated devices and the work
// posted to the user-interface thread.
PLAT_API bool UnregisterParserDouble(REFCLSID clsid);
PLAT_API void UnregisterParserDoubles();
// The live doubles of a class, oldest first (no reference added).
PLAT_API std::vector<CKVTRecordingParser*> FindParsers(REFCLSID clsid);
// Every live double, of every class (no reference added).
PLAT_API std::vector<CKVTRecordingParser*> LiveParsers();
// Sends an event from every live double of the class to its pages, at once
// and from the calling thread; returns how many doubles sent it.
PLAT_API int SendClassEvent(REFCLSID clsid, UINT msg, UINT wParam, LPARAM lParam);
// Runs the task on the user-interface thread at its next pump, never inside
// the caller's own call. Post from any thread once the user-interface thread
// has posted or registered a device; false when the task cannot be posted.
PLAT_API bool PostToUiThread(std::function<void()> task);
// Posts an event with its item the same way: at the next pump `source`
// sends it (its SendEvent), or every live parser object of the class does
// (SendClassEvent). What is posted holds a reference to the source and the
// item's bytes, so both stay valid through the delivery.
PLAT_API bool PostEvent(CKVTRecordingParser* source, UINT msg, UINT code, const KVTItem& item);
PLAT_API bool PostClassEvent(REFCLSID clsid, UINT msg, UINT code, const KVTItem& item);
// Creation through the registry (what the KVTParserDouble server calls).
PLAT_API HRESULT CreateParserDouble(REFCLSID clsid, REFIID riid, void** ppv);

}  // namespace kvtparsers

// The events a source posts while it holds a lock of its own (the lock of the
// state they report), gathered into runs: an event joins the source's open
// run while nothing else was posted to the user-interface thread since that
// run was, so a flood takes the posted queue's lock once a run instead of
// once an event. A run keeps its place among the other posted work and is
// sent at the next pump as PostEvent's events are, each with a copy of its
// item. A member of its source; `lock` is held around every Post and taken
// by the pump when it takes the run.
class PLAT_API CKVTPostedRuns {
public:
    CKVTPostedRuns(CKVTRecordingParser& source, std::mutex& lock);
    ~CKVTPostedRuns();
    CKVTPostedRuns(const CKVTPostedRuns&) = delete;
    CKVTPostedRuns& operator=(const CKVTPostedRuns&) = delete;

    // Posts the event with a copy of the item (the lock held); false when
    // nothing can be posted. Joining the open run is inline.
    bool Post(UINT msg, UINT code, const KVTItem& item) {
        if (!m_open || m_posts.load(std::memory_order_acquire) != m_openedAt) return PostInNewRun(msg, code, item);
        Join(*m_open, msg, code, item);
        return true;
    }

private:
    // A run as it is sent: its events with their lParam, a short record's
    // bytes copied flat into blocks that never move (nothing to release), a
    // longer record's item kept beside.
    struct Run {
        static const size_t kBlock = 1024;  // records a block
        std::vector<ParserEvent> events;
        std::vector<std::unique_ptr<KVTItem::Flat[]>> blocks;  // kept for the next run
        size_t filled = 0;                                      // blocks before the one in use
        KVTItem::Flat *next = nullptr, *end = nullptr;          // the room left in it
        std::vector<KVTItem> shared;

        KVTItem::Flat& NextFlat() {
            if (next == end) NextBlock();
            return *next;
        }
        void NextBlock();
        void Clear() {
            events.clear();
            shared.clear();
            filled = 0;
            next = end = nullptr;
        }
    };
    // A reporter taking its lock waits for the stores before to land: the
    // memory a few events on is asked for ahead, so it seldom waits for it.
    static void Join(Run& run, UINT msg, UINT code, const KVTItem& item) {
        ParserEvent& event = run.events.emplace_back();
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&event) + 16 * sizeof event), 1);
        event.msg = msg;
        event.wParam = code;
        if (item.IsValue()) event.lParam = item.Param();
        else if (item.Flatten(run.NextFlat(), event.lParam)) ++run.next;
        else event.lParam = run.shared.emplace_back(item).Param();
    }
    bool PostInNewRun(UINT msg, UINT code, const KVTItem& item);
    // The run's events to the source's pages (on the user-interface thread).
    void Deliver(Run& run);

    CKVTRecordingParser& m_source;
    std::mutex& m_lock;
    const std::atomic<uint64_t>& m_posts;  // the count of work posted to the user-interface thread
    std::shared_ptr<Run> m_open;           // the run events join, or null
    uint64_t m_openedAt = 0;               // the count of posts once it was posted
    Run m_spare;                           // the room of a delivered run, for the next one
};
