// Recording parser doubles: created the COM way, registration as pages do it,
// every call recorded, events to every registered page.
#include <gtest/gtest.h>

#include "KVTComObject.h"
#include "KVTRecordingParser.h"

namespace {

// {0D0B1E00-0000-4000-8000-000000000001}
PLAT_GUID(CLSID_Double, 0x0D0B1E00, 0x0000, 0x4000, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01);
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
    parser->ClearCalls();
    EXPECT_TRUE(parser->Calls().empty());
}

}  // namespace
