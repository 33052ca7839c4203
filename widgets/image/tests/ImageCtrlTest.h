// The drawing fixture of the image control tests: the control test kit's back
// buffer and skin manager, with this library's test package on the unit root.
#pragma once

#include <filesystem>
#include <string>

#include "SkinnedCtrlTest.h"

// The package on the unit root; its images by id: 1 a 40 x 40 image whose
// left half is red and right half transparent, 2 a 50 x 50 green square,
// 3 200 x 100 red on the left half and blue on the right, 4 a 2 x 2 image of
// red, green (top) and blue, white (bottom), 5 100 x 100 red on the left half
// and green on the right, 6 20 x 20 yellow, 7 20 x 20 cyan, 8 a 300 x 40 blue
// row whose top 10 lines are green, 9 a 300 x 40 white row.
#define IMAGE_TEST_SKIN u"\\ImageTest.KSkin"

class ImageCtrlTest : public SkinnedCtrlTest {
protected:
    void SetUp() override {
        SkinnedCtrlTest::SetUp();
        std::filesystem::copy_file(IMAGE_TEST_SKIN_FILE, PlatGetRoot() + "/ImageTest.KSkin");
        Clear();
    }

    // The RGB555 value of a colour turned by hue degrees by the skin manager.
    WORD Turned(COLORREF cr, int nHue) {
        plat::ComPtr<IColorConverter> pConverter;
        COLORREF out = cr;
        if (SUCCEEDED(m_pManager->QueryInterface(IID_IColorConverter, pConverter.PutVoid())))
            pConverter->TurnColorHue(cr, &out, nHue);
        return PlatRgb555(out);
    }

    // Whether any pixel outside rc differs from the key colour.
    bool TouchedOutside(RECT rc) const {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                POINT pt = {x, y};
                if (!PtInRect(&rc, pt) && Pixel(x, y) != kKey) return true;
            }
        return false;
    }
};
