#include "SkinnedCtrlTest.h"

#include <filesystem>

void SkinnedCtrlTest::SetUp() {
    CtrlTest::SetUp();
    std::filesystem::copy_file(CTRL_TEST_SKIN_FILE, PlatGetRoot() + "/CtrlTest.KSkin");
    m_hSkinModule = LoadLibraryW(KSKINMANGER_DLL);
    ASSERT_NE(m_hSkinModule, nullptr);
    auto pfnRegister = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddress(m_hSkinModule, "DllRegisterServer"));
    ASSERT_NE(pfnRegister, nullptr);
    ASSERT_EQ(pfnRegister(), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(KSKINMANGER_PROGID, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSkinMager, m_pManager.PutVoid()), S_OK);
    ASSERT_EQ(m_pManager->CreateDIBImage(800, 480, &m_hBitmap, m_pTarget.Put(), &m_pBits), S_OK);
    m_pTarget->GetBits(&m_pBits, m_desc);
    m_hdc = CreateCompatibleDC(nullptr);
    m_hOldBitmap = SelectObject(m_hdc, m_hBitmap);
}

void SkinnedCtrlTest::TearDown() {
    if (m_hdc) {
        SelectObject(m_hdc, m_hOldBitmap);
        DeleteDC(m_hdc);
    }
    if (m_hBitmap) DeleteObject(m_hBitmap);
    m_pTarget.Reset();
    m_pManager.Reset();
    CtrlTest::TearDown();  // releases the library's own binding before the module goes
    if (m_hSkinModule) FreeLibrary(m_hSkinModule);
}

void SkinnedCtrlTest::Clear() {
    RECT rc = {0, 0, 800, 480};
    HBRUSH hBrush = CreateSolidBrush(0xFF00FF);
    FillRect(m_hdc, &rc, hBrush);
    DeleteObject(hBrush);
}

WORD SkinnedCtrlTest::Pixel(int x, int y) const {
    const BYTE* row = static_cast<const BYTE*>(m_pBits) + (m_desc[1] - 1 - y) * m_desc[2];
    return static_cast<WORD>(row[2 * x] | (row[2 * x + 1] << 8));
}

void SkinnedCtrlTest::DrawCtrl(IKVTCtrlEvent* pCtrl, RECT rcPaint) {
    pCtrl->Draw(m_hdc, m_pTarget.Get(), m_pBits, m_desc, rcPaint);
}

LOGFONTW SkinnedCtrlTest::TestFont() {
    LOGFONTW lf{};
    lf.lfHeight = 20;
    std::u16string face = PLAT_TEST_FACE;
    face.copy(lf.lfFaceName, face.size());
    return lf;
}
