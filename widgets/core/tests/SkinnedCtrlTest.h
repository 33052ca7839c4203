// A fixture for drawing controls: the skin manager registered, the test skin
// package on the unit root, and an 800 x 480 back buffer to draw into.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "CtrlTestKit.h"
#include "SkinTestKit.h"

// The test package on the unit root.
#define CTRL_TEST_SKIN u"\\CtrlTest.KSkin"

class SkinnedCtrlTest : public CtrlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the back buffer with the key colour.
    void Clear();
    WORD Pixel(int x, int y) const;
    // A point of the back buffer and the RGB555 value expected there.
    struct Probe {
        int x, y;
        WORD value;
    };
    void ExpectPixels(std::initializer_list<Probe> probes) const;
    // Row y of the back buffer read as cells of the test face at height 20:
    // one character per 10-pixel cell from x, '#' where the cell's first
    // column is drawn (not the key colour), '.' where it is not; the trailing
    // '.' left out.
    std::string Cells(int x, int y, int nCells) const;
    // Draws a control over the whole page, or the part rcPaint of it.
    void DrawCtrl(IKVTCtrlEvent* pCtrl, RECT rcPaint = {0, 0, 800, 480});
    // The back buffer's bitmap (m_hdc draws into it).
    HBITMAP Bitmap() const { return m_dc->Bitmap(); }

    plat::ComPtr<IKSkinMager> m_pManager;
    plat::ComPtr<IKVTImage> m_pTarget;
    HDC m_hdc = nullptr;
    DWORD m_desc[4] = {};
    void* m_pBits = nullptr;

private:
    HMODULE m_hSkinModule = nullptr;
    std::optional<plat::MemoryDc> m_dc;  // the back buffer's bitmap selected
};
