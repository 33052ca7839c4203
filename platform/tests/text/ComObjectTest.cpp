// The building blocks of our own COM objects: counting, QueryInterface over a
// list of interfaces, creation and class objects.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "plat/Com.h"

namespace {

// Tests the counting, interface lookup and creation helpers through Pair, a small object with two
// interfaces. Its constructor and destructor keep g_pairs equal to the number of live objects; the
// fixture zeroes it before each test and expects zero afterwards, so a leaked reference fails the
// test that caused it. Most tests obtain an interface, compare the pointer and the count, and
// release it. Creation through NewComObject or the class object ends in the same QueryInterface.
PLAT_GUID(IID_IFirst, 0x3B0E51C0, 0x1D2A, 0x4E6F, 0x9A, 0x10, 0x52, 0x7D, 0x84, 0x0C, 0x6E, 0x01);
PLAT_GUID(IID_ISecond, 0x3B0E51C0, 0x1D2A, 0x4E6F, 0x9A, 0x10, 0x52, 0x7D, 0x84, 0x0C, 0x6E, 0x02);
PLAT_GUID(IID_INobody, 0x3B0E51C0, 0x1D2A, 0x4E6F, 0x9A, 0x10, 0x52, 0x7D, 0x84, 0x0C, 0x6E, 0x03);
PLAT_GUID(CLSID_Pair, 0x3B0E51C0, 0x1D2A, 0x4E6F, 0x9A, 0x10, 0x52, 0x7D, 0x84, 0x0C, 0x6E, 0x04);

struct IFirst : IUnknown {
    virtual int First() = 0;
};
struct ISecond : IUnknown {
    virtual int Second() = 0;
};

// A plain int is enough because objects are created and deleted on the test's own thread only.
int g_pairs = 0;  // live Pair objects

// Two interfaces, so the second sits at another address than the object.
class Pair : public plat::RefCounted<IFirst, ISecond> {
public:
    explicit Pair(int base = 10) : m_base(base) { ++g_pairs; }
    ~Pair() override { --g_pairs; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        // Each cast yields the address of that interface inside the object. Once it is a void
        // pointer it can no longer be adjusted, so passing the bare object for ISecond would make
        // callers use the wrong function table.
        return plat::AnswerInterface(
            riid, ppv, {{IID_IFirst, static_cast<IFirst*>(this)}, {IID_ISecond, static_cast<ISecond*>(this)}});
    }
    int First() override { return m_base + 1; }
    int Second() override { return m_base + 2; }

    // The count after one more AddRef and Release.
    ULONG Count() {
        // Release returns the count left, so an object held once goes 1, 2, 1 and gives 1. The
        // result is exact only while no other thread is counting.
        AddRef();
        return Release();
    }

private:
    int m_base;
};

class ComObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_pairs = 0; }
    void TearDown() override { EXPECT_EQ(g_pairs, 0) << "every object was deleted"; }
};

TEST_F(ComObjectTest, EachListedInterfaceIsAnsweredWithAReference) {
    Pair* pair = new Pair;
    struct Case {
        const char* name;
        const IID& iid;
        void* expected;
    } cases[] = {
        {"IUnknown: the first listed", IID_IUnknown, static_cast<IFirst*>(pair)},
        {"first", IID_IFirst, static_cast<IFirst*>(pair)},
        {"second", IID_ISecond, static_cast<ISecond*>(pair)},
    };
    // If both interfaces had the same address, the cases could not detect an answer with the wrong
    // pointer.
    ASSERT_NE(static_cast<void*>(static_cast<ISecond*>(pair)), static_cast<void*>(static_cast<IFirst*>(pair)));
    for (const Case& c : cases) {
        void* out = nullptr;
        EXPECT_EQ(pair->QueryInterface(c.iid, &out), S_OK) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
        // One reference comes from new, the other from QueryInterface.
        EXPECT_EQ(pair->Count(), 2u) << c.name;
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 1u) << c.name;
    }
    EXPECT_EQ(static_cast<ISecond*>(pair)->Second(), 12);
    pair->Release();
}

TEST_F(ComObjectTest, AnUnlistedInterfaceIsRefusedAndClearsTheOutPointer) {
    Pair* pair = new Pair;
    // Pointing the variable at itself gives it a value that is not null, so a null afterwards
    // proves that the call cleared it.
    void* out = &out;
    EXPECT_EQ(pair->QueryInterface(IID_INobody, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(pair->QueryInterface(IID_IFirst, nullptr), E_POINTER);
    EXPECT_EQ(pair->Count(), 1u) << "no reference was added";
    pair->Release();
}

TEST_F(ComObjectTest, TheLastReleaseDeletesEvenWhenThreadsCountAtOnce) {
    Pair* pair = new Pair;
    std::vector<std::thread> threads;
    // The threads make 80000 balanced pairs of calls. This thread's reference keeps the count
    // above zero throughout, and a single lost update would leave the final count wrong.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([pair] {
            for (int i = 0; i < 20000; ++i) {
                pair->AddRef();
                pair->Release();
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(g_pairs, 1);
    EXPECT_EQ(pair->Count(), 1u);
    EXPECT_EQ(pair->Release(), 0u);
    EXPECT_EQ(g_pairs, 0);
}

TEST_F(ComObjectTest, NewObjectIsHandedOutOrDeleted) {
    plat::ComPtr<ISecond> second;
    ASSERT_EQ(plat::NewComObject<Pair>(IID_ISecond, second.PutVoid(), 40), S_OK);
    EXPECT_EQ(second->Second(), 42) << "constructor arguments passed on";
    EXPECT_EQ(g_pairs, 1);
    // Creation's own reference must be gone by now, or this would return 3. The Release below
    // undoes the extra one so that Reset deletes the object.
    EXPECT_EQ(second->AddRef(), 2u) << "the caller holds the only reference";
    second->Release();
    second.Reset();
    EXPECT_EQ(g_pairs, 0);

    void* out = &out;
    EXPECT_EQ(plat::NewComObject<Pair>(IID_INobody, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // The refused query added no reference, so dropping the creation reference deleted the object.
    EXPECT_EQ(g_pairs, 0) << "an object nobody took is gone at once";
    EXPECT_EQ(plat::NewComObject<Pair>(IID_IFirst, nullptr), E_POINTER);
    EXPECT_EQ(g_pairs, 0);
}

HRESULT GetPairClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return plat::ServeClassObject<plat::ClassFactoryOf<Pair>>(CLSID_Pair, clsid, riid, ppv);
}

TEST_F(ComObjectTest, ClassObjectMakesItsClassOnly) {
    plat::ComPtr<IClassFactory> factory;
    ASSERT_EQ(GetPairClassObject(CLSID_Pair, IID_IClassFactory, factory.PutVoid()), S_OK);

    plat::ComPtr<IFirst> first;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IFirst, first.PutVoid()), S_OK);
    EXPECT_EQ(first->First(), 11);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);

    void* out = &out;
    // An outer object asks for aggregation, which this factory refuses, clearing the out pointer
    // as well.
    EXPECT_EQ(factory->CreateInstance(first.Get(), IID_IFirst, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_INobody, &out), E_NOINTERFACE);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IFirst, nullptr), E_POINTER);
    EXPECT_EQ(g_pairs, 1) << "only the first creation left an object";

    out = &out;
    // An interface id serves here as a class id that the function does not know.
    EXPECT_EQ(GetPairClassObject(IID_INobody, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(GetPairClassObject(CLSID_Pair, IID_INobody, &out), E_NOINTERFACE);
    EXPECT_EQ(GetPairClassObject(CLSID_Pair, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(ComObjectTest, UncountedObjectsSurviveEveryRelease) {
    // The service lives on the stack, so a Release that deleted it would be an error. That is why
    // it is uncounted.
    struct Service : plat::Uncounted<IFirst> {
        HRESULT QueryInterface(REFIID riid, void** ppv) override {
            return plat::AnswerInterface(riid, ppv, {{IID_IFirst, static_cast<IFirst*>(this)}});
        }
        int First() override { return 7; }
    } service;
    {
        plat::ComPtr<IFirst> first;
        ASSERT_EQ(service.QueryInterface(IID_IFirst, first.PutVoid()), S_OK);
        // Release keeps answering 1, however often it is called. With the one made when the ComPtr
        // goes out of scope, there are three releases for a single query.
        EXPECT_EQ(first->Release(), 1u);
        EXPECT_EQ(first->Release(), 1u);
    }
    EXPECT_EQ(service.First(), 7);
}

}  // namespace
