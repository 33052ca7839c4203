// The page that keeps the host's system services (IProcessor): one
// reference while kept, the former one's given back when another comes, a
// null one changing nothing, every interface handed on to the framework.
#include <gtest/gtest.h>

#include <memory>

#include "KVTProcessorPage.h"
#include "KVTProcessorStub.h"
#include "plat/Com.h"

namespace {

class CCountingProcessor final : public plat::RefCounted<CKVTProcessorStub> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return plat::AnswerInterface(riid, ppv, {{IID_IProcessor, static_cast<IProcessor*>(this)}});
    }
    // The references held, without the one the caller's AddRef adds.
    ULONG Count() {
        AddRef();
        return Release();
    }
};

class CProbePage : public CKVTProcessorPage {
public:
    IProcessor* Kept() const { return m_pProcessor.Get(); }
};

TEST(ProcessorPageTest, KeepsOneReferenceOfTheLastProcessorUntilThePageGoes) {
    plat::ComPtr<CCountingProcessor> first = plat::ComPtr<CCountingProcessor>::Adopt(new CCountingProcessor());
    plat::ComPtr<CCountingProcessor> second = plat::ComPtr<CCountingProcessor>::Adopt(new CCountingProcessor());
    auto page = std::make_unique<CProbePage>();
    int head = 0;
    EXPECT_EQ(page->AddInterfacePointer(static_cast<IProcessor*>(first.Get()), KVT_IFACE_PROCESSOR), FALSE);
    EXPECT_EQ(page->Kept(), first.Get());
    EXPECT_EQ(first->Count(), 2u);
    page->AddInterfacePointer(nullptr, KVT_IFACE_PROCESSOR);  // changes nothing
    EXPECT_EQ(page->Kept(), first.Get());
    page->AddInterfacePointer(static_cast<IProcessor*>(second.Get()), KVT_IFACE_PROCESSOR);
    EXPECT_EQ(page->Kept(), second.Get());
    EXPECT_EQ(first->Count(), 1u);
    EXPECT_EQ(second->Count(), 2u);
    // Another id: the framework's alone.
    EXPECT_EQ(page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE), TRUE);
    EXPECT_EQ(page->m_pHeadPage, reinterpret_cast<CKVTPage*>(&head));
    EXPECT_EQ(page->Kept(), second.Get());
    page.reset();
    EXPECT_EQ(second->Count(), 1u);
}

}  // namespace
