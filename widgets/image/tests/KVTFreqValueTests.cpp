// The bar spectrum: bars written straight into a 16-bit bottom-up back buffer
// with padded rows, at the control's page place, and nothing else written.
#include <cstring>
#include <optional>
#include <vector>

#include "CtrlTestKit.h"
#include "KVTCtrlCommon.h"
#include "KVTCtrlExInterface.h"
#include "KVTFreqValue.h"

namespace {

const BYTE kUntouched = 0xAB;

// A back buffer 101 pixels wide (rows padded from 202 to 204 bytes) and 60
// high, every byte kUntouched.
struct Buffer {
    explicit Buffer(DWORD bitsPerPixel = 16) : desc{kWidth, kHeight, kStride, bitsPerPixel} {}
    static constexpr DWORD kWidth = 101, kHeight = 60, kStride = 204;
    WORD At(int x, int y) const {
        const BYTE* p = bytes.data() + (kHeight - 1 - y) * kStride + 2 * x;
        return static_cast<WORD>(p[0] | (p[1] << 8));
    }
    // The buffer as it must be with exactly these rectangles filled red.
    std::vector<BYTE> With(const std::vector<RECT>& bars) const {
        std::vector<BYTE> want(bytes.size(), kUntouched);
        for (const RECT& rc : bars)
            for (LONG y = rc.top; y < rc.bottom; ++y)
                for (LONG x = rc.left; x < rc.right; ++x) {
                    if (x < 0 || y < 0 || x >= LONG(kWidth) || y >= LONG(kHeight)) continue;
                    BYTE* p = want.data() + (kHeight - 1 - y) * kStride + 2 * x;
                    p[0] = 0x00;
                    p[1] = 0x7C;
                }
        return want;
    }
    std::vector<BYTE> bytes = std::vector<BYTE>(kStride * kHeight, kUntouched);
    DWORD desc[4];
};

class FreqValueTest : public CtrlTest {
protected:
    void SetUp() override {
        CtrlTest::SetUp();
        Place(m_pCtrl.Get(), 4, {0, 10, 100, 60});  // 100 x 50
    }
    void Levels(std::vector<int> levels) {
        EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_LEVELS, reinterpret_cast<WPARAM>(levels.data()),
                                     static_cast<LPARAM>(levels.size())),
                  1);
    }
    void Draw(Buffer& buffer, RECT rcPaint = {0, 0, 800, 480}) {
        EXPECT_EQ(m_pCtrl->Draw(nullptr, nullptr, buffer.bytes.data(), buffer.desc, rcPaint), 1);
    }
    // The height of the bar whose left column is x.
    static int BarHeight(const Buffer& b, int x) {
        int n = 0;
        for (int y = 0; y < int(Buffer::kHeight); ++y) n += b.At(x, y) == 0x7C00;
        return n;
    }

    plat::ComPtr<CKVTFreqValue> m_pCtrl = MakeCtrl<CKVTFreqValue>();
};

// Four bars of (100 - 20 + 5) / 4 = 21 pixels, 5 apart, (level x 50) / 250 high.
TEST_F(FreqValueTest, BarsLandWithTheirWidthsGapsAndHeightsAndNothingElseChanges) {
    EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 4, 0), 1);
    Levels({250, 125, 0, 300});
    for (RECT rcPaint : {RECT{0, 0, 800, 480}, RECT{40, 30, 90, 50}}) {
        Buffer buffer;
        Draw(buffer, rcPaint);
        EXPECT_EQ(buffer.bytes, buffer.With({{0, 10, 21, 60}, {26, 35, 47, 60}, {78, 10, 99, 60}}));
    }
}

// Handed the device context over its pixels, the control keeps within what
// that context may reach: its clip, or a limit on the bitmap.
TEST_F(FreqValueTest, BarsKeepWithinTheDeviceContextsReach) {
    EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 4, 0), 1);
    Levels({250, 125, 0, 300});
    const RECT kReach{10, 30, 90, 45};
    const std::vector<RECT> kCut = {{10, 30, 21, 45}, {26, 35, 47, 45}, {78, 30, 90, 45}};
    for (bool onBitmap : {false, true}) {
        SCOPED_TRACE(onBitmap ? "limit on the bitmap" : "clip of the context");
        Buffer buffer;
        HBITMAP hBitmap = PlatCreateBitmapOver(buffer.bytes.data(), buffer.desc);
        ASSERT_NE(hBitmap, nullptr);
        {
            plat::MemoryDc dc(hBitmap, plat::MemoryDc::kTakeBitmap);
            std::optional<plat::DrawingLimit> limit;
            if (onBitmap) {
                limit.emplace(hBitmap, kReach);
            } else {
                HRGN hRgn = CreateRectRgnIndirect(&kReach);
                SelectClipRgn(dc.Get(), hRgn);
                DeleteObject(hRgn);
            }
            EXPECT_EQ(m_pCtrl->Draw(dc.Get(), nullptr, buffer.bytes.data(), buffer.desc, {0, 0, 800, 480}), 1);
        }
        EXPECT_EQ(buffer.bytes, buffer.With(kCut));
    }
}

TEST_F(FreqValueTest, SixteenBarsInFourHundredPixelsAreTwentyWide) {
    m_pCtrl->MoveWindow(-300, 0, 400, 60);  // only the last four lie in the buffer
    Levels(std::vector<int>(16, 250));
    Buffer buffer;
    Draw(buffer);
    std::vector<RECT> bars;
    for (int i = 0; i < 16; ++i) bars.push_back({-300 + 25 * i, 0, -280 + 25 * i, 60});
    EXPECT_EQ(buffer.bytes, buffer.With(bars));
}

// A control 250 high ending at the buffer's bottom: one pixel per level.
TEST_F(FreqValueTest, RisingBarsJumpFallingOnesSinkALevelPerDrawing) {
    m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 1, 0);
    m_pCtrl->MoveWindow(0, -190, 10, 250);
    std::vector<int> shown;
    auto draw = [&] {
        Buffer b;
        Draw(b);
        shown.push_back(BarHeight(b, 0));
    };
    Levels({50});
    draw();
    Levels({0});
    draw();
    draw();
    Levels({40});
    draw();  // still above: sinks
    Levels({55});
    draw();  // above what is shown: jumps
    EXPECT_EQ(shown, (std::vector<int>{50, 49, 48, 47, 55}));
}

TEST_F(FreqValueTest, CommandsKeepOrClearLevelsAndAllAnswerOne) {
    m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 2, 0);
    Levels({250, 250});
    EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_LEVELS, reinterpret_cast<WPARAM>(std::vector<int>{0, 0, 0}.data()), 3), 1);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_LEVELS, 0, 2), 1);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 2, 0), 1);  // the same count keeps the levels
    Buffer kept;
    Draw(kept);
    EXPECT_EQ(BarHeight(kept, 0), 50);
    EXPECT_EQ(m_pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY), 1);
    EXPECT_TRUE(m_pCtrl->IsActive());

    m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 3, 0);  // another count clears them
    Buffer cleared;
    Draw(cleared);
    EXPECT_EQ(cleared.bytes, cleared.With({}));
    for (WPARAM wBands : {WPARAM(0), static_cast<WPARAM>(-1), WPARAM(0x7FFFFFFF)}) {  // none, negative, huge
        EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_BANDS, wBands, 0), 1);
        std::vector<int> levels(4, 250);
        EXPECT_EQ(m_pCtrl->BaseMsgEx(FREQCMD_LEVELS, reinterpret_cast<WPARAM>(levels.data()), ArgInt(wBands)), 1);
        Buffer none;
        Draw(none);
        EXPECT_EQ(none.bytes, none.With({}));
    }
}

TEST_F(FreqValueTest, OtherDepthsAndBadBuffersGetNothing) {
    m_pCtrl->BaseMsgEx(FREQCMD_BANDS, 1, 0);
    Levels({250});
    Buffer wide(32);
    Draw(wide);
    EXPECT_EQ(wide.bytes, wide.With({}));
    EXPECT_EQ(m_pCtrl->Draw(nullptr, nullptr, nullptr, wide.desc, {0, 0, 800, 480}), 1);
    EXPECT_EQ(m_pCtrl->Draw(nullptr, nullptr, wide.bytes.data(), nullptr, {0, 0, 800, 480}), 1);
}

// Bars left of or above the buffer, or wholly beyond it, write nothing
// outside it (the clipping is signed); a bar of any width fills exactly its
// columns, whether or not the width is a multiple of eight pixels.
TEST_F(FreqValueTest, FillBar16ClipsToTheBuffer) {
    struct Case {
        RECT rc;
        std::vector<RECT> drawn;
    } cases[] = {
        {{-50, 5, -10, 20}, {}},
        {{5, -40, 20, -1}, {}},
        {{200, 5, 220, 20}, {}},
        {{5, 100, 20, 120}, {}},
        {{-5, -5, 3, 4}, {{0, 0, 3, 4}}},
        {{95, 55, 130, 90}, {{95, 55, 101, 60}}},
        {{10, 10, 10, 20}, {}},
        {{10, 2, 17, 4}, {{10, 2, 17, 4}}},
        {{10, 2, 18, 4}, {{10, 2, 18, 4}}},
        {{10, 2, 19, 4}, {{10, 2, 19, 4}}},
        {{3, 5, 20, 6}, {{3, 5, 20, 6}}},
        {{1, 7, 100, 9}, {{1, 7, 100, 9}}},
        {{90, 20, 101, 22}, {{90, 20, 101, 22}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rc.left << "," << c.rc.top);
        Buffer buffer;
        FillBar16(buffer.bytes.data(), buffer.desc, &c.rc, 0x0000FF);
        EXPECT_EQ(buffer.bytes, buffer.With(c.drawn));
    }
}

}  // namespace
