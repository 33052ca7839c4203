// The stretched image: the image stretched over the control from a resized
// copy or at every drawing, the copy made again only when the size, the image
// or the mode changes, and nothing written outside the back buffer.
#include "ImageCtrlTest.h"
#include "KVTCtrlExInterface.h"
#include "KVTImageSkin.h"
#include "KVTStretchImage.h"

namespace {

// An image that draws as the image it wraps and counts the resized copies
// and the stretches asked of it.
class CRecordingImage final : public IKVTImage {
public:
    explicit CRecordingImage(plat::ComPtr<IKVTImage> pInner) : m_pInner(std::move(pInner)) {}
    int m_nCopies = 0;
    int m_nStretches = 0;
    int m_nLastMode = -1;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (riid != IID_IUnknown && riid != IID_IKVTImage) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_uRef; }
    ULONG Release() override {
        ULONG uRef = --m_uRef;
        if (!uRef) delete this;
        return uRef;
    }
    HRESULT DrawToDC(const RECT* dst, HDC hdc, void* pBits, void* pBufDesc, const RECT* src, DWORD rop) override {
        return m_pInner->DrawToDC(dst, hdc, pBits, pBufDesc, src, rop);
    }
    HRESULT Draw(const RECT* dst, IKVTImage* target, const RECT* src, DWORD rop) override {
        return m_pInner->Draw(dst, target, src, rop);
    }
    HRESULT DrawAt(int x, int y, int w, int h, IKVTImage* target, int sx, int sy, DWORD rop) override {
        return m_pInner->DrawAt(x, y, w, h, target, sx, sy, rop);
    }
    HRESULT DrawWithLevel(int x, int y, int w, int h, IKVTImage* target, int sx, int sy, int level,
                          DWORD rop) override {
        return m_pInner->DrawWithLevel(x, y, w, h, target, sx, sy, level, rop);
    }
    HRESULT GetSize(SIZE* size) override { return m_pInner->GetSize(size); }
    HRESULT GetImageSize(RECT* rc) override { return m_pInner->GetImageSize(rc); }
    HRESULT CopyFromImages(IKVTImage* a, IKVTImage* b, int mode) override { return m_pInner->CopyFromImages(a, b, mode); }
    HRESULT CopyFromImage(IKVTImage* source, int mode) override { return m_pInner->CopyFromImage(source, mode); }
    BOOL HitTestPixel(int x, int y) override { return m_pInner->HitTestPixel(x, y); }
    HRESULT DrawRotated(IKVTImage* target, double angle, int px, int py, int cx, int cy, int r, int q) override {
        return m_pInner->DrawRotated(target, angle, px, py, cx, cy, r, q);
    }
    HRESULT StretchToDC(int x, int y, int w, int h, HDC hdc, void* pBits, int bw, int bh, int sx, int sy, int sw,
                        int sh, int mode, int r, DWORD rop) override {
        ++m_nStretches;
        m_nLastMode = mode;
        return m_pInner->StretchToDC(x, y, w, h, hdc, pBits, bw, bh, sx, sy, sw, sh, mode, r, rop);
    }
    HRESULT StretchDraw(int x, int y, int w, int h, IKVTImage* target, int sx, int sy, int sw, int sh, int mode, int r,
                        DWORD rop) override {
        return m_pInner->StretchDraw(x, y, w, h, target, sx, sy, sw, sh, mode, r, rop);
    }
    HRESULT CreateResizedCopy(int w, int h, IKVTImage** out, int mode) override {
        ++m_nCopies;
        m_nLastMode = mode;
        return m_pInner->CreateResizedCopy(w, h, out, mode);
    }
    HRESULT GetBits(void** bits, DWORD* description) override { return m_pInner->GetBits(bits, description); }
    HRESULT GetBitmap(HBITMAP* bitmap) override { return m_pInner->GetBitmap(bitmap); }

private:
    ULONG m_uRef = 1;
    plat::ComPtr<IKVTImage> m_pInner;
};

// The control with a way to hold an image that did not come from a package.
class CHeldStretchImage : public CKVTStretchImage {
public:
    // Loads nothing (dropping image and copy), then holds p.
    void Hold(IKVTImage* p) {
        LoadImage(nullptr, std::vector<int>{});
        p->AddRef();
        m_pImage = plat::ComPtr<IKVTImage>::Adopt(p);
    }
};

class StretchImageTest : public ImageCtrlTest {
protected:
    void SetUp() override {
        ImageCtrlTest::SetUp();
        Place(m_pCtrl.Get(), 9, {100, 100, 200, 160});
    }
    // A recording image over image nId of the test package (the test holds it).
    plat::ComPtr<CRecordingImage> Recording(int nId) {
        plat::ComPtr<IKVTImage> pInner;
        m_pManager->LoadImage(IMAGE_TEST_SKIN, nId, pInner.Put());
        return plat::ComPtr<CRecordingImage>::Adopt(new CRecordingImage(pInner));
    }
    // The four quadrants of the 2 x 2 image over the control at (x, y).
    void ExpectQuadrants(int x, int y) {
        ExpectPixels({{x, y, kRed}, {x + 49, y + 29, kRed}, {x + 50, y, kGreen}, {x + 99, y + 29, kGreen},
                      {x, y + 30, kBlue}, {x + 49, y + 59, kBlue}, {x + 50, y + 30, kWhite},
                      {x + 99, y + 59, kWhite}});
    }

    plat::ComPtr<CHeldStretchImage> m_pCtrl = MakeCtrl<CHeldStretchImage>();
};

TEST_F(StretchImageTest, FourColoursFillTheControlInQuadrantsEitherWay) {
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 4), 0);
    for (LPARAM lUseCopy : {1, 0}) {
        SCOPED_TRACE(lUseCopy);
        Clear();
        EXPECT_EQ(m_pCtrl->BaseMsgEx(STRETCHCMD_MODE, 1, lUseCopy), 0);
        DrawCtrl(m_pCtrl.Get());
        ExpectQuadrants(100, 100);
        EXPECT_FALSE(TouchedOutside({100, 100, 200, 160}));
    }
}

TEST_F(StretchImageTest, ACopyIsMadeOncePerSizeImageAndMode) {
    auto pImage = Recording(4);
    m_pCtrl->Hold(pImage.Get());
    DrawCtrl(m_pCtrl.Get());
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nCopies, 1);
    EXPECT_EQ(pImage->m_nLastMode, 1);

    m_pCtrl->MoveWindow(100, 100, 100, 60);  // the same place and size
    m_pCtrl->MoveWindow(300, 300, 100, 60);  // another place, the same size
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nCopies, 1);
    ExpectQuadrants(300, 300);

    m_pCtrl->MoveWindow(300, 300, 80, 40);
    DrawCtrl(m_pCtrl.Get());
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nCopies, 2);

    m_pCtrl->BaseMsgEx(STRETCHCMD_MODE, 1, 1);  // nothing changes
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nCopies, 2);
    m_pCtrl->BaseMsgEx(STRETCHCMD_MODE, 0, 1);  // another mode: a copy in it
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nCopies, 3);
    EXPECT_EQ(pImage->m_nLastMode, 0);

    auto pNext = Recording(4);
    m_pCtrl->Hold(pNext.Get());  // a new image: the old copy goes with the old image
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pNext->m_nCopies, 1);
    EXPECT_EQ(pImage->m_nCopies, 3);
}

TEST_F(StretchImageTest, WithoutTheCopyTheImageIsStretchedAtEveryDrawing) {
    auto pImage = Recording(4);
    m_pCtrl->Hold(pImage.Get());
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(m_pCtrl->BaseMsgEx(STRETCHCMD_MODE, 2, 0), 0);
    DrawCtrl(m_pCtrl.Get());
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nStretches, 2);
    EXPECT_EQ(pImage->m_nCopies, 1);
    EXPECT_EQ(pImage->m_nLastMode, 2);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(STRETCHCMD_MODE, 2, 1), 0);  // back to a copy, made at the next drawing
    DrawCtrl(m_pCtrl.Get());
    DrawCtrl(m_pCtrl.Get());
    EXPECT_EQ(pImage->m_nCopies, 2);
    EXPECT_EQ(pImage->m_nStretches, 2);
}

TEST_F(StretchImageTest, APartlyOffBufferControlWritesOnlyInsideIt) {
    m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 4);
    for (LPARAM lUseCopy : {1, 0}) {
        SCOPED_TRACE(lUseCopy);
        m_pCtrl->BaseMsgEx(STRETCHCMD_MODE, 1, lUseCopy);
        m_pCtrl->MoveWindow(750, 450, 100, 60);
        Clear();
        DrawCtrl(m_pCtrl.Get());
        ExpectPixels({{750, 450, kRed}, {799, 479, kRed}});
        m_pCtrl->MoveWindow(-50, -30, 100, 60);
        Clear();
        DrawCtrl(m_pCtrl.Get());
        ExpectPixels({{0, 0, kWhite}, {49, 29, kWhite}, {50, 0, kKey}});
        EXPECT_FALSE(TouchedOutside({0, 0, 50, 30}));
    }
}

TEST_F(StretchImageTest, CommandsAndLoadingGiveTheirResultsWithoutARedraw) {
    ClearLogs();
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 4), 0);
    EXPECT_EQ(m_pCtrl->LoadImage(IMAGE_TEST_SKIN, 1, 77), 0);  // no such id: no image
    DrawCtrl(m_pCtrl.Get());
    EXPECT_FALSE(TouchedOutside({0, 0, 0, 0}));
    EXPECT_TRUE(Invalidated().empty());
    EXPECT_EQ(m_pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 0);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(0x1401, 0, 0), 1);
    EXPECT_EQ(m_pCtrl->GetClassFlag(), 1);
}

}  // namespace
