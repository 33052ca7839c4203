// Recording parser doubles: created the COM way, registration as pages do it,
// every call recorded, events to every registered page.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "KVTComObject.h"
#include "KVTRecordingParser.h"
#include "plat/Testing.h"

namespace {

// {0D0B1E00-0000-4000-8000-000000000001}
PLAT_GUID(CLSID_Double, 0x0D0B1E00, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01);
PLAT_GUID(CLSID_Other, 0x0D0B1E00, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03);
PLAT_GUID(IID_Other, 0x0D0B1E00, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02);

std::vector<std::pair<void*, UINT>> g_seen;
LRESULT Seen(UINT, UINT wParam, LPARAM, void* context) {
    g_seen.emplace_back(context, wParam);
    return 0;
}

class ParserDoubleTest : public ::testing::Test {
protected:
    void SetUp() override { g_seen.clear(); }
    void TearDown() override { kvtparsers::UnregisterParserDoubles(); }

    plat::ComPtr<IKVTEventSource> Create() {
        plat::ComPtr<IKVTEventSource> source;
        CreateComObject(source.PutVoid(), nullptr, nullptr, &CLSID_Double, &IID_IKVTEventSource);
        return source;
    }
};

TEST_F(ParserDoubleTest, ARegisteredClassIsCreatedLikeAParserAndOnlyThen) {
    EXPECT_FALSE(Create());
    ASSERT_TRUE(kvtparsers::RegisterRecordingParser(CLSID_Double));
    plat::ComPtr<IKVTEventSource> source = Create();
    ASSERT_TRUE(source);
    void* other = nullptr;
    EXPECT_EQ(CreateComObject(&other, nullptr, nullptr, &CLSID_Double, &IID_Other), 0);
    ASSERT_EQ(kvtparsers::FindParsers(CLSID_Double).size(), 1u);

    kvtparsers::UnregisterParserDoubles();
    EXPECT_FALSE(Create());
}

TEST_F(ParserDoubleTest, RegistrationsAreKeptOnceAndEventsReachEachInOrder) {
    ASSERT_TRUE(kvtparsers::RegisterRecordingParser(CLSID_Double));
    plat::ComPtr<IKVTEventSource> source = Create();
    ASSERT_TRUE(source);
    int a = 0, b = 0;
    EXPECT_EQ(source->RegisterCallBack(0, Seen, &a), S_OK);
    EXPECT_EQ(source->RegisterCallBack(0, Seen, &a), S_OK);
    EXPECT_EQ(source->RegisterCallBack(0, Seen, &b), S_OK);
    EXPECT_EQ(source->RegisterCallBack(0, nullptr, &b), E_POINTER);
    CKVTRecordingParser* parser = kvtparsers::FindParsers(CLSID_Double).front();
    EXPECT_EQ(parser->SendEvent(0xB4C2, 9, 0), 2);
    EXPECT_EQ(g_seen, (std::vector<std::pair<void*, UINT>>{{&a, 9}, {&b, 9}}));

    EXPECT_EQ(source->UnregisterCallBack(0, Seen, &a), S_OK);
    EXPECT_EQ(source->UnregisterCallBack(0, Seen, &a), S_FALSE);
    EXPECT_EQ(parser->RegisteredCount(), 1);
    EXPECT_TRUE(parser->IsRegistered(&b));
    std::vector<ParserCall> calls = parser->Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], (ParserCall{"RegisterCallBack", {0, reinterpret_cast<long long>(&a)}}));
    EXPECT_EQ(calls[5].name, "UnregisterCallBack");
    std::vector<ParserCall> unregistered = parser->Calls("UnregisterCallBack");
    ASSERT_EQ(unregistered.size(), 2u) << "only the calls of that name";
    EXPECT_EQ(unregistered[0], calls[4]);
    EXPECT_EQ(unregistered[1], calls[5]);
    parser->ClearCalls();
    EXPECT_TRUE(parser->Calls().empty());
}

// A parser interface's double: a call with a pointer argument is recorded
// with the bytes of its record.
struct Reading {
    int32_t code;
    BYTE flags[3];
};
class CSettingDouble : public CKVTRecordingParser {
public:
    CSettingDouble() : CKVTRecordingParser(CLSID_Double) {}
    void SendData(UINT code, const Reading* record) { Record("SendData", {code}, {RecordOf(record)}); }
};

TEST_F(ParserDoubleTest, PointerArgumentsAreRecordedByTheirRecordsBytes) {
    CSettingDouble parser;
    Reading reading{0x01020304, {5, 6, 7}};
    parser.SendData(4, &reading);
    parser.SendData(5, nullptr);
    std::vector<BYTE> bytes(sizeof(Reading), 0);
    std::memcpy(bytes.data(), &reading, sizeof(Reading));
    EXPECT_EQ(parser.Calls(), (std::vector<ParserCall>{{"SendData", {4}, {bytes}}, {"SendData", {5}, {{}}}}));
}

// A double that lives as long as the host keeps its newest calls, not every
// one it ever heard.
TEST_F(ParserDoubleTest, ALongLivedDoubleKeepsItsNewestCalls) {
    CSettingDouble parser;
    const size_t total = CKVTRecordingParser::kRecordLimit * 2 + 3;
    for (size_t i = 0; i < total; ++i) parser.SendData(static_cast<UINT>(i), nullptr);
    const std::vector<ParserCall> calls = parser.Calls();
    ASSERT_LE(calls.size(), CKVTRecordingParser::kRecordLimit);
    ASSERT_GE(calls.size(), CKVTRecordingParser::kRecordLimit / 2);
    for (size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i].args, (std::vector<long long>{static_cast<long long>(total - calls.size() + i)})) << i;
}

// One class forgotten, the other kept; an event of a class reaches every live
// double of it, and none of another class.
TEST_F(ParserDoubleTest, OneClassIsUnregisteredAndEventsGoToEveryDoubleOfAClass) {
    ASSERT_TRUE(kvtparsers::RegisterRecordingParser(CLSID_Double));
    ASSERT_TRUE(kvtparsers::RegisterRecordingParser(CLSID_Other));
    plat::ComPtr<IKVTEventSource> a = Create(), b = Create(), other;
    CreateComObject(other.PutVoid(), nullptr, nullptr, &CLSID_Other, &IID_IKVTEventSource);
    ASSERT_TRUE(a && b && other);
    int x = 0, y = 0, z = 0;
    a->RegisterCallBack(0, Seen, &x);
    b->RegisterCallBack(0, Seen, &y);
    other->RegisterCallBack(0, Seen, &z);
    EXPECT_EQ(kvtparsers::SendClassEvent(CLSID_Double, 0xB4C2, 3, 0), 2);
    EXPECT_EQ(g_seen, (std::vector<std::pair<void*, UINT>>{{&x, 3}, {&y, 3}}));

    EXPECT_TRUE(kvtparsers::UnregisterParserDouble(CLSID_Double));
    EXPECT_FALSE(kvtparsers::UnregisterParserDouble(CLSID_Double));
    EXPECT_FALSE(Create());
    plat::ComPtr<IKVTEventSource> still;
    CreateComObject(still.PutVoid(), nullptr, nullptr, &CLSID_Other, &IID_IKVTEventSource);
    EXPECT_TRUE(still);
}

// A class event goes to the doubles live when it is sent, oldest first, each
// over the registrations it has then. What a handler changes counts from
// the next double or event on: a double it releases is skipped, one it makes
// (even at a released one's address) and a registration it adds to the
// double sending wait for the next event.
struct Receiver {
    std::function<void()> onEvent;
};
LRESULT Receive(UINT, UINT wParam, LPARAM, void* context) {
    g_seen.emplace_back(context, wParam);
    Receiver& receiver = *static_cast<Receiver*>(context);
    if (receiver.onEvent) std::exchange(receiver.onEvent, nullptr)();
    return 0;
}

TEST_F(ParserDoubleTest, WhatAHandlerChangesCountsFromTheNextDoubleOrEventOn) {
    ASSERT_TRUE(kvtparsers::RegisterRecordingParser(CLSID_Double));
    struct Case {
        const char* what;
        // Given the three doubles (the first one's handler acts) and their
        // receivers; the receivers that get the first and the second event
        // (3 the late one), and how many doubles send the second.
        std::function<void(plat::ComPtr<IKVTEventSource>*, Receiver*)> act;
        std::vector<int> first, second;
        int secondSent;
    };
    plat::ComPtr<IKVTEventSource> made;
    Receiver late;
    const Case cases[] = {
        {"nothing", [](plat::ComPtr<IKVTEventSource>*, Receiver*) {}, {0, 1, 2}, {0, 1, 2}, 3},
        {"the second released",
         [](plat::ComPtr<IKVTEventSource>* doubles, Receiver* r) {
             doubles[1]->UnregisterCallBack(0, Receive, &r[1]);
             doubles[1].Reset();
         },
         {0, 2},
         {0, 2},
         2},
        {"the first released",
         [](plat::ComPtr<IKVTEventSource>* doubles, Receiver* r) {
             doubles[0]->UnregisterCallBack(0, Receive, &r[0]);
             doubles[0].Reset();
         },
         {0, 1, 2},
         {1, 2},
         2},
        {"the second released and a new one made",
         [&](plat::ComPtr<IKVTEventSource>* doubles, Receiver* r) {
             doubles[1]->UnregisterCallBack(0, Receive, &r[1]);
             doubles[1].Reset();
             made = Create();
             made->RegisterCallBack(0, Receive, &late);
         },
         {0, 2},
         {0, 2, 3},
         3},
        {"a registration added to the first",
         [&](plat::ComPtr<IKVTEventSource>* doubles, Receiver*) { doubles[0]->RegisterCallBack(0, Receive, &late); },
         {0, 1, 2},
         {0, 3, 1, 2},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::ComPtr<IKVTEventSource> doubles[3] = {Create(), Create(), Create()};
        Receiver receivers[3];
        for (int i = 0; i < 3; ++i) ASSERT_EQ(doubles[i]->RegisterCallBack(0, Receive, &receivers[i]), S_OK);
        receivers[0].onEvent = [&] { c.act(doubles, receivers); };
        auto seenAs = [&](const std::vector<int>& who, UINT code) {
            std::vector<std::pair<void*, UINT>> seen;
            for (int i : who) seen.emplace_back(i < 3 ? &receivers[i] : &late, code);
            return seen;
        };
        g_seen.clear();
        EXPECT_EQ(kvtparsers::SendClassEvent(CLSID_Double, 0xB4C2, 1, 0), 3 - (c.first.size() < 3));
        EXPECT_EQ(g_seen, seenAs(c.first, 1));
        g_seen.clear();
        EXPECT_EQ(kvtparsers::SendClassEvent(CLSID_Double, 0xB4C2, 2, 0), c.secondSent);
        EXPECT_EQ(g_seen, seenAs(c.second, 2));
        made.Reset();
    }
}

// Events posted in runs under a source's own lock, as the host's state posts
// its answers, among work other sources post: each keeps its place.
class CRunSource : public CKVTRecordingParser {
public:
    CRunSource() : CKVTRecordingParser(CLSID_Double) {}
    // Posts event `code` with a record of `size` bytes starting with the code.
    bool Report(UINT code, size_t size = sizeof(UINT)) {
        std::vector<BYTE> record(size, static_cast<BYTE>(code));
        std::memcpy(record.data(), &code, sizeof code);
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runs.Post(WM_APP, code, KVTItem::Bytes(record.data(), record.size()));
    }

private:
    std::mutex m_mutex;
    CKVTPostedRuns m_runs{*this, m_mutex};
};

class PostedRunsTest : public ParserDoubleTest {
protected:
    void SetUp() override {
        ParserDoubleTest::SetUp();
        runs->RegisterCallBack(0, &Handle, this);
        other->RegisterCallBack(0, &Handle, this);
    }

    // Each event's code, and whether its record holds the same one (a plain
    // value is taken as it is).
    static LRESULT Handle(UINT, UINT code, LPARAM lParam, void* context) {
        auto* test = static_cast<PostedRunsTest*>(context);
        UINT held = code;
        if (lParam > 0xFFFF) std::memcpy(&held, reinterpret_cast<const void*>(lParam), sizeof held);
        test->seen.push_back(code);
        if (held != code) test->wrongRecords.push_back(code);
        if (test->onEvent) test->onEvent(code);
        return 0;
    }

    plat::ComPtr<CRunSource> runs = plat::ComPtr<CRunSource>::Adopt(new CRunSource);
    plat::ComPtr<CKVTRecordingParser> other =
        plat::ComPtr<CKVTRecordingParser>::Adopt(new CKVTRecordingParser(CLSID_Other));
    std::vector<UINT> seen, wrongRecords;
    std::function<void(UINT)> onEvent;
};

TEST_F(PostedRunsTest, ARunKeepsItsPlaceAmongOtherPostedWork) {
    EXPECT_TRUE(runs->Report(1) && runs->Report(2));
    EXPECT_TRUE(kvtparsers::PostEvent(other.Get(), WM_APP, 3, KVTItem::Value(0)));
    EXPECT_TRUE(runs->Report(4));
    EXPECT_TRUE(kvtparsers::PostToUiThread([this] { seen.push_back(5); }));
    EXPECT_TRUE(runs->Report(6) && runs->Report(7));
    EXPECT_TRUE(seen.empty());
    PlatPumpMessages();
    EXPECT_EQ(seen, (std::vector<UINT>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(wrongRecords.empty());
}

// What a handler posts is not sent inside the handler: it comes after the
// rest of the run.
TEST_F(PostedRunsTest, AnEventPostedWhileARunIsDeliveredComesAfterTheRun) {
    onEvent = [this](UINT code) {
        if (code == 1) runs->Report(10);
    };
    runs->Report(1);
    runs->Report(2);
    PlatPumpMessages();
    EXPECT_EQ(seen, (std::vector<UINT>{1, 2, 10}));
}

// Records too long to be held in an item travel in a run beside the short
// ones: each event still points to its own bytes when it is sent, in a run
// longer than the room a run first makes, and again in the next run, which
// reuses that room.
TEST_F(PostedRunsTest, LongAndShortRecordsOfARunArriveEachWithItsOwnBytes) {
    for (UINT round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        seen.clear();
        const UINT count = 2500 - 1000 * round;
        for (UINT code = 1; code <= count; ++code) ASSERT_TRUE(runs->Report(code, code % 3 ? sizeof code : 200));
        PlatPumpMessages();
        ASSERT_EQ(seen.size(), count);
        for (UINT i = 0; i < count; ++i) ASSERT_EQ(seen[i], i + 1);
        EXPECT_TRUE(wrongRecords.empty());
    }
}

// A worker reports while the user-interface thread pumps: every event
// arrives once, in order, with its record.
TEST_F(PostedRunsTest, ReportsFromAWorkerArriveInOrderWhileThePumpRuns) {
    const UINT count = 2000;
    ASSERT_TRUE(kvtparsers::PostToUiThread([] {}));  // the queue is made on this thread first
    std::atomic<UINT> refused{0};
    std::thread worker([this, &refused] {
        for (UINT code = 1; code <= count; ++code)
            if (!runs->Report(code)) ++refused;
    });
    while (seen.size() + refused < count) {
        PlatPumpMessages();
        std::this_thread::yield();
    }
    worker.join();
    PlatPumpMessages();
    EXPECT_EQ(refused, 0u);
    ASSERT_EQ(seen.size(), count);
    for (UINT i = 0; i < count; ++i) ASSERT_EQ(seen[i], i + 1);
    EXPECT_TRUE(wrongRecords.empty());
}

}  // namespace
