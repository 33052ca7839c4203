/*
 * Gives a test an 800 x 480 back buffer made by the skin manager, and reads drawn pixels straight
 * from the buffer's memory. SetUp has to fill the bits pointer and descriptor before drawing or
 * reading can work. TearDown lets go of the buffer and manager before it unloads the module.
 */
#include "SkinnedCtrlTest.h"

#include <filesystem>

void SkinnedCtrlTest::SetUp() {
    CtrlTest::SetUp();
    std::filesystem::copy_file(CTRL_TEST_SKIN_FILE, PlatGetRoot() + "/CtrlTest.KSkin");
    LoadSkinManager(&m_hSkinModule, &m_pManager);
    if (HasFatalFailure()) return;
    HBITMAP hBitmap = nullptr;
    ASSERT_EQ(m_pManager->CreateDIBImage(800, 480, &hBitmap, m_pTarget.Put(), &m_pBits), S_OK);
    m_pTarget->GetBits(&m_pBits, m_desc);
    m_dc.emplace(hBitmap, plat::MemoryDc::kTakeBitmap);
    m_hdc = m_dc->Get();
}

void SkinnedCtrlTest::TearDown() {
    m_dc.reset();
    m_pTarget.Reset();
    m_pManager.Reset();
    CtrlTest::TearDown();  // releases the library's own binding before the module goes
    if (m_hSkinModule) FreeLibrary(m_hSkinModule);
}

void SkinnedCtrlTest::Clear() { plat::FillSolid(m_hdc, {0, 0, 800, 480}, 0xFF00FF); }

WORD SkinnedCtrlTest::Pixel(int x, int y) const {
    // Rows lie bottom-up in memory: with a height of 480, y = 0 reads row 479.
    const BYTE* row = static_cast<const BYTE*>(m_pBits) + (m_desc[1] - 1 - y) * m_desc[2];
    return static_cast<WORD>(row[2 * x] | (row[2 * x + 1] << 8));
}

void SkinnedCtrlTest::ExpectPixels(std::initializer_list<Probe> probes) const {
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.value) << "at (" << p.x << ", " << p.y << ")";
}

std::string SkinnedCtrlTest::Cells(int x, int y, int nCells) const {
    std::string s;
    for (int i = 0; i < nCells; ++i) s += Pixel(x + 10 * i, y) == kKey ? '.' : '#';
    while (!s.empty() && s.back() == '.') s.pop_back();
    // Cells read as "#.#.." come back as "#.#"; a row with nothing drawn gives an empty string.
    return s;
}

void SkinnedCtrlTest::DrawCtrl(IKVTCtrlEvent* pCtrl, RECT rcPaint) {
    pCtrl->Draw(m_hdc, m_pTarget.Get(), m_pBits, m_desc, rcPaint);
}
