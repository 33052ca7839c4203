// A skin manager created the way the control libraries create it, and helpers
// for skin files on the unit root.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform.h"
#include "SkinTestKit.h"
#include "plat/Testing.h"

class SkinManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        LoadSkinManager(&m_module, &manager);
    }
    void TearDown() override {
        manager.Reset();
        CoUninitialize();
        if (m_module) FreeLibrary(m_module);
    }

    // Writes bytes to a file under the unit root; returns its unit path.
    static std::u16string PutFile(const std::string& name, const std::vector<BYTE>& bytes) {
        std::ofstream out(PlatGetRoot() + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return u"\\" + PlatFromUtf8(name);
    }
    static std::vector<BYTE> ReadHost(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A blank keyed image of the given size.
    plat::ComPtr<IKVTImage> Blank(int width, int height) {
        plat::ComPtr<IKVTImage> image;
        EXPECT_EQ(manager->CreateImage(image.Put(), width, height, 16, TRUE, 0xFF00FF, TRUE, 32, TRUE), S_OK);
        return image;
    }
    // An opaque image of one colour (no key colour in use).
    plat::ComPtr<IKVTImage> Solid(int width, int height, COLORREF colour) {
        plat::ComPtr<IKVTImage> image;
        EXPECT_EQ(manager->CreateImage(image.Put(), width, height, 16, FALSE, colour, TRUE, 32, TRUE), S_OK);
        return image;
    }
    // The stored value of an image pixel (rows bottom-up).
    static WORD Pixel(IKVTImage* image, int x, int y) {
        void* bits = nullptr;
        DWORD d[4];
        image->GetBits(&bits, d);
        const BYTE* row = static_cast<const BYTE*>(bits) + (d[1] - 1 - y) * d[2];
        return static_cast<WORD>(row[2 * x] | (row[2 * x + 1] << 8));
    }
    // The PNG of a 4 x 2 image of one colour.
    std::vector<BYTE> SolidPng(COLORREF colour) {
        plat::ComPtr<IKVTImage> solid = Solid(4, 2, colour);
        HBITMAP bitmap;
        solid->GetBitmap(&bitmap);
        return PlatEncodePng(bitmap, nullptr);
    }
    // Fills a rectangle of an image through its bitmap.
    static void Paint(IKVTImage* image, RECT rc, COLORREF colour) {
        HBITMAP bitmap;
        image->GetBitmap(&bitmap);
        plat::FillSolid(plat::MemoryDc(bitmap).Get(), rc, colour);
    }
    // A 10 x 10 keyed image with a green square at (2, 2)-(8, 8).
    plat::ComPtr<IKVTImage> Sprite() {
        plat::ComPtr<IKVTImage> image = Blank(10, 10);
        Paint(image.Get(), {2, 2, 8, 8}, RGB(0, 255, 0));
        return image;
    }
    // Pixels of an image rectangle that differ from a value.
    static int CountNot(IKVTImage* image, RECT rc, WORD value) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += Pixel(image, x, y) != value;
        return n;
    }

    plat::ComPtr<IKSkinMager> manager;

private:
    HMODULE m_module = nullptr;
};
