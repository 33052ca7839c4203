// The deliverable's one export, loaded from the shared object as the page
// framework loads it, and its own skin manager binding and hue beside the
// core control library's.
#include <gtest/gtest.h>

#include <algorithm>

#include "ImageCtrlTest.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"
#include "KVTPicture.h"
#include "plat/Debug.h"

namespace {

PFN_KVTCreateCtrlEx FactoryOf(HMODULE hModule) {
    return reinterpret_cast<PFN_KVTCreateCtrlEx>(GetProcAddress(hModule, "KVTCreateCtrlEx"));
}

class ImageFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hModule = LoadLibraryW(u"ExtraWidgets.dll");
        ASSERT_NE(m_hModule, nullptr);
        m_pfnCreate = FactoryOf(m_hModule);
        ASSERT_NE(m_pfnCreate, nullptr);
    }
    void TearDown() override { FreeLibrary(m_hModule); }

    HMODULE m_hModule = nullptr;
    PFN_KVTCreateCtrlEx m_pfnCreate = nullptr;
};

TEST_F(ImageFactoryTest, EachBuiltClassComesWithOneReferenceSharedByBothInterfaces) {
    struct Case {
        const GUID* pClsid;
        int nClassFlag;
    } cases[] = {{&CLSID_KVTTextCtrl, 1},  {&CLSID_KVTPicture, 0}, {&CLSID_KVTStretchImage, 1},
                   {&CLSID_KVTAnimation, 0}, {&CLSID_KVTFreqValue, 1}, {&CLSID_KVTGridPad, 1},
                   {&CLSID_KVTImageSlider, 1}, {&CLSID_KVTImageList, 1}, {&CLSID_KVTImageListEx, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class flag " << c.nClassFlag);
        IKVTCtrlBase* pBase = nullptr;
        ASSERT_EQ(m_pfnCreate(*c.pClsid, reinterpret_cast<void**>(&pBase)), 0);
        ASSERT_NE(pBase, nullptr);
        EXPECT_EQ(pBase->GetDlgCtrlID(), 0xFFFFFFFFu);
        IKVTCtrlEvent* pEvent = nullptr;
        ASSERT_EQ(pBase->QueryInterface(IID_IKVTCtrlEvent, reinterpret_cast<void**>(&pEvent)), S_OK);
        EXPECT_EQ(pEvent->GetClassFlag(), c.nClassFlag);
        EXPECT_EQ(pBase->AddRef(), 3u);
        EXPECT_EQ(pEvent->Release(), 2u);
        EXPECT_EQ(pEvent->Release(), 1u);
        EXPECT_EQ(pBase->Release(), 0u);
    }
}

TEST_F(ImageFactoryTest, RefusesCoreAndUnknownClassesWithoutWriting) {
    GUID unknown = CLSID_KVTPicture;
    unknown.Data4[7] ^= 1;
    const GUID* refused[] = {&GUID_NULL, &unknown, &CLSID_KVTButton, &CLSID_KVTLable};
    for (const GUID* pClsid : refused) {
        void* pOut = reinterpret_cast<void*>(0x1234);
        EXPECT_EQ(m_pfnCreate(*pClsid, &pOut), 1);
        EXPECT_EQ(pOut, reinterpret_cast<void*>(0x1234));
    }
}

// The control made for a null out pointer is destroyed again (the leak check
// reports it otherwise).
TEST_F(ImageFactoryTest, ANullOutPointerGivesEPointerAndLeavesNothing) {
    EXPECT_EQ(m_pfnCreate(CLSID_KVTPicture, nullptr), E_POINTER);
    EXPECT_EQ(m_pfnCreate(CLSID_KVTButton, nullptr), 1);
}

TEST(ImageBaseInterface, QueryInterfaceWithANullOutPointerWritesNothing) {
    CKVTPicture* pCtrl = new CKVTPicture;
    pCtrl->AddRef();
    EXPECT_EQ(pCtrl->QueryInterface(IID_IKVTCtrlBase, nullptr), E_POINTER);
    void* pOther = reinterpret_cast<void*>(1);
    EXPECT_EQ(pCtrl->QueryInterface(IID_IClassFactory, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
    EXPECT_EQ(pCtrl->Release(), 0u);
}

size_t CountInDebugLog(const std::u16string& line) {
    std::vector<std::u16string> log = PlatDebugLog();
    return static_cast<size_t>(std::count_if(log.begin(), log.end(), [&](const std::u16string& entry) {
        return entry.find(line) != std::u16string::npos;
    }));
}

// Both deliverables in one process, each with its own binding and hue.
class TwoLibrariesTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        m_hCore = LoadLibraryW(u"CoreWidgets.dll");
        m_hImage = LoadLibraryW(u"ExtraWidgets.dll");
        ASSERT_NE(m_hCore, nullptr);
        ASSERT_NE(m_hImage, nullptr);
    }
    void TearDown() override {
        if (m_hImage) FreeLibrary(m_hImage);
        if (m_hCore) FreeLibrary(m_hCore);
        ImageCtrlTest::TearDown();
    }

    // A control of the library, placed with drawing permitted; its event interface.
    plat::ComPtr<IKVTCtrlEvent> Make(HMODULE hModule, REFCLSID clsid, UINT uID, RECT rc) {
        plat::ComPtr<IKVTCtrlBase> pBase;
        plat::ComPtr<IKVTCtrlEvent> pEvent;
        if (FactoryOf(hModule)(clsid, pBase.PutVoid()) != 0) return pEvent;
        Place(pBase.Get(), uID, rc);
        pBase->QueryInterface(IID_IKVTCtrlEvent, pEvent.PutVoid());
        return pEvent;
    }
    static IKVTCtrlBase* Base(const plat::ComPtr<IKVTCtrlEvent>& p) {
        IKVTCtrlBase* pBase = nullptr;
        p->QueryInterface(IID_IKVTCtrlBase, reinterpret_cast<void**>(&pBase));
        pBase->Release();  // the event interface's reference keeps it
        return pBase;
    }

    HMODULE m_hCore = nullptr;
    HMODULE m_hImage = nullptr;
};

TEST_F(TwoLibrariesTest, TheHueSetHereTurnsOnlyThisLibrarysLaterLoadsAndTexts) {
    auto pButton = Make(m_hCore, CLSID_KVTButton, 1, {0, 0, 40, 20});
    auto pPicture = Make(m_hImage, CLSID_KVTPicture, 2, {100, 0, 150, 50});
    auto pText = Make(m_hImage, CLSID_KVTTextCtrl, 3, {200, 0, 300, 40});
    ASSERT_TRUE(pButton && pPicture && pText);
    EXPECT_EQ(Base(pPicture)->SetDrawState(CTRL_DRAWSTATE_HUE + 120), 0);
    Base(pButton)->LoadImage(CTRL_TEST_SKIN, 1, 1);  // red
    Base(pPicture)->LoadImage(IMAGE_TEST_SKIN, 1, 2);  // green
    LOGFONTW lf = TestFont();
    Base(pText)->SetFonts(1, &lf);
    Base(pText)->SetWindowText(u"A");
    Base(pText)->SetTextColor(1, RGB(255, 0, 0));

    for (auto* p : {&pButton, &pPicture, &pText}) DrawCtrl(p->Get());
    ExpectPixels({{5, 5, kRed}, {110, 10, Turned(RGB(0, 255, 0), 120)}, {248, 15, Turned(RGB(255, 0, 0), 120)}});
    EXPECT_NE(Turned(RGB(0, 255, 0), 120), kGreen);
}

// The skin manager's module is registered once per library load, before the
// manager is first created (so that creation works on a fresh registry),
// whether or not it is registered already.
TEST_F(TwoLibrariesTest, TheSkinManagerIsRegisteredOncePerLoadBeforeItsCreation) {
    auto pFirst = Make(m_hImage, CLSID_KVTPicture, 1, {0, 0, 40, 40});
    auto pSecond = Make(m_hImage, CLSID_KVTPicture, 2, {50, 0, 90, 40});
    ASSERT_TRUE(pFirst && pSecond);
    PlatClearDebugLog();
    EXPECT_EQ(Base(pFirst)->LoadImage(IMAGE_TEST_SKIN, 1, 1), 0);
    EXPECT_EQ(Base(pSecond)->LoadImage(IMAGE_TEST_SKIN, 1, 1), 0);
    EXPECT_EQ(Base(pFirst)->LoadImage(IMAGE_TEST_SKIN, 1, 1), 0);
    EXPECT_EQ(CountInDebugLog(u"Regedit Dll = KVTSkinManger.dll"), 1u);
    EXPECT_EQ(pSecond->OnLButtonDown(0, {55, 5}), 1);  // its image was loaded
}

// The registry of a fresh test world knows no skin manager: only the
// library's own registration makes it creatable.
TEST(ImageBinding, RegistrationMakesTheManagerCreatableOnAFreshRegistry) {
    ResetSkinBinding();
    CLSID clsid;
    ASSERT_NE(CLSIDFromProgID(KSKINMANGER_PROGID, &clsid), S_OK);
    EXPECT_NE(SkinManager(), nullptr);
    EXPECT_EQ(CountInDebugLog(u"Regedit Dll = KVTSkinManger.dll"), 1u);
    ResetSkinBinding();
}

// With the skin manager's module missing the binding fails once and is never
// tried again; controls then load and draw no image.
TEST_F(ImageCtrlTest, WithoutTheSkinManagersModuleTheBindingFailsOnceAndControlsDrawNothing) {
    PlatFailModuleLoad(KSKINMANGER_DLL);
    auto pCtrl = MakeCtrl<CKVTPicture>();
    Place(pCtrl.Get(), 1, {0, 0, 40, 40});
    PlatClearDebugLog();
    EXPECT_EQ(pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 1), 0);
    EXPECT_EQ(pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 2), 0);
    EXPECT_EQ(pCtrl->LoadBkImage(IMAGE_TEST_SKIN, 1, 2), 1);
    EXPECT_EQ(CountInDebugLog(u"Laod Dll  error = KVTSkinManger.dll"), 1u);
    EXPECT_EQ(SkinManager(), nullptr);
    EXPECT_EQ(pCtrl->OnLButtonDown(0, {5, 5}), 0);
    DrawCtrl(pCtrl.Get());
    EXPECT_FALSE(TouchedOutside({0, 0, 0, 0}));
}

}  // namespace
