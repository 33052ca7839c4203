// The deliverable's one export, loaded from the shared object as the page
// framework loads it.
#include <gtest/gtest.h>

#include <cstring>

#include "KVTCtrlInterface.h"
#include "Platform.h"

namespace {

// The library is loaded at run time, so the tests reach the controls only through the export and
// their interfaces. Objects made by a test have to be released before TearDown, because their code
// lives in the module that is unloaded there.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hModule = LoadLibraryW(u"CoreWidgets.dll");
        ASSERT_NE(m_hModule, nullptr);
        m_pfnCreate = reinterpret_cast<PFN_KVTCreateCtrlEx>(GetProcAddress(m_hModule, "KVTCreateCtrlEx"));
        ASSERT_NE(m_pfnCreate, nullptr);
    }
    void TearDown() override { FreeLibrary(m_hModule); }

    HMODULE m_hModule = nullptr;
    PFN_KVTCreateCtrlEx m_pfnCreate = nullptr;
};

TEST_F(FactoryTest, RefusesUnknownAndUnbuiltClassesWithoutWriting) {
    // One flipped bit in the last byte shows that the identifier is compared to its end. The
    // interface id in the list is a real GUID but names no class.
    GUID unknown = CLSID_KVTButton;
    unknown.Data4[7] ^= 1;
    const GUID* refused[] = {&GUID_NULL, &unknown, &IID_IKVTCtrlBase};
    for (const GUID* pClsid : refused) {
        // The marker value would reveal any write: a refused class leaves the output untouched,
        // whereas a control's refused QueryInterface sets it to null.
        void* pOut = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(m_pfnCreate(*pClsid, &pOut), 1);
        EXPECT_EQ(pOut, reinterpret_cast<void*>(0x1234));
    }
}

TEST_F(FactoryTest, ButtonComesWithOneReferenceSharedByBothInterfaces) {
    IKVTCtrlBase* pBase = nullptr;
    // The factory hands over one reference. The query makes it two and AddRef three, so three
    // releases, through either interface, bring the shared count to 0.
    ASSERT_EQ(m_pfnCreate(CLSID_KVTButton, reinterpret_cast<void**>(&pBase)), 0);
    ASSERT_NE(pBase, nullptr);
    EXPECT_EQ(pBase->GetDlgCtrlID(), 0xFFFFFFFFu);
    IKVTCtrlEvent* pEvent = nullptr;
    ASSERT_EQ(pBase->QueryInterface(IID_IKVTCtrlEvent, reinterpret_cast<void**>(&pEvent)), S_OK);
    EXPECT_EQ(pEvent->GetClassFlag(), 1);
    EXPECT_EQ(pBase->AddRef(), 3u);
    EXPECT_EQ(pEvent->Release(), 2u);
    EXPECT_EQ(pEvent->Release(), 1u);
    EXPECT_EQ(pBase->Release(), 0u);
}

TEST_F(FactoryTest, SliderAndListControlsAreMade) {
    for (const GUID* pClsid : {&CLSID_KVTSlider, &CLSID_KVTListCtrl, &CLSID_KVTFileList, &CLSID_KVTScrollList}) {
        IKVTCtrlBase* pBase = nullptr;
        ASSERT_EQ(m_pfnCreate(*pClsid, reinterpret_cast<void**>(&pBase)), 0);
        ASSERT_NE(pBase, nullptr);
        IKVTCtrlEvent* pEvent = nullptr;
        ASSERT_EQ(pBase->QueryInterface(IID_IKVTCtrlEvent, reinterpret_cast<void**>(&pEvent)), S_OK);
        EXPECT_EQ(pEvent->GetClassFlag(), 1);
        // Releasing the queried interface first leaves exactly the factory's reference, so the
        // last call must answer 0.
        EXPECT_EQ(pEvent->Release(), 1u);
        EXPECT_EQ(pBase->Release(), 0u);
    }
}

TEST_F(FactoryTest, MakesEachClassWithItsClassFlag) {
    struct Case {
        const GUID* pClsid;
        int nFlag;
    } cases[] = {{&CLSID_KVTClock, 0},         {&CLSID_KVTCalendar, 0},  {&CLSID_KVTArea, 0},
                 {&CLSID_KVTHistogram, 1},     {&CLSID_KVTItemBar, 0},   {&CLSID_KVTHandWrite, 0},
                 {&CLSID_KVTRadioSlider, 0}};
    for (const Case& c : cases) {
        IKVTCtrlBase* pBase = nullptr;
        ASSERT_EQ(m_pfnCreate(*c.pClsid, reinterpret_cast<void**>(&pBase)), 0);
        plat::ComPtr<IKVTCtrlEvent> pEvent;
        ASSERT_EQ(pBase->QueryInterface(IID_IKVTCtrlEvent, pEvent.PutVoid()), S_OK);
        EXPECT_EQ(pEvent->GetClassFlag(), c.nFlag);
        // The smart pointer has to let go before the last Release; it would otherwise still hold a
        // reference and the count would be 1.
        pEvent.Reset();
        EXPECT_EQ(pBase->Release(), 0u);
    }
}

}  // namespace

namespace {

TEST_F(FactoryTest, MakesEachBuiltClassWithItsClassFlag) {
    struct Case {
        const GUID* pClsid;
        int nClassFlag;
    } cases[] = {
        {&CLSID_KVTLable, 0},
        {&CLSID_KVTLcdLable, 0},
        {&CLSID_KVTCheckBox, 1},
        {&CLSID_KVTButtonEx, 1},
        {&CLSID_KVTScrollLable, 0},
        {&CLSID_KVTImageLable, 0},
        {&CLSID_KVTListOne, 0},
    };
    for (const Case& c : cases) {
        // Both pointers release themselves at the end of each pass, even when an ASSERT leaves the
        // test early, so the final count is not checked here.
        plat::ComPtr<IKVTCtrlBase> pBase;
        ASSERT_EQ(m_pfnCreate(*c.pClsid, pBase.PutVoid()), 0);
        plat::ComPtr<IKVTCtrlEvent> pEvent;
        ASSERT_EQ(pBase->QueryInterface(IID_IKVTCtrlEvent, pEvent.PutVoid()), S_OK);
        EXPECT_EQ(pEvent->GetClassFlag(), c.nClassFlag);
    }
}

}  // namespace
