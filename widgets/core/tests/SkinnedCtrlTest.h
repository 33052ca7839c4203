// A fixture for drawing controls: the skin manager registered, the test skin
// package on the unit root, and an 800 x 480 back buffer to draw into.
#pragma once

#include "CtrlTestKit.h"
#include "KVTSkinManager.h"

// The test package on the unit root.
#define CTRL_TEST_SKIN u"\\CtrlTest.KSkin"

// RGB555 values of the back buffer.
constexpr WORD kKeyPixel = 0x7C1F;
constexpr WORD kRedPixel = 0x7C00;
constexpr WORD kGreenPixel = 0x03E0;
constexpr WORD kBluePixel = 0x001F;
constexpr WORD kWhitePixel = 0x7FFF;
constexpr WORD kYellowPixel = 0x7FE0;
constexpr WORD kCyanPixel = 0x03FF;

class SkinnedCtrlTest : public CtrlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the back buffer with the key colour.
    void Clear();
    WORD Pixel(int x, int y) const;
    // Draws a control over the whole page, or the part rcPaint of it.
    void DrawCtrl(IKVTCtrlEvent* pCtrl, RECT rcPaint = {0, 0, 800, 480});
    // A LOGFONTW of the fixed test face (every character 10 pixels at height 20).
    static LOGFONTW TestFont();

    plat::ComPtr<IKSkinMager> m_pManager;
    plat::ComPtr<IKVTImage> m_pTarget;
    HBITMAP m_hBitmap = nullptr;
    HDC m_hdc = nullptr;
    DWORD m_desc[4] = {};
    void* m_pBits = nullptr;

private:
    HMODULE m_hSkinModule = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};
